#include "levels/level2/register.h"

#include <string>

#include "engine/register.h"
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

const LevelRows& rows() {
    static const LevelRows r{.symbol = "level2", .params = params, .clips = clipTables, .dials = dialRows,
                             .make = make<level2>, .registers = {registerClips, registerPuzzles}};
    return r;
}

LevelTables tables() { return tablesOf(rows()); }

void checkTables(const plat::Assets& assets) { checkLevel(rows(), assets); }

void registerClasses(plat::Library& library) { registerLevel(library, rows()); }

}  // namespace level2
