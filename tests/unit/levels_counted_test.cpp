// The counted items of levels 3 to 5, each piece picked up where the level offers it: every piece
// raises the count on the one item, sets its own piece flag and stays gone when its scene shows
// again; the last piece completes the item.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/level.h"
#include "tests/unit/level_fixture.h"

namespace {

struct Piece {
    const char* scene;  // shown to pick it up
    const char* path;   // the piece from the level
    const char* flag;   // its piece flag
};

struct CountedCase {
    const char* name;
    int level;
    std::vector<const char*> flags;  // the state that opens the places of the pieces
    int item;
    const char* textField;
    const char* counter;
    const char* complete;
    std::vector<Piece> pieces;  // all of them, in the order picked up
    bool inPanel = false;       // the pieces lie in level 5's bullet box, in a close-up panel
};

void PrintTo(const CountedCase& c, std::ostream* os) { *os << c.name; }

struct LevelsCounted : LevelOnStage<engine::Level>, ::testing::WithParamInterface<CountedCase> {
    // Level 5's bullets: item 9's panel opened and item 4 used on its box, which opens in 600 ms.
    void openBulletBox() {
        hold(9);
        hold(4);
        ASSERT_TRUE(press(level->item(9)));
        wait(1000);
        ASSERT_TRUE(press(level->item(4)));
        ASSERT_TRUE(press("panel2_mc.hitobj6"));
        wait(700);
        ASSERT_EQ(at("panel2_mc.bulletbox")->currentFrame(), 4);
    }
    void show(const std::string& scene) {
        if (level->currentLabel() == scene) return;
        go("bg1");
        wait(0);
        go(scene);
    }
};

TEST_P(LevelsCounted, EachPieceCountsOnTheOneItemAndStaysGone) {
    const CountedCase& c = GetParam();
    open(c.level, 0);
    for (const char* f : c.flags) level->setFlag(f, true);
    if (c.inPanel) openBulletBox();
    const int threshold = static_cast<int>(c.pieces.size());
    int slot = 0;
    for (int k = 0; k < threshold; ++k) {
        const Piece& p = c.pieces[k];
        SCOPED_TRACE(p.path);
        if (!c.inPanel) show(p.scene);
        EXPECT_FALSE(level->flag(p.flag));
        ASSERT_TRUE(press(p.path));
        EXPECT_TRUE(level->flag(p.flag));
        EXPECT_EQ(level->num(c.counter), k + 1);
        EXPECT_EQ(level->item(c.item)->child(c.textField)->text, std::to_string(k + 1));
        EXPECT_EQ(level->flag(c.complete), k + 1 == threshold);
        // one slot, taken by the first piece
        if (k == 0) slot = static_cast<int>(level->item(c.item)->num("refid"));
        EXPECT_EQ(level->slot(slot)->num("objId"), c.item);
        EXPECT_EQ(static_cast<int>(level->item(c.item)->num("refid")), slot);
    }
    for (const Piece& p : c.pieces) {
        SCOPED_TRACE(p.path);
        if (!c.inPanel) {
            go("bg1");
            wait(0);
            go(p.scene);
        }
        EXPECT_FALSE(at(p.path) && at(p.path)->shown());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelsCounted,
    ::testing::Values(
        CountedCase{"level3wood", 3, {"openfinger", "use7", "use8", "use9"}, 15, "wood_txt", "ggcout", "ggvar",
                    {{"s5", "box.object15", "k15"}, {"s18", "object16", "k16"}, {"s24", "object17", "k17"}}},
        CountedCase{"level3bullets", 3, {}, 16, "bullet_txt", "gcout", "gvvar",
                    {{"s27", "bullet16", "l16"}, {"s29", "bullet17", "l17"}, {"s31", "bullet18", "l18"},
                     {"s33", "bullet19", "l19"}}},
        CountedCase{"level4eyes", 4, {}, 17, "eye_txt", "ggcout", "ggvar",
                    {{"s12", "object17", "k17"}, {"s13", "object18", "k18"}}},
        CountedCase{"level5rods", 5, {}, 1, "rod_txt", "ggcout", "ggvar",
                    {{"s1", "vilrod1", "k1"}, {"s1", "vilrod2", "k2"}, {"s1", "vilrod3", "k3"}, {"s1", "vilrod4", "k4"}}},
        CountedCase{"level5bullets", 5, {}, 10, "bullet_txt", "gcout", "gvar",
                    {{"", "panel2_mc.bulletbox.bullet10", "l10"},
                     {"", "panel2_mc.bulletbox.bullet11", "l11"},
                     {"", "panel2_mc.bulletbox.bullet12", "l12"}},
                    true}),
    [](const ::testing::TestParamInfo<CountedCase>& i) { return std::string(i.param.name); });

// Level 3's first counted item takes the wood pieces 15 to 17 only: a piece of another number
// handed to its handler raises the count but sets no piece flag.
using Level3Counted = LevelOnStage<engine::Level>;

TEST_F(Level3Counted, TheWoodFlagsOnlyItsOwnPieces) {
    open(3, 0);
    struct Case {
        int piece;
        bool flagged;
    };
    int count = 0;
    for (Case c : {Case{14, false}, Case{15, true}, Case{17, true}, Case{18, false}, Case{1, false}}) {
        SCOPED_TRACE(c.piece);
        auto stray = std::make_shared<plat::Clip>();
        stray->setName("object" + std::to_string(c.piece));
        level->addChild(stray);
        plat::Event e{plat::Ev::Press, stray.get(), stray.get()};
        level->addfun1(e);
        EXPECT_EQ(level->num("ggcout"), ++count);
        EXPECT_EQ(level->flag("k" + std::to_string(c.piece)), c.flagged);
    }
}

}  // namespace
