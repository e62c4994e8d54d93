/*
 * Runs the save stress tool for a short series of trials and expects no corrupt store and no
 * failed writer. The second test turns to the checker, since a clean result means little if the
 * checker misses damage: it writes bad stores by hand and expects problems to be reported.
 */
#include "tools/savestress/SaveStress.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace nw::savestress {

using namespace nw::game;
namespace {

TEST(SaveStressTest, AWriterKilledAtRandomMomentsNeverLeavesATornStore) {
    test::TempFolder folder;
    SaveStressOptions options;
    options.trials = 20;
    options.folder = folder.path();
    const SaveStressResult result = RunSaveStress(options);
    EXPECT_EQ(result.trials, 20);
    EXPECT_EQ(result.corrupt, 0);
    EXPECT_EQ(result.writerFailures, 0);
    for (const auto& problem : result.problems) ADD_FAILURE() << problem;
}

// The checker itself must notice what a torn or foreign write would leave.
TEST(SaveStressTest, TheCheckerFindsValuesNeverWrittenAndMissingDefaults) {
    test::TempFolder folder;
    const std::string file = PreferencesStore::FileIn(folder.path());
    Engine engine;
    engine.log.echoToStderr = false;
    {
        PreferencesStore store(file);
        store.SetInt(EnumName(IntPrefsEnum::Settings_Graphic_Quality_Index), 1);
        store.SetInt(EnumName(IntPrefsEnum::PlayerData_Gameplay_ContinueFlag_Index), 24);
        store.SetFloat(EnumName(FloatPrefsEnum::Settings_Audio_BGM_Volume), 0.3f);
        // A key from the float list is written as an integer on purpose, so the stored type is
        // wrong.
        store.SetInt(EnumName(FloatPrefsEnum::Settings_Audio_SFX_Volume), 1);
        store.SetInt("stray", 0);
    }
    // Five values were written and exactly four problems are expected, so the checker must also
    // accept what is valid.
    EXPECT_EQ(CheckSaveStressStore(file).size(), 4u);
    {
        PreferencesStore store(file);
        // The four earlier problems are still in the file, so only a count above four shows that
        // the marker added its own.
        store.SetInt(PlayerPrefsManager::kFirstLaunchMarkerKey, 0);
    }
    EXPECT_GT(CheckSaveStressStore(file).size(), 4u) << "a marker without its defaults";

    // Text that is no store at all must come back as a reported problem, not as an empty list.
    test::WriteFile(file, std::string(8192, 'x'));
    EXPECT_FALSE(CheckSaveStressStore(file).empty());
}

}  // namespace
}  // namespace nw::savestress
