#include "engine/runs.h"

#include <set>

#include "engine/clips.h"
#include "engine/level.h"

namespace engine {

void SceneRuns::started(SceneClip& clip, const ClipTable& table, int frame) {
    for (auto& r : runs_) {
        if (r.clip.lock().get() == &clip) {
            r.frame = frame;
            return;
        }
    }
    runs_.push_back({clip.weak(), &table, frame});
}

void SceneRuns::ended(SceneClip& clip) {
    std::erase_if(runs_, [&](const Run& r) { return r.clip.lock().get() == &clip; });
}

// A clip that left the stage mid-run: its pending step does its own level part when due; the
// frames after it never come, so their flags and items come true here, and the blocker comes down.
void SceneRuns::finishLeft(Level& level) {
    std::vector<Run> left;
    std::erase_if(runs_, [&](const Run& r) {
        bool gone = !level.stands(r.clip.lock().get());
        if (gone) left.push_back(r);
        return gone;
    });
    for (auto& r : left) {
        std::set<int> seen{r.frame};
        const FrameRow* f = r.table->at(r.frame);
        const Timed* t = f && !f->timed.empty() ? &f->timed.front() : nullptr;
        int frame = t && t->when(level) ? t->to : 0;
        // frame 0: a jump to a scene, whose timeout never starts
        while (frame != 0 && seen.insert(frame).second) {
            f = r.table->at(frame);
            if (!f) break;
            level.runRow(f->steps, nullptr, Level::LeftPart::Kept);
            if (f->timed.empty() || !f->timed.front().when(level)) break;
            t = &f->timed.front();
            level.runRow(t->steps, nullptr, Level::LeftPart::Kept);
            frame = t->to;
        }
        level.showBlocker(false);
    }
}

}  // namespace engine
