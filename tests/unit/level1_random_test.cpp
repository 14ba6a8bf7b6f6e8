// Level 1 under random play, on the game's own assets and shell.
//
// Each seed first plays the walkthrough up to a point of its own, so that every stage of the level
// gets its share, then for ten simulated minutes presses whatever can be pressed, taps and points
// anywhere (a dragged tool goes along), turns the bar's pages, goes back and presses the device's
// back key. Nothing may crash, the level may never miss a child its tables name, the bar never shows
// an item twice or an item it does not hold, and nothing armed may lie under something else that
// takes its press.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/player/script.h"
#include "levels/level1/level1.h"
#include "shell/mainclass.h"

namespace {

using plat::Clip;
using plat::ClipPtr;

constexpr double kMinutes = 10;
constexpr int kItems = 16;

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

    // The walkthrough's time, pointer and presses up to command `upto`; its expectations are the
    // script's own business. False with the reason when a press cannot be made.
    bool replay(const player::Script& script, size_t upto, std::string* why) {
        for (size_t i = 0; i < upto && i < script.commands.size(); ++i) {
            const player::Command& c = script.commands[i];
            auto found = [&](plat::Clip*& clip) {
                player::Found f = player::resolve(c.path, scope());
                if (!f.ok() || !f.clip->shown()) {
                    *why = script.file + ":" + std::to_string(c.line) + ": cannot reach " + c.path.text + " " + f.why;
                    return false;
                }
                clip = f.clip;
                return true;
            };
            plat::Clip* clip = nullptr;
            switch (c.op) {
                case player::Op::Frames:
                    for (int k = 0; k < static_cast<int>(c.a); ++k) rt->renderFrame();
                    break;
                case player::Op::Wait: rt->advanceMs(c.a); break;
                case player::Op::Press:
                    if (!found(clip)) return false;
                    tap(clip->bounds().centre());
                    break;
                case player::Op::PointerTo:
                    if (!found(clip)) return false;
                    rt->stage->pointerMove(clip->bounds().centre());
                    break;
                case player::Op::PointerAt: rt->stage->pointerMove({c.a, c.b}); break;
                case player::Op::Tap: tap({c.a, c.b}); break;
                case player::Op::TapHere: tap(rt->stage->pointer()); break;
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

    level1::level1* level() const {
        auto* m = shell::Mainclass::instance();
        auto* l = m ? dynamic_cast<level1::level1*>(m->bgClip.get()) : nullptr;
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

// What must hold after every event: taken slots form one run from slot 1, each holds a different
// item that knows its slot; an item shown in the bar's view is held by a taken slot, or lies on a
// slot from 8 on that the storing left marked empty; and no two shown items share a place.
std::string barFault(const level1::level1& l) {
    std::ostringstream why;
    std::set<int> held;
    bool gap = false;
    for (int k = 1; k <= 30; ++k) {
        auto s = l.slot(k);
        if (!s) return "no slot pos" + std::to_string(k);
        if (s->num("free") != 1) {
            gap = true;
            continue;
        }
        int id = static_cast<int>(s->num("objId"));
        if (gap) why << "slot " << k << " taken behind a gap; ";
        if (id < 1 || id > kItems) {
            why << "slot " << k << " taken without an item; ";
            continue;
        }
        if (!held.insert(id).second) why << "item " << id << " held twice; ";
        if (static_cast<int>(l.item(id)->num("refid")) != k) why << "item " << id << " does not know slot " << k << "; ";
    }
    plat::Rect view{0, 0, 1066, 600};
    std::map<std::pair<int, int>, int> places;
    for (int n = 1; n <= kItems; ++n) {
        auto it = l.item(n);
        if (!it->shown() || !it->bounds().overlaps(view)) continue;
        int at = static_cast<int>(it->num("refid"));
        bool overflow = at >= 8 && l.slot(at) && static_cast<int>(l.slot(at)->num("objId")) == n;
        if (!held.count(n) && !overflow) why << "item " << n << " shows unheld; ";
        auto place = std::make_pair(static_cast<int>(it->x), static_cast<int>(it->y));
        if (auto [p, fresh] = places.emplace(place, n); !fresh) why << "items " << p->second << " and " << n << " share a place; ";
    }
    return why.str();
}

// An armed child that a press at its centre does not reach, unless what takes the press is meant to
// keep it away: the input blocker, the panel blocker, a close-up panel, a disabled page button's
// cover, the completion banner, or a copy of an item (the dragged tools hang over the scene).
std::string coveredFault(level1::level1& l, plat::Stage& stage) {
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
        for (const char* keeper : {"stop_mc", "hom_panel_mc", "panel1", "panel2", "panel3", "panel4", "next_hit", "prev_hit",
                                   "levelCompleted"}) {
            Clip* k = l.child(keeper).get();
            if (k && (k == hit || k->isAncestorOf(hit))) meant = true;
        }
        for (Clip* h = hit; h && h != &l; h = h->parent())
            if (h->symbolName().rfind("lobj", 0) == 0) meant = true;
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
        if (l.rfind("level1: ", 0) == 0 || l.find("no label") != std::string::npos) out += l + "\n";
    }
    return out;
}

// The walkthrough script, and the number of its commands that bring the game into level 1.
struct Walk {
    player::Script script;
    size_t inLevel = 0;
};

Walk loadWalk() {
    Walk w;
    std::string file = std::string(ESCAPE_TEST_DIR) + "/scripts/level1_walkthrough.play";
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string err;
    EXPECT_TRUE(player::parseScript(file, text, w.script, &err)) << err;
    for (size_t i = 0; i < w.script.commands.size() && !w.inLevel; ++i)
        if (w.script.commands[i].op == player::Op::Press && w.script.commands[i].path.text.find("levl1") != std::string::npos)
            w.inLevel = i + 2;
    EXPECT_GT(w.inLevel, 0u) << "the walkthrough never enters level 1";
    return w;
}

class Level1Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level1Random, TenMinutesOfPressesKeepTheLevelWhole) {
    const uint64_t seed = GetParam();
    std::mt19937_64 dice(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(dice) < p; };
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(dice); };
    auto anywhere = [&] {
        return plat::Point{std::uniform_real_distribution<double>(0, 1066)(dice),
                           std::uniform_real_distribution<double>(0, 600)(dice)};
    };

    const Walk w = loadWalk();
    const player::Script& walk = w.script;
    ASSERT_GT(w.inLevel, 0u);
    auto g = std::make_unique<Game>(seed);
    std::string why;
    // the walkthrough's last commands end the level: cut before them
    const size_t cut = w.inLevel + pick(walk.commands.size() - w.inLevel - 40);
    ASSERT_TRUE(g->replay(walk, cut, &why)) << why;
    double played = 0;  // ms spent inside level 1
    int restarts = 0, actions = 0;
    size_t traced = 0;
    while (played < kMinutes * 60 * 1000) {
        level1::level1* l = g->level();
        if (!l || g->rt->device.app.quitting()) {
            // left through the options panel, the exit dialog or the level's end: start again
            // from the same point of the walkthrough
            g.reset();  // one runtime at a time
            g = std::make_unique<Game>(seed + 1000 + restarts++);
            traced = 0;
            ASSERT_TRUE(g->replay(walk, cut, &why)) << why;
            ASSERT_TRUE(g->level()) << "the walkthrough's first " << cut << " commands leave level 1";
            continue;
        }
        ++actions;
        if (chance(0.3)) {
            g->tap(anywhere());
        } else if (chance(0.15)) {
            g->rt->stage->pointerMove(anywhere());
        } else if (chance(0.6)) {
            // now and then an item of the bar first, so that items meet their targets
            std::vector<Clip*> pressable;
            if (chance(0.4)) {
                collectPressable(l->inv().get(), pressable);
                if (!pressable.empty()) g->press(pressable[pick(pressable.size())]);
                pressable.clear();
            }
            if (!g->level()) continue;
            collectPressable(l, pressable);
            if (!pressable.empty()) g->press(pressable[pick(pressable.size())]);
        } else if (chance(0.6)) {
            g->press(l->child(chance(0.5) ? "inextbtn" : "prevbtn").get());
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
        if (level1::level1* now = g->level()) {
            std::string fault = barFault(*now) + coveredFault(*now, *g->rt->stage);
            ASSERT_TRUE(fault.empty()) << "seed " << seed << " after " << actions << " actions, scene "
                                       << now->currentLabel() << ": " << fault;
        }
    }
    EXPECT_GT(actions, 1000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level1Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
