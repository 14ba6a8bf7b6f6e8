// Counted items: several pieces under one item clip with a count.
#include "../fixtures/engine/world.h"

// Collects the three bullet pieces of item 20 in s2 and spends them on the gauge in s3. Each piece
// raises the number on the one item clip, and the third sets ggvar, without which a use on hitobj5
// is refused. Each use then lowers the number by one, until the last removes the item from its
// slot. The helpers change scene only when the level is not already there, so repeated calls stay
// within one visit.
struct EngineCounted : EngineWorld {
    std::string count() const { return item(20)->child("cnt_txt")->text; }
    void piece(int p) {
        if (level->currentLabel() != "s2") go("s2");
        ASSERT_TRUE(press("bullet" + std::to_string(p)));
    }
    void useOnGauge() {
        if (level->currentLabel() != "s3") go("s3");
        ASSERT_TRUE(press(item(20)));
        ASSERT_TRUE(press("hitobj5"));
    }
};

TEST_F(EngineCounted, PiecesInAnyOrderCountUpAndTakeOneSlot) {
    // Item 1 takes slot 1 first, so the counted item has to land in slot 2.
    pick(1);
    piece(3);
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(slotOf(20), 2);
    EXPECT_TRUE(level->flag("k3"));
    EXPECT_FALSE(level->flag("n20"));  // pieces set piece flags only
    pick(2);
    piece(1);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(slotOf(20), 2);
    EXPECT_EQ(held(3), 2);  // the later piece took no slot
    // In a slot, free is 0 when it is empty and 1 when it holds an item.
    EXPECT_EQ(slot(4)->num("free"), 0);
    EXPECT_FALSE(level->flag("ggvar"));
    piece(2);
    EXPECT_EQ(count(), "3");
    EXPECT_EQ(level->num("ggcout"), 3);
    EXPECT_TRUE(level->flag("ggvar"));
    EXPECT_EQ(slotOf(20), 2);
    // a piece already taken stays hidden
    go("bg1");
    go("s2");
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(at("bullet" + std::to_string(p))->visible) << p;
}

TEST_F(EngineCounted, BeforeAllPiecesAreHeldTheUseFitsNothing) {
    piece(1);
    piece(2);
    useOnGauge();
    EXPECT_FALSE(level->flag("use5"));
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(at("gauge")->currentFrame(), 1);
    EXPECT_EQ(level->dummy(), nullptr);
    EXPECT_TRUE(item(20)->filters.empty());
}

TEST_F(EngineCounted, EachUseTakesOneOffAndTheLastRemovesTheItemAndHidesTheTarget) {
    pick(1);
    for (int p = 1; p <= 3; ++p) piece(p);
    // Slots now hold 1, 20 and 2, so the last use must pull item 2 from slot 3 into slot 2.
    pick(2);
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        useOnGauge();
        EXPECT_TRUE(level->flag("use5"));
        EXPECT_TRUE(level->flag("fix"));
        EXPECT_EQ(count(), std::to_string(3 - use));
        // The gauge moves one frame per use: 2, 3, then 4.
        EXPECT_EQ(at("gauge")->currentFrame(), 1 + use);
        EXPECT_EQ(level->dummy(), nullptr);
        EXPECT_EQ(at("hitobj5")->visible, use < 3);
        EXPECT_EQ(item(20)->visible, use < 3);
    }
    EXPECT_TRUE(level->flag("ggvar"));  // never cleared
    EXPECT_EQ(held(2), 2);              // the gap is closed
    EXPECT_EQ(slot(3)->num("free"), 0);
    go("bg1");
    go("s3");
    EXPECT_FALSE(at("hitobj5")->visible);
}
