// Level 2's use rules, tested in this order on every press of a use target with an item selected.
// A rule that fits either light fitting is one row per fitting.
#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

namespace {
Cond bothWindows() { return allOf({"use6", "use7"}); }
}  // namespace

std::vector<UseRule> rules() {
    std::vector<UseRule> r = {
        // 1: the battery into the torch
        {.item = 2,
         .target = 1,
         .effect = {setFlag("use1"), showBlocker(), toFrame("panel1_mc.light1", 2), hideTarget(), interAd(),
                    removeItem(2)}},
        // 2: the first bulb into either fitting
        {.item = 8, .target = 2, .effect = {setFlag("use2"), toFrame("lt_fit1", 2), hideTarget(), removeItem(8)}},
        {.item = 8, .target = 3, .effect = {setFlag("use3"), toFrame("lt_fit2", 2), hideTarget(), removeItem(8)}},
        // 3: the second bulb into either fitting
        {.item = 9, .target = 2, .effect = {setFlag("use4"), toFrame("lt_fit1", 2), hideTarget(), removeItem(9)}},
        {.item = 9, .target = 3, .effect = {setFlag("use5"), toFrame("lt_fit2", 2), hideTarget(), removeItem(9)}},
        // 4, 5: the cloth on the two windows; it comes back after the first
        {.item = 3,
         .target = 4,
         .effect = {setFlag("use6"), showBlocker(), toFrame("clean1", 2), hideTarget(), hideItem(3),
                    removeItem(3).only(bothWindows()), interAd()}},
        {.item = 3,
         .target = 5,
         .effect = {setFlag("use7"), showBlocker(), toFrame("clean2", 2), hideTarget(), hideItem(3),
                    removeItem(3).only(bothWindows())}},
        // 6: the key in the door's lock
        {.item = 10,
         .target = 6,
         .effect = {setFlag("use8"), showBlocker(), toFrame("door", 2), hideTarget(), removeItem(10), interAd()}},
        // 7, 8: the bag on the two zombies
        {.item = 4,
         .target = 7,
         .effect = {setFlag("use9"), showBlocker(), toFrame("zoombies", 2), hideItem(4), hideTarget(),
                    removeItem(4).only(bagDone())}},
        {.item = 4,
         .target = 8,
         .effect = {setFlag("use10"), showBlocker(), toFrame("zoombies", 5), hideItem(4), removeItem(4).only(bagDone()),
                    interAd()}},
        // 9, 10: the bag or the axe on the fireman
        {.item = 4,
         .target = 9,
         .effect = {setFlag("use11"), showBlocker(), toFrame("fireman", 2), hideItem(4),
                    removeItem(4).only(bagDone())}},
        {.item = 11,
         .target = 9,
         .effect = {setFlag("use12"), showBlocker(), toFrame("fireman", 2), hideItem(11), interAd(),
                    removeItem(11).only("use14")}},
        // 11: oil on the fireman once he is down
        {.item = 5,
         .target = 9,
         .extra = anyOf({"use12", "use11"}),
         .effect = {setFlag("use13"), showBlocker(), toFrame("fireman", 6), hideTarget(), removeItem(5)}},
        // 12: the axe on its mount in the bag
        {.item = 11,
         .target = 11,
         .effect = {setFlag("use14"), toFrame("panel5_mc.axefit", 2), hideTarget(), removeItem(11)}},
        // 13: the matches on the oil
        {.item = 15, .target = 12, .effect = {setFlag("use15"), toFrame("fireman", 10), removeItem(15), interAd()}},
        // 14: the glass eye into the joker; the note has done its work
        {.item = 13,
         .target = 13,
         .effect = {setFlag("use16"), toFrame("villeye", 2), hideTarget(), removeItem(12, "fr1"), removeItem(13),
                    interAd()}},
        // 15: the vial into the cup
        {.item = 14,
         .target = 14,
         .effect = {setFlag("use17"), showBlocker(), toFrame("bloodfill", 2), hideTarget(), removeItem(14)}},
        // 16: the red key in the hand box
        {.item = 16,
         .target = 15,
         .effect = {setFlag("use18"), showBlocker(), toFrame("keytakes", 2), hideTarget(), removeItem(16), interAd()}},
        // 17: the green key in the exit's lock
        {.item = 17,
         .target = 16,
         .effect = {setFlag("use19"), showBlocker(), toFrame("escapedoor", 2), hideTarget(), interAd(),
                    removeItem(17)}},
    };
    return r;
}

}  // namespace level2
