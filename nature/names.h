// Numbers read back from names: a clickable child carries its number after a fixed prefix.
#pragma once

#include <cstddef>
#include <string>

namespace nature {

// The number after the first `prefix` characters of a name ("levl3" -> 3, "agigun17" -> 17 with a
// prefix of 6); 0 when the rest is empty, not all digits, or absurdly large.
int numberAfter(const std::string& name, size_t prefix);

}  // namespace nature
