// The window draws only the region the stage says changed. After every frame of each level's
// walkthrough, played as the player plays it, that picture must be the one a full drawing gives:
// a change the stage misses leaves a wrong pixel here.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/player/session.h"
#include "app/render/render.h"
#include "tests/unit/random_play.h"

namespace {

struct Walkthrough {
    int level;
    std::optional<double> draw;  // the deal the script was written for, as its header says
};

void PrintTo(const Walkthrough& w, std::ostream* os) { *os << "level " << w.level; }

class DamageWalkthrough : public ::testing::TestWithParam<Walkthrough> {};

TEST_P(DamageWalkthrough, TheRedrawnRegionsMatchAFullDrawingAfterEveryFrame) {
    const Walkthrough w = GetParam();
    const randomplay::Walk walk = randomplay::loadWalk(w.level);
    auto rt = testgame::boot({.fixedDraw = w.draw, .seed = 7});
    render::Image kept;  // the window's image: drawn whole once, then only where it changed
    long frames = 0, partial = 0, mismatched = 0;
    std::string first;
    rt->onDraw = [&] {
        ++frames;
        std::vector<plat::Rect> damage = rt->stage->takeDamage();
        std::vector<render::Box> drawn = render::redraw(*rt, kept, render::regionOf(damage, kept.width, kept.height));
        long area = 0;
        for (const render::Box& b : drawn) area += b.area();
        if (area < static_cast<long>(kept.pixels.size())) ++partial;
        render::Image full = render::draw(*rt);
        if (full.pixels == kept.pixels) return;
        if (!mismatched++) {
            size_t at = 0;
            while (full.pixels[at] == kept.pixels[at]) ++at;
            std::ostringstream why;
            why << "frame " << frames << ": first wrong pixel at " << at % full.width << "," << at / full.width;
            first = why.str();
            kept = full;  // go on from a right picture, to count the frames that go wrong
        }
    };
    std::ostringstream printed;
    std::string why;
    {
        player::Session session(*rt, walk.script, printed, false);
        ASSERT_EQ(session.play(why), 0) << why;
    }
    rt->onDraw = nullptr;
    EXPECT_EQ(mismatched, 0) << first;
    EXPECT_GT(frames, 300) << "the walkthrough plays its frames";
    EXPECT_GT(partial, frames / 2) << "most frames draw only a part of the picture";
}

INSTANTIATE_TEST_SUITE_P(Levels, DamageWalkthrough,
                         ::testing::Values(Walkthrough{1, std::nullopt}, Walkthrough{2, std::nullopt},
                                           Walkthrough{3, 0.5}, Walkthrough{4, 0.0}, Walkthrough{5, std::nullopt}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
