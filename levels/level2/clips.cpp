// Level 2's scene clips, by family. Each row is one frame of the clip: what it does, what it arms
// and where its 300 ms step leads. Frames not listed only stop the clip.
#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

namespace {

Cond bagDone() { return allOf({"use9", "use10", "n15"}); }

// The top floor's climb, shared by the clip on the room and its variant.
std::vector<FrameRow> climb() {
    return timedRun(3, 5) + std::vector<FrameRow>{{5, {setFlag("ph12"), hideBlocker()}, {armJump("joker", "s24")}, {}}};
}

std::vector<ClipTable> build() {
    std::vector<ClipTable> c;

    // ---- pick-up clips: the opened frame arms what lies inside
    c.push_back({"BNGFRTGDB_810", {{3, {}, {armPickup("object17")}, {}}}});
    c.push_back({"Symbol72_747", {{2, {itemShownIf(11, !flag("use14"))}, {armPickup("object15")}, {}}}});
    c.push_back({"Timeline_780", {{2, {}, {armPickup("object11")}, {}}}});
    c.push_back({"khj_762", {{2, {}, {armPickup("object10")}, {}}}});
    c.push_back({"kiuo_800", {{2, {}, {armPickup("object13")}, {}}}});

    // ---- scene-jump clip: the door's wide copy on the room leads into the hall
    c.push_back({"RTG_644",
                 {
                     {11, {}, {armJump("red1", "s11")}, {}},
                     {14, {}, {armJump("red2", "s11")}, {}},
                     {18, {}, {armJump("red3", "s11")}, {}},
                     {22, {}, {armJump("red4", "s11")}, {}},
                     {23, {}, {armJump("red5", "s11")}, {}},
                     {29, {hide("object12").only("n12")}, {armJump("red6", "s11")}, {}},
                 }});

    // ---- reveal clips
    c.push_back({"gtrdefgv_754",
                 {
                     {1, {}, {armPress("box1", {setFlag("ph1")}, 2)}, {}},
                     {2, {}, {armPickup("object6"), armPickup("object7")}, {}},
                 }});
    c.push_back({"dewasd_726",
                 {
                     {1, {}, {armPress("seclite", {setFlag("ph3")}, 2)}, {}},
                     {2, {}, {armPickup("object9")}, {}},
                 }});
    c.push_back({"g_743",
                 {
                     {1, {}, {armPress("bottle", {setFlag("ph7")}, 2)}, {}},
                     {2, {}, {armPickup("object14")}, {}},
                 }});
    c.push_back({"r_731",
                 {
                     {1, {}, {armPress("clues1", {setFlag("ph5")}, 2)}, {}},
                     {2, {}, {armPress("clues2", {setFlag("ph6")}, 3)}, {}},
                     {3, {}, {armPress("clues4", {}, 2)}, {}},
                 }});

    // ---- view-only copies: they only hide what has been taken
    c.push_back({"WR_639", {{2, {hide("object10").only("n10")}, {}, {}}}});
    c.push_back({"gd_668", {{2, {hide("object11").only("n11")}, {}, {}}}});
    c.push_back({"gsf_631", {{6, {hide("object17").only("n17")}, {}, {}}}});
    c.push_back({"kyuik_678", {{7, {hide("object16").only("n16")}, {}, {}}}});
    c.push_back({"vgdsfg_626", {{2, {hide("object6").only("n6"), hide("object7").only("n7")}, {}, {}}}});
    c.push_back({"xcgzsdraewfv_672", {{2, {hide("object13").only("n13")}, {}, {}}}});

    // ---- timed sequence clips
    // the fireman: the cut (rules 9, 10), the oil (rule 11), the matches (rule 13), the fire
    c.push_back({"BNMTYD_787",
                 timedRun(2, 5) +
                     std::vector<FrameRow>{{5,
                                             {hideBlocker(), itemShownIf(11, !flag("use14")),
                                              itemShownIf(4, !bagDone()), setFlag("ph10")},
                                             {armTarget("hitobj10")},
                                             {}}} +
                     timedRun(6, 9) + std::vector<FrameRow>{{9, {hideBlocker()}, {armTarget("hitobj12")}, {}}} +
                     std::vector<FrameRow>{{10, {}, {armPress("bigfire", {setFlag("ph11")}, 11)}, {}},
                                            {11, {}, {}, {stepTo(12)}},
                                            {12, {showBlocker()}, {}, {stepTo(13)}}} +
                     timedRun(13, 16) +
                     std::vector<FrameRow>{{16,
                                             {hideBlocker(), hide("object12").only("n12")},
                                             {armJump("zoombiefire1", "s19")},
                                             {}}}});
    // the two zombies behind the door (rules 7, 8)
    c.push_back({"CXVGSR3WFV_771",
                 timedRun(2, 4) +
                     std::vector<FrameRow>{
                         {4, {hideBlocker(), itemShownIf(4, !bagDone())}, {armTarget("hitobj8")}, {}}} +
                     timedRun(5, 7) +
                     std::vector<FrameRow>{
                         {7, {hideBlocker(), itemShownIf(4, !bagDone())}, {armJump("zoombieffe", "s14")}, {}}}});
    // the hall door: pushed open, the zombies, the eye lock, then the way to the fireman
    c.push_back({"kuihkui_767",
                 {
                     {3, {}, {armPress("doork", {setFlag("ph4")}, 4)}, {}},
                     {4, {showBlocker()}, {}, {stepTo(5)}},
                     {5, {hideBlocker()}, {armJump("zoombie", "s12")}, {}},
                     {8, {}, {armJump("zoombie1", "s12")}, {}},
                     {11, {setFlag("ph8")}, {armJump("zoombieeye", "s14")}, {}},
                     {12, {showBlocker()}, {}, {stepTo(13, flag("openeye") && !flag("ph9"), {setFlag("ph9")})}},
                     {13, {}, {}, {stepTo(14)}},
                     {14, {hideBlocker()}, {armJump("zoombieeye1", "s18")}, {}},
                     {18, {}, {armJump("zoombieeye3", "s18")}, {}},
                     {22, {}, {armJump("zoombieeyet", "s18")}, {}},
                     {23, {}, {armJump("zoombieeyet1", "s18")}, {}},
                     {29, {hide("object12").only("n12")}, {armJump("zoombiefire", "s18")}, {}},
                 }});
    // the two locks: once turned, the level goes through
    c.push_back({"bndfrtynb_765", timedRun(2, 3) + std::vector<FrameRow>{{3, {hideBlocker()}, {}, {stepToScene("s11")}}}});
    c.push_back({"VHGETSFG_814", timedRun(2, 3) + std::vector<FrameRow>{{3, {hideBlocker()}, {}, {stepToScene("s29")}}}});
    // the two windows; the cloth comes back unless both are clean
    for (const char* window : {"kluilok_758", "kuihkuik_760"})
        c.push_back({window, timedRun(2, 9) + std::vector<FrameRow>{
                                             {9, {hideBlocker(), itemShownIf(3, !allOf({"use6", "use7"}))}, {}, {}}}});
    // the torch in panel 1: the battery in, the switch, the bulb
    c.push_back({"gbhtfrdh_736",
                 timedRun(2, 3) + std::vector<FrameRow>{
                                 {3, {hideBlocker()}, {armPress("click1", {setFlag("ph2")}, 4)}, {}},
                                 {4, {}, {armPickup("object8")}, {}},
                             }});
    // the joker: its eye in, a press makes it bleed; no way back until the blood has run
    c.push_back({"fzrfsefg_793",
                 std::vector<FrameRow>{
                     {2, {hideBack()}, {armPress("clickvill", {setFlag("ph13")}, 3)}, {}},
                     {3, {showBlocker()}, {}, {stepTo(4)}},
                     {4, {}, {}, {stepTo(5)}},
                     {5, {showBack(), hideBlocker()}, {armJump("zoomeyes", "s26")}, {}},
                     {7, {hide("object16").only("n16")}, {armJump("zoomeyesj", "s26")}, {}},
                 }});
    c.push_back({"VBHYTESTGHN_805", timedRun(2, 3) + std::vector<FrameRow>{{3, {hideBlocker()}, {armPickup("object16")}, {}}}});
    c.push_back({"kyik_808",
                 timedRun(2, 6) + std::vector<FrameRow>{{6,
                                                     {hideBlocker(), hide("object17").only("n17")},
                                                     {armJump("greenhand", "s28")},
                                                     {}}}});
    // the top floor on the room, started by the hub or by closing the note there
    c.push_back({"kuikuil_677",
                 std::vector<FrameRow>{{2, {showBlocker()}, {}, {stepTo(3, "ph6")}}} + climb()});
    c.push_back({"gf_792", std::vector<FrameRow>{{1, {}, {}, {stepTo(2, "ph6")}},
                                                  {2, {showBlocker()}, {}, {stepTo(3)}}} +
                               climb()});

    // ---- timed loop clips: art that moves, nothing more
    for (const char* loop : {"bxdvc_654", "hgrth_647", "strg_679", "vchgdtsrtgdfbtrgf_646"})
        c.push_back({loop, {{1, {}, {}, {stepTo(2)}}, {2, {}, {}, {stepTo(3)}}, {3, {}, {}, {stepTo(1)}}}, true});

    // ---- close-up panel bodies with a use target of their own
    c.push_back({"hrtfhy_735", {{1, {}, {armTarget("hitobj1")}, {}}}});
    c.push_back({"jtgyuj_746", {{1, {}, {armTarget("hitobj11")}, {}}}});

    // ---- the level-ending clip: the open exit, then out
    c.push_back({"kuihjklou_812",
                 {
                     {3, {}, {armPress("doorclick", {setFlag("ph14")}, 4)}, {}},
                     {4, {hideBack(), showBlocker(), hideOptions(), endLevel()}, {}, {}},
                 }});
    return c;
}

}  // namespace

const std::vector<ClipTable>& clips() {
    static const std::vector<ClipTable> all = build();
    return all;
}

}  // namespace level2
