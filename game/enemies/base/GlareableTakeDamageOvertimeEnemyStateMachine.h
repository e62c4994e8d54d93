#pragma once
// A glare-sensitive enemy that wears away while it exists: damageOvertimeValue of health every
// reduceCooldown seconds, from a second after it was made until dying begins. With enableDead and
// health H it lives at most about H seconds; light shortens that (each stun costs the kinds more).
// Both kinds (the patient and the cadaver) dissolve in as they appear and out as they die, through the
// shared dissolve helper on their whole figure.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/TimeChecker.h"
#include "game/enemies/base/GlareableEnemyStateMachine.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw::game {

class GlareableTakeDamageOvertimeEnemyStateMachine : public GlareableEnemyStateMachine {
public:
    // Configured.
    std::string dissolveShader = shader::kDissolveShader;

    TimeChecker damageOvertimeChecker;
    // The figure's renderers and their materials, switched to dissolveShader by ApplyDisolved.
    std::vector<Ref<Renderer>> renderers;
    MaterialList dissolveMaterialOnInstances;

    virtual float damageOvertimeValue() const { return 1; }
    virtual float reduceCooldown() const { return 1; }

    void Awake() override;
    // The state's step, then the loss of health.
    void Update() override;

    void ApplyDisolved();
    Sequence StartDissolve(float from, float to, float duration);
    // Over defaultDyingDuration, then `callback`.
    Sequence StartDissolve(std::function<void()> callback, float from, float to);
};

}  // namespace nw::game
