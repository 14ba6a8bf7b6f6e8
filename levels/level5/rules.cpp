// Level 5's use rules, tested in this order on every press of a use target with an item selected.
// Every rule that does its step sets the success mark `fix`; the unloaded gun's notice does not.
#include "engine/gunload.h"
#include "engine/root.h"
#include "levels/level5/level5.h"

namespace level5 {

using namespace engine;

namespace {

Cond hookDone() { return allOf({"use2", "use3"}); }
Cond menDone() { return allOf({"use8", "use9", "use10"}); }

// The second of the two icons opens the washbasin's way to the hand lock, 300 ms later.
void keywashOpens(Level& level, plat::Clip&) {
    if (!level.flag("use15") || !level.flag("use16")) return;
    Level* l = &level;
    level.later(300, [l] {
        // the basin moves only where it stands; "s8" restores it from the flags otherwise
        if (auto k = l->child("keywash")) k->gotoAndStop(8);
        root::interAdFun();
    });
}

}  // namespace

std::vector<UseRule> rules() {
    Step fix = setFlag("fix");
    std::vector<UseRule> r = {
        // 1: a rod into the rods' case, four times
        {1, 1, "ggvar", {useCounted(1)}},
        // 2, 3: item 8 on the case's two latches; it waits in the bar between the two
        {8, 2, {}, {fix, setFlag("use2"), showBlocker(), toFrame("rodsclick", 10), hideItem(8), removeItem(8).only(hookDone())}},
        {8, 3, {}, {fix, setFlag("use3"), showBlocker(), toFrame("rodsclick", 15), hideItem(8), interAd(),
                    removeItem(8).only(hookDone())}},
        // 4, 5: item 2 opens brainman, the gun moves him aside
        {2, 4, {}, {fix, setFlag("use4"), showBlocker(), toFrame("brainman", 2), hideTarget(), removeItem(2), interAd()}},
        {7, 5, {}, {fix, setFlag("use5"), showBlocker(), toFrame("brainman", 9)}},
        // 6: the bullet box in panel 2
        {4, 6, {}, {fix, setFlag("use6"), showBlocker(), toFrame("panel2_mc.bulletbox", 2), hideTarget(), removeItem(4), interAd()}},
        // 7: a bullet into the gun in panel 3, three times
        {10, 7, "gvar", {useCounted(2)}},
        // 8: the unloaded gun on any of the men
        {7, 8, {}, {noBulletNotice()}},
        {7, 9, {}, {noBulletNotice()}},
        {7, 10, {}, {noBulletNotice()}},
        // 9 to 11: the loaded gun on the three men; it leaves with the third
        {11, 8, {}, {fix, setFlag("use8"), showBlocker(), toFrame("threeman.man1", 50), removeItem(11).only(menDone())}},
        {11, 9, {}, {fix, setFlag("use9"), showBlocker(), toFrame("threeman.man2", 50), removeItem(11).only(menDone()), interAd()}},
        {11, 10, {}, {fix, setFlag("use10"), showBlocker(), toFrame("threeman.man3", 50), removeItem(11).only(menDone())}},
        // 12 to 14: the men's things on the axemen
        {13, 11, {}, {fix, setFlag("use11"), showBlocker(), toFrame("holeman.axeman1", 50), removeItem(13)}},
        {12, 12, {}, {fix, setFlag("use12"), showBlocker(), toFrame("holeman.axeman2", 50), removeItem(12), interAd()}},
        {14, 13, {}, {fix, setFlag("use13"), showBlocker(), toFrame("holeman.axeman3", 50), removeItem(14)}},
        // 15 to 17: keywash, then its two icons in either order
        {18, 14, {}, {fix, setFlag("use14"), showBlocker(), toFrame("keywash", 2), hideTarget(), interAd(), removeItem(18)}},
        {17, 15, {}, {fix, setFlag("use15"), toFrame("keywash.icon1", 2), call(keywashOpens), removeItem(17)}},
        {16, 16, {}, {fix, setFlag("use16"), toFrame("keywash.icon2", 2), call(keywashOpens), removeItem(16)}},
        // 18: item 24 in the stones' keyhole
        {24, 17, {}, {fix, setFlag("use17"), showBlocker(), toFrame("stonefit", 4), interAd(), removeItem(24)}},
        // 19: into the open hand
        {15, 18, {}, {fix, setFlag("use18"), showBlocker(), toFrame("handpuz", 4), removeItem(15)}},
        // 20 to 23: the firehole takes items 19, 21, 25 and 3 in turn
        {19, 19, {}, {fix, setFlag("use19"), showBlocker(), toFrame("firehole", 2), removeItem(19)}},
        {21, 19, allOf({"n26", "use19"}), {fix, setFlag("use20"), showBlocker(), toFrame("firehole", 8), removeItem(21)}},
        {25, 19, "use20", {fix, setFlag("use21"), showBlocker(), toFrame("firehole", 15), show("hitobj22"), removeItem(25)}},
        {3, 19, "phx2", {fix, setFlag("use24"), toFrame("firehole", 23), hideTarget(), interAd(), removeItem(3)}},
        // 24: item 27 on the gate's ring
        {27, 22, "use21", {fix, setFlag("use22"), toFrame("escapegate", 2), hideTarget(), removeItem(27), interAd()}},
        // 25: item 26 on the knot in panel 6
        {26, 23, {}, {fix, setFlag("use23"), showBlocker(), toFrame("panel6_mc.ropes", 2), hideTarget(), removeItem(26)}},
    };
    return r;
}

}  // namespace level5
