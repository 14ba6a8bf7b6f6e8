// Level 3 in random play (tests/unit/random_play.h). The walkthrough is replayed with its draws
// fixed at 0.5, as the script is written for that swap deal, card deal and hole. Beyond the engine's
// own checks, the holes may rise only while the room is shown, the passing no-bullet notice is meant
// to cover what lies under it, and the input blocker must come down again before the level's end.
#include "levels/level3/level3.h"
#include "tests/unit/random_play.h"

namespace {

// The longest run under the blocker, a host's head going down, takes 900 ms; the way out keeps it
// up for good, once pressed.
constexpr double kLongestBlock = 4000;

class Level3Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level3Random, TenMinutesOfPressesKeepTheLevelWhole) {
    randomplay::Options o;
    o.level = 3;
    o.replayDraw = 0.5;
    o.keepers = {"no_bullet"};
    o.longestBlock = kLongestBlock;
    o.blockerMayStay = [](engine::Level& l) { return l.flag("ph21"); };
    o.levelFault = [](engine::Level& level, double) {
        auto& l = dynamic_cast<level3::level3&>(level);
        std::string fault;
        if (l.holes.running() && l.currentLabel() != "bg1") fault += "the holes run away from the room; ";
        return fault;
    };
    randomplay::play(GetParam(), o);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level3Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
