// Timers on one virtual clock: one-shot timeouts and repeating intervals.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace plat {

class Clip;

// The clock counts in units of 1/fps milliseconds, so a frame interval is exactly 1000 units and
// a timeout of whole milliseconds lands exactly on the frame it is due with.
class Clock {
public:
    explicit Clock(int fps = 30) : fps_(fps) {}
    int fps() const { return fps_; }
    int64_t now() const { return now_; }
    double nowMs() const { return static_cast<double>(now_) / fps_; }
    int64_t fromMs(double ms) const;
    int64_t frameUnits() const { return 1000; }
    void setNow(int64_t t) { now_ = t; }

private:
    int fps_;
    int64_t now_ = 0;
};

// Every step the game runs later has an owner, a clip (a level is one): the step runs only while
// its owner exists and stands on the stage, and the owner's leaving the stage or being discarded
// cancels it. Call sites name the owner (Clip::later, Clip::every) and nothing else; the game
// calls no unowned setTimeout or setInterval (the clock's own tests do).
class Timers {
public:
    using Id = int;
    explicit Timers(Clock& clock) : clock_(clock) {}

    Id setTimeout(double ms, std::function<void()> fn);
    Id setInterval(double ms, std::function<void()> fn);
    Id later(const Clip& owner, double ms, std::function<void()> fn);  // one-shot, owned
    Id every(const Clip& owner, double ms, std::function<void()> fn);  // repeating, owned
    void clear(Id id);  // clearInterval / clearTimeout; unknown ids are ignored
    // The steps of `gone` and of every clip inside it end: it has left the stage.
    void cancelOwnedBy(const Clip& gone);
    bool active(Id id) const { return pending_.count(id) != 0; }
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    // Runs every callback due at or before t in time order, then creation order, with the
    // clock standing at each one's due time; callbacks may add timers that are due in turn.
    void runDue(int64_t t);
    std::optional<int64_t> nextDue() const;

private:
    struct Entry {
        int64_t due;
        int64_t period;  // 0 for a timeout
        std::function<void()> fn;
        bool owned = false;
        std::weak_ptr<const Clip> owner;
    };
    Clock& clock_;
    Id nextId_ = 1;
    std::map<Id, Entry> pending_;
    std::map<std::pair<int64_t, uint64_t>, Id> queue_;  // (due, sequence) -> id
    uint64_t seq_ = 0;
    void enqueue(Id id);
    Id add(int64_t due, int64_t period, std::function<void()> fn, const Clip* owner);
};

}  // namespace plat
