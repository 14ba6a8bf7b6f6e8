// The six figures: each has a roaming clip that loops on its hub scene and, until the figure is
// down, is the way to its zoom scene; and a close-up on that zoom scene that holds its stages
// (stunned, ready, down, boarded, nailed). Both are one class each, driven by the rows below.
#include <string>

#include "levels/level1/clipkit.h"

namespace level1 {

namespace {

Cond both() { return engine::allOf({"fobj1", "fobj2"}); }

// A frame that only passes on: run(2, 3, 100) waits 100 ms on frame 2 and then goes to 3. It sets
// no flag.
FigureFrame run(int frame, int next, int ms) { return {.frame = frame, .next = next, .ms = ms}; }
StageWire target(std::string child, bool hand) { return {.child = std::move(child), .hand = hand}; }
StageWire board(std::string child, int index, Cond when = {}) {
    return {.child = std::move(child), .kind = Wire::Board, .board = index, .hand = true, .when = std::move(when)};
}

// The head gives the gun back to the bar's look and shows the way back before the end is tested.
void headDone(level1& l) {
    if (auto it = l.item(7)) it->alpha = 1;
    l.showBack(true);
}

// The second door takes its second plank with the same selection only while the planks are the
// item last pressed.
void secondDoorOnePlank(level1& l) {
    // The first plank's press has cleared hitvar10, and boardPress refuses without it. Setting it
    // again on frame 10 lets the second plank follow without a new selection; if another item was
    // pressed last, the flag is left as it is.
    if (l.lastItem() == 12) l.setFlag("hitvar10", true);
}

// The two doors: figures whose boarded stage takes two planks, their rows alike but for these.
struct TwoPlanks {
    std::string name{}, symbol{}, scene{}, clip{};
    std::string prefix{};  // of the figure's flags: "p5" gives p5var4, p5fvar1, ...
    int step = 0;  // ms between the frames of its runs
    int downStep = 0;  // ms from the last frame of its fall to the down frame
    std::string cut{};  // set once it is down: its hub hotspot is wired from then on
    bool secondNeedsTables = false;  // the second board too waits for both tables to be done
    std::string gunHandler{};
    Cond armed{};
    std::vector<std::string> nails{};
    std::string target{};  // the scene-level use target
    std::string firstUse{};  // the flag that unwires that target
};

// Fills the row shared by the two doors. Frames 4 and 7 have no next frame and wait for a press,
// while the runs around them move by timer: with step 150 the clip passes frames 2 and 3 and
// reaches 4 after 300 ms. Frame 9 is down, 10 has one plank, 11 has two and 12 is done.
FigureRow twoPlanks(const TwoPlanks& t) {
    const std::string& p = t.prefix;
    FigureRow s{.name = t.name, .symbol = t.symbol, .scene = t.scene, .clip = t.clip};
    s.frames = {run(2, 3, t.step), run(3, 4, t.step),
                {.frame = 4, .set = {p + "var4"}, .wires = {target("hhit4", true)}},
                run(5, 6, t.step), run(6, 7, t.step),
                {.frame = 7, .set = {p + "var7"}, .wires = {target("hhit5", true)}},
                run(8, 9, t.downStep),
                {.frame = 9, .set = {p + "var9", t.cut}, .wires = {board("b1", 0, tablesDone())}},
                {.frame = 10, .set = {p + "var10", "hitvar10"},
                 .wires = {board("b2", 1, t.secondNeedsTables ? tablesDone() : Cond{})}},
                {.frame = 11, .set = {p + "var11"}},
                {.frame = 12, .set = {p + "var12"}}};
    s.boarded = 11;
    s.done = 12;
    s.nails = t.nails;
    for (int k = 1; k <= 4; ++k) s.nailFlags.push_back(p + "fvar" + std::to_string(k));
    // The order must match the indexes given to board() above. The first press clears var9 and
    // hitvar10, and frame 10 sets hitvar10 again for the second plank. The second press leaves
    // var10 set: the roaming "door-1" shows its first board by p19var10 alone.
    s.boards = {{.handler = "boardfun", .child = "b1", .need = p + "var9", .frame = 9, .to = 10,
                 .clear = {"hitvar10", p + "var9"}},
                {.handler = "boardfun1", .child = "b2", .need = p + "var10", .frame = 10, .to = 11,
                 .clear = {"hitvar10"}}};
    s.target = t.target;
    s.unwireWhen = engine::flag(t.firstUse);
    // restoreFigure goes through the whole list and the last true entry wins, so the stages must
    // stand in rising order: with p5var4 and p5var7 both set the clip ends on 7.
    s.restore = {{4, p + "var4"}, {7, p + "var7"}, {9, p + "var9"}, {10, p + "var10"}, {11, p + "var11"}, {12, p + "var12"}};
    s.gunHandler = t.gunHandler;
    s.armed = t.armed;
    return s;
}

std::vector<FigureRow> makeFigures() {
    std::vector<FigureRow> f;
    // The first restore entry can send the head to frame 8 by object flags alone, but a stage flag
    // further down the list still overrides it. temp_p2var8, set on frame 8, is what the branch of
    // the roaming head tests. The empty target makes the close-up itself the use target.
    f.push_back({
        .name = "head", .symbol = "opo_375", .scene = "page2", .clip = "p2_head",
        .frames = {run(2, 3, 100), run(3, 4, 200),
                   {.frame = 4, .set = {"p2var4"}, .wires = {target("p2_in1", false)}, .onTo = 8, .onWhen = both()},
                   run(5, 6, 200), run(6, 7, 200),
                   {.frame = 7, .set = {"p2var7"}, .wires = {target("p2_in", false)}, .onTo = 8, .onWhen = both()},
                   {.frame = 8, .set = {"p2var8", "temp_p2var8"}, .wires = {target("body_mc", true)}},
                   run(9, 10, 400),
                   {.frame = 10, .set = {"p2var10", "cutvar2"}, .wires = {target("ohit", true)}},
                   {.frame = 11, .set = {"p2var11"}},
                   {.frame = 12, .set = {"p2var12"}, .extra = headDone}},
        .boarded = 11, .done = 12,
        .nails = {"p2_r1", "p2_r2"}, .nailFlags = {"p2fvar1", "p2fvar2"},
        .target = "", .unwireWhen = "p2var",
        .restore = {{8, engine::allOf({"objbroken1", "objbroken"}) || engine::allOf({"bstickvar", "hamvar"})},
                    {4, "p2var4"}, {7, "p2var7"}, {8, "p2var8"}, {10, "p2var10"}, {11, "p2var11"}, {12, "p2var12"}},
        .gunHandler = "p2_nailhitfun1", .armed = "p2var11",
    });
    f.push_back(twoPlanks({.name = "door", .symbol = "wtetwetecopy_386", .scene = "page5", .clip = "p5_obj",
                           .prefix = "p5", .step = 150, .downStep = 400, .cut = "cutvar1",
                           .secondNeedsTables = true, .gunHandler = "p5_nailhitfun1", .armed = "p5var11",
                           .nails = {"p5b1", "p5b2", "p5b3", "p5b4"}, .target = "hhit", .firstUse = "p5var1"}));
    f.push_back(twoPlanks({.name = "door-1", .symbol = "wtetwetecopy6_606", .scene = "page19", .clip = "p19_obj",
                           .prefix = "p19", .step = 150, .downStep = 150, .cut = "cutvar3",
                           .secondNeedsTables = false, .gunHandler = "p19_nailhitfun1", .armed = {},
                           .nails = {"p19b1", "p19b2", "p19b3", "p19b4"}, .target = "hhit", .firstUse = "p19var"}));
    // Frame 2 is already a stage here, with a flag and a target, so the runs start at 3. Its
    // restore entry needs just one of four object flags, while the scene's use target is unwired
    // only when objbroken2 and objbroken5 are both set.
    f.push_back({
        .name = "second head", .symbol = "youououoyuoycopy_561", .scene = "page14", .clip = "p14_head",
        .frames = {{.frame = 2, .set = {"p14var2"}, .wires = {target("p14hit", true)}, .onTo = 8, .onWhen = both()},
                   run(3, 4, 100), run(4, 5, 100),
                   {.frame = 5, .set = {"p14var5"}, .wires = {target("p14hit", true)}},
                   run(6, 7, 100), run(7, 8, 100),
                   {.frame = 8, .set = {"p14var8"}, .wires = {target("p14hit1", false)}},
                   run(9, 10, 400),
                   {.frame = 10, .set = {"p14var10", "cutvar4"}, .wires = {target("p14hit2", true)}},
                   {.frame = 11, .set = {"p14var11"}},
                   {.frame = 12, .set = {"p14var12"}}},
        .boarded = 11, .done = 12,
        .nails = {"p14b1", "p14b2"}, .nailFlags = {"p14fvar1", "p14fvar2"},
        .target = "", .unwireWhen = engine::allOf({"objbroken2", "objbroken5"}),
        .restore = {{2, engine::anyOf({"fobj1", "fobj2", "objbroken2", "objbroken5"})},
                    {5, "p14var5"}, {8, "p14var8"}, {10, "p14var10"}, {11, "p14var11"}, {12, "p14var12"}},
        .gunHandler = "p14_nailhitfun1", .armed = "p14var11",
    });
    // Close to the two doors, but with steps of 100 ms and its own handlers. Its second plank
    // clears p15var10, so the roaming row has to accept p15var10 or p15var11 for the first board.
    // hitvar10 comes back through the extra step, not through the set list.
    f.push_back({
        .name = "second door", .symbol = "iooppiopoicopy6_572", .scene = "page15", .clip = "p15_obj",
        .frames = {run(2, 3, 100), run(3, 4, 100),
                   {.frame = 4, .set = {"p15var4"}, .wires = {target("p15_hit1", true)}},
                   run(5, 6, 100), run(6, 7, 100),
                   {.frame = 7, .set = {"p15var7"}, .wires = {target("p15_hit2", true)}},
                   run(8, 9, 400),
                   {.frame = 9, .set = {"p15var9", "cutvar5"}, .wires = {board("b1", 0, tablesDone())}},
                   {.frame = 10, .set = {"p15var10"}, .wires = {board("b2", 1)}, .extra = secondDoorOnePlank},
                   {.frame = 11, .set = {"p15var11"}},
                   {.frame = 12, .set = {"p15var12"}}},
        .boarded = 11, .done = 12,
        .nails = {"p15r1", "p15r2", "p15r3", "p15r4"}, .nailFlags = {"p15fvar1", "p15fvar2", "p15fvar3", "p15fvar4"},
        .boards = {{.handler = "bfuns", .child = "b1", .need = "p15var9", .frame = 9, .to = 10,
                    .clear = {"hitvar10", "p15var9"}},
                   {.handler = "bfuns1", .child = "b2", .need = "p15var10", .frame = 10, .to = 11,
                    .clear = {"hitvar10", "p15var10"}}},
        .target = "p15_hit", .unwireWhen = "p15var",
        .restore = {{4, "p15var4"}, {7, "p15var7"}, {9, "p15var9"}, {10, "p15var10"}, {11, "p15var11"}, {12, "p15var12"}},
        .gunHandler = "p15_nailhitfun1", .armed = {},
    });
    // The hand takes no planks: its down frame wires a use target instead of a board. Its boarded
    // and done frames are 10 and 11, one lower than in the other rows, so code must read them from
    // the row.
    f.push_back({
        .name = "hand", .symbol = "pppo_584", .scene = "page16", .clip = "p16_hand",
        .frames = {run(2, 3, 100), run(3, 4, 100),
                   {.frame = 4, .set = {"p16var4"}, .wires = {target("hit7_in3", true)}},
                   run(5, 6, 100), run(6, 7, 100),
                   {.frame = 7, .set = {"p16var7"}, .wires = {target("hit7_in", false)}},
                   run(8, 9, 400),
                   {.frame = 9, .set = {"p16var9", "cutvar6"}, .wires = {target("p16handhit", false)}},
                   {.frame = 10, .set = {"p16var10"}},
                   {.frame = 11, .set = {"p16var11"}}},
        .boarded = 10, .done = 11,
        .nails = {"p16b1", "p16b2"}, .nailFlags = {"p16fvar1", "p16fvar2"},
        .target = "", .unwireWhen = "p16var",
        .restore = {{4, "p16var4"}, {7, "p16var7"}, {9, "p16var9"}, {10, "p16var10"}, {11, "p16var11"}},
        .gunHandler = "p16_nailhitfun1", .armed = {},
    });
    return f;
}

// In every row the end frames lie past loopEnd, so the loop turns back before them and restoreRoam
// jumps to them. The down, cut and restore flags are set by the close-up of the same name, and
// zoom must be that close-up's scene.
std::vector<RoamRow> makeRoams() {
    // in the order the hub scenes resume them
    return {
        {.name = "door", .symbol = "wtetwetecopy9_228", .clip = "door_mc", .hub = "mpage1", .link = 120,
         .hotspot = "hit5", .linkChild = "bg1_head1hit", .handler = "mpagefun", .saved = "doormc_cf", .zoom = "page5",
         .loopEnd = 265, .down = "p5var9", .cut = "cutvar1", .storesRoom = true, .boarded = 271,
         .boards = {{"one1", engine::anyOf({"p5var10", "p5var11"})}, {"two2", "p5var11"}},
         .ends = {270, 271, 272},
         .restore = {{270, "p5var9"}, {271, engine::anyOf({"p5var10", "p5var11"})}, {272, "p5var12"}}},
        {.name = "head", .symbol = "jhkhjkllcopy2_158", .clip = "bg_head_mc", .hub = "mpage1", .link = 76,
         .hotspot = "hit4", .linkChild = "bg1_head1hit", .handler = "hitheadfun2", .saved = "bghead_cf", .zoom = "page2",
         .loopEnd = 208, .branch = 93, .skipTo = 132, .branchOn = "temp_p2var8", .down = "p2var10", .cut = "cutvar2",
         .storesRoom = true, .ends = {210, 211, 212},
         .restore = {{210, "p2var10"}, {211, "p2var11"}, {212, "p2var12"}}},
        {.name = "door-1", .symbol = "wtetwetecopy7_176", .clip = "door1_mc", .hub = "mpage1", .link = 77,
         .hotspot = "hit7", .linkChild = "head3hit", .handler = "head3fun3", .saved = "door2mc_cf", .zoom = "page19",
         .loopEnd = 164, .down = "p19var9", .cut = "cutvar3", .boarded = 167,
         .boards = {{"bo_one", "p19var10"}, {"bo_two", "p19var11"}},
         .ends = {166, 167, 168},
         .restore = {{166, "p19var9"}, {167, engine::anyOf({"p19var10", "p19var11"})}, {168, "p19var12"}}},
        {.name = "second head", .symbol = "opipppo_356", .clip = "bg2_head1", .hub = "mpage2", .link = 80,
         .hotspot = "hit3", .linkChild = "bg2_head1hit", .handler = "bg2head1fun", .saved = "bg2head_cf", .zoom = "page14",
         .loopEnd = 229, .branch = 100, .skipTo = 162, .branchOn = engine::anyOf({"fobj1", "fobj2"}), .down = "p14var10",
         .cut = "cutvar4", .ends = {239, 240, 241},
         .restore = {{239, "p14var10"}, {240, "p14var11"}, {241, "p14var12"}}},
        {.name = "second door", .symbol = "iooppiopoicopy6_348", .clip = "bg2_door", .hub = "mpage2", .link = 81,
         .hotspot = "hit4", .linkChild = "bg2_head2", .handler = "bgheadfun1", .saved = "bg2_door_cf", .zoom = "page15",
         .loopEnd = 181, .down = "p15var9", .cut = "cutvar5", .boarded = 206,
         .boards = {{"bor_one", engine::anyOf({"p15var10", "p15var11"})}, {"bor_two", "p15var11"}},
         .ends = {205, 206, 207},
         .restore = {{205, "p15var9"}, {206, engine::anyOf({"p15var10", "p15var11"})}, {207, "p15var12"}}},
        {.name = "hand", .symbol = "uopppipuppiopcopy4_332", .clip = "bg2_hand", .hub = "mpage2", .link = 61,
         .hotspot = "hit5", .linkChild = "handhit", .handler = "handfun", .saved = "hand_cf", .zoom = "page16",
         .loopEnd = 160, .down = "p16var9", .cut = "cutvar6", .ends = {162, 163, 164},
         .restore = {{162, "p16var9"}, {163, "p16var10"}, {164, "p16var11"}}},
    };
}

// ---------------------------------------------------------------- the close-up clips

class FigureCloseup : public RowClip<FigureRow> {
public:
    using RowClip::RowClip;

private:
    // The order matters. Flags come first so that the extra step, the boarded and done steps and
    // the wire conditions see the new stage. The jump comes last, so a stage passed over still has
    // its flag set: the head on frame 4 keeps p2var4 before it goes on to 8.
    void onFrame(level1& l, int frame) override {
        const FigureFrame* row = nullptr;
        for (auto& r : row_.frames)
            if (r.frame == frame) row = &r;
        if (row)
            for (auto& f : row->set) l.setFlag(f, true);
        if (row && row->extra) row->extra(l);
        if (frame == row_.boarded) boardedFrame(l);
        if (frame == row_.done) doneFrame(l);
        if (!row) return;
        for (auto& w : row->wires) wire(l, w);
        if (row->next) {
            // a run goes on to its stage even when the scene is left, so the stage is kept
            toFrameLater(row->ms, row->next);
        }
        if (row->onTo && row->onWhen(l)) gotoAndStop(row->onTo);
    }

    // The condition is read once per entry: a board whose tables are not done yet stays unwired
    // until its frame is entered again.
    void wire(level1& l, const StageWire& w) {
        if (!w.when(l)) return;
        auto c = child(w.child);
        if (!c) return;
        if (w.kind == Wire::UseTarget) {
            l.wirePress(c, "objhitfuns", &level1::objhitfuns, w.hand);
            return;
        }
        if (w.board < 0 || w.board >= static_cast<int>(row_.boards.size())) return;
        const BoardPress* b = &row_.boards[w.board];
        c->buttonMode = true;
        // The press stays wired; boardPress itself turns away presses that come at the wrong
        // stage. b points into the row's list, so that list must not change while the handler is
        // wired.
        c->on(plat::Ev::Press, this, b->handler, [this, b](plat::Event&) {
            if (auto* lv = level()) lv->boardPress(*b, *this);
        });
    }

    void boardedFrame(level1& l) {
        l.invisborad_fun();
        if (auto d = l.dumobj(); d && l.lastItem() == 7 && l.flag("hitvar9")) d->visible = true;
        for (auto& n : row_.nails)
            if (auto c = child(n)) c->buttonMode = true;
    }

    void doneFrame(level1& l) {
        if (auto d = l.dumobj()) d->visible = false;
        l.invisnailgun_fun();
    }
};

// ---------------------------------------------------------------- the roaming clips

class RoamingFigure : public RowClip<RoamRow> {
public:
    using RowClip::RowClip;

private:
    // Frame 1 jumps to 2 and loopEnd goes back to 1, so the door loops over frames 2 to 265. The
    // scripts are added here because their frame numbers come from the row.
    void construct() override {
        captureLevel();
        addFrameScript(1, [this] {
            stop();
            gotoAndPlay(2);
        });
        addFrameScript(row_.loopEnd, [this] {
            stop();
            gotoAndStop(1);
        });
        addFrameScript(row_.link, [this] {
            if (auto* l = level()) linkFrame(*l);
        });
        if (row_.branch) {
            // With temp_p2var8 unset the head jumps from 93 to 132 and skips the frames between;
            // with it set, or without a level, it plays through them.
            addFrameScript(row_.branch, [this] {
                auto* l = level();
                if (l && !row_.branchOn(*l)) gotoAndPlay(row_.skipTo);
            });
            addFrameScript(row_.skipTo, [this] { play(); });
        }
        // Each end frame stops the clip, but only the boarded one goes on to show planks: the door
        // on 271 with p5var10 set and p5var11 unset shows one1 and leaves two2 as it is.
        for (int f : row_.ends)
            addFrameScript(f, [this, f] {
                stop();
                if (f != row_.boarded) return;
                auto* l = level();
                for (auto& [name, when] : row_.boards)
                    if (auto c = child(name); c && l && when(*l)) c->visible = true;
            });
    }

    void onFrame(level1&, int) override {}

    // From the link frame on the figure itself takes the press, so the level's hotspot is hidden;
    // that happens even if the link child is missing.
    void linkFrame(level1& l) {
        if (auto h = l.child(row_.hotspot)) h->visible = false;
        if (auto c = child(row_.linkChild)) {
            c->buttonMode = true;
            c->on(plat::Ev::Press, this, row_.handler, [this](plat::Event& e) { linkPress(e); });
        }
    }

    // The clip is stopped first so that the stored frame is the one it was pressed on. Storing
    // comes before showScene, since zombiefun1 and zombiefun2 resume from that number.
    void linkPress(plat::Event& e) {
        auto* l = level();
        stop();
        if (l) {
            // With storesRoom all figures of the hub are stored, this one and those already down
            // included; otherwise only this one's frame is.
            if (row_.storesRoom) l->keepFrames(row_.hub, true);
            else l->setNum(row_.saved, currentFrame());
        }
        if (e.currentTarget) e.currentTarget->off(plat::Ev::Press, this, row_.handler);
        if (l) l->showScene(row_.zoom);
    }
};

}  // namespace

const std::vector<FigureRow>& figures() { return madeOnce<makeFigures>(); }

const std::vector<RoamRow>& roams() { return madeOnce<makeRoams>(); }

const FigureRow* figureOnScene(const std::string& scene) {
    for (auto& f : figures())
        if (f.scene == scene) return &f;
    return nullptr;
}

// The label is read when the step runs, not when it is built, so the same step fits each zoom
// scene; a scene without a figure is left alone.
engine::Step figureStep() {
    return engine::call([](engine::Level& lv, plat::Clip&) {
        level1& l = as1(lv);
        if (auto* f = figureOnScene(l.currentLabel())) l.restoreFigure(*f);
    });
}

engine::Step roamsStep() {
    return engine::call([](engine::Level& lv, plat::Clip&) {
        level1& l = as1(lv);
        for (auto& r : roams())
            if (r.hub == l.currentLabel()) l.restoreRoam(r);
    });
}

// ---------------------------------------------------------------- the level's side

// Keeps where each roaming figure of a hub stands; hotspot presses leave a figure that is down alone.
void level1::keepFrames(const std::string& hub, bool all) {
    for (auto& r : roams()) {
        // keepFrames("mpage1", false) with cutvar1 set leaves doormc_cf at its old number. The cut
        // flag serves here because the first plank clears a door's down flag, such as p5var9,
        // while no board press clears the cut flag.
        if (r.hub != hub || (!all && flag(r.cut))) continue;
        if (auto c = child(r.clip)) setNum(r.saved, c->currentFrame());
    }
}

// Sets the figures of mpage1 going again one frame past the stored one: a stored 130 resumes at
// 131. The frame the clip then stands on is written back as the new stored number.
void level1::zombiefun1() {
    for (auto& r : roams()) {
        if (r.hub != "mpage1" || flag(r.down)) continue;
        auto c = child(r.clip);
        if (!c) continue;
        c->gotoAndPlay(static_cast<int>(num(r.saved)) + 1);
        setNum(r.saved, c->currentFrame());
    }
}

// Works like zombiefun1 for mpage2, but leaves the stored numbers as they were, so a second call
// resumes from the same frame.
void level1::zombiefun2() {
    for (auto& r : roams()) {
        if (r.hub != "mpage2" || flag(r.down)) continue;
        if (auto c = child(r.clip)) c->gotoAndPlay(static_cast<int>(num(r.saved)) + 1);
    }
}

void level1::restoreRoam(const RoamRow& r) {
    auto c = child(r.clip);
    if (!c) return;
    // There is no early exit and the last true entry wins, so with p2var10 and p2var11 set the
    // head ends on 211. With none true the clip is left as it is.
    for (auto& [frame, when] : r.restore)
        if (when(*this)) c->gotoAndStop(frame);
}

void level1::restoreFigure(const FigureRow& f) {
    auto c = child(f.clip);
    if (!c) {
        plat::trace("level1: no " + f.clip + " on " + currentLabel());
        return;
    }
    auto t = f.target.empty() ? c : c->child(f.target);
    // Wired first and taken off again once the figure is past its first use; off must name the
    // same handler as the wiring. t is tested because the close-up may lack the target child.
    wirePress(t, "objhitfuns", &level1::objhitfuns, true);
    if (t && f.unwireWhen(*this)) t->off(plat::Ev::Press, this, "objhitfuns");
    for (auto& [frame, when] : f.restore)
        if (when(*this)) c->gotoAndStop(frame);
}

void level1::boardPress(const BoardPress& b, plat::Clip& closeup) {
    // All of these must hold: item 12's tool flag, item 12 pressed last, the stage flag, and the
    // close-up on this board's frame. The frame test also turns away a second press on a board
    // already up, since its handler remains wired.
    if (!flag("hitvar10") || lastItem() != 12 || !flag(b.need) || closeup.currentFrame() != b.frame) return;
    // Cleared before the move, because frame 10 of the two doors sets hitvar10 again and a later
    // clear could undo that.
    for (auto& f : b.clear) setFlag(f, false);
    // One plank is used up; storetakeinv reads count2 to decide whether a further plank shares the
    // slot of those held.
    setNum("count2", num("count2") - 1);
    if (auto c = closeup.child(b.child)) c->alpha = 1;
    closeup.gotoAndStop(b.to);
}

// The rows go in by address, so the vectors behind figures() and roams() must not be changed after
// registration.
void registerFigures(plat::Library& library) {
    for (auto& f : figures()) registerAs<FigureCloseup>(library, f.symbol, &f);
    for (auto& r : roams()) registerAs<RoamingFigure>(library, r.symbol, &r);
}

}  // namespace level1
