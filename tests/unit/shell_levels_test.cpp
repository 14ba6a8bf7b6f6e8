// The options panel over every level of the game: a level's end reached while the panel is open,
// and the one level timer a double close leaves. Each level is brought to the point by its own
// walkthrough (tests/scripts/levelN_walkthrough.play), replayed through the player's Session.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/player/script.h"
#include "app/player/session.h"
#include "shell/mainclass.h"
#include "tests/unit/finger.h"
#include "tests/unit/game_boot.h"
#include "tests/unit/random_play.h"

namespace {

using plat::Clip;
using shell::Mainclass;

// A walkthrough, with the commands up to and including the level's tile.
struct Walkthrough {
    player::Script script;
    std::optional<double> draw;  // the draw its deals are written for
    size_t inLevel = 0;
};

Walkthrough loadWalkthrough(int n) {
    randomplay::Walk w = randomplay::loadWalk(n);
    return {std::move(w.script), w.draw, w.tile + 1};
}

// The first press on the level in a walkthrough, once in its level: the step a fresh level is
// played by.
const player::Command* firstStep(const Walkthrough& w) {
    for (size_t i = w.inLevel; i < w.script.commands.size(); ++i)
        if (w.script.commands[i].op == player::Op::Press && w.script.commands[i].path.text.rfind("level.", 0) == 0)
            return &w.script.commands[i];
    return nullptr;
}

class Game {
public:
    explicit Game(std::optional<double> draw) : rt(testgame::boot({.fixedDraw = draw, .seed = 1})) {}
    ~Game() { rt.reset(); }

    Mainclass& root() const { return *Mainclass::instance(); }
    plat::ClipPtr at(const std::string& name) const { return rt->root->child(name); }
    Clip* level() const {
        auto& l = root().bgClip;
        return l && l->onStage() ? l.get() : nullptr;
    }
    // Commands [from, to) of a script, as the player plays them, expectations included.
    bool play(const player::Script& s, size_t from, size_t to, std::string* why) {
        player::Script part{s.file, {s.commands.begin() + from, s.commands.begin() + to}};
        std::ostringstream printed;
        player::Session session(*rt, part, printed, false);
        return session.play(*why) == 0;
    }
    // Only what a finger can reach on the stage: in view, and not under anything else.
    bool press(const Clip* c, std::string* why) {
        if (!finger::inView(*rt->stage, c)) {
            *why = finger::nameOf(c) + " lies out of view";
            return false;
        }
        return finger::press(*rt->stage, c, why);
    }
    bool press(const std::string& rootChild, std::string* why) { return press(at(rootChild).get(), why); }
    bool optionsReachable() const { return level() && finger::cannotPress(*rt->stage, at("options").get()).empty(); }

    std::unique_ptr<plat::Runtime> rt;
};

// The root's screen once the level is over: the level select, or the escape screen after the last
// level.
bool levelOver(const Game& g) {
    std::string s = g.root().currentLabel();
    return s == "levelpage" || s == "escapepage";
}

// The number of walkthrough commands after which the options button could last be pressed before
// the level's end: the level's last window for the panel. Log expectations are left out, since each
// command runs in a session of its own.
size_t lastWindow(const Walkthrough& w) {
    Game g(w.draw);
    size_t window = 0;
    for (size_t i = 0; i < w.script.commands.size() && !(window && levelOver(g)); ++i) {
        auto op = w.script.commands[i].op;
        if (op == player::Op::ExpectLog || op == player::Op::ExpectNolog) continue;
        std::string why;
        EXPECT_TRUE(g.play(w.script, i, i + 1, &why)) << why;
        if (g.optionsReachable()) window = i + 1;
    }
    return window;
}

class PanelOverTheEnd : public ::testing::TestWithParam<int> {};

// The panel is opened in the level's last window and left open. Where the end comes on a timer
// after the last step (levels 1 and 3) it comes under the panel; where the last step itself ends the
// level the panel keeps that step away, and the end comes once the panel is closed. Either way the
// screens after it take their presses, and a level started from the level select is a fresh level
// screen: its options button, its panel and its clock work.
TEST_P(PanelOverTheEnd, LeavesNothingOverTheNextScreens) {
    const int n = GetParam();
    const Walkthrough w = loadWalkthrough(n);
    const size_t window = lastWindow(w);
    ASSERT_GT(window, w.inLevel);

    Game g(w.draw);
    std::string why;
    ASSERT_TRUE(g.play(w.script, 0, window, &why)) << why;
    ASSERT_TRUE(g.press("options", &why)) << why;
    ASSERT_TRUE(g.at("stopPanel")->visible);
    for (int k = 0; k < 100 && !levelOver(g); ++k) g.rt->advanceMs(100);
    if (!levelOver(g)) {
        // the walkthrough's next press lies under the panel or its blocker
        size_t next = window;
        while (next < w.script.commands.size() && w.script.commands[next].op != player::Op::Press) ++next;
        ASSERT_LT(next, w.script.commands.size());
        EXPECT_FALSE(g.play(w.script, next, next + 1, &why));
        EXPECT_NE(why.find("would reach root."), std::string::npos) << why;
        ASSERT_TRUE(g.press(g.at("optionsPanel")->child("closeOp").get(), &why)) << why;
        g.rt->advanceMs(600);
        ASSERT_TRUE(g.play(w.script, next, next + 1, &why)) << why;
        for (int k = 0; k < 100 && !levelOver(g); ++k) g.rt->advanceMs(100);
    }
    ASSERT_TRUE(levelOver(g)) << "still on " << g.root().currentLabel();
    EXPECT_FALSE(g.at("stopPanel")->visible);
    EXPECT_FALSE(g.at("optionsPanel"));
    if (g.root().currentLabel() == "escapepage") {
        g.rt->advanceMs(20);
        ASSERT_TRUE(g.press("nextbtnn", &why)) << why;
        ASSERT_TRUE(g.press("Again_btn", &why)) << why;
        ASSERT_TRUE(g.press("play_btn", &why)) << why;
    }
    ASSERT_EQ(g.root().currentLabel(), "levelpage");
    EXPECT_FALSE(g.at("stopPanel")->visible);

    // an open tile in view: the level's own where it shows
    auto strip = g.at("coml")->child("comlevel");
    int chosen = 0;
    for (int k = 1; k <= shell::kLevelCount; ++k) {
        auto t = strip->child("levl" + std::to_string(k));
        if (t && t->currentFrame() == 2 && finger::inView(*g.rt->stage, t.get()) && (!chosen || k == n)) chosen = k;
    }
    ASSERT_GT(chosen, 0);
    ASSERT_TRUE(g.press(strip->child("levl" + std::to_string(chosen)).get(), &why)) << why;
    g.rt->advanceMs(20);
    ASSERT_EQ(g.root().currentLabel(), "addlevel");
    ASSERT_TRUE(g.level());
    EXPECT_EQ(g.root().lev, chosen);
    EXPECT_TRUE(g.at("options")->visible);
    EXPECT_FALSE(g.at("ophide")->visible);
    EXPECT_FALSE(g.at("stopPanel")->visible);
    const int seconds = g.root().timeCount[chosen];
    g.rt->advanceMs(1000);
    EXPECT_EQ(g.root().timeCount[chosen], seconds + 1);

    // the panel over the fresh level opens and closes, and the level takes its first step
    ASSERT_TRUE(g.press("options", &why)) << why;
    EXPECT_TRUE(g.at("stopPanel")->visible);
    g.rt->advanceMs(600);
    ASSERT_TRUE(g.press(g.at("optionsPanel")->child("closeOp").get(), &why)) << why;
    EXPECT_FALSE(g.at("stopPanel")->visible);
    g.rt->advanceMs(600);
    const Walkthrough next = loadWalkthrough(chosen);
    const player::Command* step = firstStep(next);
    ASSERT_TRUE(step);
    player::Script one{next.script.file, {*step}};
    ASSERT_TRUE(g.play(one, 0, 1, &why)) << why;
}

INSTANTIATE_TEST_SUITE_P(Levels, PanelOverTheEnd, ::testing::Values(1, 2, 3, 4, 5));

class PanelDoubleClose : public ::testing::TestWithParam<int> {};

// A second click on the panel's close while it slides out leaves one level timer running, in every
// level: the seconds count once.
TEST_P(PanelDoubleClose, LeavesOneTimer) {
    const int n = GetParam();
    const Walkthrough w = loadWalkthrough(n);
    Game g(w.draw);
    std::string why;
    ASSERT_TRUE(g.play(w.script, 0, w.inLevel, &why)) << why;
    g.rt->advanceMs(2000);
    ASSERT_TRUE(g.level());
    ASSERT_TRUE(g.press("options", &why)) << why;
    g.rt->advanceMs(600);
    const int seconds = g.root().timeCount[n];
    auto close = g.at("optionsPanel")->child("closeOp");
    ASSERT_TRUE(g.press(close.get(), &why)) << why;
    ASSERT_TRUE(g.press(close.get(), &why)) << why;
    g.rt->advanceMs(3000);
    EXPECT_EQ(g.root().timeCount[n], seconds + 3);
    int running = 0;
    for (int k = 1; k <= shell::kLevelCount; ++k) running += g.rt->timers.active(g.root().tId[k]);
    EXPECT_EQ(running, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PanelDoubleClose, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
