#include "platform/timers.h"

#include <cmath>

namespace plat {

int64_t Clock::fromMs(double ms) const {
    if (!(ms > 0)) return 0;
    return static_cast<int64_t>(std::llround(ms * fps_));
}

Timers::Id Timers::setTimeout(double ms, std::function<void()> fn) {
    Id id = nextId_++;
    pending_[id] = {clock_.now() + clock_.fromMs(ms), 0, std::move(fn)};
    enqueue(id);
    return id;
}

Timers::Id Timers::setInterval(double ms, std::function<void()> fn) {
    Id id = nextId_++;
    int64_t period = std::max<int64_t>(clock_.fromMs(ms), 1);
    pending_[id] = {clock_.now() + period, period, std::move(fn)};
    enqueue(id);
    return id;
}

void Timers::enqueue(Id id) { queue_[{pending_[id].due, seq_++}] = id; }

void Timers::clear(Id id) { pending_.erase(id); }  // its queue entry is skipped when reached

std::optional<int64_t> Timers::nextDue() const {
    for (auto& [key, id] : queue_)
        if (pending_.count(id) && pending_.at(id).due == key.first) return key.first;
    return std::nullopt;
}

void Timers::runDue(int64_t t) {
    while (!queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > t) break;
        Id id = it->second;
        int64_t due = it->first.first;
        queue_.erase(it);
        auto p = pending_.find(id);
        if (p == pending_.end() || p->second.due != due) continue;  // cleared
        if (clock_.now() < due) clock_.setNow(due);
        std::function<void()> fn;
        if (p->second.period > 0) {
            fn = p->second.fn;  // a copy: the callback may clear its own interval
            p->second.due += p->second.period;
            enqueue(id);
        } else {
            fn = std::move(p->second.fn);
            pending_.erase(p);
        }
        fn();
    }
}

}  // namespace plat
