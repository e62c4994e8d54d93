#pragma once
// An object the player examines up close with the game paused: interacting hands it to the player's
// inspect state, which shows it in front of the inspect camera with GetInspectText(), lets drags turn
// it and, on closing, puts it back (SetPositionAndRotationToDefault) and restarts its tap gate
// (CloseInspect).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/TimeChecker.h"
#include "game/shared/TextEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw::game {

class InteractInspectBase : public nw::Component, public IInteractable, public IReactable {
public:
    static constexpr float kTouchInteractDuration = 1;

    // Configured.
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;
    // Metres in front of the inspect camera the object is shown at.
    float distanceInspectPlacement = 0.2f;
    InspectItemStringId inspectItemStringId = InspectItemStringId::AnnouncementOfEmergencyExitRoom;

    // Run-time state, all taken at creation.
    MaterialList materials;
    Vector3 defaultPosition{0, 0, 0};
    Quaternion defaultRotation{1, 0, 0, 0};
    TimeChecker touchChecker;

    void Awake() override;

    void Interact(Ref<PlayerController> playerController) override;
    // True at most once a second; a true answer restarts the wait.
    bool TouchInteract() override;
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override;
    // No label.
    std::string ContextName() const override { return {}; }

    // The localized text for inspectItemStringId.
    std::string GetInspectText() const;
    // Back to the world pose it had at creation.
    void SetPositionAndRotationToDefault();
    // Restarts the tap gate, so the tap that closed an inspection does not open the next.
    void CloseInspect();
};

}  // namespace nw::game
