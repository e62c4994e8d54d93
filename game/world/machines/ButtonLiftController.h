#pragma once
// A lift's call button that leaves the area: once its condition is on, it lets the ending path work
// out the escape ending and changes to its scene behind a black transition; before that it ignores
// the use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/menus/EndingPathController.h"
#include "game/shared/SceneEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw::game {

class ButtonLiftController : public nw::Component, public IInteractable, public IReactable {
public:
    Ref<MeshRenderer> mainMeshRenderer;
    SceneManagerEnum selectedGameplayScene = SceneManagerEnum::Floor2Scene;
    ConditionFlagType conditionFlagType = ConditionFlagType::LiftUnlocked;
    // Optional: only the escape's lift decides an ending.
    Ref<EndingPathController> endingPathController;
    // The glow; mainMeshRenderer's own materials when none are given.
    MaterialList materials;

    void Awake() override;

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return false; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override { return {}; }
};

}  // namespace nw::game
