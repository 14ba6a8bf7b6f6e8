// Reads a PNG back for the tests, with libpng, as 0xAARRGGBB pixels.
#pragma once

#include <png.h>

#include <string>

#include "app/render/render.h"

namespace testpng {

// Decodes in the two steps of libpng's simplified interface: the header gives the size, then the
// pixels are read as RGBA. out is written only once both steps succeed; a failure puts the path
// and libpng's message in err.
inline bool read(const std::string& path, render::Image* out, std::string* err) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *err = path + ": " + png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        *err = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    out->width = static_cast<int>(png.width);
    out->height = static_cast<int>(png.height);
    out->pixels.resize(static_cast<size_t>(out->width) * out->height);
    for (size_t i = 0; i < out->pixels.size(); ++i) {
        const png_byte* p = &bytes[i * 4];
        // libpng hands over R, G, B, A bytes, so alpha moves to the top: 10 20 30 FF becomes
        // 0xFF102030.
        out->pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    return true;
}

}  // namespace testpng
