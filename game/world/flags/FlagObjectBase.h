#pragma once
// The object of a story step that is a small puzzle or scripted moment. It is placed among what the
// step spawns, so it lives exactly as long as its step; when it starts it hides the scene objects its
// modifier lists for the step. FlagObjectProcedureBase adds the index of an ordered procedure.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/GameObjectsModifier.h"

namespace nw::game {

class FlagObjectBase : public nw::Component {
public:
    GameObjectsModifier gameObjectsModifier;

    void Start() override { gameObjectsModifier.DisableGameObjects(); }
};

class FlagObjectProcedureBase : public FlagObjectBase {
public:
    std::int32_t currentIndexOfProcedure = 0;
};

}  // namespace nw::game
