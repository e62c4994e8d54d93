#pragma once
// The base of the hiding places (lockers, beds): using one parks the player at its hide point, out of
// every enemy's sight and without control, and offers the come-out action once the hiding animation
// has played; the player's "ComeOut" starts ComingOut, which plays it backwards and hands control back.
//
//   hidingPlace->Interact(player);   // starts Hiding(player): sound, untargetable, parked, disabled
//   player->ComeOut();               // once offered: ComingOut(player) on the place it is in
//
// The kinds say how long their animation takes and which animator flags play it (AnimationContext).
// The player stays untargetable from the start of Hiding to the end of ComingOut.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw {
class Animator;
class Transform;
}  // namespace nw

namespace nw::game {

class PlayerController;

class InteractHideBase : public nw::Component, public IInteractable, public IReactable {
public:
    // Configured: where the hidden player stands and faces, and whose materials glow when near.
    Ref<Transform> initializeHidePointTransform;
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;

    // Taken at creation from this object, and the materials when the place starts.
    Ref<Animator> animator;
    int hideHash = 0;
    MaterialList materials;

    // Refused: only the interact action leads in.
    bool TouchInteract() override { return false; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    // No label.
    std::string ContextName() const override { return {}; }
    // Seconds of game time the hiding and the coming-out animations take.
    virtual float hideAndComeOutAnimateDuration() const = 0;

    void Awake() override;
    void Start() override;

    // Starts Hiding(player).
    void Interact(Ref<PlayerController> playerController) override;
    virtual void OpenAudio();
    virtual void CloseAudio();
    virtual Sequence Hiding(Ref<PlayerController> player);
    // Plays the hiding animation (condition true) or the coming-out one (false).
    virtual void AnimationContext(Ref<PlayerController> player, bool condition) = 0;

    // Starts ComingOut(player) on this place.
    void ComeOut(Ref<PlayerController> player);
    Sequence ComingOut(Ref<PlayerController> player);

protected:
    // The common first steps of hiding: out of sight, parked at the hide point facing its way, the
    // view straight ahead, control taken, the hiding animation started.
    void EnterHidePoint(PlayerController& player);
};

}  // namespace nw::game
