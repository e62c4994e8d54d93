#pragma once
// The base of every door: an animator that swings it ("Is Closed"), a navigation obstacle that blocks
// enemy paths while it is closed, a cooldown between uses, a positional source for its sounds, and the
// interaction contracts. The kinds differ in what unlocks them and what happens when they open.
//
//   door->Interact(player);       // the player's interact action
//   if (door->IsDoorOpenable()) door->Interact(door->defaultCooldownTimeToInteract());  // the doctor
//   door->InteractDoor(1.7f);     // a forced opening
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/core/TimeChecker.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw {
class Animator;
class AudioSource;
class BoxCollider;
class NavMeshObstacle;
class Transform;
}  // namespace nw

namespace nw::game {

class InteractDoorBase : public nw::Component, public IInteractable, public IReactable {
public:
    static constexpr const char* kOpenPointName = "Open Point";

    // Configured.
    Ref<NavMeshObstacle> obstacle;
    Ref<Animator> doorAnimator;
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;

    // Run-time state.
    Ref<AudioSource> doorAudioSource;
    bool isClosed = true;
    MaterialList materials;
    TimeChecker interactTimeHelper;
    Ref<BoxCollider> doorTriggerCollider;

    // Doors refuse taps.
    bool TouchInteract() override { return false; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override { return {}; }
    virtual float defaultCooldownTimeToInteract() const { return 0.5f; }

    void Awake() override;
    void Start() override;
    virtual void SetAudioSources();

    void Interact(Ref<PlayerController> playerController) override = 0;
    virtual void Interact(float timeToInteract) = 0;
    // Whether an enemy that opens doors may open this one now, and close it.
    virtual bool IsDoorOpenable() = 0;
    virtual bool IsDoorCloseable() = 0;
    virtual void OpenDoor();
    virtual void CloseDoor();
    // Toggles, unless the previous use is less than the cooldown ago; the next use is then accepted
    // `timeToInteract` seconds from now.
    virtual void InteractDoor(float timeToInteract);

    // For cutscene signals and animation events, which pass no arguments.
    void InteractDefaultTime() { InteractDoor(defaultCooldownTimeToInteract()); }
    void InteractDoor() { InteractDoor(defaultCooldownTimeToInteract()); }

    // Where a forced opening places the one who forced it; null when the door has no "Open Point".
    Transform* GetOpenPoint() const { return openPoint_.Get(); }

    // Called by the door's animations at the frames the sounds belong to.
    void OpenAnimatorCallback();
    void CloseAnimatorCallback();
    void CreakAnimatorCallback();
    void HingeAnimatorCallback();
    void LockedAnimatorCallback();

protected:
    enum class DoorClip { Open, Close, Creak, Hinge, Locked, OpenedLock, Slam };
    // Loads the clip into the door's source and plays it.
    void PlayDoorClip(DoorClip clip);

    int isClosedHash_ = 0;

private:
    Ref<Transform> openPoint_;
};

}  // namespace nw::game
