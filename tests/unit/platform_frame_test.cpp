// The order of one rendered frame, which every level relies on.
#include "tests/unit/platform_fixture.h"

using namespace plat;

// The callbacks are registered in another order than they are expected to run, so the result
// cannot come from the order of wiring.
TEST_F(PlatformFixture, OneFrameRunsTimersEnterFramePlayheadsTweensDrawInThatOrder) {
    load(R"({"stage":{"width":100,"height":100,"fps":30},"root":"R",
             "symbols":{"R":{"frames":1,"children":[{"name":"p","symbol":"P"},{"name":"t","w":10,"h":10}]},
                        "P":{"frames":3}}})");
    make();
    rt->start();
    auto p = rt->root->child("p");
    auto t = rt->root->child("t");
    // P starts on frame 1, so its playhead enters frame 2 during the single frame rendered below.
    p->addFrameScript(2, [&] { order.push_back("playhead"); });
    // At 30 frames a second one frame lasts about 33 ms, so a 10 ms timer falls due within it.
    rt->timers.setTimeout(10, [&] { order.push_back("timer"); });
    rt->stage->on(Ev::EnterFrame, this, "ef", [&](Event&) { order.push_back("enterFrame"); });
    rt->tweens.to(t, 0.01, {.x = 5}, [&] { order.push_back("tween"); });
    rt->onDraw = [&] { order.push_back("draw"); };
    rt->renderFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "enterFrame", "playhead", "tween", "draw"}));
}

TEST_F(PlatformFixture, ATimeoutOfWholeMillisecondsLandsOnItsFrame) {
    load(R"({"stage":{"fps":30},"root":"R","symbols":{"R":{}}})");
    make();
    rt->start();
    // A hundred frames bring the clock to 3333.33 ms, a value with a fraction, so a rounding error
    // in the sum could push the timer to frame 131.
    for (int i = 0; i < 100; ++i) rt->renderFrame();
    int64_t ranAtFrame = -1;
    rt->timers.setTimeout(1000, [&] { ranAtFrame = rt->framesRendered(); });
    for (int i = 0; i < 29; ++i) rt->renderFrame();
    EXPECT_EQ(ranAtFrame, -1);
    rt->renderFrame();
    EXPECT_EQ(ranAtFrame, 130) << "1000 ms after frame 100 is exactly frame 130";
}

TEST_F(PlatformFixture, AdvanceRunsTimersBetweenFramesInTimeOrder) {
    load(R"({"stage":{"fps":30},"root":"R","symbols":{"R":{}}})");
    make();
    rt->start();
    rt->stage->on(Ev::EnterFrame, this, "ef", [&](Event&) { order.push_back("frame@" + std::to_string(int(rt->clock.nowMs()))); });
    // Set first but due later: timers run by due time, and the clock reads that time inside the
    // callback.
    rt->timers.setTimeout(50, [&] { order.push_back("b@" + std::to_string(int(rt->clock.nowMs()))); });
    rt->timers.setTimeout(10, [&] { order.push_back("a@" + std::to_string(int(rt->clock.nowMs()))); });
    rt->advanceMs(70);
    // Frames fall at 33.3 and 66.7 ms, cut to whole numbers here; the next, at 100, is beyond the
    // 70 ms.
    EXPECT_EQ(order, (std::vector<std::string>{"a@10", "frame@33", "b@50", "frame@66"}));
    EXPECT_NEAR(rt->clock.nowMs(), 70, 1e-9);
}
