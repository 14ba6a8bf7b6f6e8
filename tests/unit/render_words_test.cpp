// No clip covers another's words: every walkthrough is played through the player's Session, one
// command at a time (its log checks left out, a session's own), and after each the renderer's record of what it wrote where says that no word
// it drew lies under a shape drawn later at full opacity (see coveredWords for what counts), no
// instance name is among the words, and every clip a player can press shows words.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/render/render.h"
#include "tests/unit/random_play.h"

namespace {

// What a drawing covers of the words drawn before, one line for each word covered.
//
// A word is covered when a shape drawn later at full opacity overlaps it while the clip that owns
// the word still shows beside that shape: a strip over part of a box's caption, a panel over half a
// line. A clip the later shape hides whole (a close-up panel over the room, the level over the
// title it leaves behind) shows nothing of itself, so its words are not drawn words a player is
// meant to see, and hiding them is no fault of the look.
std::string coveredWords(const render::Record& record) {
    auto inside = [](const render::Box& a, const render::Box& b) {
        return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1;
    };
    auto overlap = [](const render::Box& a, const render::Box& b) {
        return std::max(a.x0, b.x0) < std::min(a.x1, b.x1) && std::max(a.y0, b.y0) < std::min(a.y1, b.y1);
    };
    std::string out;
    for (size_t i = 0; i < record.size(); ++i) {
        const render::Mark& w = record[i];
        if (w.kind != render::Mark::Kind::Word) continue;
        render::Box own = w.box;  // the owner's shape, marked before its words
        for (size_t k = i; k-- > 0;)
            if (record[k].kind == render::Mark::Kind::Shape && record[k].clip == w.clip) {
                own = record[k].box;
                break;
            }
        const render::Mark* cover = nullptr;
        bool hiddenWhole = false;
        for (size_t j = i + 1; j < record.size() && !hiddenWhole; ++j) {
            const render::Mark& s = record[j];
            if (s.kind != render::Mark::Kind::Shape || !s.opaque) continue;
            if (inside(own, s.box)) hiddenWhole = true;
            else if (!cover && overlap(w.box, s.box)) cover = &s;
        }
        if (cover && !hiddenWhole)
            out += "\"" + w.text + "\" of " + player::nameOf(*w.clip) + " under " + player::nameOf(*cover->clip) + "\n";
    }
    return out;
}

// Whether a name reads as a programmer's, not a player's word: a digit, an underscore or a capital
// after its first letter (storPanel, pos2, lev15, play_btn, page3). A plain word that names a clip
// and is also what the player reads on it ("box", "door") is a word.
bool codeLike(const std::string& n) {
    if (n.size() < 3) return false;
    for (size_t i = 0; i < n.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(n[i])) || n[i] == '_' || (i > 0 && std::isupper(static_cast<unsigned char>(n[i]))))
            return true;
    return false;
}

// The instance names, symbol names and frame labels on the stage that a word drawn is, letter for
// letter.
std::string namesDrawn(const render::Record& record, const plat::Clip& stage) {
    std::set<std::string> names;
    std::function<void(const plat::Clip&)> walk = [&](const plat::Clip& c) {
        for (const std::string& n : {c.name(), c.symbolName(), c.currentLabel()})
            if (codeLike(n)) names.insert(n);
        for (const plat::ClipPtr& k : c.children()) walk(*k);
    };
    walk(stage);
    std::string out;
    for (const render::Mark& m : record) {
        std::string word = m.text;
        while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.pop_back();
        while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) word.erase(0, 1);
        if (m.kind == render::Mark::Kind::Word && names.count(word)) out += m.text + " ";
    }
    return out;
}

std::optional<double> fixedDraw(const player::Script& script) {
    std::ifstream in(script.file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# options:", 0) == 0)
            if (size_t at = line.find("fixed:"); at != std::string::npos) return std::stod(line.substr(at + 6));
    return std::nullopt;
}

class WordsUncovered : public ::testing::TestWithParam<int> {};

TEST_P(WordsUncovered, InEveryScreenOfTheWalkthrough) {
    randomplay::Walk walk = randomplay::loadWalk(GetParam());
    std::optional<double> draw = fixedDraw(walk.script);
    auto rt = testgame::boot({.fixedDraw = draw, .seed = 1});
    std::ostringstream printed;
    std::set<std::string> faults;
    size_t screens = 0;
    for (size_t i = 0; i < walk.script.commands.size(); ++i) {
        // what the log holds is a session's own: a session a command cannot check it
        const player::Op op = walk.script.commands[i].op;
        if (op == player::Op::ExpectLog || op == player::Op::ExpectNolog) continue;
        player::Script one{walk.script.file, {walk.script.commands[i]}};
        std::string why;
        player::Session session(*rt, one, printed, false);
        ASSERT_EQ(session.play(why), 0) << why;
        if (rt->device.app.quitting()) break;
        render::Record record;
        render::draw(*rt, 0, 0, &record);
        ++screens;
        const std::string& at = walk.script.commands[i].source;
        std::string covered = coveredWords(record), names = namesDrawn(record, *rt->stage);
        if (!covered.empty()) faults.insert("after " + at + ":\n" + covered);
        if (!names.empty()) faults.insert("after " + at + ": names drawn: " + names + "\n");
        // a clip the player can press, shown on the stage, shows words of its own or of a clip in it
        std::vector<plat::Clip*> pressable;
        randomplay::collectPressable(rt->stage.get(), pressable);
        for (plat::Clip* c : pressable) {
            const plat::Rect b = c->bounds();
            if (!c->shown() || b.empty() || b.x >= rt->stage->width || b.y >= rt->stage->height || b.x + b.w <= 0 ||
                b.y + b.h <= 0 || c == rt->stage.get())
                continue;
            bool words = false;
            for (const render::Mark& m : record)
                words = words || (m.kind == render::Mark::Kind::Word && (m.clip == c || c->isAncestorOf(m.clip)));
            if (!words) faults.insert("after " + at + ": " + player::nameOf(*c) + " can be pressed but shows no words\n");
        }
    }
    EXPECT_GT(screens, 10u);
    std::string all;
    for (const std::string& f : faults) all += f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all.substr(0, 6000);
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, WordsUncovered, ::testing::Values(1, 2, 3, 4, 5));

// The check itself, on a small stage: a strip over part of a caption is a fault; a panel that hides
// the captioned clip whole is not; nor a shade a word shows through.
TEST(WordsCovered, AStripOverACaptionIsFoundAPanelOverTheWholeClipIsNot) {
    struct Case {
        const char* what;
        const char* over;  // the clip drawn after the captioned one
        bool covered;
    } cases[] = {
        {"nothing over it", R"({"name":"far","x":150,"y":100,"w":20,"h":10})", false},
        {"a strip over half its caption", R"({"name":"strip","x":20,"y":30,"w":60,"h":20})", true},
        {"a panel over the whole clip", R"({"name":"panel","x":0,"y":0,"w":200,"h":120})", false},
        {"a shade over it", R"({"name":"shade","x":0,"y":0,"w":120,"h":60,"alpha":0.5})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::Assets assets;
        assets.loadText(std::string(R"({"stage":{"width":200,"height":120,"fps":30},"root":"R","symbols":{
            "R":{"color":"#102030","children":[
              {"name":"shelf","x":10,"y":10,"w":100,"h":40,"caption":"Shelf Shelf"},)") + c.over + "]}}}",
                        "words.json");
        plat::Runtime rt(assets);
        rt.start();
        render::Record record;
        render::draw(rt, 200, 120, &record);
        EXPECT_EQ(!coveredWords(record).empty(), c.covered) << coveredWords(record);
    }
}

}  // namespace
