/*
 * Maps pointer positions to the stage, looks for a button under them, turns real time into clock
 * units and chooses when to draw. Pace keeps a pair of base times between calls; Redraw keeps the
 * last frame seen and whether the window was exposed.
 */
#include "app/window/frontend.h"

#include <algorithm>

namespace window {

plat::Point toStage(double windowX, double windowY, int windowW, int windowH, double stageW, double stageH) {
    if (windowW <= 0 || windowH <= 0) return {windowX, windowY};
    return {windowX * stageW / windowW, windowY * stageH / windowH};
}

bool handAt(plat::Stage& stage, plat::Point p) {
    for (const plat::Clip* c = stage.hitTest(p); c && c != &stage; c = c->parent())
        if (c->buttonMode) return true;
    return false;
}

Pace::Pace(const plat::Clock& clock, double realMs) : clock_(clock), baseUnits_(clock.now()), baseMs_(realMs) {}

int64_t Pace::target(double realMs) {
    int64_t t = baseUnits_ + clock_.fromMs(realMs - baseMs_);
    int64_t limit = clock_.now() + clock_.fromMs(kMaxCatchUpMs);
    if (t > limit) {
        t = limit;
        // Both bases move together, so the lost time stays lost: if the clock stands at the base
        // and 1000 ms pass, it gains 250 ms and counts on from there.
        baseUnits_ = t;
        baseMs_ = realMs;
    }
    return std::max(t, clock_.now());
}

double Pace::realMsAt(int64_t units) const {
    return baseMs_ + static_cast<double>(units - baseUnits_) / clock_.fps();
}

Redraw::Step Redraw::next(plat::Runtime& rt) {
    Step step = Step::Nothing;
    if (rt.framesRendered() != seenFrame_) {
        seenFrame_ = rt.framesRendered();
        if (rt.stage->takeChanges()) step = Step::DrawAndPresent;
    }
    if (step == Step::Nothing && exposed_) step = Step::Present;
    exposed_ = false;
    return step;
}

}  // namespace window
