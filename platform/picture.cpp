// PNG pictures of the assets, decoded from memory so any file reader (a preloaded virtual file
// system too) serves.
#include "platform/assets.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace plat {

// Each failure returns null and puts its reason in why, if given; success leaves why as it was.
std::shared_ptr<const Picture> readPicture(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& w) {
        if (why) *why = w;
        return nullptr;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a PNG file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(std::string("cannot be read: ") + std::strerror(errno));
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return fail("cannot be read: a read error");
    // The decoder takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return fail("is too big");
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds, which the loop's step of 4
    // relies on; n only receives the file's own count.
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!rgba) return fail(std::string("is not a PNG that can be read (") + stbi_failure_reason() + ")");
    auto p = std::make_shared<Picture>();
    p->file = path;
    p->width = w, p->height = h;
    p->pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < p->pixels.size(); ++i) {
        const unsigned char* q = rgba + i * 4;
        // Packs the R, G, B, A bytes into one word with alpha on top: 10, 20, 30, FF in hex become
        // 0xFF102030.
        p->pixels[i] = uint32_t{q[3]} << 24 | uint32_t{q[0]} << 16 | uint32_t{q[1]} << 8 | q[2];
    }
    stbi_image_free(rgba);
    return p;
}

}  // namespace plat
