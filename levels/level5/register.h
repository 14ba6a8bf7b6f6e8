#pragma once
#include "engine/check.h"
#include "platform/runtime.h"

namespace level5 {
// level5 and every scene clip and puzzle of level 5.
void registerClasses(plat::Library& library);
// Its tables, for the check against the clips at start.
engine::LevelTables tables();
}
