#pragma once
#include "platform/runtime.h"

namespace level1 {
// level1 and every scene clip of level 1.
void registerClasses(plat::Library& library);
}
