/*
 * Carries out the two sound commands, each in an engine of its own that has an audio service and a
 * content library but no window or scene. Both turn content paths into clips through the audio
 * service, time that step and measure the result. WriteSound stops at the first failure, while
 * PrintSoundFigures notes it and carries on. Their return values become the program's exit status.
 */
#include "app/SoundTool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/ClipFigures.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "game/presentation/AudioExtendedManagerData.h"

namespace nw::app {

namespace {

namespace fs = std::filesystem;
using game::AudioExtendedManagerData;

// Returns null after printing the reason, so WriteSound can still serve plain paths without the
// records. LoadAsset is handed no library, so call this after the ContentLibrary is built, as both
// callers do.
std::shared_ptr<const AudioExtendedManagerData> Records() {
    try {
        return content::LoadAsset<AudioExtendedManagerData>(AudioExtendedManagerData::kAsset);
    } catch (const content::ContentError& e) {
        std::fprintf(stderr, "nightward: the sound records cannot be read: %s\n", e.what());
        return nullptr;
    }
}

// The content path a name stands for: an AudioName's record, a door clip, a path, or a file of sounds/.
std::string PathOf(const std::string& name, const AudioExtendedManagerData* records) {
    // Without records the name can only be a path or a file of sounds/.
    if (records) {
        // A known AudioName with no record gives an empty path and does not fall through to the
        // file lookup; the caller then reports that it has no sound.
        if (auto audioName = EnumFromName<game::AudioName>(name)) {
            for (const game::Sound& s : records->sounds)
                if (s.audioName == *audioName) return s.clipPath;
            return {};
        }
        const game::DoorAudio& d = records->doorAudio;
        const std::pair<const char*, const AudioClipRef*> doors[] = {
            {"openClip", &d.openClip},   {"closeClip", &d.closeClip},   {"creakClip", &d.creakClip},
            {"hingeClip", &d.hingeClip}, {"lockedClip", &d.lockedClip}, {"openedLockClip", &d.openedLockClip},
            {"slamClip", &d.slamClip}};
        // An unset door clip gives an empty path too. Otherwise the clip's own name serves as the
        // content path.
        for (const auto& [field, clip] : doors)
            if (name == field) return *clip ? (*clip)->name() : std::string();
    }
    // "sounds/sting.json" is kept as it is, and "sting" becomes "sounds/sting.json". Any other
    // ending counts as part of the name.
    const std::string ext = fs::path(name).extension().string();
    if (ext == ".json" || ext == ".wav") return name;
    return "sounds/" + name + ".json";
}

struct Timed {
    AudioClipRef clip;
    double milliseconds = 0;
};

// The time covers LoadClip alone, on a clock that does not jump when the system time is set.
// Exceptions pass to the caller's catch.
Timed Synthesize(AudioService& audio, const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    Timed t;
    t.clip = audio.LoadClip(path);
    t.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return t;
}

}  // namespace

int WriteSound(const CommandLine& options, const fs::path& contentRoot) {
    // Declared first so that it is destroyed last, after the library that was built on it.
    Engine engine;
    engine.log.echoToStderr = false;
    AudioService& audio = engine.AddService<AudioService>(engine);
    content::ContentLibrary library(engine, contentRoot);
    const auto records = Records();
    const std::string path = PathOf(options.writeSound, records.get());
    if (path.empty()) {
        std::fprintf(stderr, "nightward: %s has no sound\n", options.writeSound.c_str());
        return 1;
    }
    try {
        const Timed t = Synthesize(audio, path);
        // The file gets 16-bit samples, but the printed figures are measured on the clip in
        // memory.
        t.clip->WriteWavFile(options.writeSoundFile, WavFormat::Pcm16);
        std::printf("%s (%s) -> %s, synthesized in %.1f ms\n%s\n", options.writeSound.c_str(), path.c_str(),
                    options.writeSoundFile.c_str(), t.milliseconds,
                    FormatClipFigures(MeasureClip(*t.clip)).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nightward: %s\n", e.what());
        return 1;
    }
    return 0;
}

int PrintSoundFigures(const fs::path& contentRoot) {
    Engine engine;
    engine.log.echoToStderr = false;
    AudioService& audio = engine.AddService<AudioService>(engine);
    content::ContentLibrary library(engine, contentRoot);
    std::vector<std::string> paths;
    // A missing sounds/ folder throws here, outside the try below, and ends in main's handler.
    // Paths are made relative to the content root, the form LoadClip is given elsewhere, such as
    // "sounds/sting.json".
    for (const auto& entry : fs::recursive_directory_iterator(contentRoot / "sounds"))
        if (entry.path().extension() == ".json")
            paths.push_back(entry.path().lexically_relative(contentRoot).generic_string());
    // Directory order is unspecified; sorting keeps the listings of two runs comparable line by
    // line.
    std::sort(paths.begin(), paths.end());
    int faults = 0;
    double total = 0;
    for (const std::string& path : paths) {
        try {
            const Timed t = Synthesize(audio, path);
            total += t.milliseconds;
            const ClipFigures f = MeasureClip(*t.clip);
            std::printf("%-34s %6.1f ms  %s\n", path.c_str(), t.milliseconds, FormatClipFigures(f).c_str());
        } catch (const std::exception& e) {
            // The message goes to standard output in the file's own place in the list, and the
            // remaining sounds are still measured.
            ++faults;
            std::printf("%-34s %s\n", path.c_str(), e.what());
        }
    }
    std::printf("%zu sounds synthesized in %.0f ms\n", paths.size(), total);
    if (const auto records = Records()) {
        for (const game::Sound& s : records->sounds)
            std::printf("%-26s %-6s %s%s%s\n", std::string(EnumName(s.audioName)).c_str(),
                        std::string(EnumName(s.audioType)).c_str(), s.clipPath.c_str(), s.loop ? " loop" : "",
                        s.isSingleUsed ? " single" : "");
    } else {
        // Records has already printed the reason; this only makes the command fail.
        ++faults;
    }
    // The count itself would be a poor exit status: only its low eight bits survive on Linux, so
    // 256 faults would read as success.
    return faults ? 1 : 0;
}

}  // namespace nw::app
