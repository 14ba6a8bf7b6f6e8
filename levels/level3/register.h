#pragma once
#include "platform/runtime.h"

namespace level3 {
// level3 and every scene clip and puzzle of level 3.
void registerClasses(plat::Library& library);
}
