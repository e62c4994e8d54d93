/*
 * Keeps one entry per item kind in a map and sends every add through it: SetInventory finds the
 * entry by kind, and the entry's own AddItem decides whether the item is taken, counts the piece
 * and updates the slot. Awake has to run first because it builds the map; before that a lookup
 * gives null, an add is refused and no kind counts as obtained. Kinds with a configured slot point
 * at members of this component, the others at plain held-or-not entries it owns.
 */
#include "game/player/PlayerInventoryController.h"

#include <climits>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "game/menus/PrescriptionManager.h"
#include "game/player/IEssentialsListener.h"

namespace nw::game {

namespace {

// Every successful add is a prescription piece of the record's category, None included.
void CountPiece(const ItemData& itemData) {
    // Without a prescription manager only the count is skipped; the add itself still succeeds.
    if (PrescriptionManager* prescription = PrescriptionManager::Instance())
        prescription->AddItemObtained(itemData.ItemCategoryType);
}

void StartSlotAnimation(Animator* animator) {
    if (!animator) return;
    // HideSlot switched the whole object off, so it is switched on again before the trigger is
    // set.
    animator->gameObject().SetActive(true);
    animator->SetTrigger("Start");
}

void HideSlot(Animator* animator) {
    if (animator) animator->gameObject().SetActive(false);
}

}  // namespace

using Inventory = PlayerInventoryController;

// Never refuses: a second copy leaves the flag as it is but still counts another piece.
void Inventory::NonStackableInventoryData::AddItem(const ItemData& itemData, bool& isSuccess) {
    CountPiece(itemData);
    itemObtained = true;
    isSuccess = true;
}

void Inventory::EssentialInventoryData::OnAwake() { HideSlot(animator.Get()); }

void Inventory::EssentialInventoryData::AddItem(const ItemData& itemData, bool& isSuccess) {
    // Read the flag before the base call, which sets it; tested afterwards, the slot would never
    // appear.
    if (!itemObtained) StartSlotAnimation(animator.Get());
    NonStackableInventoryData::AddItem(itemData, isSuccess);
    // The listener is told last, when itemObtained is already true, so a check that asks this
    // inventory sees the new item.
    if (const PlayerInventoryController* inventory = playerInventoryController.Get())
        if (IEssentialsListener* listener = inventory->GetComponent<IEssentialsListener>())
            listener->CheckEssentialsItemExisted();
}

bool Inventory::StackableInventoryData::UseItem() {
    // Using the last unit does not clear itemObtained, so IsItemObtained means taken at least
    // once, not that units are left.
    if (stack <= 0) return false;
    --stack;
    RefreshText();
    return true;
}

void Inventory::StackableInventoryData::AddItem(const ItemData& itemData, bool& isSuccess) {
    // Only the count before the add is tested: with 4 held, a record of 3 is taken and gives 7,
    // and further adds are refused until three uses bring the stack to 4.
    if (stack >= maximumStack) {
        isSuccess = false;
        return;
    }
    itemObtained = true;
    CountPiece(itemData);
    // Saturating within 0 and the integer's limit: a record's count is content and may be anything.
    const long long sum = static_cast<long long>(stack) + itemData.stack;
    // With 2 held, a record of -3 sums to -1 and is stored as 0, and the add still reports
    // success.
    stack = static_cast<int>(sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : sum));
    RefreshText();
    isSuccess = true;
}

void Inventory::StackableInventoryData::RefreshText() {
    if (ui::Text* text = stackText.Get()) text->SetText(std::to_string(stack));
}

void Inventory::StackableAnimationInventoryData::OnAwake() { HideSlot(animator.Get()); }

void Inventory::StackableAnimationInventoryData::AnimationStart() { StartSlotAnimation(animator.Get()); }

void Inventory::StackableAnimationInventoryData::AddItem(const ItemData& itemData, bool& isSuccess) {
    // Comes before the base add, which sets the flag. A slot used down to zero and refilled does
    // not play its start again.
    if (!itemObtained) AnimationStart();
    StackableInventoryData::AddItem(itemData, isSuccess);
}

bool Inventory::StackableAnimationInventoryWithWatchAdsData::UseItem() {
    if (!StackableAnimationInventoryData::UseItem()) return false;
    ShowWatchAdsObject(stack == 0);
    return true;
}

void Inventory::StackableAnimationInventoryWithWatchAdsData::AddItem(const ItemData& itemData,
                                                                     bool& isSuccess) {
    StackableAnimationInventoryData::AddItem(itemData, isSuccess);
    // Tested after the add because the stack may still be 0, as with a record of zero units.
    ShowWatchAdsObject(stack == 0);
}

void Inventory::StackableAnimationInventoryWithWatchAdsData::ShowWatchAdsObject(bool show) {
    if (ui::Text* hint = watchAdsObject.Get()) hint->gameObject().SetActive(show);
}

void PlayerInventoryController::Awake() {
    handphoneInventory.playerInventoryController = this;
    flashlightInventory.playerInventoryController = this;
    const std::pair<ItemType, InventoryData*> configured[] = {
        {ItemType::Handphone, &handphoneInventory},     {ItemType::Flashlight, &flashlightInventory},
        {ItemType::Battery, &batteryInventory},         {ItemType::Medkit, &medkitInventory},
        {ItemType::EnergyDrink, &energyDrinkInventory}, {ItemType::CommonKey, &commonKeyInventory}};
    itemTypeInventoryDataDictionary.clear();
    singleInventories_.clear();
    for (ItemType kind : EnumValues<ItemType>()) {
        // The map holds raw pointers, which stay valid while the vector grows because each entry
        // is allocated on its own.
        singleInventories_.push_back(std::make_unique<NonStackableInventoryData>());
        itemTypeInventoryDataDictionary[kind] = singleInventories_.back().get();
    }
    // Must follow the loop above, which gave every kind a plain entry; the configured ones replace
    // theirs here.
    for (const auto& [kind, entry] : configured) itemTypeInventoryDataDictionary[kind] = entry;
    for (const auto& [kind, entry] : configured) entry->OnAwake();
}

Inventory::InventoryData* PlayerInventoryController::FindInventoryData(ItemType itemType) const {
    const auto it = itemTypeInventoryDataDictionary.find(itemType);
    // A find, not operator[], which would insert a null entry for an unknown kind.
    return it == itemTypeInventoryDataDictionary.end() ? nullptr : it->second;
}

void PlayerInventoryController::SetInventory(const ItemData& itemData, bool& isSuccess) {
    InventoryData* entry = FindInventoryData(itemData.itemType);
    if (!entry) {
        Log::Warning(DebugName() + ": no entry for item kind " +
                     std::to_string(static_cast<int>(itemData.itemType)) + "; the item is refused");
        isSuccess = false;
        return;
    }
    entry->AddItem(itemData, isSuccess);
}

void PlayerInventoryController::SetInventory(ItemType itemType, ItemCategoryType itemCategoryType) {
    ItemData itemData;
    itemData.itemType = itemType;
    itemData.ItemCategoryType = itemCategoryType;
    itemData.stack = 1;
    bool isSuccess = false;
    SetInventory(itemData, isSuccess);
}

bool PlayerInventoryController::IsObtained(ItemType itemType) const {
    const InventoryData* entry = FindInventoryData(itemType);
    return entry && entry->IsItemObtained();
}

void PlayerInventoryController::GetFlashlightObtained(bool& isFlashlightExist) const {
    isFlashlightExist = IsObtained(ItemType::Flashlight);
}

bool PlayerInventoryController::TryGetHandphone() const { return IsObtained(ItemType::Handphone); }

void PlayerInventoryController::GetHandphoneObtained(bool& isHandphoneExist) const {
    isHandphoneExist = IsObtained(ItemType::Handphone);
}

void PlayerInventoryController::GetEssentialObtained(bool& isFlashlightExist, bool& isHandphoneExist) const {
    GetFlashlightObtained(isFlashlightExist);
    GetHandphoneObtained(isHandphoneExist);
}

}  // namespace nw::game
