// The shipped game as the tests boot it: its assets read and checked once for the whole run, its
// settings, the store in memory unless the boot names a file.
#pragma once

#include <memory>

#include "app/boot.h"
#include "app/game.h"

namespace testgame {

inline const plat::Assets& assets() {
    static const plat::Assets a = game::loadAssets(game::defaultAssetsDir());
    return a;
}

inline std::unique_ptr<plat::Runtime> boot(const game::Boot& how = {}) { return game::boot(assets(), how); }

}  // namespace testgame
