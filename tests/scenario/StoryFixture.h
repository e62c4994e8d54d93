#pragma once
// A gameplay scene built in code the way the floors are laid out, with the run's managers, the real
// player template and a story record for each of the first-floor steps, played headless.
//
//   StoryRun run;                          // a fresh save store: a new game
//   run.Load();                            // loads the scene and runs its first frames
//   EXPECT_EQ(run.data()->currentFlag()->memoFlag, game::MemoFlag::WakeUpAndOpenUGDDoor);
//
// Records exist for steps 0 up to `lastRecord` (11 by default); each stands the player at x = step.
// The scene is registered as "Floor 1 Scene", the scene a saved run continues in, so a checkpoint
// reload comes back to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameplayManager.h"
#include "game/core/StorylineManager.h"
#include "game/menus/PrescriptionManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorManager.h"
#include "game/presentation/LanguageManager.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"
#include "tests/support/AllTypes.h"
#include "tests/support/HeadlessServices.h"

namespace nw::test {

// The first floor's steps and the items each needs.
inline std::vector<game::FlagData> FirstFloorRecords(int lastRecord) {
    using game::ItemType;
    const std::vector<std::vector<ItemType>> needs = {
        {ItemType::Flashlight, ItemType::Handphone, ItemType::CommonKey},
        {},
        {ItemType::Medkit, ItemType::EnergyDrink},
        {},
        {ItemType::OfficeKey, ItemType::MortuaryKey},
        {},
        {ItemType::FillingCabinetKey, ItemType::KeyCard},
        {},
        {},
        {ItemType::Screwdriver},
        {ItemType::BatteryGenerator, ItemType::Gas, ItemType::RadiatorWater},
        {}};
    std::vector<game::FlagData> records;
    for (int step = 0; step <= lastRecord && step < static_cast<int>(needs.size()); ++step) {
        game::FlagData record;
        record.memoFlag = static_cast<game::MemoFlag>(step);
        record.playerPointLocation = Vector3(static_cast<float>(step), 0, 0);
        record.itemRequires = needs[static_cast<std::size_t>(step)];
        record.isItemProcedure = step == 10;
        records.push_back(record);
    }
    return records;
}

class StoryRun {
public:
    static constexpr const char* kScene = "Floor 1 Scene";

    explicit StoryRun(int lastRecord = 11) : lastRecord_(lastRecord) {
        RegisterAllTypes();
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        AddHeadlessServices(engine, {1280, 720});
        library = std::make_unique<content::ContentLibrary>(engine, NIGHTWARD_CONTENT_DIR);
        engine.scenes().RegisterScene(kScene, [this](Engine& e) { Build(e); });
    }

    // Loads the scene and runs its creation and first frames.
    void Load() {
        EXPECT_TRUE(engine.scenes().LoadScene(kScene));
        engine.RunFrames(2);
    }

    game::DataManager* data() const { return game::DataManager::Instance(); }
    game::PlayerController* player() const { return data() ? data()->playerController.Get() : nullptr; }
    game::GameplayManager* gameplay() const { return game::GameplayManager::Instance(); }
    int Logged(std::string_view part) const {
        int n = 0;
        for (const auto& line : log) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    template <class T>
    std::size_t Count() const {
        return engine.FindObjectsOfType<T>(true).size();
    }

    Engine engine;
    std::unique_ptr<content::ContentLibrary> library;
    std::vector<std::string> log;

private:
    void Build(Engine& e) {
        // Each persistent manager on an object of its own, as the scenes place them.
        e.CreateGameObject("PlayerPrefsManager").AddComponent<game::PlayerPrefsManager>();
        e.CreateGameObject("LanguageManager").AddComponent<game::LanguageManager>();
        e.CreateGameObject("PrescriptionManager").AddComponent<game::PrescriptionManager>();
        e.CreateGameObject("AudioExtendedManager").AddComponent<game::AudioExtendedManager>();
        e.CreateGameObject("IncludePlayerPlayableDirectorManager")
            .AddComponent<game::IncludePlayerPlayableDirectorManager>();
        Instantiate(*library->Template("templates/ui/transition-manager.json"));
        Instantiate(*library->Template("templates/managers/data-manager.json"));

        GameObject& mainScene = e.CreateGameObject("mainScene");
        GameObject& floor = e.CreateGameObject("Floor", &mainScene.transform());
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});

        GameObject& sceneManagers = e.CreateGameObject("SceneManagers");
        sceneManagers.AddComponent<game::GameplayManager>().mainScene = &mainScene.transform();
        sceneManagers.AddComponent<game::StorylineManager>().flagDatas = FirstFloorRecords(lastRecord_);
        sceneManagers.AddComponent<game::MessageManager>();
    }

    int lastRecord_;
};

}  // namespace nw::test
