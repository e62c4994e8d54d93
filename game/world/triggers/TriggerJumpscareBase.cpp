/*
 * Runs a scare from the moment a collider enters a box until the objects involved are destroyed.
 * OnTriggerEnter filters by layer, turns the box off and calls Play, which applies the object
 * modifier and hands over to the PlayJumpscare of the concrete class. That method starts an
 * animator or a director and, where configured, schedules the destruction from the length of what
 * it started. Each Awake override ends by calling its base, so the box and the modifier are set up
 * for every kind.
 */
#include "game/world/triggers/TriggerJumpscareBase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/TransformHelper.h"
#include "game/story/DataManager.h"

namespace nw::game {

void TriggerJumpscareBase::Awake() { SetGameObjectModifier(); }

void TriggerJumpscareBase::Start() {
    if (const DataManager* data = DataManager::Instance()) playerMask = data->playerMask;
}

void TriggerJumpscareBase::SetGameObjectModifier() { gameObjectModifier.SetIfDisableOnAwake(); }

void TriggerJumpscareBase::Play() {
    // The modifier runs before the scare, so its lists take effect even when PlayJumpscare then
    // finds nothing to play and only logs a warning.
    gameObjectModifier.EnableGameObjects();
    gameObjectModifier.DisableGameObjects();
    PlayJumpscare();
}

void TriggerJumpscareBase::DestroyOnEndDuration(GameObject& object, float seconds) {
    nw::Destroy(&object, seconds);
}

void TriggerBoxJumpscareBase::Awake() {
    boxCollider = GetComponent<BoxCollider>();
    if (BoxCollider* box = boxCollider.Get())
        box->SetIsTrigger(true);
    else
        Log::Warning(DebugName() + ": no box collider, so the player cannot enter it");
    TriggerJumpscareBase::Awake();
}

void TriggerBoxJumpscareBase::OnTriggerEnter(Collider& other) {
    BoxCollider* box = boxCollider.Get();
    // The box is disabled before Play, so a second collider reported after that returns here and
    // cannot start the scare again.
    if (!box || !box->enabled()) return;
    if (!TransformHelper::CompareLayermaskWithLayerIndex(playerMask, other.gameObject().layer())) return;
    box->SetEnabled(false);
    Play();
}

void TriggerBoxAnimatorJumpscareBase::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    triggerHash = Animator::StringToHash("Trigger");
    TriggerBoxJumpscareBase::Awake();
}

void TriggerBoxAnimatorJumpscareOnObjectJumpscareController::PlayJumpscare() {
    Animator* scare = animator.Get();
    if (!scare) {
        Log::Warning(DebugName() + ": no animator to play the scare");
        return;
    }
    scare->SetTrigger(triggerHash);
    if (destroyOnEndDuration) StartSequence(DestroyAfterClip());
}

Sequence TriggerBoxAnimatorJumpscareOnObjectJumpscareController::DestroyAfterClip() {
    co_await NextFrame();
    // The animator is looked up again because it may have gone during the wait; length and played
    // are then both 0 and the object goes without delay.
    const Animator* scare = animator.Get();
    const float length = scare ? scare->currentClipLength() : 0;
    const float played = scare ? static_cast<float>(scare->currentStateTime()) : 0;
    // Only the rest of the clip is waited for: a 2 s clip already 0.5 s in leaves 1.5 s. A clip at
    // or past its end gives 0, never a negative delay.
    DestroyOnEndDuration(gameObject(), length > played ? length - played : 0);
}

void TriggerBoxPlayableDirectorOnObjectJumpscareController::Awake() {
    if (!playableDirector) playableDirector = GetComponent<PlayableDirector>();
    TriggerBoxPlayableDirectorJumpscareBase::Awake();
}

void TriggerBoxPlayableDirectorOnObjectJumpscareController::PlayJumpscare() {
    PlayableDirector* director = playableDirector.Get();
    if (!director) {
        Log::Warning(DebugName() + ": no cutscene to play the scare");
        return;
    }
    director->Play();
    if (destroyOnEndDuration) DestroyOnEndDuration(gameObject(), static_cast<float>(director->duration()));
}

void TriggerBoxPlayableDirectorSpawnTypeJumpscareController::PlayJumpscare() {
    if (!playableDirector) {
        Log::Warning(DebugName() + ": no cutscene template to spawn");
        return;
    }
    GameObject& copy = nw::Instantiate(*playableDirector, &transform());
    const PlayableDirector* director = copy.GetComponentInChildren<PlayableDirector>();
    // A copy without a director in its hierarchy gets duration 0, so it is removed with no delay.
    const float duration = director ? static_cast<float>(director->duration()) : 0;
    DestroyOnEndDuration(copy, duration);
    // The copy is a child of this object, so both use the same duration and the parent does not
    // cut the cutscene short.
    if (destroyOnEndDuration) DestroyOnEndDuration(gameObject(), duration);
}

}  // namespace nw::game
