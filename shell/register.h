#pragma once
#include "platform/runtime.h"

namespace shell {
// Mainclass, PreloaderClass and the shell's other behaviours.
void registerClasses(plat::Library& library);
}
