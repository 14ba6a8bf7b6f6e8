// Random play of one level, on the game's own assets and shell.
//
// Each seed first plays the level's walkthrough up to a point of its own, so that every stage of the
// level gets its share, then for ten simulated minutes presses whatever can be pressed, taps
// anywhere, turns the bar's pages, goes back and presses the device's back key. Nothing may crash,
// the engine may never miss a child its tables name, the bar must stay one clean run of distinct
// items, nothing armed may lie under something else that takes its press, and whatever the level
// adds of its own must hold.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player/script.h"
#include "app/player/session.h"
#include "engine/level.h"
#include "tests/unit/finger.h"
#include "tests/unit/game_boot.h"

namespace randomplay {

using plat::Clip;
using plat::ClipPtr;

inline void collectPressable(Clip* c, std::vector<Clip*>& out) {
    if (!c->visible) return;
    if (c->hasHandlers(plat::Ev::Press) || c->hasHandlers(plat::Ev::Click)) out.push_back(c);
    for (auto& k : c->children()) collectPressable(k.get(), out);
}

class Game {
public:
    // The walkthrough is replayed with the random source fixed at `replayDraw` when it is given
    // (a script written for one deal), then the seed's own draws take over.
    Game(uint64_t seed, std::optional<double> replayDraw) : seed_(seed) {
        rt = testgame::boot({.fixedDraw = replayDraw, .seed = seed});
    }
    ~Game() { rt.reset(); }

    // The walkthrough's first `upto` commands, played as the player plays them, expectations
    // included; false with the reason when one fails.
    bool replay(const player::Script& script, size_t upto, std::string* why) {
        std::ostringstream printed;  // what the script prints is no concern of random play
        {
            player::Session session(*rt, script, printed, false);
            if (session.play(*why, upto) != 0) return false;
        }  // its log goes with it: ten minutes of play would only grow it
        rt->random.seed(seed_);
        return true;
    }

    // The level being played, while it stands on the stage.
    Clip* levelClip() const {
        auto v = rt->root->field("bgClip");
        auto* p = v ? std::get_if<ClipPtr>(&*v) : nullptr;
        return p && *p && (*p)->onStage() ? p->get() : nullptr;
    }
    engine::Level* level() const { return dynamic_cast<engine::Level*>(levelClip()); }

    void tap(plat::Point p) { finger::tap(*rt->stage, p); }
    // Only what stands in view: the player presses nothing off the stage.
    bool press(Clip* c) { return finger::inView(*rt->stage, c) && finger::press(*rt->stage, c); }
    std::unique_ptr<plat::Runtime> rt;

private:
    uint64_t seed_;
};

// Taken slots form one run from slot 1, each holds a different item that knows its slot, and no
// item shows in the bar without a slot that holds it.
inline std::string barFault(const engine::Level& l) {
    const int items = l.levelParams().itemCount;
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
        if (id < 1 || id > items) {
            why << "slot " << k << " taken without an item; ";
            continue;
        }
        if (!held.insert(id).second) why << "item " << id << " held twice; ";
        if (static_cast<int>(l.item(id)->num("refid")) != k) why << "item " << id << " does not know slot " << k << "; ";
    }
    plat::Rect view{0, 0, 1066, 600};
    for (int n = 1; n <= items; ++n) {
        auto it = l.item(n);
        if (it && it->shown() && !held.count(n) && it->bounds().overlaps(view)) why << "item " << n << " shows unheld; ";
    }
    return why.str();
}

// An armed child that a press at its centre does not reach, unless what takes the press is meant to
// keep it away: the input blocker, the panel blocker, a close-up panel, a disabled page button's
// cover, the completion banner (and whatever else the level names), or the root's own controls.
inline std::string coveredFault(engine::Level& l, plat::Stage& stage, const std::vector<std::string>& keepers) {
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
        auto keeps = [&](const std::string& name) {
            Clip* k = l.child(name).get();
            if (k && (k == hit || k->isAncestorOf(hit))) meant = true;
        };
        for (const char* k : {"stop_mc", "panel_stop", "next_hit", "prev_hit", "levelCompleted"}) keeps(k);
        for (auto& p : l.levelParams().panels) keeps(p.panel);
        for (auto& k : keepers) keeps(k);
        if (!meant) why += (c->name().empty() ? c->symbolName() : c->name()) + " lies under " +
                           (hit->name().empty() ? hit->symbolName() : hit->name()) + "; ";
    }
    return why;
}

// Trace lines that mean a level missed a child or a label its tables name.
inline std::string internalFaults(const plat::Runtime& rt, size_t& seen, const std::string& prefix) {
    std::string out;
    const auto& lines = rt.traceLines();
    for (; seen < lines.size(); ++seen) {
        const std::string& l = lines[seen];
        if (l.rfind(prefix, 0) == 0 || l.find("no label") != std::string::npos) out += l + "\n";
    }
    return out;
}

// The walkthrough script, where it presses the level's tile, the number of its commands that bring
// the game into the level, and the draw its deals are written for (its "# options: --random fixed:R").
struct Walk {
    player::Script script;
    size_t tile = 0;
    size_t inLevel = 0;
    std::optional<double> draw;
};

inline Walk loadWalk(int level) {
    Walk w;
    std::string file = std::string(ESCAPE_TEST_DIR) + "/scripts/level" + std::to_string(level) + "_walkthrough.play";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string err;
    EXPECT_TRUE(player::parseScript(file, text, w.script, &err)) << err;
    const std::string fixed = "--random fixed:";
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("# options:", 0) == 0 && l.find(fixed) != std::string::npos)
            w.draw = std::stod(l.substr(l.find(fixed) + fixed.size()));
    std::string tile = "levl" + std::to_string(level);
    for (size_t i = 0; i < w.script.commands.size() && !w.inLevel; ++i)
        if (w.script.commands[i].op == player::Op::Press && w.script.commands[i].path.text.find(tile) != std::string::npos)
            w.tile = i, w.inLevel = i + 2;
    EXPECT_GT(w.inLevel, 0u) << "the walkthrough never enters level " << level;
    return w;
}

struct Options {
    int level = 2;
    double minutes = 10;
    std::optional<double> replayDraw;        // the draw the walkthrough was written for
    std::vector<std::string> keepers;        // further children that are meant to take presses
    // Whatever the level adds of its own, checked after every action; empty when it holds. `ms` is
    // the time the action took, for checks that follow a run over time.
    std::function<std::string(engine::Level& level, double ms)> levelFault;
    std::function<void()> onRestart;         // a fresh game: the level's own checks start over
    // The input blocker comes down again within `longestBlock` ms (0: not checked), except where
    // `blockerMayStay` holds: the level's end, which stays under it.
    double longestBlock = 0;
    std::function<bool(engine::Level& level)> blockerMayStay;
    // A level with an engine of its own names its bar, its page buttons and its trace lines, and
    // checks the whole level itself instead of the engine's checks.
    std::string bar = "inventory", nextPage = "next_inv", prevPage = "prev_inv";
    std::string faultTrace = "level: no ";
    std::function<std::string(Clip& level, plat::Stage& stage)> ownChecks;
    double tapChance = 0.35;
    double pointerChance = 0;                // pointer moves, for levels with dragged tools
};

// The whole run of one seed.
inline void play(uint64_t seed, const Options& o) {
    std::mt19937_64 dice(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(dice) < p; };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(dice); };

    const Walk w = loadWalk(o.level);
    const player::Script& walk = w.script;
    ASSERT_GT(w.inLevel, 0u);
    auto g = std::make_unique<Game>(seed, o.replayDraw);
    std::string why;
    // the walkthrough's last commands leave the level: cut before its end
    ASSERT_GT(walk.commands.size(), w.inLevel + 40);
    const size_t cut = w.inLevel + pick(walk.commands.size() - w.inLevel - 40);
    ASSERT_TRUE(g->replay(walk, cut, &why)) << why;
    double played = 0;  // ms spent inside the level
    int restarts = 0, actions = 0;
    size_t traced = 0;
    auto anywhere = [&] {
        return plat::Point{std::uniform_real_distribution<double>(0, 1066)(dice),
                           std::uniform_real_distribution<double>(0, 600)(dice)};
    };
    double blocked = 0;  // ms the input blocker has stood at a stretch
    while (played < o.minutes * 60 * 1000) {
        Clip* l = g->levelClip();
        if (!l || g->rt->device.app.quitting()) {
            // left through the options panel, the exit dialog or the level's end: start again from
            // the same point of the walkthrough
            g.reset();  // one runtime at a time
            g = std::make_unique<Game>(seed + 1000 + restarts++, o.replayDraw);
            traced = 0;
            blocked = 0;
            if (o.onRestart) o.onRestart();
            ASSERT_TRUE(g->replay(walk, cut, &why)) << why;
            ASSERT_TRUE(g->levelClip()) << "the walkthrough's first " << cut << " commands leave level " << o.level;
            continue;
        }
        ++actions;
        if (chance(o.tapChance)) {
            g->tap(anywhere());
        } else if (o.pointerChance > 0 && chance(o.pointerChance)) {
            g->rt->stage->pointerMove(anywhere());
        } else if (chance(0.6)) {
            // now and then an item of the bar first, so that items meet their targets
            std::vector<Clip*> pressable;
            if (chance(0.4)) {
                if (auto bar = l->child(o.bar)) collectPressable(bar.get(), pressable);
                if (!pressable.empty()) g->press(pressable[pick(pressable.size())]);
                pressable.clear();
            }
            if (!g->levelClip()) continue;
            collectPressable(l, pressable);
            if (!pressable.empty()) g->press(pressable[pick(pressable.size())]);
        } else if (chance(0.6)) {
            g->press(l->child(chance(0.5) ? o.nextPage : o.prevPage).get());
        } else if (chance(0.8)) {
            g->press(l->child("backbtn").get());
        } else {
            g->rt->backKey();
        }
        double ms = std::uniform_real_distribution<double>(0, 700)(dice);
        g->rt->advanceMs(ms);
        played += ms;

        std::string internal = internalFaults(*g->rt, traced, o.faultTrace);
        ASSERT_TRUE(internal.empty()) << "seed " << seed << " after " << actions << " actions:\n" << internal;
        if (Clip* now = g->levelClip()) {
            std::string fault;
            if (o.ownChecks) {
                fault = o.ownChecks(*now, *g->rt->stage);
            } else if (auto* el = dynamic_cast<engine::Level*>(now)) {
                fault = barFault(*el) + coveredFault(*el, *g->rt->stage, o.keepers);
                if (o.levelFault) fault += o.levelFault(*el, ms);
                if (o.longestBlock > 0) {
                    auto b = el->child("stop_mc");
                    bool stands = b && b->visible && !(o.blockerMayStay && o.blockerMayStay(*el));
                    blocked = stands ? blocked + ms : 0;
                    if (blocked >= o.longestBlock) fault += "the input blocker stays up; ";
                }
            }
            ASSERT_TRUE(fault.empty()) << "seed " << seed << " after " << actions << " actions, scene "
                                       << now->currentLabel() << ": " << fault;
        }
    }
    EXPECT_GT(actions, 1000);
}

}  // namespace randomplay
