// Drawers and the takeable kinds, used by a player the way one plays: "e" uses what it aims at, "f"
// takes the item it aims at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/InteractItemSpawnerDrawerBase.h"
#include "game/world/InteractLockableItemSpawnerDrawerBase.h"
#include "game/world/ItemPoint.h"
#include "game/world/NoticeDropableItemController.h"
#include "tests/support/PlayerRig.h"

namespace nw::game {
namespace {

using nw::test::kEyeHeight;

// Builds a template that makes a new medkit under the given parent each time it is instantiated.
// The collider gives the take ray something to hit, and the record holds a single medkit, so one
// take raises the stack by one.
TemplateRef Medkit() {
    return std::make_shared<FunctionTemplate>("Medkit", [](Engine& e, Transform* parent) -> GameObject& {
        GameObject& item = e.CreateGameObject("Medkit", parent);
        item.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
        item.AddComponent<DropableItemController>().itemData = {
            ItemType::Medkit, ItemCategoryType::Common, 1, {}};
        return item;
    });
}

// Puts a player and a drawer in one engine. The engine is declared before the rig because the rig
// is built from it, and members are destroyed in reverse order, so the rig goes first.
struct DrawerFixture : ::testing::Test {
    // A drawer front in the view 1 m ahead with its one point 0.4 m behind the front, holding a medkit.
    template <class Drawer = InteractItemSpawnerDrawerBase>
    Drawer& MakeDrawer(DrawerSoundType sound = DrawerSoundType::WOOD) {
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject("Drawer");
        object.transform().SetPosition({0, kEyeHeight, 1});
        object.AddComponent<BoxCollider>().SetSize({0.6f, 0.3f, 0.05f});
        GameObject& point = engine.CreateGameObject("ItemPoint", &object.transform());
        // The point is a child of the front, so 0.4 is measured from the front at 1 and the item
        // lies at depth 1.4, behind the front as seen by the player.
        point.transform().SetLocalPosition({0, 0, 0.4f});
        point.AddComponent<ItemPoint>();
        auto& drawer = object.AddComponent<Drawer>();
        // The drawer collects its child points itself, so the point must already be its child. One
        // medkit for one point leaves the drawer exactly full.
        drawer.automaticItemPoint = true;
        drawer.soundType = sound;
        drawer.preAddItems = {Medkit()};
        return drawer;
    }
    int Medkits() const { return rig.inventory->medkitInventory.stack; }

    Engine engine;
    test::PlayerRig rig{engine};
};

TEST_F(DrawerFixture, AShutDrawerHidesItsItemsFromTheTakeItemRay) {
    auto& drawer = MakeDrawer();
    rig.Wait(0.6);  // a drawer's first use waits out its cooldown too
    rig.Press("f");
    EXPECT_EQ(Medkits(), 0) << "shut: out of reach";
    rig.Press("e");
    EXPECT_FALSE(drawer.isClosed);
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_TRUE(drawer.isClosed);
    // Pressed straight after the drawer shuts, without a wait: the cooldown is for using the
    // drawer, and the item must be out of reach at once.
    rig.Press("f");
    EXPECT_EQ(Medkits(), 0) << "shut again: hidden again";
    rig.Wait(0.6);
    rig.Press("e");
    rig.Press("f");
    EXPECT_EQ(Medkits(), 1) << "open: taken";
    // Taking the item removes it from the drawer's list and also frees its point. Both must change
    // together, or the drawer would count a point as used with nothing on it.
    EXPECT_TRUE(drawer.dropableItemControllers.empty());
    EXPECT_FALSE(drawer.spawnPointDatas[0].isPointUsed);
}

TEST_F(DrawerFixture, AnItemAFullStackRefusedStaysTheDrawersAndHidesWhenItShuts) {
    auto& drawer = MakeDrawer();
    // Five medkits fill the stack, so the sixth, the one in the drawer, is refused.
    for (int i = 0; i < 5; ++i) rig.inventory->SetInventory(ItemType::Medkit, ItemCategoryType::Common);
    ASSERT_EQ(Medkits(), 5);
    rig.Wait(0.6);
    rig.Press("e");
    rig.Press("f");
    EXPECT_EQ(Medkits(), 5) << "refused";
    ASSERT_EQ(drawer.dropableItemControllers.size(), 1u) << "still in the drawer";
    EXPECT_TRUE(drawer.spawnPointDatas[0].isPointUsed);
    rig.Wait(0.6);
    rig.Press("e");
    ASSERT_TRUE(drawer.isClosed);
    // Emptying the stack removes the other reason for a refusal. A count of 0 after the press then
    // shows that the shut drawer hides the item.
    rig.inventory->medkitInventory.stack = 0;
    rig.Press("f");
    EXPECT_EQ(Medkits(), 0) << "shut: out of reach again";
}

TEST_F(DrawerFixture, DrawersSoundByTheirKindAndIgnoreUsesWithinTheCooldown) {
    struct Case {
        DrawerSoundType type;
        const char* open;
        const char* close;
    };
    for (const Case& c : {Case{DrawerSoundType::METAL, "SFX_DrawerMetalOpen", "SFX_DrawerMetalClose"},
                          Case{DrawerSoundType::WOOD, "SFX_DrawerWoodOpen", "SFX_DrawerWoodClose"},
                          Case{DrawerSoundType::NO_SOUND, nullptr, nullptr}}) {
        auto& drawer = MakeDrawer(c.type);
        rig.Wait(0.6);
        // The log is cleared for each kind, so the counts below belong to this drawer alone.
        rig.lines.clear();
        drawer.Interact(rig.player);
        // If this use counted, the drawer would be shut again and the next check would fail. The
        // single open sound later confirms that the ignored use was silent too.
        drawer.Interact(rig.player);  // at once again: ignored
        EXPECT_FALSE(drawer.isClosed) << EnumName(c.type);
        rig.Wait(0.6);
        drawer.Interact(rig.player);
        EXPECT_TRUE(drawer.isClosed);
        if (c.open) {
            EXPECT_EQ(rig.LoggedCount(c.open), 1u);
            EXPECT_EQ(rig.LoggedCount(c.close), 1u);
        } else {
            // Both the metal and the wood names begin with this text, so one count rules out all
            // four sounds.
            EXPECT_EQ(rig.LoggedCount("SFX_Drawer"), 0u) << "silent";
        }
        // The next drawer is built at the same place, so this one is removed and a frame is run
        // before the loop goes on.
        nw::Destroy(&drawer.gameObject());
        rig.Frame();
    }
}

TEST_F(DrawerFixture, ALockedDrawerWantsItsKeyOnceThenOpensOnTheNextUse) {
    auto& drawer = MakeDrawer<InteractLockableItemSpawnerDrawerModifierGameObject>();
    GameObject& shown = engine.CreateGameObject("Shown");
    GameObject& hidden = engine.CreateGameObject("Hidden");
    drawer.isLocked = true;
    drawer.itemTypeAsKey = ItemType::CommonKey;
    drawer.gameObjectsModifier.enableGameObjects = {shown};
    drawer.gameObjectsModifier.disableGameObjects = {hidden};
    // Starts switched off, so that the refusal switching it on can be seen. The hidden object
    // starts on for the same reason.
    shown.SetActive(false);
    rig.Wait(0.6);

    rig.Press("e");
    EXPECT_TRUE(drawer.isLocked);
    EXPECT_EQ(rig.LoggedCount("Notice:"), 1u) << "says the key is missing";
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    // Switched back on by hand. If the second refusal changed the scene again, it would be off
    // afterwards.
    hidden.SetActive(true);
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_EQ(rig.LoggedCount("Notice:"), 2u);
    EXPECT_TRUE(hidden.activeSelf()) << "the scene changes on the first refusal only";

    bool accepted = false;
    rig.inventory->SetInventory({ItemType::CommonKey, ItemCategoryType::Primary, 1, {}}, accepted);
    ASSERT_TRUE(accepted);
    rig.Wait(0.6);
    // With the key held, this use only unlocks: the key is spent and the drawer stays shut.
    // Opening takes a further use after the cooldown.
    rig.Press("e");
    EXPECT_FALSE(drawer.isLocked);
    EXPECT_TRUE(drawer.isClosed) << "unlocking does not open it";
    EXPECT_NE(drawer.openedLockAudioSource.Get(), nullptr);
    EXPECT_EQ(rig.inventory->commonKeyInventory.stack, 0) << "used up";
    rig.Wait(0.6);
    rig.Press("e");
    EXPECT_FALSE(drawer.isClosed);
}

TEST_F(DrawerFixture, TheRequireItemsItemChangesTheSceneWhenTheLastMissingItemIsTaken) {
    FlagData step;
    step.memoFlag = MemoFlag::GotoPharmacy;
    step.itemRequires = {ItemType::OfficeKey, ItemType::MortuaryKey};
    rig.Frame();  // the story manager's own start first: it rebuilds its records
    DataManager& data = *DataManager::Instance();
    data.playerController = rig.player;
    data.memoDatas = {step};
    // The dictionary maps a flag to its index in the list above, which holds just this one step,
    // so the index is 0.
    data.memoDataDictionary[MemoFlag::GotoPharmacy] = 0;
    data.SwitchFlag(MemoFlag::GotoPharmacy, false);
    // The step carries the list of required items. Without a current step there would be nothing
    // to complete, so the test stops here.
    ASSERT_NE(data.currentFlag(), nullptr);

    GameObject& revealed = engine.CreateGameObject("Revealed");
    revealed.SetActive(false);
    // Makes a key that can be taken, at eye height and 1 m ahead, shifted sideways by x. Each key
    // reveals the same object, so it does not matter which one is taken last.
    auto fragment = [&](ItemType type, float x) -> auto& {
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject(std::string(EnumName(type)));
        object.transform().SetPosition({x, kEyeHeight, 1});
        object.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
        auto& item =
            object.AddComponent<NoticeDropableItemCheckRequireItemAndModificationGameObjectController>();
        item.itemData = {type, ItemCategoryType::Primary, 1, {}};
        item.gameObjectsModifier.enableGameObjects = {revealed};
        return item;
    };
    fragment(ItemType::OfficeKey, 0);
    // At 3 to the side this key is out of the player's aim, so the first press can take only the
    // office key.
    fragment(ItemType::MortuaryKey, 3);
    rig.Frame();

    rig.Press("f");
    EXPECT_FALSE(revealed.activeSelf()) << "one of two held: nothing yet";
    EXPECT_TRUE(rig.Logged("Notice:"));
    // Brings the second key to where the first one was. Taking it leaves no required item missing,
    // and only then does the object appear.
    engine.Find("MortuaryKey")->transform().SetPosition({0, kEyeHeight, 1});
    rig.Frame();
    rig.Press("f");
    EXPECT_TRUE(revealed.activeSelf()) << "the last one completes the set";
}

}  // namespace
}  // namespace nw::game
