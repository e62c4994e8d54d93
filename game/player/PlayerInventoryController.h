#pragma once
// Stand-in until the inventory lands: one entry per item kind, stacks of at most 5 for the
// consumables and the common key, single flags for the rest; the flashlight and the phone ask the
// player to re-check its buttons when first obtained.
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "game/menus/PrescriptionManager.h"
#include "game/player/PlayerController.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/contracts/ItemData.h"

namespace nw::game {

class PlayerInventoryController : public nw::Component {
public:
    class InventoryData {
    public:
        virtual ~InventoryData() = default;
        virtual bool IsItemObtained() const { return itemObtained; }
        virtual bool UseItem() = 0;
        virtual void OnAwake() {}
        virtual void AddItem(ItemData itemData, bool& isSuccess) = 0;

    protected:
        static void Count(const ItemData& itemData) {
            if (PrescriptionManager* prescription = PrescriptionManager::Instance())
                prescription->AddItemObtained(itemData.ItemCategoryType);
        }
        bool itemObtained = false;
    };

    class NonStackableInventoryData : public InventoryData {
    public:
        bool UseItem() override { return itemObtained; }
        void AddItem(ItemData itemData, bool& isSuccess) override {
            Count(itemData);
            itemObtained = true;
            isSuccess = true;
        }
    };
    class EssentialInventoryData : public NonStackableInventoryData {};

    class StackableInventoryData : public InventoryData {
    public:
        static constexpr int maximumStack = 5;
        int stack = 0;
        bool UseItem() override {
            if (stack <= 0) return false;
            --stack;
            return true;
        }
        void AddItem(ItemData itemData, bool& isSuccess) override {
            isSuccess = stack < maximumStack;
            if (!isSuccess) return;
            itemObtained = true;
            Count(itemData);
            stack += itemData.stack;
        }
        bool IsStackNotZero() const { return stack != 0; }
    };
    class StackableAnimationInventoryData : public StackableInventoryData {};
    class StackableAnimationInventoryWithWatchAdsData : public StackableAnimationInventoryData {};

    EssentialInventoryData handphoneInventory;
    EssentialInventoryData flashlightInventory;
    StackableAnimationInventoryWithWatchAdsData batteryInventory;
    StackableAnimationInventoryWithWatchAdsData medkitInventory;
    StackableAnimationInventoryWithWatchAdsData energyDrinkInventory;
    StackableAnimationInventoryData commonKeyInventory;
    std::map<ItemType, InventoryData*> itemTypeInventoryDataDictionary;

    void Awake() override {
        for (ItemType type : EnumValues<ItemType>()) {
            others_[type] = std::make_unique<NonStackableInventoryData>();
            itemTypeInventoryDataDictionary[type] = others_[type].get();
        }
        itemTypeInventoryDataDictionary[ItemType::Handphone] = &handphoneInventory;
        itemTypeInventoryDataDictionary[ItemType::Flashlight] = &flashlightInventory;
        itemTypeInventoryDataDictionary[ItemType::Battery] = &batteryInventory;
        itemTypeInventoryDataDictionary[ItemType::Medkit] = &medkitInventory;
        itemTypeInventoryDataDictionary[ItemType::EnergyDrink] = &energyDrinkInventory;
        itemTypeInventoryDataDictionary[ItemType::CommonKey] = &commonKeyInventory;
    }

    void SetInventory(ItemData itemData, bool& isSuccess) {
        isSuccess = false;
        auto it = itemTypeInventoryDataDictionary.find(itemData.itemType);
        if (it == itemTypeInventoryDataDictionary.end()) return;
        const bool essential =
            itemData.itemType == ItemType::Flashlight || itemData.itemType == ItemType::Handphone;
        const bool before = it->second->IsItemObtained();
        it->second->AddItem(itemData, isSuccess);
        if (essential && !before)
            if (PlayerController* player = GetComponent<PlayerController>())
                player->CheckEssentialsItemExisted();
    }
    void SetInventory(ItemType itemType, ItemCategoryType itemCategoryType) {
        bool ignored = false;
        SetInventory(ItemData{itemType, itemCategoryType, 1, {}}, ignored);
    }
    void GetFlashlightObtained(bool& isFlashlightExist) const {
        isFlashlightExist = flashlightInventory.IsItemObtained();
    }
    bool TryGetHandphone() const { return handphoneInventory.IsItemObtained(); }
    void GetHandphoneObtained(bool& isHandphoneExist) const { isHandphoneExist = TryGetHandphone(); }
    void GetEssentialObtained(bool& isFlashlightExist, bool& isHandphoneExist) const {
        GetFlashlightObtained(isFlashlightExist);
        GetHandphoneObtained(isHandphoneExist);
    }

private:
    std::map<ItemType, std::unique_ptr<InventoryData>> others_;
};

}  // namespace nw::game
