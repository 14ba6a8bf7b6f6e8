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
        {1, 1, {}, {setFlag("use1"), showBlocker(), toFrame("redhost.head1", 21), hideTarget(), interAd(),
                    removeItem(1).only(bothHosts())}},
        {1, 2, {}, {setFlag("use2"), showBlocker(), toFrame("bluehost.head2", 21), hideTarget(),
                    removeItem(1).only(bothHosts())}},
        // 3: the lamp on the top floor; it only hides while it serves, and no way back until the torch
        {4, 3, {}, {setFlag("use3"), toFrame("topfloor", 2), hideBack(), hideTarget(), hideItem(4), interAd()}},
        // 4: the tile into the swap box
        {5, 4, {}, {setFlag("use4"), toFrame("swappuzz", 2), hideTarget(), removeItem(5)}},
        // 5: the small key in the key box
        {3, 5, {}, {setFlag("use5"), showBlocker(), toFrame("panel1_mc.keybox", 2), hideTarget(), removeItem(3)}},
        // 6: the gun on the gate
        {7, 6, {}, {setFlag("use6"), toFrame("secbg", 2), hideTarget(), interAd()}},
        // 7 to 9: the gun on the three figures beyond the gate
        {7, 7, {}, {setFlag("use7"), showBlocker(), toFrame("zoobie1", 31), hideTarget()}},
        {7, 8, {}, {setFlag("use8"), showBlocker(), toFrame("zoobie2", 31), hideTarget(), interAd()}},
        {7, 9, {}, {setFlag("use9"), showBlocker(), toFrame("zoobie3", 31), hideTarget()}},
        // 10: the gun, empty now, on the axe figure: only the notice
        {7, 10, allOf({"use6", "use7", "use8", "use9"}), {noBulletNotice()}},
        // 11: the axe on the axe figure
        {8, 10, {}, {setFlag("use10"), showBlocker(), toFrame("axezoobie", 2), hideTarget(), interAd(), removeItem(8)}},
        // 12 to 15: the meat to the pink, green, yellow and blue figures
        {10, 11, {}, {setFlag("use11"), showBlocker(), toFrame("pinkzoobie", 11), hideTarget(), removeItem(10)}},
        {11, 12, {}, {setFlag("use12"), showBlocker(), toFrame("greenzoobie", 11), hideTarget(), removeItem(11)}},
        {12, 13, {}, {setFlag("use13"), showBlocker(), toFrame("yellowzoobie", 11), hideTarget(), removeItem(12)}},
        {13, 14, {}, {setFlag("use14"), showBlocker(), toFrame("bluezoobie", 11), hideTarget(), removeItem(13)}},
        // 16: the wood, all three pieces, into the knife cupboard, one piece a use
        {15, 15, "ggvar", {useCounted(1)}},
        // 17: the bullets, all four, into the gun, one a use
        {16, 16, "gvvar", {useCounted(2)}},
        // 18: the hole key in the anger cupboard
        {14, 17, {}, {setFlag("use17"), showBlocker(), toFrame("angercup", 2), hideTarget(), interAd(), removeItem(14)}},
        // 19: the hook on the rope
        {2, 18, {}, {setFlag("use18"), toFrame("panel3_mc.roperole", 3), removeItem(2)}},
        // 20: the rope and hook on the escape way; no way back from here
        {18, 19, {}, {setFlag("use19"), toFrame("escapeway", 3), hideBack(), hideTarget(), interAd(), removeItem(18)}},
        // 21 to 23: one shot of the loaded gun into any of the three holes
        {17, 20, {}, {setFlag("use20"), showBlocker(), toFrame("hole1", 23), hideTarget(), removeItem(17)}},
        {17, 21, {}, {setFlag("use21"), showBlocker(), toFrame("hole2", 23), hideTarget(), removeItem(17)}},
        {17, 22, {}, {setFlag("use22"), showBlocker(), toFrame("hole3", 23), hideTarget(), interAd(), removeItem(17)}},
    };
    return r;
}

}  // namespace level3
