/*
 * Runs a carried prop as a small state machine. Awake gathers the components, builds the four
 * phase objects and enters the initial one; Interact then reads pickupPhase to choose between
 * lifting and putting down. Each change goes through SwitchPhase, whose phase object writes
 * pickupPhase and calls back into the matching Initialize method here. Those methods set gravity,
 * collider and the activeOnPick object, so what one phase switches off the other must switch back
 * on.
 */
#include "game/world/InteractPickupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/MaterialHelper.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

void InteractPickupBase::Awake() {
    materials = MaterialHelper::GetMaterials(mainMeshRenderers);
    interactInitializePhase = std::make_unique<InteractInitializePhase>(Ref<InteractPickupBase>(this));
    interactDropedPhase = std::make_unique<InteractDropedPhase>(Ref<InteractPickupBase>(this));
    interactPickedPhase = std::make_unique<InteractPickedPhase>(Ref<InteractPickupBase>(this));
    interactCompletedPhase = std::make_unique<InteractCompletedPhase>(Ref<InteractPickupBase>(this));
    // Built here rather than in the constructor, so that a derived kind's override of the virtual
    // duration is the one used.
    touchChecker = TimeChecker(defaultTouchInteractDuration());
    rigidbody = GetComponent<Rigidbody>();
    collider = GetComponent<Collider>();
    if (Rigidbody* body = rigidbody.Get())
        body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    else
        Log::Warning(DebugName() + ": no rigid body; the prop neither falls nor weighs anything");
    if (!collider) Log::Warning(DebugName() + ": no collider; the player cannot aim at the prop");
    // Must stay last: entering the phase uses the phase object, the rigid body and the collider
    // found above.
    SwitchPhase(*interactInitializePhase);
}

// A derived kind that overrides Start must call this one, or the default pose stays at the origin
// and a reset sends the prop there.
void InteractPickupBase::Start() {
    defaultPosition = transform().position();
    defaultRotation = transform().rotation();
}

bool InteractPickupBase::TouchInteract() { return touchChecker.IsUpdatingTime(); }

ui::Sprite InteractPickupBase::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

const MaterialList& InteractPickupBase::GetMaterials() const { return materials; }

std::string InteractPickupBase::ContextName() const { return PickableToStringLanguage(); }

std::string InteractPickupBase::PickableToStringLanguage() const {
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return {};
    // Uses find, so a missing name yields an empty string and adds no entry to the dictionary.
    const auto it = language->languageObjectPickableDictionary.find(objectPickableStringId);
    return it == language->languageObjectPickableDictionary.end() ? std::string{} : it->second;
}

Vector3 InteractPickupBase::GetDefaultPosition() const { return defaultPosition; }

Quaternion InteractPickupBase::GetDefaultRotation() const { return defaultRotation; }

// A prop that fell keeps no speed from its fall once it is back.
void InteractPickupBase::SetDefaultPositionAndRotation() {
    transform().SetPositionAndRotation(defaultPosition, defaultRotation);
    if (Rigidbody* body = rigidbody.Get()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}

bool InteractPickupBase::IsDropped() const { return pickupPhase == PickupPhase::Droped; }

float InteractPickupBase::GetWeight() const {
    const Rigidbody* body = rigidbody.Get();
    return body ? body->mass() : 0;
}

void InteractPickupBase::Interact(Ref<PlayerController> playerController) {
    // Decided by pickupPhase and not by currentPhase, so writing Unpickable straight into the
    // field is enough to stop both lifting and dropping.
    switch (pickupPhase) {
        case PickupPhase::Initial:
        case PickupPhase::Droped:
            DropToPickup(playerController);
            break;
        case PickupPhase::Picked:
            PickupToDrop(playerController);
            break;
        case PickupPhase::Unpickable:
            break;
    }
}

// Nobody to carry it: it stays where it lies.
void InteractPickupBase::DropToPickup(Ref<PlayerController> playerController) {
    PlayerController* player = playerController.Get();
    if (!player) {
        Log::Warning(DebugName() + ": picked up by no player; it stays where it lies");
        return;
    }
    // The player is told while the prop still has its old phase, collider and gravity; SwitchPhase
    // takes those away afterwards.
    player->InteractPickupPlayer(this);
    SwitchPhase(*interactPickedPhase);
}

void InteractPickupBase::PickupToDrop(Ref<PlayerController>) { SwitchPhase(*interactDropedPhase); }

void InteractPickupBase::InitializeInitialPhase() { LieInTheWorld(); }

void InteractPickupBase::InitializeDropedPhase() {
    LieInTheWorld();
    // Only a drop restarts the tap wait; the initial phase shares the rest of the work but not
    // this.
    touchChecker.UpdateTime();
}

void InteractPickupBase::LieInTheWorld() {
    if (isActiveOnPick)
        if (GameObject* shown = activeOnPick.Get()) shown->SetActive(false);
    if (Rigidbody* body = rigidbody.Get()) body->SetUseGravity(true);
    if (Collider* own = collider.Get()) own->SetEnabled(true);
}

// The carried prop floats where the player holds it, its speed gone, touching nothing.
void InteractPickupBase::InitializePickupPhase() {
    if (isActiveOnPick)
        if (GameObject* shown = activeOnPick.Get()) shown->SetActive(true);
    if (Rigidbody* body = rigidbody.Get()) {
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    if (Collider* own = collider.Get()) own->SetEnabled(false);
}

// Keeps a bare pointer to the phase, so pass one of the prop's own phase objects, not a temporary.
// There is no check for the current phase: entering it again repeats its entry work.
void InteractPickupBase::SwitchPhase(InteractPhaseBase& phase) {
    currentPhase = &phase;
    phase.InitializePhase();
}

}  // namespace nw::game
