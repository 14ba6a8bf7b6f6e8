#pragma once
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace level1 {
// level1 and every scene clip of level 1.
void registerClasses(plat::Library& library);
// Every slip of its tables against the clips (check.cpp); none when the clips have no level1.
std::vector<std::string> tableFaults(const plat::Assets& assets);
// Throws plat::AssetError with the first slip.
void checkTables(const plat::Assets& assets);
}
