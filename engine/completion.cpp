// The completion sequence: the banner slides in, slides out, and the host goes on to the next
// screen. Its later steps are the level's: they end if it leaves the stage. What the end of the
// last level does otherwise is the shell's to say (shell/levelcount.h).
#include "engine/level.h"

#include "shell/levelcount.h"
#include "shell/util.h"

namespace engine {

namespace {
constexpr plat::Point kBannerIn{831, -362};
constexpr plat::Point kBannerOut{831, -1023.5};

using shell::util::slide;
}  // namespace

void Level::endfnn() {
    tweeningFunc();
    auto h = host();
    h->scoreFunc(params_.number);
    if (!shell::isLastLevel(params_.number)) h->incFunc();
    h->interAdFun();
}

void Level::tweeningFunc() {
    host()->stopLevelTimer(params_.number);
    if (auto b = child("levelCompleted")) slide(b, kBannerIn);
    later(1800, [this] { finalTweeingFn33(); });
}

void Level::finalTweeingFn33() {
    if (auto b = child("levelCompleted")) slide(b, kBannerOut);
    later(1000, [this] { finish2ndLevel(); });
}

void Level::finish2ndLevel() { host()->finish(shell::screenAfterLevel(params_.number)); }

}  // namespace engine
