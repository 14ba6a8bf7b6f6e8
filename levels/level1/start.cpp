// Level 1's start on its first hub scene, its own on-screen clock, and the stage press handler
// that brings dimmed items back to full alpha.
#include <string>

#include "engine/bar.h"
#include "levels/level1/level1.h"
#include "shell/util.h"

namespace level1 {

namespace {
using shell::util::twoDigits;
}  // namespace

void level1::startfun() {
    if (auto c = child("stop_mc")) c->visible = false;
    host()->shade(false);
    if (flag("gstart")) return;
    host()->startLevelTimer(1);
    clearHighlights();
    setRef("dumobj", nullptr);
    setFlag("gstart", true);
    if (auto c = child("count_txt1")) c->visible = false;
    if (auto c = child("time_txt")) c->visible = true;
    if (auto c = child("hom_panel_mc")) c->visible = false;
    // the clock is a step the level owns: it ends when the level leaves the stage or goes
    setNum("tid", every(1000, [this] { stimer(); }));
    if (auto c = child("nxtbtn")) c->visible = false;
    armObjvar();
    engine::homeSlots(inventory(), levelParams().barLayout, xpos, ypos);
    for (int n = 1; n <= levelParams().itemCount; ++n) {
        auto it = item(n);
        if (!it) continue;
        it->buttonMode = true;
        it->on(plat::Ev::Press, this, "objtake", [this](plat::Event& e) { objtake(e); });
    }
}

void level1::stimer() {
    long long tim = static_cast<long long>(num("tim")) + 1;
    setNum("tim", static_cast<double>(tim));
    min = twoDigits(tim / 60);
    sec = twoDigits(tim % 60);
    if (auto t = child("time_txt")) t->text = min + ":" + sec;
}

// The stage press handler: a plain press anywhere shows the dimmed tools' items at full alpha.
void level1::armObjvar() {
    auto* st = plat::rt().stage.get();
    if (!st) return;
    plat::ClipWeak self = weak();
    st->on(plat::Ev::Press, this, "objvarfun", [self](plat::Event&) {
        auto l = std::dynamic_pointer_cast<level1>(self.lock());
        if (!l || !l->onStage()) return;
        for (int n = 1; n <= 15; ++n)
            if (auto it = l->item(n)) it->alpha = 1;
    });
}

void level1::disarmObjvar() {
    if (auto* st = plat::rt().stage.get()) st->off(plat::Ev::Press, this, "objvarfun");
}

}  // namespace level1
