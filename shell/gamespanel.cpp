/*
 * Scrolls a list of links by one link per arrow press and opens the address behind a pressed link.
 * The frame script loads the addresses and wires the buttons; each arrow press goes through slide,
 * which sets movePanVar until the tween's completion clears it, so presses during a move start no
 * second one.
 */
#include "shell/gamespanel.h"

#include "shell/settings.h"
#include "shell/util.h"
#include "nature/names.h"

namespace shell {

using plat::Ev;
using plat::Event;
using util::show;
using util::wire;

namespace {
constexpr int kLinks = 17;
constexpr double kStep = 162;  // one link of the list
constexpr double kClosedY = 1500;
}  // namespace

void hhyhhhncopy3_21::construct() { addFrameScript(1, [this] { frame1(); }); }

void hhyhhhncopy3_21::frame1() {
    setFlag("movePanVar", false);
    // Entry 0 is a filler so that link k finds its address at index k.
    linkArray.assign(1, "");
    for (int k = 1; k <= kLinks; ++k) linkArray.push_back(settings::address("storePages", k));
    auto up = child("up_mc"), down = child("down_mc");
    wire(up, Ev::Press, this, "upFun", [this](Event&) { upFun(); });
    wire(down, Ev::Press, this, "downFun", [this](Event&) { downFun(); });
    util::pulse(up, 1.2);
    util::pulse(down, 1.2);
    show(down, false);
    if (auto l = list())
        for (int k = 1; k <= kLinks; ++k)
            wire(l->child("link" + std::to_string(k)), Ev::Press, this, "linkAddFun",
                 [this](Event& e) { linkAddFun(e); });
    wire(child("close_mc"), Ev::Press, this, "closeBtnFun", [this](Event&) { closeBtnFun(); });
}

// Callers must have checked that the list exists: without it no tween starts, and nothing would
// clear the flag.
void hhyhhhncopy3_21::slide(double toY) {
    setFlag("movePanVar", true);
    plat::ClipWeak self = weak();
    plat::rt().tweens.to(list(), 0.5, util::moveTo(std::nullopt, toY), [self] {
        if (auto p = std::dynamic_pointer_cast<hhyhhhncopy3_21>(self.lock())) p->endPanFun();
    });
}

// Both tests read the list's place at the press, before a move starts.
void hhyhhhncopy3_21::upFun() {
    auto l = list();
    if (!l) return;
    double y = l->y;
    if (y > -1000 && !flag("movePanVar")) {
        show(child("down_mc"), true);
        slide(y - kStep);
    }
    // Not guarded by the flag, so it also applies during a move. Between -1000 and -900 both tests
    // hold: a press at -950 slides to -1112 and hides the up arrow.
    if (y < -900) {
        show(child("down_mc"), true);
        show(child("up_mc"), false);
    }
}

void hhyhhhncopy3_21::downFun() {
    auto l = list();
    if (!l) return;
    double y = l->y;
    if (y < 1030 && !flag("movePanVar")) {
        show(child("up_mc"), true);
        slide(y + kStep);
    }
    // Both tests hold between 1000 and 1030: a press at 1010 slides to 1172 and hides the down
    // arrow.
    if (y > 1000) {
        show(child("down_mc"), false);
        show(child("up_mc"), true);
    }
}

void hhyhhhncopy3_21::endPanFun() { setFlag("movePanVar", false); }

void hhyhhhncopy3_21::linkAddFun(Event& e) {
    if (!e.currentTarget) return;
    int k = nature::trailingNumber(e.currentTarget->name());
    // Numbers outside 1 to 17 and links with an empty address do nothing.
    if (k < 1 || k >= static_cast<int>(linkArray.size()) || linkArray[k].empty()) return;
    plat::rt().device.browser.open(linkArray[k]);
}

void hhyhhhncopy3_21::closeBtnFun() {
    // The panel is only moved away, not hidden; the root's decorefun slides it back.
    plat::rt().tweens.to(self(), 0.7, util::moveTo(std::nullopt, kClosedY));
}

}  // namespace shell
