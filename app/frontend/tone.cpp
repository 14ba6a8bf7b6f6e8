#include "app/frontend/tone.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace window {

std::vector<float> synthLoop(int sampleRate) {
    constexpr double kNote = 0.36, kLevel = 0.18, kPi = 3.14159265358979323846;
    const double notes[] = {220.0, 277.18, 329.63, 277.18};  // A, C sharp, E, C sharp
    const auto perNote = static_cast<size_t>(kNote * sampleRate);
    std::vector<float> out(perNote * std::size(notes));
    for (size_t n = 0; n < std::size(notes); ++n)
        for (size_t i = 0; i < perNote; ++i) {
            double t = static_cast<double>(i) / sampleRate;
            // quick rise, gentle fall to silence: each note, and so the loop, ends without a click
            double env = std::min(1.0, t / 0.01) * std::pow(1.0 - static_cast<double>(i) / perNote, 2);
            double wave = std::sin(2 * kPi * notes[n] * t) + 0.3 * std::sin(4 * kPi * notes[n] * t);
            out[n * perNote + i] = static_cast<float>(kLevel * env * wave);
        }
    return out;
}

sound::Samples musicSamples(std::optional<sound::Samples> file) {
    if (file) return sound::fitChannels(std::move(*file), 2);
    constexpr int kRate = 22050;
    return {kRate, 1, synthLoop(kRate)};
}

}  // namespace window
