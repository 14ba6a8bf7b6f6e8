// Sound files decoded into samples, with no audio device in sight: the window plays what comes out,
// and a build for a browser can decode with the same code. Ogg Vorbis (stb_vorbis) and WAV (our own
// reader: integer PCM of 8, 16, 24 or 32 bits and floats of 32 or 64, plain or extensible).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// The longest sound kept: ten minutes, so a wrong file cannot take all the memory.
constexpr double kMostSeconds = 600;
constexpr int kMostChannels = 8;
constexpr int kLeastRate = 1000, kMostRate = 384000;

struct Samples {
    int rate = 0;             // frames a second
    int channels = 0;         // samples a frame
    std::vector<float> data;  // frames one after another, each channel's sample in turn, in [-1, 1]
    size_t frames() const { return channels ? data.size() / static_cast<size_t>(channels) : 0; }
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// By what the bytes begin with ("RIFF....WAVE" or "OggS"); throws Error with what is wrong.
Samples decode(std::string_view bytes);
Samples readWav(std::string_view bytes);
Samples readOgg(std::string_view bytes);

// The whole file decoded; throws Error with "FILE: what".
Samples decodeFile(const std::string& path);

// At most `most` channels: more are mixed down to one.
Samples fitChannels(Samples s, int most);

}  // namespace sound
