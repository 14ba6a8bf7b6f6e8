// Level 5 in random play, on the game's own assets and shell.
//
// Each seed first plays the walkthrough up to a point of its own, so that every stage of the level
// gets its share, then for ten simulated minutes presses whatever can be pressed, taps anywhere,
// turns the bar's pages, goes back and presses the device's back key. Nothing may crash, the engine
// may never miss a child its tables name, the bar must stay one clean run of distinct items, nothing
// armed may lie under something else that takes its press, and the input blocker must come down
// again except at the end of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/player/script.h"
#include "levels/level5/level5.h"

namespace {

using plat::Clip;
using plat::ClipPtr;

constexpr double kMinutes = 10;
// The longest run under the blocker is the firehole's after item 21, 1.8 s.
constexpr double kLongestBlock = 3000;

void collectPressable(Clip* c, std::vector<Clip*>& out) {
    if (!c->visible) return;
    if (c->hasHandlers(plat::Ev::Press) || c->hasHandlers(plat::Ev::Click)) out.push_back(c);
    for (auto& k : c->children()) collectPressable(k.get(), out);
}

class Game {
public:
    explicit Game(uint64_t seed) {
        rt = std::make_unique<plat::Runtime>(assets());
        game::registerClasses(rt->library);
        rt->settings = game::loadSettings(game::defaultSettingsFile());
        rt->random.seed(seed);
        rt->start();
    }
    ~Game() { rt.reset(); }

    static const plat::Assets& assets() {
        static const plat::Assets a = game::loadAssets(game::defaultAssetsDir());
        return a;
    }

    // The walkthrough's time and presses up to command `upto`; its expectations are the script's
    // own business. False with the reason when a press cannot be made.
    bool replay(const player::Script& script, size_t upto, std::string* why) {
        for (size_t i = 0; i < upto && i < script.commands.size(); ++i) {
            const player::Command& c = script.commands[i];
            switch (c.op) {
                case player::Op::Frames:
                    for (int k = 0; k < static_cast<int>(c.a); ++k) rt->renderFrame();
                    break;
                case player::Op::Wait: rt->advanceMs(c.a); break;
                case player::Op::Press: {
                    player::Found f = player::resolve(c.path, scope());
                    if (!f.ok() || !f.clip->shown()) {
                        *why = script.file + ":" + std::to_string(c.line) + ": cannot press " + c.path.text + " " + f.why;
                        return false;
                    }
                    tap(f.clip->bounds().centre());
                    break;
                }
                default: break;
            }
        }
        return true;
    }

    player::Scope scope() const {
        player::Scope s;
        s.stage = rt->stage.get();
        s.root = rt->root.get();
        s.level = level();
        return s;
    }

    level5::level5* level() const {
        auto v = rt->root->field("bgClip");
        auto* p = v ? std::get_if<ClipPtr>(&*v) : nullptr;
        auto* l = p ? dynamic_cast<level5::level5*>(p->get()) : nullptr;
        return l && l->onStage() ? l : nullptr;
    }

    void tap(plat::Point p) {
        rt->stage->pointerDown(p);
        rt->stage->pointerUp(p);
    }
    // A press where a finger could make it: on the stage, at the clip's centre.
    bool press(Clip* c) {
        if (!c || !c->shown()) return false;
        plat::Point p = c->bounds().centre();
        if (!plat::Rect{0, 0, rt->stage->width, rt->stage->height}.contains(p)) return false;
        tap(p);
        return true;
    }
    std::unique_ptr<plat::Runtime> rt;
};

// Taken slots form one run from slot 1, each holds a different item that knows its slot, and no
// item shows in the bar without a slot that holds it.
std::string barFault(const level5::level5& l) {
    std::ostringstream why;
    std::set<int> held;
    bool gap = false;
    for (int k = 1; k <= 30; ++k) {
        auto s = l.slot(k);
        if (!s) return "no slot pos" + std::to_string(k);
        bool taken = s->num("free") == 1;
        int id = static_cast<int>(s->num("objId"));
        if (!taken) {
            gap = true;
            if (id != 0) why << "empty slot " << k << " holds " << id << "; ";
            continue;
        }
        if (gap) why << "slot " << k << " taken behind a gap; ";
        if (id < 1 || id > level5::itemCount()) {
            why << "slot " << k << " taken without an item; ";
            continue;
        }
        if (!held.insert(id).second) why << "item " << id << " held twice; ";
        if (static_cast<int>(l.item(id)->num("refid")) != k) why << "item " << id << " does not know slot " << k << "; ";
    }
    plat::Rect view{0, 0, 1066, 600};
    for (int n = 1; n <= level5::itemCount(); ++n) {
        auto it = l.item(n);
        if (it->shown() && !held.count(n) && it->bounds().overlaps(view)) why << "item " << n << " shows unheld; ";
    }
    // a counted item shows what it holds
    for (auto [n, counter, field] : {std::tuple{1, "ggcout", "rod_txt"}, std::tuple{10, "gcout", "bullet_txt"}}) {
        auto t = l.item(n)->child(field);
        if (l.num(counter) > 0 && t->text != std::to_string(static_cast<int>(l.num(counter))))
            why << "item " << n << " shows " << t->text << " of " << l.num(counter) << "; ";
    }
    return why.str();
}

// An armed child that a press at its centre does not reach, unless what takes the press is meant to
// keep it away: the input blocker, the panel blocker, a close-up panel, a disabled page button's
// cover, the completion banner, the no-bullet notice on its way, or the root's own controls.
std::string coveredFault(level5::level5& l, plat::Stage& stage) {
    std::vector<Clip*> armed;
    collectPressable(&l, armed);
    std::string why;
    plat::Rect view{0, 0, stage.width, stage.height};
    for (Clip* c : armed) {
        plat::Point p = c->bounds().centre();
        if (!view.contains(p)) continue;
        Clip* hit = stage.hitTest(p);
        if (hit == c || c->isAncestorOf(hit)) continue;
        if (!l.isAncestorOf(hit)) continue;
        bool meant = false;
        for (const char* keeper : {"stop_mc", "panel_stop", "panel1_mc", "panel2_mc", "panel3_mc", "panel4_mc", "panel5_mc",
                                   "panel6_mc", "next_hit", "prev_hit", "levelCompleted", "no_bullet"}) {
            Clip* k = l.child(keeper).get();
            if (k && (k == hit || k->isAncestorOf(hit))) meant = true;
        }
        if (!meant) why += (c->name().empty() ? c->symbolName() : c->name()) + " lies under " +
                           (hit->name().empty() ? hit->symbolName() : hit->name()) + "; ";
    }
    return why;
}

std::string internalFaults(const plat::Runtime& rt, size_t& seen) {
    std::string out;
    const auto& lines = rt.traceLines();
    for (; seen < lines.size(); ++seen) {
        const std::string& l = lines[seen];
        if (l.rfind("level: no ", 0) == 0 || l.find("no label") != std::string::npos) out += l + "\n";
    }
    return out;
}

// The walkthrough script, the number of its commands that bring the game into level 5, and the
// number before the press that leaves the last room.
struct Walk {
    player::Script script;
    size_t inLevel = 0;
    size_t beforeEnd = 0;
};

Walk loadWalk() {
    Walk w;
    std::string file = std::string(ESCAPE_TEST_DIR) + "/scripts/level5_walkthrough.play";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string err;
    EXPECT_TRUE(player::parseScript(file, text, w.script, &err)) << err;
    for (size_t i = 0; i < w.script.commands.size(); ++i) {
        const player::Command& c = w.script.commands[i];
        if (c.op != player::Op::Press) continue;
        if (!w.inLevel && c.path.text.find("levl5") != std::string::npos) w.inLevel = i + 2;
        if (!w.beforeEnd && c.path.text == "level.firehole.ways") w.beforeEnd = i;
    }
    EXPECT_GT(w.inLevel, 0u) << "the walkthrough never enters level 5";
    EXPECT_GT(w.beforeEnd, w.inLevel) << "the walkthrough never leaves the last room";
    return w;
}

class Level5Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level5Random, TenMinutesOfPressesKeepTheLevelWhole) {
    const uint64_t seed = GetParam();
    std::mt19937_64 dice(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(dice) < p; };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(dice); };

    const Walk w = loadWalk();
    ASSERT_GT(w.beforeEnd, w.inLevel);
    auto g = std::make_unique<Game>(seed);
    std::string why;
    const size_t cut = w.inLevel + pick(w.beforeEnd - w.inLevel);
    ASSERT_TRUE(g->replay(w.script, cut, &why)) << why;
    double played = 0;   // ms spent inside level 5
    double blocked = 0;  // ms the input blocker has stood before the end of the game
    int restarts = 0, actions = 0;
    size_t traced = 0;
    while (played < kMinutes * 60 * 1000) {
        level5::level5* l = g->level();
        if (!l || g->rt->device.app.quitting()) {
            // left through the options panel, the exit dialog or the end of the game: start again
            // from the same point of the walkthrough
            g.reset();  // one runtime at a time
            g = std::make_unique<Game>(seed + 1000 + restarts++);
            traced = 0;
            blocked = 0;
            ASSERT_TRUE(g->replay(w.script, cut, &why)) << why;
            ASSERT_TRUE(g->level()) << "the walkthrough's first " << cut << " commands leave level 5";
            continue;
        }
        ++actions;
        if (chance(0.35)) {
            g->tap({std::uniform_real_distribution<double>(0, 1066)(dice), std::uniform_real_distribution<double>(0, 600)(dice)});
        } else if (chance(0.6)) {
            // now and then an item of the bar first, so that items meet their targets
            std::vector<Clip*> pressable;
            if (chance(0.4)) {
                collectPressable(l->inventory().get(), pressable);
                if (!pressable.empty()) g->press(pressable[pick(pressable.size())]);
                pressable.clear();
            }
            collectPressable(l, pressable);
            if (!pressable.empty()) g->press(pressable[pick(pressable.size())]);
        } else if (chance(0.6)) {
            g->press(l->child(chance(0.5) ? "next_inv" : "prev_inv").get());
        } else if (chance(0.8)) {
            g->press(l->child("backbtn").get());
        } else {
            g->rt->backKey();
        }
        double ms = std::uniform_real_distribution<double>(0, 700)(dice);
        g->rt->advanceMs(ms);
        played += ms;

        std::string internal = internalFaults(*g->rt, traced);
        ASSERT_TRUE(internal.empty()) << "seed " << seed << " after " << actions << " actions:\n" << internal;
        if (level5::level5* now = g->level()) {
            std::string fault = barFault(*now) + coveredFault(*now, *g->rt->stage);
            ASSERT_TRUE(fault.empty()) << "seed " << seed << " after " << actions << " actions, scene "
                                       << now->currentLabel() << ": " << fault;
            bool end = now->currentLabel() == "s17";
            blocked = now->child("stop_mc")->visible && !end ? blocked + ms : 0;
            ASSERT_LT(blocked, kLongestBlock) << "seed " << seed << " after " << actions
                                              << " actions: the input blocker stays up on " << now->currentLabel();
        }
    }
    EXPECT_GT(actions, 1000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level5Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
