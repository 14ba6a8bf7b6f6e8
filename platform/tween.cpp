/*
 * Moves clips between two sets of values as the clock advances. Starting a tween records the
 * clip's present values and the clock time; each step works out the elapsed fraction, writes the
 * mixed values into the clip, then ends the tween or turns it round. The clip is held weakly, so a
 * tween does not keep it alive.
 */
#include "platform/tween.h"

#include <algorithm>

#include "platform/timers.h"

namespace plat {

namespace {
TweenTo current(const Clip& c) { return {c.x, c.y, c.scaleX, c.scaleY, c.alpha}; }

// Only the properties the tween names move; k runs 0..1 from `from` to `to` (or back).
void apply(Clip& c, const TweenTo& from, const TweenTo& to, double k, bool backwards) {
    // Only b is tested, so `from` must hold a value for each property `to` names; current() fills
    // all five. From 10 to 30 at k 0.25 gives 15 forwards and 25 backwards.
    auto mix = [k, backwards](const std::optional<double>& a, const std::optional<double>& b, double& out) {
        if (b) out = backwards ? *b + (*a - *b) * k : *a + (*b - *a) * k;
    };
    mix(from.x, to.x, c.x);
    mix(from.y, to.y, c.y);
    mix(from.scaleX, to.scaleX, c.scaleX);
    mix(from.scaleY, to.scaleY, c.scaleY);
    mix(from.alpha, to.alpha, c.alpha);
}
}  // namespace

void Tweens::to(const ClipPtr& clip, double seconds, TweenTo target, std::function<void()> onComplete, Repeat repeat) {
    if (!clip) return;
    // One tween per clip, even when the properties differ: starting a move ends a fade.
    killOf(clip.get());
    auto t = std::make_shared<Tween>();
    t->clip = clip;
    t->key = clip.get();
    t->start = clock_.now();
    t->duration = std::max<int64_t>(clock_.fromMs(seconds * 1000), 0);
    t->from = current(*clip);
    t->to = target;
    t->done = std::move(onComplete);
    t->repeat = repeat;
    list_.push_back(t);
}

void Tweens::killOf(const Clip* clip) {
    list_.erase(std::remove_if(list_.begin(), list_.end(), [clip](auto& t) { return t->key == clip; }), list_.end());
}

bool Tweens::running(const Clip* clip) const {
    return std::any_of(list_.begin(), list_.end(), [clip](auto& t) { return t->key == clip; });
}

void Tweens::step() {
    std::vector<std::function<void()>> finished;
    // The walk goes over a copy because tweens are erased from list_ on the way.
    auto snapshot = list_;
    for (auto& t : snapshot) {
        if (std::find(list_.begin(), list_.end(), t) == list_.end()) continue;
        auto c = t->clip.lock();
        if (!c) {
            list_.erase(std::find(list_.begin(), list_.end(), t));
            continue;
        }
        int64_t now = clock_.now();
        if (now < t->start) continue;  // a repeat's pause
        // A zero duration jumps straight to the end and avoids dividing by zero.
        double k = t->duration == 0 ? 1.0 : std::min(1.0, static_cast<double>(now - t->start) / static_cast<double>(t->duration));
        apply(*c, t->from, t->to, k, t->backwards);
        if (k < 1.0) continue;
        if (t->repeat.endless) {
            // back the other way after the pause; the leg starts where the last one was due to end
            t->backwards = !t->backwards;
            t->start += t->duration + clock_.fromMs(t->repeat.delay * 1000);
            // Without this the start would not advance, and a second step at the same clock time
            // would turn the tween again.
            if (t->duration == 0 && t->repeat.delay <= 0) t->start = now + 1;
            continue;
        }
        list_.erase(std::find(list_.begin(), list_.end(), t));
        if (t->done) finished.push_back(t->done);
    }
    // Run after the walk, when the finished tweens have left list_, so a completion may start or
    // kill tweens. Killing a tween that finished in this same step no longer stops its completion.
    for (auto& f : finished) f();
}

}  // namespace plat
