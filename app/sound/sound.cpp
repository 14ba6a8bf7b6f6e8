/*
 * Turns the bytes of a sound file into interleaved float samples, or throws Error with a phrase a
 * person can read. decodeFile loads a file and hands its bytes to decode, which picks a reader by
 * the first four bytes; the WAV reader walks the chunks here, while readOgg lives in vorbis.cpp.
 * Sizes and rates from the file are checked before they are used to index, divide or reserve.
 * Nothing is kept between calls.
 */
#include "app/sound/sound.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sound {

namespace {

// Reads little-endian, from the last byte down: 34 12 gives 0x1234. The unsigned cast keeps a byte
// of 0x80 or more from smearing its sign over the higher bits. The caller must have checked that
// the bytes exist.
uint32_t le(std::string_view b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// A sample of the data chunk as a float in [-1, 1]; a value that is no number is silence.
float sampleAt(std::string_view b, size_t at, bool isFloat, int bits) {
    double v = 0;
    if (isFloat) {
        if (bits == 32) {
            uint32_t u = le(b, at, 4);
            float f;
            std::memcpy(&f, &u, 4);
            v = f;
        } else {
            uint64_t u = le(b, at, 4) | static_cast<uint64_t>(le(b, at + 4, 4)) << 32;
            double d;
            std::memcpy(&d, &u, 8);
            v = d;
        }
        // This has to come before the clamp, which would let a NaN through; infinities become
        // silence here too.
        if (!std::isfinite(v)) v = 0;
        v = std::clamp(v, -1.0, 1.0);
    } else if (bits == 8) {
        v = (static_cast<int>(le(b, at, 1)) - 128) / 128.0;  // 8-bit WAV is unsigned
    } else {
        // With the sign bit on top, one division serves 16, 24 and 32 bits: 16-bit 0x8000 becomes
        // 0x80000000, which is -1.0, and 24-bit 0xFFFFFF becomes 0xFFFFFF00, which is -256 / 2^31.
        uint32_t u = le(b, at, bits / 8) << (32 - bits);  // the sign to the top bit
        v = static_cast<int32_t>(u) / 2147483648.0;
    }
    return static_cast<float>(v);
}

// Channels are tested first, so readWav can call this for a bad channel count with a rate not yet
// checked.
void checkShape(int rate, int channels, size_t frames) {
    if (channels < 1 || channels > kMostChannels)
        throw Error(std::to_string(channels) + " channels (a sound has 1 to " + std::to_string(kMostChannels) + ")");
    if (rate < kLeastRate || rate > kMostRate)
        throw Error("a rate of " + std::to_string(rate) + " a second (from " + std::to_string(kLeastRate) + " to " +
                    std::to_string(kMostRate) + ")");
    if (static_cast<double>(frames) > kMostSeconds * rate)
        throw Error("longer than " + std::to_string(static_cast<int>(kMostSeconds)) + " seconds");
}

}  // namespace

Samples readWav(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") throw Error("not a WAV file");
    bool haveFormat = false, isFloat = false;
    int channels = 0, bits = 0;
    uint32_t rate = 0, align = 0;
    for (size_t at = 12; at < b.size();) {
        if (b.size() - at < 8) throw Error("a chunk's header is cut off at byte " + std::to_string(at));
        std::string_view id = b.substr(at, 4);
        uint32_t size = le(b, at + 4, 4);
        size_t body = at + 8;
        // Compared with what is left rather than by adding to body, so a huge size cannot wrap the
        // sum where size_t has 32 bits.
        if (size > b.size() - body)
            throw Error("the " + std::string(id) + " chunk at byte " + std::to_string(at) + " runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) throw Error("the fmt chunk is too short");
            uint32_t tag = le(b, body, 2);
            channels = static_cast<int>(le(b, body + 2, 2));
            rate = le(b, body + 4, 4);
            align = le(b, body + 12, 2);
            bits = static_cast<int>(le(b, body + 14, 2));
            if (tag == 0xFFFE) {  // extensible: the format is the first two bytes of its subformat
                if (size < 40) throw Error("the extensible fmt chunk is too short");
                tag = le(b, body + 24, 2);
            }
            if (tag != 1 && tag != 3) throw Error("format " + std::to_string(tag) + " (only PCM and float are read)");
            isFloat = tag == 3;
            bool known = isFloat ? bits == 32 || bits == 64 : bits == 8 || bits == 16 || bits == 24 || bits == 32;
            if (!known) throw Error(std::to_string(bits) + "-bit " + (isFloat ? "float" : "PCM") + " samples");
            // Throws whenever it is reached. Zero channels must stop here: a block size of 0 would
            // match the next check and later divide the data size by zero.
            if (channels < 1 || channels > kMostChannels) checkShape(static_cast<int>(rate), channels, 0);
            if (align != static_cast<uint32_t>(channels * bits / 8))
                throw Error("a block of " + std::to_string(align) + " bytes for " + std::to_string(channels) + " x " +
                            std::to_string(bits) + " bits");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw Error("the data chunk comes before the fmt chunk");
            // A rate above INT_MAX would turn negative as an int; one past the limit is enough for
            // checkShape to refuse it.
            int r = rate > static_cast<uint32_t>(kMostRate) ? kMostRate + 1 : static_cast<int>(rate);
            // Bytes after the last whole frame are dropped: 10 bytes in blocks of 4 give 2 frames.
            // No data at all gives an empty sound, not an error.
            size_t frames = size / align;
            checkShape(r, channels, frames);
            Samples s{r, channels, {}};
            s.data.reserve(frames * static_cast<size_t>(channels));
            const size_t step = static_cast<size_t>(bits / 8);
            for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
                s.data.push_back(sampleAt(b, body + i * step, isFloat, bits));
            // The first data chunk ends the reading; chunks after it are not looked at.
            return s;
        }
        at = body + size + (size & 1);  // a chunk of odd size is padded to an even one
    }
    throw Error(haveFormat ? "no data chunk" : "no fmt chunk");
}

Samples decode(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF") return readWav(bytes);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return readOgg(bytes);
    throw Error("neither an Ogg Vorbis nor a WAV file");
}

Samples decodeFile(const std::string& path) {
    auto no = [&](const std::string& why) { return Error(path + ": " + why); };
    std::error_code ec;
    // Asked first because on some systems a folder opens like a file and fails only when read.
    // With ec a missing path does not throw here and is reported by the open below.
    if (std::filesystem::is_directory(path, ec)) throw no("it is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw no(std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw no("a read error");
    try {
        return decode(text.str());
    } catch (const Error& e) {
        throw no(e.what());
    }
}

// Too many channels become mono, not `most`: 6 channels with most = 2 give 1. Averaging keeps the
// result within [-1, 1], which a plain sum would not.
Samples fitChannels(Samples s, int most) {
    if (s.channels <= most) return s;
    Samples mono{s.rate, 1, std::vector<float>(s.frames())};
    for (size_t f = 0; f < mono.data.size(); ++f) {
        float sum = 0;
        for (int c = 0; c < s.channels; ++c) sum += s.data[f * static_cast<size_t>(s.channels) + static_cast<size_t>(c)];
        mono.data[f] = sum / static_cast<float>(s.channels);
    }
    return mono;
}

}  // namespace sound
