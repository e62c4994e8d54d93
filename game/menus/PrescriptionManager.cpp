/*
 * Counts the items a run collects by category and turns them into neuropoints at its end.
 * CreatePrescription opens the count by filling the dictionary, AddItemObtained adds to it, and
 * ConvertPrescriptionToNeurocoin pays out, fills the result sheet and closes it again. The unit
 * coins must be set before CreatePrescription, which copies them, and the ending before the
 * conversion, which adds its bonus.
 */
#include "game/menus/PrescriptionManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

PrescriptionManager::UnitCoinTable PrescriptionManager::DefaultUnitCoins() {
    return {{ItemCategoryType::Common, 1},
            {ItemCategoryType::Primary, 5},
            {ItemCategoryType::Important, 20},
            {ItemCategoryType::None, 0}};
}

PrescriptionManager::PrescriptionManager() : PrescriptionManager(DefaultUnitCoins()) {}

PrescriptionManager::PrescriptionManager(const UnitCoinTable& unitCoins) { SetUnitCoins(unitCoins); }

void PrescriptionManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate() || unitCoinsAsset.empty() || !content::HasLibrary()) return;
    try {
        // A ContentError thrown here skips SetUnitCoins, so the coins from the constructor stay in
        // force.
        const auto coins = content::LoadAsset<PrescriptionUnitCoins>(unitCoinsAsset);
        SetUnitCoins({{ItemCategoryType::Common, coins->common},
                      {ItemCategoryType::Primary, coins->primary},
                      {ItemCategoryType::Important, coins->important},
                      {ItemCategoryType::None, coins->none}});
    } catch (const content::ContentError& e) {
        // The run still counts; its pieces are worth what the records say.
        Log::Warning(std::string("Prescription unit coins not loaded: ") + e.what());
    }
}

// A category missing from the table keeps its present worth.
void PrescriptionManager::SetUnitCoins(const UnitCoinTable& unitCoins) {
    for (const auto& [category, coins] : unitCoins) {
        switch (category) {
            case ItemCategoryType::Common:
                common.unitCoin = coins;
                break;
            case ItemCategoryType::Primary:
                primary.unitCoin = coins;
                break;
            case ItemCategoryType::Important:
                important.unitCoin = coins;
                break;
            case ItemCategoryType::None:
                none.unitCoin = coins;
                break;
        }
    }
}

void PrescriptionManager::CreatePrescription() {
    prescriptionItemObtainedDictionary.clear();
    // The copies take the unit coins as they are now; a later SetUnitCoins does not reach an open
    // prescription.
    prescriptionItemObtainedDictionary[ItemCategoryType::Common] = common.GetCopy();
    prescriptionItemObtainedDictionary[ItemCategoryType::Primary] = primary.GetCopy();
    prescriptionItemObtainedDictionary[ItemCategoryType::Important] = important.GetCopy();
    prescriptionItemObtainedDictionary[ItemCategoryType::None] = none.GetCopy();

    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    PrescriptionDataPass saved;
    // Saved totals replace the zeros, so a continued run counts on from them; None is not restored
    // and starts at 0.
    if (prefs && prefs->IsPresciptionLoaded(saved)) {
        prescriptionItemObtainedDictionary[ItemCategoryType::Common].total = saved.common;
        prescriptionItemObtainedDictionary[ItemCategoryType::Primary].total = saved.primary;
        prescriptionItemObtainedDictionary[ItemCategoryType::Important].total = saved.important;
    }
}

void PrescriptionManager::AddItemObtained(ItemCategoryType itemCategoryType) {
    // Looked up with find because operator[] would insert a worthless record and make a closed
    // prescription look open.
    auto it = prescriptionItemObtainedDictionary.find(itemCategoryType);
    if (it == prescriptionItemObtainedDictionary.end()) {
        Log::Warning("PrescriptionManager: an item of category " + std::string(EnumName(itemCategoryType)) +
                     " was obtained while no prescription is open; not counted");
        return;
    }
    ++it->second.total;
}

void PrescriptionManager::AddEndingPathType(EndingPathType endingPathType_) {
    endingPathType = endingPathType_;
}

std::string PrescriptionManager::GetEndingTypeName() const {
    switch (endingPathType) {
        case EndingPathType::DeadEnding:
            return "Ending 1 of 3";
        case EndingPathType::CrazyEnding:
            return "Ending 2 of 3";
        case EndingPathType::ConsciousEnding:
            return "Ending 3 of 3";
        default:
            return "Ending";
    }
}

// Flat neuropoints added once per conversion, whatever was collected; an ending not listed adds
// nothing.
int PrescriptionManager::EndingBonus(EndingPathType endingPathType_) {
    switch (endingPathType_) {
        case EndingPathType::DeadEnding:
            return 25;
        case EndingPathType::CrazyEnding:
            return 200;
        case EndingPathType::ConsciousEnding:
            return 500;
        default:
            return 0;
    }
}

int PrescriptionManager::GetTotal(ItemCategoryType category) const {
    auto it = prescriptionItemObtainedDictionary.find(category);
    return it == prescriptionItemObtainedDictionary.end() ? 0 : it->second.total;
}

void PrescriptionManager::ConvertPrescriptionToNeurocoin(PrescriptionData& prescriptionData) {
    std::int64_t sum = 0;
    // Widened before multiplying, so a large total cannot overflow int. With the default coins, 4
    // Common, 2 Primary and 1 Important give 4 + 10 + 20 = 34, and the crazy ending's 200 makes
    // 234.
    for (const auto& [category, record] : prescriptionItemObtainedDictionary)
        sum += static_cast<std::int64_t>(record.total) * record.unitCoin;
    sum += EndingBonus(endingPathType);
    // Clamped first, so the narrowing cast keeps a sum beyond the 32-bit range at its limit
    // instead of wrapping it.
    const int neuropoints = static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));

    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) {
        prefs->AddInt(IntPrefsEnum::PlayerData_Neuropoint_Valueable_Coin, neuropoints);
        prefs->DefaultPrescriptionData();
    } else {
        Log::Error("PrescriptionManager: no save store manager; the " + std::to_string(neuropoints) +
                   " neuropoints of this run are not saved");
    }

    // Must come before the clear below, since GetTotal reads the dictionary and would answer 0 for
    // each category afterwards.
    prescriptionData =
        PrescriptionData(std::string(EnumName(endingPathType)), GetEndingTypeName(),
                         std::to_string(GetTotal(ItemCategoryType::Common)),
                         std::to_string(GetTotal(ItemCategoryType::Primary)),
                         std::to_string(GetTotal(ItemCategoryType::Important)), std::to_string(neuropoints));
    // Closes the prescription: further items are logged and not counted until CreatePrescription
    // runs again.
    prescriptionItemObtainedDictionary.clear();
}

}  // namespace nw::game
