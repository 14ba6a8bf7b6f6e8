// The window's pieces that need no window: stage coordinates, the cursor, real time, when it
// draws, the music and the opener.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/window/frontend.h"
#include "app/window/music.h"
#include "app/window/opener.h"

namespace {

TEST(WindowStagePoint, TheStretchedStageMapsEachAxisOnItsOwn) {
    struct Case {
        double x, y;
        int w, h;
        plat::Point want;
    } cases[] = {
        {0, 0, 1066, 600, {0, 0}},
        {533, 300, 1066, 600, {533, 300}},       // the window at the stage's size
        {1066, 300, 2132, 600, {533, 300}},      // twice as wide: x halves, y stays
        {400, 450, 533, 900, {800, 300}},        // narrow and tall
        {799.5, 599.5, 800, 600, {1065.33, 599.5}},
    };
    for (const Case& c : cases) {
        plat::Point p = window::toStage(c.x, c.y, c.w, c.h, 1066, 600);
        EXPECT_NEAR(p.x, c.want.x, 0.01) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.want.y, 0.01) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    }
}

struct StageFixture : ::testing::Test {
    plat::Assets assets;
    std::unique_ptr<plat::Runtime> rt;
    void SetUp() override {
        assets.loadText(R"({"stage":{"width":200,"height":100,"fps":30},"root":"R","symbols":{
            "R":{"children":[
              {"name":"btn","symbol":"B","x":10,"y":10,"w":50,"h":30},
              {"name":"plain","x":100,"y":10,"w":50,"h":30},
              {"name":"cover","x":100,"y":50,"w":50,"h":30}
            ]},
            "B":{"children":[{"name":"label","text":"Go","x":5,"y":5,"w":20,"h":10}]}}})",
                        "window.json");
        rt = std::make_unique<plat::Runtime>(assets);
        rt->start();
        rt->root->child("btn")->buttonMode = true;
    }
    void TearDown() override { rt.reset(); }
};

TEST_F(StageFixture, TheHandShowsOverButtonsAndWhatIsInThem) {
    auto& st = *rt->stage;
    EXPECT_TRUE(window::handAt(st, {50, 35})) << "on the button";
    EXPECT_TRUE(window::handAt(st, {18, 18})) << "on the button's own label";
    EXPECT_FALSE(window::handAt(st, {120, 20})) << "on a clip that is no button";
    EXPECT_FALSE(window::handAt(st, {190, 95})) << "on the bare stage";
    rt->root->child("btn")->visible = false;
    EXPECT_FALSE(window::handAt(st, {50, 35})) << "a hidden button";
}

TEST_F(StageFixture, TheHandDoesNotShowThroughWhatCoversAButton) {
    auto cover = rt->root->child("cover");
    auto btn = rt->root->child("btn");
    btn->x = 100, btn->y = 50;  // under cover, which stands later in the list
    EXPECT_FALSE(window::handAt(*rt->stage, {140, 75}));
    cover->mouseEnabled = false;
    EXPECT_TRUE(window::handAt(*rt->stage, {140, 75}));
}

TEST_F(StageFixture, TheClockFollowsRealTime) {
    window::Pace pace(rt->clock, 1000.0);
    EXPECT_EQ(pace.target(1000.0), 0);
    rt->advanceTo(pace.target(1100.0));
    EXPECT_EQ(rt->framesRendered(), 3) << "100 ms at 30 fps";
    EXPECT_NEAR(rt->clock.nowMs(), 100, 1e-9);
    for (double t = 1100; t <= 3000; t += 16.7) rt->advanceTo(pace.target(t));
    EXPECT_EQ(rt->framesRendered(), 59) << "about 1990 ms of polling at 60 Hz";
    EXPECT_NEAR(pace.realMsAt(60 * 1000), 3000, 1e-9) << "frame 60 is due 2000 ms after the start";
}

TEST_F(StageFixture, AfterAStallTheClockCatchesUpOnlyALittle) {
    window::Pace pace(rt->clock, 0.0);
    for (double t = 100; t <= 1000; t += 100) rt->advanceTo(pace.target(t));
    ASSERT_EQ(rt->framesRendered(), 30);
    rt->advanceTo(pace.target(61000.0));  // a minute asleep
    EXPECT_NEAR(rt->clock.nowMs(), 1000 + window::Pace::kMaxCatchUpMs, 1e-9);
    rt->advanceTo(pace.target(61100.0));
    EXPECT_NEAR(rt->clock.nowMs(), 1000 + window::Pace::kMaxCatchUpMs + 100, 1e-9) << "and goes on from there";
}

TEST_F(StageFixture, TheWindowDrawsAfterAFrameThatChangedTheStageAndPresentsAgainWhenExposed) {
    using S = window::Redraw::Step;
    window::Redraw redraw;
    EXPECT_EQ(redraw.next(*rt), S::DrawAndPresent) << "the first picture";
    EXPECT_EQ(redraw.next(*rt), S::Nothing) << "no frame since";
    rt->renderFrame();
    EXPECT_EQ(redraw.next(*rt), S::Nothing) << "a still frame";
    rt->root->child("btn")->x = 30;
    EXPECT_EQ(redraw.next(*rt), S::Nothing) << "a change waits for its frame";
    rt->renderFrame();
    EXPECT_EQ(redraw.next(*rt), S::DrawAndPresent);
    redraw.exposed();
    EXPECT_EQ(redraw.next(*rt), S::Present) << "exposed or resized: the same picture again";
    EXPECT_EQ(redraw.next(*rt), S::Nothing);
    redraw.exposed();
    rt->root->child("btn")->y = 30;
    rt->renderFrame();
    rt->renderFrame();
    EXPECT_EQ(redraw.next(*rt), S::DrawAndPresent) << "two frames since, and exposed";
    EXPECT_EQ(redraw.next(*rt), S::Nothing);
}

TEST(WindowMusic, TheLoopIsAudibleAndEndsInSilence) {
    std::vector<float> loop = window::synthLoop(22050);
    ASSERT_GT(loop.size(), 22050u / 2);
    ASSERT_LT(loop.size(), 22050u * 3) << "a short loop";
    float peak = 0;
    for (float s : loop) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_LT(std::abs(loop.back()), 0.01f) << "no click where it starts again";
    EXPECT_LT(std::abs(loop.front()), 0.01f);
}

TEST(WindowMusic, EachCopyPlaysFromItsStartUntilEverythingStops) {
    window::Mixer m({0.1f, 0.2f, 0.3f});
    float out[4];
    m.mix(out, 4);
    EXPECT_EQ(std::vector<float>(out, out + 4), std::vector<float>(4, 0.0f)) << "silent before any play";
    m.start();
    m.mix(out, 4);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f})) << "it loops";
    m.start();  // a second copy, from the beginning, beside the first (now at 0.2)
    m.mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_EQ(m.copies(), 2);
    m.stopAll();
    m.mix(out, 2);
    EXPECT_EQ(std::vector<float>(out, out + 2), std::vector<float>(2, 0.0f));
    EXPECT_EQ(m.copies(), 0);
}

TEST(WindowMusic, LoudCopiesAreKeptWithinRange) {
    window::Mixer m({0.8f});
    m.start(), m.start();
    float out[1];
    m.mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

struct OpenerFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("opener_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static int waitFor(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(OpenerFixture, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    auto opener = dir / "fake-opener";
    {
        std::ofstream f(opener);
        f << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "seen").string() << "\"\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string address = "https://example.com/a b?x=1&y=$(touch " + (dir / "ran").string() + ");'\"`id`";
    std::string err;
    pid_t pid = window::startOpener(opener.string(), address, &err);
    ASSERT_GT(pid, 0) << err;
    EXPECT_EQ(waitFor(pid), 0);
    std::ifstream seen(dir / "seen");
    std::stringstream got;
    got << seen.rdbuf();
    EXPECT_EQ(got.str(), "1|" + address);
    EXPECT_FALSE(std::filesystem::exists(dir / "ran")) << "nothing in the address was run";
    window::reapOpeners();  // the child was already collected: reaping must not hang or fail
}

TEST_F(OpenerFixture, AMissingOpenerIsAnErrorNotACrash) {
    std::string err;
    pid_t pid = window::startOpener((dir / "no-such-opener").string(), "https://example.com/", &err);
    if (pid > 0) {
        // some C libraries report a failed exec only through the child's exit status
        EXPECT_EQ(WEXITSTATUS(waitFor(pid)), 127);
    } else {
        EXPECT_NE(err.find("no-such-opener"), std::string::npos) << err;
    }
}

TEST_F(OpenerFixture, FinishedOpenersAreCollected) {
    std::string err;
    pid_t pid = window::startOpener("true", "https://example.com/", &err);
    ASSERT_GT(pid, 0) << err;
    // wait until it has ended, leaving it to be collected
    siginfo_t info{};
    for (int i = 0; i < 500; ++i) {
        info.si_pid = 0;
        waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (info.si_pid == pid) break;
        usleep(10000);
    }
    ASSERT_EQ(info.si_pid, pid) << "true did not end";
    window::reapOpeners();
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "already collected";
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
