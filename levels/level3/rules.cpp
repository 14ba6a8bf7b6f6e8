// Level 3's use rules, tested in this order on every press of a use target with an item selected.
// The gun serves the gate and the three figures and stays; the loaded gun serves one shot.
#include "engine/gunload.h"
#include "levels/level3/level3.h"

namespace level3 {

using namespace engine;

namespace {
Cond bothHosts() { return allOf({"use1", "use2"}); }
}  // namespace

std::vector<UseRule> rules() {
    std::vector<UseRule> r = {
        // 1, 2: the stick on the two hosts' heads; it leaves with the second
        {.item = 1,
         .target = 1,
         .effect = {setFlag("use1"), showBlocker(), toFrame("redhost.head1", 21), hideTarget(), interAd(),
                    removeItem(1).only(bothHosts())}},
        {.item = 1,
         .target = 2,
         .effect = {setFlag("use2"), showBlocker(), toFrame("bluehost.head2", 21), hideTarget(),
                    removeItem(1).only(bothHosts())}},
        // 3: the lamp on the top floor; it only hides while it serves, and no way back until the torch
        {.item = 4,
         .target = 3,
         .effect = {setFlag("use3"), toFrame("topfloor", 2), hideBack(), hideTarget(), hideItem(4), interAd()}},
        // 4: the tile into the swap box
        {.item = 5, .target = 4, .effect = {setFlag("use4"), toFrame("swappuzz", 2), hideTarget(), removeItem(5)}},
        // 5: the small key in the key box
        {.item = 3,
         .target = 5,
         .effect = {setFlag("use5"), showBlocker(), toFrame("panel1_mc.keybox", 2), hideTarget(), removeItem(3)}},
        // 6: the gun on the gate
        {.item = 7, .target = 6, .effect = {setFlag("use6"), toFrame("secbg", 2), hideTarget(), interAd()}},
        // 7 to 9: the gun on the three figures beyond the gate
        {.item = 7, .target = 7, .effect = {setFlag("use7"), showBlocker(), toFrame("zoobie1", 31), hideTarget()}},
        {.item = 7,
         .target = 8,
         .effect = {setFlag("use8"), showBlocker(), toFrame("zoobie2", 31), hideTarget(), interAd()}},
        {.item = 7, .target = 9, .effect = {setFlag("use9"), showBlocker(), toFrame("zoobie3", 31), hideTarget()}},
        // 10: the gun, empty now, on the axe figure: only the notice
        {.item = 7, .target = 10, .extra = allOf({"use6", "use7", "use8", "use9"}), .effect = {noBulletNotice()}},
        // 11: the axe on the axe figure
        {.item = 8,
         .target = 10,
         .effect = {setFlag("use10"), showBlocker(), toFrame("axezoobie", 2), hideTarget(), interAd(), removeItem(8)}},
        // 12 to 15: the meat to the pink, green, yellow and blue figures
        {.item = 10,
         .target = 11,
         .effect = {setFlag("use11"), showBlocker(), toFrame("pinkzoobie", 11), hideTarget(), removeItem(10)}},
        {.item = 11,
         .target = 12,
         .effect = {setFlag("use12"), showBlocker(), toFrame("greenzoobie", 11), hideTarget(), removeItem(11)}},
        {.item = 12,
         .target = 13,
         .effect = {setFlag("use13"), showBlocker(), toFrame("yellowzoobie", 11), hideTarget(), removeItem(12)}},
        {.item = 13,
         .target = 14,
         .effect = {setFlag("use14"), showBlocker(), toFrame("bluezoobie", 11), hideTarget(), removeItem(13)}},
        // 16: the wood, all three pieces, into the knife cupboard, one piece a use
        {.item = 15, .target = 15, .extra = "ggvar", .effect = {useCounted(1)}},
        // 17: the bullets, all four, into the gun, one a use
        {.item = 16, .target = 16, .extra = "gvvar", .effect = {useCounted(2)}},
        // 18: the hole key in the anger cupboard
        {.item = 14,
         .target = 17,
         .effect = {setFlag("use17"), showBlocker(), toFrame("angercup", 2), hideTarget(), interAd(), removeItem(14)}},
        // 19: the hook on the rope
        {.item = 2, .target = 18, .effect = {setFlag("use18"), toFrame("panel3_mc.roperole", 3), removeItem(2)}},
        // 20: the rope and hook on the escape way; no way back from here
        {.item = 18,
         .target = 19,
         .effect = {setFlag("use19"), toFrame("escapeway", 3), hideBack(), hideTarget(), interAd(), removeItem(18)}},
        // 21 to 23: one shot of the loaded gun into any of the three holes
        {.item = 17,
         .target = 20,
         .effect = {setFlag("use20"), showBlocker(), toFrame("hole1", 23), hideTarget(), removeItem(17)}},
        {.item = 17,
         .target = 21,
         .effect = {setFlag("use21"), showBlocker(), toFrame("hole2", 23), hideTarget(), removeItem(17)}},
        {.item = 17,
         .target = 22,
         .effect = {setFlag("use22"), showBlocker(), toFrame("hole3", 23), hideTarget(), interAd(), removeItem(17)}},
    };
    return r;
}

}  // namespace level3
