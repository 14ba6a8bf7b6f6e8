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
        {2, {}, {}, {stepTo(3)}},
        {3, {hideBlocker(), setFlag("ph6")}, {}, {}},
        {4, {}, {}, {stepTo(5)}},
        {5, {}, {}, {stepTo(6)}},
        {6, {setFlag("ph7"), hideBlocker()}, {}, {}},
    };
}

// A slot of the hand puzzle: it rises on 2 to 7 and stays up on 8; a coin sends it to 9, which
// turns to 10 300 ms later; from 10 it plays on round to its rest on frame 1. The wired slots of
// "s9" arm their target on 8; the hub's copies arm nothing.
ClipTable slot(const char* className, int k, bool wired) {
    std::string target = "hitobj" + str(k + 6);
    FrameRow up{8};
    if (wired) up = {8, {hide(target).only("use" + str(k + 6))}, {armTarget(target)}, {}};
    return playingThrough({className, {{1}, up, {9, {}, {}, {stepTo(10)}}, {10, {hideBlocker()}, {}, {}}}},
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
    c.push_back({"ujtygujhyt6_1231", {{2, {}, coins, {}}}});
    c.push_back({"fdsaSDczxfeaf_1257", {{1, {}, {armPickup("object4")}, {}}}});
    c.push_back({"Symbol39copy_1203", {{1, {}, {armPickup("object7")}, {}}}});

    // ---- timed sequence clips
    c.push_back({"gdrtfeg_1225", timedRun(2, 4) + std::vector<FrameRow>{{4, {hideBlocker()}, {armPickup("object5")}, {}}}});
    c.push_back({"grtdg_1227", timedRun(2, 4) + std::vector<FrameRow>{{4, {hideBlocker()}, {armPickup("object2")}, {}}}});
    // the man's close-up: he takes item 2 and gives item 6
    c.push_back({"vfdxgv_1229", std::vector<FrameRow>{{13, {setFlag("ph2")}, {armTarget("hitobj3")}, {}}} + timedRun(14, 17) +
                                    std::vector<FrameRow>{{17, {hideBlocker()}, {armPickup("object6")}, {}}}});
    // the man box of the hub lets the fight man out
    c.push_back({"gtrdg_1119",
                 {
                     {2, {showBlocker()}, {}, {stepTo(3)}},
                     {3, {}, {}, {stepTo(4)}},
                     {4, {setFlag("ph5"), hideBlocker(), hide("fightman"), call(fightManOut)}, {}, {}},
                 }});
    c.push_back({"gdtght_1218", headFrames()});
    c.push_back({"G_1161", headFrames()});

    // ---- use-target clip: the hand puzzle's board, open once every slot has its coin
    c.push_back({"nhtyjn_1234", {{2, {hideBlocker()}, {armTarget("hitobj5")}, {}}}});

    // ---- scene-jump clips
    c.push_back({"dsf_1165",
                 {
                     {2, {}, {armJump("fightmman1", "s16")}, {}},
                     {78, {hide("object4").only("n4")}, {armJump("manzoom", "s17")}, {}},
                 }});
    // the man box of "s14" and the exit's lock of "s20": the level goes back to the hub
    c.push_back({"rsdtg_1249", {{2, {}, {}, {stepToScene("bg1")}}}});

    // ---- reveal clip: the clue in item 7's panel
    c.push_back({"fsf_1213", {{1, {}, {armPress("clue1", {setFlag("ph1")}, 2)}, {}}}});

    // ---- view-only copies
    c.push_back({"df_1111", {{4, {hide("object5").only("n5")}, {}, {}}}});
    c.push_back({"zsdf_1105", {{4, {hide("object2").only("n2")}, {}, {}}}});
    c.push_back({"vbhdftsgrf_1091", {{2, coinsTaken, {}, {}}}});
    c.push_back({"u6yu5u_1254", {{17, {hide("object6").only("n6")}, {}, {}}}});

    // ---- the level-ending clip: the open exit, then out
    c.push_back({"GFcopy4_1260",
                 {
                     {3, {}, {armPress("escape1", {setFlag("ph3")}, 4)}, {}},
                     {4, {showBlocker(), hideBack(), hideOptions(), endLevel()}, {}, {}},
                 }});
    return c;
}

std::vector<ClipTable> buildPlaying() {
    std::vector<ClipTable> p;
    // the man of the hub walks in on 2 to 12 and links to his close-up
    p.push_back(playingThrough({"sfv_1113",
                  {
                      {13, {setFlag("ph2")}, {armJump("zoomman1", "s43")}, {}},
                      {14},
                      {15},
                      {16},
                      {17, {hide("object6").only("n6")}, {armJump("zoomman2", "s43")}, {}},
                  }},
                 frameRange(2, 12)));
    // the fight of "s16": item 6 starts it on 3, it plays through 76 and ends on 77
    p.push_back(playingThrough({"bhgfth_1255",
                  {
                      {2, {}, {armTarget("hitobj6")}, {}},
                      {77, {setFlag("ph8"), hideBlocker()}, {}, {stepToScene("bg1")}},
                      {78},
                  }},
                 frameRange(3, 76)));
    static const char* const wired[kSlots] = {"df_1239",         "mnyu_1240",      "hgsrtewrg_1241",
                                              "bdtrzdstg_1242",  "nkdthjmn_1243",  "nbvcstzgdb_1244",
                                              "zsdsD_1236",      "CXGVDAESWFD_1237", "BVGRWfdVXCDFSV_1238"};
    static const char* const copies[kSlots] = {"j_1138", "hyj_1140", "hyjuh_1143", "jghujm_1145", "_90_1147",
                                               "jyj_1149", "_6uy_1132", "juhyjk_1134", "yhju_1136"};
    for (int k = 1; k <= kSlots; ++k) {
        p.push_back(slot(wired[k - 1], k, true));
        p.push_back(slot(copies[k - 1], k, false));
    }
    return p;
}

}  // namespace

void registerClips(plat::Library& library) {
    static const std::vector<ClipTable> stopping = build();
    static const std::vector<ClipTable> playing = buildPlaying();
    engine::registerClips(library, stopping);
    engine::registerClips(library, playing);
}

}  // namespace level4
