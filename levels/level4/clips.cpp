// Level 4's scene clips, by family. Each row is one frame of the clip: what it does, what it arms
// and where its 300 ms step leads. Frames not listed only stop the clip, except in the clips that
// play through part of their timeline (the man's walk, the fight, the hand puzzle's slots).
#include <memory>
#include <string>

#include "levels/level4/level4.h"
#include "nature/names.h"

namespace level4 {

using namespace engine;

namespace {

using nature::str;

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The man box of the hub has let the fight man out: he stands in the room, where the scene has him.
void fightManOut(Level& level, plat::Clip&) {
    if (auto man = level.child("fightt")) man->gotoAndStop(2);
}

// The board's head: the first eye runs it to frame 3, the second on to frame 6.
std::vector<FrameRow> headFrames() {
    return {
        {.frame = 2, .timed = {stepTo(3)}},
        {.frame = 3, .steps = {hideBlocker(), setFlag("ph6")}},
        {.frame = 4, .timed = {stepTo(5)}},
        {.frame = 5, .timed = {stepTo(6)}},
        {.frame = 6, .steps = {setFlag("ph7"), hideBlocker()}},
    };
}

// A slot of the hand puzzle: it rises on 2 to 7 and stays up on 8; a coin sends it to 9, which
// turns to 10 300 ms later; from 10 it plays on round to its rest on frame 1. The wired slots of
// "s9" arm their target on 8; the hub's copies arm nothing.
ClipTable slot(const char* className, int k, bool wired) {
    std::string target = "hitobj" + str(k + 6);
    FrameRow up{.frame = 8};
    if (wired) up = {.frame = 8, .steps = {hide(target).only("use" + str(k + 6))}, .arms = {armTarget(target)}};
    return playingThrough({.className = className,
                           .frames = {
                               {.frame = 1},
                               up,
                               {.frame = 9, .timed = {stepTo(10)}},
                               {.frame = 10, .steps = {hideBlocker()}},
                           }},
                          frameRange(2, 7) + std::vector<int>{10, 11, 12});
}

std::vector<ClipTable> build() {
    std::vector<ClipTable> c;

    // ---- pick-up clips
    std::vector<Arm> coins;
    std::vector<Step> coinsTaken;
    for (int n = 8; n <= 16; ++n) {
        coins.push_back(armPickup("object" + str(n)));
        coinsTaken.push_back(hide("object" + str(n)).only("n" + str(n)));
    }
    c.push_back({.className = "ujtygujhyt6_1231", .frames = {{.frame = 2, .arms = coins}}});
    c.push_back({.className = "fdsaSDczxfeaf_1257", .frames = {{.frame = 1, .arms = {armPickup("object4")}}}});
    c.push_back({.className = "Symbol39copy_1203", .frames = {{.frame = 1, .arms = {armPickup("object7")}}}});

    // ---- timed sequence clips
    c.push_back({.className = "gdrtfeg_1225",
                 .frames = timedRun(2, 4) + std::vector<FrameRow>{
                     {.frame = 4, .steps = {hideBlocker()}, .arms = {armPickup("object5")}},
                 }});
    c.push_back({.className = "grtdg_1227",
                 .frames = timedRun(2, 4) + std::vector<FrameRow>{
                     {.frame = 4, .steps = {hideBlocker()}, .arms = {armPickup("object2")}},
                 }});
    // the man's close-up: he takes item 2 and gives item 6
    c.push_back({.className = "vfdxgv_1229",
                 .frames = std::vector<FrameRow>{
                               {.frame = 13, .steps = {setFlag("ph2")}, .arms = {armTarget("hitobj3")}},
                           } +
                           timedRun(14, 17) +
                           std::vector<FrameRow>{
                               {.frame = 17, .steps = {hideBlocker()}, .arms = {armPickup("object6")}},
                           }});
    // the man box of the hub lets the fight man out
    c.push_back({.className = "gtrdg_1119",
                 .frames = {
                     {.frame = 2, .steps = {showBlocker()}, .timed = {stepTo(3)}},
                     {.frame = 3, .timed = {stepTo(4)}},
                     {.frame = 4, .steps = {setFlag("ph5"), hideBlocker(), hide("fightman"), call(fightManOut)}},
                 }});
    c.push_back({.className = "gdtght_1218", .frames = headFrames()});
    c.push_back({.className = "G_1161", .frames = headFrames()});

    // ---- use-target clip: the hand puzzle's board, open once every slot has its coin
    c.push_back({.className = "nhtyjn_1234",
                 .frames = {{.frame = 2, .steps = {hideBlocker()}, .arms = {armTarget("hitobj5")}}}});

    // ---- scene-jump clips
    c.push_back({.className = "dsf_1165",
                 .frames = {
                     {.frame = 2, .arms = {armJump("fightmman1", "s16")}},
                     {.frame = 78, .steps = {hide("object4").only("n4")}, .arms = {armJump("manzoom", "s17")}},
                 }});
    // the man box of "s14" and the exit's lock of "s20": the level goes back to the hub
    c.push_back({.className = "rsdtg_1249", .frames = {{.frame = 2, .timed = {stepToScene("bg1")}}}});

    // ---- reveal clip: the clue in item 7's panel
    c.push_back({.className = "fsf_1213",
                 .frames = {{.frame = 1, .arms = {armPress("clue1", {setFlag("ph1")}, 2)}}}});

    // ---- view-only copies
    c.push_back({.className = "df_1111", .frames = {{.frame = 4, .steps = {hide("object5").only("n5")}}}});
    c.push_back({.className = "zsdf_1105", .frames = {{.frame = 4, .steps = {hide("object2").only("n2")}}}});
    c.push_back({.className = "vbhdftsgrf_1091", .frames = {{.frame = 2, .steps = coinsTaken}}});
    c.push_back({.className = "u6yu5u_1254", .frames = {{.frame = 17, .steps = {hide("object6").only("n6")}}}});

    // ---- the level-ending clip: the open exit, then out
    c.push_back({.className = "GFcopy4_1260",
                 .frames = {
                     {.frame = 3, .arms = {armPress("escape1", {setFlag("ph3")}, 4)}},
                     {.frame = 4, .steps = {showBlocker(), hideBack(), hideOptions(), endLevel()}},
                 }});
    return c;
}

std::vector<ClipTable> buildPlaying() {
    std::vector<ClipTable> p;
    // the man of the hub walks in on 2 to 12 and links to his close-up
    p.push_back(playingThrough({.className = "sfv_1113",
                  .frames = {
                      {.frame = 13, .steps = {setFlag("ph2")}, .arms = {armJump("zoomman1", "s43")}},
                      {.frame = 14},
                      {.frame = 15},
                      {.frame = 16},
                      {.frame = 17, .steps = {hide("object6").only("n6")}, .arms = {armJump("zoomman2", "s43")}},
                  }},
                 frameRange(2, 12)));
    // the fight of "s16": item 6 starts it on 3, it plays through 76 and ends on 77
    p.push_back(playingThrough({.className = "bhgfth_1255",
                  .frames = {
                      {.frame = 2, .arms = {armTarget("hitobj6")}},
                      {.frame = 77, .steps = {setFlag("ph8"), hideBlocker()}, .timed = {stepToScene("bg1")}},
                      {.frame = 78},
                  }},
                 frameRange(3, 76)));
    // slot K's two clips: the wired one of "s9" and the hub's copy
    struct SlotClips {
        const char* wired;
        const char* copy;
    };
    static const SlotClips slots[kSlots] = {
        {.wired = "df_1239", .copy = "j_1138"},
        {.wired = "mnyu_1240", .copy = "hyj_1140"},
        {.wired = "hgsrtewrg_1241", .copy = "hyjuh_1143"},
        {.wired = "bdtrzdstg_1242", .copy = "jghujm_1145"},
        {.wired = "nkdthjmn_1243", .copy = "_90_1147"},
        {.wired = "nbvcstzgdb_1244", .copy = "jyj_1149"},
        {.wired = "zsdsD_1236", .copy = "_6uy_1132"},
        {.wired = "CXGVDAESWFD_1237", .copy = "juhyjk_1134"},
        {.wired = "BVGRWfdVXCDFSV_1238", .copy = "yhju_1136"},
    };
    for (int k = 1; k <= kSlots; ++k) {
        p.push_back(slot(slots[k - 1].wired, k, true));
        p.push_back(slot(slots[k - 1].copy, k, false));
    }
    return p;
}

}  // namespace

std::vector<const std::vector<ClipTable>*> clipTables() {
    static const std::vector<ClipTable> stopping = build();
    static const std::vector<ClipTable> playing = buildPlaying();
    return {&stopping, &playing};
}

void registerClips(plat::Library& library) {
    for (auto* tables : clipTables()) engine::registerClips(library, *tables);
}

}  // namespace level4
