// The level itself: its creation with every start field, the scripts of its scene frames, its
// fields, the blocker and back button its steps show, and the steps it owns for its clips. Each
// mechanism it runs is in a file of its own name (see level.h).
#include "engine/level.h"

#include "engine/find.h"
#include "nature/names.h"

namespace engine {

namespace {
using nature::str;
}  // namespace

Level::Level(const LevelParams& params) : params_(params) {
    xpos.assign(params.barLayout.slots + 1, 0);
    ypos.assign(params.barLayout.slots + 1, 0);
}

Level::~Level() = default;

Level* Level::of(const plat::Clip& from) {
    for (const plat::Clip* c = &from; c; c = c->parent())
        if (auto* l = dynamic_cast<const Level*>(c)) return const_cast<Level*>(l);
    return nullptr;
}

StartFields startFields(const LevelParams& p) {
    StartFields f{.flags = {"gameStart", p.panelFlag}, .counters = {"str1", "scount1"}};
    for (int k = 1; k <= p.barLayout.lastPage; ++k) f.flags.push_back("inVar" + str(k));
    for (auto& c : p.counted) {
        f.counters.push_back(c.counter);
        f.flags.push_back(c.complete);
    }
    for (const FlagFamily& fam : kFlagFamilies)
        for (int k = 1; k <= fam.last; ++k) f.flags.push_back(fam.prefix + str(k));
    for (auto& r : p.freeFuns)
        if (!r.guard.empty()) f.flags.push_back(r.guard);
    for (auto& panel : p.panels)
        if (!panel.guard.empty()) f.flags.push_back(panel.guard);
    f.flags.insert(f.flags.end(), p.ownFlags.begin(), p.ownFlags.end());
    f.counters.insert(f.counters.end(), p.ownCounters.begin(), p.ownCounters.end());
    return f;
}

void Level::construct() {
    // Every flag and counter is there from the level's creation, set or not later.
    const StartFields start = startFields(params_);
    for (auto& f : start.flags) setFlag(f, false);
    for (auto& c : start.counters) setNum(c, 0);
    setRef("dummy", nullptr);
    // One script per scene frame; frames the tables do not name only stop.
    for (int f = 1; f <= params_.sceneFrames; ++f) {
        addFrameScript(f, [this, f] {
            const Scene* s = symbol() ? sceneOf(symbol()->labelOf(f)) : nullptr;
            if (s) {
                sceneScript(*s);
            } else {
                runs_.finishLeft(*this);
                stop();
            }
        });
    }
}

void Level::laterFor(plat::Clip& clip, double ms, std::function<void(Level&, plat::Clip* shown)> fn, Carry carry) {
    // `this` is the step's owner: the step never runs once the level has gone
    if (carry == Carry::Clip) {
        later(ms, [this, kept = clip.self(), fn = std::move(fn)] { fn(*this, kept.get()); });
        return;
    }
    later(ms, [this, served = clip.weak(), fn = std::move(fn)] {
        auto c = served.lock();
        fn(*this, stands(c.get()) ? c.get() : nullptr);
    });
}

bool Level::stands(const plat::Clip* c) const { return c && c->onStage() && isAncestorOf(c); }

plat::ClipPtr Level::find(plat::Clip& scope, const std::string& path) const { return findPath(scope, path); }

plat::ClipPtr Level::find(const std::string& path) const { return findPath(*const_cast<Level*>(this), path); }

void Level::showBlocker(bool on) {
    if (auto c = child("stop_mc")) c->visible = on;
}

void Level::showBack(bool on) {
    if (auto c = child("backbtn")) c->visible = on;
}

std::optional<plat::Value> Level::field(const std::string& f) const {
    if (f == params_.backStackField) return static_cast<double>(backArray.size());
    return plat::Clip::field(f);
}

std::vector<std::string> Level::fieldNames() const {
    auto names = plat::Clip::fieldNames();
    names.push_back(params_.backStackField);
    return names;
}

}  // namespace engine
