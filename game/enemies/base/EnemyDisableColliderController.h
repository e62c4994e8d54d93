#pragma once
// Added to an enemy for a second after it strikes, so that it passes through the player instead of
// pushing: while one exists the enemy's character collider is off; it is switched on again when one
// is removed (and off again on the next frame while another still exists).
//
//   enemy.gameObject().AddComponent<EnemyDisableColliderController>();
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace nw {
class GameObject;
}

namespace nw::game {

// The character collider of an enemy's object: its character body if it has one, else its first
// collider.
Collider* CharacterColliderOf(const GameObject& object);

class EnemyDisableColliderController final : public nw::Component {
public:
    static constexpr float defaultDestroyTime = 1;

    Ref<Collider> characterController;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace nw::game
