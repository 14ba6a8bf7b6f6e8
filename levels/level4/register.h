#pragma once
#include "platform/runtime.h"

namespace engine {
struct LevelTables;
}

namespace level4 {
// level4 and every scene clip and puzzle of level 4.
void registerClasses(plat::Library& library);
// Its tables, for the check against the clips at start (engine/check.h).
engine::LevelTables tables();
// Throws plat::AssetError with the first slip of its tables.
void checkTables(const plat::Assets& assets);
}
