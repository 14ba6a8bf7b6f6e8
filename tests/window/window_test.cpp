// The window's pieces that need no window: where the stage stands and the pointer on it, the cursor, real time, when it
// draws, the music and the opener.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <filesystem>
#include <optional>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/frontend/frontend.h"
#include "app/window/music.h"
#include "app/window/opener.h"

namespace {

// Drives the window's parts with made-up sizes, times and sample buffers, so that no display or
// sound device is needed. The fit tests check the mapping between window and stage in both
// directions. The fixture's small stage then serves the pointer, the pace and the redraw: real
// time becomes a target for the runtime's clock, the frames that fall due are drawn, and the
// redraw gathers what changed until the window takes it. The last tests mix copies of a loop and
// start real child processes, which have to be waited for or reaped.
TEST(WindowFit, TheStageKeepsItsShapeCentredWithBlackBarsWherePressesReachNothing) {
    struct Point {
        double x, y;
        std::optional<plat::Point> stage;  // none: on a bar
    };
    struct Case {
        const char* what;
        int w, h;
        window::Fit want;  // the stage's rectangle
        std::vector<Point> points;
    } cases[] = {
        {"the stage's own size", 1066, 600, {0, 0, 1066, 600},
         {{0, 0, plat::Point{0, 0}}, {533, 300, plat::Point{533, 300}}, {1065.5, 599.5, plat::Point{1065.5, 599.5}}}},
        {"twice as big", 2132, 1200, {0, 0, 2132, 1200}, {{1066, 600, plat::Point{533, 300}}, {1, 1, plat::Point{0.5, 0.5}}}},
        {"wider: bars left and right", 2132, 600, {533, 0, 1066, 600},
         {{532, 300, std::nullopt}, {533, 300, plat::Point{0, 300}}, {1598, 300, plat::Point{1065, 300}},
          {1599, 300, std::nullopt}, {10, 10, std::nullopt}}},
        {"taller: bars above and below", 600, 900, {0, 281, 600, 338},
         {{300, 280, std::nullopt}, {300, 281, plat::Point{533, 0}}, {300, 450, plat::Point{533, 300}},
          {300, 618.9, plat::Point{533, 599.82}}, {300, 619, std::nullopt}, {300, 100, std::nullopt}}},
        {"wide and low", 1200, 400, {244, 0, 711, 400},
         {{243, 200, std::nullopt}, {599.5, 200, plat::Point{533, 300}}, {955, 200, std::nullopt}}},
        {"tiny", 10, 10, {0, 2, 10, 6}, {{5, 5, plat::Point{533, 300}}, {5, 1, std::nullopt}}},
        {"no size at all", 0, 0, {0, 0, 0, 0}, {{0, 0, std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the 600x900 window the width is the limit: 600 * 600 / 1066 is 337.7, rounded to 338,
        // and the 562 rows left over put 281 above. The far edge is outside: 281 + 338 = 619 is
        // already bar, while 618.9 gives (618.9 - 281) * 600 / 338 = 599.82.
        window::Fit f = window::fitStage(c.w, c.h, 1066, 600);
        EXPECT_EQ((std::array{f.x, f.y, f.w, f.h}), (std::array{c.want.x, c.want.y, c.want.w, c.want.h}));
        for (const Point& p : c.points) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            std::optional<plat::Point> got = f.toStage(p.x, p.y);
            ASSERT_EQ(got.has_value(), p.stage.has_value());
            if (!got) continue;
            EXPECT_NEAR(got->x, p.stage->x, 0.01);
            EXPECT_NEAR(got->y, p.stage->y, 0.01);
        }
    }
}

TEST(WindowFit, AChangedBoxReachesExactlyTheWindowPixelsThatShowIt) {
    // a small striped image, so that every window pixel tells which image pixel it shows
    render::Image im{20, 10, {}};
    // The column goes in the low byte and the row in the next, so pixel (19, 9) is 0xFF000913.
    // This tells pixels apart only while neither side of the image is over 256.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) im.pixels.push_back(0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
    // The first box is the whole image, so the parts can add up to the whole picture; the later
    // ones paint over it and must land on the same pixels.
    const render::Box boxes[] = {{0, 0, 20, 10}, {3, 2, 7, 5}, {19, 9, 20, 10}, {0, 0, 1, 1}};
    // Some windows are smaller than the image. In 7x3 the stage is 6 by 3, so its column 5 shows
    // image column 16 (5 * 20 / 6) and nothing shows column 19: the part for the box at (19, 9)
    // must come out empty.
    for (auto [w, h] : {std::pair{20, 10}, {57, 31}, {13, 40}, {7, 3}, {100, 100}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        window::Fit f = window::fitStage(w, h, 20, 10);
        // Both buffers start at 0, which no opaque image pixel equals, so a pixel that was missed
        // or painted on a bar in only one of them shows in the final comparison.
        std::vector<uint32_t> whole(size_t(w) * h, 0), parts(size_t(w) * h, 0);
        window::scaleInto(im, f, {f.x, f.y, f.x + f.w, f.y + f.h}, whole.data(), w);
        for (const render::Box& b : boxes) {
            render::Box part = f.toWindow(b);
            window::scaleInto(im, f, part, parts.data(), w);
            // every window pixel in the part shows a pixel of b, and every one outside shows none
            for (int y = f.y; y < f.y + f.h; ++y)
                for (int x = f.x; x < f.x + f.w; ++x) {
                    uint32_t p = whole[size_t(y) * w + x];
                    int ix = p & 0xFF, iy = p >> 8 & 0xFF;
                    bool inPart = x >= part.x0 && x < part.x1 && y >= part.y0 && y < part.y1;
                    bool ofBox = ix >= b.x0 && ix < b.x1 && iy >= b.y0 && iy < b.y1;
                    ASSERT_EQ(inPart, ofBox) << "window " << x << "," << y << " shows " << ix << "," << iy;
                }
        }
        EXPECT_EQ(parts, whole) << "the parts together are the whole picture";
        // a press on a window pixel finds the stage pixel that it shows
        for (int y = f.y; y < f.y + f.h; ++y)
            for (int x = f.x; x < f.x + f.w; ++x) {
                uint32_t p = whole[size_t(y) * w + x];
                auto at = f.toStage(x, y);
                ASSERT_TRUE(at);
                EXPECT_EQ(int(at->x), int(p & 0xFF));
                EXPECT_EQ(int(at->y), int(p >> 8 & 0xFF));
            }
    }
}

// A 200 by 100 stage at 30 fps, made anew for each test. btn covers 10..60 by 10..40 with its
// label at 15..35 by 15..25, plain covers 100..150 by 10..40, and cover 100..150 by 50..80. Only
// btn is in button mode, and the tests' coordinates depend on these places.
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
    // The label is not in button mode itself; the hand comes from btn, which holds it.
    EXPECT_TRUE(window::handAt(st, {18, 18})) << "on the button's own label";
    EXPECT_FALSE(window::handAt(st, {120, 20})) << "on a clip that is no button";
    EXPECT_FALSE(window::handAt(st, {190, 95})) << "on the bare stage";
    rt->root->child("btn")->visible = false;
    EXPECT_FALSE(window::handAt(st, {50, 35})) << "a hidden button";
}

TEST_F(StageFixture, TheHandDoesNotShowThroughWhatCoversAButton) {
    auto cover = rt->root->child("cover");
    auto btn = rt->root->child("btn");
    // This is exactly cover's place, so the point (140, 75) lies in both clips. cover is no button
    // and hides the hand until mouseEnabled is off and the pointer passes through to btn.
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
    // The last poll falls at 2987.1, which is 1987.1 ms after the start, or 59.6 frames at 30 fps:
    // 59 are drawn and the 60th is not yet due.
    for (double t = 1100; t <= 3000; t += 16.7) rt->advanceTo(pace.target(t));
    EXPECT_EQ(rt->framesRendered(), 59) << "about 1990 ms of polling at 60 Hz";
    // The argument counts frames times 1000: 60000 / 30 fps is 2000 ms, and the start at 1000
    // makes it 3000.
    EXPECT_NEAR(pace.realMsAt(60 * 1000), 3000, 1e-9) << "frame 60 is due 2000 ms after the start";
}

TEST_F(StageFixture, AfterAStallTheClockCatchesUpOnlyALittle) {
    window::Pace pace(rt->clock, 0.0);
    // Ten steps of 100 ms stay within the catch-up limit, so nothing is lost before the stall:
    // 1000 ms make the 30 frames asserted below.
    for (double t = 100; t <= 1000; t += 100) rt->advanceTo(pace.target(t));
    ASSERT_EQ(rt->framesRendered(), 30);
    rt->advanceTo(pace.target(61000.0));  // a minute asleep
    EXPECT_NEAR(rt->clock.nowMs(), 1000 + window::Pace::kMaxCatchUpMs, 1e-9);
    // Time beyond the limit is dropped, not owed: the next 100 ms of real time move the clock by
    // 100 and no more.
    rt->advanceTo(pace.target(61100.0));
    EXPECT_NEAR(rt->clock.nowMs(), 1000 + window::Pace::kMaxCatchUpMs + 100, 1e-9) << "and goes on from there";
}

TEST_F(StageFixture, EachFrameDrawsWhatChangedAndTheWindowGetsThatOrAllOfItWhenExposed) {
    window::Redraw redraw;
    // The hook holds a reference to the local redraw, while rt lives on until TearDown; that is
    // why the test clears onDraw before it ends.
    rt->onDraw = [&] { redraw.frameDrawn(*rt); };
    EXPECT_FALSE(redraw.take()) << "no picture before the first frame";
    rt->renderFrame();
    auto first = redraw.take();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->whole) << "the first picture";
    // take hands a change over once; a second call finds nothing until another frame changes
    // something or the window is exposed.
    EXPECT_FALSE(redraw.take());
    rt->renderFrame();
    EXPECT_FALSE(redraw.take()) << "a still frame";
    rt->root->child("btn")->x = 30;  // from 10..60 to 30..80, 10..40
    EXPECT_FALSE(redraw.take()) << "a change waits for its frame";
    rt->renderFrame();
    auto moved = redraw.take();
    ASSERT_TRUE(moved);
    EXPECT_FALSE(moved->whole);
    EXPECT_EQ(moved->region, (std::vector<render::Box>{{10, 10, 80, 40}})) << "where it was and where it is";
    // The kept picture is brought up to date piece by piece, so it is compared with one drawn
    // afresh; a box too small would leave old pixels behind.
    EXPECT_TRUE(redraw.image().pixels == render::draw(*rt).pixels);
    redraw.exposed();
    auto again = redraw.take();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->whole) << "exposed or resized: all of it again";
    rt->root->child("plain")->y = 60;
    // No take comes between these two frames, so the changes of the first must still be there
    // after the second. btn goes from rows 10..40 to 20..50, which join as 10..50; plain's 10..40
    // and 60..90 do not touch and stay two boxes.
    rt->renderFrame();
    rt->root->child("btn")->y = 20;
    rt->renderFrame();
    auto two = redraw.take();
    ASSERT_TRUE(two);
    std::vector<render::Box> got = two->region;
    // Sorted because the order of the boxes is no part of what is checked.
    std::sort(got.begin(), got.end(), [](auto& a, auto& b) { return std::tie(a.x0, a.y0) < std::tie(b.x0, b.y0); });
    EXPECT_EQ(got, (std::vector<render::Box>{{30, 10, 80, 50}, {100, 10, 150, 40}, {100, 60, 150, 90}}))
        << "two frames' changes: btn's old and new place as one, plain's two far apart";
    EXPECT_TRUE(redraw.image().pixels == render::draw(*rt).pixels);
    rt->onDraw = nullptr;
}

TEST(WindowMusic, TheLoopIsAudibleAndEndsInSilence) {
    std::vector<float> loop = window::synthLoop(22050);
    ASSERT_GT(loop.size(), 22050u / 2);
    ASSERT_LT(loop.size(), 22050u * 3) << "a short loop";
    float peak = 0;
    for (float s : loop) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    // The last sample is followed by the first when the loop repeats, so both must be near zero to
    // avoid a jump.
    EXPECT_LT(std::abs(loop.back()), 0.01f) << "no click where it starts again";
    EXPECT_LT(std::abs(loop.front()), 0.01f);
}

TEST(WindowMusic, TheDevicePlaysTheFileAtItsRateElseTheTone) {
    sound::Samples tone = window::musicSamples(std::nullopt);
    EXPECT_EQ(tone.rate, 22050);
    EXPECT_EQ(tone.channels, 1);
    EXPECT_EQ(tone.data, window::synthLoop(22050));
    sound::Samples stereo = window::musicSamples(sound::Samples{44100, 2, {0.5f, -0.5f}});
    EXPECT_EQ(stereo.rate, 44100);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.data, (std::vector<float>{0.5f, -0.5f}));
    // The mix is the mean of the frame's channels, not their sum: (0.4 + 0.4 + 0 + 0) / 4 = 0.2.
    sound::Samples many = window::musicSamples(sound::Samples{48000, 4, {0.4f, 0.4f, 0.0f, 0.0f}});
    EXPECT_EQ(many.channels, 1) << "more than two channels are mixed to one";
    EXPECT_EQ(many.data, std::vector<float>{0.2f});
}

TEST(WindowMusic, EachCopyOfAStereoLoopStaysOnItsChannels) {
    window::Mixer m({0.1f, -0.1f, 0.2f, -0.2f});  // two frames of left, right
    m.start();
    float out[6];
    // The length counts floats, not frames: 2 is one left and one right sample, which leaves the
    // first copy at its second frame when the next one starts.
    m.mix(out, 2);  // the device takes whole frames
    m.start();
    m.mix(out, 6);
    EXPECT_FLOAT_EQ(out[0], 0.3f) << "left: the first copy's second frame and the second copy's first";
    EXPECT_FLOAT_EQ(out[1], -0.3f);
    // Here the first copy has wrapped round to 0.1 while the second has reached 0.2, so the sum is
    // the same with the parts exchanged.
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], -0.3f);
}

TEST(WindowMusic, EachCopyPlaysFromItsStartUntilEverythingStops) {
    window::Mixer m({0.1f, 0.2f, 0.3f});
    // The array is left unset, so the silence expected below has to be written by mix itself.
    float out[4];
    m.mix(out, 4);
    EXPECT_EQ(std::vector<float>(out, out + 4), std::vector<float>(4, 0.0f)) << "silent before any play";
    m.start();
    m.mix(out, 4);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f})) << "it loops";
    m.start();  // a second copy, from the beginning, beside the first (now at 0.2)
    m.mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    // The first copy has gone on to 0.3 and the second to 0.2.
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
    // Two copies at 0.8 add up to 1.6, which is cut to the top of the range.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

// Gives each test a scratch directory named after the process, so that test programs running side
// by side do not share one, and removes it with its contents afterwards.
struct OpenerFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("opener_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Blocks until the child ends and returns the raw wait status, 0 for a normal exit with code
    // 0. Call it before the child is reaped: afterwards waitpid fails and the status stays 0 as
    // well.
    static int waitFor(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(OpenerFixture, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    auto opener = dir / "fake-opener";
    {
        // The inner block closes the script before it is started, since Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream f(opener);
        // The script records its argument count and first argument as "count|argument", with no
        // newline, so the text can be compared exactly.
        f << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir / "seen").string() << "\"\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The spaces, &, quotes and substitutions would split or change the address if a shell read
    // it, and the touch would leave the file "ran" behind.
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
    // A missing program can show up in two ways: no child and a message naming the file, or a
    // child that exits with 127.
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
        // WNOWAIT sees the end of the child without collecting it, so that reapOpeners still has
        // something to do. WNOHANG returns at once while it runs, with si_pid left at 0; 500 tries
        // 10 ms apart give it about five seconds.
        waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
        if (info.si_pid == pid) break;
        usleep(10000);
    }
    ASSERT_EQ(info.si_pid, pid) << "true did not end";
    window::reapOpeners();
    // A child that had ended but was not yet collected would give its pid here; -1 with ECHILD
    // means reapOpeners took it.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "already collected";
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
