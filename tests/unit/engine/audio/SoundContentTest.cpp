// Sounds in content: the game's recipes synthesize and pass the content check, a broken recipe is
// reported with its place, and scenes set a source's clip by path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipFigures.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "tests/unit/engine/audio/AudioTestHelpers.h"

namespace nw::audio_test {
namespace {

namespace fs = std::filesystem;

// Takes sounds from JSON or WAV files on disk through the content checker, the library and the
// audio service to a source that plays. The fixture gives each test an empty content tree of its
// own and a registry that knows the audio types; a test writes its files there first, then points
// a ContentLibrary or CheckContent at `root`. The first test reads the game's own content folder
// instead and measures each recipe's clip.
class SoundContentTest : public ::testing::Test {
protected:
    SoundContentTest() {
        RegisterAudioTypes(types);
        // Process id and test name together keep tests running in parallel out of each other's
        // folders; a tree left by an earlier run with the same id is cleared before use.
        base = fs::temp_directory_path() / ("nw-sounds-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        // The last folder has to be called content, since the expected error paths begin with it,
        // as in content/sounds/bad_value.json.
        root = base / "content";
        fs::create_directories(root / "sounds");
        fs::create_directories(root / "scenes");
    }
    ~SoundContentTest() override {
        // The overload taking an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call reads it. The parent folder must exist already; the constructor makes only
        // sounds and scenes.
        std::ofstream(root / relative) << text;
    }

    content::TypeRegistry types;
    fs::path base, root;
};

TEST_F(SoundContentTest, TheGamesRecipesSynthesizeAndPassTheCheck) {
    const fs::path content = NIGHTWARD_CONTENT_DIR;
    std::set<std::string> found;
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, content, types);
    AudioService& audio = engine.AddService<AudioService>(engine);
    for (const auto& entry : fs::recursive_directory_iterator(content / "sounds")) {
        if (entry.path().extension() != ".json") continue;
        // Clips are asked for by a path relative to the content root with forward slashes, the
        // form scenes use too.
        const std::string path = entry.path().lexically_relative(content).generic_string();
        found.insert(entry.path().stem().string());
        const AudioClipRef clip = audio.LoadClip(path);
        ASSERT_TRUE(clip);
        // This compares the shared pointers, not the samples, so a second clip with equal content
        // would fail.
        EXPECT_EQ(audio.LoadClip(path), clip) << "read once";
        EXPECT_GT(clip->length(), 0.05) << path;
        float peak = 0;
        for (float s : clip->samples()) {
            ASSERT_TRUE(std::isfinite(s)) << path;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f) << path << " is audible";
        EXPECT_LE(peak, 1.0f) << path;
        // Fit to ship: nothing at full scale, no offset, and no click where it ends or loops.
        const ClipFigures f = MeasureClip(*clip);
        EXPECT_EQ(f.clippedSamples, 0) << path;
        EXPECT_LT(std::abs(f.dcOffset), 0.005f) << path;
        // A looping recipe is held to its seam and a one-shot to its edges. The seam limit grows
        // with the clip's own typical step, so a rough sound may jump further than a smooth one: a
        // typical step of 0.01 allows 0.045.
        if (content::LoadAsset<SoundRecipe>(path)->loopCrossfade > 0)
            EXPECT_LT(f.seam, 4 * f.typicalStep + 0.005f) << path << " clicks at its loop point";
        else
            EXPECT_LT(f.edges, 0.02f) << path << " starts or ends on a click";
    }
    for (const char* needed :
         {"footstep", "door_creak", "door_slam", "drone", "sting", "phone_chime", "breathing"})
        EXPECT_TRUE(found.count(needed)) << "content/sounds/" << needed << ".json";

    // Only errors in sound files count here; a fault elsewhere in the game's content is left to
    // other checks.
    for (const content::ContentError& e : content::CheckContent(content, types))
        EXPECT_EQ(e.file().find("sounds/"), std::string::npos) << e.what();
}

TEST_F(SoundContentTest, TheCheckNamesTheBrokenValueOfARecipe) {
    // The first layer is valid and the second is not, so the pointer has to carry index 1 and not
    // just name the field.
    Write("sounds/bad_value.json",
          R"({"type": "SoundRecipe", "duration": 1, "layers": [{"wave": "Sine", "frequency": 440},
                                                             {"wave": "Saw", "frequency": -5}]})");
    Write("sounds/bad_wave.json", R"({"type": "SoundRecipe", "layers": [{"wave": "Sin"}]})");
    Write("sounds/good.json",
          R"({"type": "SoundRecipe", "duration": 0.1, "layers": [{"wave": "PinkNoise"}]})");
    const auto errors = content::CheckContent(root, types);
    // The good recipe must add nothing. This is an ASSERT because the lines below index both
    // entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file(), "content/sounds/bad_value.json");
    EXPECT_EQ(errors[0].pointer(), "/layers/1/frequency");
    EXPECT_EQ(errors[1].file(), "content/sounds/bad_wave.json");
    EXPECT_EQ(errors[1].pointer(), "/layers/0/wave");
}

TEST_F(SoundContentTest, AScenePlaysASourceWhoseClipItNamesByPath) {
    Write("sounds/beep.json",
          R"({"type": "SoundRecipe", "duration": 0.5, "layers": [{"wave": "Sine", "frequency": 880}]})");
    // The WAV file is synthesized here, so the test needs no binary data beside it: 0.2 s at 48
    // kHz is the 9600 frames expected of the radio's clip below.
    AudioClip::FromRecipe([] {
        SoundRecipe r;
        r.duration = 0.2f;
        r.layers.resize(1);
        return r;
    }())
        .WriteWavFile(root / "sounds/tone.wav");
    Write("scenes/room.json", R"({"objects": [
        {"name": "Speaker", "position": [2, 0, 0], "components": [{
            "type": "AudioSource", "clip": "sounds/beep.json", "volume": 0.5, "loop": true,
            "spatialBlend": 1, "maxDistance": 15, "outputGroup": "SFX",
            "rolloffCurve": [{"distance": 0, "gain": 1}, {"distance": 15, "gain": 0}]}]},
        {"name": "Radio", "components": [{"type": "AudioSource", "clip": "sounds/tone.wav", "playOnAwake": false}]},
        {"name": "Camera", "components": [{"type": "AudioListener"}]}]})");
    Engine engine;
    engine.log.echoToStderr = false;
    AudioServiceOptions options;
    // Nothing is mixed until MixBlock is called, so the levels read below belong to that one
    // block.
    options.mixEachFrame = false;
    AudioService& audio = engine.AddService<AudioService>(engine, options);
    content::ContentLibrary library(engine, root, types);
    library.BuildSceneFile("scenes/room.json");

    auto* speaker = engine.Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(speaker->clip);
    EXPECT_EQ(speaker->clipPath(), "sounds/beep.json");
    // 0.5 s at 48000 frames a second.
    EXPECT_EQ(speaker->clip->frameCount(), 24000u);
    EXPECT_EQ(speaker->outputGroup, AudioMixerGroup::SFX);
    ASSERT_EQ(speaker->rolloffCurve.size(), 2u);
    EXPECT_TRUE(speaker->isPlaying()) << "played on awake";
    audio.MixBlock(4800);
    EXPECT_GT(audio.lastLevels().peakRight, 0.3f);
    EXPECT_LT(audio.lastLevels().peakLeft, 0.01f) << "2 m to the camera's right";

    auto* radio = engine.Find("Radio")->GetComponent<AudioSource>();
    ASSERT_TRUE(radio->clip);
    EXPECT_EQ(radio->clip->frameCount(), 9600u);
    EXPECT_FALSE(radio->isPlaying());

    Write(
        "scenes/broken.json",
        R"({"objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": "sounds/none.json"}]}]})");
    // Only ContentError is caught; an exception of another type leaves the test body and fails it
    // as well.
    try {
        library.BuildSceneFile("scenes/broken.json");
        ADD_FAILURE() << "a missing sound was accepted";
    } catch (const content::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("sounds/none.json"), std::string::npos) << e.what();
    }
}

TEST_F(SoundContentTest, AClipNamedBeforeAnyAudioServiceLoadsWhenTheSourceWakes) {
    Write("sounds/beep.json", R"({"type": "SoundRecipe", "duration": 0.25, "layers": [{"wave": "Square"}]})");
    Write(
        "scenes/room.json",
        R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/beep.json"}]}]})");
    // No audio service is added in this test, neither before nor after the scene is built, yet the
    // last line expects the engine to have one.
    Engine engine;
    content::ContentLibrary library(engine, root, types);
    library.BuildSceneFile("scenes/room.json");
    auto* speaker = engine.Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(speaker->clip);
    EXPECT_EQ(speaker->clip->frameCount(), 12000u);
    EXPECT_TRUE(speaker->isPlaying());
    ASSERT_NE(engine.GetService<AudioService>(), nullptr);
}

}  // namespace
}  // namespace nw::audio_test
