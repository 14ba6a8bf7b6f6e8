// The window front end: escape with no script.
#pragma once

namespace window {
int run(int argc, char** argv);
}
