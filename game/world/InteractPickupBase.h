#pragma once
// Stand-in until the pick-up props land: the phase machine a carried prop goes through (picked up
// and dropped by Interact) and the values the player carries it by.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/MaterialHelper.h"
#include "game/player/PlayerController.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IOutOfBoundable.h"
#include "game/shared/contracts/IPickable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw::game {

struct FreezePositionPoint {
    bool x = false;
    bool y = false;
    bool z = false;
};

class InteractPickupBase : public nw::Component,
                           public IInteractable,
                           public IReactable,
                           public IOutOfBoundable,
                           public IPickable {
public:
    std::vector<Ref<nw::MeshRenderer>> mainMeshRenderers;
    FreezePositionPoint freezePositionPoint;
    Quaternion adjustPickRotation{1, 0, 0, 0};
    Vector3 adjustPickPosition{0, 0, 0};
    float objectPickedRange = 1.5f;
    PickupPhase pickupPhase = PickupPhase::Initial;

    void Awake() override { materials_ = MaterialHelper::GetMaterials(mainMeshRenderers); }
    void Start() override {
        defaultPosition_ = transform().position();
        defaultRotation_ = transform().rotation();
    }

    void Interact(Ref<PlayerController> playerController) override {
        if (pickupPhase == PickupPhase::Initial || pickupPhase == PickupPhase::Droped) {
            DropToPickup(playerController);
        } else if (pickupPhase == PickupPhase::Picked) {
            PickupToDrop(playerController);
        }
    }
    bool TouchInteract() override { return true; }
    ui::Sprite ReactableImage() const override { return {}; }
    MaterialList GetMaterials() const override { return materials_; }
    std::string ContextName() const override { return {}; }
    Vector3 GetDefaultPosition() const override { return defaultPosition_; }
    Quaternion GetDefaultRotation() const override { return defaultRotation_; }
    void SetDefaultPositionAndRotation() override {
        transform().SetPositionAndRotation(defaultPosition_, defaultRotation_);
    }
    bool IsDropped() const override { return pickupPhase == PickupPhase::Droped; }
    float GetWeight() const override {
        const auto* body = GetComponent<nw::Rigidbody>();
        return body ? body->mass() : 0;
    }

    virtual void DropToPickup(Ref<PlayerController> playerController) {
        if (PlayerController* player = playerController.Get()) player->InteractPickupPlayer(this);
        pickupPhase = PickupPhase::Picked;
        Carried(true);
    }
    virtual void PickupToDrop(Ref<PlayerController> /*playerController*/) {
        pickupPhase = PickupPhase::Droped;
        Carried(false);
    }

private:
    void Carried(bool carried) {
        if (auto* body = GetComponent<nw::Rigidbody>()) body->SetUseGravity(!carried);
        if (auto* collider = GetComponent<nw::Collider>()) collider->SetEnabled(!carried);
    }

    MaterialList materials_;
    Vector3 defaultPosition_{0, 0, 0};
    Quaternion defaultRotation_{1, 0, 0, 0};
};

}  // namespace nw::game
