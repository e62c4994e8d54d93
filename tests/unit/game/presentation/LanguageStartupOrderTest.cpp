// In a scene the language manager may come first in the file; it still reads the language the save
// store's manager writes at its own creation step.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/presentation/LanguageManager.h"

namespace nw::game {
namespace {

TEST(LanguageStartupOrder, FirstLaunchLanguageIsReadAfterTheDefaultsAreWritten) {
    for (const char* locale : {"id_ID.UTF-8", "en_GB.UTF-8"}) {
        Engine engine;
        engine.log.echoToStderr = false;
        engine.AddService<PreferencesStore>();
        auto& app = static_cast<NullApplicationServices&>(
            ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()));
        app.systemLocale = locale;
        LanguageManager* language;
        {
            Engine::CreationScope scene(engine);
            language = &engine.CreateGameObject("Language").AddComponent<LanguageManager>();
            engine.CreateGameObject("Prefs").AddComponent<PlayerPrefsManager>();
        }
        const bool indonesian = std::string_view(locale).starts_with("id");
        EXPECT_EQ(language->currentLanguage(), indonesian ? LanguageType::Indonesia : LanguageType::English)
            << locale;
    }
}

}  // namespace
}  // namespace nw::game
