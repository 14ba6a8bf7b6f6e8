#include "levels/level5/register.h"

#include <string>

#include "engine/register.h"
#include "levels/level5/level5.h"

namespace level5 {

using namespace engine;

const LevelParams& params() {
    static const LevelParams p{
        .number = 5,
        .sceneFrames = 19,
        .itemCount = itemCount(),
        .hub = hubHotspots(),
        .scenes = scenes(),
        .panels = panels(),
        .rules = rules(),
        .counted = counted(),
        .freeFuns = freeFuns(),
        // named flags and counters of its own; the numbered families are the engine's
        .ownFlags = {"openshape", "openhand", "phx1", "phx2", "phm", "phm1", "fix", "a7", "a10", "a11", "a25",
                     "a27", "fr1", "k1", "k2", "k3", "k4", "l10", "l11", "l12"},
    };
    return p;
}

// Three things happen at a pick-up, before the item is stored: item 6 readies brainman for the gun,
// and the first pick-up on the hub after brainman's way opened brings the men, and item 26 taken on
// the hub leaves the firehole resting.
void level5::onAddfun(int) {
    const Scene* shown = sceneShown();
    bool onHub = shown && shown->label == "bg1";
    if (flag("n6") && !flag("ph5")) {
        setFlag("ph5", true);
        if (auto c = child("brainman")) c->gotoAndStop(8);
    }
    if (flag("use5") && onHub && !flag("phm")) {
        setFlag("phm", true);
        if (auto c = child("threeman")) c->gotoAndStop(2);
    }
    if (flag("n26") && onHub && !flag("phm1")) {
        setFlag("phm1", true);
        if (auto c = child("firehole")) c->gotoAndStop(7);
    }
}

// A hotspot leaves the hub: the groups on show go back to their first frame, and a hand-over of
// the gate and the firehole cut short by leaving still counts as done.
void level5::onHitfun(plat::Event&) {
    auto toFirst = [](const plat::ClipPtr& group, int frame, const char* prefix) {
        if (!group || group->currentFrame() != frame) return;
        for (int k = 1; k <= 3; ++k)
            if (auto m = group->child(prefix + std::to_string(k))) m->gotoAndStop(1);
    };
    toFirst(child("holeman"), 5, "axeman");
    toFirst(child("threeman"), 2, "man");
    if (flag("phx2") && !flag("ph29")) setFlag("ph29", true);
}

const LevelRows& rows() {
    static const LevelRows r{.symbol = "level5", .params = params, .clips = clipTables, .dials = dialRows,
                             .gunLoads = {&gunLoad}, .make = make<level5>, .registers = {registerClips, registerPuzzles}};
    return r;
}

LevelTables tables() { return tablesOf(rows()); }

void checkTables(const plat::Assets& assets) { checkLevel(rows(), assets); }

void registerClasses(plat::Library& library) { registerLevel(library, rows()); }

}  // namespace level5
