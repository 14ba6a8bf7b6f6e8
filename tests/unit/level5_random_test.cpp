// Level 5 in random play (tests/unit/random_play.h). Beyond the engine's own checks, the two
// counted items show what they hold, and the input blocker comes down again except on the last
// scene, where the game ends under it. The no-bullet notice may pass over what it likes.
#include "levels/level5/level5.h"
#include "tests/unit/random_play.h"

namespace {

// The longest run under the blocker is the firehole's after item 21, 1.8 s.
constexpr double kLongestBlock = 3000;

std::string countFault(const engine::Level& l) {
    std::ostringstream why;
    for (auto& c : l.levelParams().counted) {
        int held = static_cast<int>(l.num(c.counter));
        auto text = l.item(c.item)->child(c.textField);
        if (held > 0 && text->text != std::to_string(held)) why << "item " << c.item << " shows " << text->text << " of " << held << "; ";
    }
    return why.str();
}

class Level5Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level5Random, TenMinutesOfPressesKeepTheLevelWhole) {
    randomplay::Options o;
    o.level = 5;
    o.keepers = {"no_bullet"};
    o.longestBlock = kLongestBlock;
    o.blockerMayStay = [](engine::Level& l) { return l.currentLabel() == "s17"; };
    o.levelFault = [](engine::Level& l, double) { return countFault(l); };
    randomplay::play(GetParam(), o);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level5Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
