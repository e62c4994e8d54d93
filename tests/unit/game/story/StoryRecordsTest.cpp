// The story's records and the DataManager's tables, without a scene: required items revealed one by
// one, the notebook's passed steps, chat senders and the settings the game manager applies.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "game/core/GameManager.h"
#include "game/menus/NameGeneratorScriptableObject.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

// Checks the story's records and tables first, then the manager that applies the stored settings.
// FlagData is exercised on its own, with no engine. DataManagerTest adds a DataManager to a bare
// engine and runs no frame, so its tests fill the tables by hand. The GameManager test installs
// the services, stores the settings and then steps the engine, because the settings are applied
// during a frame.
TEST(FlagData, RevealsItsRequiredItemsOneByOneAndListsWhatIsRevealed) {
    FlagData record;
    record.itemRequires = {ItemType::Gas, ItemType::RadiatorWater};
    record.isItemProcedure = true;
    EXPECT_TRUE(record.GetItemRequiresActives().empty());
    // Three pushes against two required items: the third has nothing left to reveal and must leave
    // the list at Gas, RadiatorWater.
    for (int i = 0; i < 3; ++i) record.PushCurrentItemRequire();
    EXPECT_EQ(record.currentItemRequires, (std::vector<ItemType>{ItemType::Gas, ItemType::RadiatorWater}));
    // Gas is already revealed and must not be listed twice, while GeneratorRoomKey, which the
    // record does not require, is still appended. The list therefore grows from two entries to
    // three.
    record.AddCurrentItemRequire(ItemType::Gas);
    record.AddCurrentItemRequire(ItemType::GeneratorRoomKey);
    EXPECT_EQ(record.GetItemRequiresActives(),
              (std::vector<ItemType>{ItemType::Gas, ItemType::RadiatorWater, ItemType::GeneratorRoomKey}));
    // With the procedure off, the requirement list itself is returned, so the added
    // GeneratorRoomKey no longer shows.
    record.isItemProcedure = false;
    EXPECT_EQ(record.GetItemRequiresActives(), record.itemRequires);
}

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.log.echoToStderr = false;
        data = &engine.CreateGameObject("Data").AddComponent<DataManager>();
    }
    Engine engine;
    DataManager* data = nullptr;
};

TEST_F(DataManagerTest, TheNotebooksPassedStepsLeaveOutTheCurrentOne) {
    data->memoDatas.resize(3);
    // The records get the flag values 0, 1 and 2 in order, so that a record can be recognised by
    // its flag in the results below.
    for (int i = 0; i < 3; ++i)
        data->memoDatas[static_cast<std::size_t>(i)].memoFlag = static_cast<MemoFlag>(i);
    EXPECT_TRUE(data->GetMemoDataPasses().empty()) << "none active";
    data->memoDatas[0].isActive = true;
    EXPECT_EQ(data->GetMemoDataActives().size(), 1u);
    EXPECT_TRUE(data->GetMemoDataPasses().empty()) << "one active record is the current step";
    data->memoDatas[1].isActive = true;
    // Two active records: the later one is the current step and is left out, which leaves the
    // first as the one passed step.
    ASSERT_EQ(data->GetMemoDataPasses().size(), 1u);
    EXPECT_EQ(data->GetMemoDataPasses()[0].memoFlag, MemoFlag::WakeUpAndOpenUGDDoor);
}

TEST_F(DataManagerTest, AStepWithoutRecordIsRefusedAndAStepWithoutItemsIsComplete) {
    // memoDatas is still empty here, so the requested step has no record to switch to.
    data->SwitchFlag(MemoFlag::GotoPharmacy, false);
    EXPECT_EQ(data->currentFlag(), nullptr) << "no record: the story stays where it was";
    FlagData record;
    record.memoFlag = MemoFlag::CheckingTheElevator;
    data->memoDatas = {record};
    // The dictionary maps a step to its index in memoDatas. Filling the list does not fill the
    // dictionary here, so a test must set both and keep them in agreement.
    data->memoDataDictionary[MemoFlag::CheckingTheElevator] = 0;
    // The record requires no items, so the answer is true even with a null first argument.
    EXPECT_TRUE(data->CheckExistedRequireItemsInMemoFlag(nullptr, MemoFlag::CheckingTheElevator));
}

TEST_F(DataManagerTest, ChatMessagesKeepTheirSendersNameAndStrangersEachGetANewOne) {
    data->AddChatter(ChatterStringId::Go_to_office_room, SenderOfChat::Mei);
    data->AddChatter(ChatterStringId::What_That_Behind_You, SenderOfChat::QuestionMark);
    data->AddChatter(ChatterStringId::Check_Archive_Room, SenderOfChat::Anak_Kecil);
    ASSERT_EQ(data->chatterDatas.size(), 3u);
    EXPECT_EQ(data->chatterDatas[0].senderName, "Mei");
    EXPECT_EQ(data->chatterDatas[1].senderName, "????");
    // The shown name is not derived from the enumerator: Anak_Kecil appears as Siti.
    EXPECT_EQ(data->chatterDatas[2].senderName, "Siti");

    auto names = std::make_shared<NameGeneratorScriptableObject>();
    // Eight first and eight second names give 64 possible pairs, which makes it unlikely that the
    // four draws below all agree.
    names->firstName = {"Ayu", "Budi", "Citra", "Dewi", "Eko", "Fajar", "Gita", "Hadi"};
    names->secondName = {"Santoso", "Wijaya", "Halim", "Lubis", "Siregar", "Nasution", "Tanjung", "Purba"};
    data->senderChatterNameDictionary[SenderOfChat::Random] = std::make_shared<OtherSenderBase>(names);
    std::set<std::string> strangers;
    for (int i = 0; i < 4; ++i) {
        data->AddChatter(ChatterStringId::Obtain_Body_Bag, SenderOfChat::Random);
        strangers.insert(data->chatterDatas.back().senderName);
    }
    // Two of the four names may well coincide, so the test asks for more than one distinct name
    // rather than for four.
    EXPECT_GT(strangers.size(), 1u) << "a new name for each message";
}

TEST(GameManager, AppliesTheStoredGraphicsLevelBloomAndVolumesOnItsFirstFrame) {
    struct Case {
        int quality;
        bool bloomOn;
    };
    // Level 0 expects bloom off, levels 1 and 2 expect it on. A new engine for each case keeps
    // services and objects from carrying over.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        Engine engine;
        engine.log.echoToStderr = false;
        ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
        engine.AddService<PreferencesStore>();
        AudioService& audio = engine.AddService<AudioService>(engine);
        engine.AddService<RenderService>(engine);
        GameObject& managers = engine.CreateGameObject("Managers");
        PlayerPrefsManager& prefs = managers.AddComponent<PlayerPrefsManager>();
        managers.AddComponent<AudioExtendedManager>();
        // The settings are stored before the first Step, since that is the frame in which the
        // manager applies them.
        prefs.SetInt(IntPrefsEnum::Settings_Graphic_Quality_Index, c.quality);
        prefs.SetFloat(FloatPrefsEnum::Settings_Audio_SFX_Volume, 0.5f);
        prefs.SetFloat(FloatPrefsEnum::Settings_Audio_BGM_Volume, 0);
        PostProcessVolume& volume = engine.CreateGameObject("Volume").AddComponent<PostProcessVolume>();
        volume.profile.bloom = Bloom{};
        // Bloom starts in the opposite state to the expected one, so the check below passes only
        // if the manager really wrote it.
        volume.profile.bloom->active = !c.bloomOn;
        managers.AddComponent<GameManager>().volumeProfile = &volume;
        engine.Step();
        EXPECT_EQ(volume.profile.bloom->active, c.bloomOn) << "quality " << c.quality;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
        EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("SFX"), -20);
        EXPECT_FLOAT_EQ(*audio.mixer().GetFloat("BGM"), -40) << "a zero setting never mutes";
        EXPECT_EQ(Time::targetFrameRate(), GameManager::kTargetFrameRate);

        // The manager outlives its scene; the next scene's own volume gets the same bloom.
        engine.scenes().RegisterScene("next", [&](Engine& e) {
            // Again the opposite of the expected state, so that a volume left untouched after the
            // scene change fails the test.
            e.CreateGameObject("Volume").AddComponent<PostProcessVolume>().profile.bloom =
                Bloom{.active = !c.bloomOn};
        });
        ASSERT_TRUE(engine.scenes().LoadScene("next"));
        engine.Step();
        // Looked up afresh, because the reference taken above belongs to the scene that has been
        // replaced.
        PostProcessVolume* next = engine.FindObjectOfType<PostProcessVolume>();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->profile.bloom->active, c.bloomOn) << "next scene, quality " << c.quality;
    }
}

}  // namespace
}  // namespace nw::game
