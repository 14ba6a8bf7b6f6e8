// Sound files into samples (app/sound): WAV files made here byte by byte, the Ogg Vorbis fixture
// tests/fixtures/sound/tone.ogg (how it was made: make_tone_ogg.py beside it), and the music the
// settings name (game::loadMusic).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/sound/sound.h"

namespace {

// Lays out the low n bytes of v lowest first, the order WAV files use, whatever the byte order of
// the machine: bytesOf(0x4000, 2) gives 00 40. n may be at most 4, since a larger one would shift
// a 32-bit value by 32 or more. Wider values go through in two halves.
std::string bytesOf(uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

// id must be four characters. The size field counts the body alone and not the padding byte that
// brings an odd body to an even length: chunk("LIST", "odd") states 3 but takes 12 bytes. A reader
// that skips only the stated size would look for the next header one byte early.
std::string chunk(const std::string& id, const std::string& body) {
    std::string s = id + bytesOf(static_cast<uint32_t>(body.size()), 4) + body;
    if (body.size() % 2) s += '\0';
    return s;
}

// Without an align the block size follows from the other fields, so 2 channels of 16 bits give 4.
// The refusal cases pass their own where the derived one would be 0, as for 4-bit samples or 0
// channels, or where a wrong block size is the point of the case.
std::string fmt(int tag, int channels, int rate, int bits, int align = -1) {
    if (align < 0) align = channels * bits / 8;
    return chunk("fmt ", bytesOf(tag, 2) + bytesOf(channels, 2) + bytesOf(rate, 4) + bytesOf(rate * align, 4) +
                             bytesOf(align, 2) + bytesOf(bits, 2));
}

// The size counts the four letters WAVE and the chunks, not the eight bytes before them. The first
// chunk therefore starts at byte 12.
std::string riff(const std::string& chunks) {
    return "RIFF" + bytesOf(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Copies each float's bit pattern instead of converting its value, so NAN and INFINITY reach the
// file unchanged.
std::string floats(std::initializer_list<float> v) {
    std::string s;
    for (float f : v) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        s += bytesOf(u, 4);
    }
    return s;
}

// A file that cannot be opened gives an empty string and no error, so the caller has to check the
// size before relying on the content.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kTone = std::string(ESCAPE_TEST_DIR) + "/fixtures/sound/tone.ogg";

TEST(SoundWav, EveryKindOfSampleBecomesAFloatInRange) {
    std::string f64;
    // The low half goes first, which makes the two four-byte pieces one little-endian 64-bit
    // value.
    for (double d : {0.75, -0.125}) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        f64 += bytesOf(static_cast<uint32_t>(u), 4) + bytesOf(static_cast<uint32_t>(u >> 32), 4);
    }
    // extensible: the fmt chunk goes on with its size, bits, channel mask and subformat (PCM)
    std::string ext = bytesOf(0xFFFE, 2) + bytesOf(1, 2) + bytesOf(8000, 4) + bytesOf(16000, 4) + bytesOf(2, 2) +
                      bytesOf(16, 2) + bytesOf(22, 2) + bytesOf(16, 2) + bytesOf(4, 4) + bytesOf(1, 2) +
                      std::string(14, 'x');
    // The wanted values are the signed sample over its full scale: 16-bit 0x8000 is -32768 / 32768
    // = -1, while 0x7FFF stays just under 1. 8-bit samples are centred on 128, so 0x40 is (64 -
    // 128) / 128 = -0.5. In the last case a frame takes 4 bytes and the data holds 6, so one frame
    // comes out and "zz" is dropped.
    struct Case {
        const char* what;
        std::string file;
        int rate, channels;
        std::vector<float> want;
    } cases[] = {
        {"16-bit mono", riff(fmt(1, 1, 8000, 16) + chunk("data", bytesOf(0, 2) + bytesOf(0x4000, 2) + bytesOf(0x8000, 2) + bytesOf(0x7FFF, 2))),
         8000, 1, {0, 0.5f, -1, 32767 / 32768.0f}},
        {"8-bit stereo, unsigned", riff(fmt(1, 2, 11025, 8) + chunk("data", std::string("\x80\xFF\x00\x40", 4))), 11025, 2,
         {0, 127 / 128.0f, -1, -0.5f}},
        {"24-bit", riff(fmt(1, 1, 44100, 24) + chunk("data", bytesOf(0x400000, 3) + bytesOf(0xC00000, 3))), 44100, 1,
         {0.5f, -0.5f}},
        {"32-bit", riff(fmt(1, 1, 48000, 32) + chunk("data", bytesOf(0x40000000, 4) + bytesOf(0x80000000, 4))), 48000,
         1, {0.5f, -1}},
        {"32-bit float, out of range and not a number kept to [-1, 1] and silence",
         riff(fmt(3, 1, 22050, 32) + chunk("data", floats({0.25f, -2.0f, NAN, INFINITY}))), 22050, 1, {0.25f, -1, 0, 0}},
        {"64-bit float", riff(fmt(3, 1, 22050, 64) + chunk("data", f64)), 22050, 1, {0.75f, -0.125f}},
        {"extensible", riff(chunk("fmt ", ext) + chunk("data", bytesOf(0x2000, 2))), 8000, 1, {0.25f}},
        {"other chunks, one of odd size, before the data",
         riff(chunk("LIST", "odd") + fmt(1, 1, 8000, 16) + chunk("fact", "1234") + chunk("data", bytesOf(0x4000, 2))),
         8000, 1, {0.5f}},
        {"a data chunk of half a frame more: the whole frames", riff(fmt(1, 2, 8000, 16) + chunk("data", bytesOf(0x4000, 2) + bytesOf(0x4000, 2) + "zz")),
         8000, 2, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound::Samples s = sound::decode(c.file);
        EXPECT_EQ(s.rate, c.rate);
        EXPECT_EQ(s.channels, c.channels);
        // Exact comparison works because every wanted value is a fraction over a power of two that
        // a float holds without rounding.
        EXPECT_EQ(s.data, c.want);
    }
}

TEST(SoundWav, WhatIsNoWavWeCanPlayIsSaid) {
    std::string okData = chunk("data", bytesOf(0, 2));
    // Put together by hand because chunk() always writes the true size: this header promises 100
    // bytes and two follow. The header sits at byte 36, after 12 bytes of RIFF header and 24 of
    // fmt chunk.
    std::string cut = riff(fmt(1, 1, 8000, 16) + "data" + bytesOf(100, 4) + "ab");
    struct Case {
        std::string file, says;
    } cases[] = {
        {std::string("RIFF\x04\0\0\0AVI ", 12), "not a WAV file"},
        {"RIFF", "neither an Ogg Vorbis nor a WAV file"},
        {riff(okData), "the data chunk comes before the fmt chunk"},
        {riff(chunk("LIST", "abcd")), "no fmt chunk"},
        {riff(fmt(1, 1, 8000, 16)), "no data chunk"},
        {riff(fmt(2, 1, 8000, 4, 256) + okData), "format 2 (only PCM and float are read)"},
        {riff(fmt(1, 1, 8000, 12, 2) + okData), "12-bit PCM samples"},
        {riff(fmt(3, 1, 8000, 16) + okData), "16-bit float samples"},
        {riff(fmt(1, 0, 8000, 16, 2) + okData), "0 channels"},
        {riff(fmt(1, 9, 8000, 16) + okData), "9 channels"},
        {riff(fmt(1, 1, 500, 16) + okData), "a rate of 500 a second"},
        {riff(fmt(1, 1, 400000, 16) + okData), "a rate of 384001 a second"},
        {riff(fmt(1, 2, 8000, 16, 2) + okData), "a block of 2 bytes for 2 x 16 bits"},
        {riff(chunk("fmt ", "short")), "the fmt chunk is too short"},
        {cut, "the data chunk at byte 36 runs past the end of the file"},
        {riff(fmt(1, 1, 8000, 16)) + "dat", "a chunk's header is cut off at byte 36"},
        // ten minutes at 1000 a second and one frame more
        {riff(fmt(1, 1, 1000, 16) + chunk("data", std::string(1200002, '\0'))), "longer than 600 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Reaching the line after decode means the file was accepted, which is recorded as a
        // failure without ending the loop. The message only has to contain the wanted words, so
        // text around them may change.
        try {
            sound::decode(c.file);
            ADD_FAILURE() << "decoded";
        } catch (const sound::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Where a sine crosses zero upwards, counted over a stretch of one channel: its frequency.
double frequency(const sound::Samples& s, int channel, double fromS, double toS) {
    // The loop looks one frame back, hence the start at from + 1. The caller must make sure that
    // toS lies within the samples, as nothing here checks it against their length.
    size_t from = static_cast<size_t>(fromS * s.rate), to = static_cast<size_t>(toS * s.rate);
    int ups = 0;
    size_t first = 0, last = 0;
    for (size_t f = from + 1; f < to; ++f) {
        float a = s.data[(f - 1) * s.channels + channel], b = s.data[f * s.channels + channel];
        // Strict on one side only, so a sample of exactly zero on the way up is counted once.
        if (a < 0 && b >= 0) {
            if (ups++ == 0) first = f;
            last = f;
        }
    }
    // n upward crossings enclose n - 1 whole periods, so the span from first to last is divided by
    // that, not by the length of the stretch. Fewer than two crossings enclose no period and would
    // divide by zero, so the answer is 0.
    return ups < 2 ? 0 : (ups - 1) * static_cast<double>(s.rate) / static_cast<double>(last - first);
}

// The largest distance from zero in either direction; 0 when there are no frames.
float peak(const sound::Samples& s, int channel) {
    float p = 0;
    for (size_t f = 0; f < s.frames(); ++f) p = std::max(p, std::abs(s.data[f * s.channels + channel]));
    return p;
}

TEST(SoundOgg, TheFixtureDecodesToItsTwoTones) {
    sound::Samples s = sound::decodeFile(kTone);
    EXPECT_EQ(s.rate, 22050);
    // Fatal, because the checks below read channel 1.
    ASSERT_EQ(s.channels, 2);
    EXPECT_NEAR(static_cast<double>(s.frames()), 11025, 1100) << "half a second";
    // Also fatal: the frequency checks read up to 0.45 s, which at 22050 a second is frame 9922,
    // and would run past the end of a shorter result.
    ASSERT_GT(s.frames(), 10000u);
    EXPECT_NEAR(frequency(s, 0, 0.05, 0.45), 440, 5) << "the left channel";
    EXPECT_NEAR(frequency(s, 1, 0.05, 0.45), 880, 10) << "the right channel";
    EXPECT_NEAR(peak(s, 0), 0.5, 0.08);
    EXPECT_NEAR(peak(s, 1), 0.25, 0.06);
}

TEST(SoundOgg, DamagedFilesAreRefusedOrPlayWhatTheyHold) {
    const std::string whole = readBytes(kTone);
    // Catches a missing fixture, which readBytes returns as an empty string and which would leave
    // the loop below with nothing to try.
    ASSERT_GT(whole.size(), 1000u);
    for (const std::string& bad : {std::string("OggS"), std::string("OggS") + std::string(200, '\x5a'), whole.substr(0, 60)}) {
        try {
            sound::decode(bad);
            ADD_FAILURE() << "decoded " << bad.size() << " bytes";
        } catch (const sound::Error& e) {
            EXPECT_NE(std::string(e.what()).find("not an Ogg Vorbis file"), std::string::npos) << e.what();
        }
    }
    // cut anywhere, or a byte changed anywhere: an error, or no more than the whole
    size_t frames = sound::decode(whole).frames();
    // Starting at 4 leaves the opening four bytes whole in both variants, so the damage falls
    // behind the file's signature. The step of 97 samples positions through the file without
    // decoding it twice for every byte.
    for (size_t at = 4; at < whole.size(); at += 97) {
        SCOPED_TRACE(at);
        std::string changed = whole;
        // An exclusive or with a nonzero value is sure to change the byte, whatever it was.
        changed[at] = static_cast<char>(changed[at] ^ 0x5A);
        for (const std::string& file : {whole.substr(0, at), changed}) {
            try {
                sound::Samples s = sound::decode(file);
                EXPECT_LE(s.frames(), frames + 4096);
                // Written as two comparisons that must both hold, so a NaN fails as well. ASSERT
                // stops at the first bad sample instead of reporting thousands.
                for (float x : s.data) ASSERT_TRUE(x >= -1 && x <= 1);
            } catch (const sound::Error&) {
            }
        }
    }
}

TEST(SoundFile, AFileThatCannotBeReadIsNamedWithWhy) {
    struct Case {
        std::string path, says;
    } cases[] = {
        {"/nonexistent/music.ogg", "/nonexistent/music.ogg: No such file or directory"},
        {ESCAPE_TEST_DIR, std::string(ESCAPE_TEST_DIR) + ": it is a folder, not a file"},
        {std::string(ESCAPE_TEST_DIR) + "/player/settings.json",
         std::string(ESCAPE_TEST_DIR) + "/player/settings.json: neither an Ogg Vorbis nor a WAV file"},
    };
    for (const Case& c : cases) {
        try {
            sound::decodeFile(c.path);
            ADD_FAILURE() << c.path << " decoded";
        } catch (const sound::Error& e) {
            // The whole message is compared here, so the path must come first and appear once.
            EXPECT_EQ(std::string(e.what()), c.says);
        }
    }
}

TEST(SoundChannels, MoreThanAllowedAreMixedToOne) {
    // Two frames of three channels. Mixing takes the mean and not the sum, which keeps the result
    // in range: (0.3 + 0.6 + 0.9) / 3 = 0.6 and (-0.3 + 0 + 0) / 3 = -0.1.
    sound::Samples three{8000, 3, {0.3f, 0.6f, 0.9f, -0.3f, 0, 0}};
    sound::Samples mono = sound::fitChannels(three, 2);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.rate, 8000);
    ASSERT_EQ(mono.data.size(), 2u);
    EXPECT_FLOAT_EQ(mono.data[0], 0.6f);
    EXPECT_FLOAT_EQ(mono.data[1], -0.1f);
    sound::Samples two{8000, 2, {0.1f, 0.2f}};
    EXPECT_EQ(sound::fitChannels(two, 2).data, two.data) << "within the limit: as they are";
}

// Gives each test a fresh folder with one playable file and one that is not a sound. No settings
// file is written: the tests pass the settings as JSON, and settingsPath serves for finding
// relative names and for the messages.
struct MusicSettings : ::testing::Test {
    std::filesystem::path dir;
    std::string settingsPath;
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes.
        dir = std::filesystem::temp_directory_path() / ("music_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        settingsPath = (dir / "settings.json").string();
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before a test reads it.
        std::ofstream(dir / "sounds" / "loop.wav", std::ios::binary)
            << riff(fmt(1, 1, 8000, 16) + chunk("data", bytesOf(0x4000, 2)));
        std::ofstream(dir / "words.txt") << "not a sound";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns an empty string when loading succeeds, so a file accepted by mistake shows up as a
    // mismatch with the expected message.
    std::string says(const nlohmann::json& settings) {
        try {
            game::loadMusic(settings, settingsPath);
        } catch (const game::SettingsError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(MusicSettings, TheNamedFileIsReadBesideTheSettingsOrWhereItsPathSays) {
    EXPECT_FALSE(game::loadMusic(nlohmann::json::object(), settingsPath)) << "none named: the tone";
    // The same file by a relative and by an absolute path; the relative one is found from the
    // settings file's folder, not from the working directory.
    for (const std::string& named : {std::string("sounds/loop.wav"), (dir / "sounds" / "loop.wav").string()}) {
        SCOPED_TRACE(named);
        auto m = game::loadMusic({{"music", named}}, settingsPath);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->data, std::vector<float>{0.5f});
    }
    auto ogg = game::loadMusic({{"music", kTone}}, settingsPath);
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->channels, 2);
}

TEST_F(MusicSettings, AFileThatCannotBePlayedStopsTheStartNamingIt) {
    const std::string d = dir.string();
    // The message carries the resolved path, not the name as written in the settings.
    EXPECT_EQ(says({{"music", "sounds/gone.ogg"}}), d + "/sounds/gone.ogg: cannot read the music: No such file or directory");
    EXPECT_EQ(says({{"music", "words.txt"}}), d + "/words.txt: cannot read the music: neither an Ogg Vorbis nor a WAV file");
    EXPECT_EQ(says({{"music", "sounds"}}), d + "/sounds: cannot read the music: it is a folder, not a file");
    // A number, an empty string and an array name no file, so the message starts with the settings
    // file's path and quotes the value as JSON, for example 5 or [].
    for (const nlohmann::json& v : {nlohmann::json(5), nlohmann::json(""), nlohmann::json::array()})
        EXPECT_EQ(says({{"music", v}}),
                  settingsPath + ": music must be the path of a sound file (Ogg Vorbis or WAV), not " + v.dump());
}

}  // namespace
