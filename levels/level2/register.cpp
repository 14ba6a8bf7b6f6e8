#include "levels/level2/register.h"

#include <memory>
#include <string>

#include "engine/check.h"
#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

const LevelParams& params() {
    static const LevelParams p{
        .number = 2,
        .sceneFrames = 32,
        .itemCount = itemCount(),
        .hub = hubHotspots(),
        .scenes = scenes(),
        .panels = panels(),
        .rules = rules(),
        // named flags and counters of its own; the numbered families are the engine's
        .ownFlags = {"opennumber", "openeye", "openclue", "a8", "a9", "a14", "a15", "fr1"},
    };
    return p;
}

// The darkness over the room is only a look: presses go through it to the hotspots beneath.
void level2::onStartGame() { run(noPress("dark"), *this); }

LevelTables tables() {
    return {.symbol = "level2", .params = &params(), .clips = {&clips()}, .dials = &dialRows()};
}

void checkTables(const plat::Assets& assets) { engine::checkTables(tables(), assets); }

void registerClasses(plat::Library& library) {
    library.registerClass("level2", [] { return std::make_shared<level2>(); });
    registerClips(library, clips());
    registerPuzzles(library);
}

}  // namespace level2
