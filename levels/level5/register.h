#pragma once
#include "platform/runtime.h"

namespace level5 {
// level5 and every scene clip and puzzle of level 5.
void registerClasses(plat::Library& library);
}
