// Level 2 in play, on the game's own assets and shell: random play (tests/unit/random_play.h) and
// the one clip that no way of the level leads to.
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

}  // namespace
