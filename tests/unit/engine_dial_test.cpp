// The dial puzzle: wiring delay, wrap, gates, solve and the exit step, on the fixture and the table.
#include "../fixtures/engine/world.h"
#include "levels/level2/level2.h"
#include "levels/level3/level3.h"
#include "levels/level4/level4.h"
#include "levels/level5/level5.h"

// Turns the dials of a puzzle by real presses and checks when it counts as solved and what
// follows. A puzzle wires its dials 300 ms after its scene is entered, compares them with their
// targets on a press, and runs its exit step 300 ms after the solving press. That exit step sets
// the solved flag, removes the item and leaves the scene. The first tests use the fixture's three
// dials; the table below repeats the solve for each puzzle of the levels, in a small stage built
// from text.
struct EngineDial : EngineWorld {
    plat::ClipPtr puzzle() const { return level->child("fxdial"); }
    plat::ClipPtr z(int k) const { return puzzle()->child("z" + std::to_string(k)); }
    void enter() {
        go("s1");
        go("s4");
    }
    // Presses dial k until it shows frame f (it starts wherever it is).
    void turn(int k, int f) {
        // Four presses are a full turn of a fixture dial, so the bound ends the loop if the frame
        // is never reached. A dial already on f gets no press.
        for (int i = 0; i < 4 && z(k)->currentFrame() != f; ++i) ASSERT_TRUE(press(z(k)));
        ASSERT_EQ(z(k)->currentFrame(), f);
    }
    void setTargets() {
        turn(1, 2);
        turn(2, 4);
        // Dial 3 starts on frame 1, so after a fresh entry this presses nothing and the last press
        // is the one that brings dial 2 to 4.
        turn(3, 1);
    }
};

TEST_F(EngineDial, DialsTakeNoPressForTheFirst300ms) {
    enter();
    wait(299);
    // The press reaches the dial, but nothing is wired to it yet, so the frame stays.
    ASSERT_TRUE(press(z(1)));
    EXPECT_EQ(z(1)->currentFrame(), 1);
    wait(1);
    ASSERT_TRUE(press(z(1)));
    EXPECT_EQ(z(1)->currentFrame(), 2);
    EXPECT_TRUE(z(1)->buttonMode);
}

TEST_F(EngineDial, EachDialStandsStillAndItsLastFrameWrapsToTheFirst) {
    enter();
    wait(1000);
    EXPECT_EQ(z(2)->currentFrame(), 1);  // the art does not play the dials on
    for (int f : {2, 3, 4, 1, 2}) {
        ASSERT_TRUE(press(z(2)));
        EXPECT_EQ(z(2)->currentFrame(), f);
    }
}

TEST_F(EngineDial, AGateSetLaterNeedsAFullTurnOfOneDial) {
    enter();
    wait(300);
    setTargets();
    wait(1000);
    EXPECT_FALSE(level->flag("opendial"));
    // Setting the gate solves nothing by itself, though all dials are on target: the check runs on
    // a press.
    level->setFlag("ph1", true);
    wait(1000);
    EXPECT_FALSE(level->flag("opendial"));
    // Dial 3 goes 1 -> 2 -> 3 -> 4 here, off its target each time.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(press(z(3)));
    EXPECT_FALSE(level->flag("opendial"));
    ASSERT_TRUE(press(z(3)));  // the fourth press brings it back to its target
    wait(300);
    EXPECT_TRUE(level->flag("opendial"));
}

TEST_F(EngineDial, SolvingUnwiresTheDialsAndTheExitStepComes300msLater) {
    // Item 10 is held so that its removal by the exit step can be seen in slot 1.
    pick(10);
    level->setFlag("ph1", true);
    enter();
    wait(300);
    // Dial 3 is moved off its target first; left on 1, the puzzle would be solved as soon as dial
    // 2 reached 4.
    turn(3, 2);
    turn(1, 2);
    turn(2, 4);
    EXPECT_FALSE(static_cast<engine::DialPuzzle&>(*puzzle()).solvedNow());
    ASSERT_TRUE(press(z(3)));
    ASSERT_TRUE(press(z(3)));
    ASSERT_TRUE(press(z(3)));  // 2 -> 3 -> 4 -> 1: solved on this press
    ASSERT_TRUE(press(z(1)));  // no longer wired
    EXPECT_EQ(z(1)->currentFrame(), 2);
    EXPECT_TRUE(z(1)->buttonMode);
    wait(299);
    EXPECT_FALSE(level->flag("opendial"));
    EXPECT_EQ(level->currentLabel(), "s4");
    wait(1);
    EXPECT_TRUE(level->flag("opendial"));
    EXPECT_TRUE(level->flag("fr1"));
    EXPECT_FALSE(item(10)->visible);
    EXPECT_EQ(slot(1)->num("free"), 0);
    EXPECT_EQ(level->currentLabel(), "s1");
    EXPECT_FALSE(at("hita1")->visible);  // the way into the puzzle is gone
}

TEST_F(EngineDial, TheExitStepAfterTheSceneWasLeftKeepsTheSolveButNotTheJump) {
    pick(10);
    level->setFlag("ph1", true);
    enter();
    wait(300);
    turn(3, 2);
    turn(1, 2);
    turn(2, 4);
    turn(3, 1);  // solved
    wait(100);
    go("bg1");  // the player left within the 300 ms
    // With the 100 ms before leaving, this makes the 300 ms after the solve.
    wait(200);
    EXPECT_TRUE(level->flag("opendial"));
    EXPECT_FALSE(item(10)->visible);
    EXPECT_EQ(level->currentLabel(), "bg1");
}

TEST_F(EngineDial, LeavingBeforeTheSolveResetsEveryDial) {
    enter();
    wait(300);
    turn(1, 3);
    turn(2, 2);
    go("s1");
    go("s4");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(z(k)->currentFrame(), 1) << k;
}

// ---- the nine puzzles of the game, each on dials of its own frame count. The expected numbers are
// written here from the game's design, not read from the levels' tables, so a wrong row fails.

struct DialCase {
    const char* className;
    int level;
    int frames;
    // One target frame per dial, z1 first; the length also decides how many dials are built.
    std::vector<int> targets;
    // All of these flags must be set before the targets count; empty means the puzzle is open from
    // the start.
    std::vector<std::string> gates;
    std::string solved;
    // Label the level jumps to when solved; empty means no jump is checked.
    std::string returnLabel{};
    // Clip of the level that the solve moves to clipFrame; empty when there is none.
    std::string clip{};
    int clipFrame = 0;
    bool cursorOffOnSolve = false;
};

// Makes a failing case print its class name instead of the raw bytes of the struct.
void PrintTo(const DialCase& c, std::ostream* os) { *os << c.className; }

const std::vector<DialCase> kNine{
    {"puzzleb1", 2, 10, {10, 5, 8, 3}, {"use6", "use7"}, "opennumber", "s8"},
    {"puzzleb2", 2, 4, {4, 3, 1, 2}, {"ph8"}, "openeye", "s15"},
    {"puzzleb3", 2, 10, {9, 3, 5}, {"ph5"}, "openclue", "s22"},
    {"puzzlec1", 3, 10, {3, 5, 3}, {"ph1", "ph2", "ph3"}, "openfinger", "s5"},
    {"puzzlec2", 3, 10, {4, 5, 9}, {"ph4"}, "opennumber", "s12"},
    {"puzzled1", 4, 3, {1, 3, 2}, {"ph1"}, "openshape", "s7"},
    {"puzzled2", 4, 10, {8, 4, 7}, {"ph7"}, "opennumber", "s14"},
    {"puzzlee1", 5, 5, {5, 3, 4, 2}, {"ph21"}, "openshape", "s13"},
    {"puzzlee2", 5, 4, {2, 4, 3, 3, 2}, {}, "openhand", "", "handpuz", 3, true},
};

// Registers the puzzles of one level only, so a puzzle missing from its own level is not hidden by
// another level's registration.
void registerLevelPuzzles(plat::Library& library, int level) {
    switch (level) {
        case 2: level2::registerPuzzles(library); break;
        case 3: level3::registerPuzzles(library); break;
        case 4: level4::registerPuzzles(library); break;
        case 5: level5::registerPuzzles(library); break;
    }
}

struct EngineDialTable : ::testing::TestWithParam<DialCase> {};

TEST_P(EngineDialTable, SolvesOnItsTargetsOnlyOnceItsGatesAreSet) {
    const DialCase& row = GetParam();
    int dials = static_cast<int>(row.targets.size());
    std::string children;
    // Dials are 40 wide and stand 60 apart, so they do not overlap and a press reaches the one
    // meant.
    for (int k = 1; k <= dials; ++k)
        children += std::string(k > 1 ? "," : "") + R"({"name": "z)" + std::to_string(k) + R"(", "symbol": "dial", "x": )" +
                    std::to_string(60 * k) + R"(, "w": 40, "h": 40})";
    std::string handpuz = row.clip.empty() ? "" : R"(,{"name": ")" + row.clip + R"(", "symbol": "holder"})";
    plat::Assets a;
    a.loadText(R"({"stage": {"width": 1066, "height": 600, "fps": 30}, "root": "top", "symbols": {
        "top": {"frames": 2, "stops": [1, 2], "children": [
            {"name": "lvl", "symbol": "lvl"}]},
        "lvl": {"frames": 2, "labels": {"here": 1, ")" + (row.returnLabel.empty() ? "elsewhere" : row.returnLabel) +
                   R"(": 2}, "children": [{"symbol": ")" + row.className + R"(", "frames": 1, "y": 200}, {"name": "obj1", "frames": 2})" +
                   handpuz + R"(]},
        ")" + row.className + R"(": {"children": [)" + children + R"(]},
        "holder": {"frames": 3},
        "dial": {"frames": )" + std::to_string(row.frames) + R"(}}})",
               "table.json");
    plat::Runtime rt(a);
    // Static because the local struct TableLevel may not use an automatic variable of this
    // function. It outlives a row, so it is assigned anew for each.
    static engine::LevelParams lp;
    lp = engine::LevelParams{.number = row.level,
                             .sceneFrames = 2,
                             .freeFuns = {{.name = "freefun1", .item = 1}, {.name = "freefun2", .item = 1}}};
    struct TableLevel : engine::Level {
        TableLevel() : Level(lp) {}
    };
    rt.library.registerClass("lvl", [] { return std::make_shared<TableLevel>(); });
    registerLevelPuzzles(rt.library, row.level);
    rt.start();
    auto lvl = rt.root->childAs<engine::Level>("lvl");
    ASSERT_TRUE(lvl);
    // This pointer keeps the puzzle readable after the solve has moved the level to another label.
    auto puzzle = lvl->child(row.className);
    ASSERT_TRUE(puzzle) << "not registered by its level";
    rt.advanceMs(300);
    auto pressDial = [&](int k) {
        std::string why;
        ASSERT_TRUE(finger::press(*rt.stage, puzzle->child("z" + std::to_string(k)), &why)) << why;
    };
    // every dial to its target, the last one reaching it last
    for (int k = 1; k <= dials; ++k)
        for (int i = 1; i < row.targets[k - 1]; ++i) pressDial(k);
    rt.advanceMs(300);
    if (!row.gates.empty()) {
        EXPECT_FALSE(lvl->flag(row.solved)) << "solved before its gates";
        for (auto& g : row.gates) lvl->setFlag(g, true);
        // a full turn of the last dial: each of its frames once, the wrap to 1 included
        for (int i = 0; i < row.frames; ++i) pressDial(dials);
        rt.advanceMs(300);
    }
    EXPECT_TRUE(lvl->flag(row.solved));
    // a solved puzzle takes no more presses, so every dial stands on the frame that solved it
    for (int k = 1; k <= dials; ++k) EXPECT_EQ(puzzle->child("z" + std::to_string(k))->currentFrame(), row.targets[k - 1]) << k;
    if (!row.returnLabel.empty()) {
        EXPECT_EQ(lvl->currentLabel(), row.returnLabel);
    }
    if (!row.clip.empty()) {
        EXPECT_EQ(lvl->child(row.clip)->currentFrame(), row.clipFrame);
    }
    EXPECT_EQ(puzzle->child("z1")->buttonMode, !row.cursorOffOnSolve);
}

// The class names become the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Nine, EngineDialTable, ::testing::ValuesIn(kNine),
                         [](const auto& info) { return std::string(info.param.className); });
