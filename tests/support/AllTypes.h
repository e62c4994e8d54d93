#pragma once
// Every content type the shipped content uses: the game's and the level viewer's (whose sandbox
// scenes live in content/ too). Tests that load or check the whole content folder call this.
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tools/levelviewer/LevelViewerTypes.h"

namespace nw::test {

inline void RegisterAllTypes() {
    game::RegisterGameTypes();
    levelviewer::RegisterLevelViewerTypes(content::TypeRegistry::Global());
}

}  // namespace nw::test
