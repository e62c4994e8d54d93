#pragma once
// The object of a story step that is a small puzzle or scripted moment. It is placed among what the
// step spawns, so it lives exactly as long as its step; when it starts it hides the scene objects its
// modifier lists for the step. FlagObjectProcedureBase adds the index of an ordered procedure.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/core/GameObjectsModifier.h"
#include "game/world/flags/PointLocation.h"

namespace nw::game {

class IncludePlayerPlayableDirectorController;

class FlagObjectBase : public nw::Component {
public:
    GameObjectsModifier gameObjectsModifier;

    void Start() override { gameObjectsModifier.DisableGameObjects(); }

protected:
    // A copy of `item` at one of `points`, drawn afresh each call, as a child of this object, so it
    // goes with the step. Null (with a warning) without a template or a point.
    GameObject* SpawnAtRandomPoint(const std::vector<PointLocation>& points, const TemplateRef& item);
    // Shows and plays a step's closing cutscene; `inMidTransition` runs at its full black. Without the
    // cutscene the outcome still happens, at once, so the step cannot stall.
    void PlayOutcome(Ref<IncludePlayerPlayableDirectorController> cutscene,
                     std::function<void()> inMidTransition);
    // The two outcomes. They reach the story and the player through their managers, not this object,
    // which the next step may already have destroyed.
    static void AdvanceStory();
    static void KillPlayer();
};

class FlagObjectProcedureBase : public FlagObjectBase {
public:
    std::int32_t currentIndexOfProcedure = 0;
};

// Steps that only hide their scene objects when they start.
class GotoElevatorAgainFlagObject : public FlagObjectBase {};

}  // namespace nw::game
