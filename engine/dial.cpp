#include "engine/dial.h"

namespace engine {

void DialPuzzle::construct() {
    if (Level* l = Level::of(*this)) level_ = std::static_pointer_cast<Level>(l->self());
    // every dial starts on its first symbol and stays there until pressed
    for (int k = 1; k <= dials(); ++k)
        if (auto d = dial(k)) d->gotoAndStop(1), d->stop();
    later(300, [this] { buttonfunc(); });
}

void DialPuzzle::buttonfunc() {
    for (int k = 1; k <= dials(); ++k) {
        auto d = dial(k);
        if (!d) continue;
        d->buttonMode = true;
        d->on(plat::Ev::Press, this, "click_fun1", [this](plat::Event& e) { click_fun1(e); });
    }
}

void DialPuzzle::click_fun1(plat::Event& e) {
    auto* d = e.currentTarget;
    if (!d) return;
    if (d->currentFrame() >= row_.frames) d->gotoAndStop(1);
    else d->gotoAndStop(d->currentFrame() + 1);
    if (solvedNow()) solve();
}

bool DialPuzzle::solvedNow() const {
    for (int k = 1; k <= dials(); ++k) {
        auto d = dial(k);
        if (!d || d->currentFrame() != row_.targets[k - 1]) return false;
    }
    Level* l = level();
    if (!l) return false;
    for (auto& g : row_.gates)
        if (!l->flag(g)) return false;
    return true;
}

void DialPuzzle::solve() {
    for (int k = 1; k <= dials(); ++k) {
        auto d = dial(k);
        if (!d) continue;
        d->off(plat::Ev::Press, this, "click_fun1");
        if (row_.cursorOffOnSolve) d->buttonMode = false;
    }
    // On the level's clock, not the puzzle's: the exit step still reaches the level when the player
    // has left the puzzle's scene in these 300 ms.
    Level* l = level();
    if (!l) return;
    const DialRow* row = &row_;
    l->laterFor(*this, 300, [row](Level& lv, plat::Clip* shown) { out1fun1(*row, lv, shown != nullptr); });
    l->host()->interAdFun();
}

// The solve counts even when its scene was left meanwhile: the flag is set and the item removed, but
// the level is not pulled back to the return scene from wherever the player went.
void out1fun1(const DialRow& row, Level& l, bool stillShown) {
    l.setFlag(row.solved, true);
    if (!row.removal.empty()) l.freefun(row.removal);
    if (!stillShown) return;
    if (!row.returnLabel.empty()) {
        l.showScene(row.returnLabel);
    } else if (!row.clip.empty()) {
        if (auto c = l.find(l, row.clip)) c->gotoAndStop(row.clipFrame);
    }
}

void registerDialPuzzle(plat::Library& library, const DialRow& row) {
    const DialRow* sp = &row;
    library.registerClass(row.className, [sp] { return std::make_shared<DialPuzzle>(*sp); });
}

void registerDialPuzzles(plat::Library& library, const std::vector<DialRow>& rows) {
    for (auto& r : rows) registerDialPuzzle(library, r);
}

}  // namespace engine
