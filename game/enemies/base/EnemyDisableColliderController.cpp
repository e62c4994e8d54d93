/*
 * Holds the owner's character collider off from the first update until a timed removal set in
 * Awake, then switches it on.
 */
#include "game/enemies/base/EnemyDisableColliderController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterBody.h"

namespace nw::game {

Collider* CharacterColliderOf(const GameObject& object) {
    if (CharacterBody* characterBody = object.GetComponent<CharacterBody>()) return characterBody;
    return object.GetComponent<Collider>();
}

void EnemyDisableColliderController::Awake() {
    characterController = CharacterColliderOf(gameObject());
    Destroy(this, defaultDestroyTime);
}

void EnemyDisableColliderController::Update() {
    // Repeated every frame because another instance on the same enemy may have switched the
    // collider on in its OnDestroy.
    if (Collider* collider = characterController.Get()) collider->SetEnabled(false);
}

void EnemyDisableColliderController::OnDestroy() {
    if (Collider* collider = characterController.Get()) collider->SetEnabled(true);
}

}  // namespace nw::game
