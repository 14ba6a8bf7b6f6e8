#include "app/render/render.h"

#include <png.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "app/render/font.h"
#include "platform/assets.h"

namespace render {

namespace {

constexpr uint32_t kBackground = 0xFF000000;
constexpr int kGlowWidth = 3;  // the outline stands outside the glowing clip's bounds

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

// ---- the canvas: integer boxes, clipped, alpha blended over opaque pixels

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box clippedTo(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

Box boxOf(const plat::Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.x + r.w)), static_cast<int>(std::lround(r.y + r.h))};
}

// The clip's own shape on the stage (scales may be negative, so the corners may swap).
plat::Rect stageRect(const plat::Clip& c) {
    plat::Point a = c.localToGlobal({c.rect.x, c.rect.y});
    plat::Point b = c.localToGlobal({c.rect.x + c.rect.w, c.rect.y + c.rect.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class Canvas {
public:
    explicit Canvas(Image& im) : im_(im) {}
    Box bounds() const { return {0, 0, im_.width, im_.height}; }

    void blend(int x, int y, uint32_t colour, double a) {
        uint32_t& p = im_.pixels[static_cast<size_t>(y) * im_.width + x];
        if (a >= 1) {
            p = 0xFF000000u | colour;
            return;
        }
        auto mix = [a](uint32_t s, uint32_t d) { return static_cast<uint32_t>(std::lround(s * a + d * (1 - a))); };
        uint32_t r = mix(colour >> 16 & 0xFF, p >> 16 & 0xFF);
        uint32_t g = mix(colour >> 8 & 0xFF, p >> 8 & 0xFF);
        uint32_t b = mix(colour & 0xFF, p & 0xFF);
        p = 0xFF000000u | r << 16 | g << 8 | b;
    }

    void fill(Box b, uint32_t colour, double a) {
        b = b.clippedTo(bounds());
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) blend(x, y, colour, a);
    }

    void frame(Box inner, int width, uint32_t colour, double a) {
        Box o{inner.x0 - width, inner.y0 - width, inner.x1 + width, inner.y1 + width};
        fill({o.x0, o.y0, o.x1, inner.y0}, colour, a);
        fill({o.x0, inner.y1, o.x1, o.y1}, colour, a);
        fill({o.x0, inner.y0, inner.x0, inner.y1}, colour, a);
        fill({inner.x1, inner.y0, o.x1, inner.y1}, colour, a);
    }

    // One line of text from (x, y), cut off at the edges of clip.
    void text(std::string_view s, int x, int y, int scale, Box clip, uint32_t colour, double a) {
        clip = clip.clippedTo(bounds());
        for (size_t i = 0; i < s.size(); ++i) {
            auto ch = static_cast<unsigned char>(s[i]);
            if (ch >= 0x80 && ch < 0xC0) continue;  // the rest of a UTF-8 letter: one box stands for it
            const font::Glyph& g = font::glyph(ch);
            for (int r = 0; r < font::kHeight; ++r)
                for (int c = 0; c < font::kWidth; ++c)
                    if (g[r][c] == '#') fill(Box{x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale}.clippedTo(clip), colour, a);
            x += font::kAdvance * scale;
            if (x >= clip.x1) break;
        }
    }

private:
    Image& im_;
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

void label(Canvas& cv, const plat::Clip& c, Box box, uint32_t ink, double a) {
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

void drawClip(Canvas& cv, const plat::Clip& c, double parentAlpha) {
    if (!c.visible) return;
    double a = parentAlpha * std::clamp(c.alpha, 0.0, 1.0);
    if (a <= 0) return;
    if (!c.rect.empty()) {
        Box box = boxOf(stageRect(c));
        uint32_t colour = colourOf(c);
        cv.fill(box, colour, a);
        label(cv, c, box, inkFor(colour), a);
    }
    for (const plat::ClipPtr& child : c.children()) drawClip(cv, *child, a);
    if (!c.filters.empty()) {
        const plat::Glow& g = c.filters.front();
        plat::Rect b = c.bounds();
        if (!b.empty()) cv.frame(boxOf(b), kGlowWidth, g.color & 0xFFFFFFu, a * std::clamp(g.alpha, 0.0, 1.0));
    }
}

}  // namespace

Image draw(const plat::Runtime& rt) {
    Image im;
    draw(rt, im);
    return im;
}

void draw(const plat::Runtime& rt, Image& im) {
    double w = rt.stage ? rt.stage->width : rt.assets.width;
    double h = rt.stage ? rt.stage->height : rt.assets.height;
    im.width = std::max(0, static_cast<int>(std::lround(w)));
    im.height = std::max(0, static_cast<int>(std::lround(h)));
    // The root's colour is the stage's background; the root itself has no shape.
    uint32_t background = kBackground;
    if (rt.root && rt.root->visible && rt.root->symbol() && rt.root->symbol()->color)
        background = 0xFF000000u | (*rt.root->symbol()->color & 0xFFFFFFu);
    im.pixels.assign(static_cast<size_t>(im.width) * im.height, background);
    if (!rt.stage) return;
    Canvas cv(im);
    const plat::Clip& stage = *rt.stage;
    for (const plat::ClipPtr& child : stage.children()) drawClip(cv, *child, 1.0);
}

bool writePng(const Image& image, const std::string& path, std::string* err) {
    auto fail = [err](std::string why) {
        if (err) *err = std::move(why);
        return false;
    };
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return fail(path + ": the image is empty");
    std::vector<png_byte> rgbBytes;
    rgbBytes.reserve(image.pixels.size() * 3);
    for (uint32_t p : image.pixels) {
        rgbBytes.push_back(static_cast<png_byte>(p >> 16));
        rgbBytes.push_back(static_cast<png_byte>(p >> 8));
        rgbBytes.push_back(static_cast<png_byte>(p));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, rgbBytes.data(), 0, nullptr))
        return fail(path + ": " + png.message);
    return true;
}

bool canWritePng(const std::string& path, std::string* err) {
    namespace fs = std::filesystem;
    auto fail = [err](std::string why) {
        if (err) *err = std::move(why);
        return false;
    };
    std::error_code ec;
    if (path.empty()) return fail("no file named");
    if (fs::is_directory(path, ec)) return fail("it is a folder, not a file");
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return fail("the folder " + folder.string() + (fs::exists(folder, ec) ? " is not a folder" : " does not exist"));
    // an existing file is opened as it stands (not emptied); a new one is made, then taken away again
    bool existed = fs::exists(fs::symlink_status(path, ec));
    int fd = existed ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC)
                     : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return true;
}

}  // namespace render
