// Pick-up, compaction and the next-page button of the engine's inventory bar.
#include "../fixtures/engine/world.h"
#include "nature/names.h"

using EngineInventory = EngineWorld;

TEST_F(EngineInventory, FirstStartSavesHomesAndEmptiesEverySlotOnce) {
    EXPECT_TRUE(level->flag("gameStart"));
    EXPECT_EQ(level->firstStarts, 1);
    EXPECT_DOUBLE_EQ(level->xpos[1], 200);
    EXPECT_DOUBLE_EQ(level->xpos[6], 1200);
    // free reads 0 for an empty slot and 1 for a taken one.
    for (int k = 1; k <= 30; ++k) EXPECT_EQ(slot(k)->num("free"), 0) << k;
    EXPECT_FALSE(at("panel_stop")->visible);
    // a slot moved by a page turn must not become its home on the next hub entry
    slot(1)->x = 5;
    go("s1");
    go("bg1");
    // The start of the level runs only after the hub's script has ended, so the clock has to be
    // stepped, even by 0 ms.
    wait(0);
    EXPECT_EQ(level->starts, 2);
    EXPECT_EQ(level->firstStarts, 1);
    EXPECT_DOUBLE_EQ(level->xpos[1], 200);
}

TEST_F(EngineInventory, PickUpHidesTheObjectSetsItsFlagAndTakesTheFirstFreeSlot) {
    pick(5);
    pick(2);
    EXPECT_FALSE(at("object5")->visible);
    EXPECT_TRUE(level->flag("n5"));
    // Slots go by order of picking, not by item number. slotOf gives the slot of an item, held the
    // item in a slot.
    EXPECT_EQ(slotOf(5), 1);
    EXPECT_EQ(slotOf(2), 2);
    EXPECT_EQ(held(2), 2);
    EXPECT_EQ(item(2)->num("id"), 2);
    EXPECT_DOUBLE_EQ(item(2)->x, slot(2)->x);
    EXPECT_DOUBLE_EQ(item(2)->y, slot(2)->y);
    // the object is gone, so a second press gives nothing more
    EXPECT_FALSE(press("object5"));
    EXPECT_EQ(slot(3)->num("free"), 0);
    // and it stays hidden on the next visit
    go("bg1");
    go("s1");
    EXPECT_FALSE(at("object5")->visible);
    EXPECT_TRUE(at("object6")->visible);
}

TEST_F(EngineInventory, RemovalClosesTheGapAndTheRefidsFollow) {
    for (int n : {1, 2, 4, 5}) pick(n);
    // Slots 1 to 4 hold 1, 2, 4, 5. Taking out 2 moves 4 to slot 2 and 5 to slot 3, which leaves
    // slot 4 empty.
    level->removeItem(2);
    EXPECT_FALSE(item(2)->visible);
    EXPECT_EQ(held(1), 1);
    EXPECT_EQ(held(2), 4);
    EXPECT_EQ(held(3), 5);
    EXPECT_EQ(held(4), 0);
    EXPECT_EQ(slot(4)->num("free"), 0);
    EXPECT_EQ(slotOf(4), 2);
    EXPECT_EQ(slotOf(5), 3);
    EXPECT_DOUBLE_EQ(item(5)->x, slot(3)->x);
    // the removed item keeps its id, refid and picked flag
    EXPECT_EQ(slotOf(2), 2);
    EXPECT_TRUE(level->flag("n2"));
    // a new pick-up goes behind the run
    pick(6);
    EXPECT_EQ(slotOf(6), 4);
}

TEST_F(EngineInventory, TheSixthItemEnablesNextAndAnyRemovalDisablesItAgain) {
    for (int n : {1, 2, 4, 5, 6}) pick(n);
    // Five items just fill the first page, so the button is dimmed and next_hit covers it.
    EXPECT_DOUBLE_EQ(at("next_inv")->alpha, 0.5);
    EXPECT_TRUE(at("next_hit")->visible);
    pick(8);
    EXPECT_EQ(slotOf(8), 6);
    EXPECT_DOUBLE_EQ(at("next_inv")->alpha, 1);
    EXPECT_FALSE(at("next_hit")->visible);
    EXPECT_TRUE(level->flag("inVar1"));
    // The three removals hit slot 1, slot 5 and slot 2 of six. Wherever the gap opens, closing it
    // empties slot 6, the one the button depends on.
    for (int gone : {1, 8, 4}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(slot(6)->num("free"), 1);
        level->removeItem(gone);
        EXPECT_DOUBLE_EQ(at("next_inv")->alpha, 0.5);
        EXPECT_TRUE(at("next_hit")->visible);
        EXPECT_FALSE(level->flag("inVar1"));
        // Each refill needs a new object, since a picked one cannot be pressed again.
        pick(gone == 1 ? 9 : gone == 8 ? 10 : 11);
        EXPECT_DOUBLE_EQ(at("next_inv")->alpha, 1);
    }
}

TEST_F(EngineInventory, AHiddenItemKeepsItsSlotUntilItIsRemoved) {
    pick(1);
    pick(2);
    // Hiding leaves the slot taken, so item 4 goes to slot 3; only the removal below closes the
    // gap.
    level->run(engine::hideItem(1), *level);
    pick(4);
    EXPECT_EQ(slotOf(1), 1);
    EXPECT_EQ(slotOf(4), 3);
    level->run(engine::removeItem(1), *level);
    EXPECT_EQ(held(1), 2);
    EXPECT_EQ(held(2), 4);
    EXPECT_EQ(slot(3)->num("free"), 0);
}

TEST_F(EngineInventory, ARemovalUnderAGuardHappensOnce) {
    for (int n : {1, 9, 2}) pick(n);
    // The second argument names a flag that is set by the first run and makes later runs do
    // nothing. It matters because a removed item keeps its old slot number.
    auto once = engine::removeItem(9, "g9");
    level->run(once, *level);
    EXPECT_TRUE(level->flag("g9"));
    EXPECT_EQ(held(2), 2);
    level->run(once, *level);  // would otherwise empty slot 2 again, which now holds item 2
    EXPECT_EQ(held(2), 2);
    EXPECT_EQ(slot(2)->num("free"), 1);
}

TEST_F(EngineInventory, ANameWithoutAnItemGivesNothing) {
    auto stray = std::make_shared<plat::Clip>();
    stray->setName("object99");
    stray->rect = {0, 0, 10, 10};
    level->addChild(stray);
    plat::Event e{plat::Ev::Press, stray.get(), stray.get()};
    // The handler is called directly with a hand-made press, as no real object has the number 99.
    // The clip is still hidden, but no flag is set and no slot is taken.
    level->addfun(e);
    EXPECT_FALSE(stray->visible);
    EXPECT_FALSE(level->flag("n99"));
    EXPECT_EQ(slot(1)->num("free"), 0);
}

// The number is whatever follows the first six characters, so agigun17 gives 17; with nothing or
// no digit there the result is 0.
TEST_F(EngineInventory, AnyPrefixOfSixLettersReadsTheSame) {
    EXPECT_EQ(nature::trailingNumber("agigun17"), 17);
    EXPECT_EQ(nature::trailingNumber("aanger18"), 18);
    EXPECT_EQ(nature::trailingNumber("hitobj12"), 12);
    EXPECT_EQ(nature::trailingNumber("object"), 0);
    EXPECT_EQ(nature::trailingNumber("objectx"), 0);
}
