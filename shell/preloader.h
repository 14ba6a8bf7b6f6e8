// The preloader on the root's first frame: counts to 100 with the loading, then starts the game.
#pragma once

#include "platform/runtime.h"

namespace shell {

class PreloaderClass : public plat::Clip {
public:
    void step();             // every rendered frame until the end has begun
    void loadCompleteFun();  // 1000 ms after the count reached 100

protected:
    void construct() override;
};

}  // namespace shell
