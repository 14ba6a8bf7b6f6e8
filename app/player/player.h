// The headless player: escape --headless SCRIPT [options].
#pragma once

namespace player {
// args are the words after --headless; returns the exit status.
int run(int argc, char** argv);
}
