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

// A coloured figure of its zoom scene: fed, it steps to 13, where it leads to its bullet.
ClipTable colouredFigure(const char* className, int bullet, const char* link) {
    std::string b = "bullet" + str(bullet);
    return {className,
            std::vector<FrameRow>{{5}} + timedRun(11, 13) +
                std::vector<FrameRow>{
                    {13, {hideBlocker(), hide(b).only("l" + str(bullet))}, {armJump(link, "s" + str(27 + 2 * (bullet - 16)))}, {}}}};
}

// A hole's close-up: shot, it steps to 26, where the opened hole leads on.
ClipTable holeCloseUp(const char* className, int hole) {
    return {className,
            std::vector<FrameRow>{{17}} + timedRun(23, 26) +
                std::vector<FrameRow>{{26,
                                        {hideBlocker(), hide("object14").only("n14")},
                                        {armJump("keey" + str(hole), "s" + str(33 + 2 * hole))},
                                        {}}}};
}

std::vector<ClipTable> build() {
    std::vector<ClipTable> c;

    // ---- the level-ending clip: the way out, then out
    c.push_back({"BVTGSERF_1086",
                 {
                     {3, {}, {armPress("angerfun", {setFlag("ph21")}, 4)}, {}},
                     {4, {showBlocker()}, {}, {stepTo(5)}},
                     {5, {}, {}, {stepTo(6)}},
                     {6, {showBlocker(), hideOptions(), endLevel()}, {}, {}},
                 }});

    // ---- close-up panel body: the key box's panel wires its own target
    c.push_back({"gerty_965", {{1, {}, {armTarget("hitobj5")}, {}}}});

    // ---- use-target clip: the rope in the rope bag's panel
    c.push_back({"fdgb_976",
                 {
                     {1, {}, {armPress("ropee", {setFlag("ph20")}, 2)}, {}},
                     {2, {}, {armTarget("hitobj18")}, {}},
                     {3, {}, {armPickup("aanger18")}, {}},
                 }});

    // ---- pick-up clips
    c.push_back({"vgdsfgcopy_1015", {{3, {}, {armPickup("object1"), armPiece1("object15")}, {}}}});
    c.push_back({"fsgfb_1032", {{2, {}, {armPickup("object5")}, {}}}});
    c.push_back({"rghw4gfb_1034", {{2}, {3, {}, {armPickup("object6")}, {}}}});
    // the knife cupboard: one frame per piece of wood; the last turns the memory cards face down
    {
        std::vector<Arm> meat;
        for (int n = 10; n <= 13; ++n) meat.push_back(armPickup("object" + str(n)));
        Steps fourth{setFlag("ph10")};
        for (auto& s : cardsDown()) fourth.push_back(s);
        c.push_back({"rf_1058",
                     {
                         {2, {setFlag("ph8")}, {}, {}},
                         {3, {setFlag("ph9")}, {}, {}},
                         {4, fourth, {}, {}},
                         {5, {}, meat, {}},
                     }});
    }

    // ---- timed sequence clips with a pick-up
    c.push_back({"juyj_968", timedRun(2, 4) + std::vector<FrameRow>{{4, {hideBlocker()}, {armPickup("object7")}, {}}}});
    c.push_back({"kmjhkmh_1084", timedRun(2, 4) + std::vector<FrameRow>{{4, {hideBlocker()}, {armPickup("object2")}, {}}}});

    // ---- timed sequence clips with a scene jump
    c.push_back({"TRGFH_1055", timedRun(2, 4) + std::vector<FrameRow>{{4,
                                                                   {hideBlocker(), hide("object17").only("k17")},
                                                                   {armJump("axefun2", "s24")},
                                                                   {}}}});
    c.push_back(colouredFigure("CRAFDXZDFZ_1061", 16, "bullets1"));
    c.push_back(colouredFigure("HYDT4EWTG_1064", 17, "bullets2"));
    c.push_back(colouredFigure("URE56YHTFGYT_1067", 18, "bullets3"));
    c.push_back(colouredFigure("GFJUDRTH_1070", 19, "bullets4"));
    c.push_back(holeCloseUp("SF_1073", 1));
    c.push_back(holeCloseUp("jughmn_1078", 2));
    c.push_back(holeCloseUp("tgryyh_1081", 3));
    // the gate of "s16": pressed, the gun clicks and the level goes back to the gate
    c.push_back({"gtredgrt_1042",
                 {
                     {2, {}, {armPress("clickgun", {setFlag("ph6")}, 3)}, {}},
                     {3, {showBlocker()}, {}, {stepTo(4)}},
                     {4, {}, {}, {stepTo(5)}},
                     {5, {hideBlocker()}, {}, {stepToScene("s15")}},
                 }});

    // ---- scene-jump clips
    c.push_back({"okdzf_1018", {{2, {hide("object3").only("n3")}, {armJump("zoom1", "s7")}, {}}}});
    c.push_back({"ijzfdx_1023", {{2, {hide("object4").only("n4")}, {armJump("zoom2", "s9")}, {}}}});
    c.push_back({"hjntygj_1037",
                 {
                     {2, {}, {armJump("gate3", "s16")}, {}},
                     {5, {}, {armPress("gate1", {setFlag("ph5")}, 6)}, {}},
                     {6, {}, {armJump("gate2", "s1")}, {}},
                 }});
    c.push_back({"trfgdresdf_1027",
                 {
                     {2, {}, {armPress("torch1", {setFlag("ph4")}, 3)}, {}},
                     {3, {showBack(), noPress("hhh")}, {armJump("numcluue", "s11")}, {}},
                 }});

    // ---- view-only copies: they only hide what has been taken
    c.push_back({"jyyu7_822", {{3, {hide("object1").only("n1"), hide("object15").only("k15")}, {}, {}}}});
    c.push_back({"hytuuhj_833", {{3, {hide("object6").only("n6")}, {}, {}}}});
    c.push_back({"jyhgj_859", {{2, {hide("object3").only("n3")}, {}, {}}}});
    c.push_back({"hfgvhn_866", {{2, {hide("object4").only("n4")}, {}, {}}}});
    c.push_back({"dfrg_873", {{2, {hide("object5").only("n5")}, {}, {}}}});
    c.push_back({"gdrftgb_884", {{4, {hide("object17").only("k17")}, {}, {}}}});
    {
        static const char* const figure[] = {"hytfgh_888", "hbfgth_892", "hfgyth_895", "hfgth_898"};
        for (int k = 0; k < 4; ++k) {
            std::string b = str(16 + k);
            c.push_back({figure[k], {{5}, {13, {hide("bullet" + b).only("l" + b)}, {}, {}}}});
        }
    }
    {
        Steps taken;
        for (int n = 10; n <= 13; ++n) taken.push_back(hide("object" + str(n)).only("n" + str(n)));
        c.push_back({"jkuyhikju_993", {{4, cardsDown(), {}, {}}, {5, taken, {}, {}}}});
    }
    c.push_back({"hygtgfh_1001", {{4, {hide("object2").only("n2")}, {}, {}}}});
    return c;
}

std::vector<ClipTable> buildPlaying() {
    std::vector<ClipTable> p;
    // the host heads idle on 2 to 20 until the stick hits them; 300 ms after their last step the
    // host opens
    p.push_back(playingThrough({"erdg_1019",
                  timedRun(21, 24) + std::vector<FrameRow>{{24, {hideBlocker()}, {}, {stepTo(24, {}, {call(hostOpens)})}}}},
                 frameRange(1, 19), 20, 2));
    p.push_back(playingThrough({"htdrgb_1024",
                  timedRun(21, 24) + std::vector<FrameRow>{{24,
                                                        {hideBlocker(), hide("object4").only("n4")},
                                                        {},
                                                        {stepTo(24, {}, {call(hostOpens)})}}}},
                 frameRange(1, 19), 20, 2, 2));
    // their copies on the room only idle
    p.push_back(playingThrough({"jghjn_861", {}}, frameRange(1, 19), 20, 2));
    p.push_back(playingThrough({"jhtygfjuh_868", {}}, frameRange(1, 19), 20, 2, 2));
    // the three figures beyond the gate walk in and stop on their arrival frame; shot, they fall
    p.push_back(playingThrough({"th_1044",
                  std::vector<FrameRow>{{30, {setFlag("ph22")}, {}, {}}} + timedRun(31, 34) +
                      std::vector<FrameRow>{{34, {hideBlocker()}, {}, {}}}},
                 frameRange(1, 29)));
    p.push_back(playingThrough({"kf_1048",
                  std::vector<FrameRow>{{30, {setFlag("ph23")}, {}, {}}} + timedRun(31, 33) +
                      std::vector<FrameRow>{{33, {hideBlocker()}, {}, {}}}},
                 frameRange(1, 29)));
    p.push_back(playingThrough({"gvbfxdgvdrg_1050",
                  std::vector<FrameRow>{{30, {setFlag("ph24")}, {}, {}}} + timedRun(31, 34) +
                      std::vector<FrameRow>{{34, {hideBlocker()}, {}, {}}}},
                 frameRange(1, 29)));
    // the holes of the room: a tick plays one from 2 to its stop on 22; a shot hole stays on 26
    p.push_back(playingThrough({"gerdgt_903", {{22}, {26, {hide("object14").only("n14")}, {}, {}}}}, frameRange(2, 21)));
    return p;
}

}  // namespace

// The gun-loading clip of the gun's close-up panel.
const GunLoadRow gunLoad{
    .className = "rfgt5ry_971",
    .openChild = "nextgun",
    .openFlag = "ph12",
    .target = "hitobj16",
    .steps = {{3, 4, "ph14"}, {5, 6, "ph15"}, {7, 8, "ph16"}, {9, 10, "ph17"}},
    .stepShowsBlocker = true,
    .closeChild = "nextgun1",
    .closeFlag = "ph13",
    .finalFrame = 11,
    .loadedGun = "agigun17"
};

void registerClips(plat::Library& library) {
    static const std::vector<ClipTable> stopping = build();
    static const std::vector<ClipTable> playing = buildPlaying();
    engine::registerClips(library, stopping);
    engine::registerClips(library, playing);
    registerGunLoad(library, gunLoad);
}

}  // namespace level3
