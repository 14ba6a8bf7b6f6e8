// The game's levels in the order they are played: the one list that says which levels there are.
// Adding a level is adding its folder (levels/levelN with its register.h), its line here and one to
// the count the shell owns (shell/levelcount.h): the game registers and checks every row, and the
// root's fields of each level follow that count.
#pragma once

#include <iterator>

#include "levels/level1/register.h"
#include "levels/level2/register.h"
#include "levels/level3/register.h"
#include "levels/level4/register.h"
#include "levels/level5/register.h"
#include "shell/levelcount.h"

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

inline constexpr int kCount = static_cast<int>(std::size(kAll));
// The shell sizes its per-level fields by the count it owns, and shows this many levels.
static_assert(kCount == shell::kLevelCount, "levels/levels.h lists another number of levels than shell/levelcount.h");

}  // namespace levels
