// One rendered frame. Every "at once", "0 ms later" and "on the next frame" of the game is decided
// here; tests/unit/platform_frame_test.cpp pins the order.
//
//   1. timers      every timeout and interval due at or before this frame's time runs, in time
//                  order, then creation order, with the clock at each one's due time; a step whose
//                  owner is off the stage by then does nothing (and one whose owner left the stage
//                  ended as it left: platform/timers.h)
//   2. enter frame the stage's per-frame event, for every listener on the stage (the stage first,
//                  then the clips in display order)
//   3. playheads   every clip on the stage that plays moves one frame on (wrapping at its end),
//                  entering that frame: its children change and its frame script runs; clips made
//                  during this phase start moving on the next frame
//   4. tweens      every running tween moves to this frame's time; finished ones are removed, then
//                  their completions run
//   5. draw        the front end's renderer, which reads the display list and changes nothing; the
//                  window draws again only what the stage says changed since its last draw
//
// Between frames, input (presses, keys, activation) acts at once, at the clock's present time.
#include <vector>

#include "platform/runtime.h"

namespace plat {

void Runtime::renderFrame() {
    ++frames_;
    int64_t t = frames_ * clock.frameUnits();
    timers.runDue(t);  // 1
    clock.setNow(t);
    stage->broadcast(Ev::EnterFrame);  // 2
    advancePlayheads();                // 3
    tweens.step();                     // 4
    if (onDraw) onDraw();              // 5
}

void Runtime::advanceTo(int64_t t) {
    while ((frames_ + 1) * clock.frameUnits() <= t) renderFrame();
    timers.runDue(t);
    clock.setNow(t);
}

namespace {
void collectPlaying(const ClipPtr& c, std::vector<ClipWeak>& out) {
    if (c->isPlaying() && c->totalFrames() > 1) out.push_back(c);
    for (auto& k : c->children()) collectPlaying(k, out);
}
}  // namespace

void Runtime::advancePlayheads() {
    std::vector<ClipWeak> playing;
    for (auto& k : stage->children()) collectPlaying(k, playing);
    for (auto& w : playing) {
        auto c = w.lock();
        if (!c || !c->isPlaying() || !c->onStage()) continue;
        int next = c->currentFrame() >= c->totalFrames() ? 1 : c->currentFrame() + 1;
        c->enterFrame(next);
    }
}

}  // namespace plat
