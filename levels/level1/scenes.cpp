// Level 1's scenes: what each scene wires and rebuilds from the flags on every entry, in order (the
// last move of a clip decides), where the hub hotspots lead, and the level's navigation buttons.
#include <array>
#include <string>

#include "engine/find.h"
#include "engine/level.h"
#include "levels/level1/level1.h"
#include "nature/names.h"

namespace level1 {

namespace {

using engine::call;
using engine::clearFlag;
using engine::fullAlpha;
using engine::hide;
using engine::setFlag;
using engine::show;
using engine::Step;
using engine::toFrame;

// A clip to frame n, on entry while `when` holds.
Step frame(std::string child, int n, Cond when) { return toFrame(std::move(child), n).only(std::move(when)); }

// The hotspot tables of the first two hubs, indexed by the number after "hit".
const std::array<const char*, 8> zarray1{" ", "page1", "page3", "page12", "page2", "page5", "page9", "page19"};
// Entry 0 of both tables is a filler that gozoomfun's range check keeps out. The same number means
// different scenes per hub: "hit4" is page2 on the first and page15 on the second.
const std::array<const char*, 6> zarray2{" ", "page13", "page10", "page14", "page15", "page16"};

// The level's own buttons stay the same instances on every scene: wired once here, they hold.
void wireButtons(engine::Level& lv, plat::Clip&) {
    level1& l = as1(lv);
    l.wirePress(l.child("prevbtn"), "prevfun", &level1::moveprev_inv, false);
    l.wirePress(l.child("inextbtn"), "inextfun", &level1::movenext_inv, false);
    l.wirePress(l.child("backbtn"), "backfun", &level1::backfun, true);
    l.wirePress(l.child("nxtbtn"), "nxtfun", &level1::nxtfun, true);
    l.wirePress(l.child("frntbtn"), "frntfun", &level1::frntfun, true);
}

// Wires first and takes the handler off afterwards, so once typevar is set the clip ends without
// it even if an earlier visit had wired it. The key given to off must stay the one given to
// wirePress.
void typeJump(engine::Level& lv, plat::Clip&) {
    level1& l = as1(lv);
    auto c = l.find("p12_table.type_mc");
    if (!c) return;
    l.wirePress(c, "typezoom", &level1::typezoom, true);
    if (l.flag("typevar")) c->off(plat::Ev::Press, &l, "typezoom");
}

// The same pattern as typeJump for the box on page13, which leads to page11 until the box is
// emptied.
void boxJump(engine::Level& lv, plat::Clip&) {
    level1& l = as1(lv);
    auto c = l.child("bg2_box1");
    if (!c) return;
    l.wirePress(c, "zoomfun1", &level1::zoomfun1, true);
    // The first pair of brackets builds the condition, the second tests it on this level now.
    if (boxEmptied()(l)) c->off(plat::Ev::Press, &l, "zoomfun1");
}

// The order of steps carries meaning wherever two of them move one clip. On mpage1 with var12 and
// btable1var both set, bg1_table goes to 2 and then to 8, and 8 is what shows. Put the step for
// the later state last.
std::vector<RoomScene> makeScenes() {
    std::vector<RoomScene> s;
    // The hub sets mp1 and leaves mp2 and mp3 alone. That is enough because gozoomfun tests mp1
    // first; each hub has to clear just the flags tested ahead of its own. The flag steps of all
    // three hubs rest on that order.
    s.push_back({.label = "mpage1",
                 .steps = {
                     call([](engine::Level& l, plat::Clip&) { as1(l).startfun(); }),
                     call([](engine::Level& l, plat::Clip&) { as1(l).zombiefun1(); }),
                     call(wireButtons),
                     hide("hom_panel_mc"),
                     setFlag("mp1"),
                     call([](engine::Level& l, plat::Clip&) { as1(l).wireHub("mpage1"); }),
                     hide("bg_obj1").only("s1"),
                     hide("bg_obj2").only("s2"),
                     hide("bg_obj3").only("s3"),
                     fullAlpha("bstick").only("objbroken"),
                     fullAlpha("bstick1").only(engine::anyOf({"objbroken1", "objbroken4"})),
                     frame("bg_door", 2, "typevar"),
                     frame("bg1_table", 2, "var12"),
                     frame("bg1_table", 8, "btable1var"),
                     roamsStep(),
                 }});
    // Setting bg2var here is what later lets hotspot 6 of mpage1 lead on to this hub. The two box
    // steps exclude each other, bboxopn winning over box_clos, while for bg2_table the later step
    // wins: with var13 and var7 set it stands at 5.
    s.push_back({.label = "mpage2",
                 .parent = "mpage1",
                 .steps = {
                     setFlag("bg2var"),
                     clearFlag("mp1"),
                     setFlag("mp2"),
                     call([](engine::Level& l, plat::Clip&) { as1(l).wireHub("mpage2"); }),
                     frame("bg2_obj", 2, "rboxopn"),
                     frame("bg2_box1", 2, "bboxopn"),
                     frame("bg2_box1", 3, !engine::flag("bboxopn") && engine::flag("box_clos")),
                     frame("bg2_table", 2, "var13"),
                     frame("bg2_table", 5, "var7"),
                     roamsStep(),
                 },
                 .first = [](level1& l) { l.zombiefun2(); }});
    // Has no parent, so entering it adds nothing to backArray; change_frame hides the back button
    // on hubs and frntfun is the way back to mpage2.
    s.push_back({.label = "mpage3",
                 .steps = {
                     clearFlag("mp1"),
                     clearFlag("mp2"),
                     setFlag("mp3"),
                     call([](engine::Level& l, plat::Clip&) { as1(l).wireHub("mpage3"); }),
                 }});
    s.push_back({.label = "page1", .parent = "mpage1", .pickups = {"sobj1"}});
    s.push_back({.label = "page2", .parent = "mpage1", .steps = {figureStep()}});
    s.push_back({.label = "page3", .parent = "mpage1", .pickups = {"sobj2"}});
    s.push_back({.label = "page5", .parent = "mpage1", .steps = {figureStep()}});
    // Its parent is page12, not a hub, so going back returns to the table. With rearm off,
    // roomScript leaves the stage press handler as it was before the entry.
    s.push_back({.label = "page8",
                 .parent = "page12",
                 .rearm = false,
                 .steps = {call([](engine::Level& l, plat::Clip&) { as1(l).lockEntry(); })}});
    // Either flag alone puts the door at frame 2; with neither the step leaves it where it is.
    s.push_back({.label = "page9",
                 .parent = "mpage1",
                 .steps = {
                     setFlag("cluvar"),
                     frame("bg1_door", 2, engine::anyOf({"typevar", "dooropn"})),
                 }});
    // Exactly one of the two flags has to be set: rboxopn alone gives frame 3, rboxclos alone
    // frame 4. With both or neither, no step moves the box. The tool rule for p10_obj accepts
    // frame 1 only, so neither state takes the tool again.
    s.push_back({.label = "page10",
                 .parent = "mpage2",
                 .targets = {"p10_obj"},
                 .steps = {
                     frame("p10_obj", 3, engine::flag("rboxopn") && !engine::flag("rboxclos")),
                     frame("p10_obj", 4, engine::flag("rboxclos") && !engine::flag("rboxopn")),
                 }});
    // Reads bboxopn and box_clos, the same flags as bg2_box1 on mpage2 and page13, but the frames
    // differ: open and closed are 3 and 4 in this close-up, 2 and 3 there.
    s.push_back({.label = "page11",
                 .parent = "mpage2",
                 .targets = {"p11_obj"},
                 .steps = {
                     frame("p11_obj", 3, engine::flag("bboxopn") && !engine::flag("box_clos")),
                     frame("p11_obj", 4, engine::flag("box_clos") && !engine::flag("bboxopn")),
                 }});
    // the items on offer do not depend on the table's frame, so they are wired first
    s.push_back({.label = "page12",
                 .parent = "mpage1",
                 .pickups = {"sobj3", "sobj1"},
                 .steps = {
                     call(typeJump),
                     frame("p12_door", 2, "typevar"),
                     call([](engine::Level& l, plat::Clip&) { as1(l).restoreTable(nailTables()[0]); }),
                     frame("p12_table", 26, "btable1var"),
                 }});
    // restoreTable comes before the two p13_table steps, so frame 13 or 14 replaces whatever frame
    // it left; with var13 and var7 both set the table ends at 14. The box is hidden only when var7
    // is set and the box is emptied, so it cannot vanish with something still in it.
    s.push_back({.label = "page13",
                 .parent = "mpage2",
                 .steps = {
                     show("idevil1").only("cutvar4"),
                     show("idevil2").only("cutvar5"),
                     show("idevil3").only("cutvar6"),
                     frame("bg2_box1", 2, engine::flag("bboxopn") && !engine::flag("box_clos")),
                     frame("bg2_box1", 3, engine::flag("box_clos") && !engine::flag("bboxopn")),
                     call(boxJump),
                     call([](engine::Level& l, plat::Clip&) { as1(l).restoreTable(nailTables()[1]); }),
                     frame("p13_table", 13, "var13"),
                     hide("bg2_box1").only(engine::flag("var7") && boxEmptied()),
                     frame("p13_table", 14, "var7"),
                 }});
    s.push_back({.label = "page14", .parent = "mpage2", .rearm = false, .steps = {figureStep()}});
    s.push_back({.label = "page15", .parent = "mpage2", .steps = {figureStep()}});
    s.push_back({.label = "page16", .parent = "mpage2", .steps = {figureStep()}});
    // With keyvar set the container goes to frame 3, which its use rule does not accept.
    s.push_back({.label = "page17", .parent = "mpage3", .targets = {"p17_obj"}, .steps = {frame("p17_obj", 3, "keyvar")}});
    s.push_back({.label = "page18", .parent = "mpage3", .pickups = {"sobj4"}});
    s.push_back({.label = "page19", .parent = "mpage1", .steps = {figureStep()}});
    return s;
}

// An entry is matched to the clip "hit" + k of its hub, and k is also the number gozoomfun looks
// up. Entries with a cutvar flag get their handler only on an entry of the hub made while that
// flag is set. A new k on the first two hubs needs its place in zarray1 or zarray2 as well.
std::vector<Hotspot> makeHotspots() {
    return {
        {.hub = "mpage1", .k = 1}, {.hub = "mpage1", .k = 2},
        {.hub = "mpage1", .k = 3}, {.hub = "mpage1", .k = 4, .wired = "cutvar2"},
        {.hub = "mpage1", .k = 5, .wired = "cutvar1"}, {.hub = "mpage1", .k = 6},
        {.hub = "mpage1", .k = 7, .wired = "cutvar3"}, {.hub = "mpage2", .k = 1},
        {.hub = "mpage2", .k = 2}, {.hub = "mpage2", .k = 3, .wired = "cutvar4"},
        {.hub = "mpage2", .k = 4, .wired = "cutvar5"}, {.hub = "mpage2", .k = 5, .wired = "cutvar6"},
        {.hub = "mpage3", .k = 6}, {.hub = "mpage3", .k = 7},
    };
}

}  // namespace

const std::vector<RoomScene>& scenes() { return madeOnce<makeScenes>(); }

const std::vector<Hotspot>& hotspots() { return madeOnce<makeHotspots>(); }

// ---------------------------------------------------------------- the frame scripts

level1& as1(engine::Level& l) { return static_cast<level1&>(l); }

// The steps run last on purpose: they may undo what was wired before them and set the frames that
// are to stay. The hook in first runs ahead of the wiring, before the parent is noted.
void level1::roomScript(const RoomScene& s) {
    stop();
    change_frame(s.label);
    if (s.first) s.first(*this);
    // From mpage1 to page12 to page8 this adds mpage1 and then page12, so the last entry is the
    // scene to return to.
    if (!s.parent.empty()) backArray.push_back(s.parent);
    if (s.rearm) armObjvar();
    auto named = [this](const std::string& c) { return engine::findNamed(*this, c, "level1", currentLabel()); };
    for (auto& p : s.pickups) {
        auto c = named(p);
        if (!c) continue;
        wirePress(c, "objstorefun", &level1::objstorefun, true);
        // The flag comes from the clip's name, not from the scene. sobj1 is offered on page1 and
        // on page12, so once its flag is set it is hidden on both.
        if (flag(pickedFlag(c->name()))) {
            c->visible = false;
            c->off(plat::Ev::Press, this, "objstorefun");
        }
    }
    for (auto& t : s.targets)
        if (auto c = named(t)) wirePress(c, "objhitfuns", &level1::objhitfuns, true);
    run(s.steps, *this);
}

// ---------------------------------------------------------------- navigation

void level1::change_frame(const std::string& label) {
    // On the hubs the back button gives way to the other two. They show just where their handlers
    // do something: nxtbtn on mpage2, frntbtn on mpage2 and mpage3.
    bool hub = label == "mpage1" || label == "mpage2" || label == "mpage3";
    showBack(!hub);
    if (auto c = child("nxtbtn")) c->visible = label == "mpage2";
    if (auto c = child("frntbtn")) c->visible = label == "mpage2" || label == "mpage3";
}

// Leaves out a hotspot whose condition fails, without taking a handler off; the condition is read
// when the hub is entered, not at the press.
void level1::wireHub(const std::string& hub) {
    for (auto& h : hotspots()) {
        if (h.hub != hub || !h.wired(*this)) continue;
        if (auto c = child("hit" + std::to_string(h.k))) wirePress(c, "gozoomfun", &level1::gozoomfun, true);
    }
}

void level1::gozoomfun(plat::Event& e) {
    disarmObjvar();
    if (!e.currentTarget) return;
    int n = nature::trailingNumber(e.currentTarget->name());
    // The flags are tested in hub order and the first one set decides, so a flag left over from a
    // later hub does no harm.
    if (flag("mp1")) {
        // The frames are kept before showScene, while the hub is still the current scene.
        keepFrames("mpage1", false);
        if (n < 1 || n >= static_cast<int>(zarray1.size())) return;
        showScene(zarray1[n]);
        // Entry 6 is page9. Once mpage2 has been entered the press goes straight on from page9 to
        // mpage2.
        if (n == 6 && flag("bg2var")) showScene("mpage2");
    } else if (flag("mp2")) {
        if (n < 1 || n >= static_cast<int>(zarray2.size())) return;
        keepFrames("mpage2", false);
        showScene(zarray2[n]);
    } else if (flag("mp3")) {
        // The third hub has no table; its hotspots 6 and 7 are named here.
        if (n == 6) showScene("page17");
        if (n == 7) showScene("page18");
    }
}

// The handler is gone after one press; typeJump wires it again on the next entry of page12 unless
// typevar is set by then.
void level1::typezoom(plat::Event& e) {
    if (e.currentTarget) e.currentTarget->off(plat::Ev::Press, this, "typezoom");
    showScene("page8");
}

// page11 notes mpage2 as its parent, so coming from page13 does not put page13 on backArray.
void level1::zoomfun1(plat::Event&) { showScene("page11"); }

// The empty check comes first so that Level::backfun is not called with nowhere to go. Arming
// afterwards covers scenes whose own entry does not, such as page14.
void level1::backfun(plat::Event& e) {
    if (backArray.empty()) return;
    Level::backfun(e);
    armObjvar();
}

void level1::nxtfun(plat::Event&) {
    if (currentLabel() == "mpage2") showScene("mpage3");
    armObjvar();
}

void level1::frntfun(plat::Event&) {
    // The label is read once, before any move, and the else keeps one press to one hub: from
    // mpage3 to mpage2, not on to mpage1.
    std::string at = currentLabel();
    if (at == "mpage3") showScene("mpage2");
    else if (at == "mpage2") showScene("mpage1");
    armObjvar();
}

}  // namespace level1
