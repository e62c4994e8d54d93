/*
 * Tests the record of items picked up during a run and its conversion into coins at the ending.
 * CreatePrescription starts the record, from zero or from saved counts; items then add to it, an
 * ending may be named, and the conversion fills a sheet, pays the coins into the preferences and
 * empties the record. The fixture shares one engine, preferences and manager within a test, while
 * the last test builds its own engines to read the worth of each category from content files.
 */
#include "game/menus/PrescriptionManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/support/AllTypes.h"

namespace nw::game {
namespace {

using I = IntPrefsEnum;

// Gives each test a fresh engine, so counts and preferences do not carry over. Complaints counts
// log messages of warning level or worse, which is how a test sees a refused item.
class PrescriptionManagerTest : public ::testing::Test {
protected:
    PrescriptionManagerTest() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view) {
            if (level >= LogLevel::Warning) ++complaints;
        });
        engine.AddService<PreferencesStore>();  // memory only: these tests are about the record
        // The cast holds because Install hands back the service passed to it on the next line.
        auto& app = static_cast<NullApplicationServices&>(
            ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        app.systemLocale = "en_US";
        prefs = &engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        manager = &engine.CreateGameObject("PrescriptionManager").AddComponent<PrescriptionManager>();
    }
    // Adds the items one at a time, as pickups would; a count of 0 leaves the record untouched.
    void Collect(ItemCategoryType category, int count) {
        for (int i = 0; i < count; ++i) manager->AddItemObtained(category);
    }

    Engine engine;
    PlayerPrefsManager* prefs = nullptr;
    PrescriptionManager* manager = nullptr;
    int complaints = 0;
};

TEST_F(PrescriptionManagerTest, ANewRunStartsEveryCategoryAtZero) {
    manager->CreatePrescription();
    // None has a record too, hence four. Stopping here on a wrong size also matters because
    // operator[] below would quietly insert a missing category.
    ASSERT_EQ(manager->prescriptionItemObtainedDictionary.size(), 4u);
    for (const auto& [category, record] : manager->prescriptionItemObtainedDictionary)
        EXPECT_EQ(record.total, 0) << EnumName(category);
    EXPECT_EQ(manager->prescriptionItemObtainedDictionary[ItemCategoryType::Important].unitCoin, 20);
}

// Common resumes at 4 and one pickup makes it 5, while None, which has no saved count, starts from
// 0 whatever was collected before.
TEST_F(PrescriptionManagerTest, AContinuedRunResumesTheSavedCountsButNotNone) {
    prefs->SetInt(I::PlayerData_Prescription_Common, 4);
    prefs->SetInt(I::PlayerData_Prescription_Primary, 2);
    prefs->SetInt(I::PlayerData_Prescription_Important, 1);
    // Without this flag the saved counts are ignored, as the next test shows.
    prefs->SetInt(I::PlayerData_Gameplay_Loaded, 1);
    Collect(ItemCategoryType::None, 1);  // before any record: not counted
    EXPECT_EQ(complaints, 1);

    manager->CreatePrescription();
    Collect(ItemCategoryType::None, 3);
    Collect(ItemCategoryType::Common, 1);
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::Common), 5);
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::Primary), 2);
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::Important), 1);
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::None), 3);

    // Recreated (a new run after a checkpoint): None restarts at 0.
    manager->CreatePrescription();
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::None), 0);
    // Back to the saved 4, not 5: the item collected since was never written to the preferences.
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::Common), 4);
}

TEST_F(PrescriptionManagerTest, SavedCountsAreIgnoredWhenTheRunWasNotSaved) {
    prefs->SetInt(I::PlayerData_Prescription_Common, 4);
    manager->CreatePrescription();
    EXPECT_EQ(manager->GetTotal(ItemCategoryType::Common), 0);
}

// One finished run: the pieces collected, the ending reached, and the coins and subtitle expected.
// The name becomes the test's suffix, and neuropoints leaves out the 100 coins already owned.
struct ConversionCase {
    const char* name;
    EndingPathType ending;
    int common, primary, important, none;
    int neuropoints;
    const char* subtitle;
};

class ConversionTest : public PrescriptionManagerTest,
                       public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, PaysPiecesTimesWorthPlusTheEndingBonus) {
    const ConversionCase& c = GetParam();
    // A balance to begin with, so the check for 100 plus the payment shows that coins are added
    // and not overwritten.
    prefs->SetInt(I::PlayerData_Neuropoint_Valueable_Coin, 100);
    manager->CreatePrescription();
    Collect(ItemCategoryType::Common, c.common);
    Collect(ItemCategoryType::Primary, c.primary);
    Collect(ItemCategoryType::Important, c.important);
    Collect(ItemCategoryType::None, c.none);
    // Saves the run's progress first, so the later check that no saved run is left has something
    // to detect.
    prefs->SetSavingProgress(MemoFlag::GotoPharmacy);
    // The dead ending is left unrecorded on purpose: it is what the manager reports when no ending
    // was named.
    if (c.ending != EndingPathType::DeadEnding) manager->AddEndingPathType(c.ending);

    PrescriptionData sheet;
    manager->ConvertPrescriptionToNeurocoin(sheet);
    EXPECT_EQ(sheet.title, EnumName(c.ending));
    EXPECT_EQ(sheet.subtitle, c.subtitle);
    EXPECT_EQ(sheet.commonValue, std::to_string(c.common));
    EXPECT_EQ(sheet.primaryValue, std::to_string(c.primary));
    EXPECT_EQ(sheet.importantvalue, std::to_string(c.important));
    EXPECT_EQ(sheet.neuropointValue, std::to_string(c.neuropoints));

    EXPECT_EQ(prefs->GetInt(I::PlayerData_Neuropoint_Valueable_Coin), 100 + c.neuropoints);
    PrescriptionDataPass saved;
    EXPECT_FALSE(prefs->IsPresciptionLoaded(saved)) << "the saved run cannot be counted twice";
    EXPECT_EQ(prefs->GetInt(I::PlayerData_Prescription_Common), 0);
    // The conversion leaves no record behind, so a further run has to begin with
    // CreatePrescription.
    EXPECT_TRUE(manager->prescriptionItemObtainedDictionary.empty());
}

// Pieces are worth 1, 5, 20 and 0. Three common, two primary and one important make 3 + 10 + 20 =
// 33, plus 200 for the crazy ending; the conscious one pays 26 + 500 and the dead one 25 for
// nothing collected. The last two endings add no bonus, and nine pieces of None pay 0.
INSTANTIATE_TEST_SUITE_P(
    Endings, ConversionTest,
    ::testing::Values(
        ConversionCase{"DeathWithNothing", EndingPathType::DeadEnding, 0, 0, 0, 0, 25, "Ending 1 of 3"},
        ConversionCase{"Crazy", EndingPathType::CrazyEnding, 3, 2, 1, 4, 3 + 10 + 20 + 200, "Ending 2 of 3"},
        ConversionCase{"Conscious", EndingPathType::ConsciousEnding, 1, 1, 1, 0, 526, "Ending 3 of 3"},
        ConversionCase{"SecondFloor", EndingPathType::SecondFloorEnding, 2, 0, 0, 0, 2, "Ending"},
        ConversionCase{"EndingD", EndingPathType::EndingD, 0, 0, 0, 9, 0, "Ending"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PrescriptionManagerTest, UnitCoinsComeFromTheTable) {
    manager->SetUnitCoins({{ItemCategoryType::Primary, 7}, {ItemCategoryType::None, 2}});
    EXPECT_EQ(manager->common.unitCoin, 1) << "left out: unchanged";
    EXPECT_EQ(manager->primary.unitCoin, 7);
    EXPECT_EQ(manager->none.unitCoin, 2);
    manager->CreatePrescription();
    Collect(ItemCategoryType::Primary, 2);
    Collect(ItemCategoryType::None, 1);
    manager->AddEndingPathType(EndingPathType::EndingD);
    PrescriptionData sheet;
    manager->ConvertPrescriptionToNeurocoin(sheet);
    // Two primary at 7 and one None at 2; this ending adds nothing.
    EXPECT_EQ(sheet.neuropointValue, "16");

    PrescriptionItemObtained record{3, 5};
    EXPECT_EQ(record.totalToCoins(), 15);
    // A copy keeps the worth but starts its count again at zero.
    EXPECT_EQ(record.GetCopy().total, 0);
    EXPECT_EQ(record.GetCopy().unitCoin, 5);
}

// The worth of each category is content: the shipped file, or a level designer's own.
TEST(PrescriptionUnitCoins, ReadFromTheContentFileAtCreation) {
    nw::test::RegisterAllTypes();
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("nightward-coins-" + std::to_string(getpid()));
    fs::create_directories(root / "data");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library reads it.
    std::ofstream(root / "data" / "coins.json")
        << R"({"type": "PrescriptionUnitCoins", "common": 2, "primary": 7, "important": 30, "none": 1})";
    struct Case {
        fs::path folder;
        std::string asset;
        int common, primary, important, none;
    };
    // The shipped values equal those the manager has without a file, so the second case, which
    // differs in all four, is the one that proves the asset is read.
    for (const Case& c : {Case{NIGHTWARD_CONTENT_DIR, "data/prescription-unit-coins.json", 1, 5, 20, 0},
                          Case{root, "data/coins.json", 2, 7, 30, 1}}) {
        Engine engine;
        engine.AddService<PreferencesStore>();
        content::ContentLibrary library(engine, c.folder);
        PrescriptionManager* created;
        {
            Engine::CreationScope batch(engine);  // the field is set before the creation step
            created = &engine.CreateGameObject("PrescriptionManager").AddComponent<PrescriptionManager>();
            created->unitCoinsAsset = c.asset;
        }
        // Read after the scope has closed, since the worths are loaded in the creation step that
        // runs then.
        const PrescriptionManager& manager = *created;
        EXPECT_EQ(manager.common.unitCoin, c.common) << c.asset;
        EXPECT_EQ(manager.primary.unitCoin, c.primary);
        EXPECT_EQ(manager.important.unitCoin, c.important);
        EXPECT_EQ(manager.none.unitCoin, c.none);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace nw::game
