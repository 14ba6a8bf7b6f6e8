#include "app/render/render.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/render/font.h"
#include "platform/assets.h"

namespace render {

namespace {

constexpr uint32_t kBackground = 0xFF000000;
constexpr int kGlowWidth = static_cast<int>(plat::kGlowReach);  // the outline stands outside the clip's bounds

// ---- colours

uint32_t rgb(double r, double g, double b) {
    auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

// Mid-bright and moderately saturated, so both the clip and its white or black name stay legible.
uint32_t colourOfName(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a: the same name gives the same colour in every run
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    double hue = (h % 360) / 60.0, s = 0.45 + ((h >> 9) % 20) / 100.0, v = 0.55 + ((h >> 17) % 25) / 100.0;
    double c = v * s, x = c * (1 - std::abs(std::fmod(hue, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return rgb(r + m, g + m, b + m);
}

uint32_t colourOf(const plat::Clip& c) {
    if (const plat::Symbol* s = c.symbol(); s && s->color) return 0xFF000000u | (*s->color & 0xFFFFFFu);
    if (!c.symbolName().empty()) return colourOfName(c.symbolName());
    return colourOfName(c.name());  // a plain shape or text field has only its instance name
}

uint32_t inkFor(uint32_t fill) {
    double lum = 0.299 * (fill >> 16 & 0xFF) + 0.587 * (fill >> 8 & 0xFF) + 0.114 * (fill & 0xFF);
    return lum > 140 ? 0xFF000000u : 0xFFFFFFFFu;
}

// ---- the region: boxes of whole pixels

Box clipped(const Box& b, const Box& to) {
    return {std::max(b.x0, to.x0), std::max(b.y0, to.y0), std::min(b.x1, to.x1), std::min(b.y1, to.y1)};
}
Box joined(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Boxes this close are drawn as one: a pass over the display list costs more than a few pixels.
constexpr int kNear = 8;
bool near(const Box& a, const Box& b) {
    return a.x0 < b.x1 + kNear && b.x0 < a.x1 + kNear && a.y0 < b.y1 + kNear && b.y0 < a.y1 + kNear;
}
// Past this many boxes, one box around them all.
constexpr size_t kMostBoxes = 24;

// Adds b to boxes that touch no other, joining it with every box it comes near.
void addBox(std::vector<Box>& boxes, Box b) {
    if (b.empty()) return;
    for (size_t i = 0; i < boxes.size();) {
        if (near(boxes[i], b)) {
            b = joined(b, boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            i = 0;  // the larger box may now come near one passed over
        } else {
            ++i;
        }
    }
    boxes.push_back(b);
}

std::vector<Box> gathered(const std::vector<Box>& in, const Box& image) {
    std::vector<Box> out;
    for (const Box& b : in) addBox(out, clipped(b, image));
    if (out.size() > kMostBoxes) {
        Box all = out.front();
        for (const Box& b : out) all = joined(all, b);
        out = {all};
    }
    return out;
}

// ---- the canvas: rows filled at once, alpha in 256ths, everything cut to the region drawn

int alpha256(double a) { return static_cast<int>(std::lround(std::clamp(a, 0.0, 1.0) * 256)); }

Box boxOf(const plat::Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
}

// A glyph's ink, row by row, as runs of columns.
struct GlyphRuns {
    struct Run {
        int from, count;
    };
    std::array<std::array<Run, 3>, font::kHeight> runs{};  // a row of five has at most three runs
    std::array<int, font::kHeight> counts{};
};

const GlyphRuns& runsOf(unsigned char ch) {
    static const std::array<GlyphRuns, 256> table = [] {
        std::array<GlyphRuns, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const font::Glyph& g = font::glyph(static_cast<unsigned char>(c));
            for (int r = 0; r < font::kHeight; ++r)
                for (int col = 0; col < font::kWidth; ++col) {
                    if (g[r][col] != '#') continue;
                    int& n = t[c].counts[r];
                    if (n > 0 && t[c].runs[r][n - 1].from + t[c].runs[r][n - 1].count == col)
                        ++t[c].runs[r][n - 1].count;
                    else
                        t[c].runs[r][n++] = {col, 1};
                }
        }
        return t;
    }();
    return table[ch];
}

class Canvas {
public:
    // region: boxes within the image that do not overlap
    Canvas(Image& im, const std::vector<Box>& region) : im_(im), region_(region) {}

    bool touches(const Box& b) const {
        for (const Box& r : region_)
            if (!clipped(b, r).empty()) return true;
        return false;
    }

    void fill(const Box& b, uint32_t colour, int a) {
        if (a <= 0 || b.empty()) return;
        for (const Box& r : region_) fillIn(clipped(b, r), colour, a);
    }

    void frame(Box inner, int width, uint32_t colour, int a) {
        Box o{inner.x0 - width, inner.y0 - width, inner.x1 + width, inner.y1 + width};
        fill({o.x0, o.y0, o.x1, inner.y0}, colour, a);
        fill({o.x0, inner.y1, o.x1, o.y1}, colour, a);
        fill({o.x0, inner.y0, inner.x0, inner.y1}, colour, a);
        fill({inner.x1, inner.y0, o.x1, inner.y1}, colour, a);
    }

    // One line of text from (x, y), cut off at the edges of clip.
    void text(std::string_view s, int x, int y, int scale, Box clip, uint32_t colour, int a) {
        clip = clipped(clip, {0, 0, im_.width, im_.height});
        if (!touches(clipped(clip, {clip.x0, y, clip.x1, y + font::kHeight * scale}))) return;
        for (size_t i = 0; i < s.size(); ++i) {
            auto ch = static_cast<unsigned char>(s[i]);
            if (ch >= 0x80 && ch < 0xC0) continue;  // the rest of a UTF-8 letter: one box stands for it
            const GlyphRuns& g = runsOf(ch);
            for (int r = 0; r < font::kHeight; ++r)
                for (int k = 0; k < g.counts[r]; ++k) {
                    const GlyphRuns::Run& run = g.runs[r][k];
                    fill(clipped({x + run.from * scale, y + r * scale, x + (run.from + run.count) * scale, y + (r + 1) * scale},
                                 clip),
                         colour, a);
                }
            x += font::kAdvance * scale;
            if (x >= clip.x1) break;
        }
    }

private:
    void fillIn(const Box& b, uint32_t colour, int a) {
        if (b.empty()) return;
        const size_t w = static_cast<size_t>(b.x1 - b.x0);
        uint32_t* row = im_.pixels.data() + static_cast<size_t>(b.y0) * im_.width + b.x0;
        if (a >= 256) {
            const uint32_t p = 0xFF000000u | colour;
            for (int y = b.y0; y < b.y1; ++y, row += im_.width) std::fill_n(row, w, p);
            return;
        }
        // red and blue side by side in one word, then green: (s * a + d * (256 - a) + 128) / 256 each
        const uint32_t na = 256 - static_cast<uint32_t>(a);
        const uint32_t srb = (colour & 0xFF00FFu) * static_cast<uint32_t>(a) + 0x800080u;
        const uint32_t sg = (colour & 0xFF00u) * static_cast<uint32_t>(a) + 0x8000u;
        for (int y = b.y0; y < b.y1; ++y, row += im_.width)
            for (size_t i = 0; i < w; ++i) {
                const uint32_t d = row[i];
                const uint32_t rb = ((d & 0xFF00FFu) * na + srb) >> 8 & 0xFF00FFu;
                const uint32_t g = ((d & 0xFF00u) * na + sg) >> 8 & 0xFF00u;
                row[i] = 0xFF000000u | rb | g;
            }
    }

    Image& im_;
    const std::vector<Box>& region_;
};

std::vector<std::string_view> lines(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\n') {
            std::string_view l = s.substr(start, i - start);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            out.push_back(l);
            start = i + 1;
        }
    return out;
}

// ---- the display list

void label(Canvas& cv, const plat::Clip& c, Box box, uint32_t ink, int a) {
    constexpr int pad = 2;
    std::vector<std::string_view> rows;
    std::string frameNo;
    if (c.isText) {
        rows = lines(c.text);
    } else {
        rows.push_back(c.name().empty() ? c.symbolName() : c.name());  // an unnamed child goes by its symbol
        if (c.totalFrames() > 1) rows.push_back(frameNo = std::to_string(c.currentFrame()));
    }
    size_t longest = 0;
    for (auto r : rows) longest = std::max(longest, r.size());
    // Text fields are read by the player: twice the size when that still fits.
    int scale = 1;
    if (c.isText && (box.y1 - box.y0) >= static_cast<int>(rows.size()) * font::kLineHeight * 2 + 2 * pad &&
        (box.x1 - box.x0) >= static_cast<int>(longest) * font::kAdvance * 2 + 2 * pad)
        scale = 2;
    Box inner{box.x0 + pad, box.y0 + pad, box.x1 - pad, box.y1 - pad};
    int y = inner.y0;
    for (auto r : rows) {
        cv.text(r, inner.x0, y, scale, inner, ink, a);
        y += font::kLineHeight * scale;
    }
}

void drawClip(Canvas& cv, const plat::Clip& c, const plat::Transform& at, double parentAlpha) {
    if (!c.visible) return;
    double a = parentAlpha * std::clamp(c.alpha, 0.0, 1.0);
    if (a <= 0) return;
    const int ink = alpha256(a);
    if (!c.rect.empty()) {
        Box box = boxOf(at.of(c.rect));  // where the stage counts it
        if (cv.touches(box)) {
            uint32_t colour = colourOf(c);
            cv.fill(box, colour, ink);
            label(cv, c, box, inkFor(colour), ink);
        }
    }
    for (const plat::ClipPtr& child : c.children()) drawClip(cv, *child, at.of(*child), a);
    if (!c.filters.empty()) {
        const plat::Glow& g = c.filters.front();
        plat::Rect b = c.bounds();
        if (!b.empty()) cv.frame(boxOf(b), kGlowWidth, g.color & 0xFFFFFFu, alpha256(a * std::clamp(g.alpha, 0.0, 1.0)));
    }
}

}  // namespace

Image draw(const plat::Runtime& rt) {
    Image im;
    draw(rt, im);
    return im;
}

void draw(const plat::Runtime& rt, Image& im) {
    redraw(rt, im, {{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}});
}

std::vector<Box> regionOf(const std::vector<plat::Rect>& damage, int width, int height) {
    std::vector<Box> boxes;
    boxes.reserve(damage.size());
    for (const plat::Rect& r : damage)
        if (!r.empty())
            boxes.push_back({static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                             static_cast<int>(std::ceil(r.x + r.w)), static_cast<int>(std::ceil(r.y + r.h))});
    return regionOf(boxes, width, height);
}

std::vector<Box> regionOf(const std::vector<Box>& boxes, int width, int height) {
    return gathered(boxes, {0, 0, width, height});
}

std::vector<Box> redraw(const plat::Runtime& rt, Image& im, const std::vector<Box>& region) {
    double w = rt.stage ? rt.stage->width : rt.assets.width;
    double h = rt.stage ? rt.stage->height : rt.assets.height;
    const int width = std::max(0, static_cast<int>(std::lround(w)));
    const int height = std::max(0, static_cast<int>(std::lround(h)));
    // The root's colour is the stage's background; the root itself has no shape.
    uint32_t background = kBackground;
    if (rt.root && rt.root->visible && rt.root->symbol() && rt.root->symbol()->color)
        background = 0xFF000000u | (*rt.root->symbol()->color & 0xFFFFFFu);
    const Box all{0, 0, width, height};
    std::vector<Box> boxes;
    if (im.width != width || im.height != height || im.pixels.size() != static_cast<size_t>(width) * height ||
        im.background != background) {
        im.width = width, im.height = height, im.background = background;
        im.pixels.assign(static_cast<size_t>(width) * height, background);
        if (!all.empty()) boxes.push_back(all);
    } else {
        boxes = gathered(region, all);
        for (const Box& b : boxes)
            for (int y = b.y0; y < b.y1; ++y)
                std::fill_n(im.pixels.data() + static_cast<size_t>(y) * width + b.x0, b.x1 - b.x0, background);
    }
    if (!rt.stage || boxes.empty()) return boxes;
    Canvas cv(im, boxes);
    for (const plat::ClipPtr& child : rt.stage->children()) drawClip(cv, *child, plat::Transform{}.of(*child), 1.0);
    return boxes;
}

}  // namespace render
