#include <cstdio>
#include <cstring>

#include "app/player/player.h"
#ifdef ESCAPE_HAS_WINDOW
#include "app/window/window.h"
#endif

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) return player::run(argc - 2, argv + 2);
#ifdef ESCAPE_HAS_WINDOW
    return window::run(argc - 1, argv + 1);
#else
    std::fprintf(stderr, "escape: built without the window; use --headless SCRIPT\n");
    return 2;
#endif
}
