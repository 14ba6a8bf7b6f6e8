// Small helpers the shell's screens share.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/runtime.h"

namespace shell::util {

inline void show(const plat::ClipPtr& c, bool on) {
    if (c) c->visible = on;
}

inline plat::TweenTo moveTo(std::optional<double> x, std::optional<double> y) {
    plat::TweenTo t;
    t.x = x;
    t.y = y;
    return t;
}

// A slide to `to` in one second, the way the panels and the completion banner move.
inline void slide(const plat::ClipPtr& c, plat::Point to) { plat::rt().tweens.to(c, 1, moveTo(to.x, to.y)); }

// A clock part as the game shows it: "07", "42", "120".
inline std::string twoDigits(long long v) {
    std::string s = std::to_string(v);
    if (s.size() < 2) s.insert(s.begin(), '0');
    return s;
}

inline plat::TweenTo scaleTo(double s) {
    plat::TweenTo t;
    t.scaleX = s;
    t.scaleY = s;
    return t;
}

inline plat::TweenTo fadeTo(double a) {
    plat::TweenTo t;
    t.alpha = a;
    return t;
}

// Wires fn to `type` on c under the handler's name; a missing control is skipped.
inline void wire(const plat::ClipPtr& c, plat::Ev type, const void* owner, const std::string& name,
                 std::function<void(plat::Event&)> fn) {
    if (c) c->on(type, owner, name, std::move(fn));
}

// The endless pulse of the score screen's banner and the more-games arrows.
inline void pulse(const plat::ClipPtr& c, double scale) {
    if (!c) return;
    plat::Repeat r;
    r.endless = true;
    r.delay = 0.2;
    plat::rt().tweens.to(c, 0.5, scaleTo(scale), {}, r);
}

}  // namespace shell::util
