// Ogg Vorbis through stb_vorbis (Debian's libstb-dev), whose code is compiled here and only here.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/sound/sound.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace sound {

namespace {

// Words for the decoder's error codes, phrased to follow a colon in a message. When opening fails,
// the out-of-memory text means that even the largest arena was too small.
std::string why(int error) {
    switch (error) {
        case VORBIS_outofmem: return "not enough memory to decode it";
        case VORBIS_feature_not_supported: return "an old Vorbis encoding (floor 0) that is not read";
        case VORBIS_too_many_channels: return "too many channels";
        case VORBIS_unexpected_eof: return "it is cut off";
        case VORBIS_invalid_setup: return "its Vorbis setup is damaged";
        case VORBIS_invalid_stream: return "its Vorbis stream is damaged";
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_stream_structure_version:
        case VORBIS_continued_packet_flag_invalid:
        case VORBIS_incorrect_stream_serial_number:
        case VORBIS_invalid_first_page:
        case VORBIS_bad_packet_type: return "its Ogg pages are damaged or hold no Vorbis stream";
        case VORBIS_ogg_skeleton_not_supported: return "an Ogg skeleton stream, which is not read";
        default: return "it cannot be decoded (error " + std::to_string(error) + ")";
    }
}

}  // namespace

Samples readOgg(std::string_view bytes) {
    // The decoder takes lengths as int, so a larger size would not survive the cast below.
    if (bytes.size() > INT_MAX) throw Error("too big a file");
    // The decoder takes all its memory from a buffer of ours, grown while it asks for more: it
    // cannot leak what a damaged file makes it give up on, and a file cannot make it take more
    // than the largest buffer.
    constexpr size_t kFirstArena = 256 * 1024, kMostArena = 16 * 1024 * 1024;
    std::vector<char> arena(kFirstArena);
    int error = 0;
    stb_vorbis* v = nullptr;
    while (true) {
        // The decoder works inside the arena from here on, so once it is open the vector must be
        // neither resized nor freed before the close.
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()), &error, &alloc);
        // Only a shortage of memory is worth another try; any other error would come back the
        // same. The sizes go 256 KiB, 1 MiB, 4 MiB, 16 MiB, so there are at most four tries, each
        // opening the bytes from the start.
        if (v || error != VORBIS_outofmem || arena.size() >= kMostArena) break;
        arena.assign(arena.size() * 4, 0);
    }
    if (!v) throw Error("not an Ogg Vorbis file: " + why(error));
    // Closes the decoder on each way out, the throws below included. Being declared after the
    // arena, it is destroyed first, while the decoder's memory still exists.
    struct Close {
        stb_vorbis* v;
        ~Close() { stb_vorbis_close(v); }
    } close{v};
    stb_vorbis_info info = stb_vorbis_get_info(v);
    Samples s{static_cast<int>(info.sample_rate), info.channels, {}};
    // Must precede the arithmetic below, which divides by the channels. A sample rate too big for
    // int has turned negative and fails the lower limit.
    if (s.channels < 1 || s.channels > kMostChannels || s.rate < kLeastRate || s.rate > kMostRate)
        throw Error(std::to_string(s.channels) + " channels at " + std::to_string(s.rate) +
                    " a second (a sound has 1 to " + std::to_string(kMostChannels) + " channels at " +
                    std::to_string(kLeastRate) + " to " + std::to_string(kMostRate) + ")");
    // Counted in samples, not frames: 600 s at 44100 with 2 channels is 52,920,000.
    const size_t most = static_cast<size_t>(kMostSeconds * s.rate) * static_cast<size_t>(s.channels);
    float chunk[4096];
    // Rounded down to whole frames: with 6 channels, 4096 / 6 * 6 = 4092 floats.
    const int per = static_cast<int>(std::size(chunk)) / s.channels * s.channels;
    while (true) {
        // Takes the room in floats but returns frames, hence the multiplication by channels when
        // the chunk is appended.
        int frames = stb_vorbis_get_samples_float_interleaved(v, s.channels, chunk, per);
        if (frames <= 0) break;
        s.data.insert(s.data.end(), chunk, chunk + static_cast<size_t>(frames) * static_cast<size_t>(s.channels));
        // Checked after each append, so the data outgrows the limit by one chunk at most before
        // this throws.
        if (s.data.size() > most) throw Error("longer than " + std::to_string(static_cast<int>(kMostSeconds)) + " seconds");
    }
    if (s.data.empty()) throw Error("it holds no sound" + (stb_vorbis_get_error(v) ? ": " + why(stb_vorbis_get_error(v)) : std::string()));
    // Decoded peaks can overshoot full scale, and Samples promises [-1, 1]. NaN, the one value
    // unequal to itself, becomes silence, while infinities end at -1 or 1.
    for (float& x : s.data) x = x != x ? 0.0f : std::min(1.0f, std::max(-1.0f, x));
    return s;
}

}  // namespace sound
