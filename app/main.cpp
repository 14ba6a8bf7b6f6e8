/*
 * Chooses between the scripted player and the window, and returns the chosen one's result as the
 * exit status. --headless counts only as the first word and wins over help; otherwise a help word
 * at any position prints the usage before a window is opened. Built without ESCAPE_HAS_WINDOW, the
 * program still offers help and the headless player.
 */
#include <cstdio>
#include <cstring>

#include "app/player/player.h"
#ifdef ESCAPE_HAS_WINDOW
#include "app/window/window.h"
#endif

namespace {

// One literal joined from its pieces and written with fputs, so a percent sign would need no
// doubling. It spells out the options, defaults and exit statuses by hand: a change to any of them
// has to be made here too.
const char kUsage[] =
    "usage: escape [--store FILE] [--fullscreen] [--frames N] [--trace]\n"
    "                                                      the game in a window\n"
    "       escape --headless SCRIPT [options]             a script played without a window\n"
    "       escape --help                                  this help\n"
    "\n"
    "In the window:\n"
    "  --store FILE       the progress store's file (default: $XDG_DATA_HOME/escape/Keepsake.json,\n"
    "                     else ~/.local/share/escape/Keepsake.json); a folder, or a file in a\n"
    "                     folder that does not exist, is refused\n"
    "  --fullscreen       start in full screen (F11 or Alt+Enter toggles it while playing)\n"
    "  --frames N         render N frames, then quit\n"
    "  --trace            print the debug trace and the device log on standard output\n"
    "\n"
    "Without a window:\n"
    "  --headless SCRIPT  play the commands of SCRIPT on a virtual clock, with these options:\n"
    "  --store FILE       the progress store's file (default and refusals as in the window)\n"
    "  --random seed:N    seed the random source with N (default: seeded from the time)\n"
    "  --random fixed:R   every random draw returns R, 0 <= R < 1\n"
    "  --arch NAME        the processor architecture the device reports (default x86)\n"
    "  --settings FILE    the settings file instead of the shipped one\n"
    "  --assets DIR       the folder of clips instead of the shipped one\n"
    "  --trace            print the debug trace and the device log as they happen\n"
    "  --screenshot FILE  when the script ends, draw the stage into the PNG file FILE (checked\n"
    "                     before the script starts)\n"
    "  --screenshot-size WxH  draw the screenshot at W x H pixels, as a window showing the stage\n"
    "                     at that size would (default: the stage's own size)\n"
    "  The script's commands, its paths to clips, the device-log lines and the exit status are\n"
    "  described in docs/player.md of the source, installed as PREFIX/share/doc/escape/player.md.\n"
    "\n"
    "  -h, --help         print this help and exit\n"
    "\n"
    "The game's data (assets/ and settings.json) is read from $ESCAPE_DATA_DIR when set, else from\n"
    "../share/escape beside the executable. The settings may name the background music, a sound\n"
    "file (Ogg Vorbis or WAV): \"music\": \"FILE\", read from the settings file's folder.\n"
    "Exit status: 0 done; 1 an expectation failed, or the window could not open; 2 an option, the\n"
    "script, the settings, the music they name or the assets could not be read, or the store or\n"
    "screenshot file cannot be used.\n";

// Compares the whole word, so "--helpful" does not count.
bool isHelp(const char* word) { return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0; }

}  // namespace

int main(int argc, char** argv) {
    // Drops the program's name and --headless, so the script is the player's first word. With no
    // script given the player receives a count of 0. A help word after --headless is left to the
    // player.
    if (argc >= 2 && std::strcmp(argv[1], "--headless") == 0) return player::run(argc - 2, argv + 2);
    // Looks at option values as well: "--store --help" prints the help.
    for (int i = 1; i < argc; ++i)
        if (isHelp(argv[i])) {
            std::fputs(kUsage, stdout);
            return 0;
        }
#ifdef ESCAPE_HAS_WINDOW
    return window::run(argc - 1, argv + 1);
#else
    // Goes to standard error with status 2, so a caller does not take it for a finished game,
    // which is 0.
    std::fprintf(stderr, "escape: built without the window; use --headless SCRIPT (escape --help lists the options)\n");
    return 2;
#endif
}
