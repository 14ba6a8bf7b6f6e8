// The timed runs of a level's scene clips (engine/clips.h) that its scenes leave behind. A clip
// whose row has a timed step is in a run from that frame until its run ends (a frame without one,
// a jump, a loop back to its idle frame). A scene left mid-run takes the clip with it: the step
// already scheduled comes due on the level's clock and does only its level part (SceneClip, through
// Level::laterFor); the frames after it never come, so what they leave on the level comes true when
// the next scene shows (finishLeft), their jumps aside.
#pragma once

#include <vector>

#include "platform/clip.h"

namespace engine {

class Level;
class SceneClip;
struct ClipTable;

class SceneRuns {
public:
    void started(SceneClip& clip, const ClipTable& table, int frame);  // clip is in its run at frame
    void ended(SceneClip& clip);
    // Every run whose clip no longer stands in `level`: the frames it would still have reached
    // leave their flags, items and back button on the level, and the blocker comes down.
    void finishLeft(Level& level);

private:
    struct Run {
        plat::ClipWeak clip;
        const ClipTable* table;
        int frame;
    };
    std::vector<Run> runs_;
};

}  // namespace engine
