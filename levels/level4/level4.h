// Level 4: one room, its hub "bg1" and 21 zoom scenes. The level is the engine's, filled in by the
// tables of this folder, in the same files with the same roles as every level folder:
//   scenes.cpp   scene table, hotspots, jump hotspots, restores
//   items.cpp    item count, close-up panels, the counted item and the removal handler
//   rules.cpp    use rules, in the order they are tested
//   clips.cpp    scene clips by family
//   puzzles.cpp  the two dial puzzles and the hand puzzle with its pop-up cycle
//   register.cpp the level class and its registration
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clips.h"
#include "engine/dial.h"
#include "engine/level.h"
#include "engine/popup.h"
#include "engine/tables.h"

namespace level4 {

// ---- tables (each in the file named above)
engine::Hotspots hubHotspots();
std::vector<engine::Scene> scenes();
int itemCount();
std::vector<engine::Panel> panels();
std::vector<engine::CountedItem> counted();
std::vector<engine::FreeFun> freeFuns();
std::vector<engine::UseRule> rules();
void registerClips(plat::Library& library);
// Every scene clip table the level registers (clips.cpp).
std::vector<const std::vector<engine::ClipTable>*> clipTables();
// The level's dial puzzles, as rows of the engine's dial mechanism.
const std::vector<engine::DialRow>& dialRows();
void registerPuzzles(plat::Library& library);

// The hand puzzle's nine slots: slot K holds target K + 6 and takes coin coinOf(K).
int coinOf(int slot);
constexpr int kSlots = 9;

// Everything above in one place, built once: levels and clips hold references into it.
const engine::LevelParams& params();

class level4 : public engine::Level {
public:
    level4() : Level(params()) {}

    // ---- the hand puzzle (puzzles.cpp)
    std::vector<int> handarr;  // the slots still without a coin, in pop order
    void handfun();            // the cycle's tick
    void startHandCycle();     // on every showing of "s9" until the ninth coin
    void stopHandCycle();      // hotspot presses on the hub and the ninth coin
    void coinStep(int slot);   // the use of slot's coin, after its slot has gone to frame 9
    engine::PopupCycle hands{*this, [this] { handfun(); }};

    std::optional<plat::Value> field(const std::string& f) const override;
    std::vector<std::string> fieldNames() const override;

protected:
    void onFirstStart() override;
    void onHitfun(plat::Event& e) override;
};

}  // namespace level4
