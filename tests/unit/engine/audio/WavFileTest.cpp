// WAV files: what is written reads back, other rates are resampled, and anything unsupported or damaged
// is refused with a message that says what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace nw {
namespace {

namespace fs = std::filesystem;

// Checks reading and writing WAV files through AudioClip, using a temporary folder that belongs to
// the one test. The round trip goes through the class's own writer, while the resampling test and
// most of the refusals read files from Handmade, which builds the 44-byte header field by field so
// that format, rate and declared size can be set at will. Each refused file is paired with words
// its error must contain.
class WavFileTest : public ::testing::Test {
protected:
    WavFileTest() {
        folder =
            fs::temp_directory_path() / ("nw-wav-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~WavFileTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A hand-made file: a format chunk with these values, then `data` bytes (its declared size may lie).
    fs::path Handmade(const std::string& name, std::uint16_t format, std::uint16_t channels,
                      std::uint32_t rate, std::uint16_t bits, const std::vector<unsigned char>& data,
                      std::uint32_t declaredSize = 0) {
        std::vector<unsigned char> b;
        // Copies raw bytes, so numbers go out in the machine's own byte order. WAV is
        // little-endian, and the helper therefore relies on a little-endian host.
        const auto put = [&](const void* p, std::size_t n) {
            b.insert(b.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
        };
        const auto u16 = [&](std::uint16_t v) { put(&v, 2); };
        const auto u32 = [&](std::uint32_t v) { put(&v, 4); };
        put("RIFF", 4);
        // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for
        // the data chunk's header, then the data. Four data bytes give 40.
        u32(static_cast<std::uint32_t>(36 + data.size()));
        put("WAVE", 4);
        put("fmt ", 4);
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        // Bytes per second, then bytes per frame: 48 kHz mono at 16 bits gives 96000 and 2.
        u32(rate * channels * bits / 8);
        u16(static_cast<std::uint16_t>(channels * bits / 8));
        u16(bits);
        put("data", 4);
        // Zero means the true size, so a declared size of zero cannot be asked for unless the data
        // is empty.
        u32(declaredSize ? declaredSize : static_cast<std::uint32_t>(data.size()));
        put(data.data(), data.size());
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return path;
    }

    fs::path folder;
};

TEST_F(WavFileTest, WhatIsWrittenReadsBack) {
    for (int channels : {1, 2}) {
        std::vector<float> samples;
        // The sine runs on through the interleaved samples, so left and right differ in a stereo
        // frame and swapped channels would show.
        for (int i = 0; i < 4800 * channels; ++i)
            samples.push_back(0.9f * std::sin(static_cast<float>(i) * 0.01f));
        const AudioClip clip("tone", channels, samples);
        // Floats must come back bit for bit. Rounding to 16 bits is off by at most half a step,
        // 0.5 / 32768 or about 1.53e-5, just under the tolerance.
        for (const auto& [format, tolerance] :
             {std::pair{WavFormat::Float32, 0.0f}, std::pair{WavFormat::Pcm16, 1.6e-5f}}) {
            const fs::path path = folder / "tone.wav";
            clip.WriteWavFile(path, format);
            const AudioClip back = AudioClip::FromWavFile(path);
            ASSERT_EQ(back.channels(), channels);
            // Both ASSERTs guard the loop below, which indexes the clip read back by the
            // original's sample count.
            ASSERT_EQ(back.frameCount(), 4800u);
            EXPECT_EQ(back.name(), "tone");
            float worst = 0;
            for (std::size_t i = 0; i < samples.size(); ++i)
                worst = std::max(worst, std::abs(back.samples()[i] - samples[i]));
            EXPECT_LE(worst, tolerance)
                << channels << " channels, " << (format == WavFormat::Pcm16 ? "16-bit" : "float");
        }
    }
}

TEST_F(WavFileTest, OtherRatesAreResampledTo48kHz) {
    std::vector<unsigned char> data;
    for (int i = 0; i < 24000; ++i) {
        // 16384 is half of 32768, so the input alternates between -0.5 and 0.5. At twice the rate,
        // even output frames fall on input frames and odd ones halfway between two, where the
        // average is 0.
        const std::int16_t v = static_cast<std::int16_t>(i % 2 ? 16384 : -16384);
        data.insert(data.end(), reinterpret_cast<const unsigned char*>(&v),
                    reinterpret_cast<const unsigned char*>(&v) + 2);
    }
    const AudioClip clip = AudioClip::FromWavFile(Handmade("half.wav", 1, 1, 24000, 16, data));
    EXPECT_EQ(clip.frameCount(), 48000u) << "one second stays one second";
    EXPECT_NEAR(clip.samples()[0], -0.5f, 1e-6f);
    EXPECT_NEAR(clip.samples()[1], 0.0f, 1e-6f) << "between two input frames";
    EXPECT_NEAR(clip.samples()[2], 0.5f, 1e-6f);
}

TEST_F(WavFileTest, UnsupportedOrDamagedFilesAreRefusedClearly) {
    const std::vector<unsigned char> four(4, 0);
    std::ofstream(folder / "text.wav") << "hello, this is not a sound";
    struct Case {
        fs::path path;
        const char* says;
    };
    // Each handmade file departs from plain 16-bit mono at 48 kHz in one respect, and its data
    // fills whole frames: 6 bytes are two 24-bit samples, 12 are one frame of six channels. So the
    // reason given can only be the one under test. The truncated file declares 4000 bytes but
    // holds 4.
    const std::vector<Case> cases = {
        {folder / "missing.wav", "cannot open"},
        {folder / "text.wav", "not a WAV file"},
        {Handmade("24bit.wav", 1, 1, 48000, 24, std::vector<unsigned char>(6, 0)), "format 1, 24 bits"},
        {Handmade("8bit.wav", 1, 1, 48000, 8, four), "16-bit PCM and 32-bit float"},
        {Handmade("double.wav", 3, 1, 48000, 64, std::vector<unsigned char>(8, 0)), "format 3, 64 bits"},
        {Handmade("surround.wav", 1, 6, 48000, 16, std::vector<unsigned char>(12, 0)), "6 channels"},
        {Handmade("truncated.wav", 1, 1, 48000, 16, four, 4000), "data chunk runs past the end"},
        {Handmade("rate.wav", 1, 1, 0, 16, four), "sample rate"},
    };
    for (const Case& c : cases) {
        try {
            (void)AudioClip::FromWavFile(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const AudioFileError& e) {
            // The full message has to name the file, while the reason alone must tell what is
            // wrong with it.
            EXPECT_NE(std::string(e.what()).find(c.path.filename().string()), std::string::npos) << e.what();
            EXPECT_NE(e.reason().find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace nw
