// Level 2 in play, on the game's own assets and shell: random play (tests/unit/random_play.h), the
// one clip that no way of the level leads to, and the locks' jumps when their scene is left.
#include "levels/level2/level2.h"
#include "tests/unit/level_fixture.h"
#include "tests/unit/random_play.h"

namespace {

class Level2Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level2Random, TenMinutesOfPressesKeepTheLevelWhole) {
    randomplay::Options o;
    o.level = 2;
    randomplay::play(GetParam(), o);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level2Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// The top floor's variant stands where no way leads: started on its own, it climbs only once the
// note's back has been read, with the blocker up for the climb, and its joker leads to "s24".
TEST(Level2Clips, TopFloorVariantClimbsOnlyOnceTheNoteIsRead) {
    const randomplay::Walk w = randomplay::loadWalk(2);
    for (bool noteRead : {false, true}) {
        SCOPED_TRACE(noteRead ? "note read" : "note not read");
        randomplay::Game g(1, std::nullopt);
        std::string why;
        ASSERT_TRUE(g.replay(w.script, w.inLevel, &why)) << why;
        engine::Level* l = g.level();
        ASSERT_TRUE(l);
        l->setFlag("ph6", noteRead);
        l->gotoAndStop(27);
        auto variant = l->child("gf_792");
        ASSERT_TRUE(variant);
        g.rt->advanceMs(300);
        if (!noteRead) {
            g.rt->advanceMs(2000);
            EXPECT_EQ(variant->currentFrame(), 1);
            EXPECT_FALSE(l->flag("ph12"));
            continue;
        }
        EXPECT_EQ(variant->currentFrame(), 2);
        EXPECT_TRUE(l->child("stop_mc")->visible);
        g.rt->advanceMs(600);
        EXPECT_EQ(variant->currentFrame(), 4);
        EXPECT_FALSE(l->flag("ph12"));
        g.rt->advanceMs(300);
        EXPECT_EQ(variant->currentFrame(), 5);
        EXPECT_TRUE(l->flag("ph12"));
        EXPECT_FALSE(l->child("stop_mc")->visible);
        ASSERT_TRUE(g.press(variant->child("joker").get()));
        EXPECT_EQ(l->currentLabel(), "s24");
    }
}

struct Level2 : LevelOnStage<level2::level2> {
    void SetUp() override { open(2, 0); }
};

// A lock whose last frame has come takes the level through at its time, even after the player has
// gone on from its scene, and the level keeps the lock's use.
TEST_F(Level2, ALockLeftBeforeItsJumpStillTakesTheLevelThrough) {
    struct Case {
        const char* above;  // the scene the lock's scene is entered from, and where its jump leads
        const char* scene;
        int item;
        const char* target;
        const char* use;
        const char* lock;
    };
    for (Case c : {Case{"s11", "s10", 10, "hitobj6", "use8", "door"},
                   Case{"s29", "s30", 17, "hitobj16", "use19", "escapedoor"}}) {
        SCOPED_TRACE(c.scene);
        go(c.above);
        go(c.scene);
        hold(c.item);
        ASSERT_TRUE(press(level->item(c.item)));
        ASSERT_TRUE(press(c.target));
        wait(300);
        ASSERT_EQ(at(c.lock)->currentFrame(), 3);
        ASSERT_FALSE(at("stop_mc")->visible);
        // on, before the jump: back to the scene above, and back again to the room
        backTwiceToTheRoom();
        expectSceneAfter(300, c.above);
        EXPECT_TRUE(level->flag(c.use));
        EXPECT_FALSE(at("stop_mc")->visible);
        wait(1000);
        EXPECT_EQ(level->currentLabel(), c.above);
        go("bg1");
        wait(0);
    }
}

}  // namespace
