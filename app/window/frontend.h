// The window's decisions that need no window: where the pointer is on the stage, which cursor
// shows, how the runtime's clock follows real time, and when the picture is drawn again.
#pragma once

#include <cstdint>

#include "platform/runtime.h"

namespace window {

// The stage is stretched over the whole window (exact fit), so both axes scale on their own.
plat::Point toStage(double windowX, double windowY, int windowW, int windowH, double stageW, double stageH);

// The hand shows over a clip in button mode, or over anything inside one.
bool handAt(plat::Stage& stage, plat::Point p);

// Real milliseconds to clock units. After a stall (the machine slept, the window was dragged) the
// clock catches up by at most maxCatchUpMs and then goes on from there, so the game does not race
// through every frame it missed.
class Pace {
public:
    static constexpr double kMaxCatchUpMs = 250;
    Pace(const plat::Clock& clock, double realMs);
    // The clock time that stands for real time realMs.
    int64_t target(double realMs);
    // The real time at which the clock reaches units.
    double realMsAt(int64_t units) const;

private:
    const plat::Clock& clock_;
    int64_t baseUnits_;
    double baseMs_;
};

// A still screen costs nothing: the stage is drawn into the image again only after a rendered
// frame changed what it shows, and the image kept is presented again when the window was exposed
// or resized.
class Redraw {
public:
    enum class Step { Nothing, Present, DrawAndPresent };
    void exposed() { exposed_ = true; }
    // Once a turn of the window's loop, after the runtime has moved on.
    Step next(plat::Runtime& rt);

private:
    int64_t seenFrame_ = -1;
    bool exposed_ = false;
};

}  // namespace window
