// The hub, the zoom scenes, hotspots, the back stack and the start of a level.
#include <ostream>

#include "../fixtures/engine/world.h"

using EngineScenes = EngineWorld;

TEST_F(EngineScenes, TheHubWiresItsHotspotsAndKeepsClosedOnesHidden) {
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(at("hit" + std::to_string(k))->visible) << k;
        EXPECT_TRUE(at("hit" + std::to_string(k))->buttonMode) << k;
    }
    EXPECT_FALSE(at("hit4")->visible);
    ASSERT_TRUE(press("hit2"));
    EXPECT_EQ(level->currentLabel(), "s2");
    level->setFlag("ph5", true);
    ASSERT_TRUE(press("backbtn"));
    EXPECT_EQ(level->currentLabel(), "bg1");
    ASSERT_TRUE(press("hit4"));
    EXPECT_EQ(level->currentLabel(), "s5");
}

TEST_F(EngineScenes, ASecondHubLeadsOnByItsOwnSetWithoutTheHubsExtras) {
    go("s2");
    EXPECT_TRUE(at("hitj1")->buttonMode);
    EXPECT_FALSE(at("hitj2")->visible);
    ASSERT_TRUE(press("hitj1"));
    EXPECT_EQ(level->currentLabel(), "s5");
    EXPECT_EQ(level->hubPresses, 0);
    ASSERT_TRUE(press("backbtn"));
    ASSERT_TRUE(press("hit1"));
    EXPECT_EQ(level->hubPresses, 1);
}

TEST_F(EngineScenes, EachZoomScenePushesItsParentAndBackLeadsThere) {
    ASSERT_TRUE(press("hit1"));
    EXPECT_EQ(level->backArray, std::vector<std::string>{"bg1"});
    ASSERT_TRUE(press("hita1"));
    EXPECT_EQ(level->currentLabel(), "s4");
    EXPECT_EQ(level->backArray, (std::vector<std::string>{"bg1", "s1"}));
    ASSERT_TRUE(press("backbtn"));
    EXPECT_EQ(level->currentLabel(), "s1");
    ASSERT_TRUE(press("backbtn"));
    EXPECT_EQ(level->currentLabel(), "bg1");
    EXPECT_FALSE(at("backbtn"));  // the hub has none
}

TEST_F(EngineScenes, AStackThatIsNeverTrimmedStillLeadsToTheParent) {
    go("s1");
    go("s4");
    go("s1");  // left by a clip or puzzle rather than by back
    go("s4");
    EXPECT_EQ(level->backArray.size(), 4u);
    ASSERT_TRUE(press("backbtn"));
    EXPECT_EQ(level->currentLabel(), "s1");
    EXPECT_EQ(level->backArray.size(), 4u);  // s1 pushed the hub again
}

TEST_F(EngineScenes, BackWithAnEmptyStackChangesNothing) {
    go("s2");
    level->backArray.clear();
    ASSERT_TRUE(press("backbtn"));
    EXPECT_EQ(level->currentLabel(), "s2");
}

TEST_F(EngineScenes, AJumpHotspotHidesOnceItsStepIsDone) {
    go("s1");
    EXPECT_TRUE(at("hita1")->visible);
    level->setFlag("opendial", true);
    go("bg1");
    go("s1");
    EXPECT_FALSE(at("hita1")->visible);
}

TEST_F(EngineScenes, EveryHubEntryDropsTheBlockersAfterItsScript) {
    go("s1");
    at("stop_mc")->visible = true;
    rt->root->child("ophide")->visible = true;
    go("bg1");
    EXPECT_TRUE(at("stop_mc")->visible);  // startGame waits for the script to end
    wait(0);
    EXPECT_FALSE(at("stop_mc")->visible);
    EXPECT_FALSE(rt->root->child("ophide")->visible);
    EXPECT_EQ(level->starts, 2);
    EXPECT_EQ(level->firstStarts, 1);
}

TEST_F(EngineScenes, TheLevelTimerStartsOnceAndCountsSeconds) {
    auto* game = shell::Mainclass::instance();
    ASSERT_TRUE(game);
    int id = game->tId[2];
    EXPECT_TRUE(rt->timers.active(id));
    int before = game->timeCount[2];
    go("s1");
    go("bg1");
    wait(0);
    EXPECT_EQ(game->tId[2], id);
    wait(3000);
    EXPECT_EQ(game->timeCount[2], before + 3);
}

TEST_F(EngineScenes, ANewVisitOfTheLevelScreenGivesAFreshLevel) {
    auto* game = shell::Mainclass::instance();
    ASSERT_TRUE(game);
    pick(1);
    go("s4");
    level->setFlag("ph1", true);
    rt->root->gotoAndStop("levelpage");
    rt->root->gotoAndStop("addlevel");
    wait(10);
    auto fresh = std::dynamic_pointer_cast<fixture::fixturelevel>(game->bgClip);
    ASSERT_TRUE(fresh);
    ASSERT_NE(fresh, level);
    wait(0);
    EXPECT_EQ(fresh->currentLabel(), "bg1");
    EXPECT_FALSE(fresh->flag("ph1"));
    EXPECT_FALSE(fresh->flag("n1"));
    EXPECT_TRUE(fresh->backArray.empty());
    EXPECT_EQ(fresh->slot(1)->num("free"), 0);
    EXPECT_FALSE(level->onStage());
}

// Every member of the numbered flag families is a field of the level from its creation, false until
// a step sets it, so a scene or a script may read any of them at any time.
TEST_F(EngineScenes, EveryFlagOfTheNumberedFamiliesReadsFalseFromTheStart) {
    struct Family {
        const char* prefix;
        int last;
    };
    for (Family f : {Family{"n", 40}, Family{"use", 40}, Family{"ph", 50}}) {
        for (int k = 1; k <= f.last; ++k) {
            std::string name = f.prefix + std::to_string(k);
            auto v = level->field(name);
            ASSERT_TRUE(v) << name << " is no field of the level";
            EXPECT_EQ(plat::formatValue(*v), "false") << name;
        }
    }
}

// On a second visit of the level screen the clips of the level shown, pressed or stepping on their
// own, act on that level; the level left behind keeps what it had.
TEST_F(EngineScenes, TheClipsOfANewVisitActOnTheLevelShown) {
    auto left = level;
    left->setFlag("ph9", true);
    go("s3");  // its scene clips have come to the level once
    freshLevel();
    ASSERT_NE(level, left);

    // pressed: the reveal in item 2's panel, then what it uncovers
    pick(2);
    ASSERT_TRUE(press(item(2)));
    wait(1000);
    ASSERT_TRUE(press("panel1_mc.lid.lidknob"));
    ASSERT_TRUE(press("panel1_mc.lid.object3"));
    ASSERT_TRUE(press("panel1_mc.close1"));
    // stepping: the machine's run, started by item 1's rule
    pick(1);
    go("s3");
    ASSERT_TRUE(press(item(1)));
    ASSERT_TRUE(press("hitobj1"));
    wait(900);

    for (const char* f : {"ph1", "n3", "ph4", "ph5"}) {
        EXPECT_TRUE(level->flag(f)) << f;
        EXPECT_FALSE(left->flag(f)) << f;
    }
    EXPECT_EQ(held(1), 3);  // item 2 went with its panel's content
    EXPECT_EQ(left->slot(1)->num("free"), 0);
    EXPECT_FALSE(level->flag("ph9"));
}

// A clip belongs to the level it stands in. Once that level is left behind (discarded with its
// screen, or another level is the game's), pressing its children or moving it to a frame does
// nothing to the level being played: a clip reaches the level it was made in, never the game's.
struct OtherLevelCase {
    const char* name;
    bool discarded;  // the level was left with its screen; otherwise it stands beside the game's
};

void PrintTo(const OtherLevelCase& c, std::ostream* os) { *os << c.name; }

struct EngineOtherLevel : EngineWorld, ::testing::WithParamInterface<OtherLevelCase> {
    std::shared_ptr<fixture::fixturelevel> other;
    void TearDown() override {
        other.reset();
        EngineWorld::TearDown();
    }
    static void pressHere(const plat::ClipPtr& c) {
        plat::Event e{plat::Ev::Press, c.get(), c.get()};
        c->dispatchHere(e);
    }
};

TEST_P(EngineOtherLevel, ItsClipsDoNothingToTheLevelBeingPlayed) {
    if (GetParam().discarded) {
        other = level;
        other->showScene("s3");
        freshLevel();
        ASSERT_NE(level, other);
        ASSERT_FALSE(other->onStage());
    } else {
        other = std::dynamic_pointer_cast<fixture::fixturelevel>(rt->library.create("level2", rt->root.get()));
        ASSERT_TRUE(other);
        wait(0);
        other->showScene("s3");
    }
    auto lid = other->find(*other, "panel1_mc.lid");
    auto machine = other->find(*other, "machine");
    ASSERT_TRUE(lid && machine);

    // a reveal's child pressed, then the pick-up it uncovers
    pressHere(lid->child("lidknob"));
    ASSERT_EQ(lid->currentFrame(), 2);
    pressHere(lid->child("object3"));
    // a timed sequence moved on to the frames that set flags and show an item
    level->run(engine::hideItem(1), *level);
    machine->gotoAndStop(3);
    machine->gotoAndStop(5);
    wait(1000);

    for (const char* f : {"ph1", "n3", "ph4", "ph5"}) EXPECT_FALSE(level->flag(f)) << f;
    EXPECT_EQ(slot(1)->num("free"), 0);
    EXPECT_FALSE(item(1)->visible);
    EXPECT_EQ(level->currentLabel(), "bg1");
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineOtherLevel,
                         ::testing::Values(OtherLevelCase{"discarded", true}, OtherLevelCase{"beside", false}),
                         [](const ::testing::TestParamInfo<OtherLevelCase>& i) { return std::string(i.param.name); });
