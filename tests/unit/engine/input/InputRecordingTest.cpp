/*
 * Checks that input events and scripts survive the trip to text and back, that malformed text is
 * refused with an exact message, and that a recorded run can be replayed. For the last, a Session
 * builds an engine and spawns a Walker, which folds its input into a State while events and frame
 * deltas go to a temporary file. A second Session then runs from that file, and its State must
 * equal the first one exactly. Services have to be installed before a Walker is spawned, because
 * its callbacks find them through Current().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"
#include "engine/platform/NullApplicationServices.h"
#include "tests/unit/engine/input/InputTestSupport.h"

namespace nw::input_test {
namespace {

// The comparison is exact, so the text must carry enough digits to restore the same float: values
// such as 1.0f / 3 and 1e-7f would come back different if they were rounded to a few places.
TEST(InputEventText, EveryEventReadsBackAsWritten) {
    const std::vector<InputEvent> events = {
        KeyEvent{"leftShift", true},
        KeyEvent{"1", false},
        MouseMotionEvent{{640.25f, 0.1f}, {-3, 1.0f / 3}},
        MouseButtonEvent{MouseButton::Right, false, {1, 2}},
        GamepadButtonEvent{"dpad/up", true},
        GamepadAxisEvent{GamepadAxis::RightTrigger, 0.123456789f},
        TouchEvent{7, TouchPhase::Canceled, {12.5f, 1e-7f}},
        JoystickEvent{{-1, 0.5f}},
        DeviceEvent{InputDevice::Touchscreen, false},
        ScreenSizeEvent{{1920, 1080}},
        ResetEvent{},
    };
    for (const InputEvent& e : events) {
        const std::string text = FormatInputEvent(e);
        EXPECT_EQ(ParseInputEvent(text), e) << text;
    }
    // A round trip would still pass if writer and reader changed together, so this pins the layout
    // itself: phase, touch id, x, y.
    EXPECT_EQ(FormatInputEvent(TouchEvent{2, TouchPhase::Began, {10, 20}}), "touch Began 2 10 20");
}

TEST(InputEventText, LinesThatAreNotEventsAreRefusedWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"key down ee", "unknown key \"ee\""},
        {"key press e", "expected \"down\" or \"up\", got \"press\""},
        {"mouse move 1 2 3", "expected \"mouse move X Y DX DY\""},
        {"mouse down Thumb 1 2", "\"Thumb\" is not one of Left, Right, Middle, Back, Forward"},
        {"pad axis LeftStickX nan", "\"nan\" is not a finite number"},
        {"touch Stationary 0 1 1", "a touch event is Began, Moved, Ended or Canceled"},
        {"touch Began one 1 1", "\"one\" is not a whole number"},
        {"screen 0 720", "a screen has a positive size"},
        {"jump", "unknown event \"jump\""},
    };
    for (const auto& [line, reason] : cases) {
        try {
            ParseInputEvent(line);
            ADD_FAILURE() << "accepted " << line;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), reason) << line;
        }
    }
}

TEST(InputScriptText, ScriptsReadBackAndBadLinesNameTheirLine) {
    InputScript script;
    // Press holds the key for three frames, so e goes down in frame 2 and up in frame 5. Tap
    // begins in frame 4 and ends in frame 5, which puts both releases in one frame, in the order
    // of the calls. The joystick event in frame 9 is the last, hence a length of 10.
    script.Press(2, "e", 3).Tap(4, 0, {100, 50}).Joystick(9, {0, 1}).SetFrameDelta(0, 1.0 / 30);
    const InputScript again = InputScript::Parse(script.ToText());
    EXPECT_EQ(again.ToText(), script.ToText());
    EXPECT_EQ(again.length(), 10);
    ASSERT_NE(again.At(5), nullptr);
    EXPECT_EQ(again.At(5)->events,
              (std::vector<InputEvent>{KeyEvent{"e", false}, TouchEvent{0, TouchPhase::Ended, {100, 50}}}));
    EXPECT_EQ(again.At(0)->delta, 1.0 / 30);
    // Frame 3 is inside the script's length but has no event of its own, so At gives null and
    // callers must check for it.
    EXPECT_EQ(again.At(3), nullptr);

    // ParseInputEvent throws std::invalid_argument, which is not a std::runtime_error, and only
    // the latter is caught here. The script parser therefore has to turn an event's error into its
    // own, with file and line in front, or the exception would escape the test.
    const auto errorOf = [](const char* text) -> std::string {
        try {
            InputScript::Parse(text, "walk.input");
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(errorOf("# walk\nkey down w\n"), "walk.input:2: an event before the first \"frame N\" line");
    EXPECT_EQ(errorOf("frame 1\nkey down w\nframe -2\n"),
              "walk.input:3: a frame number is a whole number from 0");
    EXPECT_EQ(errorOf("nightward-input 2\n"), "walk.input:1: this build reads \"nightward-input 1\" files");
    EXPECT_EQ(errorOf("frame 0 fast\n"), "walk.input:1: a frame delta is a number of seconds from 0 to 3600");
    EXPECT_EQ(errorOf("frame 0\n  key hold w\n"), "walk.input:2: expected \"down\" or \"up\", got \"hold\"");
}

// What a damaged, hand-edited or hostile recording can hold: each is refused in one short line
// naming the file and the line, never read into a hang, an overflow or an allocation without end.
TEST(InputScriptText, DamagedRecordingsAreRefusedNamingTheLine) {
    struct Case {
        const char* label;
        std::string text;
        std::string error;  // the whole message, or its start when it ends in "..."
    };
    const std::string head = "nightward-input 1\nframe 0 0.016666666666666666\n";
    // The long line is 9 bytes of "key down " plus 8 << 20 = 8388608 letters, which makes 8388617
    // without the newline. The largest signed 64-bit frame number is read and then refused as past
    // the limit, while the longer one does not fit in 64 bits and gets the message for a malformed
    // number.
    const Case cases[] = {
        {"cut short", head + "mouse move 640 36",
         "rec.input:3: expected \"mouse move X Y DX DY\" (the file ends inside this line: it may have been "
         "cut short)"},
        {"cut inside a number", head + "key down e\nframe 1 0.01e", "rec.input:4: a frame delta is ..."},
        {"garbled", head + "\x01\x02\xff\xfe junk\n", "rec.input:3: unknown event \"\\x01\\x02\\xff\\xfe\""},
        {"garbled word", head + "key down e\x7f\n", "rec.input:3: unknown key \"e\\x7f\""},
        {"frame past the last", "frame 9223372036854775807\n",
         "rec.input:1: frame 9223372036854775807 is past the last frame a script may have (268435455)"},
        {"frame past int64", "frame 99999999999999999999\n",
         "rec.input:1: a frame number is a whole number ..."},
        {"not-a-number delta", "frame 0 nan\n",
         "rec.input:1: a frame delta is a number of seconds from 0 to 3600"},
        {"negative delta", "frame 0 -0.5\n",
         "rec.input:1: a frame delta is a number of seconds from 0 to 3600"},
        {"huge delta", "frame 0 1e300\n", "rec.input:1: a frame delta is a number of seconds from 0 to 3600"},
        {"unknown key", head + "key down hyperspace\n", "rec.input:3: unknown key \"hyperspace\""},
        {"touch id too high", head + "touch Began 5000 1 1\n",
         "rec.input:3: a touch id is 0 to 255, got 5000"},
        {"touch id negative", head + "touch Began -1 1 1\n", "rec.input:3: a touch id is 0 to 255, got -1"},
        {"far pointer", head + "mouse move 1e30 0 0 0\n",
         "rec.input:3: a position or movement is at most 1000000 pixels either way, got 1e30"},
        {"stick beyond its range", head + "pad axis LeftStickX 7\n",
         "rec.input:3: an axis value is -1 to 1, got 7"},
        {"joystick beyond its range", head + "joystick 0 -3\n",
         "rec.input:3: a joystick value is -1 to 1, got -3"},
        {"huge screen", head + "screen 1e9 720\n",
         "rec.input:3: a screen side is at most 65536 pixels, got 1e9"},
        {"long line", head + "key down " + std::string(8 << 20, 'a') + "\n",
         "rec.input:3: the line is 8388617 bytes long, more than 4096"},
        {"too many events",
         "frame 0\n" +
             [] {
                 std::string s;
                 for (int i = 0; i < 4097; ++i) s += "reset\n";
                 return s;
             }(),
         "rec.input:4098: frame 0 has more than 4096 events"},
    };
    for (const Case& c : cases) {
        std::string error = "no error";
        try {
            InputScript::Parse(c.text, "rec.input");
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // The three dots are cut off and the rest only has to start the message.
        if (c.error.ends_with("...")) {
            EXPECT_TRUE(error.starts_with(c.error.substr(0, c.error.size() - 3))) << c.label << ": " << error;
        } else {
            EXPECT_EQ(error, c.error) << c.label;
        }
        // Holds even for the line of eight million letters, so a message must not echo its input
        // at full length.
        EXPECT_LT(error.size(), 200u) << c.label;
    }
}

TEST(InputScriptText, AFileLargerThanAnyRecordingIsNotRead) {
    const auto file =
        std::filesystem::temp_directory_path() / ("nightward-huge-" + std::to_string(::getpid()) + ".input");
    // The stream is a temporary, flushed and closed at the end of this statement, so the header is
    // on disk before the file is extended.
    std::ofstream(file) << "nightward-input 1\nframe 0\n";
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);  // sparse: nothing is written
    std::string error = "no error";
    try {
        InputScript::Load(file);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    std::filesystem::remove(file);
    EXPECT_EQ(error,
              file.string() + ": the file is 1073741824 bytes, more than a recording may be (134217728)");
}

TEST_F(InputFixture, AScriptFeedsItsFramesAlongsideLiveInput) {
    auto asset =
        Make({Action("Use"), Action("Other")}, {Bind("Use", "<Keyboard>/e"), Bind("Other", "<Keyboard>/q")});
    Frames(2);
    InputScript script;
    // Script frames count from PlayScript, not from the two frames already run. The key goes down
    // in script frame 1 and up in 1 + 2 = 3, so the script is over once Frames(2) below has run
    // frames 2 and 3.
    script.Hold(1, "e", 2);
    input.PlayScript(script);
    EXPECT_TRUE(input.scriptPlaying());
    Frame({KeyEvent{"q", true}});  // script frame 0
    EXPECT_TRUE(asset->FindAction("Other")->IsPressed()) << "live input still counts";
    EXPECT_FALSE(asset->FindAction("Use")->IsPressed());
    Frame();
    EXPECT_TRUE(asset->FindAction("Use")->WasPressedThisFrame());
    Frames(2);
    EXPECT_FALSE(asset->FindAction("Use")->IsPressed());
    EXPECT_FALSE(input.scriptPlaying());
}

// ---------------------------------------------------------------------------------------------
// Record, then replay

// A little player: walks with the joystick, jumps, runs while held, looks with drags, counts taps,
// and locks the pointer until escape is pressed.
class Walker : public Component {
public:
    // The defaulted comparison is exact for floats and doubles too, and a field added here joins
    // it without further work.
    struct State {
        Vector3 position{0};
        int jumps = 0, runs = 0, taps = 0, closes = 0;
        double heldRunning = 0;
        Vector2 look{0};
        Vector2 lastJoystick{0};
        std::int64_t frames = 0;
        friend bool operator==(const State&, const State&) = default;
    };
    State state;

    // Space and the gamepad's south button both lead to OnJump. Touch tracking must be on, since
    // activeTouches is empty without it and Update would see neither taps nor drags.
    void Awake() override {
        asset_ = InputActionAsset::Create(
            AssetData({Action("Jump"), Action("Run"), Action("Close")},
                      {Bind("Jump", "<Keyboard>/space"), Bind("Jump", "<Gamepad>/buttonSouth"),
                       Bind("Run", "<Keyboard>/shift", "", "Hold"), Bind("Close", "<Keyboard>/escape")}));
        asset_->Enable();
        asset_->FindAction("Jump")->performed += InputHandler(this, &Walker::OnJump);
        asset_->FindAction("Run")->performed += InputHandler(this, &Walker::OnRun);
        asset_->FindAction("Close")->performed += InputHandler(this, &Walker::OnClose);
        InputService::Current()->EnableTouchTracking();
    }
    void Start() override { ApplicationServices::Current()->SetPointerLocked(true); }
    // Position and held time are scaled by the frame's delta, so a replay needs the recorded
    // deltas as well as the events. A canceled touch matches neither phase test, which keeps the
    // look touch from counting as a tap when the pointer is unlocked.
    void Update() override {
        InputService& input = *InputService::Current();
        const Vector2 stick = input.joystick();
        state.position += Vector3(stick.x, 0, stick.y) * static_cast<float>(Time::deltaTime());
        state.lastJoystick = stick;
        if (asset_->FindAction("Run")->IsPressed()) state.heldRunning += Time::deltaTime();
        for (const Touch& t : input.activeTouches()) {
            if (t.phase == TouchPhase::Moved) state.look += t.delta;
            if (t.phase == TouchPhase::Ended) ++state.taps;
        }
        ++state.frames;
    }
    void OnJump() {
        ++state.jumps;
        state.position.y += 1;
    }
    void OnRun() { ++state.runs; }
    void OnClose() {
        ++state.closes;
        ApplicationServices::Current()->SetPointerLocked(false);
    }

private:
    std::shared_ptr<InputActionAsset> asset_;
};

// Members are initialized in order, so the engine exists before the input service is added to it.
// The constructor body then installs the application services, which Walker needs in Start.
struct Session {
    Engine engine;
    InputService& input = engine.AddService<InputService>(engine);
    Session() { ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()); }
    Walker& Spawn() { return engine.CreateGameObject("Walker").AddComponent<Walker>(); }
};

// A file that cannot be opened gives an empty string, so the caller's text checks fail rather than
// throw.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(InputRecording, AReplayOfARecordingReachesTheSameState) {
    const auto file =
        std::filesystem::temp_directory_path() / ("nightward-input-" + std::to_string(getpid()) + ".input");
    InputScript script;
    // The order matters around the pointer lock. Mouse movement in frames 15 to 24 is looking,
    // because the pointer is still locked; escape in frame 50 unlocks it, so the click in frames
    // 60 and 61 is a tap. The drag from frame 70 adds look movement and a second tap when it ends.
    script.Hold(5, "w", 30).Hold(20, "d", 10).Press(12, "space").Hold(40, "shift", 40);
    for (int f = 15; f < 25; ++f) script.Add(f, MouseMotionEvent{{0, 0}, {2.5f, -1}});
    script.Press(50, "escape");
    script.Add(60, MouseButtonEvent{MouseButton::Left, true, {900, 300}});
    script.Add(61, MouseButtonEvent{MouseButton::Left, false, {900, 300}});
    script.Drag(70, 0, {800, 100}, {860, 130}, 4);
    script.Joystick(90, {0.5f, 0}).Joystick(100, {0, 0});
    script.Add(110, DeviceEvent{InputDevice::Gamepad, true});
    script.Add(111, GamepadAxisEvent{GamepadAxis::LeftStickY, 0.8f});
    script.Add(115, GamepadButtonEvent{"buttonSouth", true});
    // Frames 0, 3, 6 and so on last 1/30 second and the others 1/60, so a replay that used a
    // neighbouring frame's delta could be noticed.
    const auto delta = [](int frame) { return frame % 3 == 0 ? 1.0 / 30 : 1.0 / 60; };
    const int frames = 130;

    Walker::State recorded;
    double recordedTime;
    {
        Session a;
        Walker& walker = a.Spawn();
        // Both calls come before the first RunFrame, so script and recording share the same frame
        // 0.
        a.input.PlayScript(script);
        a.input.StartRecording(file);
        for (int f = 0; f < frames; ++f) {
            if (f == 30) a.input.QueueEvent(KeyEvent{"space", true});  // live input is recorded too
            if (f == 31) a.input.QueueEvent(KeyEvent{"space", false});
            a.engine.RunFrame(delta(f));
        }
        a.input.StopRecording();
        recorded = walker.state;
        recordedTime = a.engine.clock.time;
    }
    // Everything happened: the run is worth replaying.
    EXPECT_EQ(recorded.jumps, 3);
    EXPECT_EQ(recorded.runs, 1);
    EXPECT_EQ(recorded.closes, 1);
    EXPECT_EQ(recorded.taps, 2);
    EXPECT_GT(recorded.look.x, 0);
    // Shift is down in frames 40 to 79: 13 of 1/30 second and 27 of 1/60, about 0.88 seconds.
    EXPECT_GT(recorded.heldRunning, 0.5);
    // The joystick is back at zero from frame 100, so this comes from the gamepad axis moved in
    // frame 111.
    EXPECT_NE(recorded.lastJoystick, Vector2(0));

    const std::string text = ReadFile(file);
    EXPECT_TRUE(text.starts_with("nightward-input 1\nframe 0 0.03333333333333333\nscreen 1280 720\n"))
        << text.substr(0, 200);
    EXPECT_NE(text.find("frame 128 0.016666666666666666\n"), std::string::npos);

    {
        Session b;
        Walker& walker = b.Spawn();
        b.input.StartReplay(file);
        EXPECT_TRUE(b.input.replaying());
        int played = 0;
        while (b.input.replaying()) {
            b.input.QueueEvent(KeyEvent{"space", played % 2 == 0});  // ignored while replaying
            b.engine.RunFrame(b.input.ReplayFrameDelta().value());
            ++played;
        }
        // The last scripted event is in frame 115, so the quiet frames after it must be in the
        // recording as well.
        EXPECT_EQ(played, frames);
        EXPECT_EQ(walker.state, recorded);
        // Exact equality needs the same doubles added in the same order, so no delta may be
        // rounded in the file.
        EXPECT_EQ(b.engine.clock.time, recordedTime);
    }
    std::filesystem::remove(file);
}

TEST(InputRecording, AFileThatCannotBeWrittenOrReadIsAnError) {
    Session run;
    // The folder does not exist, so the file can be neither created nor opened. A failed start
    // must leave its mode switched off.
    EXPECT_THROW(run.input.StartRecording("/nonexistent-folder/run.input"), std::runtime_error);
    EXPECT_FALSE(run.input.recording());
    EXPECT_THROW(run.input.StartReplay("/nonexistent-folder/run.input"), std::runtime_error);
    EXPECT_FALSE(run.input.replaying());
}

}  // namespace
}  // namespace nw::input_test
