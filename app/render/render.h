// Draws the stage into a pixel buffer at the size it is shown at: what the window shows and what
// --screenshot writes. Shapes keep their scaled edges; words are rasterized at their scaled size.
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

// What a drawing wrote where, in the order it was drawn: every clip's shape and every word, in
// pixels of the image, cut to it.
struct Mark {
    enum class Kind { Shape, Word } kind = Kind::Shape;
    Box box;
    const plat::Clip* clip = nullptr;  // the clip drawn, or whose words these are
    bool opaque = true;                // a shape drawn at full opacity (a shade lets words show through)
    std::string text;                  // a word's letters
};
using Record = std::vector<Mark>;

// The fill a clip of this colour (0xRRGGBB) gets over a page of that colour: its tint, brought
// within a narrow band of tones above the page, so words read on every fill and no box reads as ink.
uint32_t fillOf(uint32_t colour, uint32_t page);

// The stage's own size in whole pixels.
int stageWidth(const plat::Runtime& rt);
int stageHeight(const plat::Runtime& rt);

// The stage at its own size, or at width x height pixels (each side scaled on its own).
Image draw(const plat::Runtime& rt);
Image draw(const plat::Runtime& rt, int width, int height, Record* record = nullptr);
// The same into an image kept from the last drawing, whose pixels are reused.
void draw(const plat::Runtime& rt, Image& into);
void draw(const plat::Runtime& rt, Image& into, int width, int height);

// A few boxes of whole pixels of a width x height image that cover the stage's damage
// (plat::Stage::takeDamage, in stage units, scaled to the image), cut to the image: boxes that
// overlap or come within a few pixels of each other become one, and past a couple of dozen one box
// around them all stands for them.
std::vector<Box> regionOf(const std::vector<plat::Rect>& damage, const plat::Runtime& rt, int width, int height);
// The same for damage drawn at the stage's own size.
std::vector<Box> regionOf(const std::vector<plat::Rect>& damage, int width, int height);
// The same for boxes of whole pixels: the boxes redraw drew over several frames.
std::vector<Box> regionOf(const std::vector<Box>& boxes, int width, int height);
// Draws again only `region` of an image last drawn from the same stage, leaving the rest as it was;
// what it could not keep (the image's size or background changed) it draws whole, at width x height
// (0: the stage's size). Returns the boxes it drew.
std::vector<Box> redraw(const plat::Runtime& rt, Image& into, const std::vector<Box>& region, int width = 0,
                        int height = 0);
// False with a reason in err when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* err);
// Whether writePng could make or replace the file, tried without changing what is there: false
// with the reason in err, so a long run never ends on a picture it cannot keep.
bool canWritePng(const std::string& path, std::string* err);

}  // namespace render
