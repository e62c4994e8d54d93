/*
 * Builds a player and its managers object by object inside a caller's Engine, then drives them
 * with queued input events and whole engine steps. The constructor sets up log capture, types,
 * services, managers and a floor, and BuildPlayer then creates the player's hierarchy and points
 * the controller's fields at it. Tests act through Frame, Press, Tap and Wait, place things to aim
 * at with the factory methods, and read the outcome from the public pointers, the counters or the
 * kept log lines. The log subscription and two templates capture the rig's address, so the rig
 * must stay in place while the engine runs.
 */
#pragma once
// A player built in code, the way the player template lays it out, with the managers it talks to and
// a few world objects to aim at. The player stands at the origin facing +Z; its camera is at eye
// height (1.6 m), so the centre of the view looks along the line (0, 1.6, z).
//
//   test::PlayerRig rig(engine);
//   rig.Item(game::ItemType::Medkit, {0, 1.6f, 1});
//   rig.Press("f");
//   EXPECT_EQ(rig.inventory->medkitInventory.stack, 1);
//
// Layers follow content/templates/managers/data-manager.json: items on layer 9, interactables on Default (0),
// walls on Environment (8). Every log line is kept in `lines`.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/input/InputService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/CameraShakeManager.h"
#include "game/player/FlashlightController.h"
#include "game/player/InputManager.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/SplatterBloodUIManager.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/MessageManager.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"
#include "game/world/DropableItemController.h"
#include "game/world/InteractHideBase.h"
#include "game/world/InteractInspectBase.h"
#include "game/world/InteractPickupBase.h"

namespace nw::test {

inline constexpr int kItemLayer = LayerMask::kItem;
inline constexpr float kEyeHeight = 1.6f;

// A takeable item that counts its reactions.
class CountingItem : public game::DropableItemController {
public:
    // The count goes up before the base method runs, so it records the call whatever the base does
    // with it; the data handed back is still the base's own.
    game::ItemData TakeItem() override {
        ++reactions;
        return DropableItemController::TakeItem();
    }
    int reactions = 0;
};

// Something used with "Interact" or a tap, that shows a label and glows.
class TestInteractable : public Component, public game::IInteractable, public game::IReactable {
public:
    void Interact(Ref<game::PlayerController>) override { ++uses; }
    // Asking is counted apart from using: this leaves `uses` alone, so a test can turn
    // `acceptsTouch` off and still see that the question was put.
    bool TouchInteract() override {
        ++touchAsks;
        return acceptsTouch;
    }
    ui::Sprite ReactableImage() const override { return {}; }
    // Hands out a reference to the member, so the list is valid only while this component lives.
    const game::MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override { return label; }

    int uses = 0;
    int touchAsks = 0;
    bool acceptsTouch = true;
    std::string label = "Door";
    game::MaterialList materials;
};

// Adds nothing to the base, so a prop in a test runs the pickup behaviour unchanged.
class TestProp : public game::InteractPickupBase {};

// A hiding place without animations: coming out hands the player back on the next resume.
class TestHide : public game::InteractHideBase {
public:
    float hideAndComeOutAnimateDuration() const override { return 0; }
    // Counts the calls with a false condition, which mean coming out. Going in passes true and
    // leaves the counter as it was, so one full visit adds 1.
    void AnimationContext(Ref<game::PlayerController>, bool condition) override {
        if (!condition) ++comingOut;
    }
    int comingOut = 0;
};

// Read once, by the constructor, and written into the preferences before the player exists.
// Changing the struct afterwards has no effect on a rig already built.
struct PlayerRigOptions {
    int healthPips = 0;
    // Stored the other way round: true writes 0 and false writes 1, so by default the tutorial
    // counts as already shown.
    bool phoneTutorialDue = false;
};

class PlayerRig {
public:
    // The steps lean on each other. The log is subscribed first so that lines from the set-up
    // itself are kept, the game types are registered before the library's template is
    // instantiated, the preferences are written before the player is built, and the gameplay
    // manager must exist by the time BuildPlayer gives it the map camera.
    explicit PlayerRig(Engine& e, PlayerRigOptions options = {}) : engine(e) {
        engine.log.echoToStderr = false;
        // The view owns no text, so each line is copied into a string. Lines pile up for the life
        // of the rig and are not cleared between steps.
        engine.log.Subscribe([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        game::RegisterGameTypes();
        input = &engine.AddService<InputService>(engine);
        // The downcast relies on Install giving back the very object passed in, which is a
        // NullApplicationServices.
        app = &static_cast<NullApplicationServices&>(
            ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        library = std::make_unique<content::ContentLibrary>(engine, NIGHTWARD_CONTENT_DIR);
        engine.AddService<PreferencesStore>();

        prefs = &Manager<game::PlayerPrefsManager>("PlayerPrefsManager");
        prefs->SetInt(game::IntPrefsEnum::PlayerData_Ability_Health_Pip, options.healthPips);
        prefs->SetInt(game::IntPrefsEnum::PlayerData_OneTimeTutorial_Phone, options.phoneTutorialDue ? 0 : 1);
        // The story manager as the scenes place it, with the masks and icons it hands out; the rig's
        // player is built here, so none is spawned.
        data = Instantiate(*library->Template("templates/managers/data-manager.json"))
                   .GetComponent<game::DataManager>();
        // The constructor steps no frame, so the template is already cleared when the first one
        // runs.
        data->playerTemplate = {};
        gameplay = &Manager<game::GameplayManager>("GameplayManager");
        gameplay->mainScene = &engine.CreateGameObject("Main Scene").transform();
        transition = &Manager<game::TransitionManager>("TransitionManager");
        Manager<game::AudioExtendedManager>("AudioExtendedManager");
        Manager<game::MessageManager>("MessageManager");
        shake = &Manager<game::CameraShakeManager>("CameraShakeManager");
        splatter = &Manager<game::SplatterBloodUIManager>("SplatterBloodUIManager");
        post = &Manager<game::PostProcessingManager>("PostProcessingManager");
        Manager<game::InputManager>("InputManager");

        // The floor the player stands on (its movement keeps it on the ground).
        GameObject& floor = engine.CreateGameObject("Floor");
        floor.SetLayer(LayerMask::kEnvironment);
        // The box is 1 m thick and centred at -0.5, so its top face lies at y = 0, level with the
        // player's feet. It reaches 20 m from the origin along x and z; a test that walks further
        // leaves the floor.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});

        BuildPlayer();
    }

    // ---- Driving it -----------------------------------------------------------------------------
    void Frame(std::vector<InputEvent> events = {}) {
        for (InputEvent& event : events) input->QueueEvent(std::move(event));
        engine.Step();
    }
    // Takes two frames, one with the key down and one with it up, so the key is released on
    // return. The string is copied into the first event and moved into the second, which is why
    // the move must stay last.
    void Press(std::string key) {
        Frame({KeyEvent{key, true}});
        Frame({KeyEvent{std::move(key), false}});
    }
    // A finger down and up again: the tap ends in the second frame.
    void Tap(Vector2 screenPoint, int touchId = 0) {
        // Both events carry the same id and the same point, so they belong to one finger that does
        // not move.
        Frame({TouchEvent{touchId, TouchPhase::Began, screenPoint}});
        Frame({TouchEvent{touchId, TouchPhase::Ended, screenPoint}});
    }
    // Whole frames covering `seconds` of unscaled time.
    void Wait(double seconds) {
        // Rounds up to whole frames. With a 0.02 s frame, 0.11 s takes 6 frames and 0.1 s takes 5;
        // the 1e-9 keeps a quotient such as 5.0000000001 from costing a sixth. Zero seconds runs
        // no frame.
        engine.RunFrames(static_cast<int>(std::ceil(seconds / engine.options.fixedFrameDelta - 1e-9)));
    }
    // Looks for the text anywhere in a line, over all lines since construction, so an old line
    // also satisfies it. To prove that something was logged again, compare LoggedCount before and
    // after.
    bool Logged(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    std::size_t LoggedCount(std::string_view part) const {
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    // Half of 1280 by 720. The input service is added without a size of its own, so this is the
    // centre only while its default screen has those dimensions.
    static Vector2 ScreenCentre() { return {640, 360}; }
    game::PlayerInputAction::PlayerActions actions() const { return player->playerInputAction().Player(); }
    // Looks in the action's list of performed handlers, so a test can check subscribing and
    // unsubscribing without firing the action.
    bool Bound(InputAction& action, const InputHandler& handler) const {
        return action.performed.Contains(handler);
    }

    // ---- World objects ------------------------------------------------------------------------
    CountingItem& Item(game::ItemType type, Vector3 position, int stack = 1) {
        GameObject& object = engine.CreateGameObject(std::string(EnumName(type)));
        object.SetLayer(kItemLayer);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.AddMaterial(Material("item"));
        Engine::CreationScope batch(engine);  // the renderers are set before the item gathers them
        auto& item = object.AddComponent<CountingItem>();
        item.itemData = game::ItemData{type, game::ItemCategoryType::Common, stack, {}};
        item.mainMeshRenderers = {&renderer};
        return item;
    }
    TestInteractable& Interactable(Vector3 position, Vector3 size = Vector3(1)) {
        GameObject& object = engine.CreateGameObject("Interactable");
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.AddMaterial(Material("interactable"));
        auto& interactable = object.AddComponent<TestInteractable>();
        // Filled after the component has been added, so GetMaterials gives an empty list until
        // this line. No frame runs in between.
        interactable.materials = renderer.materials();
        return interactable;
    }
    // Has a collider but no renderer, and shares the floor's layer, so it matters to physics
    // queries and not to what is drawn.
    GameObject& Wall(Vector3 position, Vector3 size) {
        GameObject& object = engine.CreateGameObject("Wall");
        object.SetLayer(LayerMask::kEnvironment);
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
    TestProp& Prop(Vector3 position) {
        GameObject& object = engine.CreateGameObject("Prop");
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
        return object.AddComponent<TestProp>();
    }
    // Uses the game's own component rather than a test subclass, so there is no counter here; a
    // test checks the inspect interface or the log instead.
    game::InteractInspectBase& Inspectable(Vector3 position) {
        GameObject& object = engine.CreateGameObject("Newspaper");
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
        return object.AddComponent<game::InteractInspectBase>();
    }

    Engine& engine;
    InputService* input = nullptr;
    NullApplicationServices* app = nullptr;
    // Owned by the rig, unlike the raw pointers around it, which refer to things living in the
    // engine.
    std::unique_ptr<content::ContentLibrary> library;
    std::vector<std::string> lines;

    // These pointers are set once during construction. The rig does not clear them, so one whose
    // object a test destroys must not be used again.
    game::PlayerPrefsManager* prefs = nullptr;
    game::DataManager* data = nullptr;
    game::GameplayManager* gameplay = nullptr;
    game::TransitionManager* transition = nullptr;
    game::CameraShakeManager* shake = nullptr;
    game::SplatterBloodUIManager* splatter = nullptr;
    game::PostProcessingManager* post = nullptr;

    GameObject* playerObject = nullptr;
    game::PlayerController* player = nullptr;
    game::MovementController* movement = nullptr;
    game::FlashlightController* flashlight = nullptr;
    game::PlayerInventoryController* inventory = nullptr;
    CharacterBody* character = nullptr;
    Transform* cameraShaker = nullptr;
    Transform* cameraHolder = nullptr;
    Camera* camera = nullptr;
    Animator* bodyAnimator = nullptr;
    Animator* healthAnimator = nullptr;
    GameObject* disableLight = nullptr;
    ui::CanvasGroup* mainCanvas = nullptr;
    ui::CanvasGroup* primaryEventPanel = nullptr;
    ui::CanvasGroup* subCanvas = nullptr;
    ui::Image* healthBar = nullptr;
    ui::Image* interactableImage = nullptr;
    ui::Text* contextName = nullptr;
    ui::Text* rewardText = nullptr;
    ui::Image* pickupImage = nullptr;
    GameObject* comeOutIcon = nullptr;
    GameObject* struggleIcon = nullptr;
    GameObject* joystickIcon = nullptr;
    ui::RectTransform* phoneHandle = nullptr;
    ui::CanvasGroup* closePhoneButton = nullptr;
    GameObject* cameraInspect = nullptr;
    ui::Text* inspectInfo = nullptr;
    GameObject* inspectUI = nullptr;
    GameObject* inspectInfoUI = nullptr;
    GameObject* mapCamera = nullptr;
    // These two go up each time the player has its template built, so a test can tell a fresh copy
    // from a reused one.
    int cancelButtonsBuilt = 0;
    int tutorialsBuilt = 0;

private:
    template <class T>
    T& Manager(const char* name) {
        // Gives each manager an object of its own. The calls in the constructor therefore also set
        // the order in which the managers come up.
        return engine.CreateGameObject(name).AddComponent<T>();
    }

    // One state and no transitions: parameters can be set and read back, but the animator has
    // nowhere to go from Idle. Each call makes a new controller, so the body and health animators
    // share nothing.
    static std::shared_ptr<AnimatorController> Controller(std::vector<AnimatorParameter> parameters) {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = std::move(parameters);
        controller->states = {AnimatorState{.name = "Idle"}};
        return controller;
    }

    GameObject& Child(const char* name, Transform& parent) { return engine.CreateGameObject(name, &parent); }

    // Works from the parts to the whole: components, camera chain, interface, then the controller
    // with its fields pointed at them. The creation scope spans the method, so the controller
    // wakes with its references already set; a new field must be assigned before the method ends.
    void BuildPlayer() {
        Engine::CreationScope batch(engine);  // siblings wake before the controller, as on the template
        GameObject& root = engine.CreateGameObject("Player");
        root.SetLayer(3);
        playerObject = &root;
        character = &root.AddComponent<CharacterBody>();
        character->SetCenter({0, 1, 0});
        inventory = &root.AddComponent<game::PlayerInventoryController>();
        movement = &root.AddComponent<game::MovementController>();
        flashlight = &root.AddComponent<game::FlashlightController>();

        cameraShaker = &Child("Camera Shaker", root.transform()).transform();
        // The shaker alone carries the eye height. The holder and camera below it keep a zero
        // offset, so the camera ends up at 0 + 1.6 + 0 + 0 = 1.6 m, and moving either parent moves
        // the view.
        cameraShaker->SetLocalPosition({0, kEyeHeight, 0});
        cameraHolder = &Child("Camera Holder", *cameraShaker).transform();
        GameObject& view = Child("Main Camera", *cameraHolder);
        view.SetTag("MainCamera");
        camera = &view.AddComponent<Camera>();
        camera->fieldOfView = 70;
        cameraInspect = &Child("Inspect Camera", view.transform());
        cameraInspect->SetActive(false);

        using Kind = AnimatorParameterType;
        bodyAnimator = &root.AddComponent<Animator>();
        // Parameters are found by name, so these must be spelled, spaces included, as the game
        // spells them.
        bodyAnimator->SetController(Controller({{.name = "Locker Hide", .kind = Kind::Bool},
                                                {.name = "Bed Hide", .kind = Kind::Bool},
                                                {.name = "Struggle", .kind = Kind::Trigger},
                                                {.name = "Struggle Speed", .kind = Kind::Float}}));
        disableLight = &Child("Disable Light", root.transform());

        GameObject& ui = Child("Interface", root.transform());
        mainCanvas = &ui.AddComponent<ui::CanvasGroup>();
        GameObject& panel = Child("Action Panel", ui.transform());
        // The interact icon, context name and come-out icon hang under this panel, while the
        // struggle icon, joystick and phone hang directly under the interface. A change to the
        // panel reaches the first three and leaves the others alone.
        primaryEventPanel = &panel.AddComponent<ui::CanvasGroup>();
        subCanvas = &Child("Sub Canvas", ui.transform()).AddComponent<ui::CanvasGroup>();
        GameObject& status = Child("Health", ui.transform());
        healthBar = &status.AddComponent<ui::Image>();
        healthBar->type = ui::ImageType::Filled;
        healthAnimator = &Child("Health Indicator", ui.transform()).AddComponent<Animator>();
        healthAnimator->SetController(Controller({{.name = "Health Rate", .kind = Kind::Float}}));
        interactableImage = &Child("Interact Icon", panel.transform()).AddComponent<ui::Image>();
        contextName = &Child("Context Name", panel.transform()).AddComponent<ui::Text>();
        GameObject& reward = Child("Reward Text", ui.transform());
        rewardText = &reward.AddComponent<ui::Text>();
        // Starts inactive, like the struggle icon, phone, close button and inspect interface
        // below, so finding one of them active means that something turned it on after the build.
        reward.SetActive(false);
        pickupImage = &Child("Pickup Image", ui.transform()).AddComponent<ui::Image>();
        // Here the component is disabled and the object stays active, so a test should look at the
        // image's enabled state.
        pickupImage->SetEnabled(false);
        comeOutIcon = &Child("Come Out", panel.transform());
        struggleIcon = &Child("Struggle", ui.transform());
        struggleIcon->SetActive(false);
        joystickIcon = &Child("Joystick", ui.transform());
        GameObject& handle = Child("Phone", ui.transform());
        phoneHandle = &ui::RectTransform::Of(handle);
        handle.SetActive(false);
        GameObject& close = Child("Close Phone", ui.transform());
        closePhoneButton = &close.AddComponent<ui::CanvasGroup>();
        close.SetActive(false);
        inspectInfo = &Child("Inspect Info Text", ui.transform()).AddComponent<ui::Text>();
        inspectUI = &Child("Inspect UI", ui.transform());
        inspectUI->SetActive(false);
        inspectInfoUI = &Child("Inspect Info", ui.transform());
        // Created at the top level rather than under the player, so it does not follow the
        // player's movement.
        mapCamera = &engine.CreateGameObject("Map Camera");
        gameplay->cameraMapsObject = mapCamera;

        player = &root.AddComponent<game::PlayerController>();
        player->disableStateLightSource = disableLight;
        player->cameraShaker = cameraShaker;
        player->cameraHolder = cameraHolder;
        // The body is the root itself, so turning it turns the camera chain as well.
        player->body = &root.transform();
        player->characterAnimator = bodyAnimator;
        player->statusHealthAnimator = healthAnimator;
        player->healthStatusImage = healthBar;
        player->givingRewardText = rewardText;
        player->interactableImage = interactableImage;
        player->contextNameText = contextName;
        player->pickupUIImage = pickupImage;
        player->mainCanvas = mainCanvas;
        player->primaryEventPanel = primaryEventPanel;
        player->subCanvas = subCanvas;
        player->comeOutIcon = comeOutIcon;
        player->struggleIcon = struggleIcon;
        player->joystickIcon = joystickIcon;
        // The function runs anew for each copy asked for, under the parent it is given.
        player->cancelActionIcon =
            std::make_shared<FunctionTemplate>("Cancel", [this](Engine& e, Transform* parent) -> GameObject& {
                ++cancelButtonsBuilt;
                GameObject& button = e.CreateGameObject("Cancel", parent);
                button.SetActive(false);  // the template's root is inactive; the player activates its copy
                return button;
            });
        player->handphoneHandle = phoneHandle;
        player->closePhoneButton = closePhoneButton;
        // Builds one plain object, left active and without tutorial behaviour; the count shows
        // that it was asked for.
        player->tutorialController = std::make_shared<FunctionTemplate>(
            "Tutorial", [this](Engine& e, Transform* parent) -> GameObject& {
                ++tutorialsBuilt;
                return e.CreateGameObject("Phone Tutorial", parent);
            });
        player->cameraInspectObject = cameraInspect;
        player->inspectInfoText = inspectInfo;
        player->inspectUIObject = inspectUI;
        player->inspectInfoUIObject = inspectInfoUI;
        // Three clearly different colours, amber, blue and black, so a test can tell from a
        // material which highlight was applied.
        player->highlightItemColor = {1, 0.8f, 0.2f, 1};
        player->highlightReactableColor = {0.2f, 0.6f, 1, 1};
        player->lowerBaseHighlightColor = {0, 0, 0, 1};
    }
};

}  // namespace nw::test
