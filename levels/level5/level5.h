// Level 5, the last room: its hub "bg1" and fourteen zoom scenes, ending on "s17" and the escape
// screen. The level is the engine's, filled in by the tables of this folder:
//   scenes.cpp   scene table, hotspots, the jump hotspot, restores (the hub's long order)
//   items.cpp    item count, close-up panels, counted items, the item-removal handler
//   rules.cpp    use rules, in the order they are tested
//   clips.cpp    scene clips by family, the men and axemen, the panels' clips
//   puzzles.cpp  the two dial puzzles that stand in this level
//   register.cpp the level class: its pick-up triggers, its hotspot extras and its registration
#pragma once

#include <vector>

#include "engine/clips.h"
#include "engine/dial.h"
#include "engine/gunload.h"
#include "engine/level.h"
#include "engine/tables.h"

namespace level5 {

// ---- tables (each in the file named above)
engine::Hotspots hubHotspots();
std::vector<engine::Scene> scenes();
int itemCount();
std::vector<engine::Panel> panels();
std::vector<engine::CountedItem> counted();
std::vector<engine::FreeFun> freeFuns();
std::vector<engine::UseRule> rules();
const std::vector<engine::ClipTable>& clips();
void registerClips(plat::Library& library);
// Every scene clip table the level registers (clips.cpp).
std::vector<const std::vector<engine::ClipTable>*> clipTables();
// The gun-loading row of the gun's close-up panel (clips.cpp).
extern const engine::GunLoadRow gunLoad;
// The level's dial puzzles, as rows of the engine's dial mechanism.
const std::vector<engine::DialRow>& dialRows();
void registerPuzzles(plat::Library& library);

// Item 8 has served both latches of the rods' case: the rules remove it then, the case's clip
// stops showing it again.
inline engine::Cond hookDone() { return engine::allOf({"use2", "use3"}); }

// Everything above in one place, built once: levels and clips hold references into it.
const engine::LevelParams& params();

class level5 : public engine::Level {
public:
    level5() : Level(params()) {}

protected:
    void onAddfun(int n) override;
    void onHitfun(plat::Event& e) override;
};

}  // namespace level5
