// A takeable item as content makes it: on the item layer with a trigger collider, handing over the
// same record however often it is asked, named in the current language.
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"
#include "game/world/DropableItemController.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::game {
namespace {

// Builds a takeable item from scene JSON through the ContentLibrary, so the tests see what the
// loader and the item's own start-up make of it. The fixture registers the types, writes the scene
// to a scratch folder, builds it, steps one frame and then looks the item up. No language or story
// manager exists at first. The label and icon tests check the result without one, then add the
// manager and ask the same item again.
constexpr const char* kShelf = R"({"objects": [
  {"name": "Medkit", "position": [1, 1, 0], "components": [
     {"type": "BoxCollider", "size": [0.3, 0.14, 0.22]},
     {"type": "DropableItemController", "itemData": {"itemType": "Medkit", "ItemCategoryType": "Common", "stack": 2},
      "mainMeshRenderers": ["Medkit/Box:MeshRenderer"]}],
   "children": [{"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [1, 1, 1]}]}]}]})";

struct DropableItemFixture : ::testing::Test {
    DropableItemFixture() {
        // Registered before the library builds anything, since the scene file names its components
        // by these type names.
        RegisterGameTypes(types);
        folder.Write("scenes/shelf.json", kShelf);
        engine.log.echoToStderr = false;
        library = std::make_unique<content::ContentLibrary>(engine, folder.root(), types);
        library->BuildSceneFile("scenes/shelf.json");
        // The item sets up its layer and its trigger in its own start-up, so it needs a frame
        // before the tests read them.
        engine.Step();
        item = engine.FindObjectOfType<DropableItemController>();
    }
    content::TypeRegistry types;
    nw::test::ScratchContentFolder folder{"dropable"};
    Engine engine;
    // Declared last but one, so it is destroyed before the engine, folder and registry it was
    // constructed with.
    std::unique_ptr<content::ContentLibrary> library;
    // Stays null if the scene produced no item, which is why the tests assert it before use.
    DropableItemController* item = nullptr;
};

TEST_F(DropableItemFixture, AnItemLiesOnTheItemLayerAndHandsOverItsRecordEachTimeItIsAsked) {
    ASSERT_NE(item, nullptr);
    GameObject& medkit = item->gameObject();
    EXPECT_EQ(medkit.layer(), LayerMask::kItem) << "where the take-item ray looks";
    ASSERT_NE(item->collider.Get(), nullptr);
    EXPECT_TRUE(item->collider->isTrigger()) << "it neither blocks the player nor falls";
    // One material, from the single renderer that the scene lists in mainMeshRenderers.
    EXPECT_EQ(item->GetMaterials().size(), 1u);

    // Asked twice: TakeItem copies the record out and changes nothing, so the stack is 2 both
    // times and the object is still there.
    for (int ask = 0; ask < 2; ++ask) {
        const ItemData record = item->TakeItem();
        EXPECT_EQ(record.itemType, ItemType::Medkit);
        EXPECT_EQ(record.ItemCategoryType, ItemCategoryType::Common);
        EXPECT_EQ(record.stack, 2);
        // The scene file does not set this field; the item fills in its own object, and that is
        // what lets the record remove it later.
        EXPECT_EQ(record.dropableObject.Get(), &medkit);
    }
    EXPECT_EQ(item->GetItemType(), ItemType::Medkit);
    // Destroying goes through the record, not the item. After the step the object is gone, so item
    // and medkit must not be used again.
    item->TakeItem().DestroyOnUse();
    engine.Step();
    EXPECT_EQ(engine.Find("Medkit"), nullptr) << "gone once taken";
}

TEST_F(DropableItemFixture, ItsLabelIsTheItemsNameInTheCurrentLanguageElseItsIdentifier) {
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ContextName(), "Medkit") << "no language manager";
    auto& language = engine.CreateGameObject("Language").AddComponent<LanguageManager>();
    // The label is looked up at each call, so the item picks up a translation added after it was
    // made.
    language.languageItemDictionary[ItemType::Medkit] = "Kotak P3K";
    EXPECT_EQ(item->ContextName(), "Kotak P3K");
    language.languageItemDictionary[ItemType::Medkit] = "";
    EXPECT_EQ(item->ContextName(), "Medkit") << "an item without text still has a label";
}

TEST_F(DropableItemFixture, WhileAimedAtItShowsTheTakeIconTheStoryManagerHandsOut) {
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ReactableImage().empty()) << "no story manager, no icon";
    GameObject& managers = engine.CreateGameObject("Managers");
    // The object is inactive while the textures are set, so the manager wakes with both in place
    // and can make its sprites from them.
    managers.SetActive(false);
    DataManager& data = managers.AddComponent<DataManager>();
    data.interactSpriteTexture = GeneratedTexture::InteractIcon;
    data.takeItemSpriteTexture = GeneratedTexture::TakeIcon;
    managers.SetActive(true);
    // Nothing told the item about the manager, so it finds the icon at the time of the call and
    // not when it was made.
    const ui::Sprite icon = item->ReactableImage();
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(icon.texture->name(), "TakeIcon");
    // The two icons differ, so an item showing the general interact icon by mistake would have
    // failed the check above.
    EXPECT_EQ(DataManager::Instance()->interactSprite.texture->name(), "InteractIcon");
}

}  // namespace
}  // namespace nw::game
