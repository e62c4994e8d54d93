#pragma once
// Counts the items of each category the player collects during a run, and at the run's end turns
// them into neuropoints and the texts of the prescription sheet. The counts are mirrored into the
// save store at every saved story step, so a continued run resumes them.
#include <map>
#include <string>

#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/menus/PrescriptionData.h"
#include "game/menus/PrescriptionItemObtained.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/StoryEnums.h"

namespace nw::game {

// The worth of one piece of each category, as a content file gives it.
struct PrescriptionUnitCoins {
    int common = 1;
    int primary = 5;
    int important = 20;
    int none = 0;
};

class PrescriptionManager : public SingletonWithDontDestroyOnLoad<PrescriptionManager> {
public:
    // Created with the run's other persistent managers, before the scene's own managers look for it.
    static constexpr int kExecutionOrder = -850;
    // Neuropoints per piece of each category.
    using UnitCoinTable = std::map<ItemCategoryType, int>;
    // Common 1, Primary 5, Important 20, None 0: the values until content sets them.
    static UnitCoinTable DefaultUnitCoins();

    PrescriptionManager();
    explicit PrescriptionManager(const UnitCoinTable& unitCoins);
    // Sets the unitCoin of the configured records; categories the table leaves out keep theirs.
    void SetUnitCoins(const UnitCoinTable& unitCoins);

    // A data asset {"type": "PrescriptionUnitCoins", "common": 1, ...} read at creation when a content
    // library is attached; empty leaves the records' own unit coins.
    std::string unitCoinsAsset = "data/prescription-unit-coins.json";

    void Awake() override;

    // Configured; only their unitCoin is used.
    PrescriptionItemObtained common;
    PrescriptionItemObtained primary;
    PrescriptionItemObtained important;
    PrescriptionItemObtained none;
    // The ending the sheet reports.
    EndingPathType endingPathType = EndingPathType::DeadEnding;
    // The run's record.
    std::map<ItemCategoryType, PrescriptionItemObtained> prescriptionItemObtainedDictionary;

    // Starts the run's record; the counts of a saved run resume (None always from 0).
    void CreatePrescription();
    void AddItemObtained(ItemCategoryType itemCategoryType);
    void AddEndingPathType(EndingPathType endingPathType_);
    // "Ending 1 of 3" for DeadEnding, "Ending 2 of 3" for CrazyEnding, "Ending 3 of 3" for
    // ConsciousEnding, "Ending" otherwise.
    std::string GetEndingTypeName() const;
    // Adds the run's neuropoints (pieces times their worth, plus the ending bonus) to the balance,
    // resets the saved counts, builds the sheet and clears the record.
    void ConvertPrescriptionToNeurocoin(PrescriptionData& prescriptionData);

    // The run's count of a category; 0 when the record has none.
    int GetTotal(ItemCategoryType category) const;
    // True while a run's record exists (between CreatePrescription and the conversion).
    bool HasPrescription() const { return !prescriptionItemObtainedDictionary.empty(); }
    // DeadEnding 25, CrazyEnding 200, ConsciousEnding 500, any other 0.
    static int EndingBonus(EndingPathType endingPathType_);
};

}  // namespace nw::game
