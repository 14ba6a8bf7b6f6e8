// Level 3's scene clips, by family. Each row is one frame of the clip: what it does, what it arms
// and where its 300 ms step leads. Frames not listed only stop the clip, except in the clips that
// play through part of their timeline (the host heads' idle loop, the figures' entrance, the holes'
// pop-up run).
#include <algorithm>
#include <memory>
#include <string>

#include "engine/gunload.h"
#include "levels/level3/level3.h"
#include "nature/names.h"

namespace level3 {

using namespace engine;

namespace {

using nature::str;

// The twelve cards of a card board (the memory puzzle or its copy) turned face down.
Steps cardsDown() {
    Steps s;
    for (int k = 1; k <= 12; ++k) s.push_back(toFrame("zoobiee.puz.s" + str(k), 7));
    return s;
}

// The head's last step opens its host, which takes the head away with its first frame.
void hostOpens(Level&, plat::Clip& head) {
    if (auto* host = head.parent()) host->gotoAndStop(2);
}

// A coloured figure of its zoom scene: fed, it steps to 13, where its link leads to the scene of
// its bullet.
ClipTable colouredFigure(const char* className, int bullet, const char* link, const char* scene) {
    std::string b = "bullet" + str(bullet);
    return {.className = className,
            .frames = std::vector<FrameRow>{{.frame = 5}} + timedRun(11, 13) +
                      std::vector<FrameRow>{{.frame = 13,
                                             .steps = {hideBlocker(), hide(b).only("l" + str(bullet))},
                                             .arms = {armJump(link, scene)}}}};
}

// A hole's close-up: shot, it steps to 26, where the opened hole leads on to `scene`.
ClipTable holeCloseUp(const char* className, int hole, const char* scene) {
    return {.className = className,
            .frames = std::vector<FrameRow>{{.frame = 17}} + timedRun(23, 26) +
                      std::vector<FrameRow>{{.frame = 26,
                                             .steps = {hideBlocker(), hide("object14").only("n14")},
                                             .arms = {armJump("keey" + str(hole), scene)}}}};
}

std::vector<ClipTable> build() {
    std::vector<ClipTable> c;

    // ---- the level-ending clip: the way out, then out
    c.push_back({.className = "BVTGSERF_1086",
                 .frames = {
                     {.frame = 3, .arms = {armPress("angerfun", {setFlag("ph21")}, 4)}},
                     {.frame = 4, .steps = {showBlocker()}, .timed = {stepTo(5)}},
                     {.frame = 5, .timed = {stepTo(6)}},
                     {.frame = 6, .steps = {showBlocker(), hideOptions(), endLevel()}},
                 }});

    // ---- close-up panel body: the key box's panel wires its own target
    c.push_back({.className = "gerty_965", .frames = {{.frame = 1, .arms = {armTarget("hitobj5")}}}});

    // ---- use-target clip: the rope in the rope bag's panel
    c.push_back({.className = "fdgb_976",
                 .frames = {
                     {.frame = 1, .arms = {armPress("ropee", {setFlag("ph20")}, 2)}},
                     {.frame = 2, .arms = {armTarget("hitobj18")}},
                     {.frame = 3, .arms = {armPickup("aanger18")}},
                 }});

    // ---- pick-up clips
    c.push_back({.className = "vgdsfgcopy_1015",
                 .frames = {{.frame = 3, .arms = {armPickup("object1"), armPiece1("object15")}}}});
    c.push_back({.className = "fsgfb_1032", .frames = {{.frame = 2, .arms = {armPickup("object5")}}}});
    c.push_back({.className = "rghw4gfb_1034", .frames = {{.frame = 2}, {.frame = 3, .arms = {armPickup("object6")}}}});
    // the knife cupboard: one frame per piece of wood; the last turns the memory cards face down
    {
        std::vector<Arm> meat;
        for (int n = 10; n <= 13; ++n) meat.push_back(armPickup("object" + str(n)));
        Steps fourth{setFlag("ph10")};
        for (auto& s : cardsDown()) fourth.push_back(s);
        c.push_back({.className = "rf_1058",
                     .frames = {
                         {.frame = 2, .steps = {setFlag("ph8")}},
                         {.frame = 3, .steps = {setFlag("ph9")}},
                         {.frame = 4, .steps = fourth},
                         {.frame = 5, .arms = meat},
                     }});
    }

    // ---- timed sequence clips with a pick-up
    c.push_back(
        {.className = "juyj_968",
         .frames = timedRun(2, 4) +
                   std::vector<FrameRow>{{.frame = 4, .steps = {hideBlocker()}, .arms = {armPickup("object7")}}}});
    c.push_back(
        {.className = "kmjhkmh_1084",
         .frames = timedRun(2, 4) +
                   std::vector<FrameRow>{{.frame = 4, .steps = {hideBlocker()}, .arms = {armPickup("object2")}}}});

    // ---- timed sequence clips with a scene jump
    c.push_back(
        {.className = "TRGFH_1055",
         .frames = timedRun(2, 4) + std::vector<FrameRow>{{.frame = 4,
                                                           .steps = {hideBlocker(), hide("object17").only("k17")},
                                                           .arms = {armJump("axefun2", "s24")}}}});
    c.push_back(colouredFigure("CRAFDXZDFZ_1061", 16, "bullets1", "s27"));
    c.push_back(colouredFigure("HYDT4EWTG_1064", 17, "bullets2", "s29"));
    c.push_back(colouredFigure("URE56YHTFGYT_1067", 18, "bullets3", "s31"));
    c.push_back(colouredFigure("GFJUDRTH_1070", 19, "bullets4", "s33"));
    c.push_back(holeCloseUp("SF_1073", 1, "s35"));
    c.push_back(holeCloseUp("jughmn_1078", 2, "s37"));
    c.push_back(holeCloseUp("tgryyh_1081", 3, "s39"));
    // the gate of "s16": pressed, the gun clicks and the level goes back to the gate
    c.push_back({.className = "gtredgrt_1042",
                 .frames = {
                     {.frame = 2, .arms = {armPress("clickgun", {setFlag("ph6")}, 3)}},
                     {.frame = 3, .steps = {showBlocker()}, .timed = {stepTo(4)}},
                     {.frame = 4, .timed = {stepTo(5)}},
                     {.frame = 5, .steps = {hideBlocker()}, .timed = {stepToScene("s15")}},
                 }});

    // ---- scene-jump clips
    c.push_back({.className = "okdzf_1018",
                 .frames = {{.frame = 2, .steps = {hide("object3").only("n3")}, .arms = {armJump("zoom1", "s7")}}}});
    c.push_back({.className = "ijzfdx_1023",
                 .frames = {{.frame = 2, .steps = {hide("object4").only("n4")}, .arms = {armJump("zoom2", "s9")}}}});
    c.push_back({.className = "hjntygj_1037",
                 .frames = {
                     {.frame = 2, .arms = {armJump("gate3", "s16")}},
                     {.frame = 5, .arms = {armPress("gate1", {setFlag("ph5")}, 6)}},
                     {.frame = 6, .arms = {armJump("gate2", "s1")}},
                 }});
    c.push_back({.className = "trfgdresdf_1027",
                 .frames = {
                     {.frame = 2, .arms = {armPress("torch1", {setFlag("ph4")}, 3)}},
                     {.frame = 3, .steps = {showBack(), noPress("hhh")}, .arms = {armJump("numcluue", "s11")}},
                 }});

    // ---- view-only copies: they only hide what has been taken
    c.push_back({.className = "jyyu7_822",
                 .frames = {{.frame = 3, .steps = {hide("object1").only("n1"), hide("object15").only("k15")}}}});
    c.push_back({.className = "hytuuhj_833", .frames = {{.frame = 3, .steps = {hide("object6").only("n6")}}}});
    c.push_back({.className = "jyhgj_859", .frames = {{.frame = 2, .steps = {hide("object3").only("n3")}}}});
    c.push_back({.className = "hfgvhn_866", .frames = {{.frame = 2, .steps = {hide("object4").only("n4")}}}});
    c.push_back({.className = "dfrg_873", .frames = {{.frame = 2, .steps = {hide("object5").only("n5")}}}});
    c.push_back({.className = "gdrftgb_884", .frames = {{.frame = 4, .steps = {hide("object17").only("k17")}}}});
    {
        static const char* const figure[] = {"hytfgh_888", "hbfgth_892", "hfgyth_895", "hfgth_898"};
        for (int k = 0; k < 4; ++k) {
            std::string b = str(16 + k);
            c.push_back({.className = figure[k],
                         .frames = {{.frame = 5}, {.frame = 13, .steps = {hide("bullet" + b).only("l" + b)}}}});
        }
    }
    {
        Steps taken;
        for (int n = 10; n <= 13; ++n) taken.push_back(hide("object" + str(n)).only("n" + str(n)));
        c.push_back({.className = "jkuyhikju_993",
                     .frames = {{.frame = 4, .steps = cardsDown()}, {.frame = 5, .steps = taken}}});
    }
    c.push_back({.className = "hygtgfh_1001", .frames = {{.frame = 4, .steps = {hide("object2").only("n2")}}}});
    return c;
}

std::vector<ClipTable> buildPlaying() {
    std::vector<ClipTable> p;
    // the host heads idle on 2 to 20 until the stick hits them; 300 ms after their last step the
    // host opens
    p.push_back(playingThrough(
        {.className = "erdg_1019",
         .frames = timedRun(21, 24) +
                   std::vector<FrameRow>{
                       {.frame = 24, .steps = {hideBlocker()}, .timed = {stepTo(24, {}, {call(hostOpens)})}}}},
        frameRange(1, 19), 20, 2));
    p.push_back(playingThrough(
        {.className = "htdrgb_1024",
         .frames = timedRun(21, 24) + std::vector<FrameRow>{{.frame = 24,
                                                             .steps = {hideBlocker(), hide("object4").only("n4")},
                                                             .timed = {stepTo(24, {}, {call(hostOpens)})}}}},
        frameRange(1, 19), 20, 2, 2));
    // their copies on the room only idle
    p.push_back(playingThrough({.className = "jghjn_861"}, frameRange(1, 19), 20, 2));
    p.push_back(playingThrough({.className = "jhtygfjuh_868"}, frameRange(1, 19), 20, 2, 2));
    // the three figures beyond the gate walk in and stop on their arrival frame; shot, they fall
    p.push_back(
        playingThrough({.className = "th_1044",
                        .frames = std::vector<FrameRow>{{.frame = 30, .steps = {setFlag("ph22")}}} + timedRun(31, 34) +
                                  std::vector<FrameRow>{{.frame = 34, .steps = {hideBlocker()}}}},
                       frameRange(1, 29)));
    p.push_back(
        playingThrough({.className = "kf_1048",
                        .frames = std::vector<FrameRow>{{.frame = 30, .steps = {setFlag("ph23")}}} + timedRun(31, 33) +
                                  std::vector<FrameRow>{{.frame = 33, .steps = {hideBlocker()}}}},
                       frameRange(1, 29)));
    p.push_back(
        playingThrough({.className = "gvbfxdgvdrg_1050",
                        .frames = std::vector<FrameRow>{{.frame = 30, .steps = {setFlag("ph24")}}} + timedRun(31, 34) +
                                  std::vector<FrameRow>{{.frame = 34, .steps = {hideBlocker()}}}},
                       frameRange(1, 29)));
    // the holes of the room: a tick plays one from 2 to its stop on 22; a shot hole stays on 26
    p.push_back(playingThrough(
        {.className = "gerdgt_903", .frames = {{.frame = 22}, {.frame = 26, .steps = {hide("object14").only("n14")}}}},
        frameRange(2, 21)));
    return p;
}

}  // namespace

// The gun-loading clip of the gun's close-up panel.
const GunLoadRow gunLoad{.className = "rfgt5ry_971",
                         .openChild = "nextgun",
                         .openFlag = "ph12",
                         .target = "hitobj16",
                         .steps = {{.stepFrame = 3, .landing = 4, .flag = "ph14"},
                                   {.stepFrame = 5, .landing = 6, .flag = "ph15"},
                                   {.stepFrame = 7, .landing = 8, .flag = "ph16"},
                                   {.stepFrame = 9, .landing = 10, .flag = "ph17"}},
                         .stepShowsBlocker = true,
                         .closeChild = "nextgun1",
                         .closeFlag = "ph13",
                         .finalFrame = 11,
                         .loadedGun = "agigun17"};

std::vector<const std::vector<ClipTable>*> clipTables() {
    static const std::vector<ClipTable> stopping = build();
    static const std::vector<ClipTable> playing = buildPlaying();
    return {&stopping, &playing};
}

void registerClips(plat::Library& library) {
    for (auto* tables : clipTables()) engine::registerClips(library, *tables);
    registerGunLoad(library, gunLoad);
}

}  // namespace level3
