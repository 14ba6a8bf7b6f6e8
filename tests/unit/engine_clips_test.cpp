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

// The level owns its clips' timed steps: leaving the level screen ends them with it, and the
// level made on the next visit never sees them.
TEST_F(EngineClips, ARunOfALevelLeftEndsWithItAndNeverReachesTheNextLevel) {
    startRun();
    wait(100);  // the step to frame 3 (ph4) pending on the level's clock
    auto old = level;
    rt->root->gotoAndStop("levelpage");
    auto next = enterLevel<fixture::fixturelevel>(*rt, 2);
    ASSERT_TRUE(next);
    ASSERT_NE(next, old);
    wait(2000);
    for (const char* f : {"ph4", "ph5"}) {
        EXPECT_FALSE(old->flag(f)) << f;
        EXPECT_FALSE(next->flag(f)) << f;
    }
    EXPECT_EQ(next->currentLabel(), "bg1");
    EXPECT_FALSE(next->child("stop_mc")->visible);
}

// The level reaches the shell through the host its screen handed it; a level made by other hands
// has a host that does nothing, and its end moves no screen.
TEST_F(EngineClips, ALevelReachesTheShellOnlyThroughTheHostItsScreenHandedIt) {
    auto* root = shell::Mainclass::instance();
    ASSERT_TRUE(root);
    EXPECT_EQ(level->host().get(), static_cast<shell::Host*>(root));
    auto stray = std::dynamic_pointer_cast<fixture::fixturelevel>(rt->library.create("level2", level.get()));
    ASSERT_TRUE(stray);
    EXPECT_NE(stray->host().get(), static_cast<shell::Host*>(root));
    wait(0);
    stray->finish2ndLevel();
    EXPECT_EQ(rt->root->currentLabel(), "addlevel");
    level->finish2ndLevel();
    EXPECT_EQ(rt->root->currentLabel(), "levelpage");
}

// A step the level owns for one of its clips: it hands over the clip while the clip stands, runs
// without it once the clip has gone with its scene, and ends with the level.
TEST_F(EngineClips, ALevelStepForAClipOutlivesTheClipButNotTheLevel) {
    struct Case {
        const char* what;
        std::function<void(EngineClips&)> meanwhile;
        bool runs, shown;
    };
    const Case cases[] = {
        {"the clip stays", [](EngineClips&) {}, true, true},
        {"the clip's scene is left", [](EngineClips& t) { t.go("bg1"); }, true, false},
        {"the level screen is left", [](EngineClips& t) { t.rt->root->gotoAndStop("levelpage"); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (&c != cases) {  // a fresh game for each case
            level.reset();
            rt.reset();
            SetUp();
        }
        auto machine = at("machine");
        ASSERT_TRUE(machine);
        int runs = 0;
        plat::Clip* handed = nullptr;
        level->laterFor(*machine, 300, [&](engine::Level&, plat::Clip* shown) {
            ++runs;
            handed = shown;
        });
        c.meanwhile(*this);
        wait(300);
        EXPECT_EQ(runs, c.runs ? 1 : 0);
        EXPECT_EQ(handed, c.shown ? machine.get() : nullptr);
    }
}
