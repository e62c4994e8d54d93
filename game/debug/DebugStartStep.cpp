#include "game/debug/DebugStartStep.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/persistence/PlayerPrefsManager.h"

namespace nw::game {

void SaveDebugStartStep(MemoFlag step) {
    // A save-store manager of its own for the write, gone before the scene's registers: one marked
    // for destruction does not count as the registered instance.
    GameObject& holder = Engine::Current()->CreateGameObject("DebugStartStep");
    PlayerPrefsManager& prefs = holder.AddComponent<PlayerPrefsManager>();
    prefs.SetInt(IntPrefsEnum::PlayerData_Gameplay_ContinueFlag_Index, static_cast<int>(step));
    prefs.SetInt(IntPrefsEnum::PlayerData_Gameplay_Continue_Condition,
                 static_cast<int>(GameplayContinueMode::Continue));
    Destroy(&holder);
    Log::Info("Debug: the run continues at step " + std::to_string(static_cast<int>(step)) + " " +
              std::string(EnumName(step)));
}

}  // namespace nw::game
