// Children reached by a dotted path from a scope ("p12_table.type_mc"), as the tables name them.
#pragma once

#include <string>
#include <vector>

#include "platform/clip.h"

namespace engine {

// The parts of "a.b.c": "a", "b", "c".
std::vector<std::string> pathParts(const std::string& path);
// The clip at "a.b.c" below scope; null when a part is missing.
plat::ClipPtr findPath(plat::Clip& scope, const std::string& path);
// The same, with a trace "who: no path on where" when it is missing, so a wrong row shows.
plat::ClipPtr findNamed(plat::Clip& scope, const std::string& path, const std::string& who, const std::string& where);

}  // namespace engine
