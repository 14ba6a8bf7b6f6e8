/*
 * Keeps callbacks on a virtual clock and runs them in time order. Adding one stores its entry in
 * pending_ and a (due, sequence) key in queue_; runDue takes keys from the front and looks up the
 * entry by id. Clearing touches pending_ alone, so a key may outlive its entry and readers of the
 * queue must check.
 */
#include "platform/timers.h"

#include <cmath>
#include <vector>

#include "platform/clip.h"

namespace plat {

int64_t Clock::fromMs(double ms) const {
    // Negated so that NaN gives 0 along with zero and negative times. At 30 fps, 100 ms becomes
    // 3000 units, three frames.
    if (!(ms > 0)) return 0;
    return static_cast<int64_t>(std::llround(ms * fps_));
}

Timers::Id Timers::add(int64_t due, int64_t period, std::function<void()> fn, const Clip* owner) {
    Id id = nextId_++;
    Entry e{due, period, std::move(fn)};
    if (owner) {
        e.owned = true;
        e.owner = owner->weak_from_this();
    }
    pending_[id] = std::move(e);
    enqueue(id);
    return id;
}

Timers::Id Timers::setTimeout(double ms, std::function<void()> fn) {
    return add(clock_.now() + clock_.fromMs(ms), 0, std::move(fn), nullptr);
}

Timers::Id Timers::setInterval(double ms, std::function<void()> fn) {
    // At least 1, because runDue takes a period of 0 as one-shot.
    int64_t period = std::max<int64_t>(clock_.fromMs(ms), 1);
    return add(clock_.now() + period, period, std::move(fn), nullptr);
}

Timers::Id Timers::later(const Clip& owner, double ms, std::function<void()> fn) {
    return add(clock_.now() + clock_.fromMs(ms), 0, std::move(fn), &owner);
}

Timers::Id Timers::every(const Clip& owner, double ms, std::function<void()> fn) {
    int64_t period = std::max<int64_t>(clock_.fromMs(ms), 1);
    return add(clock_.now() + period, period, std::move(fn), &owner);
}

void Timers::enqueue(Id id) { queue_[{pending_[id].due, seq_++}] = id; }

void Timers::clear(Id id) { pending_.erase(id); }  // its queue entry is skipped when reached

void Timers::cancelOwnedBy(const Clip& gone) {
    // the steps go once the table is whole again: what they hold may reach the timers as it goes
    std::vector<std::function<void()>> dropped;
    for (auto it = pending_.begin(); it != pending_.end();) {
        auto o = it->second.owned ? it->second.owner.lock() : nullptr;
        if (it->second.owned && (!o || o.get() == &gone || gone.isAncestorOf(o.get()))) {
            dropped.push_back(std::move(it->second.fn));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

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
        // Taken out before the callback runs; the loop then starts from the front again and so
        // meets timers the callback has added.
        queue_.erase(it);
        auto p = pending_.find(id);
        if (p == pending_.end() || p->second.due != due) continue;  // cleared
        std::shared_ptr<const Clip> owner;  // held while its step runs
        if (p->second.owned) {
            owner = p->second.owner.lock();
            if (!owner || !owner->onStage()) {  // off the stage when it comes due: as good as gone
                // Moved out so that what the callback holds is destroyed after its entry is gone,
                // not during the erase.
                auto dropped = std::move(p->second.fn);
                pending_.erase(p);
                continue;
            }
        }
        // The clock only moves forward here: an overdue callback runs at the present time.
        if (clock_.now() < due) clock_.setNow(due);
        std::function<void()> fn;
        if (p->second.period > 0) {
            fn = p->second.fn;  // a copy: the callback may clear its own interval
            // Counted from the last due time, not the clock, so the interval does not drift: with
            // due and period 1000, runDue(3500) runs it at 1000, 2000 and 3000. This comes before
            // the call because p is invalid once the callback clears the id.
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
