// The hub, the zoom scenes, hotspots, the back stack and the start of a level.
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
