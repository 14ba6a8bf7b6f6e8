// Level 2: one room, its hub "bg1" and 28 zoom scenes. The level is the engine's, filled in by the
// tables of this folder; the same files with the same roles stand in every level folder:
//   scenes.cpp   scene table, hotspots, jump hotspots, restores (the lights rule, the door states)
//   items.cpp    item count and close-up panels
//   rules.cpp    use rules, in the order they are tested
//   clips.cpp    scene clips by family
//   puzzles.cpp  the dial puzzles that stand in this level
//   register.cpp the level class and its registration
#pragma once

#include <vector>

#include "engine/clips.h"
#include "engine/dial.h"
#include "engine/level.h"
#include "engine/tables.h"

namespace level2 {

// ---- tables (each in the file named above)
engine::Hotspots hubHotspots();
std::vector<engine::Scene> scenes();
int itemCount();
std::vector<engine::Panel> panels();
std::vector<engine::UseRule> rules();
const std::vector<engine::ClipTable>& clips();
void registerClips(plat::Library& library);
// Every scene clip table the level registers (clips.cpp): level 2 has the one above.
std::vector<const std::vector<engine::ClipTable>*> clipTables();
// The level's dial puzzles, as rows of the engine's dial mechanism.
const std::vector<engine::DialRow>& dialRows();
void registerPuzzles(plat::Library& library);

// Item 4 serves the zombies and the fireman; it leaves the bar once it has done both and the bag
// has given up its matches (the rules remove it then, the clips stop showing it again).
inline engine::Cond bagDone() { return engine::allOf({"use9", "use10", "n15"}); }

// Everything above in one place, built once: levels and clips hold references into it.
const engine::LevelParams& params();

class level2 : public engine::Level {
public:
    level2() : Level(params()) {}

protected:
    void onStartGame() override;
};

}  // namespace level2
