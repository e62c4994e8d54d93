// The SDL backend: without a device it falls back to the null backend with one warning line (and no
// noise of its own on stderr); with SDL's dummy driver its callback thread mixes on its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/engine/audio/AudioTestHelpers.h"

namespace nw::audio_test {
namespace {

// Starts an engine's audio service on the SDL backend with three driver names and compares the
// backend it ends up with, the warnings logged and the sound mixed. Warnings gathers log lines
// while it lives, so it has to exist before the service is added: the fallback is reported during
// that call. On the null backend a test pulls blocks itself through MixBlock, whereas under the
// dummy driver it can only step the engine and wait for the callback thread.
struct Warnings {
    explicit Warnings(Engine& e) : engine(e) {
        // The callback captures `this`, so the object must stay at one address until it
        // unsubscribes, and the engine must outlive it.
        id = engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) lines.emplace_back(message);
        });
    }
    ~Warnings() { engine.log.Unsubscribe(id); }
    Engine& engine;
    int id = 0;
    std::vector<std::string> lines;
};

AudioServiceOptions Sdl(std::string driver) {
    AudioServiceOptions o;
    o.backend = AudioBackendKind::Sdl;
    o.sdlDriver = std::move(driver);
    return o;
}

// Everything written to file descriptor 2 while `fn` runs.
template <class Fn>
std::string CaptureStderr(Fn&& fn) {
    std::fflush(stderr);
    const std::string path = testing::TempDir() + "nw-stderr-" + std::to_string(::getpid());
    FILE* file = std::fopen(path.c_str(), "w+");
    // Swapping the descriptor instead of a stream also catches libraries that write to stderr by
    // themselves; the duplicate keeps the real one to restore.
    const int saved = ::dup(2);
    ::dup2(::fileno(file), 2);
    fn();
    // Flushed while descriptor 2 still leads to the file, otherwise late text would come out on
    // the real stderr.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return text;
}

TEST(SdlAudioBackendTest, AnUnavailableDriverFallsBackToTheNullBackendWithOneWarning) {
    Engine engine;
    engine.log.echoToStderr = false;
    Warnings warnings(engine);
    AudioService& audio = engine.AddService<AudioService>(engine, Sdl("nightward-no-such-driver"));
    EXPECT_EQ(audio.backend(), AudioBackendKind::Null);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("audio: no sound device"), std::string::npos) << warnings.lines[0];
    EXPECT_NE(warnings.lines[0].find("null backend"), std::string::npos);

    auto& s = engine.CreateGameObject("Bell").AddComponent<AudioSource>();
    s.clip = ConstantClip(0.5f, 4800);
    s.Play();
    EXPECT_EQ(audio.MixBlock(480).size(), 960u) << "the null backend mixes in its place";
    EXPECT_NEAR(audio.lastLevels().peakLeft, 0.5f, 1e-6f);
}

TEST(SdlAudioBackendTest, TheDefaultDeviceMissingGivesExactlyOneLineOnStderr) {
    Engine engine;
    std::vector<std::string> logged;
    AudioService* audio = nullptr;
    const std::string err = CaptureStderr([&] {
        Warnings warnings(engine);
        audio = &engine.AddService<AudioService>(engine, Sdl(""));
        // Copied out because `warnings` ends with the lambda, before the checks run.
        logged = warnings.lines;
    });
    if (audio->backend() == AudioBackendKind::Sdl) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "stderr held:\n" << err;
    EXPECT_NE(err.find("audio: no sound device"), std::string::npos) << err;
}

TEST(SdlAudioBackendTest, TheDummyDriversCallbackThreadMixesAndReportsBack) {
    Engine engine;
    engine.log.echoToStderr = false;
    Warnings warnings(engine);
    AudioService& audio = engine.AddService<AudioService>(engine, Sdl("dummy"));
    ASSERT_EQ(audio.backend(), AudioBackendKind::Sdl) << (warnings.lines.empty() ? "" : warnings.lines[0]);
    EXPECT_TRUE(warnings.lines.empty());
    EXPECT_TRUE(audio.MixBlock(480).empty()) << "the device pulls its own blocks";

    auto& s = engine.CreateGameObject("Bell").AddComponent<AudioSource>();
    s.clip = ConstantClip(0.5f, 2400);  // 50 ms
    s.Play();
    // 50 ms of sound should take far less than 5 s; the limit turns a callback that never runs
    // into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        engine.Step();  // publishes the snapshot and collects what the callback reported
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(s.isPlaying()) << "the callback played it to its end";
    // At least, not exactly: the device goes on pulling blocks after the clip's 2400 frames are
    // used up.
    EXPECT_GE(audio.mixedFrames(), 2400u);
    EXPECT_EQ(audio.activeVoiceCount(), 0);
}

}  // namespace
}  // namespace nw::audio_test
