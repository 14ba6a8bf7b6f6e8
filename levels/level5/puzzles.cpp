// Level 5's two dial puzzles: the shape lock on "s14", which takes item 22 away when solved, and the
// hand lock on the first frame of handpuz on "s9". Their dials, targets, gates and exits are rows
// of the engine's puzzle table.
#include "engine/dial.h"
#include "levels/level5/level5.h"

namespace level5 {

void registerPuzzles(plat::Library& library) {
    for (const engine::DialRow& row : engine::dialPuzzles())
        if (row.level == 5) engine::registerDialPuzzle(library, row);
}

}  // namespace level5
