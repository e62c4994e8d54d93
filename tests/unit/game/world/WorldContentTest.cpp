// The pick-up and inspect kinds configured from a scene file: every configured field by its name.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "game/GameTypes.h"
#include "game/world/InteractPickupBodyBagBase.h"
#include "game/world/InteractPickupChemicalBase.h"
#include "game/world/InteractPlayableIncludePlayerInspect.h"
#include "game/world/InteractUIPickupBase.h"
#include "game/world/NoticeInteractUIJumpscarePickupBase.h"
#include "game/world/ReactableController.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::game {
namespace {

// Turns a scene text into live components and compares their members with the values written
// there. The JSON goes to a scratch folder, the registry maps type names to classes, the library
// builds the scene from its path, and the objects are then looked up by component type. References
// between objects are written as paths and must have become pointers by the time the build
// returns. No frames are run, so the checks see the state right after creation.
TEST(WorldContent, EveryKindIsConfiguredByItsFieldNames) {
    test::ScratchContentFolder folder("world");
    // Both files have to be on disk before the build, since the scene names this template by its
    // path relative to the folder root.
    folder.Write("templates/scare.json", R"({"object": {"name": "Scare"}})");
    // Reference paths start at a root object's name. "Bottle/Glass" leads to a child listed after
    // the component that names it, "Memory" to another root, and "Bag" and "Poster" to the
    // component's own object. The field's type picks what is taken from the target: a renderer, an
    // animator, a director or the object itself.
    folder.Write("scenes/props.json", R"({"objects": [
        {"name": "Bottle", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"},
            {"type": "InteractPickupChemicalBase", "mainMeshRenderers": ["Bottle/Glass"],
             "activeOnPick": "Bottle/Glow", "isActiveOnPick": true, "freezePositionPoint": {"y": true},
             "adjustPickRotation": [0, 90, 0], "adjustPickPosition": [0, 1.1, 0], "objectPickedRange": 0.9,
             "objectPickableStringId": "NoteKimia"}],
         "children": [{"name": "Glass", "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}]},
                      {"name": "Glow"}]},
        {"name": "Chart", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"},
            {"type": "InteractUIPickupBase", "spriteTexture": "Stains"}]},
        {"name": "Warning", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"},
            {"type": "NoticeInteractUIJumpscarePickupBase", "spriteTexture": "Grime",
             "messageStringId": "Message_Notice_Pickup_NoteSmoon", "spawnObject": "templates/scare.json"}]},
        {"name": "Bag", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}, {"type": "Animator"},
            {"type": "InteractPickupBodyBagBase", "animator": "Bag"}]},
        {"name": "Memory", "components": [{"type": "IncludePlayerPlayableDirectorController"}]},
        {"name": "Diary", "components": [{"type": "InteractPlayableIncludePlayerInspect", "directorController": "Memory",
            "distanceInspectPlacement": 0.3, "inspectItemStringId": "Newspaper"}]},
        {"name": "Poster", "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": [0.7, 0.7, 0.6]},
            {"type": "ReactableController", "mainMeshRenderers": ["Poster"]}]}
    ]})");
    // Declared before the engine and the library, so it is destroyed after them; loaded content
    // points into the registry.
    content::TypeRegistry types;
    RegisterGameTypes(types);
    Engine engine;
    engine.log.echoToStderr = false;
    content::ContentLibrary library(engine, folder.root(), types);
    library.BuildSceneFile("scenes/props.json");

    const auto* bottle = engine.FindObjectOfType<InteractPickupChemicalBase>();
    // An assertion rather than an expectation, as the lines below dereference the pointer.
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->mainMeshRenderers.size(), 1u);
    EXPECT_EQ(bottle->activeOnPick->name(), "Glow");
    EXPECT_FALSE(bottle->activeOnPick->activeSelf()) << "hidden until carried";
    EXPECT_TRUE(bottle->freezePositionPoint.y);
    // The scene gives only "y" for this field, so an axis left out has to stay false.
    EXPECT_FALSE(bottle->freezePositionPoint.x);
    // The scene holds Euler degrees and the member a rotation, so the two are compared by the
    // angle between them, with a small tolerance for the conversion.
    EXPECT_LT(math::Angle(bottle->adjustPickRotation, math::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(bottle->adjustPickPosition, Vector3(0, 1.1f, 0));
    EXPECT_FLOAT_EQ(bottle->objectPickedRange, 0.9f);
    EXPECT_EQ(bottle->objectPickableStringId, ObjectPickable::NoteKimia);

    // The JSON key is "spriteTexture", but the value lands in generatedSpriteTexture; renaming
    // either side must keep that link.
    EXPECT_EQ(engine.FindObjectOfType<InteractUIPickupBase>()->generatedSpriteTexture,
              GeneratedTexture::Stains);
    const auto* warning = engine.FindObjectOfType<NoticeInteractUIJumpscarePickupBase>();
    EXPECT_EQ(warning->generatedSpriteTexture, GeneratedTexture::Grime);
    EXPECT_EQ(warning->messageStringId, MessageStringId::Message_Notice_Pickup_NoteSmoon);
    // The path in the scene has become a loaded template; nothing is spawned from it here.
    EXPECT_NE(warning->spawnObject, nullptr);
    EXPECT_NE(engine.FindObjectOfType<InteractPickupBodyBagBase>()->animator, nullptr);

    const auto* diary = engine.FindObjectOfType<InteractPlayableIncludePlayerInspect>();
    EXPECT_EQ(diary->directorController->gameObject().name(), "Memory");
    EXPECT_FLOAT_EQ(diary->distanceInspectPlacement, 0.3f);
    EXPECT_EQ(diary->inspectItemStringId, InspectItemStringId::Newspaper);
    // The one renderer listed for Poster yields one material, which shows that the list was
    // resolved to the component on the same object.
    EXPECT_EQ(engine.FindObjectOfType<ReactableController>()->GetMaterials().size(), 1u);
}

}  // namespace
}  // namespace nw::game
