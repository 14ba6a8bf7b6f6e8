// A press as a finger makes it, as the headless player's `press` makes it: down and up at the
// clip's centre, which must reach the clip itself rather than something above it. Every test that
// plays the game by touch presses through here.
#pragma once

#include <string>

#include "platform/clip.h"
#include "platform/stage.h"

namespace finger {

inline std::string nameOf(const plat::Clip* c) {
    if (!c) return "nothing";
    return c->name().empty() ? c->symbolName() : c->name();
}

// Why a finger cannot press c: it is missing, hidden, or under something else that takes the press;
// empty when it can.
inline std::string cannotPress(plat::Stage& stage, const plat::Clip* c) {
    if (!c) return "it does not exist";
    if (!c->shown()) return nameOf(c) + " is not shown";
    plat::Clip* hit = stage.hitTest(c->bounds().centre());
    if (hit != c && !c->isAncestorOf(hit)) return nameOf(c) + " lies under " + nameOf(hit);
    return "";
}

// Its centre lies on the stage, where the player can see it.
inline bool inView(const plat::Stage& stage, const plat::Clip* c) {
    return c && plat::Rect{0, 0, stage.width, stage.height}.contains(c->bounds().centre());
}

inline void tap(plat::Stage& stage, plat::Point p) {
    stage.pointerDown(p);
    stage.pointerUp(p);
}

// The press, when a finger can make it; otherwise nothing is pressed, false, and `why` says why.
inline bool press(plat::Stage& stage, const plat::Clip* c, std::string* why = nullptr) {
    std::string no = cannotPress(stage, c);
    if (why) *why = no;
    if (!no.empty()) return false;
    tap(stage, c->bounds().centre());
    return true;
}

inline bool press(plat::Stage& stage, const plat::ClipPtr& c, std::string* why = nullptr) {
    return press(stage, c.get(), why);
}

}  // namespace finger
