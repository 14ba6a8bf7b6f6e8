// The front ends' decisions that need no window: where the stage stands in the window and where the
// pointer is on it, which cursor shows, how the runtime's clock follows real time, and what is
// drawn again and sent to the window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/render/render.h"
#include "platform/runtime.h"

namespace window {

// The stage keeps its shape: scaled by the largest factor that fits the window and centred; the
// bars left over are black. The stage is drawn at the rectangle's size (w x h) and sent to it pixel
// for pixel; an image of another size (one drawn before a resize) is scaled: a window pixel
// (x + i, y + j) of the rectangle shows the image's pixel (i * imageW / w, j * imageH / h), rounded down.
struct Fit {
    int x = 0, y = 0, w = 0, h = 0;  // the stage's rectangle in the window
    int imageW = 0, imageH = 0;      // the size of the image sent: the stage's own until one is drawn
    double stageW = 0, stageH = 0;
    // The stage point under a window point; none on the bars, where a press reaches nothing.
    std::optional<plat::Point> toStage(double windowX, double windowY) const;
    // The window pixels that show the image pixels of b.
    render::Box toWindow(const render::Box& b) const;
};
Fit fitStage(int windowW, int windowH, double stageW, double stageH);

// The fit of an image of imageW x imageH drawn for it (toWindow maps that image's boxes).
Fit forImage(Fit fit, int imageW, int imageH);

// Copies the image's pixels shown in the window pixels `part` (a box of the stage's rectangle) into
// the window's pixels, row by row `pitch` pixels apart.
void scaleInto(const render::Image& image, const Fit& fit, const render::Box& part, uint32_t* window, int pitch);

// The hand shows over a clip in button mode, or over anything inside one.
bool handAt(plat::Stage& stage, plat::Point p);

// Real milliseconds to clock units. After a stall (the machine slept, the window was dragged) the
// clock catches up by at most maxCatchUpMs and then goes on from there, so the game does not race
// through every frame it missed.
class Pace {
public:
    static constexpr double kMaxCatchUpMs = 250;
    Pace(const plat::Clock& clock, double realMs);
    // The clock time that stands for real time realMs.
    int64_t target(double realMs);
    // The real time at which the clock reaches units.
    double realMsAt(int64_t units) const;

private:
    const plat::Clock& clock_;
    int64_t baseUnits_;
    double baseMs_;
};

// A still screen costs nothing, a moving label its own rectangle: each rendered frame draws into
// the image only the region of the stage that changed, and only that region is sent to the window;
// the first picture and every expose or resize send all of it. The image is drawn at the size the
// stage is shown at.
class Redraw {
public:
    // The frame's draw (platform/frame.cpp): the image follows what the stage shows, at its size.
    void frameDrawn(const plat::Runtime& rt);
    void exposed() { whole_ = true; }
    // The size in pixels the stage is shown at (the fit's w x h); 0 x 0 is the stage's own. The
    // next frame draws it whole at that size when it changed.
    void showAt(int width, int height);
    const render::Image& image() const { return image_; }

    struct Send {
        bool whole = false;               // the whole window, bars included
        std::vector<render::Box> region;  // else these boxes of the image
    };
    // What to send to the window now, once; none when nothing changed.
    std::optional<Send> take();

private:
    render::Image image_;
    std::vector<render::Box> pending_;
    bool whole_ = true;
    int width_ = 0, height_ = 0;
};

}  // namespace window
