/*
 * Gives each localization test a silent engine whose save store starts out under a US English
 * locale. The constructor wires log, store and application services before it creates the manager,
 * and tests then steer the language through the stored index alone.
 */
#pragma once
// An engine with a memory-only save store and its PlayerPrefsManager, for the localization tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game::test {

class LanguageFixture : public ::testing::Test {
protected:
    LanguageFixture() {
        engine.log.echoToStderr = false;
        // Subscribed before any service exists, so warnings raised during setup count too.
        engine.log.Subscribe([this](LogLevel level, std::string_view) {
            if (level >= LogLevel::Warning) ++complaints;
        });
        engine.AddService<PreferencesStore>();
        auto& app = static_cast<NullApplicationServices&>(
            ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        // Set before the manager is created, because its first-launch defaults follow the locale.
        app.systemLocale = "en_US";
        prefs = &engine.CreateGameObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
    }

    void StoreLanguageIndex(int index) { prefs->SetInt(IntPrefsEnum::Settings_Language_Locate_Index, index); }
    int StoredLanguageIndex() const { return prefs->GetInt(IntPrefsEnum::Settings_Language_Locate_Index); }

    Engine engine;
    PlayerPrefsManager* prefs = nullptr;
    int complaints = 0;
};

}  // namespace nw::game::test
