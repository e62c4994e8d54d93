// The player as content configures it: its references, templates and colours, and the operations
// buttons call by name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/ContentLibrary.h"
#include "engine/content/OperationRef.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameTypes.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/states/PlayerBaseState.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::game {
namespace {

// A file that cannot be opened yields an empty string rather than an error here, so a wrong path
// shows up only later, when the text is used.
std::string ShippedFile(const std::string& relative) {
    std::ifstream in(std::string(NIGHTWARD_CONTENT_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayerControllerContent, AScenesPlayerGetsItsRigInterfaceTemplatesAndColours) {
    RegisterGameTypes();
    test::ScratchContentFolder folder("player");
    // The input actions are the shipped ones, copied to the same relative path in the scratch
    // folder, while the scene and the template are written by the test.
    folder.Write(std::string(PlayerInputAction::kAssetPath),
                 ShippedFile(std::string(PlayerInputAction::kAssetPath)));
    folder.Write("templates/cancel.json", R"({"object": {"name": "Cancel", "active": false}})");
    // References are object paths from the scene's root; a suffix such as ":CanvasGroup" names a
    // component on that object. One canvas serves as both mainCanvas and subCanvas. The two
    // colours use the two accepted spellings, hex text and a list of floats.
    folder.Write("scenes/player.json", R"({"objects": [
        {"name": "Player", "components": [
            {"type": "CharacterBody"},
            {"type": "PlayerController", "cameraShaker": "Player/Shaker", "cameraHolder": "Player/Shaker/Holder",
             "body": "Player", "mainCanvas": "Player/UI:CanvasGroup", "subCanvas": "Player/UI:CanvasGroup",
             "joystickIcon": "Player/UI/Joystick", "cancelActionIcon": "templates/cancel.json",
             "highlightItemColor": "#ff8800", "lowerBaseHighlightColor": [0.1, 0.1, 0.1]}],
         "children": [
            {"name": "Shaker", "position": [0, 1.6, 0], "children": [
                {"name": "Holder", "children": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]}]},
            {"name": "UI", "components": [{"type": "CanvasGroup"}], "children": [{"name": "Joystick"}]}]}]})");
    Engine engine;
    engine.log.echoToStderr = false;
    engine.AddService<InputService>(engine);
    content::ContentLibrary library(engine, folder.root());
    library.BuildSceneFile("scenes/player.json");

    auto* player = engine.FindObjectOfType<PlayerController>();
    // Stops the test here, because the checks below dereference the pointer.
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->mainCamera, nullptr) << "found under cameraHolder";
    EXPECT_EQ(player->mainCamera->gameObject().name(), "Main Camera");
    EXPECT_NE(player->mainCanvas, nullptr);
    // Compared exactly: 0x88 is 136, so green must be 136 / 255, about 0.533.
    EXPECT_EQ(player->highlightItemColor.g, 0x88 / 255.f);
    EXPECT_EQ(player->lowerBaseHighlightColor.r, 0.1f);
    // The template is authored inactive, and the check asks only that a child named "Cancel"
    // exists under subCanvas, not that it is showing.
    player->InteractPickupPlayer(nullptr);
    EXPECT_NE(player->subCanvas->transform().Find("Cancel"), nullptr)
        << "the cancel button from its template";

    // The text gives a type and a method but no object, so Invoke has to reach the scene's player
    // by itself. A failed call ends the test before the state is compared.
    ASSERT_TRUE(
        content::OperationRef::Parse("PlayerController.DisablePlayer", content::TypeRegistry::Program())
            .Invoke());
    EXPECT_EQ(player->currentState, player->disableState.get());
    ASSERT_TRUE(
        content::OperationRef::Parse("PlayerController.EnablePlayer", content::TypeRegistry::Program())
            .Invoke());
    EXPECT_EQ(player->currentState, player->controlState.get());
}

}  // namespace
}  // namespace nw::game
