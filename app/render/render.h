// Draws the stage into a pixel buffer: what the window shows and what --screenshot writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace render {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
    uint32_t background = 0;       // what it was drawn over: the root's colour
};

// Whole pixels [x0, x1) x [y0, y1) of an image.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool operator==(const Box&) const = default;
};

// The stage at its own size, every shown clip as a flat rectangle of its symbol's colour.
Image draw(const plat::Runtime& rt);
// The same into an image kept from the last drawing, whose pixels are reused.
void draw(const plat::Runtime& rt, Image& into);

// A few boxes of whole pixels of a width x height image that cover the stage's damage
// (plat::Stage::takeDamage), cut to the image: boxes that overlap or come within a few pixels of each
// other become one, and past a couple of dozen one box around them all stands for them.
std::vector<Box> regionOf(const std::vector<plat::Rect>& damage, int width, int height);
// The same for boxes of whole pixels: the boxes redraw drew over several frames.
std::vector<Box> regionOf(const std::vector<Box>& boxes, int width, int height);
// Draws again only `region` of an image last drawn from the same stage, leaving the rest as it was;
// what it could not keep (the image's size or background changed) it draws whole. Returns the
// boxes it drew.
std::vector<Box> redraw(const plat::Runtime& rt, Image& into, const std::vector<Box>& region);
// False with a reason in err when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* err);
// Whether writePng could make or replace the file, tried without changing what is there: false
// with the reason in err, so a long run never ends on a picture it cannot keep.
bool canWritePng(const std::string& path, std::string* err);

}  // namespace render
