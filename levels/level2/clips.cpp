// Level 2's scene clips, by family. Each row is one frame of the clip: what it does, what it arms
// and where its 300 ms step leads. Frames not listed only stop the clip.
#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

namespace {

// The top floor's climb, shared by the clip on the room and its variant.
std::vector<FrameRow> climb() {
    return timedRun(3, 5) +
           std::vector<FrameRow>{
               {.frame = 5, .steps = {setFlag("ph12"), hideBlocker()}, .arms = {armJump("joker", "s24")}}};
}

std::vector<ClipTable> build() {
    std::vector<ClipTable> c;

    // ---- pick-up clips: the opened frame arms what lies inside
    c.push_back({.className = "BNGFRTGDB_810", .frames = {{.frame = 3, .arms = {armPickup("object17")}}}});
    c.push_back(
        {.className = "Symbol72_747",
         .frames = {{.frame = 2, .steps = {itemShownIf(11, !flag("use14"))}, .arms = {armPickup("object15")}}}});
    c.push_back({.className = "Timeline_780", .frames = {{.frame = 2, .arms = {armPickup("object11")}}}});
    c.push_back({.className = "khj_762", .frames = {{.frame = 2, .arms = {armPickup("object10")}}}});
    c.push_back({.className = "kiuo_800", .frames = {{.frame = 2, .arms = {armPickup("object13")}}}});

    // ---- scene-jump clip: the door's wide copy on the room leads into the hall
    c.push_back({.className = "RTG_644",
                 .frames = {
                     {.frame = 11, .arms = {armJump("red1", "s11")}},
                     {.frame = 14, .arms = {armJump("red2", "s11")}},
                     {.frame = 18, .arms = {armJump("red3", "s11")}},
                     {.frame = 22, .arms = {armJump("red4", "s11")}},
                     {.frame = 23, .arms = {armJump("red5", "s11")}},
                     {.frame = 29, .steps = {hide("object12").only("n12")}, .arms = {armJump("red6", "s11")}},
                 }});

    // ---- reveal clips
    c.push_back({.className = "gtrdefgv_754",
                 .frames = {
                     {.frame = 1, .arms = {armPress("box1", {setFlag("ph1")}, 2)}},
                     {.frame = 2, .arms = {armPickup("object6"), armPickup("object7")}},
                 }});
    c.push_back({.className = "dewasd_726",
                 .frames = {
                     {.frame = 1, .arms = {armPress("seclite", {setFlag("ph3")}, 2)}},
                     {.frame = 2, .arms = {armPickup("object9")}},
                 }});
    c.push_back({.className = "g_743",
                 .frames = {
                     {.frame = 1, .arms = {armPress("bottle", {setFlag("ph7")}, 2)}},
                     {.frame = 2, .arms = {armPickup("object14")}},
                 }});
    c.push_back({.className = "r_731",
                 .frames = {
                     {.frame = 1, .arms = {armPress("clues1", {setFlag("ph5")}, 2)}},
                     {.frame = 2, .arms = {armPress("clues2", {setFlag("ph6")}, 3)}},
                     {.frame = 3, .arms = {armPress("clues4", {}, 2)}},
                 }});

    // ---- view-only copies: they only hide what has been taken
    c.push_back({.className = "WR_639", .frames = {{.frame = 2, .steps = {hide("object10").only("n10")}}}});
    c.push_back({.className = "gd_668", .frames = {{.frame = 2, .steps = {hide("object11").only("n11")}}}});
    c.push_back({.className = "gsf_631", .frames = {{.frame = 6, .steps = {hide("object17").only("n17")}}}});
    c.push_back({.className = "kyuik_678", .frames = {{.frame = 7, .steps = {hide("object16").only("n16")}}}});
    c.push_back({.className = "vgdsfg_626",
                 .frames = {{.frame = 2, .steps = {hide("object6").only("n6"), hide("object7").only("n7")}}}});
    c.push_back({.className = "xcgzsdraewfv_672", .frames = {{.frame = 2, .steps = {hide("object13").only("n13")}}}});

    // ---- timed sequence clips
    // the fireman: the cut (rules 9, 10), the oil (rule 11), the matches (rule 13), the fire
    c.push_back(
        {.className = "BNMTYD_787",
         .frames = timedRun(2, 5) +
                   std::vector<FrameRow>{{.frame = 5,
                                          .steps = {hideBlocker(), itemShownIf(11, !flag("use14")),
                                                    itemShownIf(4, !bagDone()), setFlag("ph10")},
                                          .arms = {armTarget("hitobj10")}}} +
                   timedRun(6, 9) +
                   std::vector<FrameRow>{{.frame = 9, .steps = {hideBlocker()}, .arms = {armTarget("hitobj12")}}} +
                   std::vector<FrameRow>{{.frame = 10, .arms = {armPress("bigfire", {setFlag("ph11")}, 11)}},
                                         {.frame = 11, .timed = {stepTo(12)}},
                                         {.frame = 12, .steps = {showBlocker()}, .timed = {stepTo(13)}}} +
                   timedRun(13, 16) +
                   std::vector<FrameRow>{{.frame = 16,
                                          .steps = {hideBlocker(), hide("object12").only("n12")},
                                          .arms = {armJump("zoombiefire1", "s19")}}}});
    // the two zombies behind the door (rules 7, 8)
    c.push_back({.className = "CXVGSR3WFV_771",
                 .frames = timedRun(2, 4) +
                           std::vector<FrameRow>{{.frame = 4,
                                                  .steps = {hideBlocker(), itemShownIf(4, !bagDone())},
                                                  .arms = {armTarget("hitobj8")}}} +
                           timedRun(5, 7) +
                           std::vector<FrameRow>{{.frame = 7,
                                                  .steps = {hideBlocker(), itemShownIf(4, !bagDone())},
                                                  .arms = {armJump("zoombieffe", "s14")}}}});
    // the hall door: pushed open, the zombies, the eye lock, then the way to the fireman
    c.push_back({.className = "kuihkui_767",
                 .frames = {
                     {.frame = 3, .arms = {armPress("doork", {setFlag("ph4")}, 4)}},
                     {.frame = 4, .steps = {showBlocker()}, .timed = {stepTo(5)}},
                     {.frame = 5, .steps = {hideBlocker()}, .arms = {armJump("zoombie", "s12")}},
                     {.frame = 8, .arms = {armJump("zoombie1", "s12")}},
                     {.frame = 11, .steps = {setFlag("ph8")}, .arms = {armJump("zoombieeye", "s14")}},
                     {.frame = 12,
                      .steps = {showBlocker()},
                      .timed = {stepTo(13, flag("openeye") && !flag("ph9"), {setFlag("ph9")})}},
                     {.frame = 13, .timed = {stepTo(14)}},
                     {.frame = 14, .steps = {hideBlocker()}, .arms = {armJump("zoombieeye1", "s18")}},
                     {.frame = 18, .arms = {armJump("zoombieeye3", "s18")}},
                     {.frame = 22, .arms = {armJump("zoombieeyet", "s18")}},
                     {.frame = 23, .arms = {armJump("zoombieeyet1", "s18")}},
                     {.frame = 29, .steps = {hide("object12").only("n12")}, .arms = {armJump("zoombiefire", "s18")}},
                 }});
    // the two locks: once turned, the level goes through
    c.push_back(
        {.className = "bndfrtynb_765",
         .frames = timedRun(2, 3) +
                   std::vector<FrameRow>{{.frame = 3, .steps = {hideBlocker()}, .timed = {stepToScene("s11")}}}});
    c.push_back(
        {.className = "VHGETSFG_814",
         .frames = timedRun(2, 3) +
                   std::vector<FrameRow>{{.frame = 3, .steps = {hideBlocker()}, .timed = {stepToScene("s29")}}}});
    // the two windows; the cloth comes back unless both are clean
    for (const char* window : {"kluilok_758", "kuihkuik_760"})
        c.push_back({.className = window,
                     .frames = timedRun(2, 9) +
                               std::vector<FrameRow>{
                                   {.frame = 9, .steps = {hideBlocker(), itemShownIf(3, !allOf({"use6", "use7"}))}}}});
    // the torch in panel 1: the battery in, the switch, the bulb
    c.push_back(
        {.className = "gbhtfrdh_736",
         .frames = timedRun(2, 3) +
                   std::vector<FrameRow>{
                       {.frame = 3, .steps = {hideBlocker()}, .arms = {armPress("click1", {setFlag("ph2")}, 4)}},
                       {.frame = 4, .arms = {armPickup("object8")}},
                   }});
    // the joker: its eye in, a press makes it bleed; no way back until the blood has run
    c.push_back({.className = "fzrfsefg_793",
                 .frames = std::vector<FrameRow>{
                     {.frame = 2, .steps = {hideBack()}, .arms = {armPress("clickvill", {setFlag("ph13")}, 3)}},
                     {.frame = 3, .steps = {showBlocker()}, .timed = {stepTo(4)}},
                     {.frame = 4, .timed = {stepTo(5)}},
                     {.frame = 5, .steps = {showBack(), hideBlocker()}, .arms = {armJump("zoomeyes", "s26")}},
                     {.frame = 7, .steps = {hide("object16").only("n16")}, .arms = {armJump("zoomeyesj", "s26")}},
                 }});
    c.push_back(
        {.className = "VBHYTESTGHN_805",
         .frames = timedRun(2, 3) +
                   std::vector<FrameRow>{{.frame = 3, .steps = {hideBlocker()}, .arms = {armPickup("object16")}}}});
    c.push_back(
        {.className = "kyik_808",
         .frames = timedRun(2, 6) + std::vector<FrameRow>{{.frame = 6,
                                                           .steps = {hideBlocker(), hide("object17").only("n17")},
                                                           .arms = {armJump("greenhand", "s28")}}}});
    // the top floor on the room, started by the hub or by closing the note there
    c.push_back({.className = "kuikuil_677",
                 .frames = std::vector<FrameRow>{{.frame = 2, .steps = {showBlocker()}, .timed = {stepTo(3, "ph6")}}} +
                           climb()});
    c.push_back({.className = "gf_792",
                 .frames = std::vector<FrameRow>{{.frame = 1, .timed = {stepTo(2, "ph6")}},
                                                 {.frame = 2, .steps = {showBlocker()}, .timed = {stepTo(3)}}} +
                           climb()});

    // ---- timed loop clips: art that moves, nothing more
    for (const char* loop : {"bxdvc_654", "hgrth_647", "strg_679", "vchgdtsrtgdfbtrgf_646"})
        c.push_back({.className = loop,
                     .frames = {{.frame = 1, .timed = {stepTo(2)}},
                                {.frame = 2, .timed = {stepTo(3)}},
                                {.frame = 3, .timed = {stepTo(1)}}},
                     .loop = true});

    // ---- close-up panel bodies with a use target of their own
    c.push_back({.className = "hrtfhy_735", .frames = {{.frame = 1, .arms = {armTarget("hitobj1")}}}});
    c.push_back({.className = "jtgyuj_746", .frames = {{.frame = 1, .arms = {armTarget("hitobj11")}}}});

    // ---- the level-ending clip: the open exit, then out
    c.push_back({.className = "kuihjklou_812",
                 .frames = {
                     {.frame = 3, .arms = {armPress("doorclick", {setFlag("ph14")}, 4)}},
                     {.frame = 4, .steps = {hideBack(), showBlocker(), hideOptions(), endLevel()}},
                 }});
    return c;
}

}  // namespace

const std::vector<ClipTable>& clips() {
    static const std::vector<ClipTable> all = build();
    return all;
}

std::vector<const std::vector<ClipTable>*> clipTables() { return {&clips()}; }

void registerClips(plat::Library& library) { engine::registerClips(library, clips()); }

}  // namespace level2
