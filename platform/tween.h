// Tweens: move, scale and fade a clip over a duration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/clip.h"

namespace plat {

class Clock;

struct TweenTo {
    std::optional<double> x, y, scaleX, scaleY, alpha;
};

struct Repeat {
    bool endless = false;  // back and forth without end
    double delay = 0;      // seconds of pause before each repeat
};

class Tweens {
public:
    explicit Tweens(Clock& clock) : clock_(clock) {}
    // Starts from the clip's values now; a tween of the same clip still running is dropped
    // (its completion does not run) and the clip goes on from where it stands.
    void to(const ClipPtr& clip, double seconds, TweenTo target, std::function<void()> onComplete = {},
            Repeat repeat = {});
    void killOf(const Clip* clip);
    bool running(const Clip* clip) const;
    void step();  // one rendered frame's tween phase
    int count() const { return static_cast<int>(list_.size()); }

private:
    struct Tween {
        ClipWeak clip;
        const Clip* key;
        int64_t start, duration;
        TweenTo from, to;
        std::function<void()> done;
        Repeat repeat;
        bool backwards = false;
    };
    Clock& clock_;
    std::vector<std::shared_ptr<Tween>> list_;
};

}  // namespace plat
