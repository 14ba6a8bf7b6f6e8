/*
 * Turns text into lines of placed, rasterized glyphs. layout takes a line from the current Face,
 * or else decodes the text, finds each glyph's index and bitmap, and moves a pen by kerning and
 * advance. All state sits in that one Face, which load replaces whole, so lines and glyphs handed
 * out earlier end with it. No lock guards the maps, and even a lookup may add to them.
 */
#include "app/render/font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cmath>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace render::font {

namespace {

// info keeps a pointer into bytes, so bytes must not change once the font is set up, and a Face
// must not be copied.
struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, gap = 0;  // font units
    // made once, kept: glyphs by (size, glyph index), lines by (size, text)
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Each line points into glyphs. That holds while glyphs grows, as an unordered_map never moves
    // its elements, but not once they are erased.
    std::unordered_map<std::string, Line> lines;
    std::unordered_map<uint32_t, int> index;  // code point -> glyph index
};

std::unique_ptr<Face>& current() {
    static std::unique_ptr<Face> face;
    return face;
}

// Past this many kept lines or glyphs everything is made afresh (a line points at its glyphs).
constexpr size_t kMostLines = 4096, kMostGlyphs = 32768;

// Calls load, which fills current(), so the return below never meets a null pointer: it is reached
// only with a font in place.
Face& face() {
    if (!current()) {
#ifdef ESCAPE_FONT_FALLBACK
        std::string err;
        if (!load(ESCAPE_FONT_FALLBACK, &err)) throw std::runtime_error(err);
#else
        throw std::runtime_error("no font loaded");
#endif
    }
    return *current();
}

float scaleFor(const Face& f, int px) { return stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(px)); }

// A character the font lacks gets index 0, the missing-glyph shape, and that answer is kept too.
int glyphIndex(Face& f, uint32_t cp) {
    auto it = f.index.find(cp);
    if (it != f.index.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
    f.index.emplace(cp, g);
    return g;
}

const Glyph& glyphOf(Face& f, int g, int px) {
    // Size in the upper 32 bits, glyph index in the lower, so no two pairs share a key.
    uint64_t key = static_cast<uint64_t>(px) << 32 | static_cast<uint32_t>(g);
    auto it = f.glyphs.find(key);
    if (it != f.glyphs.end()) return it->second;
    Glyph out;
    float s = scaleFor(f, px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f.info, g, s, s, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, has an empty box: it is kept with no coverage, and the
    // rasterizer isn't called.
    out.x0 = x0, out.y0 = y0, out.w = std::max(0, x1 - x0), out.h = std::max(0, y1 - y0);
    out.alpha.assign(static_cast<size_t>(out.w) * out.h, 0);
    if (out.w > 0 && out.h > 0) stbtt_MakeGlyphBitmap(&f.info, out.alpha.data(), out.w, out.h, out.w, s, s, g);
    return f.glyphs.emplace(key, std::move(out)).first->second;
}

// The next code point of UTF-8 text; a stray byte stands for itself.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    // The caller must pass i below s.size(). For the bytes C3 A9, the lead gives 3 and one more
    // byte to read, and 3 << 6 | 0x29 is E9. A sequence cut short stops before the first byte that
    // doesn't continue it.
    auto b = static_cast<unsigned char>(s[i++]);
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t cp = more == 0 ? b : b & (0x3F >> more);
    for (int k = 0; k < more && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++k)
        cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

bool load(const std::string& path, std::string* err) {
    auto fail = [&](const std::string& why) {
        if (err) *err = path + ": the font " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::string("cannot be read: ") + std::strerror(errno));
    auto f = std::make_unique<Face>();
    f->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || f->bytes.empty()) return fail("cannot be read");
    int offset = stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset)) return fail("is not a TrueType font");
    stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->gap);
    // Reached only when the whole font has been read, so a failure above leaves the old one in
    // use. The old Face and its lines go here.
    current() = std::move(f);
    return true;
}

bool loaded() { return current() != nullptr; }

// Ascent and descent are rounded up so that ink isn't cut, and may together pass the line height.
// With font units 1900, -500 and gap 0 at 20 pixels, the scale is 1/120: ascent 16, descent 5,
// line height 20.
Metrics metrics(int px) {
    Face& f = face();
    float s = scaleFor(f, px);
    Metrics m;
    m.ascent = static_cast<int>(std::ceil(f.ascent * s));
    m.descent = static_cast<int>(std::ceil(-f.descent * s));
    m.lineHeight = static_cast<int>(std::lround((f.ascent - f.descent + f.gap) * s));
    return m;
}

const Line& layout(std::string_view text, int px) {
    Face& f = face();
    // The newline ends the size, so size 1 with text "23" and size 12 with text "3" stay apart.
    std::string key = std::to_string(px) + '\n';
    key.append(text);
    if (auto it = f.lines.find(key); it != f.lines.end()) return it->second;
    // Done before the new line takes any glyph pointers. A reference from an earlier call ends
    // here, so don't hold one across a later call that may lay out new text.
    if (f.lines.size() >= kMostLines || f.glyphs.size() >= kMostGlyphs) {
        f.lines.clear();
        f.glyphs.clear();
    }
    Line line;
    const float s = scaleFor(f, px);
    float pen = 0;
    int prev = -1;
    Line::Word word{};
    bool inWord = false;
    auto endWord = [&] {
        if (inWord) line.words.push_back(word);
        inWord = false;
    };
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        uint32_t cp = nextCodePoint(text, i);
        int g = glyphIndex(f, cp);
        if (prev >= 0) pen += s * stbtt_GetGlyphKernAdvance(&f.info, prev, g);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, g, &advance, &bearing);
        // Only the placed position is rounded; the pen keeps its fraction, so errors don't add up.
        // Advances of 7.4 place glyphs at 0, 7, 15 and 22.
        const int x = static_cast<int>(std::lround(pen));
        if (cp == ' ' || cp == '\t') {
            endWord();
        } else {
            const Glyph& gl = glyphOf(f, g, px);
            line.glyphs.push_back({&gl, x});
            int gx0 = x + gl.x0, gx1 = x + gl.x0 + gl.w;
            if (!inWord) word = {gx0, gx1, gl.y0, gl.y0 + gl.h, {}}, inWord = true;
            word.x0 = std::min(word.x0, gx0), word.x1 = std::max(word.x1, gx1);
            if (gl.h > 0) word.y0 = std::min(word.y0, gl.y0), word.y1 = std::max(word.y1, gl.y0 + gl.h);
            word.text.append(text.substr(start, i - start));
        }
        pen += s * advance;
        prev = g;
    }
    endWord();
    // The width is where the pen ends, trailing spaces included, not where the ink does.
    line.width = static_cast<int>(std::ceil(pen));
    return f.lines.emplace(std::move(key), std::move(line)).first->second;
}

}  // namespace render::font
