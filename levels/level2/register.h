#pragma once
#include "engine/check.h"
#include "platform/runtime.h"

namespace level2 {
// level2 and every scene clip and puzzle of level 2.
void registerClasses(plat::Library& library);
// Its tables, for the check against the clips at start.
engine::LevelTables tables();
}
