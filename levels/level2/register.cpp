#include "levels/level2/register.h"

#include <memory>
#include <string>

#include "levels/level2/level2.h"

namespace level2 {

using namespace engine;

const LevelParams& params() {
    static const LevelParams p{
        .number = 2,
        .sceneFrames = 32,
        .itemCount = itemCount(),
        .hub = hubHotspots(),
        .scenes = scenes(),
        .panels = panels(),
        .rules = rules(),
    };
    return p;
}

// Every flag of the level exists from its creation, false, so that it reads the same before and
// after the step that sets it.
void level2::construct() {
    Level::construct();
    // the named flags of level 2's own; the numbered families are the engine's
    for (const char* f : {"opennumber", "openeye", "openclue", "a8", "a9", "a14", "a15", "fr1"}) setFlag(f, false);
}

// The darkness over the room is only a look: presses go through it to the hotspots beneath.
void level2::onStartGame() { run(noPress("dark"), *this); }

void registerClasses(plat::Library& library) {
    library.registerClass("level2", [] { return std::make_shared<level2>(); });
    registerClips(library, clips());
    registerPuzzles(library);
}

}  // namespace level2
