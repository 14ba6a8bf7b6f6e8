// Checks a screenshot against the assets: check_png PNG ASSETS_DIR LABEL PATH
// The PNG has the stage's size, is not blank, and the clip at PATH (instance names below the root,
// as authored on the root's frame LABEL) stands out from what surrounds it: its own fill, or the
// words of a text field that has none, differ from the ring around it.
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "platform/assets.h"
#include "tests/window/png_read.h"

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "check_png: %s\n", why.c_str());
    return 1;
}

std::string hex(uint32_t c) {
    char b[8];
    std::snprintf(b, sizeof b, "#%06x", c & 0xFFFFFFu);
    return b;
}

// The commonest colour among the pixels of [x0, x1) x [y0, y1) that are not in the hole.
uint32_t commonest(const render::Image& im, int x0, int y0, int x1, int y1, int hx0 = 0, int hy0 = 0, int hx1 = 0,
                   int hy1 = 0) {
    std::map<uint32_t, int> count;
    for (int y = std::max(0, y0); y < std::min(im.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(im.width, x1); ++x)
            if (!(x >= hx0 && x < hx1 && y >= hy0 && y < hy1)) ++count[im.pixels[static_cast<size_t>(y) * im.width + x]];
    uint32_t best = 0;
    int most = -1;
    for (auto [c, n] : count)
        if (n > most) best = c, most = n;
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail("usage: check_png PNG ASSETS_DIR LABEL PATH");
    const std::string png = argv[1], label = argv[3], path = argv[4];
    plat::Assets assets;
    try {
        assets = plat::Assets::load({argv[2]});
    } catch (const plat::AssetError& e) {
        return fail(e.what());
    }
    render::Image im;
    std::string err;
    if (!testpng::read(png, &im, &err)) return fail(err);

    const int w = static_cast<int>(std::lround(assets.width)), h = static_cast<int>(std::lround(assets.height));
    if (im.width != w || im.height != h)
        return fail(png + " is " + std::to_string(im.width) + "x" + std::to_string(im.height) + ", the stage " +
                    std::to_string(w) + "x" + std::to_string(h));
    bool blank = true;
    for (uint32_t p : im.pixels) blank = blank && p == im.pixels[0];
    if (blank) return fail(png + " is blank: every pixel " + hex(im.pixels[0]));

    // Where PATH stands as authored: its placements' offsets and scales, from the root down.
    const plat::Symbol* sym = assets.find(assets.root);
    if (!sym) return fail("the assets have no root");
    auto at = sym->labels.find(label);
    if (at == sym->labels.end()) return fail("the root has no label " + label);
    int frame = at->second;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    const plat::Placement* found = nullptr;
    std::stringstream names(path);
    for (std::string name; std::getline(names, name, '.');) {
        if (!sym) return fail(path + ": " + name + " stands in a plain shape");
        found = nullptr;
        for (const plat::Placement& pl : sym->children)
            if ((pl.name == name || (pl.name.empty() && pl.symbol == name)) && pl.covers(frame)) {
                found = &pl;
                break;
            }
        if (!found) return fail(path + ": no " + name + " on frame " + std::to_string(frame) + " of " + sym->name);
        if (!found->visible) return fail(path + ": " + name + " is hidden as authored");
        ox += sx * found->x, oy += sy * found->y;
        sx *= found->scaleX, sy *= found->scaleY;
        sym = assets.find(found->symbol);
        frame = 1;  // a child is made on its first frame
    }
    double l = ox + sx * found->box.x, r = ox + sx * (found->box.x + found->box.w);
    double t = oy + sy * found->box.y, b = oy + sy * (found->box.y + found->box.h);
    int x0 = static_cast<int>(std::lround(std::min(l, r))), x1 = static_cast<int>(std::lround(std::max(l, r)));
    int y0 = static_cast<int>(std::lround(std::min(t, b))), y1 = static_cast<int>(std::lround(std::max(t, b)));
    if (x1 - x0 < 4 || y1 - y0 < 4) return fail(path + " has no shape to see");

    uint32_t inside = commonest(im, x0 + 1, y0 + 1, x1 - 1, y1 - 1);
    // a ring a little way out, clear of a highlight's outline
    uint32_t around = commonest(im, x0 - 12, y0 - 12, x1 + 12, y1 + 12, x0 - 5, y0 - 5, x1 + 5, y1 + 5);
    long other = 0, all = 0;  // pixels inside that are not the ring's colour: a fill, or ink
    for (int y = std::max(0, y0 + 1); y < std::min(im.height, y1 - 1); ++y)
        for (int x = std::max(0, x0 + 1); x < std::min(im.width, x1 - 1); ++x, ++all)
            other += im.pixels[static_cast<size_t>(y) * im.width + x] != around;
    if (inside == around && other * 50 < all)
        return fail(path + " at " + std::to_string(x0) + "," + std::to_string(y0) + " does not stand out: " + hex(inside) +
                    " inside and around");
    std::printf("%s: %dx%d; %s at %d,%d %dx%d is %s over %s, %ld of %ld pixels apart from it\n", png.c_str(), im.width,
                im.height, path.c_str(), x0, y0, x1 - x0, y1 - y0, hex(inside).c_str(), hex(around).c_str(), other, all);
    return 0;
}
