#include "engine/register.h"

#include "engine/dial.h"

namespace engine {
void registerClasses(plat::Library& library) { registerDialPuzzles(library); }
}  // namespace engine
