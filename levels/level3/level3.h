// Level 3: the room "bg1", the room beyond the gate "s1" (a second hub with hotspots of its own) and
// 41 zoom scenes. The level is the engine's, filled in by the tables of this folder, in the same
// files with the same roles as every level folder:
//   scenes.cpp   scene table, both hubs' hotspots, jump hotspots, restores
//   items.cpp    item count, close-up panels, the two counted items and the removal handler
//   rules.cpp    use rules, in the order they are tested
//   clips.cpp    scene clips by family, the hole pop-up's clips and the gun-loading clip
//   puzzles.cpp  the two dial puzzles, the swap puzzle and the memory puzzle
//   register.cpp the level class, its hole pop-up and its registration
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clips.h"
#include "engine/dial.h"
#include "engine/gunload.h"
#include "engine/level.h"
#include "engine/popup.h"
#include "engine/tables.h"

namespace level3 {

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
// The gun-loading row of the gun's close-up panel (clips.cpp).
extern const engine::GunLoadRow gunLoad;
// The level's dial puzzles, as rows of the engine's dial mechanism.
const std::vector<engine::DialRow>& dialRows();
void registerPuzzles(plat::Library& library);

// Everything above in one place, built once: levels and clips hold references into it.
const engine::LevelParams& params();

// A hole of the hub counts as up while its clip shows these frames.
constexpr int kHoleUpFirst = 7, kHoleUpLast = 21;

class level3 : public engine::Level {
public:
    level3() : Level(params()) {}

    // ---- the hole pop-up (register.cpp)
    std::vector<int> zoobiearr;  // the last draw; its first entry is the hole raised last
    engine::PopupCycle holes{*this, [this] { zoobieefun(); }};
    void zoobieefun();           // the cycle's tick
    void holeStartTest();        // starts the cycle once a bullet is loaded, until a hole is shot
    bool figureUp(int hole) const;  // the close-up of hole 1..3 shows its figure

    // zoobiearr reads as its first entry (0 before the first tick)
    std::optional<plat::Value> field(const std::string& f) const override;
    std::vector<std::string> fieldNames() const override;

protected:
    void onStartGame() override;
    void onHitfun(plat::Event& e) override;
    void onBackfun() override;
};

// The swap puzzle of "s14": nine tiles dealt in random order; two presses swap two tiles, and the
// puzzle is solved when tile k shows piece k.
class puzzlecswap : public plat::Clip {
public:
    void startfun();  // the deal, 0 ms after creation
    void click_fun(plat::Event& e);
    bool solvedNow() const;

protected:
    void construct() override;
};

// The memory puzzle in the knife cupboard of "s25": twelve cards of six faces, shown for 1.5 s and
// turned down; six matching pairs without a miss solve it.
class puzzlematch : public plat::Clip {
public:
    static constexpr int kCards = 12, kBack = 7;
    plat::ClipPtr card(int k) const;  // puz.s<k>
    void startfun();  // the deal, 500 ms after creation
    void click_fun(plat::Event& e);

protected:
    void construct() override;

private:
    void turnBack();  // after a miss: every card face down and pressable again
};

}  // namespace level3
