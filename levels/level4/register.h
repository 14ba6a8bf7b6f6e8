#pragma once
#include "engine/check.h"
#include "platform/runtime.h"

namespace level4 {
// level4 and every scene clip and puzzle of level 4.
void registerClasses(plat::Library& library);
// Its tables, for the check against the clips at start.
engine::LevelTables tables();
}
