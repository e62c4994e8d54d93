#pragma once
// A tester's key that hurts the player: each press of `key` (F7 unless set) deals `damage` to the
// target object's IDamageable, exactly as an enemy's blow would. The key goes through the input
// service like any other, so recordings and replays carry the presses.
//
//   {"type": "DebugHurtKey", "target": "Player", "damage": 25}
//
// An unknown key name, or a target without an IDamageable, is reported once in the log and the key
// then does nothing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputHandler.h"

namespace nw {
class InputActionAsset;
}

namespace nw::game {

class DebugHurtKey : public Component {
public:
    std::string key = "f7";
    float damage = 20;
    Ref<GameObject> target;

    DebugHurtKey();
    ~DebugHurtKey() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What a press does.
    void Hurt();
    int presses() const { return presses_; }

private:
    void OnHurt(const InputCallbackContext& context);

    std::shared_ptr<InputActionAsset> actions_;
    int presses_ = 0;
    bool warnedNoTarget_ = false;
};

}  // namespace nw::game
