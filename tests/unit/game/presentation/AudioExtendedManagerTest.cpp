// The audio manager: its records from content, starting and stopping named sounds with and without
// fades (and what the time scale does to them), the volume and focus conversions, the music ducking on
// real time, the jumpscare stings, the timeline cues, and the warning for a name without a record.
#include "game/presentation/AudioExtendedManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/presentation/AudioManagerTypes.h"
#include "tests/support/AllTypes.h"

namespace nw::game {
namespace {

// Frame counts are written in terms of this: kSecond / 2 is 30 frames, half a second of game time
// at time scale 1. Frames drive fades and ducking; playback positions move only when a test mixes
// a block.
constexpr int kSecond = 60;  // frames

// The clip is made straight from a recipe and has no content path, so records that use it work
// without a ContentLibrary.
AudioClipRef Tone(float seconds) {
    SoundRecipe r;
    r.duration = seconds;
    r.layers.resize(1);
    r.layers[0].frequency = 330;
    return std::make_shared<const AudioClip>(AudioClip::FromRecipe(r, "tone"));
}

// The source is left unset here; the manager supplies it, which is why tests reach it through
// SourceOf after Make. Together, `loop` and `single` decide whether a second Play restarts the
// sound.
Sound Record(AudioName name, AudioType type, bool loop, bool single, float seconds = 3) {
    Sound s;
    s.audioName = name;
    s.audioType = type;
    s.loop = loop;
    s.isSingleUsed = single;
    s.clip = Tone(seconds);
    return s;
}

// Runs the manager against a real audio service whose mixing is done by hand, and keeps the
// warnings so that a test can count them or require none. Tests either pass their own records to
// Make or create a ContentLibrary first and pass none, in which case the records come from
// content.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        AudioServiceOptions options;
        // Frames then mix nothing, and a test calls MixBlock with the number of samples it wants.
        // At 48 kHz, 24000 samples are half a second of sound.
        options.mixEachFrame = false;
        audio = &engine.AddService<AudioService>(engine, options);
    }
    // The time scale is set on Time and not on this engine, so a test that left it at 0 would
    // freeze the fades of the tests after it.
    ~AudioManagerTest() override { Time::SetTimeScale(1); }

    // A manager holding records made here (no content library).
    AudioExtendedManager& Make(std::vector<Sound> sounds) {
        GameObject& go = engine.CreateGameObject("AudioExtendedManager");
        // The object is inactive while the component is added, so the manager does not wake up
        // before its records are in place. Adding it to an active object would start it with an
        // empty list.
        go.SetActive(false);
        auto& m = go.AddComponent<AudioExtendedManager>();
        m.sounds = std::move(sounds);
        go.SetActive(true);
        engine.Step();
        return m;
    }
    // Only for names that have a record: FindSound returns null for the others, and this
    // dereferences the result at once.
    AudioSource& SourceOf(AudioExtendedManager& m, AudioName name) { return *m.FindSound(name)->source; }
    // The lookup result is dereferenced without a check, so the name has to be a parameter the
    // mixer has, such as "BGM" or "FocusBGM".
    float Param(std::string_view name) const { return *audio->mixer().GetFloat(name); }

    Engine engine;
    AudioService* audio = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(AudioManagerTest, TheContentRecordsGiveEveryNameASoundOnItsOwnGroupSynthesizedWhenFirstAsked) {
    test::RegisterAllTypes();
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    // The library already exists at this point, so the empty list is filled with the content
    // records.
    AudioExtendedManager& m = Make({});
    for (AudioName name : EnumValues<AudioName>()) {
        Sound* s = m.FindSound(name);
        ASSERT_NE(s, nullptr) << EnumName(name);
        ASSERT_TRUE(s->source.Get()) << EnumName(name);
        // Two different enums are compared by spelling. A new AudioType therefore needs a mixer
        // group of the same name.
        EXPECT_EQ(EnumName(s->source->outputGroup), EnumName(s->audioType)) << EnumName(name);
        EXPECT_FALSE(s->clip) << EnumName(name) << " is not synthesized before it is asked for";
    }
    EXPECT_EQ(m.FindSound(AudioName::Voice_HeavyBreathing)->source->outputGroup, AudioMixerGroup::Voice);
    EXPECT_TRUE(m.doorAudio.slamClip && m.doorAudio.openedLockClip) << "the door clips come with the records";
    EXPECT_GE(m.jumpscareAudioClips.size(), 2u);
    // Compares the number of curve points only, as a sign that the 3D source received the
    // manager's own roll-off.
    EXPECT_EQ(m.AddAudio3D(engine.CreateGameObject("Door")).rolloffCurve.size(), m.customRollOffCurve.size());

    m.Play(AudioName::BGM_MainMenu);
    Sound* music = m.FindSound(AudioName::BGM_MainMenu);
    ASSERT_TRUE(music->clip);
    EXPECT_TRUE(music->source->isPlaying());
    EXPECT_TRUE(music->source->loop);
    EXPECT_FALSE(m.FindSound(AudioName::BGM_SusterChase)->clip) << "only what was played";
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // warning, so front() is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Begins with data that has no gap and must give no problem, then adds four separate faults and
// expects exactly four reports, each with the pointer to its place.
TEST(AudioRecordsCheck, NamesEveryGapOfTheRecords) {
    AudioExtendedManagerData data;
    for (AudioName name : EnumValues<AudioName>()) {
        Sound s;
        s.audioName = name;
        // The check receives only the data and there is no engine here, so a non-empty path is
        // enough; nothing is loaded from it.
        s.clipPath = "sounds/x.json";
        data.sounds.push_back(s);
    }
    data.jumpscareAudioClips = {{"sounds/sting.json", nullptr}};
    for (AudioClipRef* c : {&data.doorAudio.openClip, &data.doorAudio.closeClip, &data.doorAudio.creakClip,
                            &data.doorAudio.hingeClip, &data.doorAudio.lockedClip,
                            &data.doorAudio.openedLockClip, &data.doorAudio.slamClip})
        *c = Tone(0.1f);
    EXPECT_TRUE(CheckAudioRecords(data).empty());

    // The order of these edits matters. Erasing index 2 first leaves records 0 and 1 where they
    // were. Of 21 records 20 remain, so the copy appended below lands at index 20, the number
    // expected in its pointer. Adding an AudioName shifts that number, and adding one near the
    // front changes the names too.
    data.sounds.erase(data.sounds.begin() + 2);  // SFX_VolumeTest
    data.sounds[0].clipPath.clear();             // BGM_HauntedHospital
    data.sounds.push_back(data.sounds[1]);       // BGM_MainMenu twice
    data.doorAudio.slamClip = nullptr;
    const auto problems = CheckAudioRecords(data);
    std::vector<std::string> said;
    for (const auto& p : problems) said.push_back(p.pointer + ": " + p.reason);
    const auto has = [&](const std::string& text) {
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& s) { return s.find(text) != s.npos; });
    };
    // The exact count shows that one fault does not cause a second report, for example that the
    // duplicate is not also counted as missing.
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_TRUE(has("/sounds: no record for SFX_VolumeTest"));
    EXPECT_TRUE(has("/sounds/0/clip: BGM_HauntedHospital names no clip"));
    EXPECT_TRUE(has("/sounds/20/audioName: a second record for BGM_MainMenu"));
    EXPECT_TRUE(has("/doorAudio/slamClip"));
}

TEST_F(AudioManagerTest, AScenesListedSoundsAreSynthesizedWhileItLoadsByItsOwnCopyOfTheManager) {
    test::RegisterAllTypes();
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    AudioExtendedManager& persistent = Make({});
    // The scene brings its own manager with a preload list. That copy is there to request the
    // sounds during the load, after which the persistent manager remains the instance.
    engine.scenes().RegisterScene("Ward", [](Engine& e) {
        auto& copy = e.CreateGameObject("AudioExtendedManager").AddComponent<AudioExtendedManager>();
        copy.preloadSounds = {AudioName::BGM_HauntedHospital};
    });
    const std::string drone = persistent.FindSound(AudioName::BGM_HauntedHospital)->clipPath;
    // Checked before the load, since otherwise a clip that was already there would make the later
    // check pass for no reason.
    EXPECT_FALSE(audio->IsClipLoaded(drone));
    const auto load = engine.scenes().LoadSceneAsync("Ward");
    // The wait is limited to 20 frames so that a load that never finishes fails the test instead
    // of hanging it.
    for (int i = 0; i < 20 && !load->isDone(); ++i) engine.Step();
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(audio->IsClipLoaded(drone)) << "synthesized during the load";
    // One more frame lets the removal of the copy take effect before the managers are counted.
    engine.Step();
    EXPECT_EQ(AudioExtendedManager::Instance(), &persistent) << "the copy gave way";
    EXPECT_EQ(engine.FindObjectsOfType<AudioExtendedManager>().size(), 1u);
    persistent.Play(AudioName::BGM_HauntedHospital);
    // Clip references are shared pointers, so equality means the very clip the service holds for
    // this path, not a second synthesis with the same samples.
    EXPECT_EQ(persistent.FindSound(AudioName::BGM_HauntedHospital)->clip, audio->LoadClip(drone));
}

// Each of the three calls has to warn once, which gives the count of 3. The text is Indonesian for
// "sound data not found" and is compared in full, so a change of wording has to be made here too.
TEST_F(AudioManagerTest, ANameWithoutARecordWarnsInIndonesianAndPlaysNothing) {
    AudioExtendedManager& m = Make({Record(AudioName::SFX_Medkit, AudioType::SFX, false, false)});
    const int voices = audio->activeVoiceCount();
    m.Play(AudioName::SFX_EnergyDrink);
    m.PlayOnShot(AudioName::SFX_EnergyDrink);
    m.Stop(AudioName::SFX_EnergyDrink, true, 1);
    ASSERT_EQ(warnings.size(), 3u);
    for (const std::string& w : warnings) EXPECT_EQ(w, "Data sound tidak ditemukan");
    EXPECT_EQ(audio->activeVoiceCount(), voices);
    EXPECT_EQ(m.FindSound(AudioName::SFX_EnergyDrink), nullptr);
}

// The record is both looping and single use, so its second Play must leave the running voice
// alone. The other record is neither, and its second Play starts again from the beginning.
TEST_F(AudioManagerTest, ALoopingSingleUseSoundPlayedTwiceKeepsItsOnePlay) {
    AudioExtendedManager& m = Make({Record(AudioName::BGM_SusterChase, AudioType::BGM, true, true, 1),
                                    Record(AudioName::SFX_PickItem, AudioType::SFX, false, false, 1)});
    AudioSource& chase = SourceOf(m, AudioName::BGM_SusterChase);
    m.Play(AudioName::BGM_SusterChase);
    engine.RunFrames(kSecond / 2);
    // The frames before this moved no sound; this block is what takes the position past 0.4 s.
    audio->MixBlock(24000);
    const double before = chase.time();
    EXPECT_GT(before, 0.4);
    m.Play(AudioName::BGM_SusterChase);
    // A restarted sound would stand at about 0.01 s after these 480 samples, far below `before`,
    // while one left running has moved on by the same amount.
    audio->MixBlock(480);
    EXPECT_GT(chase.time(), before) << "not restarted";
    EXPECT_EQ(audio->activeVoiceCount(), 1);

    // A sound that is not single use restarts.
    AudioSource& pick = SourceOf(m, AudioName::SFX_PickItem);
    m.Play(AudioName::SFX_PickItem);
    audio->MixBlock(24000);
    m.Play(AudioName::SFX_PickItem);
    // Nothing is mixed after the second Play, so the position read here is the fresh start and not
    // the half second reached before.
    EXPECT_LT(pick.time(), 0.1);
}

TEST_F(AudioManagerTest, APlayAfterAFadedStopIsHeardAtFullVolume) {
    AudioExtendedManager& m = Make({Record(AudioName::BGM_HauntedHospital, AudioType::BGM, true, false)});
    AudioSource& drone = SourceOf(m, AudioName::BGM_HauntedHospital);
    m.Play(AudioName::BGM_HauntedHospital);
    engine.RunFrames(10);
    m.Stop(AudioName::BGM_HauntedHospital, true, 1);
    // Thirty of the sixty frames of the fade have passed, so the volume is near 0.5. The tolerance
    // of 0.05 allows about three frames of difference.
    engine.RunFrames(kSecond / 2);
    EXPECT_NEAR(drone.volume, 0.5f, 0.05f) << "half way out";
    engine.RunFrames(kSecond / 2);
    m.Play(AudioName::BGM_HauntedHospital, false, 1);
    // Runs for a full second so that a fade-out that had survived the new Play would have time to
    // lower the volume or stop the source.
    engine.RunFrames(kSecond);
    EXPECT_EQ(drone.volume, 1.f);
    EXPECT_TRUE(drone.isPlaying()) << "the fade-out that was running does not stop the new play";

    // Left alone, a faded stop ends in silence and a stopped source.
    m.Stop(AudioName::BGM_HauntedHospital, true, 0.5f);
    engine.RunFrames(kSecond);
    EXPECT_EQ(drone.volume, 0.f);
    EXPECT_FALSE(drone.isPlaying());
}

TEST_F(AudioManagerTest, FadesHoldStillWhileTheGameIsPaused) {
    AudioExtendedManager& m = Make({Record(AudioName::BGM_saraf, AudioType::BGM, true, false)});
    AudioSource& music = SourceOf(m, AudioName::BGM_saraf);
    // Set before Play, so the fade makes no progress from its first frame. The two seconds that
    // follow are twice its length and would finish it if it ran on real time.
    Time::SetTimeScale(0);
    m.Play(AudioName::BGM_saraf, true, 1);
    EXPECT_TRUE(music.isPlaying()) << "a fade-in starts the sound at once";
    engine.RunFrames(2 * kSecond);
    EXPECT_EQ(music.volume, 0.f) << "no progress at time scale 0";
    Time::SetTimeScale(1);
    engine.RunFrames(kSecond / 2);
    EXPECT_NEAR(music.volume, 0.5f, 0.05f);
    // The two extra frames cover rounding in the summed frame times; the volume then has to be
    // exactly 1, not merely close to it.
    engine.RunFrames(kSecond / 2 + 2);
    EXPECT_EQ(music.volume, 1.f) << "ends exactly at full volume";

    // A fade of no length is no division by zero: the sound is simply heard.
    m.Play(AudioName::BGM_saraf, true, 0);
    // Read without running a frame, so a zero-length fade has to take effect inside Play itself.
    EXPECT_EQ(music.volume, 1.f);
}

TEST_F(AudioManagerTest, VolumeAndFocusSettingsBecomeDecibels) {
    AudioExtendedManager& m = Make({});
    struct Case {
        float setting, volumeDb, focusDb;
    };
    // Both conversions are linear up to 0 dB at setting 1: the volume rises from -40 and the focus
    // from -50, so 0.5 gives -20 and -25. Settings above 1 count as 1 and negative ones as 0. NaN
    // needs its own handling, because it passes through an ordinary clamp unchanged; it has to end
    // at the quiet limit.
    for (const Case& c : std::vector<Case>{{0, -40, -50},
                                           {0.5f, -20, -25},
                                           {1, 0, 0},
                                           {1.5f, 0, 0},
                                           {-0.2f, -40, -50},
                                           {std::nanf(""), -40, -50}}) {
        m.SetAudioMixerBGMVolume(c.setting);
        m.SetAudioMixerSFXVolume(c.setting);
        m.SetAudioMixerBGMFocus(c.setting);
        EXPECT_FLOAT_EQ(Param("BGM"), c.volumeDb) << c.setting;
        EXPECT_FLOAT_EQ(Param("SFX"), c.volumeDb) << c.setting;
        EXPECT_FLOAT_EQ(Param("FocusBGM"), c.focusDb) << c.setting;
    }
}

TEST_F(AudioManagerTest, DuckingRunsOnRealTimeAndTheLaterRequestWins) {
    AudioExtendedManager& m = Make({});
    Time::SetTimeScale(0);  // the phone is open
    m.SetAudioMixerBGMSmoothToUnfocus(true);
    engine.RunFrames(kSecond / 2);
    // Halfway through the one-second duck the level is about half of -50. The tolerance of 1 dB
    // leaves room for the easing around the middle.
    EXPECT_NEAR(Param("FocusBGM"), -25, 1) << "half way, eased";
    engine.RunFrames(kSecond / 2 + 1);
    EXPECT_FLOAT_EQ(Param("FocusBGM"), -50);

    // The return to full music gets only a quarter of a second before the next duck. If it kept
    // running beside that duck, the two would write the same parameter and the level might not
    // settle at -50.
    m.SetAudioMixerBGMSmoothToFocus(true);
    engine.RunFrames(kSecond / 4);
    m.SetAudioMixerBGMSmoothToUnfocus(true);  // opened again before the music came back
    engine.RunFrames(kSecond + 1);
    EXPECT_FLOAT_EQ(Param("FocusBGM"), -50);

    // On scaled time the duck waits for the game.
    m.SetAudioMixerBGMSmoothToFocus(false);
    engine.RunFrames(kSecond * 2);
    EXPECT_FLOAT_EQ(Param("FocusBGM"), -50);
}

TEST_F(AudioManagerTest, AJumpscareWithOneStingAlwaysPlaysIt) {
    AudioExtendedManager& m = Make({});
    AudioClipData sting;
    sting.audioClip = Tone(0.5f);
    m.jumpscareAudioClips = {sting};
    // With a single sting the choice has only one valid index. Repeating the call makes it likely
    // that a choice reaching past the end of the list would show.
    for (int i = 0; i < 5; ++i) {
        m.PlayJumpscare();
        EXPECT_TRUE(m.jumpscareAudio->isPlaying());
    }
    EXPECT_EQ(audio->activeVoiceCount(), 5) << "each a shot of its own";
    m.StopAll();
    // A block is mixed before the state is read, so the check sees the voices after the mixer has
    // handled the stop.
    audio->MixBlock(1024);
    EXPECT_FALSE(m.jumpscareAudio->isPlaying());
    // A spatial blend of 0 makes the sting two-dimensional, equally loud wherever the listener
    // stands.
    EXPECT_EQ(m.jumpscareAudio->spatialBlend, 0.f);
}

TEST_F(AudioManagerTest, StopAudioTypeStopsOnlyThatGroup) {
    // Both records loop, so the voice still playing at the end cannot be a matter of clip length,
    // and the music can only have ended through StopAudioType.
    AudioExtendedManager& m = Make({Record(AudioName::BGM_HauntedHospital, AudioType::BGM, true, false),
                                    Record(AudioName::Voice_HeavyBreathing, AudioType::Voice, true, false)});
    m.Play(AudioName::BGM_HauntedHospital);
    m.Play(AudioName::Voice_HeavyBreathing);
    m.StopAudioType(AudioType::BGM);
    audio->MixBlock(1024);
    EXPECT_FALSE(SourceOf(m, AudioName::BGM_HauntedHospital).isPlaying());
    EXPECT_TRUE(SourceOf(m, AudioName::Voice_HeavyBreathing).isPlaying());
}

TEST_F(AudioManagerTest, TimelineCuesPlayThroughTheManagerAndStopWithTheirDirector) {
    test::RegisterAllTypes();
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR);
    // The return value is not needed: the cue finds the manager on its own, but one has to exist
    // before the director plays.
    Make({});
    GameObject& host = engine.CreateGameObject("Director");
    auto& director = host.AddComponent<PlayableDirector>();
    director.timeline = "timelines/wake-up.json";  // breathing at 0.4 s, from the director's object
    director.Play();
    // Runs to 0.5 s, just past the cue at 0.4 s.
    engine.RunFrames(kSecond / 2);
    const auto* cue = host.GetComponent<AudioSource>();
    ASSERT_NE(cue, nullptr) << "the manager gave the director's object a source";
    EXPECT_TRUE(cue->isPlaying());
    EXPECT_EQ(cue->outputGroup, AudioMixerGroup::SFX);
    director.Stop();
    audio->MixBlock(1024);
    EXPECT_FALSE(cue->isPlaying());
}

}  // namespace
}  // namespace nw::game
