#pragma once
// Something used to switch the story to a step (the player stays where they are). Its own box
// collider becomes a trigger, so the player walks through it. The second-floor kind asks the lift's
// story object instead.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/world/flags/GoingToFloor2FlagObject.h"

namespace nw::game {

class InteractFlagTriggerController : public nw::Component, public IInteractable, public IReactable {
public:
    MemoFlag triggerFlag = MemoFlag::WakeUpAndOpenUGDDoor;
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;
    MaterialList materials;

    void Awake() override;

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return true; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override { return {}; }
};

class InteractFlagTriggerGoingToFloor2Controller : public InteractFlagTriggerController {
public:
    Ref<GoingToFloor2FlagObject> goingToFloor2FlagObject;

    void Interact(Ref<PlayerController> playerController) override;
};

}  // namespace nw::game
