#pragma once
#include "platform/runtime.h"

namespace engine {
// The engine's own classes: the nine dial puzzles.
void registerClasses(plat::Library& library);
}
