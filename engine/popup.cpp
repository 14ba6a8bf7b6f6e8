#include "engine/popup.h"

#include "engine/level.h"

namespace engine {

PopupCycle::PopupCycle(Level& level, std::function<void()> tick, double ms)
    : level_(level), ms_(ms), tick_(std::move(tick)) {}

PopupCycle::~PopupCycle() { stop(); }

void PopupCycle::start() {
    stop();
    if (!plat::Runtime::exists()) return;
    // the level owns it, and this cycle is the level's: it never ticks once the level has gone
    timer_ = level_.every(ms_, [this] { tick_(); });
    level_.setNum("setid", timer_);
}

void PopupCycle::stop() {
    if (!plat::Runtime::exists()) return;
    if (timer_) plat::rt().timers.clear(timer_);
}

bool PopupCycle::running() const {
    if (!plat::Runtime::exists()) return false;
    return timer_ != 0 && plat::rt().timers.active(timer_);
}

bool popUp(plat::Clip& holder, const std::string& name) {
    auto c = holder.child(name);
    if (!c) return false;
    c->gotoAndPlay(2);  // on frame 2 already, it only plays on from there
    return true;
}

bool isUp(const plat::Clip& clip, int first, int last) {
    return clip.currentFrame() >= first && clip.currentFrame() <= last;
}

}  // namespace engine
