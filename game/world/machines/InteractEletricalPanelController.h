#pragma once
// The electrical panel that feeds the power switch. Its door is screwed shut: the first use with the
// screwdriver opens it, the next powers the switch, the next closes it, and then it is done. Uses
// closer together than the gap are ignored; the gap after opening is longer, so the door swings fully
// open before the breakers can be thrown. A story past RepairingTheElevator finds it powered and done.
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TimeChecker.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/world/machines/InteractSwitchController.h"

namespace nw {
class Animator;
}

namespace nw::game {

// What the panel's next use does.
NW_ENUM(EletricalPanelState, Opened, Powered, Closed, Done)

class InteractEletricalPanelController : public nw::Component, public IInteractable, public IReactable {
public:
    // ---- Configured ----
    Ref<MeshRenderer> mainMeshRenderer;
    // Its own animator when left empty; drives "IsOpen".
    Ref<Animator> animator;
    Ref<InteractSwitchController> interactSwitchController;
    float defaultInteractDuration = 1.0f;
    float defaultOpenInteractDuration = 2.5f;

    // ---- The run ----
    EletricalPanelState nextPanelState = EletricalPanelState::Opened;
    TimeChecker interactChecker;
    MaterialList materials;

    void Awake() override;
    void Start() override;

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return true; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override;

private:
    void PowerSwitch();

    int isOpenHash_ = 0;
};

}  // namespace nw::game
