#pragma once
// The program's registry as the game fills it: every content type the shipped content uses, the
// game's and the level viewer's (whose sandbox scenes live in content/ too), then frozen, as main
// leaves it. Tests that load or check the shipped content call this; calling it again is harmless.
// Tests with types of their own register them in a TypeRegistry of their own.
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tools/levelviewer/LevelViewerTypes.h"

namespace nw::test {

inline content::TypeRegistry& RegisterAllTypes() {
    content::TypeRegistry& types = content::TypeRegistry::Program();
    game::RegisterGameTypes(types);
    levelviewer::RegisterLevelViewerTypes(types);
    types.Freeze();
    return types;
}

}  // namespace nw::test
