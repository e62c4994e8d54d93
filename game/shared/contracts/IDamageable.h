#pragma once
// Something a blow can hurt: the player and every enemy.
namespace nw::game {

class IDamageable {
public:
    virtual ~IDamageable() = default;

    virtual void TakeDamage(float damage) = 0;
};

}  // namespace nw::game
