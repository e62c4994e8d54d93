/*
 * Tests the player's input actions, from the content asset that defines them to the handlers that
 * game code binds to them. Tests that need input queue key and mouse events, step the engine a
 * frame at a time, then read the actions or a log that the handlers write. One helper type has
 * handlers that bind and unbind each other while they run, as the player's states do, and another
 * receives every phase through the callback interface. The fixture registers the engine types and
 * builds the content library before a test creates its actions.
 */
#include "game/player/PlayerInputAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputService.h"

namespace nw::game {
namespace {

using Strings = std::vector<std::string>;

struct PlayerInput : ::testing::Test {
    Engine engine;
    InputService& input = engine.AddService<InputService>(engine);
    // Behind a pointer because it can be built only after the constructor body has registered the
    // engine types; a plain member would be built before that. Declared after the engine, so it is
    // also destroyed first.
    std::unique_ptr<content::ContentLibrary> library;

    PlayerInput() {
        content::RegisterEngineTypes();
        library = std::make_unique<content::ContentLibrary>(engine, NIGHTWARD_CONTENT_DIR);
    }
    // All events of one call land in the same frame. With no events it just lets a frame pass.
    void Frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) input.QueueEvent(std::move(e));
        engine.Step();
    }
    // Down and up take a frame each, so the key ends released and the next call counts as a new
    // press.
    void PressE() {
        Frame({KeyEvent{"e", true}});
        Frame({KeyEvent{"e", false}});
    }
};

// Compares names and bindings as ordered lists, so an action that is added, dropped or moved in
// the asset fails here as well as one that is changed.
TEST_F(PlayerInput, TheAssetHoldsTheMapItsBindingsAndSchemesAsWritten) {
    PlayerInputAction actions;
    EXPECT_EQ(actions.asset().name(), "PlayerInputAction");
    const InputActionMap& map = actions.Player().Get();
    EXPECT_EQ(map.name(), "Player");
    Strings names;
    for (const InputAction* a : actions) names.push_back(a->name());
    EXPECT_EQ(names,
              (Strings{"Move", "Look", "TakeItem", "Interact", "Light Source", "Running", "ComeOut",
                       "UseBattery", "UseEnergyDrink", "UseMedkit", "Handphone", "Struggle", "Close"}));
    EXPECT_EQ(actions.Player().Move().type(), InputActionType::PassThrough);
    EXPECT_TRUE(actions.Player().Look().initialStateCheck());
    EXPECT_EQ(actions.Player().LightSource().name(), "Light Source");
    EXPECT_EQ(actions.Player().Close().type(), InputActionType::Button);
    EXPECT_FALSE(actions.Player().Close().initialStateCheck());

    Strings bindings;
    // Turns each binding into one line: action, path, groups in brackets, interactions,
    // processors. Empty parts are left out, so shift for Running becomes "Running <Keyboard>/shift
    // Hold".
    for (const InputBinding& b : actions.bindings())
        bindings.push_back(b.action + " " + b.path + (b.groups.empty() ? "" : " [" + b.groups + "]") +
                           (b.interactions.empty() ? "" : " " + b.interactions) +
                           (b.processors.empty() ? "" : " " + b.processors));
    // "Move 2DVector" is the head of a composite, and the four keyboard lines after it are its
    // parts. They count as bindings of their own, so the order matters.
    EXPECT_EQ(bindings, (Strings{"Move <Gamepad>/leftStick [Mobile]",
                                 "Move 2DVector",
                                 "Move <Keyboard>/w [Keyboard]",
                                 "Move <Keyboard>/s [Keyboard]",
                                 "Move <Keyboard>/a [Keyboard]",
                                 "Move <Keyboard>/d [Keyboard]",
                                 "Look <Gamepad>/rightStick ScaleVector2(x=5,y=5)",
                                 "Look <Joystick>/{Hatswitch}",
                                 "Look <Mouse>/delta",
                                 "TakeItem <Keyboard>/f",
                                 "Light Source <Keyboard>/q",
                                 "Interact <Keyboard>/e",
                                 "Interact <Mouse>/leftButton",
                                 "Running <Keyboard>/shift Hold",
                                 "ComeOut <Keyboard>/e",
                                 "UseBattery <Keyboard>/1",
                                 "UseMedkit <Keyboard>/3",
                                 "Struggle <Keyboard>/space",
                                 "Handphone <Keyboard>/tab",
                                 "UseEnergyDrink <Keyboard>/2",
                                 "Close <Keyboard>/escape"}));
    // Index 1 is that composite. Its display name has a space, while its path is written without
    // one.
    EXPECT_EQ(actions.bindings()[1].name, "2D Vector");

    ASSERT_EQ(actions.controlSchemes().size(), 2u);
    EXPECT_EQ(actions.KeyboardScheme().name, "Keyboard");
    EXPECT_EQ(actions.KeyboardScheme().bindingGroup, "Keyboard");
    EXPECT_EQ(actions.MobileScheme().bindingGroup, "Mobile");
    EXPECT_TRUE(actions.MobileScheme().devices.empty());
}

// The key e is not in the table because it performs both Interact and ComeOut, and each row
// expects exactly one action.
TEST_F(PlayerInput, EachKeyReachesItsAction) {
    PlayerInputAction actions;
    actions.Enable();
    // Pairs each key with a pointer to the accessor, called on the map object below, so the
    // accessor is checked along with the binding.
    const std::pair<const char*, InputAction& (PlayerInputAction::PlayerActions::*)() const> cases[] = {
        {"f", &PlayerInputAction::PlayerActions::TakeItem},
        {"q", &PlayerInputAction::PlayerActions::LightSource},
        {"1", &PlayerInputAction::PlayerActions::UseBattery},
        {"2", &PlayerInputAction::PlayerActions::UseEnergyDrink},
        {"3", &PlayerInputAction::PlayerActions::UseMedkit},
        {"tab", &PlayerInputAction::PlayerActions::Handphone},
        {"space", &PlayerInputAction::PlayerActions::Struggle},
        {"escape", &PlayerInputAction::PlayerActions::Close}};
    const auto player = actions.Player();
    for (const auto& [key, accessor] : cases) {
        Frame({KeyEvent{key, true}});
        Strings performed;
        // Collects every action performed in this frame, so a key that also set off a second
        // action would fail.
        for (const InputAction* a : actions)
            if (a->WasPerformedThisFrame()) performed.push_back(a->name());
        EXPECT_EQ(performed, Strings{(player.*accessor)().name()}) << key;
        // Released before the next row, so that only one key is ever down.
        Frame({KeyEvent{key, false}});
    }
    Frame({MouseButtonEvent{MouseButton::Left, true, {640, 360}}});
    EXPECT_TRUE(player.Interact().WasPerformedThisFrame()) << "a mouse click interacts";
    EXPECT_FALSE(player.ComeOut().WasPerformedThisFrame());
}

// The hiding place and the control state bind their handlers the way the player's states do.
struct Player {
    Strings* log;
    PlayerInputAction* actions;
    void OnInteract(const InputAction::CallbackContext&) {
        log->push_back("interact");
        // Entering the hiding place at once: the control state's handler goes, ComeOut's comes.
        actions->Player().Interact().performed -= InputHandler(this, &Player::OnInteract);
        actions->Player().ComeOut().performed += InputHandler(this, &Player::OnComeOut);
    }
    // The mirror of OnInteract: the two hand the key e back and forth, and just one of them is
    // bound at a time.
    void OnComeOut(const InputAction::CallbackContext&) {
        log->push_back("come out");
        actions->Player().ComeOut().performed -= InputHandler(this, &Player::OnComeOut);
        actions->Player().Interact().performed += InputHandler(this, &Player::OnInteract);
    }
    // Adds a handler to the very action that is running, the case in which a list changes while it
    // is being called.
    void OnTake(const InputAction::CallbackContext&) {
        log->push_back("take");
        actions->Player().Interact().performed += InputHandler(this, &Player::OnDrop);
    }
    // Removes itself while it is running, which must not disturb the call in progress.
    void OnDrop(const InputAction::CallbackContext&) {
        log->push_back("drop");
        actions->Player().Interact().performed -= InputHandler(this, &Player::OnDrop);
    }
    void OnCount(const InputAction::CallbackContext&) { log->push_back("count"); }
};

TEST_F(PlayerInput, EIsInteractInTheControlStateAndComeOutWhenHidden) {
    PlayerInputAction actions;
    actions.Enable();
    Strings log;
    Player player{&log, &actions};
    // Hidden: only ComeOut has a handler.
    actions.Player().ComeOut().performed += InputHandler(&player, &Player::OnComeOut);
    PressE();
    // The press performs both actions, and coming out binds OnInteract in the middle of it. A
    // second entry in the log would mean that the new handler had heard the press that bound it.
    EXPECT_EQ(log, (Strings{"come out"}));
    EXPECT_FALSE(actions.Player().ComeOut().performed.Contains(InputHandler(&player, &Player::OnComeOut)));
    // Now in the control state: E interacts; it hides at once, but that same press does not leave.
    PressE();
    EXPECT_EQ(log, (Strings{"come out", "interact"}));
    PressE();
    EXPECT_EQ(log, (Strings{"come out", "interact", "come out"}));
}

TEST_F(PlayerInput, TheHandlerRulesHoldOnThePlayerActions) {
    PlayerInputAction actions;
    actions.Enable();
    Strings log;
    Player player{&log, &actions};
    InputAction& interact = actions.Player().Interact();

    interact.performed += InputHandler(&player, &Player::OnCount);
    interact.performed += InputHandler(&player, &Player::OnCount);
    PressE();
    EXPECT_EQ(log, (Strings{"count"})) << "bound twice, runs once";
    // One removal undoes both additions, since the handler was stored only once. The second
    // removal finds nothing and must do no harm.
    interact.performed -= InputHandler(&player, &Player::OnCount);
    interact.performed -= InputHandler(&player, &Player::OnCount);

    // Picking up binds the drop on the same action: that press does not drop it again.
    interact.performed += InputHandler(&player, &Player::OnTake);
    PressE();
    // Taken off so that the next press reaches only the drop.
    interact.performed -= InputHandler(&player, &Player::OnTake);
    EXPECT_EQ(log, (Strings{"count", "take"}));
    // The drop unbinds itself while running: it completes, and the next press finds nothing.
    PressE();
    PressE();
    EXPECT_EQ(log, (Strings{"count", "take", "drop"}));
    EXPECT_EQ(interact.performed.size(), 0u);
}

// Two objects made from the same asset must share no state: handlers, enabling, key state and
// disposal each stay with their own instance.
TEST_F(PlayerInput, InstancesAreIndependent) {
    PlayerInputAction controller;
    PlayerInputAction movement;
    controller.Enable();
    Strings log;
    Player player{&log, &controller};
    controller.Player().Interact().performed += InputHandler(&player, &Player::OnCount);
    EXPECT_EQ(movement.Player().Interact().performed.size(), 0u);
    EXPECT_FALSE(movement.Player().enabled());
    EXPECT_FALSE(movement.Contains(controller.Player().Interact()));

    movement.Enable();
    // The binding is to shift, which the left shift key satisfies. IsPressed follows the key
    // itself, while the Performed phase has to wait until the Hold interaction is complete.
    Frame({KeyEvent{"leftShift", true}});
    EXPECT_TRUE(movement.Player().Running().IsPressed()) << "held polling, before Hold performs";
    EXPECT_NE(movement.Player().Running().phase(), InputActionPhase::Performed);
    movement.Disable();
    EXPECT_FALSE(movement.Player().Running().IsPressed());
    // The key is still down here, so the action that was just disabled reads as released only
    // because it is off.
    EXPECT_TRUE(controller.Player().Running().IsPressed()) << "disabling one leaves the other alone";

    movement.Dispose();
    EXPECT_TRUE(movement.disposed());
    // After disposal the accessors throw, while a search by name just returns null.
    EXPECT_THROW(movement.Player().Interact(), std::logic_error);
    EXPECT_EQ(movement.FindAction("Interact"), nullptr);
    movement.Enable();  // harmless
    PressE();
    // One entry from one press: the controller's handler still works after the other instance is
    // gone.
    EXPECT_EQ(log, (Strings{"count"}));
}

TEST_F(PlayerInput, CollectionMembersFindActionsAndBindings) {
    PlayerInputAction actions;
    // A name can be given with its map in front or alone, and the next line shows that case does
    // not matter.
    EXPECT_EQ(actions.FindAction("Player/Light Source"), &actions.Player().LightSource());
    EXPECT_EQ(actions.FindAction("handphone"), &actions.Player().Handphone());
    EXPECT_EQ(actions.FindAction("Jump"), nullptr);
    // The flag turns a failed search from a null result into an exception.
    EXPECT_THROW(actions.FindAction("Jump", true), std::out_of_range);
    EXPECT_TRUE(actions.Contains(actions.Player().Close()));

    // Only the path is filled in, and the fields left empty do not narrow the search.
    InputBinding mask;
    mask.path = "<Mouse>/leftButton";
    const auto match = actions.FindBinding(mask);
    EXPECT_EQ(match.action, &actions.Player().Interact());
    // The index counts within the action's own bindings: e is 0 and the left button is 1. In the
    // asset's full list the same binding stands at 12.
    EXPECT_EQ(match.index, 1);
    EXPECT_EQ(actions.FindBinding(InputBinding::MaskByGroup("Mobile")).action, &actions.Player().Move());

    // The Mobile scheme as the mask: the keyboard's W/A/S/D no longer move, ungrouped keys still act.
    actions.SetBindingMask(InputBinding::MaskByGroup(actions.MobileScheme().bindingGroup));
    actions.Enable();
    // Both keys go down in one frame and stay down. The mask blocks w, which belongs to the
    // Keyboard group, but lets e through because its binding has no group.
    Frame({KeyEvent{"w", true}, KeyEvent{"e", true}});
    EXPECT_EQ(actions.Player().Move().ReadValue<Vector2>(), Vector2(0));
    EXPECT_TRUE(actions.Player().Interact().IsPressed());
    actions.SetBindingMask(std::nullopt);
    // No new event is queued. Since w is still held, lifting the mask and running a frame is
    // enough for Move to read (0, 1).
    Frame();
    EXPECT_EQ(actions.Player().Move().ReadValue<Vector2>(), Vector2(0, 1));
}

struct Receiver : PlayerInputAction::IPlayerActions {
    Strings log;
    // Writes the action's name and its phase, such as "Light Source:Started". Every override
    // forwards here, so the log shows both which method was called and how often.
    void Note(const InputAction::CallbackContext& c) {
        log.push_back(c.action().name() + ":" + std::string(EnumName(c.phase())));
    }
    void OnMove(const InputAction::CallbackContext& c) override { Note(c); }
    void OnLook(const InputAction::CallbackContext& c) override { Note(c); }
    void OnTakeItem(const InputAction::CallbackContext& c) override { Note(c); }
    void OnInteract(const InputAction::CallbackContext& c) override { Note(c); }
    void OnLightSource(const InputAction::CallbackContext& c) override { Note(c); }
    void OnRunning(const InputAction::CallbackContext& c) override { Note(c); }
    void OnComeOut(const InputAction::CallbackContext& c) override { Note(c); }
    void OnUseBattery(const InputAction::CallbackContext& c) override { Note(c); }
    void OnUseEnergyDrink(const InputAction::CallbackContext& c) override { Note(c); }
    void OnUseMedkit(const InputAction::CallbackContext& c) override { Note(c); }
    void OnHandphone(const InputAction::CallbackContext& c) override { Note(c); }
    void OnStruggle(const InputAction::CallbackContext& c) override { Note(c); }
    void OnClose(const InputAction::CallbackContext& c) override { Note(c); }
};

TEST_F(PlayerInput, AReceiverHearsEveryPhaseOnceAndCanBeReplaced) {
    PlayerInputAction actions;
    actions.Enable();
    Receiver first, second;
    actions.Player().AddCallbacks(&first);
    // Added twice on purpose: if the receiver were registered twice, each phase below would appear
    // twice.
    actions.Player().AddCallbacks(&first);
    actions.Player().RemoveCallbacks(&second);  // never added: nothing happens
    Frame({KeyEvent{"q", true}});
    // Pressing gives Started and Performed in a single frame, and the release gives Canceled,
    // three entries in all.
    Frame({KeyEvent{"q", false}});
    EXPECT_EQ(first.log,
              (Strings{"Light Source:Started", "Light Source:Performed", "Light Source:Canceled"}));

    // Replaces whoever was registered, so the first receiver stays at its three entries.
    actions.Player().SetCallbacks(&second);
    Frame({KeyEvent{"tab", true}});
    EXPECT_EQ(first.log.size(), 3u);
    EXPECT_EQ(second.log, (Strings{"Handphone:Started", "Handphone:Performed"}));
    // Removed while tab is still down, so the Canceled from the release does not reach it and its
    // log stays at two.
    actions.Player().RemoveCallbacks(&second);
    Frame({KeyEvent{"tab", false}});
    EXPECT_EQ(second.log.size(), 2u);
}

TEST_F(PlayerInput, AnAssetWithoutOneOfTheActionsIsRefused) {
    InputActionAssetData data;
    data.name = "PlayerInputAction";
    // The map holds only Move. Many actions are missing, and the error must name Look, which comes
    // right after Move in the asset's order.
    data.maps.push_back({"Player", {{"Move", InputActionType::PassThrough, "Vector2", "", "", true}}, {}});
    try {
        PlayerInputAction actions(data);
        // Reached only when the constructor does not throw, so accepting the asset fails the test.
        FAIL() << "accepted an asset without \"Look\"";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(e.reason(), "no action \"Look\" in map \"Player\"");
    }
}

}  // namespace
}  // namespace nw::game
