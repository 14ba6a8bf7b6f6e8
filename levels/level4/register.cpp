#include "levels/level4/register.h"

#include <memory>

#include "levels/level4/level4.h"

namespace level4 {

using namespace engine;

const LevelParams& params() {
    static const LevelParams p{
        .number = 4,
        .sceneFrames = 22,
        .itemCount = itemCount(),
        .hub = hubHotspots(),
        .scenes = scenes(),
        .panels = panels(),
        .rules = rules(),
        .counted = counted(),
        .freeFuns = freeFuns(),
        .itemGlowOnly = true,
    };
    return p;
}

// Every flag of the level exists from its creation, false, so that it reads the same before and
// after the step that sets it.
void level4::construct() {
    Level::construct();
    // the named flags of level 4's own; the numbered families are the engine's
    for (const char* f : {"openshape", "opennumber", "fix", "k17", "k18", "myvar10"}) setFlag(f, false);
    for (const char* f : {"han", "setid", "myvarin"}) setNum(f, 0);
}

void registerClasses(plat::Library& library) {
    library.registerClass("level4", [] { return std::make_shared<level4>(); });
    registerClips(library);
    registerPuzzles(library);
}

}  // namespace level4
