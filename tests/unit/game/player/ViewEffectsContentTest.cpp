// The camera and screen effects configured from a scene file: every configured field by its name.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "game/GameTypes.h"
#include "game/player/BloodUIManager.h"
#include "game/player/CameraShakeManager.h"
#include "game/player/LookAtTrigger.h"
#include "game/player/OutOfBoundDetection.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/SplatterBloodUIManager.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::game {
namespace {

// Writes a scene and a template to a scratch folder, builds them through ContentLibrary, then
// reads the values back from the live components. The JSON keys are spelled exactly like the
// members read below, so a member and its key in content have to be renamed together.
TEST(ViewEffectsContent, EveryEffectIsConfiguredByItsFieldNames) {
    test::ScratchContentFolder folder("viewfx");
    // The template needs a file of its own because the scene refers to it by path four times: as
    // the trigger object, as the blood image and twice as a splatter.
    folder.Write("templates/blood.json",
                 R"({"object": {"name": "Blood", "components": [{"type": "CanvasGroup"}]}})");
    folder.Write("scenes/effects.json", R"({"objects": [
        {"name": "Player", "children": [{"name": "CameraShaker"}],
         "components": [{"type": "LookAtBackTrigger", "tolerance": 50, "triggerObject": "templates/blood.json",
                         "mainScene": "Root"}]},
        {"name": "Root"},
        {"name": "Volume", "components": [{"type": "PostProcessVolume",
            "profile": {"vignette": {"intensity": 0.4}, "depthOfField": {"focusDistance": 6}}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Overlays", "components": [{"type": "RectTransform"}]},
                      {"name": "Splatters", "components": [{"type": "RectTransform"}]}]},
        {"name": "Managers", "components": [
            {"type": "CameraShakeManager", "cameraShaker": "Player/CameraShaker"},
            {"type": "PostProcessingManager", "postProcessVolume": "Volume", "easeType": "easeInOutSine"},
            {"type": "BloodUIManager", "bloodUICanvas": "Canvas/Overlays",
             "bloodDatas": [{"image": "templates/blood.json", "bloodType": "Dying"}]},
            {"type": "SplatterBloodUIManager", "splatterUIcanvas": "Canvas/Splatters",
             "bloodDatas": ["templates/blood.json", "templates/blood.json"]}]},
        {"name": "Void", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "OutOfBoundDetection"}]}
    ]})");
    content::TypeRegistry types;
    // Registration comes before the build so that names such as "CameraShakeManager" in the scene
    // can be resolved to component types.
    RegisterGameTypes(types);
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, folder.root(), types);
    // No frame is stepped after this call, so everything checked below has to be in place when the
    // build returns.
    library.BuildSceneFile("scenes/effects.json");

    const auto* shake = CameraShakeManager::Instance();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->cameraShaker->gameObject().name(), "CameraShaker");

    const auto* post = PostProcessingManager::Instance();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->easeType, EaseType::easeInOutSine);
    EXPECT_FLOAT_EQ(post->defaultIntensityOfVignette, 0.4f) << "the volume was set before its creation step";
    // The 6 is the profile's focusDistance, despite the member's name.
    EXPECT_FLOAT_EQ(post->defaultFocalLenghtDepthOfField, 6);

    const auto* blood = BloodUIManager::Instance();
    ASSERT_NE(blood, nullptr);
    // Asserted rather than expected, since the next lines index the first record.
    ASSERT_EQ(blood->bloodDatas.size(), 1u);
    EXPECT_EQ(blood->bloodDatas[0].bloodType, BloodType::Dying);
    EXPECT_NE(blood->bloodDatas[0].image, nullptr);
    EXPECT_EQ(blood->bloodUICanvas->gameObject().name(), "Overlays");

    const auto* splatter = SplatterBloodUIManager::Instance();
    ASSERT_NE(splatter, nullptr);
    // The same template path listed twice stays two entries; the list is not reduced to distinct
    // ones.
    EXPECT_EQ(splatter->bloodDatas.size(), 2u);
    EXPECT_EQ(splatter->splatterUIcanvas->gameObject().name(), "Splatters");

    const auto* trigger = engine.FindObjectOfType<LookAtBackTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->tolerance, 50);
    EXPECT_NE(trigger->triggerObject, nullptr);
    EXPECT_EQ(trigger->mainScene->gameObject().name(), "Root");
    // This component has no configured fields in the scene, so its presence is all there is to
    // check.
    EXPECT_NE(engine.FindObjectOfType<OutOfBoundDetection>(), nullptr);
}

}  // namespace
}  // namespace nw::game
