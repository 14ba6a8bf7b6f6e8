// Level 4's own behaviour on the game's assets and shell: the hand puzzle's pop-up cycle with its
// rotation, its wrap and its coin step, the restore of the puzzle's scene, the end of the cycle with
// its level, and the removal handler, the counted item and the man box's returns.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "levels/level4/level4.h"
#include "tests/unit/level_fixture.h"
#include "shell/mainclass.h"

namespace {

using plat::ClipPtr;

// The coin each slot of the hand puzzle takes: slot K holds target K + 6.
constexpr int kCoinOfSlot[] = {0, 13, 10, 16, 12, 8, 11, 15, 9, 14};

struct Level4 : LevelOnStage<level4::level4> {
    void SetUp() override { open(4, 0); }

    ClipPtr slot(int k) const { return at("puzz.puz.s" + std::to_string(k)); }
    // The slot of the board shown that stands up, 0 when none.
    int up() const {
        int found = 0;
        for (int k = 1; k <= level4::kSlots; ++k)
            if (auto s = slot(k); s && s->currentFrame() == 8) found = found ? -1 : k;
        return found;
    }
    int adRequests() const {
        int n = 0;
        for (auto& l : rt->device.log.lines()) n += l.find("ads1:") != std::string::npos;
        return n;
    }
    // The coin of slot k into its target, through the bar and the use rule.
    bool give(int k) {
        hold(kCoinOfSlot[k]);
        if (!press(level->item(kCoinOfSlot[k]))) return false;
        return press(slot(k)->child("hitobj" + std::to_string(k + 6)));
    }
};

// ---------------------------------------------------------------- the rotation

struct RotationCase {
    const char* name;
    std::vector<int> rotation;
    std::vector<int> coinAfterTick;  // the slot given its coin right after each tick, 0 none
    std::vector<int> pops;           // the slot that stands up after each tick, 0 none
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class HandRotation : public Level4, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(HandRotation, EachTickRaisesTheNextSlotOfTheRotation) {
    const RotationCase& c = GetParam();
    level->handarr = c.rotation;
    level->showScene("s9");
    ASSERT_EQ(level->currentLabel(), "s9");
    wait(2000);
    for (size_t t = 0; t < c.pops.size(); ++t) {
        wait(300);
        ASSERT_EQ(up(), c.pops[t]) << "tick " << t + 1;
        int coin = t < c.coinAfterTick.size() ? c.coinAfterTick[t] : 0;
        if (coin) {
            ASSERT_TRUE(give(coin)) << "tick " << t + 1;
            EXPECT_EQ(slot(coin)->currentFrame(), 9);
        }
        wait(1700);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level4, HandRotation,
    ::testing::Values(
        // the last entry of a full rotation is passed over: han runs 0 .. length - 2
        RotationCase{"full", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
        // [a, b, c, d], b popped and given: han stays at 2, which is now d, the last; then back to a
        RotationCase{"second given", {4, 7, 2, 9}, {0, 7}, {4, 7, 9, 4, 2, 4}},
        // [a, b, c, d, e], a popped and given: b moves under han and waits for the next pass
        RotationCase{"first given", {5, 1, 3, 8, 6}, {5}, {5, 3, 8, 1, 3, 8}},
        RotationCase{"one left", {6}, {}, {6, 6, 6}},
        RotationCase{"empty", {}, {}, {0, 0}},
        // every slot given as it pops empties the rotation in nine ticks
        RotationCase{"all given", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 3, 5, 7, 9, 2, 6, 4, 8}, {1, 3, 5, 7, 9, 2, 6, 4, 8, 0}}),
    [](const ::testing::TestParamInfo<RotationCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// ---------------------------------------------------------------- the coin step and the end

TEST_F(Level4, TheNinthCoinStopsTheCycleAndOpensTheBoard400msLater) {
    for (int t = 7; t <= 15; ++t)
        if (t != 9) level->setFlag("use" + std::to_string(t), true);
    level->setNum("myvarin", 8);
    level->handarr = {3};
    level->showScene("s9");
    EXPECT_TRUE(level->hands.running());
    wait(2300);
    ASSERT_EQ(up(), 3);
    int ads = adRequests();
    ASSERT_TRUE(give(3));
    EXPECT_TRUE(level->flag("use9"));
    EXPECT_TRUE(level->flag("myvar10"));
    EXPECT_FALSE(level->hands.running());
    EXPECT_TRUE(level->handarr.empty());
    EXPECT_TRUE(level->child("stop_mc")->visible);
    EXPECT_EQ(adRequests(), ads);
    wait(300);
    EXPECT_EQ(slot(3)->currentFrame(), 10);
    EXPECT_FALSE(level->child("stop_mc")->visible);
    EXPECT_EQ(at("puzz")->currentFrame(), 1);
    wait(100);
    EXPECT_EQ(at("puzz")->currentFrame(), 2);
    EXPECT_TRUE(at("puzz.hitobj5"));
    EXPECT_EQ(adRequests(), ads + 1);
    // no tick comes any more, and a later showing starts no cycle
    wait(4000);
    EXPECT_EQ(slot(3)->currentFrame(), 10);
    EXPECT_EQ(adRequests(), ads + 1);
    level->showScene("bg1");
    wait(0);
    EXPECT_EQ(at("puzz")->currentFrame(), 2);
    level->showScene("s9");
    EXPECT_FALSE(level->hands.running());
    EXPECT_EQ(at("puzz")->currentFrame(), 2);
}

// The blocker the coin raised comes down at its slot's frame 10 even when a tick has sent the slot
// back to rest in between.
TEST_F(Level4, ACoinGivenJustBeforeATickStillLowersTheBlocker) {
    level->handarr = {2, 5};
    level->showScene("s9");
    wait(2300);
    ASSERT_EQ(up(), 2);
    wait(1500);
    ASSERT_TRUE(give(2));
    EXPECT_TRUE(level->child("stop_mc")->visible);
    wait(250);  // the tick at 4000 ms
    EXPECT_EQ(slot(2)->currentFrame(), 1);
    EXPECT_TRUE(level->child("stop_mc")->visible);
    wait(50);
    EXPECT_EQ(slot(2)->currentFrame(), 10);
    EXPECT_FALSE(level->child("stop_mc")->visible);
}

TEST_F(Level4, ShowingThePuzzleAgainPlaysTheFilledSlotsRoundToRest) {
    level->setFlag("use7", true);  // slot 1
    level->setFlag("use11", true);  // slot 5
    level->setNum("han", 3);
    level->showScene("s9");
    EXPECT_EQ(level->num("han"), 0);
    EXPECT_EQ(slot(1)->currentFrame(), 10);
    EXPECT_TRUE(slot(1)->isPlaying());
    EXPECT_EQ(slot(2)->currentFrame(), 1);
    wait(200);
    EXPECT_EQ(slot(1)->currentFrame(), 1);
    EXPECT_EQ(slot(5)->currentFrame(), 1);
    EXPECT_FALSE(slot(1)->isPlaying());
    EXPECT_FALSE(slot(5)->isPlaying());
}

TEST_F(Level4, TheCycleEndsWithTheLevelScreen) {
    level->showScene("s9");
    int id = static_cast<int>(level->num("setid"));
    ASSERT_TRUE(rt->timers.active(id));
    rt->root->gotoAndStop("levelpage");
    wait(2000);
    EXPECT_FALSE(rt->timers.active(id));
    EXPECT_EQ(level->num("han"), 0);
}

TEST_F(Level4, TheRotationIsDealtOncePerLevelObject) {
    EXPECT_EQ(level->handarr, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    rt->random.fix(0.99);
    level->showScene("s1");
    level->showScene("bg1");
    wait(0);
    EXPECT_EQ(level->handarr, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// ---------------------------------------------------------------- items and returns

// Level 4 lights the selected item alone, never its slot; a panel's close clears only the glow of
// the item it shows again, so an item selected over the open panel keeps its glow.
TEST_F(Level4, TheSelectionLightsTheItemAloneAndAPanelsCloseClearsOnlyItsOwnItem) {
    struct Case {
        int item;
        const char* panel;
        const char* close;
    };
    for (Case c : {Case{6, "panel2_mc", "close2"}, Case{7, "panel1_mc", "close1"}}) {
        SCOPED_TRACE(c.panel);
        open(4, 0);
        for (int n : {1, 6, 7}) hold(n);
        auto glows = [this](const ClipPtr& x) { return !x->filters.empty(); };
        auto slotOf = [this](int n) { return level->slot(static_cast<int>(level->item(n)->num("refid"))); };

        ASSERT_TRUE(press(level->item(1)));
        EXPECT_EQ(level->dummy(), level->item(1));
        EXPECT_TRUE(glows(level->item(1)));
        EXPECT_FALSE(glows(slotOf(1)));

        ASSERT_TRUE(press(level->item(c.item)));
        ASSERT_TRUE(level->flag("panelvar1"));
        EXPECT_TRUE(glows(level->item(c.item)));
        EXPECT_FALSE(glows(slotOf(c.item)));
        EXPECT_FALSE(glows(level->item(1)));
        wait(1000);
        ASSERT_TRUE(press(level->item(1)));  // over the panel blocker
        EXPECT_TRUE(glows(level->item(1)));
        EXPECT_FALSE(glows(level->item(c.item)));

        ASSERT_TRUE(press(std::string(c.panel) + "." + c.close));
        EXPECT_FALSE(level->flag("panelvar1"));
        EXPECT_EQ(level->dummy(), nullptr);
        EXPECT_TRUE(level->item(c.item)->visible);
        EXPECT_FALSE(glows(level->item(c.item)));
        EXPECT_TRUE(glows(level->item(1)));
        for (int n : {1, 6, 7}) EXPECT_FALSE(glows(slotOf(n))) << n;
    }
}

TEST_F(Level4, TheClueCardLeavesTheBarOnceTheShapeLockIsOpen) {
    hold(7);
    hold(6);
    hold(17);
    level->freefun2();  // not yet open
    EXPECT_EQ(level->slot(1)->num("objId"), 7);
    level->setFlag("openshape", true);
    level->freefun2();
    level->freefun2();
    EXPECT_TRUE(level->flag("fr2"));
    EXPECT_FALSE(level->item(7)->visible);
    EXPECT_EQ(level->slot(1)->num("objId"), 6);
    EXPECT_EQ(level->slot(2)->num("objId"), 17);
    EXPECT_EQ(level->slot(3)->num("free"), 0);
    EXPECT_TRUE(level->item(6)->visible);
}

// The bar still takes presses in the 300 ms between the shape lock's solve and its exit step: the
// clue card's panel opened then outlives the card, and its close must not bring the card back.
TEST_F(Level4, TheClueCardTakenWhileItsPanelIsOpenStaysGoneAfterTheClose) {
    set({"n6", "n7", "ph1"});
    hold(6);
    hold(7);
    ASSERT_EQ(level->item(7)->num("refid"), 2);
    go("s7");
    ASSERT_TRUE(press("hita1"));
    ASSERT_EQ(level->currentLabel(), "s8");
    wait(300);
    for (const char* dial : {"puzzled1.z2", "puzzled1.z2", "puzzled1.z3"}) ASSERT_TRUE(press(dial)) << dial;
    ASSERT_FALSE(level->flag("openshape"));
    ASSERT_TRUE(press(level->item(7)));
    ASSERT_TRUE(level->flag("panelvar1"));
    wait(300);
    ASSERT_TRUE(level->flag("fr2"));
    ASSERT_EQ(level->currentLabel(), "s7");
    EXPECT_EQ(level->slot(2)->num("free"), 0);
    wait(1000);
    ASSERT_TRUE(press("panel1_mc.close1"));
    wait(1000);
    EXPECT_FALSE(level->flag("panelvar1"));
    EXPECT_FALSE(level->item(7)->visible);
    EXPECT_EQ(itemsShownOn(*level, 2), std::vector<int>{});
    // the next item to take the card's slot shows there alone, now and after the scene is left
    ASSERT_TRUE(press("boxx.object8"));
    EXPECT_EQ(level->slot(2)->num("objId"), 8);
    EXPECT_EQ(itemsShownOn(*level, 2), std::vector<int>{8});
    ASSERT_TRUE(press("backbtn"));
    wait(2000);
    EXPECT_FALSE(level->item(7)->visible);
    EXPECT_EQ(itemsShownOn(*level, 2), std::vector<int>{8});
}

TEST_F(Level4, TheEyesFitTheBoardOnlyWithBothPieces) {
    for (int t = 7; t <= 15; ++t) level->setFlag("use" + std::to_string(t), true);
    level->setFlag("myvar10", true);
    level->showScene("s12");
    ASSERT_TRUE(press("object17"));
    level->showScene("bg1");
    wait(0);
    level->showScene("s9");
    ASSERT_EQ(at("puzz")->currentFrame(), 2);
    ASSERT_TRUE(press(level->item(17)));
    ASSERT_TRUE(press("puzz.hitobj5"));
    EXPECT_FALSE(level->flag("use5"));
    EXPECT_EQ(level->num("ggcout"), 1);
    EXPECT_EQ(at("puzz.objhead")->currentFrame(), 1);
    EXPECT_FALSE(level->dummy());
    EXPECT_TRUE(level->item(17)->filters.empty());
}

TEST_F(Level4, TheManBoxSceneReturnsToTheHubOnEveryShowingOnceTheNumberLockIsOpen) {
    level->setFlag("opennumber", true);
    for (bool out : {false, true}) {
        SCOPED_TRACE(out ? "fight man out" : "fight man in the box");
        level->setFlag("ph5", out);
        level->showScene("s14");
        EXPECT_EQ(at("manbox")->currentFrame(), out ? 4 : 2);
        EXPECT_FALSE(at("hita2")->visible);
        wait(290);
        EXPECT_EQ(level->currentLabel(), "s14");
        wait(10);
        EXPECT_EQ(level->currentLabel(), "bg1");
        wait(0);
    }
}

// The returns to the hub of the man box on "s14" and of the fight's end on "s16" are the level's:
// they come 300 ms after their frame wherever the player has gone meanwhile.
TEST_F(Level4, TheReturnsToTheHubComeWhereverThePlayerWent) {
    struct Case {
        const char* scene;
        bool fight;  // the return follows the fight's last frame, not the scene's entry
    };
    for (Case c : {Case{"s14", false}, Case{"s16", true}}) {
        SCOPED_TRACE(c.scene);
        level->setFlag("opennumber", true);
        level->setFlag("ph5", true);  // the fight man is out: the hub runs nothing under the blocker
        level->setFlag("n7", true);
        level->showScene(c.scene);
        if (c.fight) {
            hold(6);
            ASSERT_TRUE(press(level->item(6)));
            ASSERT_TRUE(press("fightt.hitobj6"));
            for (int k = 0; k < 500 && at("fightt")->currentFrame() < 77; ++k) wait(10);
            ASSERT_EQ(at("fightt")->currentFrame(), 77);
            ASSERT_TRUE(level->flag("ph8"));
        }
        ASSERT_FALSE(level->child("stop_mc")->visible);
        ASSERT_TRUE(press("backbtn"));
        ASSERT_EQ(level->currentLabel(), "bg1");
        wait(0);
        ASSERT_TRUE(press("hit1"));
        ASSERT_EQ(level->currentLabel(), "s1");
        wait(c.fight ? 250 : 290);
        EXPECT_EQ(level->currentLabel(), "s1");
        wait(c.fight ? 50 : 10);
        EXPECT_EQ(level->currentLabel(), "bg1");
        EXPECT_EQ(level->flag("ph8"), c.fight);
        EXPECT_EQ(at("fightt")->currentFrame(), c.fight ? 78 : 2);
        EXPECT_FALSE(level->child("stop_mc")->visible);
        wait(1000);
        EXPECT_EQ(level->currentLabel(), "bg1");
    }
}

// The fight plays through on the man's own timeline: the blocker over the whole level, back button
// and bar included, keeps the player in the scene until it has set ph8, so item 6, gone with the
// first blow, is never needed again.
TEST_F(Level4, NothingCanBePressedDuringTheFight) {
    level->setFlag("n7", true);  // item 6's panel has given up item 7
    level->setFlag("ph5", true);
    level->showScene("s16");
    ASSERT_EQ(at("fightt")->currentFrame(), 2);
    hold(6);
    hold(1);
    ASSERT_TRUE(press(level->item(6)));
    ASSERT_TRUE(press("fightt.hitobj6"));
    EXPECT_TRUE(level->flag("use6"));
    EXPECT_FALSE(level->item(6)->visible);
    for (int k = 0; k < 8; ++k) {  // 2.4 s of the fight's 74 frames
        wait(300);
        EXPECT_FALSE(press("backbtn")) << k;
        EXPECT_FALSE(press(level->item(1))) << k;
        EXPECT_EQ(level->currentLabel(), "s16");
    }
    EXPECT_FALSE(level->flag("ph8"));
    wait(100);
    EXPECT_EQ(at("fightt")->currentFrame(), 77);
    EXPECT_TRUE(level->flag("ph8"));
    EXPECT_FALSE(level->child("stop_mc")->visible);
    wait(300);
    EXPECT_EQ(level->currentLabel(), "bg1");
    EXPECT_EQ(at("fightt")->currentFrame(), 78);
}

// The hub's man box, sent to frame 4 again on every showing, puts the fight man on frame 2; the
// restore after it lays him down once the fight is over.
TEST_F(Level4, AfterTheFightTheHubShowsTheManDown) {
    level->setFlag("opennumber", true);
    level->setFlag("ph5", true);
    level->setFlag("ph8", true);
    level->showScene("s1");
    level->showScene("bg1");
    EXPECT_EQ(at("manbox")->currentFrame(), 4);
    EXPECT_FALSE(at("manbox.fightman")->visible);
    EXPECT_EQ(at("fightt")->currentFrame(), 78);
    EXPECT_FALSE(at("fightt.fightmman1"));
    EXPECT_TRUE(at("fightt.manzoom"));
    EXPECT_TRUE(at("hit8")->visible);
}

}  // namespace
