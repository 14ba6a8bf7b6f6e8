// The nail gun on a boarded figure, and the level's end once the sixth figure is nailed down.
#include <string>

#include "levels/level1/level1.h"

namespace level1 {

namespace {
const char* const kNailed[] = {"p2var12", "p5var12", "p14var12", "p15var12", "p16var11", "p19var12"};
}

void level1::nailGunPress(const FigureRow& f, plat::Event& e) {
    if (lastItem() != 7 || !flag("hitvar9")) return;
    auto* gun = e.currentTarget;
    if (!gun) return;
    auto closeup = child(f.clip);
    // Off its figure's scene the gun nails nothing: the press puts it down, so that the pointer
    // reaches the scene again.
    if (!closeup || currentLabel() != f.scene) {
        putDown(*gun);
        return;
    }
    for (size_t k = 0; k < f.nails.size(); ++k) {
        auto t = closeup->child(f.nails[k]);
        if (!t || !t->hitTestObject(*gun)) continue;
        setFlag(f.nailFlags[k], true);
        t->gotoAndStop(2);
        break;
    }
    for (auto& nailed : f.nailFlags)
        if (!flag(nailed)) return;
    // The done gun leaves the hand: a later boarded frame may show it again, and a dragged gun
    // without a handler would take every press.
    putDown(*gun);
    if (auto it = item(7)) it->alpha = 1;
    gun->off(plat::Ev::Press, this, f.gunHandler);
    closeup->gotoAndStop(f.done);
}

void level1::putDown(plat::Clip& tool) {
    tool.visible = false;
    auto* st = plat::rt().stage.get();
    if (st && st->dragged() == &tool) st->stopDrag();
}

void level1::invisnailgun_fun() {
    for (const char* f : kNailed)
        if (!flag(f)) return;
    useUp(7);
    showBack(false);
    later(1300, [this] { textvisfun(); });
}

void level1::textvisfun() {
    if (auto t = child("ftext")) t->visible = true;
    later(2000, [this] { finalpagefun(); });
}

// The input blocker, the options button hidden, and the ending step endfnn 400 ms later.
void level1::finalpagefun() { run({engine::showBlocker(), engine::hideOptions(), engine::endLevel()}, *this); }

}  // namespace level1
