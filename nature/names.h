// Numbers in names: a clickable child carries its number at the end of its name ("levl3",
// "hitobj12"), and the level's flags are a family name followed by a number ("use" + 6).
#pragma once

#include <string>

namespace nature {

// The digits that end a name ("levl3" -> 3, "agigun17" -> 17); 0 when it ends in no digit or the
// number is absurdly large.
int trailingNumber(const std::string& name);

// A number as a name's ending: "n" + str(k).
inline std::string str(int n) { return std::to_string(n); }

}  // namespace nature
