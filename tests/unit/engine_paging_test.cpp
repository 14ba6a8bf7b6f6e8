// The five pages of the inventory bar and the looks of their buttons.
#include "../fixtures/engine/world.h"

struct EnginePaging : EngineWorld {
    void hold(int count) {
        for (int n = 1; n <= count; ++n) {
            level->addstorage(item(n), n);
            level->move_inv();
        }
    }
    bool atHome(int n, int home) const {
        return item(n)->x == level->xpos[home] && item(n)->y == level->ypos[home];
    }
    bool parked(int n) const { return item(n)->x == 0.45 && item(n)->y == -428.6; }
    double nextAlpha() const { return at("next_inv")->alpha; }
    bool nextOn() const { return at("next_inv")->alpha == 1 && !at("next_hit")->visible; }
    bool prevOn() const { return at("prev_inv")->alpha == 1 && !at("prev_hit")->visible; }
};

TEST_F(EnginePaging, SevenItemsForwardAndBack) {
    hold(7);
    ASSERT_TRUE(press("next_inv"));
    EXPECT_EQ(level->num("scount1"), 1);
    EXPECT_TRUE(atHome(6, 1));
    EXPECT_TRUE(atHome(7, 2));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(parked(n)) << n;
    EXPECT_FALSE(nextOn());
    EXPECT_DOUBLE_EQ(nextAlpha(), 0.5);
    EXPECT_TRUE(prevOn());

    ASSERT_TRUE(press("prev_inv"));
    EXPECT_EQ(level->num("scount1"), 0);
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(atHome(n, n)) << n;
    EXPECT_TRUE(nextOn());
    EXPECT_FALSE(prevOn());
    EXPECT_DOUBLE_EQ(at("prev_inv")->alpha, 0.5);
}

TEST_F(EnginePaging, TwelveItemsShowTheSecondPageDisabledAtItsOwnAlpha) {
    hold(12);
    ASSERT_TRUE(press("next_inv"));
    for (int n = 6; n <= 10; ++n) EXPECT_TRUE(atHome(n, n - 5)) << n;
    EXPECT_TRUE(nextOn());
    ASSERT_TRUE(press("next_inv"));
    EXPECT_TRUE(atHome(11, 1));
    EXPECT_TRUE(atHome(12, 2));
    EXPECT_FALSE(nextOn());
    EXPECT_DOUBLE_EQ(nextAlpha(), 0.58);
    // coming back the disabled look is the plain one
    ASSERT_TRUE(press("prev_inv"));
    ASSERT_TRUE(press("next_inv"));
    ASSERT_TRUE(press("prev_inv"));
    EXPECT_EQ(level->num("scount1"), 1);
    EXPECT_TRUE(nextOn());
}

TEST_F(EnginePaging, ACoveredButtonTakesNoPress) {
    hold(3);
    finger::tap(*rt->stage, at("next_inv")->bounds().centre());  // onto the cover
    EXPECT_EQ(level->num("scount1"), 0);
    EXPECT_TRUE(atHome(1, 1));
}

TEST_F(EnginePaging, PickUpsAndRemovalsOnTheSecondPage) {
    hold(10);
    ASSERT_TRUE(press("next_inv"));
    EXPECT_FALSE(nextOn());
    // the eleventh lands on slot 11, out of view on page 1, and turns next on at once
    level->addstorage(item(11), 11);
    level->move_inv();
    EXPECT_EQ(slotOf(11), 11);
    EXPECT_TRUE(atHome(11, 6));
    EXPECT_TRUE(nextOn());
    EXPECT_EQ(level->num("scount1"), 1);
    // removing an item of page 0 pulls the first item of page 1 into parked slot 5
    level->removeItem(2);
    EXPECT_EQ(slotOf(6), 5);
    EXPECT_TRUE(parked(6));
    EXPECT_TRUE(atHome(7, 1));
    EXPECT_TRUE(atHome(11, 5));
    EXPECT_FALSE(nextOn());
}

TEST_F(EnginePaging, PagesThreeAndFourFollowTheirWatchedSlotsBothWays) {
    hold(22);
    struct Row {
        const char* move;
        int page;
        bool next, prev;
        int firstShown;  // the item on the first position of the bar
    };
    const Row rows[] = {
        {"next_inv", 1, true, true, 6},   {"next_inv", 2, true, true, 11}, {"next_inv", 3, true, true, 16},
        {"next_inv", 4, false, true, 21}, {"prev_inv", 3, true, true, 16}, {"prev_inv", 2, true, true, 11},
        {"prev_inv", 1, true, true, 6},   {"prev_inv", 0, true, false, 1},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(std::string(r.move) + " to page " + std::to_string(r.page));
        ASSERT_TRUE(press(r.move));
        EXPECT_EQ(level->num("scount1"), r.page);
        EXPECT_EQ(nextOn(), r.next);
        EXPECT_EQ(prevOn(), r.prev);
        for (int n = r.firstShown; n < r.firstShown + 5 && n <= 22; ++n) EXPECT_TRUE(atHome(n, n - r.firstShown + 1)) << n;
        for (int n = 1; n < r.firstShown; ++n) EXPECT_TRUE(parked(n)) << n;
    }
}

TEST_F(EnginePaging, PageThreeWaitsForTheTwentyFirstItem) {
    hold(20);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(press("next_inv"));
    EXPECT_EQ(level->num("scount1"), 3);
    EXPECT_FALSE(nextOn());
    EXPECT_DOUBLE_EQ(nextAlpha(), 0.58);
    EXPECT_FALSE(press("next_inv"));
    level->addstorage(item(21), 21);
    level->move_inv();
    EXPECT_TRUE(nextOn());
    ASSERT_TRUE(press("next_inv"));
    EXPECT_TRUE(atHome(21, 1));
    EXPECT_FALSE(nextOn());
    EXPECT_DOUBLE_EQ(nextAlpha(), 0.5);
    level->removeItem(21);
    ASSERT_TRUE(press("prev_inv"));
    EXPECT_EQ(level->num("scount1"), 3);
    EXPECT_FALSE(nextOn());
}

TEST_F(EnginePaging, ThePageStaysAcrossScenes) {
    hold(7);
    ASSERT_TRUE(press("next_inv"));
    go("s1");
    go("bg1");
    wait(0);
    EXPECT_EQ(level->num("scount1"), 1);
    EXPECT_TRUE(atHome(6, 1));
}

// On each page the next button follows the first slot of the page after it: off with one item
// short of that slot, on at the pick-up that takes it, off again at any removal.
TEST_F(EnginePaging, EachPageFollowsTheFirstSlotOfTheNextPage) {
    struct Case {
        int page;
        int watched;
    };
    for (Case c : {Case{0, 6}, Case{1, 11}, Case{2, 16}, Case{3, 21}}) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        freshLevel();
        hold(c.watched - 1);
        for (int p = 0; p < c.page; ++p) ASSERT_TRUE(press("next_inv"));
        ASSERT_EQ(level->num("scount1"), c.page);
        EXPECT_FALSE(nextOn());
        level->addstorage(item(c.watched), c.watched);
        level->move_inv();
        EXPECT_TRUE(nextOn());
        level->removeItem(1);
        EXPECT_FALSE(nextOn());
    }
}

// The paging reads its numbers from the layout it is given: pages of three with a last page 2,
// and the next button's own look when a turn leaves it off.
TEST_F(EnginePaging, AnotherLayoutPagesByItsOwnNumbers) {
    hold(4);
    const engine::BarLayout threes{.perPage = 3, .lastPage = 2, .turnedOffAlpha = {0.5, 0.3}};
    engine::Bar bar(*level, level->levelParams().bar, threes, level->xpos, level->ypos);
    bar.checkout();
    EXPECT_TRUE(level->flag("inVar1"));  // slot 4 leads on from page 0
    EXPECT_FALSE(level->flag("inVar2"));  // nothing from slot 7 on
    bar.next();
    EXPECT_EQ(level->num("scount1"), 1);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(parked(n)) << n;
    EXPECT_TRUE(atHome(4, 1));
    EXPECT_FALSE(nextOn());
    EXPECT_DOUBLE_EQ(nextAlpha(), 0.3);
    EXPECT_TRUE(prevOn());
    bar.prev();
    EXPECT_EQ(level->num("scount1"), 0);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(atHome(n, n)) << n;
    EXPECT_TRUE(nextOn());
    EXPECT_FALSE(prevOn());
}
