// The game shell on the game's own assets and settings: screens, level screen and options panel,
// level timers and scores, the progress store, ads and the rating prompt, the exit dialog, the
// preloader and the more-games panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime.h"
#include "shell/gamespanel.h"
#include "shell/mainclass.h"
#include "tests/unit/finger.h"
#include "tests/unit/game_boot.h"

namespace {

using plat::Ev;
using shell::Mainclass;

// A level of the tests' own: its first start starts its timer through the host its screen handed
// it, as every level does.
class StandInLevel : public plat::Clip, public shell::Hosted {
public:
    explicit StandInLevel(int n) : n_(n) {}

protected:
    // Calls host() as the clip is set up, so the screen must have handed the host over by then.
    // The timer is the level's whole behaviour: tests on level 3 can count seconds with no play
    // going on.
    void construct() override { host()->startLevelTimer(n_); }

private:
    int n_;
};

// Nothing boots by itself: a test first fills stored or opts, then calls boot() or one of the
// to...() helpers. Those helpers build on one another down to boot(), so calling one again in a
// loop starts a new run and drops the state of the last.
struct Shell : ::testing::Test {
    game::Boot opts;
    std::map<std::string, double> stored;  // the store as the run starts
    std::unique_ptr<plat::Runtime> rt;

    void TearDown() override { rt.reset(); }

    void boot() {
        // The old runtime goes before the new one is made, so the two do not live side by side
        // while root() looks up the one Mainclass::instance().
        rt.reset();
        // The hooks go on a copy, so opts keeps just what the test set, such as the architecture,
        // from one boot to the next.
        game::Boot how = opts;
        how.classes = [](plat::Library& l) { l.registerClass("level3", [] { return std::make_shared<StandInLevel>(3); }); };
        // Fills the store from the test's values and flushes them, so flushed() finds them from
        // the start and they can be told from what the game writes later.
        how.prepare = [this](plat::Runtime& r) {
            auto& store = r.store();
            for (auto& [k, v] : stored) store.set(k, v);
            store.flush();
        };
        rt = testgame::boot(how);
    }
    Mainclass& root() { return *Mainclass::instance(); }
    plat::Store& store() { return rt->store(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->renderFrame();
    }
    // Moves time on in milliseconds, where frames() counts rendered frames. The preloader needs
    // both: its count goes by frames, its last delay by time.
    void wait(double ms) { rt->advanceMs(ms); }

    // "a.b.c" from the root
    plat::ClipPtr at(const std::string& path) {
        plat::ClipPtr c = rt->root;
        size_t from = 0;
        // For "coml.comlevel.levl3" the names are cut at the dots and looked up one below the
        // other; the last has no dot and ends the loop. A name not found makes c null, which ends
        // the walk and is returned, so callers can test for absence.
        while (c && from <= path.size()) {
            size_t dot = path.find('.', from);
            c = c->child(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        return c;
    }
    // A press as a finger makes it; the clip must be what is hit.
    void press(const std::string& path) {
        // A failed ASSERT leaves this helper, not the test that called it, so the lines after a
        // failed press still run. The path in the message tells which press was the first to go
        // wrong.
        std::string why;
        ASSERT_TRUE(finger::press(*rt->stage, at(path), &why)) << path << ": " << why;
    }
    void tapNothing() { finger::tap(*rt->stage, {1, 599}); }  // a press where no control stands

    // Counts lines that contain the text, so a short text such as "sound: play" takes in the plays
    // of any sound. Tests mostly note the count first and compare after the step, since earlier
    // screens have logged lines too.
    int logged(const std::string& part) const {
        const auto& l = rt->device.log.lines();
        return static_cast<int>(std::count_if(l.begin(), l.end(), [&](auto& s) { return s.find(part) != std::string::npos; }));
    }
    // Looks in the runtime's trace lines, which are kept apart from the device log that logged()
    // reads.
    bool traced(const std::string& part) const {
        for (auto& l : rt->traceLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Reads what has been flushed, not what is merely set. A missing key gives nullopt, which
    // keeps "not stored" apart from a stored 0.
    std::optional<double> flushed(const std::string& key) {
        auto& m = store().flushed();
        auto it = m.find(key);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }

    void toTitle() {
        boot();
        // A hundred frames take the preloader's count to 100, and the 1000 ms after it bring the
        // title.
        frames(100);
        wait(1000);
        ASSERT_EQ(root().currentLabel(), "playPage");
    }
    void toLevelSelect() {
        toTitle();
        press("play_btn");
        ASSERT_EQ(root().currentLabel(), "levelpage");
    }
    void toLevel(int n) {
        toLevelSelect();
        // The strip is not paged first: with the default unlock count of 5 it stands at -2000,
        // though level 3's own page is at -1000.
        press("coml.comlevel.levl" + std::to_string(n));
        // The level is made 10 ms after its screen is entered, so a shorter wait would leave
        // cont_mc empty.
        wait(10);
        ASSERT_EQ(root().currentLabel(), "addlevel");
    }
    plat::ClipPtr strip() { return at("coml.comlevel"); }
};

// ---------------------------------------------------------------- start-up and preloader

TEST_F(Shell, StartUpLoadsTheStoreAndSetsUpTheStage) {
    struct Case {
        std::map<std::string, double> stored;
        double selectCnt;
        int score2, time2, time4;
    };
    const Case cases[] = {
        {{}, 5, 0, 0, 0},
        {{{"selectCnt", 3}, {"gameScore2", 16666}, {"timeCount2", 300}, {"timeCount4", 12}}, 3, 16666, 300, 12},
        // a hand-edited file must not overflow the counters
        {{{"timeCount2", 1e12}, {"gameScore2", -1e12}}, 5, -999999999, 999999999, 0},
        {{{"timeCount2", 2147483647}}, 5, 0, 999999999, 0},
    };
    // With nothing stored the unlock count is 5 and the counters are 0. Stored counters are held
    // within 999999999 either way: 1e12 becomes 999999999 and -1e12 becomes -999999999. Even
    // 2147483647, which fits an int, is cut down, so the bound is the counters' own and not the
    // type's.
    for (const Case& c : cases) {
        stored = c.stored;
        boot();
        EXPECT_EQ(root().selectCnt, c.selectCnt);
        EXPECT_EQ(root().gameScore[2], c.score2);
        EXPECT_EQ(root().timeCount[2], c.time2);
        EXPECT_EQ(root().timeCount[4], c.time4);
    }
    // These checks stand after the loop, so they look at the runtime of the last boot.
    EXPECT_EQ(rt->stage->align, "TL");
    EXPECT_EQ(rt->stage->scaleMode, "exactFit");
    EXPECT_TRUE(rt->stage->fullScreenInteractive);
    EXPECT_GE(rt->device.app.keepAwakeCalls(), 2);  // the constructor and the on-stage set-up
    EXPECT_FALSE(at("stopPanel")->visible);
    // The root stands still on its first frame while the preloader counts; the preloader's end
    // moves it on, not the frame rate.
    EXPECT_EQ(root().currentFrame(), 1);
    EXPECT_FALSE(root().isPlaying());
}

// A level's clock counts on from the stored time, and at the top of its range it stays there.
TEST_F(Shell, TheLevelClockCountsOnFromTheStoreAndSaturates) {
    struct Case {
        double stored;
        int after;
    } cases[] = {{5, 6}, {999999998, 999999999}, {2147483647, 999999999}, {1e300, 999999999}};
    // Level 2 gets one second each time. From 999999998 the tick just reaches the top; the larger
    // values are cut to the top on loading and the tick adds nothing. 1e300 fits no int, so it has
    // to be limited while still a double.
    for (auto& c : cases) {
        stored = {{"timeCount2", c.stored}};
        boot();
        toLevel(2);
        wait(1000);
        EXPECT_EQ(root().timeCount[2], c.after) << c.stored;
    }
}

TEST_F(Shell, PreloaderCountsAFrameAtATimeThenWaits1000ms) {
    boot();
    // One frame short of the end: the count is 99 and loadingVar is still off. The hundredth frame
    // turns it on and starts the delay, which the waits of 999 and 1 ms then pin to the
    // millisecond.
    frames(99);
    auto pre = at("preloader");
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->num("loadedval"), 99);
    EXPECT_FALSE(pre->flag("loadingVar"));
    frames(1);
    EXPECT_EQ(pre->num("loadedval"), 100);
    EXPECT_TRUE(pre->flag("loadingVar"));
    wait(999);
    EXPECT_EQ(root().currentFrame(), 1);
    wait(1);
    EXPECT_EQ(root().currentLabel(), "playPage");
    EXPECT_FALSE(at("preloader"));
}

TEST_F(Shell, PreloaderFollowsALoadStillRunning) {
    boot();
    rt->loader = {1, 8};  // 12.5 % rounds up to 13
    // More frames than the 13 needed, to show that the count stops at the loaded share and does
    // not run ahead of it.
    frames(40);
    auto pre = at("preloader");
    EXPECT_EQ(pre->num("txtPerct"), 13);
    EXPECT_EQ(pre->num("loadedval"), 13);
    rt->loader = {8, 8};
    // From 13, 86 frames at one count a frame give 99, so a finished load does not make the count
    // jump. One frame more reaches 100.
    frames(86);
    EXPECT_EQ(pre->num("loadedval"), 99);
    frames(1);
    EXPECT_TRUE(pre->flag("loadingVar"));
    wait(1000);
    EXPECT_EQ(root().currentLabel(), "playPage");
}

// ---------------------------------------------------------------- level select

TEST_F(Shell, LevelSelectOpensByTheUnlockCount) {
    struct Case {
        double selectCnt;
        double x;
        // The names run against the level numbers: nextlevel leads towards 60, the page of tiles 1
        // and 2, and is hidden there; prevlevel leads towards -3000, the page of tiles 7 and 8,
        // and is hidden there.
        bool next, prev;
        int open;  // tiles 1..open are open
    };
    const Case cases[] = {
        {1, 60, false, true, 1},      {2, 60, false, true, 2},      {3, -1000, true, true, 3},
        {4, -1000, true, true, 4},    {5, -2000, true, true, 5},    {6, -2000, true, true, 6},
        {7, -3000, true, false, 7},   {8, -3000, true, false, 8},
        {1e9, 60, true, true, 8},  // beyond the strip: the strip's tiles, and no endless loop
    };
    // Two tiles share a page, so counts 3 and 4 both open at -1000 and 5 and 6 at -2000. The step
    // from 60 to -1000 is 1060 wide, the others 1000, so a position cannot be had by multiplying
    // one page width.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selectCnt " << c.selectCnt);
        stored = {{"selectCnt", c.selectCnt}};
        toLevelSelect();
        EXPECT_EQ(strip()->x, c.x);
        EXPECT_NEAR(strip()->y, -24.9, 1e-9);
        EXPECT_EQ(at("nextlevel")->visible, c.next);
        EXPECT_EQ(at("prevlevel")->visible, c.prev);
        for (int k = 1; k <= 8; ++k) {
            auto t = strip()->child("levl" + std::to_string(k));
            ASSERT_TRUE(t);
            // An open tile shows frame 2 and has the press handler; a closed one shows frame 1 and
            // has none, so the missing handler is what keeps a locked level from starting.
            bool open = k <= c.open;
            EXPECT_EQ(t->currentFrame(), open ? 2 : 1) << "tile " << k;
            EXPECT_EQ(t->hasHandler(Ev::Press, &root(), "levelSelected"), open) << "tile " << k;
        }
    }
}

TEST_F(Shell, PagingMovesOnePageAndIgnoresPressesWhileMoving) {
    toLevelSelect();
    press("nextlevel");  // from page 3
    EXPECT_TRUE(at("nextlevel")->visible);
    EXPECT_TRUE(at("prevlevel")->visible);
    // Half of the 1000 ms move, so the strip is between two pages when the next press comes.
    wait(500);
    double mid = strip()->x;
    EXPECT_LT(mid, -1000);
    EXPECT_GT(mid, -2000);
    // This press must be dropped: taken, it would carry the strip beyond -1000, where the first
    // move ends.
    press("nextlevel");  // while it moves
    wait(500);
    EXPECT_EQ(strip()->x, -1000);
    press("nextlevel");
    EXPECT_FALSE(at("nextlevel")->visible);  // at once, before the move
    wait(1000);
    EXPECT_EQ(strip()->x, 60);
    // Called directly, because the button is hidden on this page and a finger could not press it.
    // The function itself has to hold the strip at 60.
    root().nextfunction();  // on the end page
    wait(1000);
    EXPECT_EQ(strip()->x, 60);
    for (double want : {-1000.0, -2000.0, -3000.0}) {
        press("prevlevel");
        wait(1000);
        EXPECT_EQ(strip()->x, want);
    }
    EXPECT_TRUE(at("nextlevel")->visible);
    EXPECT_FALSE(at("prevlevel")->visible);
}

TEST_F(Shell, TilePressChoosesTheLevelAndItsPageCountsOnlyAfterAgain) {
    toLevelSelect();
    press("coml.comlevel.levl3");
    EXPECT_EQ(root().lev, 3);
    EXPECT_EQ(root().currentLabel(), "addlevel");
    // Tile 3 lies on the page at -1000, and of the three flags hfj2 is the one that goes up for
    // it.
    EXPECT_FALSE(root().hfj1);
    EXPECT_TRUE(root().hfj2);
    EXPECT_FALSE(root().hfj3);
    wait(100);
    press("options");
    press("optionsPanel.levelSelectBtn");
    // This is the page of the unlock count, 5, and not the -1000 of the level just chosen.
    EXPECT_EQ(strip()->x, -2000);  // no Again yet: the page flag changes nothing

    root().gotoAndStop("escapepage");  // as the end of the last level does
    press("nextbtnn");
    int stops = logged("sound: stop all");
    press("Again_btn");
    EXPECT_TRUE(root().selvar);
    EXPECT_EQ(root().currentLabel(), "playPage");
    EXPECT_EQ(logged("sound: stop all"), stops + 1);
    EXPECT_EQ(rt->device.sound.playing(), 1);  // the title's music afresh, one copy
    press("play_btn");
    // Straight after Again the strip opens on the first page, although level 3 was the last one
    // chosen. The page follows the chosen level from the next choice on.
    EXPECT_EQ(strip()->x, 60);
    EXPECT_FALSE(at("nextlevel")->visible);
    EXPECT_TRUE(at("prevlevel")->visible);

    struct Case {
        int tile;
        double x;
    };
    // The order goes back and forth between pages, so a page flag left up from the level before
    // would open the strip at the wrong place.
    for (const Case& c : {Case{3, -1000}, Case{5, -2000}, Case{2, 60}, Case{4, -1000}, Case{1, 60}}) {
        SCOPED_TRACE(::testing::Message() << "after level " << c.tile);
        press("coml.comlevel.levl" + std::to_string(c.tile));
        wait(100);
        press("options");
        press("optionsPanel.levelSelectBtn");
        EXPECT_EQ(strip()->x, c.x);
    }
}

// ---------------------------------------------------------------- level screen

TEST_F(Shell, LevelScreenMakesAFreshLevel10msAfterEachEntry) {
    toLevelSelect();
    press("coml.comlevel.levl3");
    wait(9);
    EXPECT_EQ(at("cont_mc")->numChildren(), 0);
    wait(1);
    // Held to the end of the test, so the first level's memory is not reused and the later
    // comparison of pointers really tells two levels apart.
    auto first = root().bgClip;
    ASSERT_TRUE(std::dynamic_pointer_cast<StandInLevel>(first));
    EXPECT_EQ(first->parent(), at("cont_mc").get());
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0);
    EXPECT_TRUE(at("options")->visible);
    EXPECT_TRUE(at("options")->buttonMode);

    press("options");
    press("optionsPanel.levelSelectBtn");
    EXPECT_FALSE(first->onStage());  // it left with the screen
    press("coml.comlevel.levl3");
    wait(10);
    EXPECT_NE(root().bgClip, first);
    // One child, so the first level was taken out and the second did not join it.
    EXPECT_EQ(at("cont_mc")->numChildren(), 1);
    // the panel came back closed with the screen
    EXPECT_EQ(at("optionsPanel")->y, -729.5);
}

TEST_F(Shell, LevelScreenLeftAndEnteredWithin10msMakesOneLevel) {
    toLevelSelect();
    press("coml.comlevel.levl3");
    press("options");
    press("optionsPanel.levelSelectBtn");
    press("coml.comlevel.levl3");
    // No time passes by wait() between the two entries, so a delay left over from the first would
    // fall due here along with the second's and put two levels in cont_mc.
    wait(10);
    EXPECT_EQ(at("cont_mc")->numChildren(), 1);
    EXPECT_EQ(root().bgClip->parent(), at("cont_mc").get());
}

TEST_F(Shell, MissingLevelIsTracedAndTheOptionsPanelLeadsBack) {
    stored = {{"selectCnt", 8}};
    toLevel(7);  // the strip's seventh tile: the game has no such level
    EXPECT_TRUE(traced("no level \"level7\""));
    // With no level made, bgClip stays null, and the options panel must open, close and lead back
    // without one.
    EXPECT_EQ(root().bgClip, nullptr);
    EXPECT_EQ(at("cont_mc")->numChildren(), 0);
    press("options");
    wait(500);
    press("optionsPanel.closeOp");
    EXPECT_EQ(root().tId[1] + root().tId[2] + root().tId[3] + root().tId[4] + root().tId[5], 0);  // nothing stands there to count seconds for
    wait(500);
    press("options");
    wait(500);
    press("optionsPanel.levelSelectBtn");
    EXPECT_EQ(root().currentLabel(), "levelpage");
}

// ---------------------------------------------------------------- options panel and level timer

TEST_F(Shell, OptionsPanelStopsTheLevelTimerWhileOpen) {
    toLevel(3);
    wait(5000);
    EXPECT_EQ(root().timeCount[3], 5);
    // Loads and shows are added up because opening the panel asks for an ad once, and whether that
    // loads or shows one depends on an ad being ready.
    int asked = logged("ads1: load interstitial") + logged("ads1: show interstitial");
    press("options");
    EXPECT_EQ(logged("ads1: load interstitial") + logged("ads1: show interstitial"), asked + 1);
    EXPECT_TRUE(at("stopPanel")->visible);
    wait(600);  // the slide ends on the frame after 0.5 s
    EXPECT_EQ(at("optionsPanel")->x, 556.5);
    EXPECT_EQ(at("optionsPanel")->y, 250.5);
    // With the 600 ms before, the panel has been open for 5.5 seconds, and the count still stands
    // at the 5 from before it opened.
    wait(4900);
    EXPECT_EQ(root().timeCount[3], 5);
    press("optionsPanel.closeOp");
    press("optionsPanel.closeOp");  // a second click while the panel slides out
    EXPECT_FALSE(at("stopPanel")->visible);
    wait(3000);
    // Five seconds before the panel and three after it make 8. A second timer started by the
    // second click would have made it 11.
    EXPECT_EQ(root().timeCount[3], 8);  // one timer, not two
    EXPECT_EQ(at("optionsPanel")->y, -729.5);
    // The timers of all five levels are added up, so one started under another level's number
    // would show too.
    int running = 0;
    for (int k = 1; k <= 5; ++k) running += rt->timers.active(root().tId[k]);
    EXPECT_EQ(running, 1);
}

TEST_F(Shell, ClosingThePanelAfterTheLevelEndedStartsNoTimer) {
    toLevel(3);
    wait(2000);
    press("options");
    // scoreFunc stops the level's timer for good. Closing the panel normally starts the timer
    // again, so the close has to tell a paused level from an ended one.
    root().scoreFunc(3);  // the level's end comes while the panel is open
    press("optionsPanel.closeOp");
    wait(3000);
    EXPECT_EQ(root().timeCount[3], 2);
    EXPECT_FALSE(rt->timers.active(root().tId[3]));
    // a new level made by the level screen counts again, through the panel too
    root().gotoAndStop("levelpage");
    press("coml.comlevel.levl3");
    // 10 ms until the level is made and 1000 ms to its first tick, which takes the count from 2 to
    // 3.
    wait(1010);
    EXPECT_EQ(root().timeCount[3], 3);
    press("options");
    press("optionsPanel.closeOp");
    wait(1000);
    EXPECT_EQ(root().timeCount[3], 4);
}

TEST_F(Shell, MenuAndLevelSelectLeaveTheTimerStopped) {
    for (const char* button : {"menuBtn", "levelSelectBtn"}) {
        SCOPED_TRACE(button);
        // Boots anew for each button, so both rounds start from 0 seconds and reach 2 before the
        // panel opens.
        toLevel(3);
        wait(2000);
        press("options");
        int stops = logged("sound: stop all");
        press(std::string("optionsPanel.") + button);
        EXPECT_FALSE(at("stopPanel")->visible);
        EXPECT_FALSE(rt->timers.active(root().tId[3]));
        wait(3000);
        EXPECT_EQ(root().timeCount[3], 2);
        if (std::string(button) == "menuBtn") {
            EXPECT_EQ(root().currentLabel(), "playPage");
            // Going to the title stops the sounds once and starts the music again, which leaves
            // one copy playing and not two.
            EXPECT_EQ(logged("sound: stop all"), stops + 1);
            EXPECT_EQ(rt->device.sound.playing(), 1);  // the title's one copy
            press("play_btn");
        }
        // a new level goes on from the root's seconds
        press("coml.comlevel.levl3");
        // The root keeps the 2 seconds of the level that was left, so the new level's first tick
        // gives 3.
        wait(10 + 1000);
        EXPECT_EQ(root().timeCount[3], 3);
    }
}

TEST_F(Shell, SoundToggleAndTheTitleMusic) {
    toLevel(3);
    EXPECT_EQ(rt->device.sound.playing(), 1);
    press("options");
    wait(500);
    press("optionsPanel.sound");
    EXPECT_EQ(at("optionsPanel.sound")->currentFrame(), 2);
    // Both flags go up with the sound off and come down together when it is switched on again.
    EXPECT_TRUE(root().pauseSoundVar);
    EXPECT_TRUE(root().soundVar);
    EXPECT_EQ(rt->device.sound.playing(), 0);
    press("optionsPanel.closeOp");
    wait(500);
    press("options");
    // The button must still show its second frame when the panel comes back, since the sound is
    // still off.
    EXPECT_EQ(at("optionsPanel.sound")->currentFrame(), 2);
    int plays = logged("sound: play bgSound");
    press("optionsPanel.menuBtn");  // the title with the sound off starts no music
    EXPECT_EQ(logged("sound: play bgSound"), plays);
    EXPECT_EQ(rt->device.sound.playing(), 0);

    press("play_btn");
    press("coml.comlevel.levl3");
    wait(10);
    press("options");
    wait(500);
    press("optionsPanel.sound");
    EXPECT_EQ(at("optionsPanel.sound")->currentFrame(), 1);
    EXPECT_FALSE(root().pauseSoundVar);
    EXPECT_FALSE(root().soundVar);
    // One play more than before the title was passed, so neither the title nor the level screen
    // started the music while the sound was off.
    EXPECT_EQ(logged("sound: play bgSound"), plays + 1);
    EXPECT_EQ(rt->device.sound.playing(), 1);
}

TEST_F(Shell, WalkthroughOpensTheChosenLevelsAddress) {
    toLevel(3);
    press("options");
    wait(500);
    press("optionsPanel.walk_mc");
    // The list counts from 0, so level 3 has entry 2.
    std::string want = rt->settings["walkthroughs"][2].get<std::string>();
    EXPECT_EQ(logged("browser: open " + want), 1);
    EXPECT_FALSE(rt->timers.active(root().tId[3]));  // still paused while the panel is open
}

// ---------------------------------------------------------------- scores and the store

TEST_F(Shell, ScoreIsFiveMillionOverTheSeconds) {
    boot();
    struct Case {
        int seconds, score;
    };
    // The quotient is cut, not rounded: 5000000 / 300 is 16666.67 and gives 16666, and 2000000
    // seconds give 2 from 2.5. Zero seconds give a score of 0 in place of a division by zero.
    for (const Case& c : {Case{300, 16666}, Case{500, 10000}, Case{1, 5000000}, Case{7, 714285},
                          Case{2000000, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.seconds);
        root().timeCount[2] = c.seconds;
        // The timer is started so that the last check of the round means something: scoreFunc must
        // stop it as well as work out the score.
        root().startLevelTimer(2);
        root().scoreFunc(2);
        EXPECT_EQ(root().gameScore[2], c.score);
        EXPECT_FALSE(rt->timers.active(root().tId[2]));
    }
}

TEST_F(Shell, IncFuncKeepsTheFirstScoreAndTimeForGood) {
    boot();
    root().lev = 2;
    root().timeCount[2] = 300;
    root().scoreFunc(2);
    root().incFunc();
    EXPECT_EQ(flushed("gameScore2"), 16666);
    EXPECT_EQ(flushed("timeCount2"), 300);
    EXPECT_EQ(flushed("selectCnt"), 5);

    root().timeCount[2] = 500;  // a later finish of the same level
    // The root now holds the new score, 5000000 / 500 = 10000. incFunc then finds 16666 and 300 in
    // the store and puts those back in the root rather than writing over them.
    root().scoreFunc(2);
    EXPECT_EQ(root().gameScore[2], 10000);
    root().timeCount[4] = 42;  // a level left through the options panel
    // lev is still 2, yet level 4's 42 seconds are stored too, so incFunc sees to the other
    // levels' times and not just the current one's.
    root().incFunc();
    EXPECT_EQ(root().gameScore[2], 16666);
    EXPECT_EQ(root().timeCount[2], 300);
    EXPECT_EQ(flushed("gameScore2"), 16666);
    EXPECT_EQ(flushed("timeCount2"), 300);
    EXPECT_EQ(flushed("timeCount4"), 42);
    EXPECT_EQ(flushed("gameScore4"), std::nullopt);  // its score is still 0
}

TEST_F(Shell, IncFuncRaisesTheUnlockCountBelowSeven) {
    struct Case {
        std::optional<double> stored;
        int lev;
        double want;
    };
    const Case cases[] = {{std::nullopt, 2, 5}, {2, 4, 5}, {5, 1, 5}, {3, 2, 3}};
    // The count becomes the finished level's number plus one, unless it is higher already: 2 with
    // level 4 finished rises to 5, 5 with level 1 stays 5, and 3 with level 2 stays 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.lev);
        stored.clear();
        if (c.stored) stored["selectCnt"] = *c.stored;
        boot();
        root().lev = c.lev;
        root().incFunc();
        EXPECT_EQ(root().selectCnt, c.want);
        EXPECT_EQ(flushed("selectCnt"), c.want);
    }
    // from 7 on the count is left alone, in the root and in the store
    stored = {{"selectCnt", 7}};
    boot();
    // Set without a flush and different from the root's 7. incFunc's own flush then writes this 2
    // out, which shows that it did not set the key itself.
    store().set("selectCnt", 2);
    root().lev = 4;
    root().incFunc();
    EXPECT_EQ(root().selectCnt, 7);
    EXPECT_EQ(flushed("selectCnt"), 2);
}

TEST_F(Shell, AgainReloadsTheStoredScoresAndTimes) {
    stored = {{"gameScore2", 16666}, {"timeCount2", 300}, {"selectCnt", 3}};
    boot();
    root().timeCount[2] = 450;  // seconds since the last store write
    root().timeCount[3] = 20;   // a level with nothing stored
    root().gameScore[2] = 1;
    root().selectCnt = 4;
    // Stored values replace the root's, so level 2 goes back from 450 to 300 seconds. Level 3 has
    // nothing stored and keeps its 20 rather than falling to 0.
    root().final_refresh();
    EXPECT_EQ(root().timeCount[2], 300);
    EXPECT_EQ(root().gameScore[2], 16666);
    EXPECT_EQ(root().timeCount[3], 20);
    EXPECT_EQ(root().selectCnt, 4);  // not reloaded
}

TEST_F(Shell, ScoreScreenShowsTheTotals) {
    struct Case {
        int t1, t2, s2, s5;
        const char* time;
        const char* score;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "00:00", "0"},
        {60, 5, 16666, 3, "01:05", "16669"},
        {5999, 1, 0, 0, "100:00", "0"},
        {9, 0, 0, 0, "00:09", "0"},
        {3599, 0, 7, 0, "59:59", "7"},
    };
    // The totals run over the levels: 60 + 5 seconds show as 01:05 and 16666 + 3 points as 16669.
    // Minutes do not turn into hours, so 6000 seconds show as 100:00.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // A new run for each case, so the counters a case does not set are 0 and add nothing to
        // its totals.
        toTitle();
        root().timeCount[1] = c.t1;
        root().timeCount[2] = c.t2;
        root().gameScore[2] = c.s2;
        root().gameScore[5] = c.s5;
        root().gotoAndStop("scorepage");
        EXPECT_EQ(at("totaltime_mc")->text, c.time);
        EXPECT_EQ(at("totalscore_mc")->text, c.score);
        EXPECT_TRUE(rt->tweens.running(at("newlevel_mc").get()));
    }
    EXPECT_EQ(Mainclass::minutesAndSeconds(65), "01:05");
    EXPECT_EQ(Mainclass::minutesAndSeconds(6000), "100:00");
}

TEST_F(Shell, ScoreScreenRecomputesOnEveryEntry) {
    toTitle();
    root().timeCount[2] = 61;
    root().gotoAndStop("escapepage");
    press("nextbtnn");
    EXPECT_EQ(at("totaltime_mc")->text, "01:01");
    press("backbtnn");
    EXPECT_EQ(root().currentLabel(), "escapepage");
    // Added between two visits: 61 + 60 = 121 seconds, so the text has to change from 01:01 to
    // 02:01 on the second entry.
    root().timeCount[3] = 60;
    press("nextbtnn");
    EXPECT_EQ(at("totaltime_mc")->text, "02:01");
}

// ---------------------------------------------------------------- ads, activation, rating

TEST_F(Shell, AdTickShowsAnAdEvery20CountsWithoutAPress) {
    toLevelSelect();
    // The tick comes every 3000 ms, so 57000 ms make 19 counts and the next tick, at 60000, shows
    // the ad. The count then starts over, and the second ad takes another full minute.
    wait(57000);
    EXPECT_EQ(root().adCnt, 19);
    EXPECT_EQ(logged("ads2: show ad"), 0);
    wait(3000);
    EXPECT_EQ(logged("ads2: show ad"), 1);
    wait(60000);
    EXPECT_EQ(logged("ads2: show ad"), 2);
    // Ten ticks, half the way to an ad. The press throws them away, and the next ad again takes 20
    // counts from there.
    wait(30000);
    tapNothing();  // any press starts the count over
    EXPECT_EQ(root().adCnt, 0);
    wait(57000);
    EXPECT_EQ(logged("ads2: show ad"), 2);
    wait(3000);
    EXPECT_EQ(logged("ads2: show ad"), 3);
}

TEST_F(Shell, AdTickCountsOnlyWhileActiveAndNoAdShows) {
    toLevelSelect();
    wait(3000);
    EXPECT_EQ(root().adCnt, 1);
    rt->deactivate();
    EXPECT_TRUE(root().adTimer);
    // Time for three ticks, none of which may count while the app is inactive; adTimer being true
    // marks that state.
    wait(9000);
    EXPECT_EQ(root().adCnt, 1);
    rt->activate();
    EXPECT_FALSE(root().adTimer);
    rt->device.ads2.raiseShown();
    EXPECT_TRUE(root().adDisplay);
    wait(9000);
    EXPECT_EQ(root().adCnt, 1);
    rt->device.ads2.raiseHidden();
    wait(3000);
    // The count goes on from 1: neither the pause nor the ad shown in between set it back.
    EXPECT_EQ(root().adCnt, 2);
    // the title stops the tick and its press handler
    root().gotoAndStop("playPage");
    EXPECT_FALSE(rt->timers.active(root().adId));
    EXPECT_FALSE(rt->stage->hasHandler(Ev::Press, &root(), "checkClickFun"));
    EXPECT_EQ(root().adCnt, 0);
}

TEST_F(Shell, DeactivationStopsSoundsFromTheTitleUntilTheEscapeScreen) {
    toLevel(3);
    int stops = logged("sound: stop all");
    rt->deactivate();
    EXPECT_EQ(logged("sound: stop all"), stops + 1);
    // The text names no sound, so a restart of any of them would raise this count.
    int plays = logged("sound: play");
    rt->activate();
    EXPECT_EQ(logged("sound: play"), plays);  // nothing restarts
    root().gotoAndStop("escapepage");
    // After the escape screen deactivation has no effect here: the sounds are not stopped again,
    // adTimer stays off and the ad tick is no longer running.
    rt->deactivate();
    EXPECT_EQ(logged("sound: stop all"), stops + 1);
    EXPECT_FALSE(root().adTimer);
    EXPECT_FALSE(rt->timers.active(root().adId));
}

TEST_F(Shell, InterAdFunShowsWhenReadyAndLoadsOtherwise) {
    boot();
    root().interAdFun();
    root().interAdFun();
    EXPECT_EQ(logged("ads1: load interstitial"), 2);
    EXPECT_EQ(logged("ads1: show interstitial"), 0);
    rt->device.ads1.answerReady = true;
    // Before this, two calls with nothing ready made two loads. Now the calls show, load and show
    // in turn, which makes two shows and a third load.
    root().interAdFun();  // one is ready
    root().interAdFun();  // used up: loads another
    root().interAdFun();
    EXPECT_EQ(logged("ads1: show interstitial"), 2);
    EXPECT_EQ(logged("ads1: load interstitial"), 3);
}

TEST_F(Shell, FirstTitleSetsUpTheExtensionsOnce) {
    toTitle();
    for (const char* line : {"ads1: set keys", "ads1: show banner", "rating: create", "ads2: log level info",
                             "ads2: publisher key set", "ads2: preload"})
        EXPECT_EQ(logged(line), 1) << line;
    EXPECT_EQ(rt->device.ads1.bannerKey, rt->settings["ads"]["bannerUnit"].get<std::string>());
    EXPECT_EQ(rt->device.ads1.interstitialKey, rt->settings["ads"]["interstitialUnit"].get<std::string>());
    EXPECT_TRUE(rt->device.ads2.hasPublisherKey());
    std::string key = rt->settings["ads"]["publisherKey"].get<std::string>();
    // The key itself must not appear in the device log or in the trace lines; the log says merely
    // that one was set.
    EXPECT_EQ(logged(key), 0);
    for (auto& l : rt->traceLines()) EXPECT_EQ(l.find(key), std::string::npos) << l;
    press("play_btn");
    // A second visit to the title sets up no second banner, but starts the music again, so the
    // plays come to 2.
    root().gotoAndStop("playPage");
    EXPECT_EQ(logged("ads1: show banner"), 1);
    EXPECT_EQ(logged("sound: play bgSound"), 2);
}

TEST_F(Shell, ActivationTellsTheRatingPromptOfALaunchOnArmOnly) {
    for (const char* arch : {"ARM", "x86"}) {
        SCOPED_TRACE(arch);
        // boot() copies opts, so the architecture must be set before it.
        opts.architecture = arch;
        boot();
        rt->activate();  // before the first title: not yet
        EXPECT_EQ(logged("rating: launch"), 0);
        frames(100);
        wait(1000);
        // Noted after start-up, which makes keep-awake calls of its own.
        int awake = rt->device.app.keepAwakeCalls();
        rt->deactivate();
        rt->activate();
        // Activated again with no deactivation between; on ARM this counts as a launch too, hence
        // 2.
        rt->activate();
        bool arm = std::string(arch) == "ARM";
        EXPECT_EQ(logged("rating: launch"), arm ? 2 : 0);
        EXPECT_EQ(rt->device.app.keepAwakeCalls(), awake + (arm ? 2 : 0));
    }
}

TEST_F(Shell, EscapeScreenShowsTheRatingPromptUntilRated) {
    toTitle();
    root().gotoAndStop("escapepage");
    EXPECT_EQ(logged("rating: show prompt"), 1);
    // Entering the screen shows the prompt at once, but the button gets its handler after a delay,
    // which the 10 ms below wait out.
    EXPECT_FALSE(at("rate_mc")->hasHandler(Ev::Click, &root(), "rateFun"));
    wait(10);
    press("rate_mc");
    EXPECT_EQ(logged("rating: show prompt"), 2);
    press("nextbtnn");
    press("backbtnn");  // the escape screen's script runs again
    EXPECT_EQ(logged("rating: show prompt"), 3);
    // From here neither the button nor a new entry may show the prompt, so the count stays at 3.
    rt->device.rating.rated = true;
    wait(10);
    press("rate_mc");
    press("nextbtnn");
    press("backbtnn");
    EXPECT_EQ(logged("rating: show prompt"), 3);
}

// ---------------------------------------------------------------- back key and exit dialog

TEST_F(Shell, BackKeyShowsTheExitDialogAndNoFadesItOut) {
    toTitle();
    rt->backKey();
    auto d = at("gamesClose_mc");
    EXPECT_TRUE(d->visible);
    EXPECT_EQ(d->alpha, 1);
    EXPECT_NEAR(d->x, 521.95, 1e-9);
    EXPECT_NEAR(d->y, 287.25, 1e-9);
    EXPECT_FALSE(rt->device.app.quitting());
    press("gamesClose_mc.no_btn");
    // Part of the way through the fade: the dialog can still be seen but is no longer at full
    // alpha.
    wait(300);
    EXPECT_TRUE(d->visible);
    EXPECT_LT(d->alpha, 1);
    rt->backKey();  // asked for again while it fades
    // Long enough for the first fade to have ended. Had it gone on, it would have hidden the
    // dialog that the back key had just brought back.
    wait(1000);
    EXPECT_TRUE(d->visible);
    EXPECT_EQ(d->alpha, 1);
    press("gamesClose_mc.no_btn");
    wait(700);
    EXPECT_FALSE(d->visible);
    // Once faded, the dialog is also moved to y 1500, so it is put away by place as well as by
    // visibility.
    EXPECT_EQ(d->y, 1500);
}

TEST_F(Shell, ExitDialogBlocksNothingAndYesQuits) {
    toTitle();
    rt->backKey();
    press("play_btn");  // under the dialog, beside its buttons
    EXPECT_EQ(root().currentLabel(), "levelpage");
    int stops = logged("sound: stop all");
    press("gamesClose_mc.yes_btn");
    EXPECT_EQ(logged("sound: stop all"), stops + 1);
    EXPECT_TRUE(rt->device.app.quitting());
}

// ---------------------------------------------------------------- more-games panel

TEST_F(Shell, MoreGamesPanelScrollsBetweenItsEnds) {
    toTitle();
    press("more_btn");
    wait(700);
    EXPECT_EQ(at("gamesPanel_mc")->y, 364);
    auto list = at("gamesPanel_mc.clip_mc");
    auto up = at("gamesPanel_mc.up_mc"), down = at("gamesPanel_mc.down_mc");
    EXPECT_FALSE(down->visible);
    EXPECT_TRUE(up->visible);
    EXPECT_TRUE(rt->tweens.running(up.get()));  // the arrows pulse

    press("gamesPanel_mc.up_mc");
    EXPECT_TRUE(down->visible);
    press("gamesPanel_mc.up_mc");  // while the list moves: no second move
    wait(500);
    EXPECT_EQ(list->y, 1030 - 162);
    int moves = 1;
    // The bound on moves ends the loop should the arrow not hide, so a fault fails the checks
    // below instead of hanging the test.
    while (up->visible && moves < 30) {
        press("gamesPanel_mc.up_mc");
        wait(500);
        ++moves;
    }
    // Thirteen steps of 162 from 1030: 1030 - 2106 = -1076.
    EXPECT_EQ(list->y, -1076);
    EXPECT_EQ(moves, 13);  // the press at -914 moves the list and hides the arrow
    while (down->visible && moves < 60) {
        press("gamesPanel_mc.down_mc");
        wait(500);
        ++moves;
    }
    EXPECT_EQ(list->y, 1030);
    EXPECT_EQ(moves, 27);  // back in 13 moves, then a press at 1030 only hides the arrow
    EXPECT_TRUE(up->visible);

    press("gamesPanel_mc.close_mc");
    wait(700);
    EXPECT_EQ(at("gamesPanel_mc")->y, 1500);
}

TEST_F(Shell, MoreGamesLinksOpenTheirOwnStorePages) {
    toTitle();
    auto list = at("gamesPanel_mc.clip_mc");
    for (int k = 1; k <= 17; ++k) {
        auto link = list->child("link" + std::to_string(k));
        ASSERT_TRUE(link);
        // The event goes straight to the link, without a hit test, since the panel is still closed
        // and a finger could not reach any of the links.
        plat::Event e;
        e.type = Ev::Press;
        e.target = link.get();
        link->dispatchHere(e);
        std::string want = rt->settings["storePages"][k - 1].get<std::string>();
        // Exactly one opening at the time of its press, so no earlier link led to the same page.
        EXPECT_EQ(logged("browser: open " + want), 1) << "link " << k;
    }
    // the first four stand in the list's window at the start, the rest under its covers
    press("more_btn");
    wait(700);
    press("gamesPanel_mc.clip_mc.link4");
    EXPECT_EQ(logged("browser: open " + rt->settings["storePages"][3].get<std::string>()), 2);
    // The list has not been scrolled, so the middle of the fifth link lies beneath the lower
    // cover, and the cover is what a press there would hit.
    auto p = list->child("link5")->bounds().centre();
    EXPECT_EQ(rt->stage->hitTest(p)->name(), "coverBottom");
}

TEST_F(Shell, MoreGamesPanelIsOnTheScoreScreenToo) {
    toTitle();
    root().gotoAndStop("scorepage");
    EXPECT_EQ(at("gamesPanel_mc")->y, 1500);
    press("more_btn");
    wait(700);
    EXPECT_EQ(at("gamesPanel_mc")->y, 364);
}

}  // namespace
