// The behaviour of the player's own small test asset set (tests/assets), registered only when
// those assets are loaded, so that every player command has something to act on.
#pragma once

#include "platform/runtime.h"

namespace player::testkit {

extern const char* const rootSymbol;  // the test set's root timeline
void registerClasses(plat::Library& library);

}  // namespace player::testkit
