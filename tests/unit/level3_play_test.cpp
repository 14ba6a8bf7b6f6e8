// Level 3's own mechanisms on the game's assets and shell: the swap puzzle, the memory puzzle, the
// hole pop-up cycle, the gun-loading clip and the no-bullet notice. Each test opens level 3, sets the
// flags that lead to the scene it needs and goes there, as the level's own restores would show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/gunload.h"
#include "engine/popup.h"
#include "levels/level3/level3.h"
#include "tests/unit/level_fixture.h"
#include "shell/mainclass.h"
#include "nature/names.h"

namespace {

using plat::ClipPtr;

using nature::str;

struct Level3 : LevelOnStage<level3::level3> {
    void SetUp() override { open(1); }
    void open(uint64_t seed) { LevelOnStage::open(3, std::nullopt, seed); }

    int interstitials() const {
        int n = 0;
        for (auto& l : rt->device.log.lines()) n += l.find("ads1: load interstitial") != std::string::npos;
        return n;
    }
    bool held(int item) const {
        for (int k = 1; k <= 30; ++k)
            if (level->slot(k)->num("objId") == item) return true;
        return false;
    }
};

// ---------------------------------------------------------------- swap puzzle

struct SwapPuzzle : Level3 {
    ClipPtr puzzle() const { return at("swappuzz.puzzlecswap"); }
    ClipPtr tile(int k) const { return puzzle()->child("s" + str(k)); }
    void show() {
        set({"use4"});
        go("s14");
        wait(0);  // the deal
        ASSERT_TRUE(puzzle());
    }
    std::vector<int> frames() const {
        std::vector<int> f;
        for (int k = 1; k <= 9; ++k) f.push_back(tile(k)->currentFrame());
        return f;
    }
};

TEST_F(SwapPuzzle, EveryDealIsAPermutationThatTwoPressesAtATimeSortOut) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        open(seed);
        show();
        auto f = frames();
        std::vector<int> sorted = f;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        int ads = interstitials();
        for (int k = 1; k <= 9 && !level->flag("openswap"); ++k) {
            if (tile(k)->currentFrame() == k) continue;
            int j = k + 1;
            while (tile(j)->currentFrame() != k) ++j;
            ASSERT_FALSE(puzzle()->flag("count"));
            int fk = tile(k)->currentFrame();
            ASSERT_TRUE(press(tile(k)));
            // the first of a pair moves nothing and marks nothing
            EXPECT_EQ(tile(k)->currentFrame(), fk);
            EXPECT_TRUE(tile(k)->filters.empty());
            ASSERT_TRUE(press(tile(j)));
            EXPECT_EQ(tile(k)->currentFrame(), k);
            EXPECT_EQ(tile(j)->currentFrame(), fk);
            wait(0);
        }
        EXPECT_EQ(frames(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // the interstitial at the solving press, the flag 300 ms later
        EXPECT_EQ(interstitials(), ads + 1);
        EXPECT_FALSE(level->flag("openswap"));
        for (int k = 1; k <= 9; ++k) {
            EXPECT_FALSE(tile(k)->buttonMode);
            EXPECT_FALSE(tile(k)->hasHandlers(plat::Ev::Press));
        }
        wait(300);
        EXPECT_TRUE(level->flag("openswap"));
        EXPECT_EQ(at("swappuzz")->currentFrame(), 3);
        EXPECT_TRUE(at("swappuzz.object6")->shown());
    }
}

TEST_F(SwapPuzzle, TheSameTileTwiceEndsThePairAndChangesNothing) {
    show();
    auto before = frames();
    int k = before[0] == 1 ? 2 : 1;  // a tile whose press cannot solve
    ASSERT_TRUE(press(tile(k)));
    EXPECT_TRUE(puzzle()->flag("count"));
    ASSERT_TRUE(press(tile(k)));
    EXPECT_FALSE(puzzle()->flag("count"));
    EXPECT_EQ(frames(), before);
}

TEST_F(SwapPuzzle, PressesBeforeTheDealDoNothing) {
    set({"use4"});
    go("s14");
    ASSERT_TRUE(puzzle());
    EXPECT_FALSE(tile(1)->hasHandlers(plat::Ev::Press));
    press(tile(1));
    EXPECT_FALSE(puzzle()->flag("count"));
    wait(0);
    EXPECT_TRUE(tile(1)->hasHandlers(plat::Ev::Press));
}

TEST_F(SwapPuzzle, LeavingWithAPickPendingDealsAfreshOnReturn) {
    show();
    ASSERT_TRUE(press(tile(3)));
    ASSERT_TRUE(puzzle()->flag("count"));
    auto old = puzzle();
    ASSERT_TRUE(press("backbtn"));
    go("s14");
    wait(0);
    EXPECT_NE(puzzle(), old);
    EXPECT_FALSE(puzzle()->flag("count"));
}

TEST_F(SwapPuzzle, ASolveLeftBehindStillCountsButDoesNotPullThePlayerBack) {
    show();
    for (int k = 1; k <= 9; ++k) tile(k)->gotoAndStop(k == 1 ? 2 : k == 2 ? 1 : k);
    ASSERT_TRUE(press(tile(1)));
    ASSERT_TRUE(press(tile(2)));
    ASSERT_TRUE(press("backbtn"));
    ASSERT_EQ(level->currentLabel(), "bg1");
    wait(300);
    EXPECT_TRUE(level->flag("openswap"));
    EXPECT_EQ(level->currentLabel(), "bg1");
    // the room's wide view shows it open from its next entry
    go("s2");
    go("bg1");
    EXPECT_EQ(at("swappuzz")->currentFrame(), 3);
}

// ---------------------------------------------------------------- memory puzzle

struct MemoryPuzzle : Level3 {
    ClipPtr puzzle() const { return at("knifecup.zoobiee"); }
    ClipPtr card(int k) const { return puzzle()->child("puz")->child("s" + str(k)); }
    int face(int k) const { return static_cast<int>(card(k)->num("prob")); }
    void show() {
        set({"ph8", "ph9", "ph10"});
        go("s25");
        ASSERT_EQ(at("knifecup")->currentFrame(), 4);
        ASSERT_TRUE(puzzle());
    }
    // the cards of the deal by face
    std::map<int, std::vector<int>> byFace() const {
        std::map<int, std::vector<int>> m;
        for (int k = 1; k <= 12; ++k) m[face(k)].push_back(k);
        return m;
    }
    int ccnt() const { return static_cast<int>(puzzle()->num("ccnt")); }
};

TEST_F(MemoryPuzzle, TheDealShowsSixFacesTwiceForOneAndAHalfSeconds) {
    for (uint64_t seed : {1u, 7u, 11u}) {
        SCOPED_TRACE(seed);
        open(seed);
        show();
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(card(k)->currentFrame(), 7) << k;
        wait(500);
        auto faces = byFace();
        ASSERT_EQ(faces.size(), 6u);
        for (auto& [f, cards] : faces) {
            EXPECT_GE(f, 1);
            EXPECT_LE(f, 6);
            EXPECT_EQ(cards.size(), 2u) << "face " << f;
            for (int k : cards) EXPECT_EQ(card(k)->currentFrame(), f);
        }
        wait(1499);
        EXPECT_NE(card(1)->currentFrame(), 7);
        wait(1);
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(card(k)->currentFrame(), 7) << k;
    }
}

TEST_F(MemoryPuzzle, PressesBeforeTheDealDoNothing) {
    show();
    press(card(1));
    EXPECT_EQ(card(1)->currentFrame(), 7);
    EXPECT_FALSE(puzzle()->flag("count"));
}

TEST_F(MemoryPuzzle, SixPairsInARunSolveIt) {
    show();
    wait(2000);
    int ads = interstitials();
    int pairs = 0;
    for (auto& [f, cards] : byFace()) {
        ASSERT_TRUE(press(card(cards[0])));
        ASSERT_TRUE(press(card(cards[1])));
        ++pairs;
        EXPECT_EQ(ccnt(), pairs);
        for (int k : cards) {
            EXPECT_EQ(card(k)->currentFrame(), f);
            EXPECT_EQ(card(k)->filters.size(), 1u);
            EXPECT_FALSE(card(k)->buttonMode);
            EXPECT_FALSE(card(k)->hasHandlers(plat::Ev::Press));
        }
        EXPECT_EQ(interstitials(), ads + (pairs == 6));
    }
    EXPECT_FALSE(level->flag("ph11"));
    wait(300);
    EXPECT_TRUE(level->flag("ph11"));
    EXPECT_EQ(at("knifecup")->currentFrame(), 5);
    for (int n = 10; n <= 13; ++n) EXPECT_TRUE(at("knifecup.object" + str(n))->shown()) << n;
}

TEST_F(MemoryPuzzle, AMissTurnsEveryCardBackAndStartsTheRunAgain) {
    show();
    wait(2000);
    auto faces = byFace();
    std::vector<std::vector<int>> pairs;
    for (auto& [f, c] : faces) pairs.push_back(c);
    for (int p = 0; p < 4; ++p) {
        ASSERT_TRUE(press(card(pairs[p][0])));
        ASSERT_TRUE(press(card(pairs[p][1])));
    }
    ASSERT_EQ(ccnt(), 4);
    ASSERT_TRUE(press(card(pairs[4][0])));
    ASSERT_TRUE(press(card(pairs[5][0])));
    EXPECT_EQ(ccnt(), 0);
    EXPECT_EQ(card(pairs[5][0])->currentFrame(), face(pairs[5][0]));
    wait(100);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(card(k)->currentFrame(), 7) << k;
        EXPECT_TRUE(card(k)->filters.empty()) << k;
        EXPECT_TRUE(card(k)->buttonMode) << k;
        EXPECT_TRUE(card(k)->hasHandlers(plat::Ev::Press)) << k;
    }
    // six new pairs are needed
    for (auto& c : pairs) {
        ASSERT_TRUE(press(card(c[0])));
        ASSERT_TRUE(press(card(c[1])));
    }
    wait(300);
    EXPECT_TRUE(level->flag("ph11"));
}

// A card turned up in the 100 ms after a miss is turned down with the others; it can never make a
// pair with itself, whatever is pressed after.
TEST_F(MemoryPuzzle, ACardPressedWhileTheCardsTurnBackIsNeverBothCardsOfAPair) {
    show();
    wait(2000);
    auto faces = byFace();
    std::vector<std::vector<int>> pairs;
    for (auto& [f, c] : faces) pairs.push_back(c);
    ASSERT_TRUE(press(card(pairs[0][0])));
    ASSERT_TRUE(press(card(pairs[1][0])));  // a miss
    int x = pairs[2][0];
    ASSERT_TRUE(press(card(x)));  // in the 100 ms window
    wait(100);
    EXPECT_EQ(card(x)->currentFrame(), 7);
    ASSERT_TRUE(press(card(x)));
    EXPECT_TRUE(card(x)->filters.empty());
    EXPECT_EQ(ccnt(), 0);
    EXPECT_TRUE(puzzle()->flag("count"));
    // its true partner still pairs with it
    ASSERT_TRUE(press(card(pairs[2][1])));
    EXPECT_EQ(ccnt(), 1);
    EXPECT_EQ(card(x)->filters.size(), 1u);
}

TEST_F(MemoryPuzzle, LeavingMidGameDealsAfreshFaceDown) {
    show();
    wait(2000);
    auto faces = byFace();
    auto first = faces.begin()->second;
    ASSERT_TRUE(press(card(first[0])));
    ASSERT_TRUE(press(card(first[1])));
    ASSERT_TRUE(press("backbtn"));
    go("s25");
    ASSERT_EQ(at("knifecup")->currentFrame(), 4);
    EXPECT_EQ(ccnt(), 0);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(card(k)->currentFrame(), 7) << k;
        EXPECT_TRUE(card(k)->filters.empty()) << k;
    }
}

TEST_F(MemoryPuzzle, TheSolvedFlagCountsWhenTheSceneIsLeftBeforeTheExitStep) {
    show();
    wait(2000);
    for (auto& [f, c] : byFace()) {
        ASSERT_TRUE(press(card(c[0])));
        ASSERT_TRUE(press(card(c[1])));
    }
    ASSERT_TRUE(press("backbtn"));
    ASSERT_EQ(level->currentLabel(), "s1");
    wait(300);
    EXPECT_TRUE(level->flag("ph11"));
    EXPECT_EQ(level->currentLabel(), "s1");
    go("s25");
    EXPECT_EQ(at("knifecup")->currentFrame(), 5);
}

// ---------------------------------------------------------------- the hole pop-up

struct HolePopup : Level3 {
    bool running() const { return level->holes.running(); }
    int setid() const { return static_cast<int>(level->num("setid")); }
    // hole k of the room raised and left to reach `frame`
    void raise(int k, int frame) {
        auto h = at("s" + str(k));
        h->gotoAndStop(frame);
    }
};

TEST_F(HolePopup, TheStartTestNeedsABulletLoadedNoHoleShotAndTheRoomShown) {
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        const char* scene;
        bool runs;
    };
    const Case cases[] = {
        {"nothing loaded", {}, "bg1", false},
        {"a bullet loaded", {"use16"}, "bg1", true},
        {"loaded, hole 1 shot", {"use16", "use20"}, "bg1", false},
        {"loaded, hole 2 shot", {"use16", "use21"}, "bg1", false},
        {"loaded, hole 3 shot", {"use16", "use22"}, "bg1", false},
        {"loaded, another scene", {"use16"}, "s1", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(1);
        for (auto* f : c.flags) level->setFlag(f, true);
        go(c.scene);
        level->holeStartTest();
        EXPECT_EQ(running(), c.runs);
    }
}

TEST_F(HolePopup, EveryRoomEntryAfterABulletStartsItAndAnyHotspotStopsIt) {
    set({"use16"});
    go("s2");
    go("bg1");
    EXPECT_FALSE(running());  // startGame comes 0 ms after the room's script
    wait(0);
    ASSERT_TRUE(running());
    int id = setid();
    ASSERT_TRUE(press("hit1"));
    EXPECT_FALSE(running());
    EXPECT_FALSE(rt->timers.active(id));
    EXPECT_EQ(level->currentLabel(), "s2");
}

TEST_F(HolePopup, BulletsLoadedOverTheRoomLeaveOneTimerTickingEveryTwoSeconds) {
    set({"use10", "gvvar"});
    hold(7);
    hold(16);
    level->setNum("gcout", 4);
    ASSERT_EQ(level->currentLabel(), "bg1");
    ASSERT_FALSE(running());
    ASSERT_TRUE(press(level->item(7)));
    wait(1000);
    ASSERT_TRUE(press("panel2_mc.gunload.nextgun"));
    std::set<int> ids;
    for (int b = 1; b <= 4; ++b) {
        ASSERT_TRUE(press(level->item(16))) << b;
        ASSERT_TRUE(press("panel2_mc.gunload.hitobj16")) << b;
        ids.insert(setid());
        if (b < 4) wait(300);
    }
    EXPECT_EQ(ids.size(), 4u);  // each bullet started it afresh...
    for (int id : ids) EXPECT_EQ(rt->timers.active(id), id == setid());  // ...so one runs
    auto raised = [this] {
        int n = 0;
        for (int k = 1; k <= 3; ++k) n += at("s" + str(k))->currentFrame() != 1;
        return n;
    };
    wait(1999);
    EXPECT_EQ(raised(), 0);
    wait(1);
    EXPECT_EQ(raised(), 1);
    std::vector<int> first = level->zoobiearr;
    ASSERT_EQ(first.size(), 3u);
    wait(1990);
    EXPECT_EQ(at("s" + str(first[0]))->currentFrame(), 22);  // run over, stopped
    wait(10);
    EXPECT_LE(at("s" + str(level->zoobiearr[0]))->currentFrame(), 3);  // the next tick, on time
}

TEST_F(HolePopup, ATickRaisesTheFirstHoleOfAFreshDraw) {
    rt->random.fix(0.9);  // draws 3, 2, 1
    set({"use16"});
    level->holeStartTest();
    wait(2000);
    EXPECT_EQ(level->zoobiearr, (std::vector<int>{3, 2, 1}));
    EXPECT_GE(at("s3")->currentFrame(), 2);
    EXPECT_EQ(at("s1")->currentFrame(), 1);
    // the same hole again while it is still in its run starts it again
    raise(3, 12);
    wait(2000);
    EXPECT_LE(at("s3")->currentFrame(), 3);
    // it plays to its stop
    wait(1500);
    EXPECT_EQ(at("s3")->currentFrame(), 22);
    EXPECT_FALSE(at("s3")->isPlaying());
}

TEST_F(HolePopup, ATickAwayFromTheRoomChangesNothing) {
    set({"use16"});
    level->holeStartTest();
    ASSERT_TRUE(running());
    go("s2");  // the way out that is no hotspot: the timer runs on
    wait(4000);
    EXPECT_TRUE(level->zoobiearr.empty());
}

TEST_F(HolePopup, AHotspotRemembersItsHoleOnlyWhileTheFigureIsUp) {
    struct Case {
        int hotspot, hole, frame;
        bool caught;
    };
    const Case cases[] = {
        {17, 1, 6, false}, {17, 1, 7, true},  {17, 1, 21, true}, {17, 1, 22, false},
        {18, 2, 14, true}, {19, 3, 1, false}, {19, 3, 7, true},  {18, 1, 14, false},  // another hole up
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hit" << c.hotspot << " with hole " << c.hole << " on frame " << c.frame);
        open(1);
        level->setFlag("myvar1", true);  // a catch from before
        raise(c.hole, c.frame);
        ASSERT_TRUE(press("hit" + str(c.hotspot)));
        int mine = c.hotspot - 16;
        for (int k = 1; k <= 3; ++k) {
            bool want = c.caught ? k == mine : k == 1;
            EXPECT_EQ(level->flag("myvar" + str(k)), want) << "myvar" << k;
        }
    }
}

TEST_F(HolePopup, AHoleCloseUpShowsTheFigureOnlyForTheLastDrawCaught) {
    struct Case {
        std::vector<int> draw;
        const char* caught;
        const char* scene;
        const char* hole;
        int frame;
    };
    const Case cases[] = {
        {{}, "myvar1", "s34", "hole1", 1},           // no tick yet
        {{1, 2, 3}, "myvar1", "s34", "hole1", 17},
        {{2, 1, 3}, "myvar1", "s34", "hole1", 1},    // caught before, drawn no longer
        {{2, 1, 3}, "myvar2", "s36", "hole2", 17},
        {{3, 1, 2}, "myvar2", "s38", "hole3", 1},
        {{3, 1, 2}, "myvar3", "s38", "hole3", 17},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        open(1);
        level->zoobiearr = c.draw;
        level->setFlag(c.caught, true);
        go(c.scene);
        EXPECT_EQ(at(c.hole)->currentFrame(), c.frame);
    }
}

TEST_F(HolePopup, AShotHoleShowsOpenAndTheHolesRiseNoMore) {
    set({"use16", "use21", "n14"});
    go("s2");
    go("bg1");
    wait(0);
    EXPECT_FALSE(running());
    EXPECT_EQ(at("s2")->currentFrame(), 26);
    EXPECT_FALSE(at("s2.object14")->visible);
    wait(5000);
    EXPECT_EQ(at("s1")->currentFrame(), 1);
    EXPECT_EQ(at("s3")->currentFrame(), 1);
}

TEST_F(HolePopup, TheCycleEndsWithItsLevel) {
    set({"use16"});
    level->holeStartTest();
    int id = setid();
    ASSERT_TRUE(rt->timers.active(id));
    // the options panel's level select takes the level off the stage: the cycle, the level's own
    // step, ends there and raises nothing
    auto* game = shell::Mainclass::instance();
    game->optionsFunc();
    rt->root->gotoAndStop("levelpage");
    ASSERT_FALSE(level->onStage());
    wait(2000);
    EXPECT_FALSE(rt->timers.active(id));
    EXPECT_TRUE(level->zoobiearr.empty());
}

// The generic cycle on its own: one timer at a time, a late tick of a gone cycle does nothing.
TEST_F(HolePopup, ThePopupCycleRunsOneTimerAndStopsWithItsOwner) {
    int ticks = 0;
    auto cycle = std::make_unique<engine::PopupCycle>(*level, [&ticks] { ++ticks; });
    cycle->stop();  // none runs: nothing happens
    EXPECT_FALSE(cycle->running());
    cycle->start();
    int first = setid();
    cycle->start();
    EXPECT_FALSE(rt->timers.active(first));
    EXPECT_TRUE(cycle->running());
    wait(4000);
    EXPECT_EQ(ticks, 2);
    int id = setid();
    cycle.reset();
    EXPECT_FALSE(rt->timers.active(id));
    wait(4000);
    EXPECT_EQ(ticks, 2);
}

// ---------------------------------------------------------------- gun loading and the notice

struct GunLoading : Level3 {
    ClipPtr gun() const { return at("panel2_mc.gunload"); }
    void openGun(int bullets) {
        set({"use10"});
        level->setFlag("gvvar", bullets == 4);
        hold(7);
        hold(16);
        level->setNum("gcout", bullets);
        go("s1");
        ASSERT_TRUE(press(level->item(7)));
        wait(1000);
    }
    void load() {
        ASSERT_TRUE(press(level->item(16)));
        ASSERT_TRUE(press("panel2_mc.gunload.hitobj16"));
    }
};

TEST_F(GunLoading, EachBulletStepsBehindTheBlockerAndLandsOnItsFrame) {
    openGun(4);
    ASSERT_EQ(gun()->currentFrame(), 1);
    ASSERT_TRUE(press("panel2_mc.gunload.nextgun"));
    EXPECT_TRUE(level->flag("ph12"));
    const std::pair<int, const char*> landing[] = {{4, "ph14"}, {6, "ph15"}, {8, "ph16"}, {10, "ph17"}};
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b + 1);
        load();
        EXPECT_EQ(gun()->currentFrame(), landing[b].first - 1);
        EXPECT_TRUE(at("stop_mc")->visible);
        EXPECT_EQ(level->item(16)->child("bullet_txt")->text, str(3 - b));
        // while the step runs nothing of the panel or the bar takes a press
        for (auto& c : {gun(), level->item(7), at("panel2_mc.close2"), at("backbtn")})
            if (c && c->shown()) {
                plat::Clip* hit = rt->stage->hitTest(c->bounds().centre());
                EXPECT_EQ(hit, at("stop_mc").get()) << c->name();
            }
        wait(299);
        EXPECT_EQ(gun()->currentFrame(), landing[b].first - 1);
        wait(1);
        EXPECT_EQ(gun()->currentFrame(), landing[b].first);
        EXPECT_TRUE(level->flag(landing[b].second));
        EXPECT_FALSE(at("stop_mc")->visible);
    }
    EXPECT_FALSE(level->item(16)->visible);
    EXPECT_FALSE(held(16));
    ASSERT_TRUE(press("panel2_mc.gunload.nextgun1"));
    EXPECT_TRUE(level->flag("ph13"));
    EXPECT_EQ(gun()->currentFrame(), 11);
    ASSERT_TRUE(press("panel2_mc.gunload.agigun17"));
    EXPECT_TRUE(level->flag("n17"));
    EXPECT_TRUE(held(17));
    EXPECT_FALSE(at("panel2_mc.gunload.agigun17")->visible);
}

TEST_F(GunLoading, TheGunOpensEarlyButLoadsNothingUntilAllBulletsAreHeld) {
    openGun(3);
    ASSERT_TRUE(press("panel2_mc.gunload.nextgun"));
    EXPECT_EQ(gun()->currentFrame(), 2);
    load();
    EXPECT_FALSE(level->flag("use16"));
    EXPECT_EQ(gun()->currentFrame(), 2);
    EXPECT_EQ(level->num("gcout"), 3);
    EXPECT_FALSE(at("stop_mc")->visible);
}

TEST_F(GunLoading, TheGunKeepsItsStateBetweenOpeningsAndItsIconFollowsIt) {
    struct Case {
        int bullets;  // loaded before the close
        bool shut;
        int icon;
    };
    const Case cases[] = {{0, false, 2}, {1, false, 4}, {2, false, 6}, {3, false, 8}, {4, false, 10}, {4, true, 11}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bullets << " bullets" << (c.shut ? ", shut" : ""));
        open(1);
        openGun(4);
        ASSERT_TRUE(press("panel2_mc.gunload.nextgun"));
        for (int b = 0; b < c.bullets; ++b) {
            load();
            wait(300);
        }
        if (c.shut) {
            ASSERT_TRUE(press("panel2_mc.gunload.nextgun1"));
        }
        int frame = gun()->currentFrame();
        ASSERT_TRUE(press("panel2_mc.close2"));
        EXPECT_EQ(level->item(7)->currentFrame(), c.icon);
        EXPECT_TRUE(level->item(7)->visible);  // the loaded gun is not taken yet
        wait(1000);
        go("bg1");
        go("s1");
        ASSERT_TRUE(press(level->item(7)));
        wait(1000);
        EXPECT_EQ(gun()->currentFrame(), frame);
        if (c.bullets < 4) {
            EXPECT_TRUE(at("panel2_mc.gunload.hitobj16")->shown());
        }
    }
}

TEST_F(GunLoading, TheNoticeSlidesInAndOutAndALaterShowingTakesOver) {
    auto notice = at("no_bullet");
    ASSERT_TRUE(notice);
    hold(7);
    // on frame time, so that a slide's second ends on a rendered frame
    auto frames = [this](int n) {
        for (int k = 0; k < n; ++k) rt->renderFrame();
    };
    auto useGun = [&] {
        ASSERT_TRUE(press(level->item(7)));
        ASSERT_TRUE(press("hitobj10"));
    };
    frames(1);
    // before the figures beyond the gate are down the gun on the axe figure fits no rule
    set({"use6", "use7", "use8"});
    go("s23");
    useGun();
    frames(30);
    EXPECT_NEAR(notice->y, 1129.1, 0.01);
    set({"use9"});
    useGun();
    EXPECT_FALSE(level->flag("use10"));
    EXPECT_EQ(level->dummy(), nullptr);
    EXPECT_TRUE(level->item(7)->filters.empty());
    EXPECT_TRUE(held(7));
    EXPECT_FALSE(at("stop_mc")->visible);
    frames(30);
    EXPECT_NEAR(notice->x, 560.8, 0.01);
    EXPECT_NEAR(notice->y, 313.1, 0.01);
    frames(60);
    EXPECT_NEAR(notice->y, 1129.1, 0.01);
    // a second showing half way in takes over from where the notice stands
    useGun();
    frames(15);
    double half = notice->y;
    EXPECT_GT(half, 313.1);
    EXPECT_LT(half, 1129.1);
    useGun();
    frames(15);
    EXPECT_GT(notice->y, 313.1);  // the first showing would be in by now
    EXPECT_LT(notice->y, half);
    frames(15);
    EXPECT_NEAR(notice->y, 313.1, 0.01);
    frames(30);
    EXPECT_GT(notice->y, 313.1);
    EXPECT_LT(notice->y, 1129.1);
    frames(30);
    EXPECT_NEAR(notice->y, 1129.1, 0.01);
    frames(90);
    EXPECT_NEAR(notice->y, 1129.1, 0.01);
    EXPECT_FALSE(level->flag("use10"));
}

// ---------------------------------------------------------------- the gate of "s16"

struct GateClick : Level3 {
    // The gate of "s16" armed, the gun clicked: the run starts on frame 3 under the blocker.
    void click() {
        set({"use6"});
        go("s15");
        go("s16");
        ASSERT_EQ(at("secbg")->currentFrame(), 2);
        ASSERT_TRUE(press("secbg.clickgun"));
        ASSERT_EQ(at("secbg")->currentFrame(), 3);
    }
    bool blocker() const { return at("stop_mc")->visible; }
};

// Once frame 5 has come, its return to "s15" is the level's: it comes 300 ms later wherever the
// player has gone meanwhile.
TEST_F(GateClick, TheReturnAfterTheLastFrameComesWhereverThePlayerWent) {
    click();
    wait(600);
    ASSERT_EQ(at("secbg")->currentFrame(), 5);
    ASSERT_FALSE(blocker());
    backTwiceToTheRoom();
    expectSceneAfter(300, "s15");
    EXPECT_TRUE(level->flag("ph6"));
    EXPECT_FALSE(blocker());
    wait(1000);
    EXPECT_EQ(level->currentLabel(), "s15");
}

// Left before frame 5, the run never reaches the frame that starts the return: no jump, the
// blocker down, and the next entry of "s16" returns as the flags say.
TEST_F(GateClick, ARunLeftBeforeItsLastFrameTakesNoJump) {
    for (double after : {0.0, 300.0}) {
        SCOPED_TRACE(after);
        click();
        wait(after);
        ASSERT_TRUE(blocker());
        go("bg1");  // as a puzzle's or a clip's step would send it
        EXPECT_FALSE(blocker());
        wait(2000);
        EXPECT_EQ(level->currentLabel(), "bg1");
        EXPECT_TRUE(level->flag("ph6"));
        EXPECT_FALSE(blocker());
        go("s15");
        go("s16");
        EXPECT_EQ(at("secbg")->currentFrame(), 5);
        wait(300);
        EXPECT_EQ(level->currentLabel(), "s15");
        level->setFlag("ph6", false);
        go("bg1");
        wait(0);
    }
}

}  // namespace
