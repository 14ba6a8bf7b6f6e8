#include "engine/dial.h"

#include "engine/root.h"

namespace engine {

const std::vector<DialRow>& dialPuzzles() {
    static const std::vector<DialRow> table{
        {.className = "puzzleb1", .level = 2, .frames = 10, .targets = {10, 5, 8, 3}, .gates = {"use6", "use7"},
         .solved = "opennumber", .returnLabel = "s8"},
        {.className = "puzzleb2", .level = 2, .frames = 4, .targets = {4, 3, 1, 2}, .gates = {"ph8"},
         .solved = "openeye", .returnLabel = "s15"},
        {.className = "puzzleb3", .level = 2, .frames = 10, .targets = {9, 3, 5}, .gates = {"ph5"},
         .solved = "openclue", .returnLabel = "s22"},
        {.className = "puzzlec1", .level = 3, .frames = 10, .targets = {3, 5, 3}, .gates = {"ph1", "ph2", "ph3"},
         .solved = "openfinger", .returnLabel = "s5"},
        {.className = "puzzlec2", .level = 3, .frames = 10, .targets = {4, 5, 9}, .gates = {"ph4"},
         .solved = "opennumber", .removal = "freefun1", .returnLabel = "s12"},
        {.className = "puzzled1", .level = 4, .frames = 3, .targets = {1, 3, 2}, .gates = {"ph1"},
         .solved = "openshape", .removal = "freefun2", .returnLabel = "s7"},
        {.className = "puzzled2", .level = 4, .frames = 10, .targets = {8, 4, 7}, .gates = {"ph7"},
         .solved = "opennumber", .returnLabel = "s14"},
        {.className = "puzzlee1", .level = 5, .frames = 5, .targets = {5, 3, 4, 2}, .gates = {"ph21"},
         .solved = "openshape", .removal = "freefun1", .returnLabel = "s13"},
        {.className = "puzzlee2", .level = 5, .frames = 4, .targets = {2, 4, 3, 3, 2}, .gates = {},
         .solved = "openhand", .clip = "handpuz", .clipFrame = 3, .cursorOffOnSolve = true},
    };
    return table;
}

void DialPuzzle::construct() {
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
    Level* l = Level::current(this);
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
    Level* l = Level::current(this);
    plat::ClipWeak lw = l ? l->weak() : plat::ClipWeak{};
    plat::ClipWeak self = weak();
    const DialRow* row = &row_;
    // Not the puzzle's own later(): the exit step must still reach the level when the player has
    // left the puzzle's scene in these 300 ms.
    plat::rt().timers.setTimeout(300, [row, lw, self] {
        auto me = self.lock();
        auto lv = lw.lock();
        auto* l = dynamic_cast<Level*>(lv.get());
        bool stillShown = l && l->stands(me.get());
        out1fun1(*row, lw, stillShown);
    });
    root::interAdFun();
}

// The solve counts even when its scene was left meanwhile: the flag is set and the item removed, but
// the level is not pulled back to the return scene from wherever the player went.
void out1fun1(const DialRow& row, const plat::ClipWeak& level, bool stillShown) {
    auto lp = level.lock();
    auto* l = dynamic_cast<Level*>(lp.get());
    if (!l || !l->onStage()) return;
    l->setFlag(row.solved, true);
    if (!row.removal.empty()) l->freefun(row.removal);
    if (!stillShown) return;
    if (!row.returnLabel.empty()) {
        l->showScene(row.returnLabel);
    } else if (!row.clip.empty()) {
        if (auto c = l->find(*l, row.clip)) c->gotoAndStop(row.clipFrame);
    }
}

void registerDialPuzzle(plat::Library& library, const DialRow& row) {
    const DialRow* sp = &row;
    library.registerClass(row.className, [sp] { return std::make_shared<DialPuzzle>(*sp); });
}

void registerDialPuzzles(plat::Library& library) {
    for (auto& s : dialPuzzles()) registerDialPuzzle(library, s);
}

}  // namespace engine
