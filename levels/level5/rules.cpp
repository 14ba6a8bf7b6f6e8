// Level 5's use rules, tested in this order on every press of a use target with an item selected.
// Every rule that does its step sets the success mark `fix`; the unloaded gun's notice does not.
#include "engine/gunload.h"
#include "levels/level5/level5.h"

namespace level5 {

using namespace engine;

namespace {

Cond menDone() { return allOf({"use8", "use9", "use10"}); }

// The second of the two icons opens the washbasin's way to the hand lock, 300 ms later.
void keywashOpens(Level& level, plat::Clip& self) {
    if (!level.flag("use15") || !level.flag("use16")) return;
    level.laterFor(self, 300, [](Level& l, plat::Clip*) {
        // the basin moves only where it stands; "s8" restores it from the flags otherwise
        if (auto k = l.child("keywash")) k->gotoAndStop(8);
        l.host()->interAdFun();
    });
}

}  // namespace

std::vector<UseRule> rules() {
    Step fix = setFlag("fix");
    std::vector<UseRule> r = {
        // 1: a rod into the rods' case, four times
        {.item = 1, .target = 1, .extra = "ggvar", .effect = {useCounted(1)}},
        // 2, 3: item 8 on the case's two latches; it waits in the bar between the two
        {.item = 8, .target = 2,
         .effect = {fix, setFlag("use2"), showBlocker(), toFrame("rodsclick", 10), hideItem(8),
                    removeItem(8).only(hookDone())}},
        {.item = 8, .target = 3,
         .effect = {fix, setFlag("use3"), showBlocker(), toFrame("rodsclick", 15), hideItem(8), interAd(),
                    removeItem(8).only(hookDone())}},
        // 4, 5: item 2 opens brainman, the gun moves him aside
        {.item = 2, .target = 4,
         .effect = {fix, setFlag("use4"), showBlocker(), toFrame("brainman", 2), hideTarget(), removeItem(2),
                    interAd()}},
        {.item = 7, .target = 5, .effect = {fix, setFlag("use5"), showBlocker(), toFrame("brainman", 9)}},
        // 6: the bullet box in panel 2
        {.item = 4, .target = 6,
         .effect = {fix, setFlag("use6"), showBlocker(), toFrame("panel2_mc.bulletbox", 2), hideTarget(),
                    removeItem(4), interAd()}},
        // 7: a bullet into the gun in panel 3, three times
        {.item = 10, .target = 7, .extra = "gvar", .effect = {useCounted(2)}},
        // 8: the unloaded gun on any of the men
        {.item = 7, .target = 8, .effect = {noBulletNotice()}},
        {.item = 7, .target = 9, .effect = {noBulletNotice()}},
        {.item = 7, .target = 10, .effect = {noBulletNotice()}},
        // 9 to 11: the loaded gun on the three men; it leaves with the third
        {.item = 11, .target = 8,
         .effect = {fix, setFlag("use8"), showBlocker(), toFrame("threeman.man1", 50),
                    removeItem(11).only(menDone())}},
        {.item = 11, .target = 9,
         .effect = {fix, setFlag("use9"), showBlocker(), toFrame("threeman.man2", 50), removeItem(11).only(menDone()),
                    interAd()}},
        {.item = 11, .target = 10,
         .effect = {fix, setFlag("use10"), showBlocker(), toFrame("threeman.man3", 50),
                    removeItem(11).only(menDone())}},
        // 12 to 14: the men's things on the axemen
        {.item = 13, .target = 11,
         .effect = {fix, setFlag("use11"), showBlocker(), toFrame("holeman.axeman1", 50), removeItem(13)}},
        {.item = 12, .target = 12,
         .effect = {fix, setFlag("use12"), showBlocker(), toFrame("holeman.axeman2", 50), removeItem(12), interAd()}},
        {.item = 14, .target = 13,
         .effect = {fix, setFlag("use13"), showBlocker(), toFrame("holeman.axeman3", 50), removeItem(14)}},
        // 15 to 17: keywash, then its two icons in either order
        {.item = 18, .target = 14,
         .effect = {fix, setFlag("use14"), showBlocker(), toFrame("keywash", 2), hideTarget(), interAd(),
                    removeItem(18)}},
        {.item = 17, .target = 15,
         .effect = {fix, setFlag("use15"), toFrame("keywash.icon1", 2), call(keywashOpens), removeItem(17)}},
        {.item = 16, .target = 16,
         .effect = {fix, setFlag("use16"), toFrame("keywash.icon2", 2), call(keywashOpens), removeItem(16)}},
        // 18: item 24 in the stones' keyhole
        {.item = 24, .target = 17,
         .effect = {fix, setFlag("use17"), showBlocker(), toFrame("stonefit", 4), interAd(), removeItem(24)}},
        // 19: into the open hand
        {.item = 15, .target = 18,
         .effect = {fix, setFlag("use18"), showBlocker(), toFrame("handpuz", 4), removeItem(15)}},
        // 20 to 23: the firehole takes items 19, 21, 25 and 3 in turn
        {.item = 19, .target = 19,
         .effect = {fix, setFlag("use19"), showBlocker(), toFrame("firehole", 2), removeItem(19)}},
        {.item = 21, .target = 19, .extra = allOf({"n26", "use19"}),
         .effect = {fix, setFlag("use20"), showBlocker(), toFrame("firehole", 8), removeItem(21)}},
        {.item = 25, .target = 19, .extra = "use20",
         .effect = {fix, setFlag("use21"), showBlocker(), toFrame("firehole", 15), show("hitobj22"), removeItem(25)}},
        {.item = 3, .target = 19, .extra = "phx2",
         .effect = {fix, setFlag("use24"), toFrame("firehole", 23), hideTarget(), interAd(), removeItem(3)}},
        // 24: item 27 on the gate's ring
        {.item = 27, .target = 22, .extra = "use21",
         .effect = {fix, setFlag("use22"), toFrame("escapegate", 2), hideTarget(), removeItem(27), interAd()}},
        // 25: item 26 on the knot in panel 6
        {.item = 26, .target = 23,
         .effect = {fix, setFlag("use23"), showBlocker(), toFrame("panel6_mc.ropes", 2), hideTarget(),
                    removeItem(26)}},
    };
    return r;
}

}  // namespace level5
