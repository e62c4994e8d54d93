// Animators from controller files: transitions and exit times at the right steps, triggers, events,
// playback speed, clip lengths, parameter misuse and broken files.
#include "engine/animation/Animator.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/SignalReceiver.h"
#include "engine/content/ContentCheck.h"
#include "tests/unit/engine/animation/AnimationTestKit.h"

namespace nw::animtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Idle loops every half second (events A at 0, B at 0.25); Walk follows Speed; Jumping plays a half
// second hop and returns by exit time (its last moment signals "Landed"); any state goes to Hidden
// while Hide is set.
constexpr const char* kWalker = R"({"type": "AnimatorController",
    "parameters": [{"name": "Speed", "kind": "Float"}, {"name": "Hide", "kind": "Bool"},
                   {"name": "Jump", "kind": "Trigger"}, {"name": "Pace", "kind": "Float", "defaultFloat": 1}],
    "clips": [
        {"name": "Idle", "length": 0.5, "loop": true,
         "curves": [{"path": "Body", "property": "LocalPosition",
                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}],
         "events": [{"time": 0.25, "call": "Probe.B"}, {"time": 0, "call": "Probe.A"}]},
        {"name": "Hop", "length": 0.5, "events": [{"time": 0.5, "signal": "Landed"}]},
        {"name": "Crouch", "curves": [{"path": "Body", "property": "LocalScale", "keys": [{"time": 0.75, "value": [1, 0.5, 1]}]}]}],
    "entry": "Idle",
    "states": [
        {"name": "Walk", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]}]},
        {"name": "Idle", "clip": "Idle", "speedParameter": "Pace", "transitions": [
            {"to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
            {"to": "Jumping", "conditions": [{"parameter": "Jump"}]}]},
        {"name": "Jumping", "clip": "Hop", "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Hidden", "clip": "Crouch", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Hide", "mode": "IfNot"}]}]}],
    "anyState": [{"to": "Hidden", "conditions": [{"parameter": "Hide"}]}]})";

// Puts the walker controller into the scratch folder for every test. Tests that need one animator
// build it with MakeWalker in the fixture's engine; tests that run a table of cases build a new
// engine per case over the same folder, so that no state, parameter or frame number carries over.
class AnimatorTest : public AnimationFixture {
protected:
    AnimatorTest() { Write("animators/walker.json", kWalker); }

    // "Walker" with a "Body" child, a probe and a receiver that turns "Landed" into Probe.C.
    Animator& MakeWalker(float speed = 1) {
        GameObject& go = engine.CreateGameObject("Walker");
        engine.CreateGameObject("Body", &go.transform());
        go.AddComponent<Probe>();
        auto& receiver = go.AddComponent<SignalReceiver>();
        // The hop's last event is a signal, not a call, so it reaches the probe only through this
        // reaction; the log then shows it as "Walker.C".
        receiver.reactions.push_back({"Landed", {content::OperationRef::Parse("Probe.C", Types())}});
        auto& animator = go.AddComponent<Animator>();
        animator.controller = "animators/walker.json";
        animator.SetSpeed(speed);
        return animator;
    }
    Transform& Body(Animator& a) { return *a.transform().Find("Body"); }
};

// Each case enters Idle with one step, changes parameters, and takes exactly one more step, so a
// transition that came a step late would fail.
TEST_F(AnimatorTest, TransitionsAreTakenInTheStepTheirConditionsHold) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> act;
        const char* state;
    };
    // Greater is strict: 0.1 against the threshold 0.1 stays in Idle. Jump and Hide need no
    // threshold, as their conditions only ask whether the parameter is set.
    const Case cases[] = {
        {"a float above its threshold", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Walk"},
        {"a float at its threshold is not above it", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, "Idle"},
        {"a float set by id", [](Animator& a) { a.SetFloat(Animator::StringToHash("Speed"), 1); }, "Walk"},
        {"a trigger", [](Animator& a) { a.SetTrigger("Jump"); }, "Jumping"},
        {"a bool, from any state", [](Animator& a) { a.SetBool("Hide", true); }, "Hidden"},
        {"any-state transitions come first",
         [](Animator& a) {
             // Both conditions now hold in the same step: Speed 1 would lead from Idle to Walk,
             // Hide leads from any state to Hidden. Only the order in which transitions are tested
             // decides.
             a.SetFloat("Speed", 1);
             a.SetBool("Hide", true);
         },
         "Hidden"},
        {"nothing set", [](Animator&) {}, "Idle"},
    };
    for (const Case& c : cases) {
        // A separate engine per case. The fixture collects warnings from its own engine's log
        // only, so this test does not look at them.
        Engine fresh;
        // Declared after the engine so that it is destroyed before it, the same order the fixture
        // keeps.
        content::ContentLibrary lib(fresh, root, Types());
        GameObject& go = fresh.CreateGameObject("Walker");
        fresh.CreateGameObject("Body", &go.transform());
        go.AddComponent<Probe>();
        auto& animator = go.AddComponent<Animator>();
        animator.controller = "animators/walker.json";
        EXPECT_EQ(animator.currentStateName(), "") << "no state before the first step";
        fresh.Step();
        EXPECT_EQ(animator.currentStateName(), "Idle") << "the entry state";
        c.act(animator);
        fresh.Step();
        EXPECT_EQ(animator.currentStateName(), c.state) << c.what;
        // The Idle cases are left out because Idle was entered a step earlier and already stands
        // at 1/60 s. The string_view makes this a comparison of text, not of pointers.
        if (std::string_view(c.state) != "Idle") {
            EXPECT_EQ(animator.currentStateTime(), 0.0) << c.what << ": a new state starts at 0";
        }
    }
}

// Follows one hop from trigger to exit by frame number. The exit time counts in clip lengths, so 1
// on the half-second hop means 0.5 s, or 30 steps after the state begins.
TEST_F(AnimatorTest, ExitTimeEndsAStateInTheStepItsClipEndsAndATriggerIsUsedOnce) {
    Animator& animator = MakeWalker();
    engine.Step();
    animator.SetTrigger("Jump");
    // GetBool also reads triggers: true while one is waiting, false once a transition has used it.
    EXPECT_TRUE(animator.GetBool("Jump"));
    engine.Step();  // frame 2: Jumping begins
    ASSERT_TRUE(animator.IsInState("Jumping"));
    EXPECT_FALSE(animator.GetBool("Jump")) << "the transition used the trigger";
    EXPECT_FLOAT_EQ(animator.currentClipLength(), 0.5f);
    // Jumping stands at 0 in frame 2, so frame 31 is at 29/60 s, about 0.483, one step short of
    // the exit.
    engine.RunFrames(29);  // frame 31: 29/60 s into the hop
    EXPECT_TRUE(animator.IsInState("Jumping"));
    engine.Step();  // frame 32: the hop's half second is up
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The event lies at 0.5 s, the very moment the state is left, so it would be lost if the exit
    // came first. Contains is used because Idle's own events are in the log too.
    EXPECT_THAT(CallLog(), ::testing::Contains("Walker.C@32"))
        << "the clip's last event fires before leaving";
    // A trigger that stayed set would start new hops at frames 33, 64 and 95, and frame 122, where
    // this ends, would fall inside the third.
    engine.RunFrames(90);
    EXPECT_TRUE(animator.IsInState("Idle")) << "no second hop from one trigger";
}

// The only ways out of Walk are Speed below 0.1 and the any-state test of Hide, so a Jump set
// there has to survive until Idle is reached.
TEST_F(AnimatorTest, ATriggerWaitsUntilAStateTestsIt) {
    Animator& animator = MakeWalker();
    engine.Step();
    animator.SetFloat("Speed", 1);
    engine.Step();
    ASSERT_TRUE(animator.IsInState("Walk"));
    animator.SetTrigger("Jump");
    engine.RunFrames(5);
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_TRUE(animator.GetBool("Jump")) << "Walk does not test it";
    // Speed 0 is below Walk's threshold of 0.1. Idle could pass straight on to Jumping, as the
    // trigger is still set, but that takes a second step.
    animator.SetFloat("Speed", 0);
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Idle")) << "one transition per step";
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Jumping"));
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.ResetTrigger("Jump");  // resetting a cleared trigger is harmless
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// The controller file lists B's event at 0.25 before A's at 0, so the log also shows that events
// fire by time and not by their place in the file.
TEST_F(AnimatorTest, EventsFireOnceEachInOrderAtTheirFramesAcrossLoops) {
    MakeWalker();
    // Frame 61 is at 60/60 s, the start of the third lap, so the log ends with an A that belongs
    // to a wrap and not to entering the state.
    engine.RunFrames(61);
    // Frame 1 enters Idle at 0; frame f is (f - 1) / 60 s in; the clip loops every 30 frames.
    EXPECT_THAT(CallLog(),
                ElementsAre("Walker.A@1", "Walker.B@16", "Walker.A@31", "Walker.B@46", "Walker.A@61"));
}

TEST_F(AnimatorTest, ADisabledOrInactiveAnimatorFiresNothingAndGoesOnWhereItStopped) {
    // Both ways of switching off must behave alike: disabling the component alone, and
    // deactivating the whole object.
    const std::function<void(Animator&, bool)> ways[] = {
        [](Animator& a, bool on) { a.SetEnabled(on); },
        [](Animator& a, bool on) { a.gameObject().SetActive(on); },
    };
    for (const auto& setOn : ways) {
        // The log is shared by the whole process and the fixture clears it only once per test, so
        // each round has to start it afresh.
        CallLog().clear();
        Engine fresh;
        content::ContentLibrary lib(fresh, root, Types());
        GameObject& go = fresh.CreateGameObject("Walker");
        fresh.CreateGameObject("Body", &go.transform());
        go.AddComponent<Probe>();
        auto& animator = go.AddComponent<Animator>();
        animator.controller = "animators/walker.json";
        fresh.RunFrames(20);
        setOn(animator, false);
        fresh.RunFrames(30);  // frames 21..50
        // Frame 20 is at 19/60 s, and the 30 frames spent switched off add nothing.
        EXPECT_DOUBLE_EQ(animator.currentStateTime(), 19.0 / 60.0);
        setOn(animator, true);
        // Frame 51 is at 20/60 s, so 30/60 falls in frame 61 and 45/60 in frame 76. There is no A
        // at frame 51, because switching on resumes the state and does not enter it again.
        fresh.RunFrames(30);  // frames 51..80: 19/60 s on, the clip reaches 0.5 and 0.75
        EXPECT_THAT(CallLog(), ElementsAre("Walker.A@1", "Walker.B@16", "Walker.A@61", "Walker.B@76"));
    }
}

// The animator's speed and the state's speed parameter multiply the time of each step; both are
// tried at 2 and must give the same result.
TEST_F(AnimatorTest, PlaybackSpeedScalesTimeAndEvents) {
    // The head is the state's time, which runs on across laps, while bodyY comes from the time
    // within the lap. At speed 2, 20 steps make 40/60 s: the head is 2/3, the lap time 1/6, and
    // the height 1/6 of 0.5, which is 1/3.
    struct Case {
        float speed, pace;
        double head, bodyY;
        std::vector<std::string> log;
    };
    // Events fire in the first step that reaches or passes them. At speed 2, frame 8 is at 14/60
    // s, just short of 0.25, and frame 9 at 16/60 s is past it. At speed 0 the event at 0 still
    // fires, as the state is entered.
    const Case cases[] = {
        {0, 1, 0, 0, {"Walker.A@1"}},
        {1, 1, 1.0 / 3, 2.0 / 3, {"Walker.A@1", "Walker.B@16"}},
        {2, 1, 2.0 / 3, 1.0 / 3, {"Walker.A@1", "Walker.B@9", "Walker.A@16"}},
        {1, 2, 2.0 / 3, 1.0 / 3, {"Walker.A@1", "Walker.B@9", "Walker.A@16"}},  // the state's speed parameter
    };
    for (const Case& c : cases) {
        CallLog().clear();
        Engine fresh;
        content::ContentLibrary lib(fresh, root, Types());
        GameObject& go = fresh.CreateGameObject("Walker");
        Transform& body = fresh.CreateGameObject("Body", &go.transform()).transform();
        go.AddComponent<Probe>();
        auto& animator = go.AddComponent<Animator>();
        animator.controller = "animators/walker.json";
        // Both are set before the first step, so they hold for the whole run.
        animator.SetSpeed(c.speed);
        animator.SetFloat("Pace", c.pace);
        // The first frame only enters the state at 0, so 21 frames give 20 steps of time.
        fresh.RunFrames(21);
        EXPECT_NEAR(animator.currentStateTime(), c.head, 1e-9) << "speed " << c.speed << " pace " << c.pace;
        EXPECT_NEAR(body.localPosition().y, c.bodyY, 1e-5) << "speed " << c.speed << " pace " << c.pace;
        EXPECT_THAT(CallLog(), ElementsAreArray(c.log)) << "speed " << c.speed << " pace " << c.pace;
    }
}

// Idle's transition to Jumping has no exit time, so it is not the standing clock alone that holds
// it back: at speed 0 conditions are not acted on either.
TEST_F(AnimatorTest, ASpeedOfZeroAlsoHoldsTransitions) {
    Animator& animator = MakeWalker();
    engine.Step();
    animator.SetSpeed(0);
    animator.SetTrigger("Jump");
    engine.RunFrames(10);
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetSpeed(1);
    // The trigger was kept through the ten halted steps and is used in the first one that runs.
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Jumping"));
}

// Lengths can be asked for before the first step, when there is no current state yet. A state
// without a clip gives 0 silently, an unknown name gives 0 with a warning.
TEST_F(AnimatorTest, ClipLengthsByClipOrStateName) {
    Animator& animator = MakeWalker();
    EXPECT_FLOAT_EQ(animator.GetClipLength("Hop"), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("Jumping"), 0.5f) << "the clip the state plays";
    EXPECT_FLOAT_EQ(animator.GetClipLength("Crouch"), 0.75f) << "no length given: its last key";
    EXPECT_FLOAT_EQ(animator.GetClipLength("Walk"), 0.0f) << "a state without a clip";
    EXPECT_TRUE(warnings.empty());
    EXPECT_FLOAT_EQ(animator.GetClipLength("Sprint"), 0.0f);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("has no clip or state \"Sprint\"")));
    // The current clip needs a current state, which the first step provides by entering Idle.
    engine.Step();
    EXPECT_FLOAT_EQ(animator.currentClipLength(), 0.5f);
}

// Covers an unknown name, a Bool written to a Float, and a trigger set on a Bool. The unknown name
// is used twice but may appear in the warnings only once.
TEST_F(AnimatorTest, MisusedParametersChangeNothingAndAreReportedOnce) {
    Animator& animator = MakeWalker();
    animator.SetFloat("Speed", 0.5f);
    animator.SetBool("Sped", true);
    animator.SetBool("Sped", true);
    animator.SetBool("Speed", true);
    animator.SetTrigger("Hide");
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_FALSE(animator.GetBool("Hide"));
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("content/animators/walker.json has no parameter \"Sped\""),
                                      HasSubstr("parameter \"Speed\" is a Float, not a Bool"),
                                      HasSubstr("parameter \"Hide\" is a Bool, not a Trigger")));
    // Parameters can also be set by id, so names that differ by one letter must not share one.
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("Sped"));
}

// Every case is a small controller with one mistake, and its error gives the JSON pointer to the
// value followed by the reason.
TEST_F(AnimatorTest, BrokenControllersNameTheFileAndTheValue) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"states": []})", "/states: an animator controller needs at least one state"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "Nowhere"}]}]})",
         "/states/0/transitions/0/to: no state \"Nowhere\" in this controller"},
        {R"({"parameters": [{"name": "Speed"}], "states": [{"name": "A", "transitions": [{"to": "A",
            "conditions": [{"parameter": "Sped", "mode": "Greater"}]}]}]})",
         "/states/0/transitions/0/conditions/0/parameter: no parameter \"Sped\" in this controller"},
        {R"({"parameters": [{"name": "Speed"}], "states": [{"name": "A"}],
            "anyState": [{"to": "A", "conditions": [{"parameter": "Speed"}]}]})",
         "/anyState/0/conditions/0/mode: a Float parameter is tested with Greater or Less, not If"},
        {R"({"parameters": [{"name": "Speed"}, {"name": "Speed", "kind": "Bool"}], "states": [{"name": "A"}]})",
         "/parameters/1/name: parameter \"Speed\" is declared twice"},
        {R"({"states": [{"name": "A"}], "entry": "B"})", "/entry: no state \"B\" in this controller"},
        {R"({"states": [{"name": "A", "clip": "Swing"}]})",
         "/states/0/clip: no clip \"Swing\" in this controller"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "/states/0/speed: must be at least 0, got -1"},
        {R"({"clips": [{"name": "C", "curves": [{"keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}],
            "states": [{"name": "A", "clip": "C"}]})",
         "/clips/0/curves/0/keys/1/time: keys must be in time order"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "LocalScale", "keys": [{"time": 0}]}]}], "states": [{"name": "A"}]})",
         "/clips/0/curves/0/keys/0: a key of a LocalScale curve needs \"value\""},
        {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "signal": "S"}]}], "states": [{"name": "A"}]})",
         "/clips/0/events/0/time: the event lies after the clip's length"},
        {R"({"clips": [{"name": "C", "events": [{"time": 0, "signal": "S", "call": "Probe.A"}]}], "states": [{"name": "A"}]})",
         "/clips/0/events/0: an event has either \"call\" or \"signal\""},
        {R"({"clips": [{"name": "C", "events": [{"time": 0, "call": "Probe.Z"}]}], "states": [{"name": "A"}]})",
         "/clips/0/events/0/call: Probe has no operation \"Z\""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::string json = cases[i].json;
        // Goes in right after the opening brace. The inserted text ends with a comma, so each case
        // must start with a brace and hold at least one member.
        json.insert(1, R"("type": "AnimatorController", )");
        // The number is padded to two digits so that the files sort by name in the order of the
        // cases, bad09 before bad10; the checker's errors are matched by index below.
        const std::string file =
            "animators/bad" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".json";
        Write(file, json);
        EXPECT_EQ(ErrorOf([&] { LoadAnimatorController(file); }), "content/" + file + ": " + cases[i].error);
    }
    // The checker reports each of them the same way.
    const auto errors = content::CheckContent(root, Types());
    // The valid walker.json lies in the same folder and must add no error. The check is an ASSERT
    // because the loop uses the errors' indexes on the cases.
    ASSERT_EQ(errors.size(), std::size(cases));
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_THAT(errors[i].what(), HasSubstr(cases[i].error)) << errors[i].what();
}

// A broken controller must not stop the scene from being built: the object and its animator exist,
// but without a controller.
TEST_F(AnimatorTest, AnAnimatorWithABrokenControllerLogsItAndStaysStill) {
    Write("animators/bad.json", R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "X"}]})");
    Write("scenes/room.json", R"({"objects": [{"name": "Door", "components": [
        {"type": "Animator", "controller": "animators/bad.json"}]}]})");
    library->BuildSceneFile("scenes/room.json");
    // Several steps, so that a failure reported again in each step would show up as extra
    // warnings.
    engine.RunFrames(3);
    auto* animator = engine.Find("Door")->GetComponent<Animator>();
    EXPECT_FALSE(animator->hasController());
    // Without a controller there are no parameters to look up, so the warning is about the missing
    // controller and not about the name.
    animator->SetBool("Is Closed", false);
    EXPECT_THAT(warnings, ElementsAre("Door (Animator): content/animators/bad.json: /states/0/clip: no clip "
                                      "\"X\" in this controller",
                                      "Door (Animator): no animator controller"));
}

// The shipped door: it checks clean, swings open and shut with its sound signals, and rattles when locked.
TEST_F(AnimatorTest, TheShippedDoorSwingsWithItsSoundSignals) {
    const std::filesystem::path shipped = NIGHTWARD_CONTENT_DIR;
    // The validator is found by the file's path and called directly below, so a missing one has to
    // end the test here.
    const auto* check = Types().FindValidator("animators/door.json");
    ASSERT_NE(check, nullptr);
    (*check)(shipped / "animators" / "door.json", "content/animators/door.json");

    // A second library on the fixture's engine, rooted in the shipped content, so the door's
    // controller is found there. Using the fixture's engine keeps its warnings collected.
    content::ContentLibrary shippedLibrary(engine, shipped, Types());
    GameObject& door = engine.CreateGameObject("Door");
    Transform& leaf = engine.CreateGameObject("Leaf", &door.transform()).transform();
    door.AddComponent<Probe>();
    auto& receiver = door.AddComponent<SignalReceiver>();
    const auto op = [](const char* name) { return content::OperationRef::Parse(name, Types()); };
    // Creak and Hinge share an operation, and Locked runs two, so the signals are told apart by
    // their order in the log.
    receiver.reactions = {{"Open", {op("Probe.A")}},
                          {"Creak", {op("Probe.B")}},
                          {"Hinge", {op("Probe.B")}},
                          {"Close", {op("Probe.C")}},
                          {"Locked", {op("Probe.A"), op("Probe.C")}}};
    auto& animator = door.AddComponent<Animator>();
    animator.controller = "animators/door.json";
    // Hashed once and used for both setting and reading, in place of the name.
    const int isClosed = Animator::StringToHash("Is Closed");

    engine.Step();
    EXPECT_TRUE(animator.IsInState("Closed"));
    EXPECT_TRUE(animator.GetBool(isClosed)) << "doors start closed";
    animator.SetBool(isClosed, false);
    // Sixty frames are one second, time enough for the swing to finish and the state to settle.
    engine.RunFrames(60);
    EXPECT_TRUE(animator.IsInState("Open"));
    const float openYaw = leaf.localEulerAngles().y;
    EXPECT_GT(openYaw, 80.0f);
    animator.SetBool(isClosed, true);
    engine.RunFrames(60);
    EXPECT_TRUE(animator.IsInState("Closed"));
    EXPECT_LT(std::abs(math::Angle(leaf.localRotation(), math::Identity())), 0.01f);
    animator.SetTrigger("Is Locked");
    engine.RunFrames(30);
    EXPECT_TRUE(animator.IsInState("Closed")) << "the rattle returns to closed";
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Open at once, a creak on the way, the hinge and the slam when it shuts, then the locked rattle.
    std::vector<std::string> calls;
    // Cuts the frame number off each entry, so the order of the sounds is fixed here but not their
    // exact timing.
    for (const std::string& entry : CallLog()) calls.push_back(entry.substr(0, entry.find('@')));
    EXPECT_THAT(calls, ElementsAre("Door.A", "Door.B", "Door.B", "Door.C", "Door.A", "Door.C"));
}

}  // namespace
}  // namespace nw::animtest
