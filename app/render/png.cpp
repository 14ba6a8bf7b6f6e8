// The stage's picture as a PNG file (--screenshot), written with the header-only stb_image_write so
// every build, the browser's and node's included, writes the same file without a PNG library.
#include "app/render/render.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

namespace {

// The encoder may hand over its output in several pieces; `to` is the vector given to it as
// context, and each piece goes on its end.
void append(void* to, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(to);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

}  // namespace

// The file is encoded in memory before the path is opened, so a picture that can't be encoded
// leaves an existing file as it was.
bool writePng(const Image& image, const std::string& path, std::string* err) {
    auto fail = [err](std::string why) {
        if (err) *err = std::move(why);
        return false;
    };
    // The encoder trusts the width and height it is given, so the pixel count must match them
    // exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return fail(path + ": the image is empty");
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    // Alpha, the top byte, is dropped: 0xFF102030 becomes the bytes 10, 20, 30.
    for (uint32_t p : image.pixels) {
        rgb.push_back(static_cast<unsigned char>(p >> 16));
        rgb.push_back(static_cast<unsigned char>(p >> 8));
        rgb.push_back(static_cast<unsigned char>(p));
    }
    std::vector<unsigned char> file;
    if (!stbi_write_png_to_func(append, &file, image.width, image.height, 3, rgb.data(), image.width * 3))
        return fail(path + ": the picture could not be encoded");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(path + ": " + std::strerror(errno));
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Saved at once, since fclose may change errno.
    int why = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first. An
    // earlier write error keeps its own reason.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) return fail(path + ": " + std::strerror(why));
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
    // A bare file name has no parent path and means the current folder, so that check is skipped.
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return fail("the folder " + folder.string() + (fs::exists(folder, ec) ? " is not a folder" : " does not exist"));
    // an existing file is opened as it stands (not emptied); a new one is made, then taken away again
    bool existed = fs::exists(fs::symlink_status(path, ec));
    // A link counts as existing even if its target is gone; without O_CREAT, opening it then
    // fails. O_EXCL makes the open fail if a file has appeared since the check, so the unlink
    // below follows only a file made here.
    int fd = existed ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC)
                     : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return true;
}

}  // namespace render
