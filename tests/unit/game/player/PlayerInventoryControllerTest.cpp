// The inventory's entries and stacking rules, as the player, the story and the rewarded
// advertisement reach them.
#include "game/player/PlayerInventoryController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/menus/PrescriptionManager.h"
#include "game/player/IEssentialsListener.h"
#include "tests/unit/game/player/SiblingTestKit.h"

namespace nw::game {
namespace {

using Inventory = PlayerInventoryController;
using test::AddAnimator;
using test::AddElement;

// Stands in for the player: counts how often the inventory asks it to re-check its buttons.
struct EssentialsProbe final : Component, IEssentialsListener {
    int checks = 0;
    void CheckEssentialsItemExisted() override { ++checks; }
};

// The defaults describe one Common unit, so a test spells out just what it varies. The count is
// passed on unchecked, which lets the tests hand in negative and near-limit values.
ItemData Record(ItemType kind, int stack = 1, ItemCategoryType category = ItemCategoryType::Common) {
    ItemData data;
    data.itemType = kind;
    data.ItemCategoryType = category;
    data.stack = stack;
    return data;
}

// Holds an inventory on its player, with six slot entries wired to real animators and texts, and a
// PrescriptionManager that tallies pieces by category. gtest builds a new fixture for each test,
// so stacks and totals start from nothing.
class InventoryTest : public ::testing::Test {
protected:
    // By the time this body runs, the member initializers below have built the engine, the
    // sleeping player and its inventory. The entries are wired first and the player is woken last,
    // so that the inventory's creation step finds its slots in place.
    InventoryTest() {
        engine.log.echoToStderr = false;
        prescription = &engine.CreateGameObject("PrescriptionManager").AddComponent<PrescriptionManager>();
        prescription->CreatePrescription();
        Wire(inventory.handphoneInventory, "Handphone");
        Wire(inventory.flashlightInventory, "Flashlight");
        Wire(inventory.batteryInventory, "Battery");
        Wire(inventory.medkitInventory, "Medkit");
        Wire(inventory.energyDrinkInventory, "EnergyDrink");
        Wire(inventory.commonKeyInventory, "CommonKey");
        // The creation step, once the slots are configured, as content does it.
        player.AddComponent<EssentialsProbe>();
        player.SetActive(true);
    }

    // The object's name, such as MedkitSlot, is what the tests later pass to engine.Find. The
    // Start trigger shows them whether taking an item set off the slot's animation.
    Animator& Slot(const std::string& name) {
        return AddAnimator(engine.CreateGameObject(name + "Slot"), {test::Trigger("Start")});
    }
    // The Wire overloads are picked by the entry's declared type, so the constructor can treat all
    // six slots alike while the richer entries also get their texts.
    void Wire(Inventory::EssentialInventoryData& entry, const std::string& name) {
        entry.animator = &Slot(name);
    }
    void Wire(Inventory::StackableAnimationInventoryData& entry, const std::string& name) {
        entry.animator = &Slot(name);
        entry.stackText = &AddElement<ui::Text>(engine, name + "Count");
    }
    void Wire(Inventory::StackableAnimationInventoryWithWatchAdsData& entry, const std::string& name) {
        // The cast selects the overload above for the animator and the counter. Without it the
        // call would pick this same overload again and recurse without end.
        Wire(static_cast<Inventory::StackableAnimationInventoryData&>(entry), name);
        entry.watchAdsObject = &AddElement<ui::Text>(engine, name + "WatchAds");
    }

    // Uses the SetInventory overload that reports its outcome. The flag starts false, so a call
    // that left it unwritten would read as a refusal.
    bool Take(ItemType kind, int stack = 1, ItemCategoryType category = ItemCategoryType::Common) {
        bool isSuccess = false;
        inventory.SetInventory(Record(kind, stack, category), isSuccess);
        return isSuccess;
    }
    // at() throws for a kind that has no entry, so a test of an unknown kind has to go through
    // SetInventory instead.
    Inventory::InventoryData& Entry(ItemType kind) {
        return *inventory.itemTypeInventoryDataDictionary.at(kind);
    }
    int Pieces(ItemCategoryType category) const { return prescription->GetTotal(category); }
    static bool Shown(const Ref<ui::Text>& text) { return text->gameObject().activeSelf(); }

    Engine engine;
    PrescriptionManager* prescription = nullptr;
    // Members are initialized in the order they are declared: this lambda needs the engine above
    // it, and the inventory below needs the player. Moving any of the three would use an object
    // before it exists.
    GameObject& player = [this]() -> GameObject& {
        GameObject& go = engine.CreateGameObject("Player");
        go.SetActive(false);  // woken once the entries are configured
        return go;
    }();
    // Added while the player is inactive, so its creation step waits for SetActive(true) at the
    // end of the constructor.
    Inventory& inventory = player.AddComponent<Inventory>();
};

TEST_F(InventoryTest, EveryKindHasAnEntryAndTheSixSlotsStartHidden) {
    EXPECT_EQ(inventory.itemTypeInventoryDataDictionary.size(), EnumCount<ItemType>());
    // Comparing addresses proves that the dictionary points at the named fields themselves. With
    // copies, a stack changed through one route would not show through the other.
    EXPECT_EQ(&Entry(ItemType::Handphone), &inventory.handphoneInventory);
    EXPECT_EQ(&Entry(ItemType::Flashlight), &inventory.flashlightInventory);
    EXPECT_EQ(&Entry(ItemType::Battery), &inventory.batteryInventory);
    EXPECT_EQ(&Entry(ItemType::Medkit), &inventory.medkitInventory);
    EXPECT_EQ(&Entry(ItemType::EnergyDrink), &inventory.energyDrinkInventory);
    EXPECT_EQ(&Entry(ItemType::CommonKey), &inventory.commonKeyInventory);
    // Four kinds without a named field stand for the rest: they get the non-stackable entry type.
    for (ItemType kind :
         {ItemType::KeyCard, ItemType::FragmentG, ItemType::Screwdriver, ItemType::GeneratorRoomKey})
        EXPECT_NE(dynamic_cast<Inventory::NonStackableInventoryData*>(&Entry(kind)), nullptr)
            << EnumName(kind);
    EXPECT_NE(&Entry(ItemType::KeyCard), &Entry(ItemType::ExitKey)) << "each single kind has its own entry";
    // Find passes over inactive objects, so an empty result here means hidden, not absent.
    for (const char* slot :
         {"HandphoneSlot", "FlashlightSlot", "BatterySlot", "MedkitSlot", "EnergyDrinkSlot", "CommonKeySlot"})
        EXPECT_FALSE(engine.Find(slot)) << slot << " starts hidden";
    for (auto [kind, entry] : inventory.itemTypeInventoryDataDictionary)
        EXPECT_FALSE(entry->IsItemObtained());
}

// Each stack takes five units one by one and refuses the sixth, leaving everything as it was.
TEST_F(InventoryTest, AStackTakesFiveAndRefusesTheSixth) {
    struct Case {
        ItemType kind;
        Inventory::StackableInventoryData* entry;
    };
    for (const Case& c : {Case{ItemType::Battery, &inventory.batteryInventory},
                          Case{ItemType::Medkit, &inventory.medkitInventory},
                          Case{ItemType::EnergyDrink, &inventory.energyDrinkInventory},
                          Case{ItemType::CommonKey, &inventory.commonKeyInventory}}) {
        // The four kinds share one fixture and one Common total, which stands at 0, 5, 10 and 15
        // as the cases begin. Comparing against the starting value keeps the cases independent.
        const int before = Pieces(ItemCategoryType::Common);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_TRUE(Take(c.kind)) << EnumName(c.kind) << " #" << i;
            EXPECT_EQ(c.entry->stack, i);
        }
        EXPECT_FALSE(Take(c.kind)) << "the sixth " << EnumName(c.kind) << " is refused";
        EXPECT_EQ(c.entry->stack, 5);
        EXPECT_EQ(c.entry->stackText->text, "5");
        EXPECT_EQ(Pieces(ItemCategoryType::Common) - before, 5) << "a refused item is not counted";
    }
}

TEST_F(InventoryTest, TheLimitIsTestedBeforeAddingSoABigRecordPassesIt) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Take(ItemType::CommonKey));
    // The stack is 4, below the limit of 5, so the record is accepted whole and gives 4 + 3 = 7.
    // The next single unit meets a stack already past the limit and is refused, while using one
    // still takes it down to 6.
    EXPECT_TRUE(Take(ItemType::CommonKey, 3));
    EXPECT_EQ(inventory.commonKeyInventory.stack, 7);
    EXPECT_EQ(inventory.commonKeyInventory.stackText->text, "7");
    EXPECT_FALSE(Take(ItemType::CommonKey));
    EXPECT_TRUE(Entry(ItemType::CommonKey).UseItem());
    EXPECT_EQ(inventory.commonKeyInventory.stack, 6);
}

TEST_F(InventoryTest, ARecordsCountCannotWrapTheStackAround) {
    ASSERT_TRUE(Take(ItemType::Battery, 2));
    // With 2 held, the plain sum would overflow a 32-bit int; the stack stops at INT32_MAX
    // instead. A wrapped, negative stack would make the following use fail.
    EXPECT_TRUE(Take(ItemType::Battery, INT32_MAX));
    EXPECT_EQ(inventory.batteryInventory.stack, INT32_MAX);
    EXPECT_TRUE(Entry(ItemType::Battery).UseItem());

    ASSERT_TRUE(Take(ItemType::Medkit, 1));
    // The sum 1 - 9 = -8 is held at 0. The record still counts as accepted, yet there is nothing
    // left to use.
    EXPECT_TRUE(Take(ItemType::Medkit, -9));
    EXPECT_EQ(inventory.medkitInventory.stack, 0) << "never below empty";
    EXPECT_FALSE(Entry(ItemType::Medkit).UseItem());
}

TEST_F(InventoryTest, TheWatchAdsHintShowsExactlyWhileAConsumableStackIsEmpty) {
    auto& battery = inventory.batteryInventory;
    // Hidden by hand although the stack is empty, so that a refused use that refreshed the hint
    // would be caught showing it again.
    battery.watchAdsObject->gameObject().SetActive(false);
    EXPECT_FALSE(Entry(ItemType::Battery).UseItem()) << "nothing to use";
    EXPECT_FALSE(Shown(battery.watchAdsObject)) << "a refused use leaves the hint as it was";

    ASSERT_TRUE(Take(ItemType::Battery));
    EXPECT_FALSE(Shown(battery.watchAdsObject));
    ASSERT_TRUE(Take(ItemType::Battery));
    // Two units are held here. The first use leaves 1 and keeps the hint hidden, the second leaves
    // 0 and brings it back.
    EXPECT_TRUE(Entry(ItemType::Battery).UseItem());
    EXPECT_FALSE(Shown(battery.watchAdsObject)) << "one left";
    EXPECT_TRUE(Entry(ItemType::Battery).UseItem());
    EXPECT_EQ(battery.stack, 0);
    EXPECT_EQ(battery.stackText->text, "0");
    EXPECT_TRUE(Shown(battery.watchAdsObject)) << "the last one used";
    // Being obtained and having units are separate facts: the first survives an empty stack, the
    // second does not.
    EXPECT_TRUE(battery.IsItemObtained()) << "once obtained, the slot stays";
    EXPECT_FALSE(battery.IsStackNotZero());

    ASSERT_TRUE(Take(ItemType::Battery));
    EXPECT_FALSE(Shown(battery.watchAdsObject));
    // One unit is already held, so four more fill the stack to 5 and the next is refused.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Take(ItemType::Battery));
    EXPECT_FALSE(Take(ItemType::Battery));
    EXPECT_FALSE(Shown(battery.watchAdsObject)) << "a full stack refusing keeps the hint hidden";
}

TEST_F(InventoryTest, ASingleItemIsNeverUsedUpAndASecondCopyIsAccepted) {
    EXPECT_FALSE(Entry(ItemType::MortuaryKey).UseItem()) << "not held";
    EXPECT_TRUE(Take(ItemType::MortuaryKey, 1, ItemCategoryType::Important));
    // For a single item, using it asks whether it is held and takes nothing away, so repeated uses
    // keep succeeding.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Entry(ItemType::MortuaryKey).UseItem());
    EXPECT_TRUE(Entry(ItemType::MortuaryKey).IsItemObtained());
    EXPECT_TRUE(Take(ItemType::MortuaryKey, 1, ItemCategoryType::Important));
    EXPECT_EQ(Pieces(ItemCategoryType::Important), 2) << "every accepted record counts";
    EXPECT_FALSE(Entry(ItemType::ExitKey).IsItemObtained()) << "other kinds untouched";

    // The common key is the contrast: it stacks, so one use takes the count from 2 to 1.
    ASSERT_TRUE(Take(ItemType::CommonKey));
    ASSERT_TRUE(Take(ItemType::CommonKey));
    EXPECT_TRUE(Entry(ItemType::CommonKey).UseItem());
    EXPECT_EQ(inventory.commonKeyInventory.stack, 1);
    EXPECT_EQ(inventory.commonKeyInventory.stackText->text, "1");
}

TEST_F(InventoryTest, TheFirstFlashlightShowsItsSlotAndTellsThePlayerAtOnce) {
    auto* probe = player.GetComponent<EssentialsProbe>();
    Animator& slot = *inventory.flashlightInventory.animator;
    // Starts as the opposite of the expected answer, so the check fails if the call does not write
    // its output.
    bool exists = true;
    inventory.GetFlashlightObtained(exists);
    EXPECT_FALSE(exists);

    EXPECT_TRUE(Take(ItemType::Flashlight, 1, ItemCategoryType::Primary));
    inventory.GetFlashlightObtained(exists);
    EXPECT_TRUE(exists);
    // No frame has been stepped since the item was taken, so the call must have come from inside
    // SetInventory. A count of exactly 1 also shows that waking the player did not ask for a
    // check.
    EXPECT_EQ(probe->checks, 1) << "the player re-checks its buttons while the item is being taken";
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_TRUE(slot.GetBool("Start"));

    // Clears the trigger left by the first flashlight; otherwise a second firing could not be told
    // from the first.
    slot.ResetTrigger("Start");
    EXPECT_TRUE(Take(ItemType::Flashlight, 1, ItemCategoryType::Primary));
    EXPECT_FALSE(slot.GetBool("Start")) << "a second flashlight does not animate again";
    EXPECT_EQ(Pieces(ItemCategoryType::Primary), 2);
    EXPECT_TRUE(Entry(ItemType::Flashlight).UseItem());

    // Both flags start opposite to what is expected, so each must really be written.
    bool flashlight = false, handphone = true;
    inventory.GetEssentialObtained(flashlight, handphone);
    EXPECT_TRUE(flashlight);
    EXPECT_FALSE(handphone);
    EXPECT_FALSE(inventory.TryGetHandphone());
    EXPECT_TRUE(Take(ItemType::Handphone));
    EXPECT_TRUE(inventory.TryGetHandphone());
    inventory.GetHandphoneObtained(handphone);
    EXPECT_TRUE(handphone);
    EXPECT_TRUE(engine.Find("HandphoneSlot"));
}

TEST_F(InventoryTest, AConsumablesSlotAnimatesOnlyTheFirstTime) {
    Animator& slot = *inventory.medkitInventory.animator;
    ASSERT_TRUE(Take(ItemType::Medkit));
    EXPECT_TRUE(slot.gameObject().activeSelf());
    EXPECT_TRUE(slot.GetBool("Start"));
    slot.ResetTrigger("Start");
    // The use empties the stack but leaves the kind obtained, and it is the latter that decides
    // whether the slot animates.
    ASSERT_TRUE(Entry(ItemType::Medkit).UseItem());
    ASSERT_TRUE(Take(ItemType::Medkit));
    EXPECT_FALSE(slot.GetBool("Start")) << "a kind obtained before, even with an empty stack";
    EXPECT_TRUE(slot.gameObject().activeSelf());
}

TEST_F(InventoryTest, ARewardedAdvertisementAddsOneUnitAndCountsANonePiece) {
    ASSERT_TRUE(Take(ItemType::Medkit));
    // This overload takes a kind and a category and adds one unit. It has no success flag, so a
    // refusal shows only in the stack and the totals.
    inventory.SetInventory(ItemType::Medkit, ItemCategoryType::None);
    EXPECT_EQ(inventory.medkitInventory.stack, 2);
    EXPECT_EQ(Pieces(ItemCategoryType::None), 1);
    // Three more units take the stack from 2 to 5. The None total then stands at 1 + 3 = 4, since
    // the first medkit was Common and the refused one is not counted.
    for (int i = 0; i < 3; ++i) inventory.SetInventory(ItemType::Medkit, ItemCategoryType::None);
    inventory.SetInventory(ItemType::Medkit, ItemCategoryType::None);  // refused, silently
    EXPECT_EQ(inventory.medkitInventory.stack, 5);
    EXPECT_EQ(Pieces(ItemCategoryType::None), 4);
}

TEST_F(InventoryTest, WorksWithNoPrescriptionManagerAndNoListener) {
    Destroy(&prescription->gameObject());
    Destroy(player.GetComponent<EssentialsProbe>());
    // The step lets the destruction finish before anything is taken. From here on prescription
    // points to a destroyed component, so Pieces must not be called in this test.
    engine.Step();
    EXPECT_TRUE(Take(ItemType::Handphone));
    EXPECT_TRUE(Take(ItemType::EnergyDrink));
    EXPECT_EQ(inventory.energyDrinkInventory.stack, 1);

    // Starts true, so the refusal has to be written by the call. The value 999 must be turned away
    // without an exception, unlike in Entry, where at() would throw.
    bool isSuccess = true;
    inventory.SetInventory(Record(static_cast<ItemType>(999)), isSuccess);
    EXPECT_FALSE(isSuccess) << "a kind outside the enumeration has no entry";
}

}  // namespace
}  // namespace nw::game
