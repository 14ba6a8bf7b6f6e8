/*
 * Maps between window and stage, paces the clock by real time and gathers what must be sent to the
 * window. The rectangle from fitStage serves toStage, toWindow and scaleInto alike, so pointer and
 * picture agree. Redraw collects boxes in frameDrawn, over one frame or several, until take hands
 * them over and clears them.
 */
#include "app/frontend/frontend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace window {

// ---- where the stage stands

Fit fitStage(int windowW, int windowH, double stageW, double stageH) {
    Fit f;
    f.stageW = stageW, f.stageH = stageH;
    f.imageW = std::max(0, static_cast<int>(std::lround(stageW)));
    f.imageH = std::max(0, static_cast<int>(std::lround(stageH)));
    // An empty window or stage leaves w and h at 0, which toStage and scaleInto treat as nothing
    // shown; it also keeps zero out of the divisions below.
    if (windowW <= 0 || windowH <= 0 || f.imageW == 0 || f.imageH == 0) return f;
    // the axis that limits the scale is filled exactly, the other is rounded and centred
    if (static_cast<int64_t>(windowW) * f.imageH <= static_cast<int64_t>(windowH) * f.imageW) {
        f.w = windowW;
        f.h = std::min(windowH, static_cast<int>(std::lround(static_cast<double>(f.imageH) * windowW / f.imageW)));
    } else {
        // A 640 x 480 stage in a 1000 x 500 window: 1000 * 480 exceeds 500 * 640, so h is 500, w
        // is 666.67 rounded to 667, and x is 333 / 2 = 166.
        f.h = windowH;
        f.w = std::min(windowW, static_cast<int>(std::lround(static_cast<double>(f.imageW) * windowH / f.imageH)));
    }
    f.x = (windowW - f.w) / 2;
    f.y = (windowH - f.h) / 2;
    return f;
}

Fit forImage(Fit fit, int imageW, int imageH) {
    fit.imageW = imageW, fit.imageH = imageH;
    return fit;
}

std::optional<plat::Point> Fit::toStage(double windowX, double windowY) const {
    if (w <= 0 || h <= 0 || windowX < x || windowX >= x + w || windowY < y || windowY >= y + h) return std::nullopt;
    return plat::Point{(windowX - x) * stageW / w, (windowY - y) * stageH / h};
}

render::Box Fit::toWindow(const render::Box& b) const {
    if (imageW <= 0 || imageH <= 0) return {};
    // the first window pixel whose image pixel, rounded down, is at least v
    auto from = [](int v, int image, int window) {
        // Rounds up to undo scaleInto's rounding down. With 4 image pixels shown 10 wide, image
        // pixel 1 starts at (10 + 3) / 4 = 3; there column 3 reads 3 * 4 / 10 = 1 and column 2
        // still reads 0.
        return static_cast<int>((static_cast<int64_t>(v) * window + image - 1) / image);
    };
    return {x + from(b.x0, imageW, w), y + from(b.y0, imageH, h), x + from(b.x1, imageW, w), y + from(b.y1, imageH, h)};
}

void scaleInto(const render::Image& image, const Fit& fit, const render::Box& part, uint32_t* window, int pitch) {
    if (part.empty() || fit.w <= 0 || fit.h <= 0) return;
    const size_t width = static_cast<size_t>(part.x1 - part.x0);
    // At equal sizes each row is copied whole and the column table stays empty.
    const bool same = fit.w == image.width && fit.h == image.height;
    std::vector<int> column(same ? 0 : width);
    for (size_t i = 0; i < column.size(); ++i)
        column[i] = static_cast<int>(static_cast<int64_t>(part.x0 + static_cast<int>(i) - fit.x) * image.width / fit.w);
    for (int y = part.y0; y < part.y1; ++y) {
        int sy = static_cast<int>(static_cast<int64_t>(y - fit.y) * image.height / fit.h);
        const uint32_t* src = image.pixels.data() + static_cast<size_t>(sy) * image.width;
        uint32_t* dst = window + static_cast<size_t>(y) * pitch + part.x0;
        if (same) {
            std::memcpy(dst, src + (part.x0 - fit.x), width * sizeof(uint32_t));
        } else {
            for (size_t i = 0; i < width; ++i) dst[i] = src[column[i]];
        }
    }
}

// ---- the pointer

bool handAt(plat::Stage& stage, plat::Point p) {
    // The walk up the parents stops before the stage, so the stage's own buttonMode does not
    // count.
    for (const plat::Clip* c = stage.hitTest(p); c && c != &stage; c = c->parent())
        if (c->buttonMode) return true;
    return false;
}

// ---- real time

Pace::Pace(const plat::Clock& clock, double realMs) : clock_(clock), baseUnits_(clock.now()), baseMs_(realMs) {}

int64_t Pace::target(double realMs) {
    int64_t t = baseUnits_ + clock_.fromMs(realMs - baseMs_);
    int64_t limit = clock_.now() + clock_.fromMs(kMaxCatchUpMs);
    // If 2000 ms pass while the clock stands at its base, the target is cut to 250 ms ahead. Both
    // bases move together, so the other 1750 ms are dropped for good.
    if (t > limit) {
        t = limit;
        baseUnits_ = t;
        baseMs_ = realMs;
    }
    return std::max(t, clock_.now());
}

double Pace::realMsAt(int64_t units) const {
    return baseMs_ + static_cast<double>(units - baseUnits_) / clock_.fps();
}

// ---- what is drawn and sent

void Redraw::showAt(int width, int height) {
    width_ = std::max(0, width), height_ = std::max(0, height);
}

void Redraw::frameDrawn(const plat::Runtime& rt) {
    std::vector<plat::Rect> damage = rt.stage->takeDamage();
    const int w = width_ > 0 && height_ > 0 ? width_ : render::stageWidth(rt);
    const int h = width_ > 0 && height_ > 0 ? height_ : render::stageHeight(rt);
    if (w != image_.width || h != image_.height) {
        // a new size: all of it, drawn afresh, goes to the window
        render::redraw(rt, image_, {}, w, h);
        // These boxes were measured on the image of the old size, and whole_ covers them anyway.
        pending_.clear();
        whole_ = true;
        return;
    }
    if (damage.empty() && !image_.pixels.empty()) return;
    std::vector<render::Box> drawn = render::redraw(rt, image_, render::regionOf(damage, rt, w, h), w, h);
    pending_.insert(pending_.end(), drawn.begin(), drawn.end());
}

std::optional<Redraw::Send> Redraw::take() {
    // Without a picture whole_ stays set, so the first one is still sent whole.
    if (image_.pixels.empty() || (!whole_ && pending_.empty())) return std::nullopt;  // no picture yet
    Send s{whole_, {}};
    if (!whole_) s.region = render::regionOf(pending_, image_.width, image_.height);  // several frames' boxes, joined
    pending_.clear();
    whole_ = false;
    return s;
}

}  // namespace window
