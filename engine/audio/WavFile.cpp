// AudioClip::FromWavFile / WriteWavFile: RIFF WAVE with 16-bit PCM or 32-bit float samples.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace nw {

namespace {

// Read and the writer's put copy numbers as raw bytes with no swapping, so on a big-endian host
// every field and sample would come out reversed. This stops such a build.
static_assert(std::endian::native == std::endian::little, "WAV files are little-endian like this host");

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& reason) {
    throw AudioFileError(path, reason);
}

// Copies with memcpy because a chunk can start at an offset that is not aligned for T, where a
// pointer cast would be undefined. There is no bounds check: the caller must have shown that at +
// sizeof(T) lies within bytes.
template <class T>
T Read(const std::vector<unsigned char>& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Linear interpolation over interleaved frames. At half of kAudioSampleRate the step is 0.5, so
// 100 input frames give 200 output frames, and output frame 3 sits at 1.5, halfway between input
// frames 1 and 2.
std::vector<float> Resample(const std::vector<float>& in, int channels, std::uint32_t fromRate) {
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(channels);
    if (fromRate == kAudioSampleRate || inFrames == 0) return in;
    const double step = static_cast<double>(fromRate) / kAudioSampleRate;
    const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step));
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    for (std::size_t n = 0; n < outFrames; ++n) {
        const double pos = static_cast<double>(n) * step;
        const auto i = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        // The last output frames can lie past the last input frame. With 100 frames and a step of
        // 0.5, frame 199 sits at 99.5; j stays at 99, so a equals b and the last sample is held
        // instead of reading beyond the input.
        const std::size_t j = std::min(i + 1, inFrames - 1);
        const auto frac = static_cast<float>(pos - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const float a = in[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            const float b = in[j * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            out[n * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = a + (b - a) * frac;
        }
    }
    return out;
}

}  // namespace

AudioClip AudioClip::FromWavFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail(path, "cannot open the file");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    // The size test comes first so that both compares stay inside the buffer. The RIFF size at
    // offset 4 is not consulted; the chunk walk goes by the real file length.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        Fail(path, "not a WAV file (no RIFF/WAVE header)");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::size_t dataAt = 0, dataSize = 0;
    bool haveData = false;
    // Needs a whole 8-byte chunk header before reading one, so a shorter tail is ignored. Format
    // and data may come in either order, unknown chunks are skipped, and a repeated chunk replaces
    // the earlier one.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read<std::uint32_t>(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition gives body <= bytes.size(), so this subtraction cannot wrap, while
        // body + size could where size_t has 32 bits. Past this test the whole chunk body is
        // readable.
        if (size > bytes.size() - body) {
            if (std::memcmp(bytes.data() + at, "data", 4) == 0)
                Fail(path, "the data chunk runs past the end of the file");
            Fail(path, "a chunk runs past the end of the file");
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            // The last field read below is the two bytes at offset 14, hence 16.
            if (size < 16) Fail(path, "the format chunk is too short");
            format = Read<std::uint16_t>(bytes, body);
            channels = Read<std::uint16_t>(bytes, body + 2);
            rate = Read<std::uint32_t>(bytes, body + 4);
            blockAlign = Read<std::uint16_t>(bytes, body + 12);
            bits = Read<std::uint16_t>(bytes, body + 14);
            if (format == kFormatExtensible) {
                // The GUID takes 16 bytes from offset 24, which makes 40.
                if (size < 40) Fail(path, "the extensible format chunk is too short");
                format = Read<std::uint16_t>(bytes, body + 24);  // the sub-format GUID starts with the tag
            }
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            dataAt = body;
            dataSize = size;
            haveData = true;
        }
        // A chunk of 5 bytes moves on by 6. If the file ends without the padding byte, the
        // position lands one past the end and the loop stops.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) Fail(path, "no format chunk");
    if (!haveData) Fail(path, "no data chunk");
    if (!((format == kFormatPcm && bits == 16) || (format == kFormatFloat && bits == 32)))
        Fail(path, "unsupported encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                       " bits); 16-bit PCM and 32-bit float WAV files are supported");
    if (channels != 1 && channels != 2)
        Fail(path, std::to_string(channels) + " channels; mono and stereo are supported");
    if (rate < 1000 || rate > 384000) Fail(path, "unsupported sample rate " + std::to_string(rate));
    // With the checks above, this leaves only 2, 4 or 8 as the block size, so the division below
    // can't be by zero.
    if (blockAlign != channels * bits / 8) Fail(path, "the block size does not match the channels and bits");

    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames, so 4
    // samples, and the last 2 bytes are ignored.
    const std::size_t count = (dataSize / blockAlign) * channels;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (bits == 16) {
            // Maps -32768 to exactly -1 and 32767 to just under 1.
            samples[i] = static_cast<float>(Read<std::int16_t>(bytes, dataAt + 2 * i)) / 32768.0f;
        } else {
            const float v = Read<float>(bytes, dataAt + 4 * i);
            samples[i] = std::isfinite(v) ? v : 0.0f;  // a damaged file must not poison the mix
        }
    }
    return AudioClip(path.stem().string(), channels, Resample(samples, channels, rate));
}

// Encodes the whole file in memory and opens the target only afterwards. The samples are written
// as they stand, labelled with kAudioSampleRate, the rate FromWavFile converts to.
void AudioClip::WriteWavFile(const std::filesystem::path& path, WavFormat wavFormat) const {
    const bool pcm = wavFormat == WavFormat::Pcm16;
    const std::uint16_t bits = pcm ? 16 : 32;
    const auto ch = static_cast<std::uint16_t>(channels_);
    const auto blockAlign = static_cast<std::uint16_t>(ch * bits / 8);
    const auto dataSize = static_cast<std::uint32_t>(samples_.size() * (bits / 8));
    std::vector<unsigned char> out;
    const auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    };
    const auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    const auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    const std::uint32_t fmtSize = pcm ? 16 : 18;  // float carries cbSize and a fact chunk
    put("RIFF", 4);
    // The RIFF size counts everything after its own field: "WAVE", the format chunk with its
    // header, the 12-byte fact chunk for float, the data header and the data. 100 mono PCM samples
    // give 4 + 24 + 0 + 8 + 200 = 236, in a file of 244 bytes. Samples take 2 or 4 bytes, so the
    // data never needs padding.
    u32(4 + (8 + fmtSize) + (pcm ? 0 : 12) + 8 + dataSize);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(fmtSize);
    u16(pcm ? kFormatPcm : kFormatFloat);
    u16(ch);
    u32(kAudioSampleRate);
    u32(kAudioSampleRate * blockAlign);
    u16(blockAlign);
    u16(bits);
    if (!pcm) {
        // cbSize is zero as no extension follows; the fact chunk then holds the length in frames,
        // not samples.
        u16(0);
        put("fact", 4);
        u32(4);
        u32(static_cast<std::uint32_t>(frameCount()));
    }
    put("data", 4);
    u32(dataSize);
    for (float s : samples_) {
        if (pcm) {
            // The same scale as reading, so a written sample reads back within half a step.
            const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            // A full-scale 1.0 scales to 32768, one more than 16 bits hold, so it is cut to 32767;
            // -1.0 fits exactly as -32768.
            const auto v = static_cast<std::int16_t>(std::clamp(std::lround(c * 32768.0f), -32768L, 32767L));
            put(&v, 2);
        } else {
            // Float samples go out unclamped, so levels beyond 1 survive a round trip.
            put(&s, 4);
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) Fail(path, "cannot create the file");
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) Fail(path, "cannot write the file");
}

}  // namespace nw
