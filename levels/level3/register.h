#pragma once
#include "engine/check.h"
#include "platform/runtime.h"

namespace level3 {
// level3 and every scene clip and puzzle of level 3.
void registerClasses(plat::Library& library);
// Its tables, for the check against the clips at start.
engine::LevelTables tables();
}
