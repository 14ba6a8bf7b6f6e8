// Level 2's three dial puzzles: the number lock on "s9", the eye lock on "s16" and the shrine lock
// on "s23". Their dials, targets, gates and exits are rows of dialRows(), on the engine's dial
// mechanism.
#include "engine/dial.h"
#include "levels/level2/level2.h"

namespace level2 {

const std::vector<engine::DialRow>& dialRows() {
    static const std::vector<engine::DialRow> rows{
        {.className = "puzzleb1", .frames = 10, .targets = {10, 5, 8, 3}, .gates = {"use6", "use7"},
         .solved = "opennumber", .returnLabel = "s8"},
        {.className = "puzzleb2", .frames = 4, .targets = {4, 3, 1, 2}, .gates = {"ph8"},
         .solved = "openeye", .returnLabel = "s15"},
        {.className = "puzzleb3", .frames = 10, .targets = {9, 3, 5}, .gates = {"ph5"},
         .solved = "openclue", .returnLabel = "s22"},
    };
    return rows;
}

void registerPuzzles(plat::Library& library) {
    engine::registerDialPuzzles(library, dialRows());
}

}  // namespace level2
