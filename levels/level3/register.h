#pragma once
#include "platform/runtime.h"

namespace engine {
struct LevelTables;
}

namespace level3 {
// level3 and every scene clip and puzzle of level 3.
void registerClasses(plat::Library& library);
// Its tables, for the check against the clips at start (engine/check.h).
engine::LevelTables tables();
// Throws plat::AssetError with the first slip of its tables.
void checkTables(const plat::Assets& assets);
}
