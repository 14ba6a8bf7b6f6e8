// same_png A B: exit 0 when the two PNG files hold the same pixels, else 1 with where they differ.
#include <cstdio>
#include <string>

#include "tests/window/png_read.h"

// Decodes both files with testpng::read, then compares their sizes and, pixel by pixel, their
// colours and alpha. A file that cannot be read also ends with 1, a wrong argument count with 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: same_png A B\n");
        return 2;
    }
    render::Image a, b;
    std::string err;
    if (!testpng::read(argv[1], &a, &err) || !testpng::read(argv[2], &b, &err)) {
        std::fprintf(stderr, "same_png: %s\n", err.c_str());
        return 1;
    }
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "same_png: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    long differ = 0, first = -1;
    // Equal sizes make one index the same point in both: in pictures 10 wide, 23 is column 3, row
    // 2.
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) {
            if (first < 0) first = static_cast<long>(i);
            ++differ;
        }
    if (differ == 0) return 0;
    std::fprintf(stderr, "same_png: %ld pixels differ, the first at (%ld, %ld)\n", differ, first % a.width, first / a.width);
    return 1;
}
