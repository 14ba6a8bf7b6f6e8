/*
 * Raises a displayed count by at most one a frame toward the loaded percentage, and a second after
 * both stand at 100 sends the parent to frame 2.
 */
#include "shell/preloader.h"

#include <cmath>

namespace shell {

using plat::Ev;
using plat::Event;

void PreloaderClass::construct() {
    setNum("txtPerct", 0);
    setNum("loadedval", 0);
    setFlag("loadingVar", false);
    // on the clip itself, so that the step goes with it
    on(Ev::EnterFrame, this, "step", [this](Event&) { step(); });
}

void PreloaderClass::step() {
    const auto& loader = plat::rt().loader;
    // A total of zero counts as fully loaded, so the count can still reach 100 and the start is
    // not held up.
    double share = loader.bytesTotal > 0 ? loader.bytesLoaded / loader.bytesTotal : 1.0;
    setNum("txtPerct", std::floor(share * 100 + 0.5));
    if (num("txtPerct") > num("loadedval")) setNum("loadedval", num("loadedval") + 1);
    if (num("loadedval") == 100 && num("txtPerct") >= 100 && !flag("loadingVar")) {
        setFlag("loadingVar", true);
        off(Ev::EnterFrame, this, "step");
        later(1000, [this] { loadCompleteFun(); });
    }
}

void PreloaderClass::loadCompleteFun() {
    if (auto* root = parent()) root->gotoAndPlay(2);
}

}  // namespace shell
