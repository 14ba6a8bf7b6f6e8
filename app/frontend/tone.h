// The background music has no recording: every front end plays a short loop the app makes itself.
#pragma once

#include <vector>

namespace window {

// A few soft notes, about a second and a half, that loop without a click.
std::vector<float> synthLoop(int sampleRate);

}  // namespace window
