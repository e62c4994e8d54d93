// Directors playing timeline files: signals at their times, activation and animation tracks, re-bound
// outputs, pause/stop, wrap modes, audio cues, scene set-up and broken files.
#include "engine/timeline/PlayableDirector.h"

#include <gmock/gmock.h>

#include "engine/animation/SignalReceiver.h"
#include "engine/content/ContentCheck.h"
#include "engine/timeline/TimelineService.h"
#include "tests/unit/engine/animation/AnimationTestKit.h"

namespace nw::animtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Two seconds. Output 0 (a rig) slides 3 m along z from 0.5 s to 1.5 s; output 1 (a lamp) is on from
// 0.5 s to 1.5 s; signals at 0 (the director's probe), 1 (the rig's probe) and 2 ("Done" for the
// director's receiver); a sound at 0.25 s from the lamp.
constexpr const char* kScene = R"({"type": "Timeline", "duration": 2, "outputs": ["Rig", "Lamp"],
    "animation": [{"output": 0, "start": 0.5, "clip": {"length": 1, "curves": [{"property": "LocalPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 3]}]}]}}],
    "activation": [{"output": 1, "start": 0.5, "end": 1.5, "postPlayback": "Revert"}],
    "signals": [{"time": 2, "signal": "Done"}, {"time": 0, "call": "Probe.A"}, {"time": 1, "output": 0, "call": "Probe.B"}],
    "audio": [{"start": 0.25, "clip": "sounds/sting.json", "output": 1, "volume": 0.5}]})";

// Stands in for the game's audio: it plays nothing but writes cues and stops into the same log as
// the probes, so one list shows the order of signals, sounds and stops.
class RecordingAudio : public ITimelineAudio {
public:
    void PlayCue(const TimelineAudioCue& cue, GameObject& source, double offset, PlayableDirector&) override {
        Note("play " + cue.clip + " at " + source.name());
        offsets.push_back(offset);
    }
    void StopCues(PlayableDirector&) override { Note("stop"); }
    std::vector<double> offsets;
};

// Sets up the director with its rig and lamp, but does not play it; each test starts it. The
// probes, the audio player and the `stopped` callback all write to the call log, whose entries end
// in "@" and the frame number.
class PlayableDirectorTest : public AnimationFixture {
protected:
    PlayableDirectorTest() {
        Write("timelines/scene.json", kScene);
        Write("sounds/sting.json", R"({"type": "SoundRecipe", "duration": 0.1, "layers": [{}]})");
        GameObject& host = engine.CreateGameObject("Director");
        host.AddComponent<Probe>();
        auto& receiver = host.AddComponent<SignalReceiver>();
        // Turns the signal "Done" into Probe.C on the director's object, so in the log the signal
        // at 2 s reads "Director.C".
        receiver.reactions.push_back({"Done", {content::OperationRef::Parse("Probe.C", Types())}});
        rig = &engine.CreateGameObject("Rig");
        rig->AddComponent<Probe>();
        // Away from the clip's first key at z = 0, so a test can tell a rig not yet animated from
        // one at the clip's start.
        rig->transform().SetLocalPosition({0, 0, -5});
        lamp = &engine.CreateGameObject("Lamp");
        director = &host.AddComponent<PlayableDirector>();
        director->timeline = "timelines/scene.json";
        director->SetBinding(0, rig);
        director->SetBinding(1, lamp);
        director->stopped = [this](PlayableDirector& d) { Note("stopped at " + std::to_string(d.time())); };
        TimelineService::Of(engine).SetAudioPlayer(&audio);
    }
    // The service holds a pointer to `audio`, which is destroyed before the base fixture's engine,
    // so it is taken back first.
    ~PlayableDirectorTest() override { TimelineService::Of(engine).SetAudioPlayer(nullptr); }

    float RigZ() const { return rig->transform().localPosition().z; }

    GameObject* rig = nullptr;
    GameObject* lamp = nullptr;
    PlayableDirector* director = nullptr;
    RecordingAudio audio;
};

// The file lists its signals as 2, 0, 1 s, yet they fire in order of time. A moment t falls on
// frame 60t + 1: the cue at 0.25 s on frame 16, the signal at 1 s on frame 61.
TEST_F(PlayableDirectorTest, SignalsAndCuesFireAtTheirTimesAndTheDirectorStopsAtTheEnd) {
    EXPECT_DOUBLE_EQ(director->duration(), 2.0);
    director->Play();
    engine.RunFrames(120);  // frame f is (f - 1) / 60 s in
    EXPECT_TRUE(director->isPlaying());
    EXPECT_NEAR(director->time(), 119.0 / 60, 1e-9);
    // Frame 121 reaches 2 s. The signal lying exactly on the end still fires, then the cues are
    // stopped, and the callback comes last, when the time is already back at 0.
    engine.Step();
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(director->time(), 0.0);
    EXPECT_THAT(CallLog(), ElementsAre("Director.A@1", "play sounds/sting.json at Lamp@16", "Rig.B@61",
                                       "Director.C@121", "stop@121", "stopped at 0.000000@121"));
    EXPECT_NEAR(audio.offsets.at(0), 0, 1e-6);
    engine.RunFrames(60);
    EXPECT_EQ(CallLog().size(), 6u) << "nothing more once stopped";
}

TEST_F(PlayableDirectorTest, TracksActivateAndAnimateTheirOutputs) {
    // On before Play, so that the last row can show the lamp going back to on.
    lamp->SetActive(true);
    director->Play();
    struct Row {
        int frame;
        bool lampActive;
        float rigZ;
    };
    const Row rows[] = {
        {1, false, -5},    // before its clip the rig is left alone; the lamp is off outside its clip
        {31, true, 0},     // 0.5 s
        {61, true, 1.5f},  // 1 s
        {91, false, 3},    // 1.5 s: the activation clip's end is not part of it
        {120, false, 3},   // after its clip the rig holds the last pose
        {121, true, 3},    // stopped: the lamp reverts to how it was at Play
    };
    int frame = 0;
    for (const Row& row : rows) {
        // `frame` counts on from row to row, so the rows must be in rising order. At frame 61 the
        // time is 1 s, half way through the clip that starts at 0.5 s, hence z = 1.5.
        for (; frame < row.frame; ++frame) engine.Step();
        EXPECT_EQ(lamp->activeSelf(), row.lampActive) << "frame " << frame;
        EXPECT_NEAR(RigZ(), row.rigZ, 1e-4) << "frame " << frame;
    }
}

TEST_F(PlayableDirectorTest, AReboundOutputIsAnimatedInsteadOfTheOriginal) {
    GameObject& player = engine.CreateGameObject("PlayerRig");
    player.AddComponent<Probe>();
    director->Play();
    engine.RunFrames(31);  // 0.5 s
    EXPECT_NEAR(RigZ(), 0, 1e-4);
    // Re-binding takes effect while playing: the next frames write to the player, and the rig is
    // neither moved on nor put back.
    director->SetBinding(0, *player.GetComponent<Probe>());  // a component binds its object
    EXPECT_EQ(director->GetBinding(0), &player);
    engine.RunFrames(30);  // 1 s
    EXPECT_NEAR(player.transform().localPosition().z, 1.5f, 1e-4);
    EXPECT_NEAR(RigZ(), 0, 1e-4) << "the old binding stays where it was";
    EXPECT_THAT(CallLog(), ::testing::Contains("PlayerRig.B@61")) << "signals to the output follow it";
    // Playback goes on to 1.5 s, where the clip would put its output at z = 3; the player staying
    // at 1.5 shows that nothing writes to it any more.
    director->SetBinding(0, nullptr);
    engine.RunFrames(30);
    EXPECT_NEAR(player.transform().localPosition().z, 1.5f, 1e-4) << "an unbound output is skipped";
}

TEST_F(PlayableDirectorTest, PauseHoldsTimeAndStopRewinds) {
    // Off before Play, the opposite of the track test, so that reverting on Stop has to turn the
    // lamp off.
    lamp->SetActive(false);
    director->Play();
    engine.RunFrames(46);  // 0.75 s
    director->Pause();
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_FALSE(director->isPlaying());
    // These 60 frames pass for the engine but not for the timeline, so from here on frame numbers
    // and timeline time no longer match.
    engine.RunFrames(60);
    EXPECT_NEAR(director->time(), 0.75, 1e-9);
    EXPECT_NEAR(RigZ(), 0.75f, 1e-4);
    director->Resume();
    // 0.75 s plus 15 / 60 s is 1 s, so the signal that normally comes on frame 61 comes on frame
    // 121.
    engine.RunFrames(15);  // frames 107..121: 1 s
    EXPECT_THAT(CallLog().back(), "Rig.B@121");
    EXPECT_TRUE(lamp->activeSelf()) << "the lamp is on within its clip";
    director->Stop();
    EXPECT_EQ(director->time(), 0.0);
    EXPECT_FALSE(lamp->activeSelf()) << "reverted to how it was at Play";
    EXPECT_THAT(CallLog().back(), HasSubstr("stopped at 0"));
    director->Stop();  // stopping a stopped director does nothing
    const std::size_t calls = CallLog().size();
    // A new start time set while stopped is kept by Play. The first step shows the pose at 0.5 s,
    // z = 0, and skips both the signal at 0 and the cue at 0.25 s.
    director->SetTime(0.5);
    director->Play();
    engine.Step();
    EXPECT_EQ(CallLog().size(), calls) << "a play from 0.5 s does not fire the signal at 0";
    EXPECT_NEAR(RigZ(), 0, 1e-4);
    director->SetTime(99);
    EXPECT_DOUBLE_EQ(director->time(), 2.0) << "clamped to the timeline";
}

TEST_F(PlayableDirectorTest, WrapModesLoopOrHoldAtTheEnd) {
    director->wrapMode = DirectorWrapMode::Loop;
    director->Play();
    // Two full rounds of 120 frames and one more. On frames 121 and 241 the end of one round and
    // the start of the next fall together, so the signal at 2 s is followed at once by the one at
    // 0. Looping logs no stop.
    engine.RunFrames(241);
    EXPECT_TRUE(director->isPlaying());
    EXPECT_THAT(CallLog(),
                ElementsAre("Director.A@1", "play sounds/sting.json at Lamp@16", "Rig.B@61", "Director.C@121",
                            "Director.A@121", "play sounds/sting.json at Lamp@136", "Rig.B@181",
                            "Director.C@241", "Director.A@241"));
    director->Stop();
    // Drops the entries written by the loop and by Stop, so that only the held run is counted
    // below.
    CallLog().clear();
    director->wrapMode = DirectorWrapMode::Hold;
    director->Play();
    engine.RunFrames(200);
    EXPECT_TRUE(director->isPlaying());
    // Hold stays in the playing state, with its time resting exactly on the duration.
    EXPECT_DOUBLE_EQ(director->time(), 2.0);
    EXPECT_EQ(CallLog().size(), 4u) << "held at the end: each signal and cue once, no stop";
}

TEST_F(PlayableDirectorTest, WithoutAnAudioPlayerCuesAreSkippedAndReportedOnce) {
    TimelineService::Of(engine).SetAudioPlayer(nullptr);
    director->wrapMode = DirectorWrapMode::Loop;
    director->Play();
    // 250 frames pass the cue twice, on frames 16 and 136, yet there is only one warning.
    engine.RunFrames(250);
    EXPECT_THAT(warnings,
                ElementsAre(HasSubstr("no audio player for the audio cues of content/timelines/scene.json")));
}

TEST_F(PlayableDirectorTest, ASceneBindsOutputsByPathAndHearsTheEnd) {
    Write("scenes/hall.json", R"({"objects": [
        {"name": "Cutscene", "components": [{"type": "PlayableDirector", "timeline": "timelines/scene.json",
            "outputs": ["Hall/Rig", "Hall/Lamp"], "playOnAwake": true,
            "onStopped": {"target": "Hall/Rig", "call": "Probe.C"}}]},
        {"name": "Hall", "children": [{"name": "Rig", "components": [{"type": "Probe"}]}, {"name": "Lamp"}]}]})");
    TimelineService::Of(engine).SetAudioPlayer(nullptr);
    // The fixture's own director is never played here, so "Rig.B" and "Rig.C" can come only from
    // the rig under "Hall".
    library->BuildSceneFile("scenes/hall.json");
    engine.RunFrames(121);
    EXPECT_THAT(CallLog(), ::testing::IsSupersetOf({"Rig.B@61", "Rig.C@121"}));
    // The fixture already has a "Rig" and a "Lamp" at the top level, so the scene's are looked up
    // under their parent.
    GameObject& hall = *engine.Find("Hall");
    EXPECT_NEAR(hall.transform().Find("Rig")->localPosition().z, 3, 1e-4);
    EXPECT_TRUE(hall.transform().Find("Lamp")->gameObject().activeSelf()) << "reverted";
}

// Each case holds a single mistake. It is first loaded on its own, then all of them are checked
// together as a content folder, and both ways must report the same message.
TEST_F(PlayableDirectorTest, BrokenTimelinesNameTheFileAndTheValue) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"outputs": ["Rig"], "activation": [{"output": 1, "end": 1}]})",
         "/activation/0/output: output 1 is not one of the timeline's 1 outputs"},
        {R"({"outputs": ["Rig"], "activation": [{"output": 0, "start": 2, "end": 1}]})",
         "/activation/0/end: must be at least 2, got 1"},
        {R"({"duration": 1, "signals": [{"time": 1.5, "call": "Probe.A"}]})",
         "/signals/0/time: lies after the timeline's duration"},
        {R"({"signals": [{"time": 0}]})", "/signals/0: a signal has either \"call\" or \"signal\""},
        {R"({"signals": [{"time": 0, "output": 0, "signal": "S"}]})",
         "/signals/0/output: output 0 is not one of the timeline's 0 outputs"},
        {R"({"outputs": ["Rig"], "animation": [{"clip": {"events": [{"time": 0, "signal": "S"}]}}]})",
         "/animation/0/clip/events: a clip here plays no events; use the timeline's signals"},
        {R"({"outputs": ["Rig"], "animation": [{"clip": {"curves": [{"property": "Active", "keys": [{"time": 0}]}]}}]})",
         "/animation/0/clip/curves/0/keys/0: a key of an Active curve needs \"active\""},
        {R"({"audio": [{"start": 0, "clip": "sounds/missing.json"}]})",
         "/audio/0/clip: sound file not found: sounds/missing.json"},
        {R"({"duration": -1})", "/duration: must be at least 0, got -1"},
    };
    std::vector<std::string> files;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string json = cases[i].json;
        // Inserted just after the opening brace. The text ends in a comma, so each case needs at
        // least one member of its own to remain valid JSON.
        json.insert(1, R"("type": "Timeline", )");
        files.push_back("timelines/bad" + std::to_string(i) + ".json");
        Write(files.back(), json);
        // A missing sound is found by the content check alone, so loading this timeline is not
        // expected to fail.
        if (std::string(cases[i].error).find("sound file") != std::string::npos) continue;  // checker only
        EXPECT_EQ(ErrorOf([&] { LoadTimeline(files.back()); }),
                  "content/" + files.back() + ": " + cases[i].error);
    }
    std::vector<std::string> checked;
    for (const auto& e : content::CheckContent(root, Types())) checked.emplace_back(e.what());
    // An equal count means one error for each bad file, and none for the good timeline and sound
    // that the fixture wrote to the same folder.
    ASSERT_EQ(checked.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_THAT(checked, ::testing::Contains("content/" + files[i] + ": " + cases[i].error));
}

// The shipped example: it checks clean and plays: the rig leans in, the lamp blinks out, "Peek" at 2 s.
TEST_F(PlayableDirectorTest, TheShippedTimelinePlays) {
    const std::filesystem::path shipped = NIGHTWARD_CONTENT_DIR;
    // The validator is looked up by the file's path, and a null result would mean that no check
    // covers it.
    const auto* check = Types().FindValidator("timelines/door-peek.json");
    ASSERT_NE(check, nullptr);
    (*check)(shipped / "timelines" / "door-peek.json", "content/timelines/door-peek.json");

    content::ContentLibrary shippedLibrary(engine, shipped, Types());
    GameObject& host = engine.CreateGameObject("Peek");
    host.AddComponent<Probe>();
    host.AddComponent<SignalReceiver>().reactions = {
        {"Peek", {content::OperationRef::Parse("Probe.A", Types())}}};
    auto& peek = host.AddComponent<PlayableDirector>();
    peek.timeline = "timelines/door-peek.json";
    peek.SetBinding(0, rig);
    peek.SetBinding(1, lamp);
    peek.Play();
    engine.RunFrames(76);  // 1.25 s
    EXPECT_FALSE(lamp->activeSelf());
    engine.RunFrames(60);  // 2.25 s
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_NEAR(rig->transform().localPosition().z, 0.8f, 1e-4);
    // "Peek" at 2 s lands on frame 121. The log is compared while the director still plays,
    // because stopping adds the audio player's "stop" to it.
    EXPECT_THAT(CallLog(), ElementsAre("Peek.A@121"));
    engine.RunFrames(60);
    EXPECT_FALSE(peek.isPlaying());
    // front() is evaluated only when the expectation fails, and then the list has an entry.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
}  // namespace nw::animtest
