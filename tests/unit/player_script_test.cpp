/*
 * Checks the script parser in three layers: splitting a line into words, reading a number, and
 * turning a whole text into commands or an error message. Nothing is played, so a command such as
 * a day-long wait costs no time here. The tests reach the parser mostly through small helpers that
 * feed it text under the made-up name t.play and record a failure themselves if parsing goes the
 * wrong way. Valid and invalid lines sit in tables, so a new command usually needs a row in each.
 */
#include <gtest/gtest.h>

#include "app/player/script.h"

using player::Command;
using player::Op;

namespace {

// The expectation does not stop the test on failure, so the caller still gets whatever words were
// stored and its own comparison fails as well.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    std::string err;
    EXPECT_TRUE(player::splitWords(line, w, &err)) << line << ": " << err;
    return w;
}

// Parses the line as a complete script and requires exactly one command from it.
Command one(const std::string& line) {
    player::Script s;
    std::string err;
    EXPECT_TRUE(player::parseScript("t.play", line, s, &err)) << err;
    EXPECT_EQ(s.commands.size(), 1u) << line;
    // A failed EXPECT lets the function run on, so an empty list must be caught before indexing.
    // ASSERT cannot be used here, because it needs a function returning void.
    return s.commands.empty() ? Command{} : s.commands[0];
}

// Expects parsing to fail and hands back the message, which starts with the name given here, as in
// "t.play:1: ...".
std::string parseError(const std::string& text) {
    player::Script s;
    std::string err;
    EXPECT_FALSE(player::parseScript("t.play", text, s, &err)) << text;
    return err;
}

}  // namespace

TEST(PlayerScript, SplitsWordsOnBlanksAndQuotes) {
    // Tabs and runs of blanks separate words, while the two blanks inside the quotes survive and
    // the quotes themselves are dropped.
    EXPECT_EQ(words("  expect\troot.title   text \"Hello  world\"  "),
              (std::vector<std::string>{"expect", "root.title", "text", "Hello  world"}));
    // An empty pair of quotes still counts as a word, so a command can be given an empty text.
    EXPECT_EQ(words("expect log \"\""), (std::vector<std::string>{"expect", "log", ""}));
    // A # after the first word is ordinary text; it starts a comment only at the beginning of a
    // line.
    EXPECT_EQ(words("a #b"), (std::vector<std::string>{"a", "#b"}));
    // The carriage return of a Windows line ending must not stick to the last word, or "3\r" would
    // fail as a number.
    EXPECT_EQ(words("frames 3\r"), (std::vector<std::string>{"frames", "3"}));
}

TEST(PlayerScript, RejectsBadQuotes) {
    // In turn: a quote never closed, text glued on after a closing quote, and a quote opening in
    // the middle of a word.
    for (const char* line : {"expect log \"open", "expect log \"a\"b", "expect log a\"b\""}) {
        std::vector<std::string> w;
        std::string err;
        EXPECT_FALSE(player::splitWords(line, w, &err)) << line;
        EXPECT_FALSE(err.empty());
    }
}

TEST(PlayerScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    player::Script s;
    std::string err;
    ASSERT_TRUE(player::parseScript("t.play", "# a comment\n\n   \n  # indented comment\nframes 2\r\n\twait 10\n", s, &err)) << err;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 5);
    EXPECT_EQ(s.commands[0].source, "frames 2");
    EXPECT_EQ(s.commands[1].line, 6);
    EXPECT_EQ(s.commands[1].source, "wait 10");
}

TEST(PlayerScript, ReadsEveryCommand) {
    // Rows are filled by position, so a row with a path must spell out the fields before it.
    // Fields left out keep their defaults and are still compared, which proves that the command
    // leaves them untouched; the path is the exception.
    struct Case {
        const char* line;
        Op op;
        double a = 0, b = 0;
        bool yes = false;
        const char* name = "";
        const char* text = "";
        const char* path = "";
    };
    // The word count picks between forms of one command: "tap" alone gives TapHere, and "pointer"
    // with one word takes a path instead of coordinates. A field's value stays text, so "objId 3"
    // yields text "3" with a left at 0, whereas a store value lands in a as a number.
    const Case cases[] = {
        {"frames 12", Op::Frames, 12},
        {"wait 1500.5", Op::Wait, 1500.5},
        {"press level.hit6", Op::Press, 0, 0, false, "", "", "level.hit6"},
        {"tap 10 -20.5", Op::Tap, 10, -20.5},
        {"tap", Op::TapHere},
        {"pointer 3 4", Op::PointerAt, 3, 4},
        {"pointer root..levl2", Op::PointerTo, 0, 0, false, "", "", "root..levl2"},
        {"key back", Op::KeyBack},
        {"app deactivate", Op::AppDeactivate},
        {"app activate", Op::AppActivate},
        {"device interstitial ready", Op::Interstitial, 0, 0, true},
        {"device interstitial none", Op::Interstitial, 0, 0, false},
        {"device ad2 shown", Op::Ad2Shown},
        {"device ad2 hidden", Op::Ad2Hidden},
        {"device rated yes", Op::Rated, 0, 0, true},
        {"device rated no", Op::Rated, 0, 0, false},
        {"expect root.play_btn shown", Op::ExpectShown, 0, 0, false, "", "", "root.play_btn"},
        {"expect root.play_btn hidden", Op::ExpectHidden},
        {"expect level.door missing", Op::ExpectMissing},
        {"expect root frame 4", Op::ExpectFrame, 4},
        {"expect root label playPage", Op::ExpectLabel, 0, 0, false, "", "playPage"},
        {"expect level.panel1_mc y -522.95", Op::ExpectProp, -522.95, 0, false, "y"},
        {"expect stage scaleX 2", Op::ExpectProp, 2, 0, false, "scaleX"},
        {"expect root.t text \"Score: 5\"", Op::ExpectText, 0, 0, false, "", "Score: 5"},
        {"expect level.obj3 glow yes", Op::ExpectGlow, 0, 0, true},
        {"expect level.obj3 glow no", Op::ExpectGlow, 0, 0, false},
        {"expect level field use6 true", Op::ExpectField, 0, 0, false, "use6", "true"},
        {"expect level.inventory.pos1 field objId 3", Op::ExpectField, 0, 0, false, "objId", "3"},
        {"expect store selectCnt 5", Op::ExpectStore, 5, 0, false, "selectCnt"},
        {"expect store gameScore2 absent", Op::ExpectStoreAbsent, 0, 0, false, "gameScore2"},
        {"expect log \"ads1: show banner\"", Op::ExpectLog, 0, 0, false, "", "ads1: show banner"},
        {"expect nolog rating", Op::ExpectNolog, 0, 0, false, "", "rating"},
        {"print level", Op::Print, 0, 0, false, "", "", "level"},
    };
    for (const Case& c : cases) {
        // Names the script line in failures raised inside the helper too, where the row would
        // otherwise be unknown.
        SCOPED_TRACE(c.line);
        Command got = one(c.line);
        EXPECT_EQ(got.op, c.op);
        EXPECT_DOUBLE_EQ(got.a, c.a);
        EXPECT_DOUBLE_EQ(got.b, c.b);
        EXPECT_EQ(got.yes, c.yes);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.text, c.text);
        // An empty path means the row does not check it, not that the parsed path must be empty.
        if (*c.path) {
            EXPECT_EQ(got.path.text, c.path);
        }
    }
}

TEST(PlayerScript, NamesTheFileAndLineOfABadLine) {
    // The message is a fragment to be found in the error, so a row may give just its beginning or
    // its end.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "t.play:1: unknown command 'jump'"},
        {"frames 2\n\nframes two", "t.play:3: the frame count must be a number, not 'two'"},
        {"frames 1.5", "t.play:1: the frame count must be a whole number"},
        {"frames -1", "t.play:1: the frame count must be a whole number"},
        {"frames", "t.play:1: expected: frames N"},
        {"wait -5", "t.play:1: the time cannot be negative"},
        {"wait 1e300", "t.play:1: the time must be at most 86400000 ms (a day), not '1e300'"},
        {"frames 1e19", "t.play:1: the frame count must be a whole number from 0 to 2592000, not '1e19'"},
        {"expect root frame 1e300", "t.play:1: the frame must be a whole number from 1 to 1000000000"},
        {"wait 0x10", "t.play:1: the time must be a number"},
        {"wait inf", "t.play:1: the time must be a number"},
        {"tap 1", "t.play:1: expected: tap X Y, or tap"},
        {"tap 1 y", "t.play:1: y must be a number"},
        {"pointer", "t.play:1: expected: pointer X Y, or pointer PATH"},
        {"press bogus.x", "t.play:1: bad path 'bogus.x'"},
        {"press root.", "t.play:1: bad path 'root.'"},
        {"press", "t.play:1: expected: press PATH"},
        {"key home", "t.play:1: expected: key back; found 'home'"},
        {"app pause", "t.play:1: expected: app deactivate|activate; found 'pause'"},
        {"device rated maybe", "t.play:1: expected: device rated yes|no; found 'maybe'"},
        {"expect root", "t.play:1: expected: expect PATH shown|hidden|missing, or expect PATH frame N, or"},
        {"expect root colour red", "or expect PATH field NAME VALUE; found 'colour'"},
        {"expect root frame 2.5", "t.play:1: the frame must be a whole number"},
        {"expect root x", "t.play:1: expected: expect PATH x N"},
        {"expect root glow maybe", "t.play:1: expected: expect PATH glow yes|no"},
        {"expect root field use6", "t.play:1: expected: expect PATH field NAME VALUE"},
        {"expect store selectCnt five", "t.play:1: the stored value must be a number"},
        {"expect log two words", "t.play:1: expected: expect log TEXT (quote a text with blanks)"},
        {"expect root text \"open", "t.play:1: unclosed quote"},
        {"expect root shown now", "t.play:1: expected: expect PATH shown"},
    };
    for (const Case& c : cases) {
        std::string err = parseError(c.text);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.text << "\n  got: " << err;
    }
}

// The bounds themselves are in range.
TEST(PlayerScript, TakesTheBoundsOfItsNumbers) {
    // Limits are inclusive at both ends. A frame count may be 0, but a frame to expect starts at
    // 1.
    EXPECT_EQ(one("wait 86400000").a, 86400000);
    EXPECT_EQ(one("frames 2592000").a, 2592000);
    EXPECT_EQ(one("frames 0").a, 0);
    EXPECT_EQ(one("expect root frame 1000000000").a, 1000000000);
    EXPECT_EQ(one("expect root frame 1").a, 1);
}

TEST(PlayerScript, ReadsNumbersOnlyInPlainDecimal) {
    double v = 0;
    EXPECT_TRUE(player::parseNumber("-522.95", v));
    EXPECT_DOUBLE_EQ(v, -522.95);
    EXPECT_TRUE(player::parseNumber("1e3", v));
    EXPECT_DOUBLE_EQ(v, 1000);
    // Blanks on either side, hexadecimal, nan and inf are refused although strtod would take them
    // at least in part; 1e999 is too large for a double. Only the result is checked here, not what
    // v holds after a refusal.
    for (const char* bad : {"", " 1", "1 ", "1x", "0x1F", "nan", "inf", "1e999", "--1"}) EXPECT_FALSE(player::parseNumber(bad, v)) << bad;
}
