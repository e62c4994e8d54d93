// Spawners and the spawn manager: where items land, how many keys, and what taking one frees.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/DropableItemController.h"
#include "game/world/InteractLockableDoorBase.h"
#include "game/world/ItemPoint.h"
#include "game/world/ItemSpawnerBase.h"
#include "game/world/SpawnItemManager.h"

namespace nw::game {
namespace {

TemplateRef ItemTemplate(ItemType type) {
    return std::make_shared<FunctionTemplate>(
        std::string(EnumName(type)), [type](Engine& e, Transform* parent) -> GameObject& {
            GameObject& item = e.CreateGameObject("Item", parent);
            item.AddComponent<BoxCollider>().SetSize(Vector3(0.1f));
            item.AddComponent<DropableItemController>().itemData.itemType = type;
            return item;
        });
}

struct SpawnFixture : ::testing::Test {
    SpawnFixture() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Error) errors.emplace_back(line);
        });
    }

    // A spawner with `points` ItemPoint children that it collects itself.
    ItemSpawnerBase& Spawner(const std::string& name, int points, std::vector<ItemType> allowed,
                             std::vector<TemplateRef> preAdd = {}) {
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject(name);
        for (int i = 0; i < points; ++i)
            engine.CreateGameObject("ItemPoint", &object.transform()).AddComponent<ItemPoint>();
        auto& spawner = object.AddComponent<ItemSpawnerBase>();
        spawner.automaticItemPoint = true;
        spawner.allowedItemTypes = std::move(allowed);
        spawner.preAddItems = std::move(preAdd);
        return spawner;
    }

    static std::map<ItemType, int> Count(const ItemSpawnerBase& spawner) {
        std::map<ItemType, int> count;
        for (const auto& item : spawner.dropableItemControllers) ++count[item->GetItemType()];
        return count;
    }

    Engine engine;
    std::vector<std::string> errors;
};

TEST_F(SpawnFixture, ImportantItemsOnceAKeyPerCommonKeyDoorAndNoCommonItemsOnAFullSpawner) {
    // Three doors open with a common key (one of them the jumpscare kind), one with the office key.
    engine.CreateGameObject("Door").AddComponent<InteractLockableDoorUsingKeyController>();
    engine.CreateGameObject("Door").AddComponent<InteractLockableDoorUsingKeyController>();
    engine.CreateGameObject("Door").AddComponent<InteractLockableDoorUsingKeyAnimatorJumpscareController>();
    engine.CreateGameObject("OfficeDoor").AddComponent<InteractLockableDoorUsingKeyController>().keyType =
        ItemType::OfficeKey;
    // Whichever order the shuffle gives, the fragment and the keys fill the first spawner completely.
    ItemSpawnerBase& office = Spawner("Office", 2, {ItemType::FragmentA, ItemType::CommonKey});
    ItemSpawnerBase& ward = Spawner("Ward", 3, {ItemType::CommonKey});
    ItemSpawnerBase& hall = Spawner("Hall", 4, {});
    {
        Engine::CreationScope batch(engine);
        auto& manager = engine.CreateGameObject("SpawnItemManager").AddComponent<SpawnItemManager>();
        manager.importantItems = {ItemTemplate(ItemType::FragmentA)};
        manager.commonKeyItemController = ItemTemplate(ItemType::CommonKey);
        manager.commonItems = {ItemTemplate(ItemType::Battery)};
    }
    engine.Step();

    EXPECT_EQ(SpawnItemManager::Instance()->totalCommonKey, 3);
    std::map<ItemType, int> all;
    for (ItemSpawnerBase* spawner : {&office, &ward, &hall})
        for (auto [type, n] : Count(*spawner)) all[type] += n;
    EXPECT_EQ(all[ItemType::FragmentA], 1);
    EXPECT_EQ(all[ItemType::CommonKey], 3);
    EXPECT_EQ(Count(office)[ItemType::FragmentA], 1) << "the only spawner that takes it";
    // A spawner the fragment and the keys filled has no point left for a common item (one they
    // only partly filled may get one in its free points).
    for (ItemSpawnerBase* spawner : {&office, &ward}) {
        auto count = Count(*spawner);
        if (static_cast<std::size_t>(count[ItemType::CommonKey] + count[ItemType::FragmentA]) ==
            spawner->spawnPointDatas.size()) {
            EXPECT_EQ(count[ItemType::Battery], 0) << spawner->gameObject().name();
        }
    }
    EXPECT_EQ(Count(hall)[ItemType::CommonKey], 0) << "keys go only where they are allowed";
    EXPECT_TRUE(errors.empty());

    // Every point got its own UID and was renamed; a placed item lies under its point.
    std::set<std::string> uids;
    for (ItemSpawnerBase* spawner : {&office, &ward, &hall})
        for (const SpawnPointData& point : spawner->spawnPointDatas) {
            EXPECT_EQ(point.UID.size(), 24u);
            uids.insert(point.UID);
            EXPECT_EQ(point.spawnPoint->gameObject().name(), "Spawner");
        }
    EXPECT_EQ(uids.size(), 9u);
    const DropableItemController& fragment = *office.dropableItemControllers.front();
    EXPECT_EQ(fragment.transform().parent(), fragment.spawnPointData.spawnPoint.Get());
    EXPECT_EQ(fragment.itemSpawnerBase.Get(), &office);
}

TEST_F(SpawnFixture, TakingAnItemFreesItsPointForGoodAndAHandPlacedItemTouchesNoSpawner) {
    ItemSpawnerBase& shelf = Spawner("Shelf", 2, {}, {ItemTemplate(ItemType::Medkit)});
    engine.Step();
    ASSERT_EQ(shelf.dropableItemControllers.size(), 1u);
    DropableItemController& medkit = *shelf.dropableItemControllers.front();
    const std::string uid = medkit.spawnPointData.UID;

    // Asked for its record (a take a full stack may still refuse), it stays the shelf's; once it
    // leaves the world its point is free.
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(medkit.TakeItem().itemType, ItemType::Medkit);
    EXPECT_EQ(shelf.dropableItemControllers.size(), 1u);
    medkit.TakeItem().DestroyOnUse();
    engine.RunFrames(3);
    EXPECT_TRUE(shelf.dropableItemControllers.empty());
    for (const SpawnPointData& point : shelf.spawnPointDatas) EXPECT_FALSE(point.isPointUsed) << point.UID;

    // Placed by hand: no point, no spawner; taking it changes no spawner.
    ItemSpawnerBase& other = Spawner("Other", 1, {}, {ItemTemplate(ItemType::Battery)});
    engine.Step();
    auto& loose = engine.CreateGameObject("Loose").AddComponent<DropableItemController>();
    loose.itemSpawnerBase = other;
    loose.TakeItem();
    EXPECT_EQ(other.dropableItemControllers.size(), 1u);
    EXPECT_TRUE(other.spawnPointDatas[0].isPointUsed);
}

TEST_F(SpawnFixture, PreAddItemsBeyondThePointsAreRefusedWithAnErrorAndTheRestStayUnplaced) {
    ItemSpawnerBase& shelf = Spawner("Shelf", 1, {},
                                     {ItemTemplate(ItemType::Medkit), ItemTemplate(ItemType::Battery),
                                      ItemTemplate(ItemType::EnergyDrink)});
    engine.Step();
    ASSERT_EQ(shelf.dropableItemControllers.size(), 1u);
    EXPECT_EQ(shelf.dropableItemControllers[0]->GetItemType(), ItemType::Medkit);
    EXPECT_EQ(errors.size(), 1u) << "one error, then the placing stops";
    EXPECT_TRUE(shelf.IsSpawnFull());
    shelf.FillItem({ItemTemplate(ItemType::Battery)});
    EXPECT_EQ(shelf.dropableItemControllers.size(), 1u) << "no free point to sprinkle on";
}

TEST_F(SpawnFixture, TheTemplateProbeReadsTheItemKindWithoutWakingTheCopy) {
    EXPECT_EQ(SpawnItemManager::ItemTypeOfTemplate(*ItemTemplate(ItemType::ExitKey)), ItemType::ExitKey);
    const FunctionTemplate empty("Empty", [](Engine& e, Transform* parent) -> GameObject& {
        return e.CreateGameObject("Empty", parent);
    });
    EXPECT_FALSE(SpawnItemManager::ItemTypeOfTemplate(empty).has_value());
    engine.Step();
    EXPECT_TRUE(FindObjectsOfType<DropableItemController>(true).empty()) << "the probe copies are gone";
}

}  // namespace
}  // namespace nw::game
