#pragma once
// The cadaver: a glare-sensitive enemy that wears away over time, notices the player by nearness, and
// freezes while the player looks at it from close enough. It never attacks: touching the player hurts,
// at most once per attackingCooldown. Stunned it twitches in short bursts; it fades in when it appears
// and dissolves when it dies.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/enemies/base/GlareableTakeDamageOvertimeEnemyStateMachine.h"
#include "game/shared/contracts/MaterialList.h"

namespace nw {
class AudioSource;
}

namespace nw::game {

class KadaverController : public GlareableTakeDamageOvertimeEnemyStateMachine {
public:
    // Configured.
    Ref<AudioSource> dyingSource;

    // Fixed: the stunned twitches' length and the pause between them (seconds), how close a look must
    // be to freeze the cadaver (metres), and what each stun costs it.
    static constexpr float minimumGlareCutInterval = 0.5f;
    static constexpr float maximumGlareCutInterval = 1;
    static constexpr float minimumGlareCutCooldown = 2;
    static constexpr float maximumGlareCutCooldown = 2.5f;
    static constexpr float targetStareDistance = 15;
    static constexpr float damageGlare = 5;
    // A look within this angle (degrees) of the cadaver freezes it.
    static constexpr float targetStareAngle = 50;
    // The animator's "Speed" while it comes for the player.
    static constexpr float chaseAnimationSpeed = 2.5f;
    static constexpr float appearDissolveDuration = 0.5f;

    // Run-time state.
    float glareCutCooldown = 0;
    float lastGlareCutTime = 0;

    void Awake() override;
    void Start() override;

    void InitializePatrol() override;
    // The movement animation and the nearness check: no sight needed.
    void UpdateMovementAndCheckTarget() override;
    void UpdateTargetDetected() override;
    void InitializeGlare() override;
    void GlareStunState() override;
    // A twitch still running when the stun ends is cut short: the cadaver moves on at full speed.
    void GlareExitState() override;
    void InitializeDying() override;
    void Dying() override;

    // Starts a twitch when the pause since the last one is over.
    void AnimationGlareCut();
    // The animator plays for a moment, then stops again.
    Sequence GlareCutting();

private:
    void SetPlaybackSpeed(float speed);
    void SetDetectCollisions(bool value);

    SequenceId glareCutting_ = 0;  // the running twitch
};

}  // namespace nw::game
