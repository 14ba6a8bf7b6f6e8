// A level's pop-up cycle: one repeating timer that, every 2000 ms, runs the level's tick, which makes
// one clip of a numbered set of pop-up clips play its pop-up run from frame 2. How the clip is
// chosen (a fresh draw per tick, a rotation dealt once) is the level's own tick.
//
//   class level3 : public engine::Level {
//       engine::PopupCycle holes{*this, [this] { zoobieefun(); }};
//   };
//   holes.start();   // stops a running timer first: at most one runs
//   holes.stop();    // from hitfun; nothing when none runs
//
// The timer is a step the level owns (Clip::every): the level's leaving the stage or going ends
// it. The cycle keeps its timer; the level's field `setid` shows the id of the last one started
// (0 before the first start), for the player's scripts and the tests.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime.h"

namespace engine {

class Level;

class PopupCycle {
public:
    static constexpr double kTickMs = 2000;

    PopupCycle(Level& level, std::function<void()> tick, double ms = kTickMs);
    ~PopupCycle();
    PopupCycle(const PopupCycle&) = delete;
    PopupCycle& operator=(const PopupCycle&) = delete;

    void start();  // a new repeating timer; a running one is stopped first
    void stop();   // ends the running timer; nothing when none runs
    bool running() const;

private:
    Level& level_;
    double ms_;
    std::function<void()> tick_;
    int timer_ = 0;  // the last timer started, 0 before the first
};

// Plays the pop-up clip `name` of `holder` from frame 2 (also when it is still in its run).
// False, and nothing changes, when the holder has no such clip (its scene is not shown).
bool popUp(plat::Clip& holder, const std::string& name);

// Whether the pop-up clip shows a frame from `first` to `last`.
bool isUp(const plat::Clip& clip, int first, int last);

}  // namespace engine
