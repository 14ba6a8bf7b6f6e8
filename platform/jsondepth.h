// A bound on how deep a JSON text nests, checked before it is parsed. The parser itself holds any
// depth, but copying, comparing or printing the value it gives recurses once a level: a file
// nested a million levels deep would overflow the stack. Every reader of the game's files (the
// assets, the settings, the store) asks here first.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace plat {

// far deeper than any file the game reads or writes (the assets nest about six levels)
constexpr int kMostJsonNesting = 200;

// The byte (counted from 1, as the parser counts) of the first '[' or '{' that opens a level
// deeper than `most`, brackets inside strings not counted; none when the text stays within it.
// A text that is not JSON passes when it does not nest too deep: the parser says what is wrong.
std::optional<size_t> nestsTooDeep(std::string_view text, int most = kMostJsonNesting);

}  // namespace plat
