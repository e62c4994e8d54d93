// The player's sibling components as content configures them: every configured field by its own
// name, sound clips by path, and their creation steps running before the player controller's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/CharacterBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/GameTypes.h"
#include "game/player/FlashlightController.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/states/FlashlightBaseState.h"
#include "game/player/states/MovementBaseState.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"
#include "tests/unit/game/player/SiblingTestKit.h"

namespace nw::game {
namespace {

// Stands in for the player controller: at its creation step it already switches the siblings' states
// and reads the inventory, as the controller does.
struct ControllerProbe final : Component {
    // Written during the creation step and read by the test afterwards, because a check made later
    // could not tell which component woke first.
    bool movementReady = false, flashlightReady = false, inventoryReady = false;
    // Each sibling is used here without waiting for a frame, so this works only if its own
    // creation step has already built its states or entries.
    void Awake() override {
        auto* movement = GetComponent<MovementController>();
        movement->EnableMovementState();
        // The null test matters: before the states exist both sides could be null and compare
        // equal, which would pass for ready.
        movementReady =
            movement->currentState() && movement->currentState() == movement->movementEnableState();
        auto* flashlight = GetComponent<FlashlightController>();
        flashlight->SwitchOffState(false);
        // The same two-part check as for movement: a current state exists, and it is the off state
        // just asked for.
        flashlightReady = flashlight->flashlightBaseState() &&
                          flashlight->flashlightBaseState() == flashlight->flashlightOffState();
        // A missing entry gives null here, so a non-null answer shows that the inventory has
        // filled its dictionary.
        inventoryReady =
            GetComponent<PlayerInventoryController>()->FindInventoryData(ItemType::Flashlight) != nullptr;
    }
};

// ControllerProbe comes first in the player's list, ahead of the siblings it relies on, so list
// order alone would wake it too early. References join an object path and a component type with a
// colon, and some point forward, such as the movement controller's Animator, which is listed after
// it. The battery and energy drink entries are left out, so the scene must also build with
// unconfigured slots.
constexpr const char* kPlayerScene = R"({"objects": [
  {"name": "HUD", "children": [
    {"name": "Stamina", "components": [{"type": "Image"}]},
    {"name": "Battery", "components": [{"type": "Image"}]},
    {"name": "FlashlightSlot", "components": [{"type": "Animator"}]},
    {"name": "HandphoneSlot", "components": [{"type": "Animator"}]},
    {"name": "MedkitSlot", "components": [{"type": "Animator"}], "children": [
      {"name": "Count", "components": [{"type": "Text"}]},
      {"name": "WatchAds", "components": [{"type": "Text"}]}]},
    {"name": "KeySlot", "components": [{"type": "Animator"}], "children": [
      {"name": "Count", "components": [{"type": "Text"}]}]}]},
  {"name": "PostProcessing", "components": [
    {"type": "PostProcessVolume", "profile": {"vignette": {"intensity": 0.42}}},
    {"type": "PostProcessingManager", "postProcessVolume": "PostProcessing:PostProcessVolume"}]},
  {"name": "Player", "components": [
    {"type": "ControllerProbe"},
    {"type": "CharacterBody", "center": [0, 1, 0]},
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "MovementController", "playerCameraTransform": "Player/Main Camera",
     "characterAnimator": "Player:Animator", "staminaImage": "HUD/Stamina:Image",
     "stepLeft": "sounds/step.json", "stepRight": "sounds/step.json",
     "highFOV": 80, "defaultFOV": 55, "fovChangeSpeed": 4},
    {"type": "Animator"},
    {"type": "FlashlightController", "flashLight": "Player/Main Camera/Beam:Light",
     "flashlightBatteryImage": "HUD/Battery:Image", "flashlightSource": "Player:AudioSource",
     "onSwitchClip": "sounds/step.json", "offSwitchClip": "sounds/step.json", "rechargeClip": "",
     "blinkingClip": "sounds/step.json", "glareAttackClip": "sounds/step.json"},
    {"type": "PlayerInventoryController",
     "flashlightInventory": {"animator": "HUD/FlashlightSlot:Animator"},
     "handphoneInventory": {"animator": "HUD/HandphoneSlot:Animator"},
     "medkitInventory": {"animator": "HUD/MedkitSlot:Animator", "stackText": "HUD/MedkitSlot/Count:Text",
                         "watchAdsObject": "HUD/MedkitSlot/WatchAds:Text"},
     "commonKeyInventory": {"animator": "HUD/KeySlot:Animator", "stackText": "HUD/KeySlot/Count:Text"}}],
   "children": [{"name": "Main Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}],
                 "children": [{"name": "Beam", "components": [
                   {"type": "Light", "lightType": "Spot", "intensity": 12, "spotAngle": 44, "innerSpotAngle": 30}]}]}]}]})";

TEST(PlayerSiblingsContent, AScenePlayerIsConfiguredByFieldNameAndWakesItsSiblingsFirst) {
    content::TypeRegistry types;
    RegisterGameTypes(types);
    // The probe is a test type that RegisterGameTypes does not know. It must be registered under
    // the name the scene uses before the scene is built.
    types.Component<ControllerProbe>("ControllerProbe");
    nw::test::ScratchContentFolder folder("siblings");
    folder.Write("scenes/player.json", kPlayerScene);
    folder.Write("sounds/step.json", R"({"type": "SoundRecipe", "duration": 0.05,
        "layers": [{"wave": "Sine", "frequency": 200, "gain": 0.5}]})");
    // The library reads from the scratch folder, so the project's real input actions are copied
    // into it. If the source could not be opened, the copy would simply be empty.
    std::ifstream actions(std::filesystem::path(NIGHTWARD_CONTENT_DIR) / "input/PlayerInputAction.json");
    std::stringstream text;
    text << actions.rdbuf();
    folder.Write("input/PlayerInputAction.json", text.str());

    Engine engine;
    test::LogLines log(engine);
    content::ContentLibrary library(engine, folder.root(), types);
    library.BuildSceneFile("scenes/player.json");
    // One frame is enough for the first updates, which the checks on the beam and on the live
    // vignette depend on.
    engine.Step();

    auto* probe = engine.FindObjectOfType<ControllerProbe>();
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->movementReady);
    EXPECT_TRUE(probe->flashlightReady);
    EXPECT_TRUE(probe->inventoryReady);

    auto* movement = engine.FindObjectOfType<MovementController>();
    // The scene sets neither playerCamera nor characterController. The component finds them
    // itself, one through the configured camera transform and the other on its own object.
    EXPECT_EQ(movement->playerCamera, engine.FindObjectOfType<Camera>());
    EXPECT_EQ(movement->characterController, movement->GetComponent<CharacterBody>());
    EXPECT_EQ(movement->characterAnimator, movement->GetComponent<Animator>());
    // Must hold before the name is read through the pointer. The name is the clip's content path,
    // as written in the scene.
    ASSERT_NE(movement->stepLeft, nullptr);
    EXPECT_EQ(movement->stepLeft->name(), "sounds/step.json");
    // Both fields give the same path, and equal pointers show that they share one loaded clip.
    EXPECT_EQ(movement->stepRight, movement->stepLeft) << "a clip is read once";
    EXPECT_EQ(movement->highFOV, 80);
    EXPECT_EQ(movement->defaultFOV, 55);
    EXPECT_EQ(movement->fovChangeSpeed, 4);
    EXPECT_EQ(movement->staminaImage, engine.Find("Stamina")->GetComponent<ui::Image>());

    auto* flashlight = engine.FindObjectOfType<FlashlightController>();
    // These three values are not set on the controller. They are taken from the Beam light in the
    // scene: intensity 12, innerSpotAngle 30 and spotAngle 44.
    EXPECT_EQ(flashlight->maximumFlashlightIntensity, 12);
    EXPECT_EQ(flashlight->initializeLightInnerSpot, 30);
    EXPECT_EQ(flashlight->initializeLightOuterSpot, 44);
    EXPECT_EQ(flashlight->flashlightSource, flashlight->GetComponent<AudioSource>());
    EXPECT_EQ(flashlight->flashlightBatteryImage, engine.Find("Battery")->GetComponent<ui::Image>());
    EXPECT_NE(flashlight->onSwitchClip, nullptr);
    EXPECT_EQ(flashlight->rechargeClip, nullptr) << "an empty path is no clip";
    // Find skips inactive objects, so no result means that the beam's object has been switched
    // off.
    EXPECT_FALSE(engine.Find("Beam")) << "off after the first frame";

    auto* inventory = engine.FindObjectOfType<PlayerInventoryController>();
    // These references lead to children of the slots, and two of those children share the name
    // Count. The full path in the scene is what tells them apart.
    EXPECT_NE(inventory->medkitInventory.stackText, nullptr);
    EXPECT_NE(inventory->medkitInventory.watchAdsObject, nullptr);
    EXPECT_NE(inventory->commonKeyInventory.stackText, nullptr);
    for (const char* slot : {"FlashlightSlot", "HandphoneSlot", "MedkitSlot", "KeySlot"})
        EXPECT_FALSE(engine.Find(slot)) << slot << " is hidden until its item is taken";

    auto* post = PostProcessingManager::Instance();
    ASSERT_NE(post, nullptr);
    // The default keeps the profile's 0.42 although the live value has already moved to 0.3 within
    // the first frame. So the default must be recorded before stamina starts to drive the
    // vignette, or 0.3 would be taken for it.
    EXPECT_FLOAT_EQ(post->defaultIntensityOfVignette, 0.42f);
    EXPECT_FLOAT_EQ(post->postProcessVolume->profile.vignette->intensity, 0.3f) << "full stamina";
}

}  // namespace
}  // namespace nw::game
