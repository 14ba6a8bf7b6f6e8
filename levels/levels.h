// The game's levels in the order they are played: the one list that says which levels there are.
// Adding a level is adding its folder (levels/levelN with its register.h) and its line here: the
// game registers and checks every row, and the root's fields of each level (tId<N>, timeCount<N>,
// gameScore<N>, read by the store keys and the player's `expect root field`) follow the count.
#pragma once

#include "levels/level1/register.h"
#include "levels/level2/register.h"
#include "levels/level3/register.h"
#include "levels/level4/register.h"
#include "levels/level5/register.h"

namespace levels {

struct Level {
    int number;  // 1, 2, ... in list order: the root makes its clip "level" + number
    void (*registerClasses)(plat::Library& library);  // its level class, scene clips and puzzles
    void (*checkTables)(const plat::Assets& assets);  // throws plat::AssetError on a slip of its tables
};

inline constexpr Level kAll[] = {
    {1, level1::registerClasses, level1::checkTables},
    {2, level2::registerClasses, level2::checkTables},
    {3, level3::registerClasses, level3::checkTables},
    {4, level4::registerClasses, level4::checkTables},
    {5, level5::registerClasses, level5::checkTables},
};

// sizeof, not std::size: the shell reads the count and never the rows, so it links no level.
inline constexpr int kCount = static_cast<int>(sizeof(kAll) / sizeof(kAll[0]));

}  // namespace levels
