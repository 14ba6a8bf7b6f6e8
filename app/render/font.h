// A tiny bitmap font for names and text fields: 5x7 glyphs of printable ASCII.
#pragma once

#include <array>

namespace render::font {

constexpr int kWidth = 5, kHeight = 7;
constexpr int kAdvance = kWidth + 1;     // one column between letters
constexpr int kLineHeight = kHeight + 2;

using Glyph = std::array<const char*, kHeight>;  // rows of kWidth characters, '#' is ink

// The glyph of c; characters outside printable ASCII get a hollow box.
const Glyph& glyph(unsigned char c);
bool hasGlyph(unsigned char c);

}  // namespace render::font
