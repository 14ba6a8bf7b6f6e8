// Scene clip families: timed runs with the input blocker, leaving a scene mid-run, loops, gated steps.
#include <ostream>

#include "../fixtures/engine/world.h"

struct EngineClips : EngineWorld {
    void SetUp() override {
        EngineWorld::SetUp();
        pick(1);
        go("s3");
    }
    void startRun() {
        ASSERT_TRUE(press(item(1)));
        ASSERT_TRUE(press("hitobj1"));
    }
    bool blocker() const { return at("stop_mc")->visible; }
};

TEST_F(EngineClips, AFourFrameRunTakes900msWithTheBlockerUpUntilItsLastFrame) {
    startRun();
    struct Tick {
        double after;  // ms since the rule
        int frame;
        bool blocked;
    };
    double now = 0;
    for (Tick t : {Tick{299, 2, true}, Tick{300, 3, true}, Tick{600, 4, true}, Tick{899, 4, true}, Tick{900, 5, false}}) {
        wait(t.after - now);
        now = t.after;
        SCOPED_TRACE(t.after);
        EXPECT_EQ(at("machine")->currentFrame(), t.frame);
        EXPECT_EQ(blocker(), t.blocked);
    }
    EXPECT_TRUE(level->flag("ph4"));
    EXPECT_TRUE(level->flag("ph5"));
    // what the run uncovered is armed
    ASSERT_TRUE(press("machine.object7"));
    EXPECT_TRUE(level->flag("n7"));
}

TEST_F(EngineClips, LeavingMidRunStillSetsItsFlagsShowsItsItemAndDropsTheBlocker) {
    startRun();
    wait(400);  // on frame 3: ph4 set, the rest to come
    EXPECT_TRUE(level->flag("ph4"));
    EXPECT_FALSE(level->flag("ph5"));
    ASSERT_TRUE(press("backbtn"));  // the back button stands above the blocker
    EXPECT_EQ(level->currentLabel(), "bg1");
    EXPECT_TRUE(level->flag("ph5"));
    EXPECT_TRUE(item(1)->visible);
    EXPECT_FALSE(blocker());
    EXPECT_TRUE(at("hit4")->visible);  // the hub's restore already sees ph5
    wait(2000);                       // the dropped steps come due and do nothing
    go("s3");
    EXPECT_EQ(at("machine")->currentFrame(), 5);
    EXPECT_FALSE(blocker());
    ASSERT_TRUE(press("machine.object7"));
}

TEST_F(EngineClips, LeavingForAnotherZoomSceneFinishesTheRunThereToo) {
    startRun();
    wait(100);
    go("s2");  // as a scene clip or a puzzle would send it
    EXPECT_TRUE(level->flag("ph4"));
    EXPECT_TRUE(level->flag("ph5"));
    EXPECT_TRUE(item(1)->visible);
    EXPECT_FALSE(blocker());
}

TEST_F(EngineClips, RestoringToTheLastFrameRunsOnlyThatFrame) {
    level->setFlag("ph5", true);
    go("bg1");
    go("s3");
    EXPECT_EQ(at("machine")->currentFrame(), 5);
    EXPECT_FALSE(blocker());
    wait(1000);
    EXPECT_EQ(at("machine")->currentFrame(), 5);
}

TEST_F(EngineClips, ALoopCyclesEvery900msAndLeavingItChangesNothing) {
    auto spin = at("spinner");
    int frames[] = {1, 2, 3, 1, 2};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(spin->currentFrame(), frames[k]) << k * 300 << " ms";
        wait(300);
    }
    auto before = level->fieldNames();
    go("bg1");
    EXPECT_EQ(level->fieldNames(), before);
    EXPECT_FALSE(blocker());
}

TEST_F(EngineClips, AGatedStepMovesOnlyWhileItsFlagHolds) {
    auto gate = at("gate");
    gate->gotoAndStop(2);
    EXPECT_TRUE(blocker());
    wait(300);
    EXPECT_EQ(gate->currentFrame(), 2);  // ph9 not set: it stays
    EXPECT_FALSE(level->flag("ph10"));
    level->setFlag("ph9", true);
    gate->gotoAndStop(1);
    gate->gotoAndStop(2);
    wait(300);
    EXPECT_EQ(gate->currentFrame(), 3);
    EXPECT_TRUE(level->flag("ph10"));
    EXPECT_FALSE(blocker());
}

// The pending step's flag is the level's: it comes at the step's own time, as the gate says then.
TEST_F(EngineClips, LeavingDuringAGatedStepFollowsTheGateAtItsTime) {
    struct Case {
        bool ph9;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.ph9);
        level->setFlag("ph9", c.ph9);
        level->setFlag("ph10", false);
        go("s3");
        at("gate")->gotoAndStop(2);
        ASSERT_TRUE(blocker());
        go("s1");
        EXPECT_FALSE(blocker());
        wait(299);
        EXPECT_FALSE(level->flag("ph10"));
        wait(1);
        EXPECT_EQ(level->flag("ph10"), c.ph9);
        EXPECT_FALSE(blocker());
        EXPECT_EQ(level->currentLabel(), "s1");
    }
}

TEST_F(EngineClips, AStepDueAfterTheLevelIsDiscardedDoesNothing) {
    level->setFlag("ph9", true);
    at("gate")->gotoAndStop(2);
    rt->root->gotoAndStop("levelpage");
    ASSERT_FALSE(level->onStage());
    wait(300);
    EXPECT_FALSE(level->flag("ph10"));
}

// ---- the lift on "s4": idle until ph20, then a run that takes items 11 and 12 out of the bar

struct EngineLift : EngineWorld {
    void SetUp() override {
        EngineWorld::SetUp();
        for (int n : {10, 11, 12, 13}) pick(n);
        go("s4");
    }
    bool blocker() const { return at("stop_mc")->visible; }
    // Item n is in the bar: shown, on a slot that holds it.
    bool inBar(int n) const { return item(n)->visible && held(slotOf(n)) == n && slot(slotOf(n))->num("free") == 1; }
};

// The frames the run will never reach still take their items away, as soon as the next scene shows;
// the step it was waiting on takes its own at its time.
struct LeftOn {
    int frame;        // the frame shown when the player goes back
    bool elevenGone;  // the step from frame 2 has already come
};

void PrintTo(const LeftOn& c, std::ostream* os) { *os << "left on frame " << c.frame; }

struct EngineLiftLeft : EngineLift, ::testing::WithParamInterface<LeftOn> {};

TEST_P(EngineLiftLeft, ARunLeftMidwayStillRemovesItsItems) {
    const LeftOn c = GetParam();
    at("lift")->gotoAndStop(2);
    ASSERT_TRUE(blocker());
    wait(c.frame == 2 ? 100 : 400);
    ASSERT_EQ(at("lift")->currentFrame(), c.frame);
    ASSERT_TRUE(press("backbtn"));
    ASSERT_EQ(level->currentLabel(), "s1");
    EXPECT_TRUE(level->flag("ph21"));
    EXPECT_TRUE(level->flag("g12"));
    EXPECT_FALSE(item(12)->visible);
    EXPECT_FALSE(blocker());
    EXPECT_EQ(inBar(11), !c.elevenGone);
    wait(300);  // the step from frame 2 is due by now
    EXPECT_FALSE(item(11)->visible);
    // 10 and 13 remain, closed up
    EXPECT_EQ(held(1), 10);
    EXPECT_EQ(held(2), 13);
    EXPECT_EQ(slot(3)->num("free"), 0);
    EXPECT_EQ(level->currentLabel(), "s1");
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineLiftLeft, ::testing::Values(LeftOn{2, false}, LeftOn{3, true}),
                         [](const ::testing::TestParamInfo<LeftOn>& i) { return "onFrame" + std::to_string(i.param.frame); });

// Frame 1 is the lift at rest: its step waits there, and the run starts only from frame 2. Left
// while it waits, nothing of the run comes true.
TEST_F(EngineLift, AStepWaitingOnTheRestingFrameStartsNoRun) {
    level->setFlag("ph20", true);
    go("s1");
    go("s4");
    wait(100);
    ASSERT_EQ(at("lift")->currentFrame(), 1);
    ASSERT_TRUE(press("backbtn"));
    wait(1000);
    EXPECT_FALSE(level->flag("ph21"));
    EXPECT_FALSE(level->flag("g12"));
    for (int n : {10, 11, 12, 13}) EXPECT_TRUE(inBar(n)) << n;
    EXPECT_EQ(level->currentLabel(), "s1");

    // staying, the run starts 300 ms after the scene shows and ends 600 ms later
    go("s4");
    wait(299);
    EXPECT_EQ(at("lift")->currentFrame(), 1);
    EXPECT_FALSE(blocker());
    wait(1);
    EXPECT_EQ(at("lift")->currentFrame(), 2);
    EXPECT_TRUE(blocker());
    wait(600);
    EXPECT_EQ(at("lift")->currentFrame(), 4);
    EXPECT_FALSE(blocker());
    EXPECT_TRUE(level->flag("ph21"));
    EXPECT_FALSE(inBar(11));
    EXPECT_FALSE(inBar(12));
}
