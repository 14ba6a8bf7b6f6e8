#include "app/render/render.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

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
    return lum > 140 ? 0xFF101010u : 0xFFF4F4F4u;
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

// Stage units to pixels of the image drawn.
struct View {
    double sx = 1, sy = 1;
    Box boxOf(const plat::Rect& r) const {
        return {static_cast<int>(std::lround(r.x * sx)), static_cast<int>(std::lround(r.y * sy)),
                static_cast<int>(std::lround((r.x + r.w) * sx)), static_cast<int>(std::lround((r.y + r.h) * sy))};
    }
};

// One pixel blended with a colour at a (0..256).
inline uint32_t blend(uint32_t d, uint32_t colour, uint32_t a) {
    const uint32_t na = 256 - a;
    const uint32_t rb = ((d & 0xFF00FFu) * na + (colour & 0xFF00FFu) * a + 0x800080u) >> 8 & 0xFF00FFu;
    const uint32_t g = ((d & 0xFF00u) * na + (colour & 0xFF00u) * a + 0x8000u) >> 8 & 0xFF00u;
    return 0xFF000000u | rb | g;
}

// A picture scaled to the pixels of a box, made once for each size it is shown at.
const std::vector<uint32_t>& scaledPicture(const plat::Picture& p, int w, int h) {
    struct Key {
        const plat::Picture* p;
        int w, h;
        bool operator<(const Key& o) const { return std::tie(p, w, h) < std::tie(o.p, o.w, o.h); }
    };
    static std::map<Key, std::vector<uint32_t>> made;
    Key key{&p, w, h};
    if (auto it = made.find(key); it != made.end()) return it->second;
    if (made.size() > 256) made.clear();
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    // each pixel the picture's pixels under it, averaged with their alpha (a box filter)
    for (int y = 0; y < h; ++y) {
        const int sy0 = static_cast<int>(static_cast<int64_t>(y) * p.height / h);
        const int sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * p.height / h));
        for (int x = 0; x < w; ++x) {
            const int sx0 = static_cast<int>(static_cast<int64_t>(x) * p.width / w);
            const int sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * p.width / w));
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int j = sy0; j < sy1; ++j)
                for (int i = sx0; i < sx1; ++i) {
                    const uint32_t q = p.pixels[static_cast<size_t>(j) * p.width + i];
                    const uint32_t qa = q >> 24;
                    r += (q >> 16 & 0xFF) * qa, g += (q >> 8 & 0xFF) * qa, b += (q & 0xFF) * qa, a += qa, ++n;
                }
            const auto avg = [a](uint64_t v) { return a ? static_cast<uint32_t>((v + a / 2) / a) : 0u; };
            const uint32_t pa = static_cast<uint32_t>((a + n / 2) / n);
            out[static_cast<size_t>(y) * w + x] = pa << 24 | avg(r) << 16 | avg(g) << 8 | avg(b);
        }
    }
    return made.emplace(key, std::move(out)).first->second;
}

class Canvas {
public:
    // region: boxes within the image that do not overlap
    Canvas(Image& im, const std::vector<Box>& region, Record* record) : im_(im), region_(region), record_(record) {}

    Box image() const { return {0, 0, im_.width, im_.height}; }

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

    // A picture scaled into b, its alpha times a.
    void picture(const plat::Picture& p, const Box& b, int a) {
        if (a <= 0 || b.empty() || p.width <= 0 || p.height <= 0) return;
        const int w = b.x1 - b.x0, h = b.y1 - b.y0;
        const std::vector<uint32_t>& px = scaledPicture(p, w, h);
        for (const Box& r : region_) {
            const Box c = clipped(clipped(b, r), image());
            for (int y = c.y0; y < c.y1; ++y) {
                uint32_t* row = im_.pixels.data() + static_cast<size_t>(y) * im_.width;
                const uint32_t* src = px.data() + static_cast<size_t>(y - b.y0) * w;
                for (int x = c.x0; x < c.x1; ++x) {
                    const uint32_t q = src[x - b.x0];
                    const uint32_t qa = ((q >> 24) * static_cast<uint32_t>(a) + 127) / 255;
                    if (qa) row[x] = blend(row[x], q, std::min<uint32_t>(qa, 256));
                }
            }
        }
    }

    // A laid-out line with its pen at (x, baseline), cut off at the edges of clip.
    void text(const font::Line& line, int x, int baseline, const Box& clip, uint32_t colour, int a) {
        for (const font::Line::Placed& p : line.glyphs) {
            const font::Glyph& g = *p.glyph;
            const Box gb{x + p.x + g.x0, baseline + g.y0, x + p.x + g.x0 + g.w, baseline + g.y0 + g.h};
            const Box cut = clipped(gb, clip);
            if (cut.empty()) continue;
            for (const Box& r : region_) {
                const Box c = clipped(cut, r);
                for (int y = c.y0; y < c.y1; ++y) {
                    uint32_t* row = im_.pixels.data() + static_cast<size_t>(y) * im_.width;
                    const uint8_t* cov = g.alpha.data() + static_cast<size_t>(y - gb.y0) * g.w;
                    for (int xx = c.x0; xx < c.x1; ++xx) {
                        const uint32_t k = (cov[xx - gb.x0] * static_cast<uint32_t>(a) + 128) >> 8;
                        if (k) row[xx] = blend(row[xx], colour, k + (k >> 7));  // 255 of 255 is all of it
                    }
                }
            }
        }
    }

    void mark(Mark m) {
        if (!record_) return;
        m.box = clipped(m.box, image());
        if (!m.box.empty()) record_->push_back(std::move(m));
    }
    bool recording() const { return record_ != nullptr; }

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
    Record* record_;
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

// ---- words

// The words a player reads on a clip: a text field's text, a pressed clip's caption; never a name.
std::string_view wordsOf(const plat::Clip& c) {
    if (c.isText) return c.text;
    if (!c.caption.empty()) return c.caption;
    if (const plat::Symbol* s = c.symbol()) return s->caption;
    return {};
}

// The largest text, in stage units, however tall its box; lower boxes take smaller text.
constexpr double kMostTextSize = 34;
constexpr int kLeastPixels = 6;

// The pixel size at which lines fill a box of w x h pixels without crossing its sides: as tall as
// the box allows, then smaller until the widest line fits. Kept, as a box keeps its words.
int sizeToFit(const std::vector<std::string_view>& rows, int w, int h, double scale) {
    static std::unordered_map<std::string, int> known;
    std::string key = std::to_string(w) + 'x' + std::to_string(h) + '@' + std::to_string(std::lround(scale * 1000));
    for (auto r : rows) key.append("\n").append(r);
    if (auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() > 8192) known.clear();
    const int n = static_cast<int>(rows.size());
    // a line of DejaVu Sans is about 1.17 times its pixel size, the last without the gap below it
    int px = static_cast<int>(std::min(h / (n * 1.17 - 0.17), kMostTextSize * scale));
    while (px > kLeastPixels) {
        int widest = 0;
        for (auto r : rows) widest = std::max(widest, font::layout(r, px).width);
        if (widest <= w && n * font::metrics(px).lineHeight <= h + 1) break;
        px = widest > w ? std::max(kLeastPixels, std::min(px - 1, px * w / std::max(1, widest))) : px - 1;
    }
    px = std::max(px, kLeastPixels);
    known.emplace(std::move(key), px);
    return px;
}

void label(Canvas& cv, const plat::Clip& c, Box box, const View& v, uint32_t ink, int a) {
    std::string_view words = wordsOf(c);
    if (words.empty()) return;
    std::vector<std::string_view> rows = lines(words);
    // a little room at the sides, less in a low box
    const double scale = std::min(v.sx, v.sy);
    const int pad = static_cast<int>(std::lround(std::min(3.0, (box.y1 - box.y0) / scale / 10) * scale));
    const Box inner{box.x0 + pad, box.y0 + pad, box.x1 - pad, box.y1 - pad};
    const int w = inner.x1 - inner.x0, h = inner.y1 - inner.y0;
    if (w < 2 || h < 2 || (!cv.touches(inner) && !cv.recording())) return;
    const int px = sizeToFit(rows, w, h, scale);
    const font::Metrics m = font::metrics(px);
    const int total = static_cast<int>(rows.size()) * m.lineHeight;
    int top = inner.y0 + std::max(0, (h - total) / 2);
    for (auto r : rows) {
        const font::Line& line = font::layout(r, px);
        const int x = inner.x0 + std::max(0, (w - line.width) / 2);
        const int baseline = top + (m.lineHeight - m.ascent - m.descent) / 2 + m.ascent;
        cv.text(line, x, baseline, inner, ink, a);
        if (cv.recording())
            for (const font::Line::Word& wd : line.words)
                cv.mark({Mark::Kind::Word, clipped({x + wd.x0, baseline + wd.y0, x + wd.x1, baseline + wd.y1}, inner), &c,
                         true, wd.text});
        top += m.lineHeight;
    }
}

// ---- the display list

// A clip's fill stays within a narrow band of tones above the page it stands on, its own colour
// giving only a tint: words then stand out against whatever lies behind them, and a reader that
// splits a picture into ink and paper by its tones never takes a box for ink.
constexpr int kMostLift = 14;  // the most any channel of a fill lies from the page's

}  // namespace

uint32_t fillOf(uint32_t colour, uint32_t page) {
    int d[3], most = 0;
    for (int i = 0; i < 3; ++i) {
        d[i] = static_cast<int>(colour >> (16 - 8 * i) & 0xFF) - static_cast<int>(page >> (16 - 8 * i) & 0xFF);
        most = std::max(most, std::abs(d[i]));
    }
    if (most <= kMostLift) return 0xFF000000u | colour;
    uint32_t out = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const int v = static_cast<int>(page >> (16 - 8 * i) & 0xFF) + d[i] * kMostLift / most;
        out |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << (16 - 8 * i);
    }
    return out;
}

namespace {

struct Paint {
    uint32_t page;   // the stage's background, which every fill keeps close to
    uint32_t under;  // the fill the clip stands on: its words take the ink that reads on it
};

void drawClip(Canvas& cv, const plat::Clip& c, const plat::Transform& at, const View& v, double parentAlpha, Paint paint) {
    if (!c.visible) return;
    double a = parentAlpha * std::clamp(c.alpha, 0.0, 1.0);
    if (a <= 0) return;
    const int ink = alpha256(a);
    if (!c.rect.empty()) {
        Box box = v.boxOf(at.of(c.rect));  // where the stage counts it
        if (cv.touches(box) || cv.recording()) {
            if (c.isText) {
                // a text field shows its words, not a box: they stand on what is drawn beneath
                cv.mark({Mark::Kind::Shape, box, &c, false, {}});
                label(cv, c, box, v, inkFor(paint.under), ink);
            } else {
                const plat::Symbol* s = c.symbol();
                uint32_t colour = fillOf(colourOf(c), paint.page);
                if (const plat::Picture* p = s ? s->imageAt(c.currentFrame()) : nullptr) {
                    cv.picture(*p, box, ink);
                } else {
                    cv.fill(box, colour, ink);
                    if (ink >= 256) paint.under = colour;
                }
                cv.mark({Mark::Kind::Shape, box, &c, ink >= 256, {}});
                label(cv, c, box, v, inkFor(paint.under), ink);
            }
        }
    }
    for (const plat::ClipPtr& child : c.children()) drawClip(cv, *child, at.of(*child), v, a, paint);
    if (!c.filters.empty()) {
        const plat::Glow& g = c.filters.front();
        plat::Rect b = c.bounds();
        const int width = std::max(1, static_cast<int>(std::lround(kGlowWidth * std::min(v.sx, v.sy))));
        if (!b.empty()) cv.frame(v.boxOf(b), width, g.color & 0xFFFFFFu, alpha256(a * std::clamp(g.alpha, 0.0, 1.0)));
    }
}

std::vector<Box> drawAt(const plat::Runtime& rt, Image& im, const std::vector<Box>& region, int width, int height,
                        Record* record) {
    const int sw = stageWidth(rt), sh = stageHeight(rt);
    if (width <= 0 || height <= 0) width = sw, height = sh;
    // The root's colour is the stage's background; the root itself has no shape.
    uint32_t background = kBackground;
    if (rt.root && rt.root->visible && rt.root->symbol() && rt.root->symbol()->color)
        background = 0xFF000000u | (*rt.root->symbol()->color & 0xFFFFFFu);
    const Box all{0, 0, width, height};
    std::vector<Box> boxes;
    if (record || im.width != width || im.height != height ||
        im.pixels.size() != static_cast<size_t>(width) * height || im.background != background) {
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
    const View v{rt.stage->width > 0 ? width / rt.stage->width : 1.0, rt.stage->height > 0 ? height / rt.stage->height : 1.0};
    Canvas cv(im, boxes, record);
    for (const plat::ClipPtr& child : rt.stage->children())
        drawClip(cv, *child, plat::Transform{}.of(*child), v, 1.0, Paint{background, background});
    return boxes;
}

}  // namespace

int stageWidth(const plat::Runtime& rt) {
    return std::max(0, static_cast<int>(std::lround(rt.stage ? rt.stage->width : rt.assets.width)));
}
int stageHeight(const plat::Runtime& rt) {
    return std::max(0, static_cast<int>(std::lround(rt.stage ? rt.stage->height : rt.assets.height)));
}

Image draw(const plat::Runtime& rt) {
    Image im;
    draw(rt, im);
    return im;
}

Image draw(const plat::Runtime& rt, int width, int height, Record* record) {
    Image im;
    if (record) record->clear();
    drawAt(rt, im, {}, width, height, record);
    return im;
}

void draw(const plat::Runtime& rt, Image& im) { draw(rt, im, 0, 0); }

void draw(const plat::Runtime& rt, Image& im, int width, int height) {
    redraw(rt, im, {{0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}, width, height);
}

namespace {
std::vector<Box> scaledBoxes(const std::vector<plat::Rect>& damage, double sx, double sy) {
    std::vector<Box> boxes;
    boxes.reserve(damage.size());
    for (const plat::Rect& r : damage)
        if (!r.empty())
            boxes.push_back({static_cast<int>(std::floor(r.x * sx)), static_cast<int>(std::floor(r.y * sy)),
                             static_cast<int>(std::ceil((r.x + r.w) * sx)), static_cast<int>(std::ceil((r.y + r.h) * sy))});
    return boxes;
}
}  // namespace

std::vector<Box> regionOf(const std::vector<plat::Rect>& damage, const plat::Runtime& rt, int width, int height) {
    const double sx = rt.stage && rt.stage->width > 0 ? width / rt.stage->width : 1.0;
    const double sy = rt.stage && rt.stage->height > 0 ? height / rt.stage->height : 1.0;
    return regionOf(scaledBoxes(damage, sx, sy), width, height);
}

std::vector<Box> regionOf(const std::vector<plat::Rect>& damage, int width, int height) {
    return regionOf(scaledBoxes(damage, 1, 1), width, height);
}

std::vector<Box> regionOf(const std::vector<Box>& boxes, int width, int height) {
    return gathered(boxes, {0, 0, width, height});
}

std::vector<Box> redraw(const plat::Runtime& rt, Image& im, const std::vector<Box>& region, int width, int height) {
    return drawAt(rt, im, region, width, height, nullptr);
}

}  // namespace render
