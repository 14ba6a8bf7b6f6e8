/*
 * Gathers the level's tables into one parameter set and one row of registration data, from which
 * the engine's helpers build the table view, run the check and register the level's classes, clips
 * and puzzles.
 */
#include "levels/level4/register.h"


#include "engine/register.h"
#include "levels/level4/level4.h"

namespace level4 {

using namespace engine;

const LevelParams& params() {
    // Built on the first call and kept, as levels hold references into it. The 22 scene frames
    // match the table: bg1, s1 to s20 and s43.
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

const LevelRows& rows() {
    static const LevelRows r{.symbol = "level4", .params = params, .clips = clipTables, .dials = dialRows,
                             .make = make<level4>, .registers = {registerClips, registerPuzzles}};
    return r;
}

LevelTables tables() { return tablesOf(rows()); }

void checkTables(const plat::Assets& assets) { checkLevel(rows(), assets); }

void registerClasses(plat::Library& library) { registerLevel(library, rows()); }

}  // namespace level4
