// Level 4's use rules, tested in this order on every press of a use target with an item selected.
// Every rule that fits sets fix first.
#include <string>

#include "levels/level4/level4.h"

namespace level4 {

using namespace engine;

namespace {

// The fight plays through on the fight man's own timeline; his frame 77 ends it.
void fightStarts(Level& level, plat::Clip&) {
    if (auto man = level.child("fightt")) man->gotoAndPlay(3);
}

// The slot of the target just pressed has taken its coin.
void coinGiven(Level& level, plat::Clip&) {
    static_cast<level4&>(level).coinStep(static_cast<int>(level.num("str1")) - 6);
}

}  // namespace

std::vector<UseRule> rules() {
    std::vector<UseRule> r = {
        // 1: item 1 opens keycup, which offers item 5
        {.item = 1, .target = 1,
         .effect = {setFlag("fix"), setFlag("use1"), showBlocker(), toFrame("keycup", 2), hideTarget(), interAd(),
                    removeItem(1)}},
        // 2: item 5 opens bowlcup, which offers item 2
        {.item = 5, .target = 2,
         .effect = {setFlag("fix"), setFlag("use2"), showBlocker(), toFrame("bowlcup", 2), hideTarget(), interAd(),
                    removeItem(5)}},
        // 3: item 2 to the man, who gives item 6
        {.item = 2, .target = 3,
         .effect = {setFlag("fix"), setFlag("use3"), showBlocker(), toFrame("mov_man", 14), removeItem(2)}},
        // 4: item 4 in the exit's lock
        {.item = 4, .target = 4,
         .effect = {setFlag("fix"), setFlag("use4"), showBlocker(), toFrame("escapedoor", 2), hideTarget(), interAd(),
                    removeItem(4)}},
        // 5: item 17 on the open board, once both pieces are held; twice
        {.item = 17, .target = 5, .extra = "ggvar", .effect = {useCounted(1)}},
        // 6: item 6 on the fight man
        {.item = 6, .target = 6,
         .effect = {setFlag("fix"), setFlag("use6"), showBlocker(), call(fightStarts), interAd(), removeItem(6)}},
    };
    // 7 to 15: each coin into its own slot of the hand puzzle
    for (int k = 1; k <= kSlots; ++k) {
        std::string slot = "puzz.puz.s" + std::to_string(k);
        r.push_back({.item = coinOf(k), .target = k + 6,
                     .effect = {setFlag("fix"), setFlag("use" + std::to_string(k + 6)), showBlocker(),
                                toFrame(slot, 9), call(coinGiven), removeItem(coinOf(k))}});
    }
    return r;
}

}  // namespace level4
