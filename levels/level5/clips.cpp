// Level 5's scene clips, by family. Each row is one frame of the clip: what it does, what it arms
// and where its 300 ms step leads. Frames not listed only stop the clip, except in the men and the
// axemen, whose entrance plays by itself up to their arrival frame.
#include <memory>
#include <string>

#include "engine/gunload.h"
#include "levels/level5/level5.h"
#include "nature/names.h"

namespace level5 {

using namespace engine;

namespace {

using nature::str;

// ---- the gate and the firehole hand the run to each other

// A move of the hub's clip `name`, `ms` after `self`'s frame: nothing moves once `self` has left.
void moveLater(Level& l, plat::Clip& self, double ms, const char* name, int frame) {
    l.laterFor(self, ms, [name, frame](Level& lv, plat::Clip* shown) {
        if (!shown) return;
        if (auto c = lv.child(name)) c->gotoAndStop(frame);
    });
}

void fireToGate8(Level& l, plat::Clip& self) {
    if (l.flag("ph30")) moveLater(l, self, 300, "escapegate", 8);
}
void fireToGate9(Level& l, plat::Clip& self) { moveLater(l, self, 300, "escapegate", 9); }
void gateToFire20(Level& l, plat::Clip& self) { moveLater(l, self, 300, "firehole", 20); }

// Frame 7: after item 25 and before the first hand-over, one step on; any other time straight on.
void gate7(Level& l, plat::Clip& self) {
    if (l.flag("use21") && !l.flag("phx1")) {
        l.setFlag("phx1", true);
        l.laterFor(self, 300, [](Level&, plat::Clip* shown) {
            if (shown) shown->gotoAndStop(8);
        });
    } else {
        self.gotoAndStop(8);
    }
}

// Frame 8: the first time, the firehole takes over; after that the gate rests open.
void gate8(Level& l, plat::Clip& self) {
    if (!l.flag("phx2")) {
        l.setFlag("phx2", true);
        moveLater(l, self, 0, "firehole", 18);
    } else {
        self.gotoAndStop(10);
    }
}

// ---- the men and the axemen

// A member's link to its group's scene, armed on its last frame once the whole group is used.
struct Link {
    const char* member;
    const char* child;
    const char* scene;
    const char* group[3];
};
constexpr Link kLinks[] = {
    {.member = "man1", .child = "mans1zoom", .scene = "s6", .group = {"use8", "use9", "use10"}},
    {.member = "man2", .child = "mans2zoom", .scene = "s6", .group = {"use8", "use9", "use10"}},
    {.member = "man3", .child = "mans3zoom", .scene = "s6", .group = {"use8", "use9", "use10"}},
    {.member = "axeman1", .child = "chickenzoom", .scene = "s7", .group = {"use11", "use12", "use13"}},
    {.member = "axeman2", .child = "chickenzoom1", .scene = "s7", .group = {"use11", "use12", "use13"}},
    {.member = "axeman3", .child = "chickenzoom2", .scene = "s7", .group = {"use11", "use12", "use13"}},
};

void armLink(Level& l, plat::Clip& self) {
    for (const Link& k : kLinks) {
        if (self.name() != k.member) continue;
        for (const char* f : k.group)
            if (!l.flag(f)) return;
        auto c = self.child(k.child);
        if (!c) return;
        c->buttonMode = true;
        std::string scene = k.scene;
        plat::ClipWeak lw = l.weak();  // the member's own level
        c->on(plat::Ev::Press, &self, "jump", [scene, lw](plat::Event&) {
            if (auto lv = std::dynamic_pointer_cast<Level>(lw.lock())) lv->showScene(scene);
        });
    }
}

constexpr int kArrival = 49;

// A member of a group: its clip, the flag its arrival sets, its use target, the frame its use
// ends on and the pick-up objects it leaves, hidden there once taken.
struct MemberRow {
    const char* className;
    const char* arrived;
    const char* target;
    int last;
    std::vector<const char*> looks;
};

// A member: its entrance plays on to frame 49, where it stops and waits for its use.
ClipTable member(const MemberRow& m) {
    Steps atLast{hideBlocker()};
    for (const char* look : m.looks) atLast.push_back(hide(look).only("n" + str(nature::trailingNumber(look))));
    atLast.push_back(call(armLink));
    return {.className = m.className,
            .frames = std::vector<FrameRow>{
                          {.frame = kArrival, .steps = {setFlag(m.arrived)}, .arms = {armTarget(m.target)}},
                      } +
                      timedRun(kArrival + 1, m.last) + std::vector<FrameRow>{{.frame = m.last, .steps = atLast}}};
}

// The entrance's frames run no step and do not stop the clip: it plays from frame 1 when its
// group's clip shows it, until frame 49 stops it.
class Entrance : public SceneClip {
public:
    using SceneClip::SceneClip;

protected:
    void construct() override {
        SceneClip::construct();
        for (int k = 1; k < kArrival; ++k) addFrameScript(k, [] {});
        play();
    }
};

const std::vector<ClipTable>& members() {
    static const MemberRow rows[] = {
        {.className = "bvhgrtgd_1369", .arrived = "ph15", .target = "hitobj8", .last = 53, .looks = {"object12"}},
        {.className = "kf_1376", .arrived = "ph16", .target = "hitobj9", .last = 53, .looks = {"object13"}},
        {.className = "th_1383", .arrived = "ph17", .target = "hitobj10", .last = 52, .looks = {"object14"}},
        {.className = "Timeline_1335", .arrived = "ph26", .target = "hitobj11", .last = 52, .looks = {"object15"}},
        {.className = "zxcwedc_1344", .arrived = "ph27", .target = "hitobj12", .last = 52, .looks = {"object16", "object17"}},
        {.className = "vchgrghbn_1328", .arrived = "ph28", .target = "hitobj13", .last = 52, .looks = {"object18"}},
    };
    static const std::vector<ClipTable> all = [] {
        std::vector<ClipTable> m;
        for (const MemberRow& r : rows) m.push_back(member(r));
        return m;
    }();
    return all;
}

std::vector<ClipTable> build() {
    std::vector<ClipTable> c;

    // ---- timed sequence clips of the scenes
    // the rods' case on "s2": four rods, then item 8 twice
    c.push_back({.className = "d_1505",
                 .frames = std::vector<FrameRow>{
                     {.frame = 2, .timed = {stepTo(3)}},
                     {.frame = 3, .steps = {hideBlocker(), setFlag("ph1")}},
                     {.frame = 4, .timed = {stepTo(5)}},
                     {.frame = 5, .steps = {hideBlocker(), setFlag("ph2")}},
                     {.frame = 6, .timed = {stepTo(7)}},
                     {.frame = 7, .steps = {hideBlocker(), setFlag("ph3")}},
                     {.frame = 8, .timed = {stepTo(9)}},
                     {.frame = 9, .steps = {hideBlocker(), setFlag("ph4")}, .arms = {armTarget("hitobj2")}},
                 } +
                     timedRun(10, 14) +
                     std::vector<FrameRow>{
                         {.frame = 14,
                          .steps = {hideBlocker(), itemShownIf(8, !hookDone())},
                          .arms = {armTarget("hitobj3")}},
                     } +
                     timedRun(15, 18) +
                     std::vector<FrameRow>{
                         {.frame = 18, .timed = {stepTo(20)}},
                         {.frame = 20,
                          .steps = {hideBlocker(), itemShownIf(8, !hookDone())},
                          .arms = {armPickup("object2"), armPickup("object3")}},
                     }});
    // brainman on "s3": item 2 opens it, taking item 6 readies it for item 7, which opens the way on
    c.push_back({.className = "fhm_1293",
                 .frames = timedRun(2, 7) +
                           std::vector<FrameRow>{
                               {.frame = 7, .steps = {hideBlocker()}, .arms = {armPickup("object6")}},
                               {.frame = 8, .arms = {armTarget("hitobj5")}},
                           } +
                           timedRun(9, 12) +
                           std::vector<FrameRow>{
                               {.frame = 12,
                                .steps = {hideBlocker(), hide("object4").only("n4")},
                                .arms = {armJump("knifezoom", "s4")}},
                           }});
    // keywash on "s8": washed by item 18, the icons, the ways to the hand lock, the key
    c.push_back({.className = "gdfgcb_1519",
                 .frames = timedRun(2, 5) +
                           std::vector<FrameRow>{
                               {.frame = 5,
                                .steps = {hideBlocker()},
                                .arms = {armTarget("hitobj15"), armTarget("hitobj16")}},
                               {.frame = 8, .arms = {armJump("puzzle", "s9")}},
                               {.frame = 10, .arms = {armJump("puzzleq", "s9")}},
                               // started by the scene itself after the hand: nothing to press
                               // until the key lies there
                               {.frame = 11, .steps = {showBlocker()}, .timed = {stepTo(12)}},
                               {.frame = 12, .timed = {stepTo(13)}},
                               {.frame = 13,
                                .steps = {setFlag("ph23"), hideBlocker()},
                                .arms = {armPickup("object24")}},
                           }});
    // stonefit on "s11": two stones pressed in turn, then item 24
    c.push_back({.className = "gdfgg_1526",
                 .frames = std::vector<FrameRow>{
                               {.frame = 1, .arms = {armPress("stone1", {setFlag("ph19")}, 2)}},
                               {.frame = 2, .arms = {armPress("stone2", {setFlag("ph20")}, 3)}},
                               {.frame = 3, .arms = {armTarget("hitobj17")}},
                           } +
                           timedRun(4, 6) +
                           std::vector<FrameRow>{
                               {.frame = 6,
                                .steps = {hideBlocker()},
                                .arms = {armPickup("object19"), armPickup("object20"), armPickup("object21"),
                                         armPickup("object22")}},
                           }});
    // handpuz on "s9": the hand lock on frame 1, then item 15, then back to the washbasin
    c.push_back({.className = "nbggcfv_1521",
                 .frames = {
                     {.frame = 3, .arms = {armTarget("hitobj18")}},
                     {.frame = 4, .timed = {{.label = "s8", .ms = 700}}},
                 }});
    // ---- the hub's own clips
    // the firehole: items 19, 21, 25 in turn, the hand-over with the gate, the way out
    c.push_back({.className = "vcsrtfg_1286",
                 .frames = timedRun(2, 6) +
                           std::vector<FrameRow>{
                               {.frame = 6, .steps = {hideBlocker()}, .arms = {armPickup("object26")}},
                           } +
                           timedRun(8, 14) + std::vector<FrameRow>{{.frame = 14, .steps = {hideBlocker()}}} +
                           timedRun(15, 17) +
                           std::vector<FrameRow>{
                               {.frame = 17, .steps = {hideBlocker(), call(fireToGate8)}},
                               {.frame = 18, .steps = {showBlocker()}, .timed = {stepTo(19)}},
                               {.frame = 19, .steps = {hideBlocker(), call(fireToGate9)}},
                               {.frame = 20, .steps = {showBlocker()}, .timed = {stepTo(21)}},
                               {.frame = 21, .timed = {stepTo(22)}},
                               {.frame = 22, .steps = {setFlag("ph29"), hideBlocker()}},
                               {.frame = 23, .arms = {armJump("ways", "s17")}},
                           }});
    // the gate: item 27 starts it; it hands over to the firehole once and then rests open
    c.push_back({.className = "vgyxdhgn_1267",
                 .frames = std::vector<FrameRow>{
                               {.frame = 2, .steps = {setFlag("ph30"), showBlocker()}, .timed = {stepTo(3)}},
                               {.frame = 3, .steps = {showBlocker()}, .timed = {stepTo(4)}},
                           } +
                           timedRun(4, 7) +
                           std::vector<FrameRow>{
                               {.frame = 7, .steps = {hideBlocker(), call(gate7)}},
                               {.frame = 8, .steps = {call(gate8)}},
                               {.frame = 9, .steps = {call(gateToFire20)}},
                           }});
    // the hole opens once the men's three things are taken; it holds the axemen
    c.push_back({.className = "kdsgh_1327",
                 .frames = {
                     {.frame = 2, .timed = {stepTo(3, allOf({"n12", "n13", "n14"}))}},
                     {.frame = 3, .timed = {stepTo(4)}},
                     {.frame = 4, .timed = {stepTo(5)}},
                     {.frame = 5, .steps = {setFlag("ph18"), hideBlocker()}},
                 }});

    // ---- pick-up clips
    c.push_back({.className = "stgfb_1357", .frames = {{.frame = 2, .arms = {armPickup("object23")}}}});
    c.push_back({.className = "Symbol33copy2_1471",
                 .frames = {{.frame = 1, .arms = {armPickup("object7")}}}});

    // ---- view-only copies on the hub: they only hide what has been taken
    c.push_back({.className = "_8i7_1397",
                 .frames = {{.frame = 20, .steps = {hide("object2").only("n2"), hide("object3").only("n3")}}}});
    c.push_back({.className = "DR_1402", .frames = {{.frame = 13, .steps = {hide("object24").only("n24")}}}});
    {
        Steps taken;
        for (int k = 19; k <= 22; ++k) taken.push_back(hide("object" + str(k)).only("n" + str(k)));
        c.push_back({.className = "gf_1390", .frames = {{.frame = 6, .steps = taken}}});
    }
    // the bullet box's look in item 9's clip
    {
        Steps taken;
        for (int k = 10; k <= 12; ++k) taken.push_back(hide("bullet" + str(k)).only("l" + str(k)));
        c.push_back({.className = "rthgbrth_1455", .frames = {{.frame = 4, .steps = taken}}});
    }

    // ---- close-up panel bodies and their clips
    c.push_back({.className = "grftg_1472", .frames = {{.frame = 1, .arms = {armTarget("hitobj6")}}}});
    c.push_back({.className = "hfhb_1493", .frames = {{.frame = 1, .arms = {armTarget("hitobj23")}}}});
    // the bullet box in panel 2: opened by item 4, it offers the three bullets
    c.push_back({.className = "vbhdftsgrf_1353",
                 .frames = timedRun(2, 4) +
                           std::vector<FrameRow>{
                               {.frame = 4,
                                .steps = {hideBlocker()},
                                .arms = {armPiece2("bullet10"), armPiece2("bullet11"), armPiece2("bullet12")}},
                           }});
    // the ropes in panel 6: item 26 frees item 27
    c.push_back({.className = "nfghvnj_1494",
                 .frames = {
                     {.frame = 2, .timed = {stepTo(3)}},
                     {.frame = 3, .steps = {hideBlocker()}, .arms = {armPickup("object27")}},
                 }});
    // the clue in panel 4: the shape lock's gate
    c.push_back({.className = "fre_1485",
                 .frames = {{.frame = 1, .arms = {armPress("cluees", {setFlag("ph21")}, 2)}}}});
    // the matches in panel 5, pressed in order
    c.push_back({.className = "erf_1488",
                 .frames = {
                     {.frame = 1, .arms = {armPress("matchfun", {setFlag("ph22")}, 2)}},
                     {.frame = 2, .arms = {armPress("matchfun1", {setFlag("ph23")}, 3)}},
                     {.frame = 3, .arms = {armPress("matchfun2", {setFlag("ph24")}, 4)}},
                     {.frame = 4, .timed = {stepTo(5)}},
                     {.frame = 5, .steps = {hideBlocker()}, .arms = {armPickup("object25")}},
                 }});

    // ---- the door rests shut
    c.push_back({.className = "xcvgftsretgbn_1263"});
    return c;
}

}  // namespace

const std::vector<ClipTable>& clips() {
    static const std::vector<ClipTable> all = build();
    return all;
}

// The gun-loading clip of the gun's close-up panel.
const GunLoadRow gunLoad{
    .className = "cdsfv_1475",
    .openChild = "bullgun",
    .openFlag = "ph6",
    .target = "hitobj7",
    .steps = {
        {.stepFrame = 3, .landing = 4, .flag = "ph10"},
        {.stepFrame = 5, .landing = 6, .flag = "ph11"},
        {.stepFrame = 7, .landing = 8, .flag = "ph12"},
    },
    .stepShowsBlocker = false,
    .closeChild = "bullgun1",
    .closeFlag = "ph9",
    .finalFrame = 13,
    .loadedGun = "object11",
    .finalHidesBlocker = true
};

std::vector<const std::vector<ClipTable>*> clipTables() { return {&clips(), &members()}; }

void registerClips(plat::Library& library) {
    engine::registerClips(library, clips());
    for (const ClipTable& s : members()) {
        const ClipTable* sp = &s;
        library.registerClass(s.className, [sp] { return std::make_shared<Entrance>(*sp); });
    }
    registerGunLoad(library, gunLoad);
}

}  // namespace level5
