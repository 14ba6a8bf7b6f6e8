// Level 2's use rules, tested in this order on every press of a use target with an item selected.
// A rule that fits either light fitting is one row per fitting.
#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

namespace {
// Item 4 serves the zombies and the fireman; it leaves the bar once it has done both and the bag
// has given up its matches.
Cond bagDone() { return allOf({"use9", "use10", "n15"}); }
Cond bothWindows() { return allOf({"use6", "use7"}); }
}  // namespace

std::vector<UseRule> rules() {
    std::vector<UseRule> r = {
        // 1: the battery into the torch
        {2, 1, {}, {setFlag("use1"), showBlocker(), toFrame("panel1_mc.light1", 2), hideTarget(), interAd(), removeItem(2)}},
        // 2: the first bulb into either fitting
        {8, 2, {}, {setFlag("use2"), toFrame("lt_fit1", 2), hideTarget(), removeItem(8)}},
        {8, 3, {}, {setFlag("use3"), toFrame("lt_fit2", 2), hideTarget(), removeItem(8)}},
        // 3: the second bulb into either fitting
        {9, 2, {}, {setFlag("use4"), toFrame("lt_fit1", 2), hideTarget(), removeItem(9)}},
        {9, 3, {}, {setFlag("use5"), toFrame("lt_fit2", 2), hideTarget(), removeItem(9)}},
        // 4, 5: the cloth on the two windows; it comes back after the first
        {3, 4, {}, {setFlag("use6"), showBlocker(), toFrame("clean1", 2), hideTarget(), hideItem(3),
                    removeItem(3).only(bothWindows()), interAd()}},
        {3, 5, {}, {setFlag("use7"), showBlocker(), toFrame("clean2", 2), hideTarget(), hideItem(3),
                    removeItem(3).only(bothWindows())}},
        // 6: the key in the door's lock
        {10, 6, {}, {setFlag("use8"), showBlocker(), toFrame("door", 2), hideTarget(), removeItem(10), interAd()}},
        // 7, 8: the bag on the two zombies
        {4, 7, {}, {setFlag("use9"), showBlocker(), toFrame("zoombies", 2), hideItem(4), hideTarget(),
                    removeItem(4).only(bagDone())}},
        {4, 8, {}, {setFlag("use10"), showBlocker(), toFrame("zoombies", 5), hideItem(4),
                    removeItem(4).only(bagDone()), interAd()}},
        // 9, 10: the bag or the axe on the fireman
        {4, 9, {}, {setFlag("use11"), showBlocker(), toFrame("fireman", 2), hideItem(4), removeItem(4).only(bagDone())}},
        {11, 9, {}, {setFlag("use12"), showBlocker(), toFrame("fireman", 2), hideItem(11), interAd(),
                     removeItem(11).only("use14")}},
        // 11: oil on the fireman once he is down
        {5, 9, anyOf({"use12", "use11"}), {setFlag("use13"), showBlocker(), toFrame("fireman", 6), hideTarget(), removeItem(5)}},
        // 12: the axe on its mount in the bag
        {11, 11, {}, {setFlag("use14"), toFrame("panel5_mc.axefit", 2), hideTarget(), removeItem(11)}},
        // 13: the matches on the oil
        {15, 12, {}, {setFlag("use15"), toFrame("fireman", 10), removeItem(15), interAd()}},
        // 14: the glass eye into the joker; the note has done its work
        {13, 13, {}, {setFlag("use16"), toFrame("villeye", 2), hideTarget(), removeItem(12, "fr1"), removeItem(13), interAd()}},
        // 15: the vial into the cup
        {14, 14, {}, {setFlag("use17"), showBlocker(), toFrame("bloodfill", 2), hideTarget(), removeItem(14)}},
        // 16: the red key in the hand box
        {16, 15, {}, {setFlag("use18"), showBlocker(), toFrame("keytakes", 2), hideTarget(), removeItem(16), interAd()}},
        // 17: the green key in the exit's lock
        {17, 16, {}, {setFlag("use19"), showBlocker(), toFrame("escapedoor", 2), hideTarget(), interAd(), removeItem(17)}},
    };
    return r;
}

}  // namespace level2
