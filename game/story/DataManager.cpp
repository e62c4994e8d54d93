#include "game/story/DataManager.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiService.h"

namespace nw::game {
namespace {

// The interface's shared copy of a generated texture (a copy of its own without an interface); no
// sprite for none.
ui::Sprite SpriteOf(GeneratedTexture kind) {
    if (kind == GeneratedTexture::None) return {};
    Engine* engine = Engine::Current();
    if (ui::UiService* ui = engine ? engine->GetService<ui::UiService>() : nullptr)
        return ui::Sprite(ui->GeneratedSprite(kind));
    return ui::Sprite(texturegen::Generate(kind));
}

}  // namespace

void DataManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate() || sharedValuesAsset.empty() || !content::HasLibrary()) return;
    try {
        const auto values = content::LoadAsset<DataManagerSharedValues>(sharedValuesAsset);
        environmentMask = values->environmentMask;
        itemAndReactableMask = values->itemAndReactableMask;
        itemMask = values->itemMask;
        interactSprite = SpriteOf(values->interactSprite);
        takeItemSprite = SpriteOf(values->takeItemSprite);
    } catch (const content::ContentError& e) {
        // The masks stay as configured; aiming at items then finds nothing, which the log explains.
        Log::Error(std::string("DataManager: shared values not loaded: ") + e.what());
    }
}

}  // namespace nw::game
