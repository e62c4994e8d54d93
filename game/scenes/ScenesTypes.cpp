/*
 * Makes the scene-change components available to content: the record that pairs a cover type with
 * its panel, the transition manager's settings and operations, and the parts of the loading
 * screen. The names given here are the ones scene data must use.
 */
#include "game/scenes/ScenesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/LoadingScreenController.h"
#include "game/scenes/TransitionManager.h"

namespace nw::game {

void RegisterScenesTypes(content::TypeRegistry& types) {
    types.Record<TransitionData>("TransitionData")
        .Field("transitionType", &TransitionData::transitionType)
        .Field("transitionImage", &TransitionData::transitionImage);
    using T = TransitionManager;
    // The last two operations have C++ overloads that take a player, so a bare member pointer
    // would be ambiguous; the lambdas pick the versions without arguments.
    types.Component<TransitionManager>("TransitionManager")
        .Field("transitionDatas", &T::transitionDatas)
        .Field("transitionCanvas", &T::transitionCanvas)
        .Field("errorHoldDuration", &T::errorHoldDuration)
        .Operation("SetTransitionNoFadedBlackQuickly", [](T& m) { m.SetTransitionNoFadedBlackQuickly(); })
        .Operation("SetTransitionOnSceneManagerPrevious",
                   [](T& m) { m.SetTransitionOnSceneManagerPrevious(); })
        .Operation("SetTransitionOnSceneManagerOnPlayerPrefs",
                   [](T& m) { m.SetTransitionOnSceneManagerOnPlayerPrefs(); });
    types.Component<LoadingScreenController>("LoadingScreenController")
        .Field("progressImage", &LoadingScreenController::progressImage)
        .Field("progressText", &LoadingScreenController::progressText)
        .Field("errorText", &LoadingScreenController::errorText);
}

}  // namespace nw::game
