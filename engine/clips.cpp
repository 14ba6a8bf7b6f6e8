/*
 * Turns ClipTable rows into running clips. The builders compose rows, a registered class makes a
 * SceneClip on its table, and construct puts a script on every frame. Entering a stopping frame
 * that has a row runs its steps, wires its arms to presses and schedules its timed step on the
 * level; when that comes due it moves the clip, and the next frame's script carries the run on.
 * Rows are held by reference and pointer throughout, so a table must stay put while its clips
 * live.
 */
#include "engine/clips.h"

#include <algorithm>
#include "nature/names.h"

namespace engine {

Arm armPickup(std::string child) { return {.kind = ArmKind::Pickup, .child = std::move(child)}; }
Arm armPiece1(std::string child) { return {.kind = ArmKind::Piece1, .child = std::move(child)}; }
Arm armPiece2(std::string child) { return {.kind = ArmKind::Piece2, .child = std::move(child)}; }
Arm armTarget(std::string child) { return {.kind = ArmKind::Target, .child = std::move(child)}; }
Arm armJump(std::string child, std::string label) {
    return {.kind = ArmKind::Jump, .child = std::move(child), .label = std::move(label)};
}
Arm armPress(std::string child, Steps steps, int frame) {
    return {.kind = ArmKind::Press, .child = std::move(child), .steps = std::move(steps), .frame = frame};
}
Timed stepTo(int frame, Cond when, Steps steps) {
    return {.to = frame, .when = std::move(when), .steps = std::move(steps)};
}
Timed stepToScene(std::string label) { return {.label = std::move(label)}; }

// timedRun(3, 6) makes rows for 3, 4 and 5, the last stepping to 6; frame 6 gets no row, so
// anything to happen there needs one of its own.
std::vector<FrameRow> timedRun(int from, int to) {
    std::vector<FrameRow> f;
    for (int k = from; k < to; ++k) f.push_back({.frame = k, .timed = {stepTo(k + 1)}});
    return f;
}

ClipTable playingThrough(ClipTable c, std::vector<int> playsOn, int loopAt, int loopTo, int startAt) {
    c.playsOn = std::move(playsOn);
    c.loopAt = loopAt;
    c.loopTo = loopTo;
    c.startAt = startAt;
    return c;
}

std::vector<int> frameRange(int from, int to) {
    std::vector<int> f;
    for (int k = from; k <= to; ++k) f.push_back(k);
    return f;
}

std::vector<FrameRow> operator+(std::vector<FrameRow> a, const std::vector<FrameRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first row of a frame wins: after joining with +, a later row for the same frame is never
// reached.
const FrameRow* ClipTable::at(int frame) const {
    for (auto& f : frames)
        if (f.frame == frame) return &f;
    return nullptr;
}

void SceneClip::construct() {
    if (Level* l = Level::of(*this)) level_ = std::static_pointer_cast<Level>(l->self());
    // Every frame stops, but those it plays on through: the clip moves only when a step, a press,
    // the level or its own timeline moves it.
    auto playsOn = [this](int k) { return std::find(table_.playsOn.begin(), table_.playsOn.end(), k) != table_.playsOn.end(); };
    for (int k = 1; k <= totalFrames(); ++k) {
        const FrameRow* f = table_.at(k);
        if (playsOn(k)) {
            // On a frame played through, only the row's steps count; its arms and timed step are
            // not read.
            addFrameScript(k, [this, f] {
                Level* l = level();
                if (!f || !l) return;
                l->run(f->steps, *this);
                l->runs().ended(*this);
            });
            continue;
        }
        // Stopping comes first, so a step of the row that sets the clip playing is not undone.
        addFrameScript(k, [this, f] {
            stop();
            if (f) enter(*f);
            else if (auto* l = level(); l && !table_.loop) l->runs().ended(*this);
        });
    }
    if (table_.loopAt) addFrameScript(table_.loopAt, [this] { gotoAndPlay(table_.loopTo); });
    stop();
    if (table_.startAt > 1) gotoAndPlay(table_.startAt);
    else if (playsOn(1)) play();
}

void SceneClip::enter(const FrameRow& f) {
    Level* l = level();
    if (!l) return;
    l->run(f.steps, *this);
    for (auto& a : f.arms) arm(a);
    // frame 1 is the idle look: a step scheduled there has not started a run yet
    if (f.timed.empty() || f.frame == 1) l->runs().ended(*this);
    else if (!table_.loop) l->runs().started(*this, table_, f.frame);
    // On frame 1 the timed step is still scheduled, although the run was just reported as ended.
    if (f.timed.empty()) return;
    const Timed* t = &f.timed.front();
    int from = f.frame;
    // the level owns it: a scene left meanwhile takes the clip with it, not the level's part
    l->laterFor(*this, t->ms, [t, from](Level& lv, plat::Clip* shown) {
        auto* me = static_cast<SceneClip*>(shown);
        if (!t->when(lv)) {
            // The run is ended only from the frame that scheduled this step; a clip that has moved
            // on is left to the script of its new frame.
            if (me && me->currentFrame() == from) lv.runs().ended(*me);
            return;
        }
        lv.runRow(t->steps, me, Level::LeftPart::Due);
        if (!t->label.empty()) {
            // Reported while the clip is still at hand, before the level changes scene.
            if (me) lv.runs().ended(*me);
            lv.showScene(t->label);
        } else if (me) {
            me->gotoAndStop(t->to);
        }
    });
}

void SceneClip::arm(const Arm& a) {
    auto c = child(a.child);
    if (!c) return;
    Level* l = level();
    if (!l) return;
    c->buttonMode = true;
    // Letter k and a child whose name ends in 7 give the flag "k7", the form addPiece sets on a
    // pick-up.
    auto pieceFlag = [&](char letter) { return std::string(1, letter) + std::to_string(nature::trailingNumber(a.child)); };
    switch (a.kind) {
        case ArmKind::Pickup:
            // The handler holds the level weakly, so a press that comes after the level has gone
            // does nothing.
            c->on(plat::Ev::Press, l, "addfun", [w = level_](plat::Event& e) {
                if (auto lv = w.lock()) lv->addfun(e);
            });
            if (l->flag("n" + std::to_string(nature::trailingNumber(a.child)))) c->visible = false;
            break;
        case ArmKind::Piece1:
        case ArmKind::Piece2: {
            bool first = a.kind == ArmKind::Piece1;
            c->on(plat::Ev::Press, l, first ? "addfun1" : "addfun2", [first, w = level_](plat::Event& e) {
                if (auto lv = w.lock()) first ? lv->addfun1(e) : lv->addfun2(e);
            });
            // Piece1 goes with counted[0] and Piece2 with counted[1]; without such an entry no
            // flag is looked up.
            int which = first ? 0 : 1;
            if (which < static_cast<int>(l->levelParams().counted.size()) &&
                l->flag(pieceFlag(l->levelParams().counted[which].pieceLetter)))
                c->visible = false;
            break;
        }
        case ArmKind::Target:
            c->on(plat::Ev::Press, l, "hitfunction", [w = level_](plat::Event& e) {
                if (auto lv = w.lock()) lv->hitfunction(e);
            });
            break;
        case ArmKind::Jump: {
            std::string label = a.label;
            c->on(plat::Ev::Press, this, "jump", [this, label](plat::Event&) {
                if (auto* lv = level()) lv->showScene(label);
            });
            break;
        }
        case ArmKind::Press: {
            // Points into the table rather than copying the steps, which the table's lifetime
            // allows.
            const Arm* ap = &a;
            c->on(plat::Ev::Press, this, "press", [this, ap](plat::Event& e) {
                Level* lv = level();
                if (!lv) return;
                lv->run(ap->steps, *this, e.currentTarget);
                if (ap->frame > 0) gotoAndStop(ap->frame);
            });
            break;
        }
    }
}

void registerClips(plat::Library& library, const std::vector<ClipTable>& tables) {
    for (auto& s : tables) {
        // The factory keeps a pointer into the vector, so adding rows to it after registering
        // could leave the class on a dead row.
        const ClipTable* sp = &s;
        library.registerClass(s.className, [sp] { return std::make_shared<SceneClip>(*sp); });
    }
}

}  // namespace engine
