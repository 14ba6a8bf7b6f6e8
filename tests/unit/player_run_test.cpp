// The player run end to end, in process, against the test assets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/player/run.h"

namespace fs = std::filesystem;

namespace {

// The tests expect status 0, 1 or 2, so -1 stands for a run that has not taken place.
struct Result {
    int status = -1;
    std::string out, err;
};

// One folder a test: ctest runs the tests of this file side by side.
fs::path scratch() {
    // The folder is named after the running test and outlives the run, so tests clear whatever an
    // earlier run may have left that would sway their checks.
    fs::path d = fs::path(::testing::TempDir()) / "player_run" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(d);
    return d;
}

void writeFile(const fs::path& p, const std::string& text) {
    // Binary mode writes the text byte for byte. The stream closes on return, so the file is
    // complete before the player opens it.
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// Plays the script text with the test assets and settings and a fresh store; extra options last.
Result play(const std::string& script, std::vector<std::string> extra = {}) {
    fs::path dir = scratch();
    // The script's name is fixed because the player puts it before its messages, as in
    // "case.play:2:".
    fs::path file = dir / "case.play", store = dir / "store.json";
    writeFile(file, script);
    // Without this a store left by an earlier run would raise the saved counts, and "the store
    // holds 1" would no longer hold.
    fs::remove(store);
    std::vector<std::string> args = {file.string(), "--assets", ESCAPE_TEST_ASSETS_DIR, "--settings",
                                     std::string(ESCAPE_TEST_DIR) + "/player/settings.json", "--store", store.string()};
    // Appended after the defaults, and the last value of an option wins, so a case can replace the
    // store, settings or assets given above.
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    Result r;
    // Runs in this process and writes to the given streams, so both outputs can be checked as
    // strings.
    r.status = player::runWith(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

// Every expectation that does not hold, and every press that cannot be made, exits 1 naming the
// line and what was found instead.
TEST(PlayerRun, FailuresNameTheLineAndWhatWasFound) {
    struct Case {
        const char* script;
        // A part of the error output, not the whole of it; some cases leave out the file and line
        // prefix.
        const char* message;
    };
    // Values are compared by type as well, so 0 does not match false, nor false 0. Numbers have
    // little slack: 10.02 is refused for an x of 10. A matched log line moves the search past
    // itself: "arch" was written before "greeting", so asking for it after "greeting" finds
    // nothing. A clip under a hidden parent counts as hidden, and a press on it names that parent.
    const Case cases[] = {
        {"expect root.hiddenbox shown", "case.play:1: expect root.hiddenbox shown: it is hidden"},
        {"expect root.hiddenbox.inner shown", "case.play:1: expect root.hiddenbox.inner shown: it is hidden"},
        {"expect root.btn hidden", "case.play:1: expect root.btn hidden: it is shown"},
        {"expect root.btn missing", "case.play:1: expect root.btn missing: it exists (shown)"},
        {"expect level..dup missing", "'dup' names 2 clips under level: level.panel.drawer.dup level.dup"},
        {"expect level..dup shown", "expect level..dup shown: level..dup is ambiguous: 'dup' names 2 clips"},
        {"expect root.nothing shown", "root.nothing does not exist: root has no child 'nothing'"},
        {"expect root frame 2", "case.play:1: expect root frame 2: it is on frame 1"},
        {"expect root label second", "frame 1 carries the label \"first\""},
        {"expect root.btn label any", "frame 1 has no label"},
        {"expect root.btn x 10.02", "x is 10"},
        {"expect root.spinner y 61", "y is 60"},
        {"expect root.spinner alpha 1", "alpha is 0.5"},
        {"expect root.spinner scaleX 1.5", "scaleX is 2"},
        {"expect root.spinner scaleY 2", "scaleY is 1.5"},
        {"expect root.title text Hello", "it shows \"Hello world\""},
        {"expect level.twotexts text A", "it holds 2 text fields: level.twotexts.a level.twotexts.b"},
        {"expect root.btn text any", "it is no text field and holds none"},
        {"expect root.btn glow yes", "it has no filter"},
        {"press root.btn\nexpect root.btn glow no", "case.play:2: expect root.btn glow no: it has a filter"},
        {"expect root field presses 2", "it is 0"},
        {"expect root field timerDone true", "it is false"},
        {"expect root field presses false", "it is 0"},
        {"expect root field timerDone 0", "it is false"},
        {"expect root field bgClip other", "it is room"},
        {"expect root field bgClip none", "it is room"},
        {"expect level field picked Gadget", "it is none"},
        {"expect root field nosuch 1", "it has no field nosuch (it has: backs bgClip clicks"},
        {"expect store visits 2", "expect store visits 2: the store holds 1"},
        {"expect store visits absent", "the store holds 1"},
        {"expect store nosuch 1", "the store holds no nosuch"},
        {"expect log \"never written\"", "no such line; written since: \"arch: x86\" \"greeting: hello"},
        {"expect log greeting\nexpect log arch", "case.play:2: expect log arch: no such line; no line was written since"},
        {"expect nolog arch", "it was written: \"arch: x86\""},
        {"press root.nothing", "case.play:1: press root.nothing: root.nothing does not exist"},
        {"press level..dup", "level..dup is ambiguous"},
        {"press root.hiddenbox", "root.hiddenbox is not shown (it is hidden)"},
        {"press root.hiddenbox.inner", "root.hiddenbox.inner is not shown (root.hiddenbox is hidden)"},
        {"press root.blocked", "the press at (120, 25) would reach root.cover, not root.blocked"},
        {"press root.marker", "root.marker has no area on the stage"},
        {"pointer root.nothing", "case.play:1: pointer root.nothing: root.nothing does not exist"},
        {"pointer root.marker", "root.marker has no area on the stage"},
    };
    // A run and a store of its own for each case, so one press or saved value cannot affect the
    // next.
    for (const Case& c : cases) {
        Result r = play(c.script);
        EXPECT_EQ(r.status, 1) << c.script << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << c.script << "\n  want: " << c.message << "\n  got:  " << r.err;
    }
}

TEST(PlayerRun, AFailureEndsTheRun) {
    // The first print shows that lines before the failure ran, and the absent "level:" that the
    // one after it did not.
    Result r = play("print root\nexpect root frame 9\nprint level\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.out, "case.play:1: root: frame 1 of 3 \"first\""));
    EXPECT_FALSE(has(r.out, "level:"));
}

TEST(PlayerRun, PrintAlwaysHolds) {
    // Paths that resolve to nothing are reported with the reason instead of failing. An ambiguous
    // path is printed as missing too, with its matches named.
    Result r = play("print level..dup\nprint root.nothing\nprint root.title\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "level..dup: missing ('dup' names 2 clips"));
    EXPECT_TRUE(has(r.out, "root.nothing: missing (root has no child 'nothing')"));
    EXPECT_TRUE(has(r.out, "root.title: frame 1 of 1, playing, shown, x 10, y 50, alpha 1, scaleX 1, scaleY 1, text \"Hello world\""));
}

// A text field of two lines keeps print and tree one line a clip: its line break is written \n,
// and expect compares the text so written.
TEST(PlayerRun, ALineBreakInATextIsWrittenBackslashN) {
    // Two levels of escaping: a plain \n here ends a script line, while \\n puts a backslash and
    // an n into the script, which is how the player writes the field's real line break.
    Result r = play("print level.twotexts.b\ntree level.twotexts\nexpect level.twotexts.b text \"B\\nb\"\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "case.play:1: level.twotexts.b: frame 1 of 1, playing, shown, x 30, y 0, alpha 1, scaleX 1, "
                           "scaleY 1, text \"B\\nb\"\n"))
        << r.out;
    // The tree indents a child by two spaces and leaves out the playing state, alpha and scales
    // that print shows, so the two lines differ for the same clip.
    EXPECT_TRUE(has(r.out, "\n  b: frame 1 of 1, shown, x 30, y 0, text \"B\\nb\"\n")) << r.out;
    // The whole text is compared, so its first line alone does not match.
    Result wrong = play("expect level.twotexts.b text B\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(has(wrong.err, "it shows \"B\\nb\"")) << wrong.err;
}

// What cannot be read exits 2 before any line runs, naming the file.
TEST(PlayerRun, UnreadableInputExits2) {
    fs::path dir = scratch();
    // Cut off after the colon, so it is not JSON at all; the next file is valid JSON but not the
    // object that settings must be.
    writeFile(dir / "broken.json", "{\"greeting\": ");
    writeFile(dir / "list.json", "[1, 2]");
    const fs::path folder = dir / "folder";  // with a file of the user's in it
    // The folder survives from run to run. Leftovers have to go first, or the checks at the end
    // would judge an earlier run's files.
    fs::remove_all(folder);
    fs::remove_all(dir / "folder.bad");
    fs::create_directories(folder);
    writeFile(folder / "notes.txt", "mine");
    fs::create_directories(dir / "rootless");
    // Has a symbol but no "root" entry, so there is nothing to start from.
    writeFile(dir / "rootless" / "a.json", "{\"symbols\": {\"A\": {}}}");
    struct Case {
        std::vector<std::string> extra;
        std::string message;
    };
    // "--arch --trace" shows that a following option is not taken as the value. The upper end of
    // fixed:R is excluded, so 1 is refused while 0 is accepted in another test.
    const Case cases[] = {
        {{"--bogus"}, "escape --headless: unknown option '--bogus'"},
        {{"--store"}, "--store needs a value"},
        {{"--arch", "--trace"}, "--arch needs a value"},
        {{"--random", "fixed:1"}, "--random fixed:R takes a number R with 0 <= R < 1, not '1'"},
        {{"--random", "fixed:-0.1"}, "0 <= R < 1"},
        {{"--random", "seed:abc"}, "--random seed:N takes a whole number N of 0 or more, not 'abc'"},
        {{"--random", "lucky"}, "--random takes seed:N or fixed:R, not 'lucky'"},
        {{"other.play"}, "a second script 'other.play'"},
        {{"--settings", (dir / "missing.json").string()}, "missing.json: cannot read the settings"},
        {{"--settings", (dir / "broken.json").string()}, "broken.json: the settings are not JSON"},
        {{"--settings", (dir / "list.json").string()}, "list.json: the settings must be a JSON object"},
        {{"--store", folder.string()}, folder.string() + ": cannot be the store: it is a folder, not a file"},
        {{"--store", (dir / "no_such_folder" / "store.json").string()},
         "store.json: cannot be the store: the folder " + (dir / "no_such_folder").string() + " does not exist"},
        {{"--screenshot", (dir / "no_such_folder" / "shot.png").string()},
         "shot.png: cannot write the screenshot: the folder " + (dir / "no_such_folder").string() + " does not exist"},
        {{"--screenshot", dir.string()}, dir.string() + ": cannot write the screenshot: it is a folder, not a file"},
        {{"--assets", (dir / "no_such_folder").string()}, "no_such_folder: file: cannot be read"},
        {{"--assets", (dir / "rootless").string()}, "rootless: no file names the root timeline"},
    };
    for (const Case& c : cases) {
        // The script itself is valid, so the status can only come from the extra arguments.
        Result r = play("print root\n", c.extra);
        EXPECT_EQ(r.status, 2) << c.message << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << "want: " << c.message << "\n  got:  " << r.err;
        // "print root" would have written "root:", so its absence shows that no script line ran.
        EXPECT_FALSE(has(r.out, "root:")) << c.message;
    }
    // the folder given as the store is left as it was, and nothing was made where nothing was
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder), {}), std::vector<fs::path>{folder / "notes.txt"});
    EXPECT_FALSE(fs::exists(dir / "folder.bad"));
    // A refused path must not bring its missing folder into being, neither for the store nor for
    // the screenshot.
    EXPECT_FALSE(fs::exists(dir / "no_such_folder"));

    // Called directly because play() always supplies a script. Both calls write to the same
    // streams, so the second message follows the first in err.
    std::ostringstream out, err;
    EXPECT_EQ(player::runWith({}, out, err), 2);
    EXPECT_TRUE(has(err.str(), "no script; usage: escape --headless SCRIPT [options]"));
    EXPECT_EQ(player::runWith({(dir / "absent.play").string()}, out, err), 2);
    EXPECT_TRUE(has(err.str(), "absent.play: cannot read the script"));
}

// Bad input, whether by accident or malice, ends the run before any line with its status and a
// message naming the file and the place; nothing crashes or runs on wrong in silence.
TEST(PlayerRun, BadInputIsRefusedNamingTheFileAndThePlace) {
    fs::path dir = scratch();
    const std::string fixtures = std::string(ESCAPE_TEST_DIR) + "/fixtures/bad_input/";
    // a chain of nested symbols far deeper than any clip: made here, as no one would write it
    {
        // The block around the stream closes it, and so flushes the file, before a run reads it.
        std::ofstream f(dir / "deep.json");
        f << "{\"stage\": {\"width\": 100, \"height\": 100, \"fps\": 30}, \"root\": \"S0\", \"symbols\": {";
        // Each symbol holds the next as its only child and the last holds none. This is a long
        // chain without a cycle, so the depth limit of 200 has to catch it and not the check for
        // self-containment.
        const int depth = 50000;
        for (int i = 0; i < depth; ++i)
            f << (i ? "," : "") << "\"S" << i << "\": {" << (i + 1 < depth ? "\"children\": [{\"symbol\": \"S" + std::to_string(i + 1) + "\"}]" : "") << "}";
        f << "}}";
    }
    // JSON nested two million levels deep, where a value of the settings or a clip's box stands
    const std::string deep = std::string(2000000, '[') + std::string(2000000, ']');
    // The reported byte is the bracket that opens level 201. The six bytes before the brackets
    // open one level, so the 200th bracket is one too many: 6 + 200 = 206.
    writeFile(dir / "deep_settings.json", "{\"a\": " + deep + "}");
    // The same count with a longer start: 40 bytes that open five levels, so the 196th bracket
    // goes over the limit, at byte 40 + 196 = 236.
    writeFile(dir / "deep_box.json", "{\"symbols\": {\"R\": {\"children\": [{\"box\": " + deep + "}]}}}");
    // A folder with a script's name, to be given where a script file is expected.
    fs::create_directories(dir / "folder.play");
    struct Case {
        // Empty means that extra is the whole argument list, used where the script path itself is
        // the bad input.
        std::string script;
        std::vector<std::string> extra;
        int status;
        std::string words;
    };
    const Case cases[] = {
        // assets
        {"print root", {"--assets", fixtures + "cycle_self"}, 2, "cycle_self/set.json: symbol R: contains itself: R -> R"},
        {"print root", {"--assets", fixtures + "cycle_through"}, 2,
         "cycle_through/set.json: symbol Inner: contains itself: Inner -> Outer -> Middle -> Inner"},
        {"print root", {"--assets", (dir / "deep.json").string()}, 2, "deep.json: symbol S0: symbols nest more than 200 deep"},
        {"print root", {"--assets", (dir / "deep_box.json").string()}, 2,
         "deep_box.json: byte 236: nests more than 200 levels deep"},
        {"print root", {"--assets", fixtures + "huge_number"}, 2, "huge_number/set.json: line 5: the number 1e400 is too big"},
        {"print root", {"--assets", fixtures + "huge_stage", "--screenshot", (dir / "shot.png").string()}, 2,
         "huge_stage/set.json: stage.width: a stage side longer than 8192"},
        {"print root", {"--assets", fixtures + "unknown_root"}, 2, "unknown_root/set.json: root: unknown symbol Nowhere"},
        {"print root", {"--assets", fixtures + "folder_file"}, 2, "folder_file/set.json: file: a folder where a file should be"},
        // settings
        {"print root", {"--settings", (dir / "deep_settings.json").string()}, 2,
         "deep_settings.json: byte 206: the settings nest more than 200 levels deep"},
        // script numbers, checked against their range as the script is read
        {"print root\nwait 1e300", {}, 2, "case.play:2: the time must be at most 86400000 ms"},
        {"wait 86400001", {}, 2, "case.play:1: the time must be at most 86400000 ms"},
        {"frames 1e300", {}, 2, "case.play:1: the frame count must be a whole number from 0 to 2592000, not '1e300'"},
        {"frames 1e19", {}, 2, "case.play:1: the frame count must be a whole number from 0 to 2592000"},
        {"frames 2592001", {}, 2, "case.play:1: the frame count must be a whole number from 0 to 2592000"},
        {"expect root frame 1e300", {}, 2, "case.play:1: the frame must be a whole number from 1 to 1000000000"},
        {"expect root frame 0", {}, 2, "case.play:1: the frame must be a whole number from 1 to 1000000000"},
        // folders where files should be
        {"", {(dir / "folder.play").string()}, 2, "folder.play: cannot read the script: it is a folder, not a file"},
        {"print root", {"--settings", dir.string()}, 2, "cannot read the settings: it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        Result r;
        // play() would add its own script first, and the folder would then be refused as a second
        // script instead of as a folder.
        if (c.script.empty()) {
            std::ostringstream out, err;
            r.status = player::runWith(c.extra, out, err);
            r.out = out.str();
            r.err = err.str();
        } else {
            r = play(c.script, c.extra);
        }
        EXPECT_EQ(r.status, c.status) << c.words << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.words)) << "want: " << c.words << "\n  got:  " << r.err;
        // Stricter than looking for "root:": not a single byte may reach the output before the
        // refusal.
        EXPECT_EQ(r.out, "") << c.words;
    }
    // The case with the huge stage asked for this picture and must have been refused before
    // anything was drawn or written.
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

// Only a store the user names must stand in a folder that exists: the default one's folder under
// the data home is made at the first save.
TEST(PlayerRun, TheDefaultStoresFolderIsMade) {
    fs::path dir = scratch();
    // Starts without the data folder, so finding the store below proves that the run made it.
    fs::remove_all(dir / "data");
    writeFile(dir / "save.play", "expect store visits 1\n");
    const char* was = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned. After the change, was
    // only tells whether the variable was set.
    std::string kept = was ? was : "";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    std::ostringstream out, err;
    // No --store here, so the player has to work out the default place from XDG_DATA_HOME.
    int status = player::runWith({(dir / "save.play").string(), "--assets", ESCAPE_TEST_ASSETS_DIR, "--settings",
                                  std::string(ESCAPE_TEST_DIR) + "/player/settings.json"},
                                 out, err);
    // The environment belongs to the whole process, so it is put back before the checks. A
    // variable that was unset is removed again rather than left empty.
    if (was)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "escape" / "Keepsake.json"));
}

// A save that cannot be made is said in the trace, with the file and the reason, and the run
// goes on with the values in memory.
TEST(PlayerRun, AFailedSaveIsSaidInTheTraceAndTheRunGoesOn) {
    fs::path dir = scratch();
    // A file standing where the store's folder should be. The path does exist, so the run is not
    // refused at the start as it is for a missing folder, and the failure comes only when saving.
    writeFile(dir / "plain", "a file, not a folder");
    std::vector<std::string> args = {"--assets", ESCAPE_TEST_ASSETS_DIR, "--settings",
                                     std::string(ESCAPE_TEST_DIR) + "/player/settings.json", "--store",
                                     (dir / "plain" / "Keepsake.json").string(), "--trace"};
    // The script does the checking from inside the run: the log line must carry the full path and
    // the system's reason, and the later lines show that the run goes on after it.
    writeFile(dir / "save.play", "expect log \"cannot save " + (dir / "plain" / "Keepsake.json").string() +
                                     ": Not a directory\"\nexpect root field visits 0\nexpect store visits absent\n");
    // The script path goes in front only because it is written after the other arguments are
    // listed; its place among the options is free.
    args.insert(args.begin(), (dir / "save.play").string());
    std::ostringstream out, err;
    EXPECT_EQ(player::runWith(args, out, err), 0) << err.str();
    // The failed save shows up in the trace alone. The error stream stays empty and the status
    // stays 0.
    EXPECT_EQ(err.str(), "");
}

TEST(PlayerRun, ABadScriptLineRunsNothing) {
    // The two good lines must not run either, because the whole script is read first. With --trace
    // even starting the runtime would print lines such as "arch: x86", so an empty output shows
    // that it never started. The indent before the command is allowed.
    Result r = play("press root.btn\nprint root\n  wiat 5\n", {"--trace"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, "case.play:3: unknown command 'wiat'"));
    EXPECT_EQ(r.out, "");
}

TEST(PlayerRun, OptionsMayComeBeforeTheScriptAndTheLastOneWins) {
    fs::path dir = scratch();
    // The architecture is logged as the run starts, so this one line tells which of the two --arch
    // values was used.
    writeFile(dir / "order.play", "expect log \"arch: ARM\"\n");
    std::ostringstream out, err;
    // Built by hand, as play() always puts the script first. The script stands between options
    // here, and --arch is given once on either side of it.
    int status = player::runWith({"--arch", "x86", "--assets", ESCAPE_TEST_ASSETS_DIR, "--settings",
                                  std::string(ESCAPE_TEST_DIR) + "/player/settings.json", "--store",
                                  (dir / "order.json").string(), (dir / "order.play").string(), "--arch", "ARM"},
                                 out, err);
    EXPECT_EQ(status, 0) << err.str();
}

TEST(PlayerRun, TracePrintsTheTraceAndTheDeviceLogAsTheyHappen) {
    // The two prints mark positions in the output, so what the press writes can be placed between
    // them.
    const char* script = "print root.btn\npress root.ad_btn\nprint root.title\n";
    Result quiet = play(script);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_FALSE(has(quiet.out, "arch: x86"));
    EXPECT_FALSE(has(quiet.out, "ads1: load interstitial"));

    Result r = play(script, {"--trace"});
    EXPECT_EQ(r.status, 0) << r.err;
    size_t arch = r.out.find("arch: x86\n"), first = r.out.find("case.play:1:"),
           load = r.out.find("ads1: load interstitial\n"), last = r.out.find("case.play:3:");
    ASSERT_NE(arch, std::string::npos) << r.out;
    ASSERT_NE(load, std::string::npos) << r.out;
    EXPECT_LT(arch, first);
    EXPECT_LT(first, load);
    EXPECT_LT(load, last);
}

TEST(PlayerRun, RandomSeedRepeatsAndFixedHolds) {
    // Cuts the field " draw=" with its value out of the printed root. The search for the end
    // begins one past the leading space, or it would stop at once on that space.
    auto draw = [](const std::string& random) {
        Result r = play("print root\n", {"--random", random});
        EXPECT_EQ(r.status, 0) << r.err;
        size_t at = r.out.find(" draw=");
        EXPECT_NE(at, std::string::npos) << r.out;
        return r.out.substr(at, r.out.find(' ', at + 1) - at);
    };
    // Each draw is a separate run, so equal values come from the seed and not from shared state.
    EXPECT_EQ(draw("seed:7"), draw("seed:7"));
    EXPECT_NE(draw("seed:7"), draw("seed:8"));
    EXPECT_EQ(draw("fixed:0.375"), " draw=0.375");
    // Zero is the lowest value allowed and must be taken as a real setting, not as no value given.
    EXPECT_EQ(draw("fixed:0"), " draw=0");
}

TEST(PlayerRun, ScreenshotWritesThePngOfTheStageWhenTheScriptEnds) {
    fs::path shot = scratch() / "shot.png";
    // A picture from an earlier run would otherwise pass the check.
    fs::remove(shot);
    Result r = play("press root.btn\n", {"--screenshot", shot.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream f(shot, std::ios::binary);
    ASSERT_TRUE(f) << "no screenshot written";
    // Just enough for the start of a PNG: an 8-byte signature, 8 bytes of chunk length and type,
    // then width and height at 4 bytes each, from offsets 16 and 20.
    unsigned char head[24] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_EQ(f.gcount(), 24);
    // The first byte of the signature is not a letter, so the name begins at offset 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    // PNG stores numbers with the high byte first: 0, 0, 1, 144 gives 256 + 144 = 400. The bytes
    // must be unsigned, or 144 would be read as negative where char is signed and spoil the
    // result.
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 400);  // the test stage's width and height
    EXPECT_EQ(be32(20), 300);

    // a run that failed still leaves its picture, and keeps its own status
    fs::remove(shot);
    // The root is on frame 1, so this fails with status 1. The old picture was removed just above,
    // so one found afterwards was written by the failed run.
    Result failed = play("expect root frame 3\n", {"--screenshot", shot.string()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(fs::exists(shot));
}
