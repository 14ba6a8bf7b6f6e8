// The font every word of the game is drawn in: a TrueType file of the game's data, rasterized with
// antialiasing at the pixel size it is shown at. Glyphs and laid-out lines are kept once made, so a
// frame only blends what it has drawn before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render::font {

// The font file shipped with the game's data, below its data folder.
constexpr const char* kFileInData = "fonts/DejaVuSans.ttf";

// Reads the font from a file (plain file reading, so a preloaded virtual file system serves too);
// false with the reason in err, and the font in use stays as it was.
bool load(const std::string& path, std::string* err);
// The font in use, read from the build's data the first time it is needed when no one loaded one;
// throws std::runtime_error naming the file when that cannot be read.
bool loaded();

// One glyph's coverage at a pixel size: w x h values 0..255, placed at (x0, y0) from the pen on
// the baseline (y down).
struct Glyph {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> alpha;
};

// A line of text at one pixel size: its glyphs at whole-pixel pen positions, its width, and the
// words in it (runs of letters between spaces) with the box their ink covers.
struct Line {
    struct Placed {
        const Glyph* glyph;
        int x;
    };
    struct Word {
        int x0, x1, y0, y1;  // from the line's start and its baseline
        std::string text;
    };
    std::vector<Placed> glyphs;
    std::vector<Word> words;
    int width = 0;
};

struct Metrics {
    int ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent counted downwards
};
Metrics metrics(int pixelSize);
// The line laid out at pixelSize (the height from the highest ascender to the lowest descender).
const Line& layout(std::string_view text, int pixelSize);

}  // namespace render::font
