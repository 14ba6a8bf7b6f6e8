// Level 5's two dial puzzles: the shape lock on "s14", which takes item 22 away when solved, and the
// hand lock on the first frame of handpuz on "s9". Their dials, targets, gates and exits are rows
// of dialRows(), on the engine's dial mechanism.
#include "engine/dial.h"
#include "levels/level5/level5.h"

namespace level5 {

const std::vector<engine::DialRow>& dialRows() {
    static const std::vector<engine::DialRow> rows{
        {.className = "puzzlee1", .frames = 5, .targets = {5, 3, 4, 2}, .gates = {"ph21"},
         .solved = "openshape", .removal = "freefun1", .returnLabel = "s13"},
        {.className = "puzzlee2", .frames = 4, .targets = {2, 4, 3, 3, 2},
         .solved = "openhand", .clip = "handpuz", .clipFrame = 3, .cursorOffOnSolve = true},
    };
    return rows;
}

void registerPuzzles(plat::Library& library) {
    engine::registerDialPuzzles(library, dialRows());
}

}  // namespace level5
