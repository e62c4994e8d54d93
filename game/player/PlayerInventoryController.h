#pragma once
// What the player carries: for every item kind whether it is held and, for the consumables and the
// common key, how many (up to 5). Each kind has one entry; six of them are configured with their
// on-screen slot (an animator that plays "Start" the first time, a stack count, a hint to watch an
// advertisement when the stack is empty).
//
//   bool taken = false;
//   inventory->SetInventory(itemData, taken);                   // false: a full stack refused it
//   inventory->itemTypeInventoryDataDictionary[ItemType::CommonKey]->UseItem();   // one key used
//
// Every successful add counts a prescription piece of the record's category. Taking the flashlight
// or the phone tells the IEssentialsListener on this object (the player) to re-check its buttons.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/contracts/ItemData.h"

namespace nw {
class Animator;
namespace ui {
class Text;
}
}  // namespace nw

namespace nw::game {

class PlayerInventoryController : public Component {
public:
    // Before the player controller, whose creation step reads the entries.
    static constexpr int kExecutionOrder = -10;

    // One item kind's entry.
    class InventoryData {
    public:
        virtual ~InventoryData() = default;
        virtual bool IsItemObtained() const = 0;
        // True when the item could be used (a stack loses one unit).
        virtual bool UseItem() = 0;
        virtual void OnAwake() {}
        virtual void AddItem(const ItemData& itemData, bool& isSuccess) = 0;
    };

    // Held or not; a second copy is accepted and changes nothing; never used up.
    class NonStackableInventoryData : public InventoryData {
    public:
        bool IsItemObtained() const override { return itemObtained; }
        bool UseItem() override { return itemObtained; }
        void AddItem(const ItemData& itemData, bool& isSuccess) override;

    protected:
        bool itemObtained = false;
    };

    // The flashlight and the phone: the slot appears with its "Start" animation when first taken.
    class EssentialInventoryData : public NonStackableInventoryData {
    public:
        // Configured: the slot's animator.
        Ref<Animator> animator;
        // The inventory this entry belongs to, set at its creation.
        Ref<PlayerInventoryController> playerInventoryController;

        void OnAwake() override;
        void AddItem(const ItemData& itemData, bool& isSuccess) override;
    };

    class HandphoneInventoryData : public NonStackableInventoryData {
    public:
        // Configured; not used.
        Ref<GameObject> gameObject;
    };

    // Up to maximumStack units; the limit is tested before adding, so a record of several units
    // may carry the stack past it.
    class StackableInventoryData : public InventoryData {
    public:
        // Configured.
        Ref<ui::Text> stackText;
        static constexpr int maximumStack = 5;
        int stack = 0;

        bool IsItemObtained() const override { return itemObtained; }
        bool UseItem() override;
        void AddItem(const ItemData& itemData, bool& isSuccess) override;
        bool IsStackNotZero() const { return stack != 0; }
        // The stack text shows the count in decimal.
        void RefreshText();

    protected:
        bool itemObtained = false;
    };

    class StackableAnimationInventoryData : public StackableInventoryData {
    public:
        // Configured: the slot's animator.
        Ref<Animator> animator;

        void OnAwake() override;
        void AddItem(const ItemData& itemData, bool& isSuccess) override;
        // Shows the slot and plays its "Start".
        void AnimationStart();
    };

    // The consumables: the hint to watch an advertisement shows while the stack is empty.
    class StackableAnimationInventoryWithWatchAdsData : public StackableAnimationInventoryData {
    public:
        // Configured.
        Ref<ui::Text> watchAdsObject;

        bool UseItem() override;
        void AddItem(const ItemData& itemData, bool& isSuccess) override;

    private:
        void ShowWatchAdsObject(bool show);
    };

    // Configured.
    EssentialInventoryData handphoneInventory;
    EssentialInventoryData flashlightInventory;
    StackableAnimationInventoryWithWatchAdsData batteryInventory;
    StackableAnimationInventoryWithWatchAdsData medkitInventory;
    StackableAnimationInventoryWithWatchAdsData energyDrinkInventory;
    StackableAnimationInventoryData commonKeyInventory;

    // The entry of every item kind, built at creation; the entries live in this component.
    std::map<ItemType, InventoryData*> itemTypeInventoryDataDictionary;
    // Not used: each stack has its own limit.
    static constexpr float maximumStack = 5;

    void Awake() override;

    // Adds the record to its kind's entry; isSuccess is false when a full stack refuses it.
    void SetInventory(const ItemData& itemData, bool& isSuccess);
    // Adds one unit of the kind, with no world object; the outcome is not reported.
    void SetInventory(ItemType itemType, ItemCategoryType itemCategoryType);
    void GetFlashlightObtained(bool& isFlashlightExist) const;
    bool TryGetHandphone() const;
    void GetHandphoneObtained(bool& isHandphoneExist) const;
    void GetEssentialObtained(bool& isFlashlightExist, bool& isHandphoneExist) const;

    // The kind's entry; none before the creation step.
    InventoryData* FindInventoryData(ItemType itemType) const;

    // Whether the kind's entry holds the item (false before the creation step).
    bool IsObtained(ItemType itemType) const;

private:
    // The entries of the kinds without a configured one.
    std::vector<std::unique_ptr<NonStackableInventoryData>> singleInventories_;
};

}  // namespace nw::game
