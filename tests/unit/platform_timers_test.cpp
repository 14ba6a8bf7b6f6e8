// Timers and tweens on the virtual clock.
#include <functional>

#include "tests/unit/platform_fixture.h"

using namespace plat;

namespace {
// "c" is placed with a size only, so the tweens below start from x 0, alpha 1 and scale 1.
const char* kOne = R"({"stage":{"fps":30},"root":"R","symbols":{"R":{"children":[{"name":"c","symbol":"C","w":10,"h":10}]},"C":{}}})";
}

struct Clocked : PlatformFixture {
    void SetUp() override {
        load(kOne);
        make();
        rt->start();
    }
};

TEST_F(Clocked, DueCallbacksRunInTimeOrderThenCreationOrder) {
    rt->timers.setTimeout(20, [&] { order.push_back("20a"); });
    rt->timers.setTimeout(10, [&] { order.push_back("10"); });
    rt->timers.setTimeout(20, [&] { order.push_back("20b"); });
    // Created last but due first: due time decides, and creation order only settles ties such as
    // 20a and 20b. The nested timer is due at that same moment and still runs within this advance,
    // ahead of "10".
    rt->timers.setTimeout(0, [&] {
        order.push_back("0");
        rt->timers.setTimeout(0, [&] { order.push_back("0-nested"); });
    });
    rt->advanceMs(25);
    EXPECT_EQ(order, (std::vector<std::string>{"0", "0-nested", "10", "20a", "20b"}));
}

TEST_F(Clocked, IntervalsRepeatUntilClearedEvenFromTheirOwnCallback) {
    int ticks = 0;
    Timers::Id id = 0;
    // The callback reads id by reference. It first runs inside advanceMs, when the assignment is
    // long done, so it clears the real id and not 0.
    id = rt->timers.setInterval(1000, [&] {
        if (++ticks == 3) rt->timers.clear(id);
    });
    // Time enough for ten ticks, so a count of 3 shows that clearing from inside the callback took
    // effect.
    rt->advanceMs(10000);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(rt->timers.active(id));
    rt->timers.clear(0);  // an id never given is ignored
    // Clearing an id that has already ended is harmless too.
    rt->timers.clear(id);
}

TEST_F(Clocked, LaterDoesNothingOnceItsClipHasLeftTheStage) {
    auto c = rt->root->child("c");
    int ran = 0;
    c->later(100, [&] { ++ran; });
    // Still waiting when the clip is removed at 200 ms; the second advance passes its due time of
    // 300.
    c->later(300, [&] { ++ran; });
    rt->advanceMs(200);
    EXPECT_EQ(ran, 1);
    rt->root->removeChild(c.get());
    c.reset();  // gone for good: the callback must not touch it
    rt->advanceMs(200);
    EXPECT_EQ(ran, 1);
}

// The owner rule: a step ends with its owner's leaving the stage, at once, and stays ended.
TEST(OwnedSteps, AStepEndsWhenItsOwnerLeavesTheStageAndOnlyThen) {
    // The steps belong to "k", a grandchild of the root, so it can leave the stage along with its
    // parent as well as by its own move.
    const char* kTree = R"({"stage":{"fps":30},"root":"R","symbols":{
        "R":{"children":[{"name":"a","symbol":"A"},{"name":"b","symbol":"B"}]},
        "A":{"children":[{"name":"k","symbol":"B"}]},"B":{}}})";
    struct Case {
        const char* what;
        // held gives a move somewhere to keep a clip that is not in the tree alive until the case
        // ends.
        std::function<void(Clip& root, const ClipPtr& a, ClipPtr& held)> move;
        bool runs;
    };
    const Case cases[] = {
        {"it stays", [](Clip&, const ClipPtr&, ClipPtr&) {}, true},
        {"its parent leaves, and comes back", [](Clip& root, const ClipPtr& a, ClipPtr&) {
             // Removal alone ends the steps; putting the same clip back straight away does not
             // revive them.
             root.removeChild(a.get());
             root.addChild(a);
         }, false},
        {"it moves to another clip on the stage", [](Clip& root, const ClipPtr& a, ClipPtr&) {
             // Both parents are on the stage, so k changes parent without its steps ending.
             root.child("b")->addChild(a->child("k"));
         }, true},
        {"it moves into a clip off the stage", [](Clip&, const ClipPtr& a, ClipPtr& held) {
             // held keeps the new parent, and k with it, alive. The steps therefore end because k
             // is off the stage, not because it was destroyed.
             held = std::make_shared<Clip>();
             held->addChild(a->child("k"));
         }, false},
        {"it is discarded with its parent", [](Clip& root, const ClipPtr& a, ClipPtr&) {
             root.removeChild(a.get());
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Assets assets;
        assets.loadText(kTree, "tree.json");
        Runtime rt(assets);
        rt.start();
        ClipPtr a = rt.root->child("a"), held;
        int once = 0, ticks = 0;
        a->child("k")->later(100, [&] { ++once; });
        a->child("k")->every(100, [&] { ++ticks; });
        // Counted after both steps are added and compared as a difference, so other timers in the
        // runtime would not disturb the check.
        int pending = rt.timers.pendingCount();
        c.move(*rt.root, a, held);
        // Drops the test's own reference, so in the last case nothing here keeps the removed
        // parent alive. Where a is back in the tree or never left it, the tree still owns it.
        a.reset();
        EXPECT_EQ(rt.timers.pendingCount(), c.runs ? pending : pending - 2);  // ended at the move, not when due
        // The single step is due at 100 ms, the repeating one at 100, 200 and 300, hence 1 and 3.
        rt.advanceMs(300);
        EXPECT_EQ(once, c.runs ? 1 : 0);
        EXPECT_EQ(ticks, c.runs ? 3 : 0);
    }
}

TEST_F(Clocked, TweenMovesOverItsDurationAndCompletes) {
    auto c = rt->root->child("c");
    bool done = false;
    // The duration is in seconds while the clock is advanced in milliseconds. Half of it gives x =
    // 150 and alpha = 0.5, so the movement is linear.
    rt->tweens.to(c, 1.0, {.x = 300, .alpha = 0}, [&] { done = true; });
    rt->advanceMs(500);
    EXPECT_NEAR(c->x, 150, 1e-6);
    EXPECT_NEAR(c->alpha, 0.5, 1e-6);
    EXPECT_FALSE(done);
    rt->advanceMs(500);
    EXPECT_DOUBLE_EQ(c->x, 300);
    EXPECT_TRUE(done);
    EXPECT_EQ(rt->tweens.count(), 0);
}

TEST_F(Clocked, ANewTweenTakesOverFromWhereTheClipStands) {
    auto c = rt->root->child("c");
    bool firstDone = false, secondDone = false;
    rt->tweens.to(c, 1.0, {.x = 100}, [&] { firstDone = true; });
    rt->advanceMs(500);
    // The first tween has brought x to 50, and the second starts from there. The replaced tween
    // never reports completion, even after its own end time has passed.
    rt->tweens.to(c, 1.0, {.x = 0}, [&] { secondDone = true; });
    rt->advanceMs(500);
    EXPECT_NEAR(c->x, 25, 1e-6) << "from 50 halfway back to 0";
    rt->advanceMs(1000);
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_DOUBLE_EQ(c->x, 0);
}

TEST_F(Clocked, EndlessPulseGoesBackAndForthWithAPauseBeforeEachRepeat) {
    auto c = rt->root->child("c");
    // One round is 500 ms down to 0.9, a 200 ms pause, 500 ms back to 1.0 and another pause. At
    // 1000 ms the way back is 300/500 done: 0.9 + 0.1 * 0.6 = 0.96.
    rt->tweens.to(c, 0.5, {.scaleX = 0.9, .scaleY = 0.9}, {}, {.endless = true, .delay = 0.2});
    rt->advanceMs(500);
    EXPECT_NEAR(c->scaleX, 0.9, 1e-6);
    rt->advanceMs(200);  // the pause
    EXPECT_NEAR(c->scaleX, 0.9, 1e-6);
    rt->advanceMs(300);
    EXPECT_NEAR(c->scaleX, 0.96, 1e-6);
    rt->advanceMs(200);
    EXPECT_NEAR(c->scaleX, 1.0, 1e-6);
    // The pause at full size, then the whole way down again, ending at 1900 ms.
    rt->advanceMs(200 + 500);
    EXPECT_NEAR(c->scaleX, 0.9, 1e-6);
    EXPECT_EQ(rt->tweens.count(), 1);
}

TEST_F(Clocked, TweenOfAClipThatIsGoneIsDropped) {
    auto c = rt->root->child("c");
    bool done = false;
    rt->tweens.to(c, 1.0, {.x = 100}, [&] { done = true; });
    // Taking the clip off the stage and dropping the last reference held here leaves the tween
    // nothing to move. It must vanish without calling its completion callback.
    rt->root->removeChild(c.get());
    c.reset();
    rt->advanceMs(2000);
    EXPECT_FALSE(done);
    EXPECT_EQ(rt->tweens.count(), 0);
}

TEST(RandomSource, SeededIsRepeatableFixedIsFixedAndBothStayInRange) {
    Random a, b;
    a.seed(7);
    b.seed(7);
    for (int i = 0; i < 1000; ++i) {
        double r = a.next();
        EXPECT_EQ(r, b.next());
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    // Fixing overrides the seeded sequence, and each later draw gives the same value.
    a.fix(0.25);
    EXPECT_EQ(a.next(), 0.25);
    EXPECT_EQ(a.next(), 0.25);
}
