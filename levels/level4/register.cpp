#include "levels/level4/register.h"

#include <memory>

#include "engine/check.h"
#include "levels/level4/level4.h"

namespace level4 {

using namespace engine;

const LevelParams& params() {
    static const LevelParams p{
        .number = 4,
        .sceneFrames = 22,
        .itemCount = itemCount(),
        .hub = hubHotspots(),
        .scenes = scenes(),
        .panels = panels(),
        .rules = rules(),
        .counted = counted(),
        .freeFuns = freeFuns(),
        .itemGlowOnly = true,
        // named flags and counters of its own; the numbered families are the engine's
        .ownFlags = {"openshape", "opennumber", "fix", "k17", "k18", "myvar10"},
        .ownCounters = {"han", "setid", "myvarin"},
    };
    return p;
}

LevelTables tables() {
    return {.symbol = "level4", .params = &params(), .clips = clipTables(), .dials = &dialRows()};
}

void checkTables(const plat::Assets& assets) { engine::checkTables(tables(), assets); }

void registerClasses(plat::Library& library) {
    library.registerClass("level4", [] { return std::make_shared<level4>(); });
    registerClips(library);
    registerPuzzles(library);
}

}  // namespace level4
