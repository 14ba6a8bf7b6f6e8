// The levels' tables checked against the authored clips at start: the shipped tables fit, and a
// slip in any kind of row is refused with a message that names the level, the row and what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/game.h"
#include "app/player/run.h"
#include "engine/check.h"
#include "levels/level1/register.h"
#include "levels/level2/level2.h"
#include "levels/level2/register.h"
#include "levels/level3/register.h"
#include "levels/level4/register.h"
#include "levels/level5/register.h"
#include "tests/fixtures/engine/world.h"

namespace {

using namespace engine;

// The shipped clips as read, not yet checked.
const plat::Assets& shipped() {
    // Loaded on the first call and kept for the rest of the run, so the tests that use it share
    // one read-only copy. A test that needs other art builds its own Assets, as withLevel1Art
    // does.
    static const plat::Assets a = plat::Assets::load({game::defaultAssetsDir()});
    return a;
}

// Joins the faults one to a line. An empty list gives "", so comparing the result with "" both
// checks that there are no faults and prints each one when there are.
std::string lines(const std::vector<std::string>& v) {
    std::string all;
    for (auto& f : v) all += f + "\n";
    return all;
}

TEST(LevelTables, TheShippedTablesFitTheClips) {
    // Level 1 is absent from this list because its rows go through a checker of its own,
    // level1::tableFaults, which takes only the clips and is tested further down.
    for (const LevelTables& t : {level2::tables(), level3::tables(), level4::tables(), level5::tables()})
        EXPECT_EQ(lines(tableFaults(t, shipped())), "") << t.symbol;
    // and the start checks every level of the list
    EXPECT_NO_THROW(game::checkTables(shipped()));
}

// The engine's small test level: its tables fit its own art, and the real level 2's do not.
TEST(LevelTables, TheFixtureLevelFitsItsOwnArtOnly) {
    // LevelTables holds pointers, so this vector must be a named local that outlives t; a
    // temporary would leave t.dials dangling.
    std::vector<DialRow> dials{fixture::dial()};
    LevelTables t{
        .symbol = "level2", .params = &fixture::fixtureParams(), .clips = {&fixture::fixtureClips()}, .dials = &dials};
    EXPECT_EQ(lines(tableFaults(t, EngineWorld::assets())), "");
    // The fixture's tables carry the symbol name level2 too, so this shows that the check looks at
    // the art it is given: the tables that fit the shipped clips must fail against the fixture's.
    EXPECT_FALSE(tableFaults(level2::tables(), EngineWorld::assets()).empty());
}

TEST(LevelTables, LevelOnesOwnTablesFitTheClips) { EXPECT_EQ(lines(level1::tableFaults(shipped())), ""); }

// The shipped clips with one text of level 1's art replaced, as a slip in the art or a row would
// leave them apart.
plat::Assets withLevel1Art(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    plat::Assets a;
    // Every .json file at the top of the assets folder is loaded, and only level1.json is changed
    // on the way, so a fault found later comes from that one replacement.
    for (auto& e : fs::directory_iterator(fs::canonical(game::defaultAssetsDir()))) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string art = text.str();
        if (e.path().filename() == "level1.json") {
            auto at = art.find(from);
            // A case whose text has gone from the art stops here with that text in the message;
            // without this line, replace would throw a bare out_of_range for the position npos.
            if (at == std::string::npos) throw std::runtime_error("no " + from + " in level1.json");
            // Only the first occurrence is replaced. A second clip with the same name keeps it, so
            // the text of a case has to meet the intended clip first in the file.
            art.replace(at, from.size(), to);
        }
        a.loadText(art, e.path().filename().string());
    }
    return a;
}

TEST(LevelTables, LevelOnesRowsAreCheckedAgainstItsArt) {
    struct Case {
        const char* from;
        const char* to;
        std::string message;
    };
    // The search texts include the key and both quotes, so "name": "hit4" cannot match inside
    // nhit4 or hit44; the space after the colon must be as in the file. Most rows rename a child.
    // The last renames the label key page19 instead, so its message speaks of a missing label and
    // not of a missing child.
    const Case cases[] = {
        {"\"name\": \"sobj4\"", "\"name\": \"sobj44\"",
         "level1 scene page18 step 1: no child sobj4 on page18"},
        {"\"name\": \"p2_head\"", "\"name\": \"p2_haed\"",
         "level1 rule 1: no child p2_head on page2"},
        {"\"name\": \"hit4\"", "\"name\": \"hit44\"",
         "level1 hotspot mpage1 hit4: no child hit4 on mpage1"},
        {"\"name\": \"panel2\"", "\"name\": \"panel22\"",
         "level1 panel panel2: no child panel2 on mpage1"},
        {"\"name\": \"bg1_table\"", "\"name\": \"bg1_tabel\"",
         "level1 scene mpage1 step 13: no child bg1_table on mpage1"},
        {"\"name\": \"p17_obj\"", "\"name\": \"p17_ob\"",
         "level1 scene page17 step 1: no child p17_obj on page17"},
        {"\"name\": \"nhit2\"", "\"name\": \"nhit22\"",
         "level1 nail table l_495: no child nhit2 on l_495 frame 3"},
        {"\"name\": \"bo_one\"", "\"name\": \"bo_1\"",
         "level1 roaming figure door-1: no child bo_one on wtetwetecopy7_176"},
        {"\"page19\": 22", "\"page91\": 22",
         "level1 scene page19: no label page19 on level1"},
    };
    for (const Case& c : cases) {
        auto faults = level1::tableFaults(withLevel1Art(c.from, c.to));
        // This must stop the test and not just record a failure, since front() on an empty vector
        // is undefined.
        ASSERT_FALSE(faults.empty()) << c.from;
        // One rename can upset several rows, but only the first fault is compared, so the expected
        // text also depends on the order in which the checker walks the tables. The full list is
        // printed on a mismatch.
        EXPECT_EQ(faults.front(), c.message) << c.from << "\n" << lines(faults);
    }
}

// A copy of level 2's tables with one row broken.
struct Broken {
    // These are copies, so a case can edit them without touching the shipped tables that other
    // tests read.
    LevelParams params = level2::params();
    std::vector<ClipTable> clips = level2::clips();
    std::vector<DialRow> dials = level2::dialRows();
    LevelTables tables() {
        // Starts from the shipped tables and redirects params, clips and dials to the copies;
        // other fields keep their shipped values. The result points into this object, so the
        // Broken must outlive it, and edits made after the call still show through.
        LevelTables t = level2::tables();
        t.params = &params;
        t.clips = {&clips};
        t.dials = &dials;
        return t;
    }
    // Returns a reference into params, so what a case writes through it reaches tables(). A label
    // that is not there throws, which makes a mistyped case fail by name.
    Scene& scene(const std::string& label) {
        for (auto& s : params.scenes)
            if (s.label == label) return s;
        throw std::runtime_error("no scene " + label);
    }
    // Finds the row by its class name at the time of the call; once a case has changed className,
    // the old name no longer finds it.
    ClipTable& clip(const std::string& name) {
        for (auto& c : clips)
            if (c.className == name) return c;
        throw std::runtime_error("no clip " + name);
    }
};

TEST(LevelTables, ABrokenRowIsRefusedWithItsPlaceAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(Broken&)> breakIt;
        std::string message;
    };
    // Rules and steps are indexed from 0 here but counted from 1 in the messages:
    // rules[10].effect[2] is reported as "rule 11 ... step 3". Clip rows are reported by their
    // frame value and not their index, so frames[3] of BNMTYD_787 reads "frame 5", and zoomarr[3]
    // belongs to hit3 with no shift. A row inserted in level 2's tables before one used here
    // therefore moves both the row that is broken and the number expected.
    const Case cases[] = {
        // use rules: their children stand on the scene where the target is pressed
        {"a child misspelt in a rule", [](Broken& b) { b.params.rules[10].effect[2] = toFrame("firemna", 2); },
         "level2 rule 11 (item 4 on hitobj9) step 3: no child firemna on s18"},
        {"a frame the child has not", [](Broken& b) { b.params.rules[10].effect[2] = toFrame("fireman", 40); },
         "level2 rule 11 (item 4 on hitobj9) step 3: no frame 40 on fireman (it has 16)"},
        {"a child of another scene", [](Broken& b) { b.params.rules[10].effect[2] = toFrame("zoombies", 2); },
         "level2 rule 11 (item 4 on hitobj9) step 3: no child zoombies on s18"},
        {"a panel's child misspelt", [](Broken& b) { b.params.rules[0].effect[2] = toFrame("panel1_mc.lihgt1", 2); },
         "level2 rule 1 (item 2 on hitobj1) step 3: no child panel1_mc.lihgt1 on bg1"},
        {"a flag past its family", [](Broken& b) { b.params.rules[10].effect[0] = setFlag("use41"); },
         "level2 rule 11 (item 4 on hitobj9) step 1: flag use41 is not one the level declares"},
        {"a condition on an undeclared flag",
         [](Broken& b) { b.params.rules[12].extra = anyOf({"use12", "use111"}); },
         "level2 rule 13 (item 5 on hitobj9): flag use111 is not one the level declares"},
        {"an item the level has not", [](Broken& b) { b.params.rules[0].effect[5] = removeItem(18); },
         "level2 rule 1 (item 2 on hitobj1) step 6: no item 18 (the level has 1 to 17)"},
        {"a target on no scene", [](Broken& b) { b.params.rules[0].target = 30; },
         "level2 rule 1 (item 2 on hitobj30): no hitobj30 on any scene"},
        {"a once guard not declared", [](Broken& b) { b.params.rules[15].effect[4] = removeItem(12, "fr2"); },
         "level2 rule 16 (item 13 on hitobj13) step 5: flag fr2 is not one the level declares"},
        // scenes: their rows run on their own frame
        {"a restore of a child not on its scene",
         [](Broken& b) { b.scene("s18").restores.push_back(hide("zoombies")); },
         "level2 scene s18 step 9: no child zoombies on s18"},
        {"a scene the level's clip has no label for", [](Broken& b) { b.scene("s14").label = "s13"; },
         "level2 scene s13: no label s13 on level2"},
        {"a jump to no scene", [](Broken& b) { b.scene("s8").jumps[0].target = "s99"; },
         "level2 scene s8 hita1: no label s99 on level2"},
        {"a jump hidden on a misspelt flag", [](Broken& b) { b.scene("s8").jumps[0].hiddenOnce = "opnenumber"; },
         "level2 scene s8 hita1: flag opnenumber is not one the level declares"},
        {"a pick-up not on its scene", [](Broken& b) { b.scene("s1").pickups = {"object2"}; },
         "level2 scene s1: no child object2 on s1"},
        {"a hotspot leading to no scene", [](Broken& b) { b.params.hub.zoomarr[3] = "s3b"; },
         "level2 scene bg1 hit3: no label s3b on level2"},
        {"more hotspots than the hub has", [](Broken& b) { b.params.hub.count = 17; },
         "level2 scene bg1: no child hit17 on bg1"},
        {"a parent with no scene row", [](Broken& b) { b.scene("s9").parent = "s13"; },
         "level2 scene s9 parent: no label s13 on level2"},
        // panels
        {"a panel's close button misspelt", [](Broken& b) { b.params.panels[0].close = "clsoe1"; },
         "level2 panel panel1_mc: no child panel1_mc.clsoe1 on level2"},
        {"a look the item clip has no frame for", [](Broken& b) { b.params.panels[0].looks[1].frame = 9; },
         "level2 panel panel1_mc: no frame 9 on inventory.obj1 (it has 4)"},
        // scene clips: their rows run on the clip's own frame
        {"an arm on a child the frame has not",
         [](Broken& b) { b.clip("BNMTYD_787").frames[3].arms[0].child = "hitobj12"; },
         "level2 clip BNMTYD_787 frame 5: no child hitobj12 on BNMTYD_787 frame 5"},
        {"a clip row past the clip's frames", [](Broken& b) { b.clip("khj_762").frames[0].frame = 3; },
         "level2 clip khj_762 frame 3: no frame 3 on khj_762 (it has 2)"},
        {"a timed step to no frame", [](Broken& b) { b.clip("bndfrtynb_765").frames[0].timed[0].to = 4; },
         "level2 clip bndfrtynb_765 frame 2 timed: no frame 4 (it has 3)"},
        {"a clip's jump to no scene", [](Broken& b) { b.clip("RTG_644").frames[0].arms[0].label = "s111"; },
         "level2 clip RTG_644 frame 11: no label s111 on level2"},
        {"a clip with no symbol", [](Broken& b) { b.clip("khj_762").className = "khj_763"; },
         "level2 clip khj_763: no symbol khj_763"},
        // dial puzzles
        {"a dial the puzzle has not", [](Broken& b) { b.dials[1].targets.push_back(1); },
         "level2 dial puzzleb2: no child z5 on puzzleb2"},
        {"a gate not declared", [](Broken& b) { b.dials[0].gates = {"use6", "usee7"}; },
         "level2 dial puzzleb1: flag usee7 is not one the level declares"},
        {"a dial aimed past its frames", [](Broken& b) { b.dials[1].targets[0] = 5; },
         "level2 dial puzzleb2: z1 aims at frame 5 of its 4"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one broken row never carries over into the next.
        Broken b;
        c.breakIt(b);
        auto faults = tableFaults(b.tables(), shipped());
        ASSERT_FALSE(faults.empty()) << c.what;
        EXPECT_EQ(faults.front(), c.message) << c.what << "\n" << lines(faults);
        // The same broken tables must also make checkTables throw, so a fault is not merely listed
        // but stops the caller.
        EXPECT_THROW(checkTables(b.tables(), shipped()), plat::AssetError) << c.what;
    }
}

// A child renamed in the art and not in the tables stops the player before any line, with exit 2
// and the row that names it, as a bad clip does.
TEST(LevelTables, ThePlayerRefusesArtThatATableDoesNotFit) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "level_tables_art";
    // Clears what an earlier run left behind; the recursive copy below has no overwrite option and
    // would fail on files that already exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::canonical(game::defaultAssetsDir()), dir / "assets", fs::copy_options::recursive);
    {
        std::ifstream in(dir / "assets" / "level2.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string art = text.str();
        const std::string from = "\"name\": \"fireman\"";
        // Guards the replace below, which needs a found position, and shows that the shipped art
        // still has a child of this name to rename.
        ASSERT_NE(art.find(from), std::string::npos);
        art.replace(art.find(from), from.size(), "\"name\": \"firemna\"");
        // The whole text is already in art, so the reader is closed before the same file is opened
        // again and truncated.
        in.close();
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the player reads it.
        std::ofstream(dir / "assets" / "level2.json", std::ios::binary | std::ios::trunc) << art;
    }
    // The script's single line would print something if it ran, which gives the empty output
    // expected at the end its meaning.
    std::ofstream(dir / "case.play") << "print root\n";
    std::ostringstream out, err;
    // The player runs inside the test process with string streams for its output, so its status
    // and both texts can be compared directly.
    int status = player::runWith({(dir / "case.play").string(), "--assets", (dir / "assets").string(), "--settings",
                                  std::string(ESCAPE_TEST_DIR) + "/player/settings.json"},
                                 out, err);
    EXPECT_EQ(status, 2);
    // The match is exact: one fault line and nothing else, even if further rows name the same
    // child.
    EXPECT_EQ(err.str(), "level2 scene s18 step 5: no child fireman on s18\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
