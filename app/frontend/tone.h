// The background music every front end plays: the sound file the settings name, decoded
// (app/sound), or else a short loop the app makes itself.
#pragma once

#include <optional>
#include <vector>

#include "app/sound/sound.h"

namespace window {

// A few soft notes, about a second and a half, that loop without a click.
std::vector<float> synthLoop(int sampleRate);

// The samples a front end plays: the file's, at its rate and with at most two channels, else the
// synthesised loop, one channel at 22050 frames a second.
sound::Samples musicSamples(std::optional<sound::Samples> file);

}  // namespace window
