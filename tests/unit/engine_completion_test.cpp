// The level-ending clip and the completion sequence, on the game's root.
#include "../fixtures/engine/world.h"

// Plays the end of a level on the real game object: the exit door is pressed, an ending step stops
// the timer and stores the score, a banner slides in and out, and the root moves to the level
// select screen. SetUp has to set use2 before it enters s5, because the door takes its frame from
// that flag on entry. The tests then move the clock by exact amounts to pin each step.
struct EngineCompletion : EngineWorld {
    shell::Mainclass* game = nullptr;
    void SetUp() override {
        EngineWorld::SetUp();
        game = shell::Mainclass::instance();
        ASSERT_TRUE(game);
        level->setFlag("use2", true);
        go("s5");
    }
    plat::ClipPtr banner() const { return at("levelCompleted"); }
    bool near(double a, double b) const { return std::abs(a - b) < 0.01; }
};

TEST_F(EngineCompletion, TheExitOpensOnlyFromItsRestoredFrame) {
    EXPECT_EQ(at("exitdoor")->currentFrame(), 3);
    level->setFlag("use2", false);
    // The scene has to be left and entered again before the cleared flag shows on the door.
    go("bg1");
    go("s5");
    EXPECT_EQ(at("exitdoor")->currentFrame(), 1);
    EXPECT_FALSE(at("exitdoor.doorclick"));
}

TEST_F(EngineCompletion, FromThePressToTheLevelSelectScreenIn3200ms) {
    wait(2000);
    ASSERT_TRUE(press("exitdoor.doorclick"));
    double t = 0;
    // Takes a time since the press, not a duration: until(400) after until(399) waits 1 ms, so
    // calls must go forward in time.
    auto until = [&](double ms) {
        wait(ms - t);
        t = ms;
    };
    EXPECT_TRUE(level->flag("ph14"));
    EXPECT_FALSE(at("backbtn")->visible);
    EXPECT_TRUE(at("stop_mc")->visible);
    EXPECT_FALSE(game->options()->visible);
    EXPECT_FALSE(press("backbtn"));

    until(399);
    EXPECT_TRUE(rt->timers.active(game->tId[2]));
    EXPECT_FALSE(rt->tweens.running(banner().get()));
    until(400);  // the ending step
    EXPECT_FALSE(rt->timers.active(game->tId[2]));
    int seconds = game->timeCount[2];
    EXPECT_EQ(seconds, 2);
    // With 2 seconds counted this is 25000 * 100 = 2500000.
    EXPECT_EQ(game->gameScore[2], 50000 / 2 * 100);
    EXPECT_TRUE(rt->store().has("timeCount2"));
    EXPECT_TRUE(rt->tweens.running(banner().get()));

    until(1434);
    EXPECT_TRUE(near(banner()->x, 831) && near(banner()->y, -362));
    until(2199);
    EXPECT_TRUE(near(banner()->y, -362));
    EXPECT_EQ(rt->root->currentLabel(), "addlevel");
    until(2250);
    EXPECT_LT(banner()->y, -362);  // sliding out
    until(3199);
    EXPECT_EQ(rt->root->currentLabel(), "addlevel");
    until(3200);
    EXPECT_EQ(rt->root->currentLabel(), "levelpage");
    EXPECT_EQ(game->timeCount[2], seconds);  // stopped at the ending step
}

TEST_F(EngineCompletion, TheInterstitialIsAskedForAtTheEndingStep) {
    ASSERT_TRUE(press("exitdoor.doorclick"));
    auto count = [&] {
        int n = 0;
        for (auto& l : rt->device.log.lines()) n += l.find("ads1: load interstitial") != std::string::npos;
        return n;
    };
    // Taken after the press, so requests logged earlier do not count.
    int before = count();
    wait(399);
    EXPECT_EQ(count(), before);
    wait(1);
    EXPECT_EQ(count(), before + 1);
}
