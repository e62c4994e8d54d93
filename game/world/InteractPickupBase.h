#pragma once
// A physical prop the player lifts, carries in front of the camera and puts down again; the base of
// every pick-up kind. Its phases (InteractPhaseBase): Initial until first carried, Picked while
// carried (no gravity, no collider: the player moves it), Droped once put down, Unpickable once the
// story has taken it. Interacting picks it up or puts it down:
//
//   prop.Interact(player);  // Initial or Droped: player.InteractPickupPlayer(prop), then Picked
//   prop.Interact(player);  // Picked: Droped (gravity and collider back, taps refused for a second)
//
// The player reads the carrying settings (adjustPickRotation, objectPickedRange, freezePositionPoint,
// adjustPickPosition) every frame it carries the prop.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/TimeChecker.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IOutOfBoundable.h"
#include "game/shared/contracts/IPickable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/world/InteractPhaseBase.h"

namespace nw::game {

// Which axes of a carried prop's position are held fixed; only y is honoured.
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
    // Configured.
    // Whose materials glow when highlighted.
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;
    // Shown only while the prop is carried (a light, a hand), when isActiveOnPick.
    Ref<GameObject> activeOnPick;
    bool isActiveOnPick = false;
    // With y set, the carried prop is held at the height adjustPickPosition.y.
    FreezePositionPoint freezePositionPoint;
    // The carried prop's rotation relative to the player's body.
    Quaternion adjustPickRotation{1, 0, 0, 0};
    Vector3 adjustPickPosition{0, 0, 0};
    // Metres in front of the camera the prop is carried.
    float objectPickedRange = 1.5f;
    // Which localized name the prop shows.
    ObjectPickable objectPickableStringId = ObjectPickable::SmallBodyBag;

    // Run-time state.
    PickupPhase pickupPhase = PickupPhase::Initial;
    // Gates taps: one per defaultTouchInteractDuration.
    TimeChecker touchChecker;
    std::unique_ptr<InteractInitializePhase> interactInitializePhase;
    std::unique_ptr<InteractDropedPhase> interactDropedPhase;
    std::unique_ptr<InteractPickedPhase> interactPickedPhase;
    std::unique_ptr<InteractCompletedPhase> interactCompletedPhase;
    InteractPhaseBase* currentPhase = nullptr;  // one of the four above
    // Found on the same object at creation.
    Ref<Rigidbody> rigidbody;
    Ref<Collider> collider;
    // Gathered from mainMeshRenderers at creation.
    MaterialList materials;
    // The prop's world pose on its first frame.
    Vector3 defaultPosition{0, 0, 0};
    Quaternion defaultRotation{1, 0, 0, 0};

    // True at most once per defaultTouchInteractDuration; a true answer restarts the wait.
    bool TouchInteract() override;
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override;
    // The localized name of objectPickableStringId.
    std::string ContextName() const override;
    Vector3 GetDefaultPosition() const override;
    Quaternion GetDefaultRotation() const override;
    // Back to the pose of the first frame, at rest.
    void SetDefaultPositionAndRotation() override;
    // Only after it has been carried and put down.
    bool IsDropped() const override;
    // The rigid body's mass.
    float GetWeight() const override;
    virtual float defaultTouchInteractDuration() const { return 1; }

    void Awake() override;
    void Start() override;

    void Interact(Ref<PlayerController> playerController) override;
    virtual void DropToPickup(Ref<PlayerController> playerController);
    virtual void PickupToDrop(Ref<PlayerController> playerController);
    virtual void InitializeInitialPhase();
    virtual void InitializeDropedPhase();
    virtual void InitializePickupPhase();
    void InitializeCompletePhase() {}
    void SwitchPhase(InteractPhaseBase& phase);
    std::string PickableToStringLanguage() const;

protected:
    // Only its kinds are placed in the world.
    InteractPickupBase() = default;

private:
    // The entry work the initial and the dropped phase share: the prop falls and can be hit again.
    void LieInTheWorld();
};

}  // namespace nw::game
