/*
 * Reads a level's table functions into one set for checking, and registers its class and extras
 * with the library.
 */
#include "engine/register.h"

namespace engine {

LevelTables tablesOf(const LevelRows& r) {
    return {.symbol = r.symbol,
            .params = &r.params(),
            .clips = r.clips ? r.clips() : std::vector<const std::vector<ClipTable>*>{},
            .dials = r.dials ? &r.dials() : nullptr,
            .gunLoads = r.gunLoads};
}

void registerLevel(plat::Library& library, const LevelRows& r) {
    // Copied so the stored factory holds no reference to the rows.
    auto make = r.make;
    library.registerClass(r.symbol, [make] { return make(); });
    for (auto* also : r.registers) also(library);
}

void checkLevel(const LevelRows& rows, const plat::Assets& assets) { checkTables(tablesOf(rows), assets); }

}  // namespace engine
