// Every word a player sees is large enough to read: over the walkthroughs and the shell's scripts,
// after each command, the renderer's record of the stage drawn at its own size says that no word
// was drawn below the least pixel size a reader takes in at a glance.
//
// The least is 11 pixels from ascender to descender (the size the renderer picks for a line, which
// a word's ink box only approaches: "on" is lower than "Shelf"). In DejaVu Sans that gives capitals
// of 7 pixels and small letters of 5, the smallest at which its letters keep their strokes apart
// when antialiased ("rn" and "m", "e" and "c"), and still 9 pixels in a window of 889x500, the
// smallest the game is read in. Below it words blur into specks: a scaled-down room's 20-unit
// text fields drawn at 6 pixels.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/player/paths.h"
#include "app/render/render.h"
#include "tests/unit/walk_screens.h"

namespace {

constexpr int kLeastReadable = 11;

// Where a clip stands: the names from the stage down to it, and the symbol its words belong to
// ("level.bg.lt_fit1 in l2_fitting"), so a text field with no name of its own is found in the assets.
std::string whereIs(const plat::Clip& c) {
    std::string path, symbol;
    for (const plat::Clip* at = &c; at && at->parent(); at = at->parent()) {
        const std::string n = player::nameOf(*at);
        if (!n.empty()) path = path.empty() ? n : n + "." + path;
        if (symbol.empty() && at != &c && !at->symbolName().empty()) symbol = at->symbolName();
    }
    return path + (symbol.empty() ? "" : " in " + symbol);
}

// The words drawn below `least` pixels, one line for each clip that has some: its name, its words
// and the size they were drawn at.
std::string smallWords(const render::Record& record, int least) {
    std::map<const plat::Clip*, std::pair<std::string, int>> small;  // kept in the order of the record below
    std::vector<const plat::Clip*> order;
    for (const render::Mark& m : record) {
        if (m.kind != render::Mark::Kind::Word || m.size >= least) continue;
        auto [it, fresh] = small.try_emplace(m.clip, std::string{}, m.size);
        if (fresh) order.push_back(m.clip);
        it->second.first += (it->second.first.empty() ? "" : " ") + m.text;
        it->second.second = std::min(it->second.second, m.size);
    }
    std::string out;
    for (const plat::Clip* c : order)
        out += whereIs(*c) + ": \"" + small[c].first + "\" at " + std::to_string(small[c].second) + " px\n";
    return out;
}

// Every clip whose words a script's screens draw below the least, with the first command after
// which they show.
std::string smallWordsOver(const char* script, size_t* screens) {
    std::map<std::string, std::string> faults;
    *screens = walkscreens::play(walkscreens::load(script),
                                 [&](plat::Runtime&, const render::Record& record, const std::string& at) {
                                     std::istringstream small(smallWords(record, kLeastReadable));
                                     for (std::string line; std::getline(small, line);) faults.try_emplace(line, at);
                                 });
    std::string all;
    for (const auto& [words, at] : faults) all += words + " (first after " + at + ")\n";
    return all;
}

class WordsReadable : public ::testing::TestWithParam<const char*> {};

TEST_P(WordsReadable, InEveryScreenOfTheScript) {
    size_t screens = 0;
    const std::string small = smallWordsOver(GetParam(), &screens);
    EXPECT_GT(screens, 5u);
    EXPECT_TRUE(small.empty()) << "words below " << kLeastReadable << " px:\n" << small.substr(0, 8000);
}

// The walkthroughs of every level, and the shell's screens: the title (every script starts on
// it), the level select, the options panel and the more-games panel.
INSTANTIATE_TEST_SUITE_P(Scripts, WordsReadable,
                         ::testing::Values("level1_walkthrough.play", "level2_walkthrough.play",
                                           "level3_walkthrough.play", "level4_walkthrough.play",
                                           "level5_walkthrough.play", "shell_levelselect.play", "shell_options.play",
                                           "shell_moregames.play"));

// The check itself, on a small stage drawn at its own size: a low text field is caught, a tall
// enough one is not; a symbol placed scaled down shrinks the words of its text fields with it.
TEST(WordsReadable, ALowBoxOrAScaledDownSymbolIsCaught) {
    struct Case {
        const char* what;
        const char* child;  // placed on the root
        bool small;
    } cases[] = {
        {"a field 40 high", R"({"name":"tall","text":"empty fitting","x":10,"y":10,"w":180,"h":40})", false},
        {"a field 12 high", R"({"name":"low","text":"empty fitting","x":10,"y":10,"w":180,"h":12})", true},
        {"a field too narrow for its words", R"({"name":"thin","text":"empty fitting","x":10,"y":10,"w":40,"h":40})",
         true},
        {"a symbol at its own size", R"({"name":"fit","symbol":"Fit","x":10,"y":10,"w":180,"h":100})", false},
        {"the symbol at a third", R"({"name":"fit","symbol":"Fit","x":10,"y":10,"w":180,"h":100,"scaleX":0.3,"scaleY":0.3})",
         true},
        {"a caption in a box 30 high", R"({"name":"shelf","caption":"Shelf","x":10,"y":10,"w":100,"h":30})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Assets assets;
        assets.loadText(std::string(R"({"stage":{"width":200,"height":120,"fps":30},"root":"R","symbols":{
            "Fit":{"color":"#5a5030","children":[{"text":"empty fitting","x":6,"y":6,"w":168,"h":40}]},
            "R":{"color":"#102030","children":[)") + c.child + "]}}}",
                        "sizes.json");
        plat::Runtime rt(assets);
        rt.start();
        render::Record record;
        render::draw(rt, 200, 120, &record);
        bool words = false;
        for (const render::Mark& m : record) words = words || m.kind == render::Mark::Kind::Word;
        ASSERT_TRUE(words);
        const std::string small = smallWords(record, kLeastReadable);
        EXPECT_EQ(!small.empty(), c.small) << small;
        if (c.small) {
            EXPECT_NE(small.find("empty fitting"), std::string::npos) << small;
        }
    }
}

}  // namespace
