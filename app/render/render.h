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
};

// The stage at its own size, every shown clip as a flat rectangle of its symbol's colour.
Image draw(const plat::Runtime& rt);
// The same into an image kept from the last drawing, whose pixels are reused.
void draw(const plat::Runtime& rt, Image& into);
// False with a reason in err when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* err);
// Whether writePng could make or replace the file, tried without changing what is there: false
// with the reason in err, so a long run never ends on a picture it cannot keep.
bool canWritePng(const std::string& path, std::string* err);

}  // namespace render
