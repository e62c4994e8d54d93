#pragma once
// Stand-in until the inspect objects land: used, an object is inspected by the player; it goes back
// to where it was at creation, and taps on it are gated for a second after each inspection.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/MaterialHelper.h"
#include "game/core/TimeChecker.h"
#include "game/player/PlayerController.h"
#include "game/shared/TextEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw::game {

class InteractInspectBase : public nw::Component, public IInteractable, public IReactable {
public:
    std::vector<Ref<nw::MeshRenderer>> mainMeshRenderers;
    float distanceInspectPlacement = 0.2f;
    InspectItemStringId inspectItemStringId = InspectItemStringId::Newspaper;
    std::string standInInspectText;

    void Awake() override {
        materials_ = MaterialHelper::GetMaterials(mainMeshRenderers);
        defaultPosition_ = transform().position();
        defaultRotation_ = transform().rotation();
    }

    void Interact(Ref<PlayerController> playerController) override {
        if (PlayerController* player = playerController.Get()) player->InteractInspectPlayer(this);
    }
    bool TouchInteract() override { return touchChecker_.IsUpdatingTime(); }
    ui::Sprite ReactableImage() const override { return {}; }
    MaterialList GetMaterials() const override { return materials_; }
    std::string ContextName() const override { return {}; }

    std::string GetInspectText() const { return standInInspectText; }
    void SetPositionAndRotationToDefault() {
        transform().SetPositionAndRotation(defaultPosition_, defaultRotation_);
    }
    void CloseInspect() { touchChecker_.UpdateTime(); }

private:
    MaterialList materials_;
    Vector3 defaultPosition_{0, 0, 0};
    Quaternion defaultRotation_{1, 0, 0, 0};
    TimeChecker touchChecker_{1};
};

}  // namespace nw::game
