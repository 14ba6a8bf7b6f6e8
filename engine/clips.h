// The scene clip families as one clip class configured by a table of frames: a timed sequence, a
// timed loop, a scene-jump clip, a reveal clip, a pick-up clip, a use-target clip, a view-only copy
// and a close-up panel body are the same mechanism with different rows.
//
// Every frame in the table stops the clip and runs, in order: its steps (scope: the clip), its arms,
// then its timed step. A frame not in the table only stops the clip.
#pragma once

#include <string>
#include <vector>

#include "engine/level.h"
#include "engine/step.h"
#include "platform/runtime.h"

namespace engine {

enum class ArmKind {
    Pickup,  // press to the level's addfun (hidden once its picked flag is set)
    Piece1,  // press to addfun1 (hidden once k<P>)
    Piece2,  // press to addfun2 (hidden once l<P>)
    Target,  // press to the level's hitfunction
    Jump,  // press sends the level to `label`
    Press,  // press runs `steps` (scope: the clip), then moves the clip to `frame` (0: stays)
};

struct Arm {
    ArmKind kind = ArmKind::Press;
    std::string child{};
    std::string label{};  // Jump
    Steps steps{};  // Press
    int frame = 0;  // Press
};

// A one-shot step `ms` after the frame: while `when` holds, `steps` run and the clip moves to
// frame `to` (or, with a label, the level goes to that scene). The level owns the timeout: once the
// clip has gone with its scene, what the step does to the level (the scene, flags, items, the back
// button, the root's calls) still comes due; what it does to the clip does nothing.
struct Timed {
    int to = 0;
    std::string label{};
    Cond when{};
    Steps steps{};
    double ms = 300;
};

struct FrameRow {
    int frame = 1;
    Steps steps{};
    std::vector<Arm> arms{};
    std::vector<Timed> timed{};  // none, or one
};

struct ClipTable {
    std::string className{};  // the symbol's linkage name
    std::vector<FrameRow> frames{};
    bool loop = false;  // a timed loop: never finished from the level's side
    // A clip whose timeline plays on through these frames instead of stopping there (a walk, a
    // fight, an idle loop); a frame of the table among them runs its steps and plays on.
    std::vector<int> playsOn{};
    int loopAt = 0, loopTo = 0;  // entering loopAt plays on from loopTo
    int startAt = 0;             // starts playing from this frame (from 1 when 1 plays on)

    const FrameRow* at(int frame) const;  // the row of that frame, or null
};

// Builders of arms.
Arm armPickup(std::string child);
Arm armPiece1(std::string child);
Arm armPiece2(std::string child);
Arm armTarget(std::string child);
Arm armJump(std::string child, std::string label);
Arm armPress(std::string child, Steps steps, int frame);
Timed stepTo(int frame, Cond when = {}, Steps steps = {});
Timed stepToScene(std::string label);

// A timed run from frame `from` to frame `to`: the rows of frames from..to-1, each stepping on to
// the next 300 ms later.
std::vector<FrameRow> timedRun(int from, int to);
// The clip c playing on through the frames playsOn (see ClipTable).
ClipTable playingThrough(ClipTable c, std::vector<int> playsOn, int loopAt = 0, int loopTo = 0, int startAt = 0);
// The frames from..to, both included.
std::vector<int> frameRange(int from, int to);
// Rows joined: those of b after those of a.
std::vector<FrameRow> operator+(std::vector<FrameRow> a, const std::vector<FrameRow>& b);

class SceneClip : public plat::Clip {
public:
    explicit SceneClip(const ClipTable& table) : table_(table) {}
    const ClipTable& table() const { return table_; }
    // The level it was made in, while that level lives.
    Level* level() const { return level_.lock().get(); }

protected:
    void construct() override;

private:
    const ClipTable& table_;
    std::weak_ptr<Level> level_;
    void enter(const FrameRow& f);
    void arm(const Arm& a);
};

// Registers one class per row; the rows must outlive the library (static tables).
void registerClips(plat::Library& library, const std::vector<ClipTable>& tables);

}  // namespace engine
