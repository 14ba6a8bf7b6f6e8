// Level 4 in random play (tests/unit/random_play.h). The walkthrough is replayed with its draws
// fixed at 0, as the script is written for that rotation of the hand puzzle. Beyond the engine's own
// checks, the hand puzzle's rotation must hold exactly the slots still without a coin, and the input
// blocker must come down again.
#include "levels/level4/level4.h"
#include "tests/unit/random_play.h"

namespace {

// The longest run under the blocker is the fight, some 2.8 s.
constexpr double kLongestBlock = 4000;

// The rotation holds each slot without a coin once, the count of coins matches, and the next slot
// to pop lies inside the rotation.
std::string handFault(const level4::level4& l) {
    std::ostringstream why;
    int given = 0;
    for (int k = 1; k <= level4::kSlots; ++k) {
        bool coin = l.flag("use" + std::to_string(k + 6));
        given += coin;
        auto n = std::count(l.handarr.begin(), l.handarr.end(), k);
        if (n != (coin ? 0 : 1)) why << "slot " << k << " is " << n << " times in the rotation; ";
    }
    if (l.num("myvarin") != given) why << "myvarin " << l.num("myvarin") << " with " << given << " coins; ";
    int han = static_cast<int>(l.num("han"));
    if (han != 0 && han >= static_cast<int>(l.handarr.size())) why << "han " << han << " past the rotation; ";
    return why.str();
}

class Level4Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level4Random, TenMinutesOfPressesKeepTheLevelWhole) {
    randomplay::Options o;
    o.level = 4;
    o.replayDraw = 0;
    o.longestBlock = kLongestBlock;
    o.blockerMayStay = [](engine::Level& l) { return l.flag("ph3"); };
    o.levelFault = [](engine::Level& l, double) { return handFault(dynamic_cast<level4::level4&>(l)); };
    randomplay::play(GetParam(), o);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level4Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
