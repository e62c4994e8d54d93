#include "game/scenes/ScenesTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/scenes/TransitionManager.h"

namespace nw::game {

void RegisterScenesTypes(content::TypeRegistry& types) {
    types.Component<TransitionManager>("TransitionManager");
}

}  // namespace nw::game
