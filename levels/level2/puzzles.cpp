// Level 2's three dial puzzles: the number lock on "s9", the eye lock on "s16" and the shrine lock
// on "s23". Their dials, targets, gates and exits are rows of the engine's puzzle table.
#include "engine/dial.h"
#include "levels/level2/level2.h"

namespace level2 {

void registerPuzzles(plat::Library& library) {
    for (const engine::DialRow& row : engine::dialPuzzles())
        if (row.level == 2) engine::registerDialPuzzle(library, row);
}

}  // namespace level2
