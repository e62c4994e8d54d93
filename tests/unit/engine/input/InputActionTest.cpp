#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputContentTypes.h"
#include "engine/input/InputService.h"
#include "tests/unit/engine/input/InputTestSupport.h"

namespace nw::input_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(InputFixture, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
    auto asset = Make({Action("Use")}, {Bind("Use", "<Keyboard>/e")});
    InputAction& use = *asset->FindAction("Use");
    PhaseLog log;
    log.Watch(use);

    Frame({KeyEvent{"e", true}});
    EXPECT_EQ(log.Take(), (Strings{"Use:started", "Use:performed"}));
    EXPECT_TRUE(use.IsPressed());
    EXPECT_TRUE(use.WasPressedThisFrame());
    EXPECT_TRUE(use.triggered());
    EXPECT_EQ(use.phase(), InputActionPhase::Performed);

    Frame();
    EXPECT_TRUE(log.Take().empty()) << "holding the key performs nothing more";
    EXPECT_TRUE(use.IsPressed());
    EXPECT_FALSE(use.WasPressedThisFrame());

    Frame({KeyEvent{"e", false}});
    EXPECT_EQ(log.Take(), (Strings{"Use:canceled"}));
    EXPECT_FALSE(use.IsPressed());
    EXPECT_TRUE(use.WasReleasedThisFrame());
    EXPECT_EQ(use.phase(), InputActionPhase::Waiting);

    // A press and release inside one frame is still one whole press.
    Frame({KeyEvent{"e", true}, KeyEvent{"e", false}});
    EXPECT_EQ(log.Take(), (Strings{"Use:started", "Use:performed", "Use:canceled"}));
    EXPECT_FALSE(use.IsPressed());
    EXPECT_TRUE(use.WasPressedThisFrame());
}

TEST_F(InputFixture, TwoBindingsOfOneActionPressItOnceUntilBothAreReleased) {
    auto asset = Make({Action("Use")}, {Bind("Use", "<Keyboard>/e"), Bind("Use", "<Mouse>/leftButton")});
    PhaseLog log;
    log.Watch(*asset->FindAction("Use"));
    Frame({KeyEvent{"e", true}});
    Frame({MouseButtonEvent{MouseButton::Left, true, {10, 10}}});
    Frame({KeyEvent{"e", false}});
    EXPECT_EQ(log.Take(), (Strings{"Use:started", "Use:performed"}));
    Frame({MouseButtonEvent{MouseButton::Left, false, {10, 10}}});
    EXPECT_EQ(log.Take(), (Strings{"Use:canceled"}));
}

TEST_F(InputFixture, HoldPerformsOnceHeldForItsDurationAndIsPressedThroughout) {
    auto asset = Make({Action("Run")}, {Bind("Run", "<Keyboard>/shift", "", "Hold")});
    InputAction& run = *asset->FindAction("Run");
    PhaseLog log;
    log.Watch(run);

    Frame({KeyEvent{"rightShift", true}});
    EXPECT_EQ(log.Take(), (Strings{"Run:started"}));
    EXPECT_TRUE(run.IsPressed()) << "held is the control's state, not the interaction's";
    // 0.4 s at 60 frames a second: performed on the 24th frame after the press.
    Frames(23);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(run.phase(), InputActionPhase::Started);
    Frame();
    EXPECT_EQ(log.Take(), (Strings{"Run:performed"}));
    Frames(10);
    Frame({KeyEvent{"rightShift", false}});
    EXPECT_EQ(log.Take(), (Strings{"Run:canceled"}));
    EXPECT_FALSE(run.IsPressed());

    // Let go early: started, then canceled, never performed.
    Frame({KeyEvent{"leftShift", true}});
    Frames(5);
    Frame({KeyEvent{"leftShift", false}});
    EXPECT_EQ(log.Take(), (Strings{"Run:started", "Run:canceled"}));
}

TEST_F(InputFixture, TapAndPressInteractionsPerformAtTheirMoments) {
    struct Case {
        const char* interaction;
        int holdFrames;
        Strings expected;
    };
    const Case cases[] = {
        {"Tap", 3, {"A:started", "A:performed"}},                // released within 0.2 s
        {"Tap", 30, {"A:started", "A:canceled"}},                // held too long
        {"Press(behavior=1)", 5, {"A:started", "A:performed"}},  // performs on release only
        {"Press(behavior=2)", 5, {"A:started", "A:performed", "A:performed"}},
    };
    for (const Case& c : cases) {
        auto asset = Make({Action("A")}, {Bind("A", "<Keyboard>/space", "", c.interaction)});
        PhaseLog log;
        log.Watch(*asset->FindAction("A"));
        Frame({KeyEvent{"space", true}});
        Frames(c.holdFrames);
        Frame({KeyEvent{"space", false}});
        Frame();
        EXPECT_EQ(log.Take(), c.expected) << c.interaction << " held " << c.holdFrames << " frames";
    }
}

TEST_F(InputFixture, OneKeyOfTwoActionsTriggersThemInBindingOrder) {
    auto asset = Make({Action("ComeOut"), Action("Interact")},
                      {Bind("Interact", "<Keyboard>/e"), Bind("ComeOut", "<Keyboard>/e")});
    std::vector<std::string> order;
    asset->FindAction("ComeOut")->performed +=
        InputHandler(this, "c", [&](const auto&) { order.push_back("ComeOut"); });
    asset->FindAction("Interact")->performed +=
        InputHandler(this, "i", [&](const auto&) { order.push_back("Interact"); });
    Frame({KeyEvent{"e", true}});
    EXPECT_EQ(order, (Strings{"Interact", "ComeOut"}));
}

TEST_F(InputFixture, AKeyHeldWhenEnabledCountsOnlyAfterItsRelease) {
    Frame({KeyEvent{"e", true}, GamepadAxisEvent{GamepadAxis::LeftStickX, 1}});
    auto asset = InputActionAsset::Create(
        AssetData({Action("Use"), Action("Move", InputActionType::PassThrough, true)},
                  {Bind("Use", "<Keyboard>/e"), Bind("Move", "<Gamepad>/leftStick")}));
    PhaseLog log;
    log.Watch(*asset->FindAction("Use"));
    log.Watch(*asset->FindAction("Move"));
    asset->Enable();
    Frame();
    EXPECT_EQ(log.Take(), (Strings{"Move:performed"}))
        << "only the action with the initial state check sees it";
    EXPECT_FALSE(asset->FindAction("Use")->IsPressed());
    Frame({KeyEvent{"e", false}});
    EXPECT_TRUE(log.Take().empty());
    Frame({KeyEvent{"e", true}});
    EXPECT_EQ(log.Take(), (Strings{"Use:started", "Use:performed"}));
}

TEST_F(InputFixture, DisablingAStartedActionCancelsItAndSilencesIt) {
    auto asset = Make({Action("Use")}, {Bind("Use", "<Keyboard>/e")});
    InputAction& use = *asset->FindAction("Use");
    PhaseLog log;
    log.Watch(use);
    Frame({KeyEvent{"e", true}});
    log.Take();
    use.Disable();
    EXPECT_EQ(log.Take(), (Strings{"Use:canceled"}));
    EXPECT_EQ(use.phase(), InputActionPhase::Disabled);
    EXPECT_FALSE(use.IsPressed());
    Frame({KeyEvent{"e", false}});
    Frame({KeyEvent{"e", true}});
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(InputFixture, AssetsFromOneDataAreIndependentCopies) {
    const auto data = AssetData({Action("Use")}, {Bind("Use", "<Keyboard>/e")});
    auto first = InputActionAsset::Create(data);
    auto second = InputActionAsset::Create(data);
    first->Enable();
    int firstRuns = 0, secondRuns = 0;
    first->FindAction("Use")->performed += InputHandler(this, "count", [&](const auto&) { ++firstRuns; });
    second->FindAction("Use")->performed += InputHandler(this, "count", [&](const auto&) { ++secondRuns; });
    EXPECT_FALSE(second->enabled());
    Frame({KeyEvent{"e", true}});
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_FALSE(second->Contains(*first->FindAction("Use")));
}

TEST_F(InputFixture, BindingsOfAbsentDevicesAreInertUntilTheDeviceComes) {
    auto asset = Make({Action("Look", InputActionType::PassThrough), Action("Jump")},
                      {Bind("Look", "<Joystick>/{Hatswitch}"), Bind("Look", "<Pen>/tip"),
                       Bind("Jump", "<Gamepad>/buttonSouth")});
    PhaseLog log;
    log.Watch(*asset->FindAction("Jump"));
    log.Watch(*asset->FindAction("Look"));
    EXPECT_FALSE(input.IsDevicePresent(InputDevice::Gamepad));
    Frames(3);
    EXPECT_TRUE(log.Take().empty());

    Frame({DeviceEvent{InputDevice::Gamepad, true}, GamepadButtonEvent{"buttonSouth", true}});
    EXPECT_EQ(log.Take(), (Strings{"Jump:started", "Jump:performed"}));
    // Unplugged while held: the press ends with it.
    Frame({DeviceEvent{InputDevice::Gamepad, false}});
    EXPECT_EQ(log.Take(), (Strings{"Jump:canceled"}));
    EXPECT_FALSE(input.IsControlPressed("<Gamepad>/buttonSouth"));
}

TEST_F(InputFixture, BindingsThatCannotBeUnderstoodAreContentErrorsNamingThem) {
    struct Case {
        InputBinding binding;
        std::string pointer;
        std::string reason;
    };
    const Case cases[] = {
        {Bind("A", "<Keyboard>/ee"), "/maps/0/bindings/0",
         "\"<Keyboard>/ee\": unknown control \"ee\" of the Keyboard"},
        {Bind("A", "Keyboard/e"), "/maps/0/bindings/0",
         "\"Keyboard/e\": a control path reads \"<Device>/control\""},
        {Bind("A", "<Keyboard>/e", "", "Hlod"), "/maps/0/bindings/0", "unknown interaction \"Hlod\""},
        {Bind("A", "<Keyboard>/e", "", "Hold(time=2)"), "/maps/0/bindings/0",
         "unknown parameter \"time\" of Hold"},
        {Bind("A", "<Mouse>/delta", "", "", "ScaleVector3(x=1)"), "/maps/0/bindings/0",
         "unknown processor \"ScaleVector3\""},
        {Bind("B", "<Keyboard>/e"), "/maps/0/bindings/0/action", "no action \"B\" in map \"Main\""},
    };
    for (const Case& c : cases) {
        try {
            InputActionAsset::Create(AssetData({Action("A")}, {c.binding}), "content/input/test.json");
            ADD_FAILURE() << "accepted " << c.binding.path;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), "content/input/test.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
}

TEST(InputContentCheck, TheCheckerBuildsActionAssets) {
    const auto root =
        std::filesystem::temp_directory_path() / ("nightward-input-check-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "input");
    std::ofstream(root / "input" / "bad.json") << R"json({"type": "InputActionAsset", "name": "Bad", "maps": [
        {"name": "Main", "actions": [{"name": "Use"}], "bindings": [{"action": "Use", "path": "<Keyboard>/ee"}]}]})json";
    std::ofstream(root / "input" / "good.json")
        << R"json({"type": "InputActionAsset", "name": "Good", "maps": [
        {"name": "Main", "actions": [{"name": "Use", "actionType": "Button"}],
         "bindings": [{"action": "Use", "path": "<Joystick>/trigger", "interactions": "Hold(duration=1)"}]}]})json";
    content::TypeRegistry types;
    RegisterInputTypes(types);
    const auto errors = content::CheckContent(root, types);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].file().ends_with("/input/bad.json")) << errors[0].file();
    EXPECT_EQ(errors[0].pointer(), "/maps/0/bindings/0");
    std::filesystem::remove_all(root);
}

TEST_F(InputFixture, CompositesProcessorsAndPassThroughValues) {
    auto bindings = Wasd("Move", "Keyboard");
    bindings.push_back(Bind("Look", "<Gamepad>/rightStick", "", "", "ScaleVector2(x=5,y=5)"));
    bindings.push_back(Bind("Look", "<Mouse>/delta"));
    auto asset = Make({Action("Move", InputActionType::PassThrough, true),
                       Action("Look", InputActionType::PassThrough, true)},
                      bindings);
    InputAction& move = *asset->FindAction("Move");
    InputAction& look = *asset->FindAction("Look");
    std::vector<Vector2> looks;
    look.performed += InputHandler(
        this, "look", [&](const InputCallbackContext& c) { looks.push_back(c.ReadValue<Vector2>()); });

    Frame({KeyEvent{"w", true}, KeyEvent{"d", true}});
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(move.ReadValue<Vector2>().y, 0.70710677f, 1e-6f);

    Frame({GamepadAxisEvent{GamepadAxis::RightStickX, 0.5f}});
    ASSERT_FALSE(looks.empty());
    EXPECT_EQ(looks.back(), Vector2(2.5f, 0));
    looks.clear();
    Frame({MouseMotionEvent{{100, 100}, {3, -2}}, MouseMotionEvent{{104, 98}, {4, -2}}});
    // Each motion performs with the frame's movement so far.
    EXPECT_EQ(looks, (std::vector<Vector2>{{3, -2}, {7, -4}}));
    looks.clear();
    Frame();
    EXPECT_EQ(looks, (std::vector<Vector2>{{0, 0}})) << "the mouse coming to rest is a change too";

    // A mask of the "Mobile" group leaves the keyboard's parts out; bindings without a group stay.
    asset->SetBindingMask(InputBinding::MaskByGroup("Mobile"));
    Frame();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0));
    looks.clear();
    Frame({MouseMotionEvent{{0, 0}, {1, 1}}});
    EXPECT_EQ(looks, (std::vector<Vector2>{{1, 1}}));
}

TEST_F(InputFixture, DeviceFilterKeepsOtherDevicesOut) {
    auto asset = Make({Action("Use")}, {Bind("Use", "<Keyboard>/e"), Bind("Use", "<Mouse>/leftButton")});
    asset->SetDevices(std::vector<InputDevice>{InputDevice::Mouse});
    InputAction& use = *asset->FindAction("Use");
    Frame({KeyEvent{"e", true}});
    EXPECT_FALSE(use.IsPressed());
    Frame({MouseButtonEvent{MouseButton::Left, true, {0, 0}}});
    EXPECT_TRUE(use.IsPressed());
}

// ---------------------------------------------------------------------------------------------
// Handler rules

struct Listener : Component {
    InputAction* action = nullptr;
    std::vector<std::string>* log = nullptr;
    void OnUse(const InputCallbackContext&) { log->push_back("use"); }
    void OnOther(const InputCallbackContext&) { log->push_back("other"); }
    void Quit() { log->push_back("quit"); }
    void OnceThenGone(const InputCallbackContext&) {
        log->push_back("once");
        action->performed -= InputHandler(this, &Listener::OnceThenGone);
        log->push_back("once finished");
    }
};

struct HandlerRules : InputFixture {
    std::shared_ptr<InputActionAsset> asset =
        Make({Action("Use"), Action("Other")}, {Bind("Use", "<Keyboard>/e"), Bind("Other", "<Keyboard>/e")});
    InputAction& use = *asset->FindAction("Use");
    InputAction& other = *asset->FindAction("Other");
    std::vector<std::string> log;
    Listener& listener = engine.CreateGameObject("Listener").AddComponent<Listener>();

    HandlerRules() {
        listener.action = &use;
        listener.log = &log;
    }
    void Press() {
        Frame({KeyEvent{"e", true}});
        Frame({KeyEvent{"e", false}});
    }
};

TEST_F(HandlerRules, AHandlerIsItsOwnerAndOperation) {
    Listener& second = engine.CreateGameObject("Second").AddComponent<Listener>();
    EXPECT_EQ(InputHandler(&listener, &Listener::OnUse), InputHandler(&listener, &Listener::OnUse));
    EXPECT_FALSE(InputHandler(&listener, &Listener::OnUse) == InputHandler(&listener, &Listener::OnOther));
    EXPECT_FALSE(InputHandler(&listener, &Listener::OnUse) == InputHandler(&second, &Listener::OnUse));
    EXPECT_EQ(InputHandler(static_cast<Component*>(&listener), &Component::Update),
              InputHandler(&listener, &Component::Update))
        << "the same object through a base is the same owner";
    EXPECT_FALSE(InputHandler(&listener, "a", nullptr) == InputHandler(&listener, "b", nullptr));
}

TEST_F(HandlerRules, BindingTwiceRunsOnceAndUnbindingAnUnboundHandlerChangesNothing) {
    use.performed += InputHandler(&listener, &Listener::OnUse);
    use.performed += InputHandler(&listener, &Listener::OnUse);
    use.performed -= InputHandler(&listener, &Listener::OnOther);
    EXPECT_EQ(use.performed.size(), 1u);
    Press();
    EXPECT_EQ(log, (Strings{"use"}));
    use.performed -= InputHandler(&listener, &Listener::OnUse);
    use.performed -= InputHandler(&listener, &Listener::OnUse);
    Press();
    EXPECT_EQ(log, (Strings{"use"}));
}

TEST_F(HandlerRules, AHandlerThatUnbindsItselfCompletesAndDoesNotRunAgain) {
    use.performed += InputHandler(&listener, &Listener::OnceThenGone);
    use.performed += InputHandler(&listener, &Listener::OnUse);
    Press();
    EXPECT_EQ(log, (Strings{"once", "once finished", "use"})) << "the rest of the run goes on";
    Press();
    EXPECT_EQ(log, (Strings{"once", "once finished", "use", "use"}));
}

TEST_F(HandlerRules, ChangesDuringARunApplyAfterItAndTheLastOneWins) {
    use.performed += InputHandler(&listener, "first", [&](const auto&) {
        log.push_back("first");
        use.performed -= InputHandler(&listener, &Listener::OnUse);  // later in this run: still runs
        use.performed += InputHandler(&listener, &Listener::OnUse);  // last change: stays bound
        use.performed += InputHandler(&listener, &Listener::OnOther);
        use.performed -= InputHandler(&listener, &Listener::OnOther);  // last change: unbound
        use.performed += InputHandler(&listener, "late", [&](const auto&) { log.push_back("late"); });
        EXPECT_TRUE(use.performed.Contains(InputHandler(&listener, "late", nullptr)));
    });
    use.performed += InputHandler(&listener, &Listener::OnUse);
    Press();
    EXPECT_EQ(log, (Strings{"first", "use"})) << "a handler bound during the run does not run in it";
    log.clear();
    use.performed -= InputHandler(&listener, "first", nullptr);
    Press();
    EXPECT_EQ(log, (Strings{"use", "late"}));
}

TEST_F(HandlerRules, AHandlerBoundByAnotherActionOfTheSamePressWaitsForTheNextPress) {
    // "Use" runs first on E and binds a handler of "Other", also on E.
    use.performed += InputHandler(&listener, "bind other", [&](const auto&) {
        other.performed += InputHandler(&listener, &Listener::OnOther);
    });
    Press();
    EXPECT_TRUE(log.empty());
    Press();
    EXPECT_EQ(log, (Strings{"other"}));
}

TEST_F(HandlerRules, HandlersOfADestroyedOwnerNoLongerRunAndAThrowingHandlerIsLogged) {
    use.performed += InputHandler(&listener, &Listener::Quit);
    Listener& survivor = engine.CreateGameObject("Survivor").AddComponent<Listener>();
    survivor.log = &log;
    use.performed +=
        InputHandler(&survivor, "throws", [](const auto&) { throw std::runtime_error("broken"); });
    use.performed += InputHandler(&survivor, &Listener::OnUse);
    std::vector<std::string> errors;
    engine.log.echoToStderr = false;
    engine.log.Subscribe([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    Press();
    EXPECT_EQ(log, (Strings{"quit", "use"}));
    EXPECT_EQ(errors, (Strings{"a handler of input action \"Use\" failed: broken"}));
    Destroy(&listener.gameObject());
    engine.Step();
    log.clear();
    Press();
    EXPECT_EQ(log, (Strings{"use"}));
    EXPECT_EQ(use.performed.size(), 2u);
}

TEST_F(HandlerRules, AnAssetDroppedByItsOwnHandlerStopsAtOnce) {
    use.performed += InputHandler(&listener, "drop", [&](const auto&) {
        log.push_back("drop");
        asset->Dispose();
        asset.reset();
    });
    other.performed += InputHandler(&listener, &Listener::OnOther);
    Press();
    EXPECT_EQ(log, (Strings{"drop"}))
        << "the disposed asset's other action no longer acts, even in the same press";
}

}  // namespace
}  // namespace nw::input_test
