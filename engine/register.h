// A level of the engine registered from its rows, the one way levels 2 to 5 give the game their
// class and their tables (levels/levels.h reads what this makes):
//
//   const engine::LevelRows& rows() {
//       static const engine::LevelRows r{.symbol = "level3", .params = params, .clips = clipTables,
//                                        .dials = dialRows, .gunLoads = {&gunLoad}, .make = engine::make<level3>,
//                                        .registers = {registerClips, registerPuzzles}};
//       return r;
//   }
//   engine::LevelTables tables() { return engine::tablesOf(rows()); }
//   void registerClasses(plat::Library& library) { engine::registerLevel(library, rows()); }
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/level.h"

namespace engine {

struct LevelRows {
    std::string symbol{};  // the level's clip and the class made for it, "level3"
    const LevelParams& (*params)() = nullptr;
    std::vector<const std::vector<ClipTable>*> (*clips)() = nullptr;
    const std::vector<DialRow>& (*dials)() = nullptr;
    std::vector<const GunLoadRow*> gunLoads{};
    std::shared_ptr<Level> (*make)() = nullptr;
    // What the level registers besides its class, in order: its scene clips, its puzzles.
    std::vector<void (*)(plat::Library&)> registers{};
};

template <class L>
std::shared_ptr<Level> make() {
    return std::make_shared<L>();
}

// Its tables, as the check at start reads them (engine/check.h).
LevelTables tablesOf(const LevelRows& rows);
// Its class under its symbol, then what it registers besides.
void registerLevel(plat::Library& library, const LevelRows& rows);
// Throws plat::AssetError with the first slip of its tables.
void checkLevel(const LevelRows& rows, const plat::Assets& assets);

}  // namespace engine
