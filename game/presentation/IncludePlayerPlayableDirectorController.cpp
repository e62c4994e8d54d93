/*
 * Plays a cutscene's timeline with the player bound into it and hands the player back afterwards.
 * The PlayDirector overloads all end in Play, which rebinds the animator and starts the Playing
 * sequence. That sequence disables the player, starts the director, waits until kCoverLead before
 * the timeline's end and then requests a black transition with two callbacks: one for full black,
 * one that sets the player's condition. Objects may disappear during the wait, so players and
 * directors are looked up again through their Refs at each use.
 */
#include "game/presentation/IncludePlayerPlayableDirectorController.h"

#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/player/PlayerController.h"
#include "game/scenes/TransitionManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

// Without a DataManager the reference is empty, and Play then runs the cutscene without a player.
Ref<PlayerController> IncludePlayerPlayableDirectorController::RunPlayer() {
    if (DataManager* data = DataManager::Instance()) return data->playerController;
    return {};
}

// Captures a Ref instead of `this`, so the callback does nothing if the object is already gone
// when it runs.
IncludePlayerPlayableDirectorController::Callback IncludePlayerPlayableDirectorController::DestroySelf() {
    Ref<GameObject> self(gameObject());
    return [self] {
        if (GameObject* object = self.Get()) Destroy(object);
    };
}

// Zero without a director, which makes the wait in Playing negative and so skips it.
float IncludePlayerPlayableDirectorController::TimelineDuration() const {
    const PlayableDirector* director = playableDirector.Get();
    return director ? static_cast<float>(director->duration()) : 0.0f;
}

void IncludePlayerPlayableDirectorController::PlayDirector() {
    Play(RunPlayer(), IncludePlayerPlableDirectorType::None, DestroySelf());
}

// `duration` is written before the cutscene starts and holds the timeline's full length;
// kCoverLead is not taken off.
void IncludePlayerPlayableDirectorController::PlayDirector(float& duration) {
    duration = TimelineDuration();
    PlayDirector();
}

// The given callback takes the place of DestroySelf, so this object stays unless the callback
// destroys it.
void IncludePlayerPlayableDirectorController::PlayDirector(Callback actionInMidTransition) {
    Play(RunPlayer(), IncludePlayerPlableDirectorType::None, std::move(actionInMidTransition));
}

void IncludePlayerPlayableDirectorController::PlayDirector(float& duration, Callback actionInMidTransition) {
    duration = TimelineDuration();
    PlayDirector(std::move(actionInMidTransition));
}

void IncludePlayerPlayableDirectorController::PlayDirector(Ref<PlayerController> playerController,
                                                           IncludePlayerPlableDirectorType type,
                                                           bool destroyOnComplete) {
    // When the object is to be kept, the full-black callback is empty, which is why Playing tests
    // it before calling it directly.
    Play(std::move(playerController), type, destroyOnComplete ? DestroySelf() : Callback{});
}

void IncludePlayerPlayableDirectorController::PlayDirector(Ref<PlayerController> playerController,
                                                           IncludePlayerPlableDirectorType type,
                                                           bool destroyOnComplete, float& duration) {
    duration = TimelineDuration();
    PlayDirector(std::move(playerController), type, destroyOnComplete);
}

// The flag has no effect here: the caller's callback fills the full-black slot, so destroying the
// object is up to that callback.
void IncludePlayerPlayableDirectorController::PlayDirector(Ref<PlayerController> playerController,
                                                           IncludePlayerPlableDirectorType type,
                                                           bool /*destroyOnComplete*/,
                                                           Callback actionInMidTransition) {
    Play(std::move(playerController), type, std::move(actionInMidTransition));
}

void IncludePlayerPlayableDirectorController::PlayDirector(Ref<PlayerController> playerController,
                                                           IncludePlayerPlableDirectorType type,
                                                           bool destroyOnComplete, float& duration,
                                                           Callback actionInMidTransition) {
    duration = TimelineDuration();
    PlayDirector(std::move(playerController), type, destroyOnComplete, std::move(actionInMidTransition));
}

// With either the director or the animator missing, the binding at `bindingIndex` stays as it was.
void IncludePlayerPlayableDirectorController::RebindingPlayableDirector(Animator* playerAnimator) {
    PlayableDirector* director = playableDirector.Get();
    if (!director || !playerAnimator) return;
    director->SetBinding(bindingIndex, *playerAnimator);
}

// Copies the condition and the name into the callback, because it may run after DestroySelf has
// destroyed this object; reading members at that point would be invalid.
IncludePlayerPlayableDirectorController::Callback IncludePlayerPlayableDirectorController::GetPlayerAction(
    Ref<PlayerController> playerController) const {
    PlayerConditionAfterDurationType condition = playerConditionEndOfDuration;
    std::string cutscene = gameObject().name();
    return [playerController, condition, cutscene] {
        PlayerController* player = playerController.Get();
        if (!player) return;
        Log::Info("Cutscene " + cutscene + " ended: the player is " +
                  (condition == PlayerConditionAfterDurationType::Enable ? std::string("in control")
                                                                         : std::string(EnumName(condition))));
        switch (condition) {
            case PlayerConditionAfterDurationType::Enable:
                player->EnablePlayer();
                break;
            case PlayerConditionAfterDurationType::Injured:
                player->InjuredPlayer();
                break;
            case PlayerConditionAfterDurationType::InjuredDying:
                player->InjuredPlayer(5);
                break;
            // Any value not listed above also leaves the player disabled, the state Playing put it
            // in.
            case PlayerConditionAfterDurationType::Disable:
            default:
                player->DisablePlayer();
                break;
        }
    };
}

void IncludePlayerPlayableDirectorController::Play(Ref<PlayerController> playerController,
                                                   IncludePlayerPlableDirectorType type,
                                                   Callback atFullBlack) {
    playableDirectorType = type;
    Log::Info("IncludePlayerPlayableDirectorController: play " + gameObject().name());
    PlayerController* player = playerController.Get();
    if (!player) Log::Warning(DebugName() + ": no player to include; the cutscene plays without one");
    if (!playableDirector.Get())
        Log::Info(DebugName() + ": no director to play; only the closing cover runs");
    // Rebinding comes before the sequence starts, so the director already has the player's
    // animator when it begins to play.
    if (player) RebindingPlayableDirector(player->characterAnimator.Get());
    StartSequence(
        Playing(std::move(playerController), TimelineDuration() - kCoverLead, std::move(atFullBlack)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it and
// must own them across its waits.
Sequence IncludePlayerPlayableDirectorController::Playing(Ref<PlayerController> playerController,
                                                          double waitTime, Callback atFullBlack) {
    // Until the end of this frame the player is still enabled and the timeline has not started, so
    // code following the PlayDirector call runs before either changes.
    co_await EndOfFrame();
    if (PlayerController* player = playerController.Get()) player->DisablePlayer();
    if (PlayableDirector* director = playableDirector.Get()) director->Play();
    // A timeline no longer than kCoverLead gives zero or less and goes straight to the cover. With
    // a lead of 1, a 10 second timeline would wait 9.
    if (waitTime > 0) co_await WaitSeconds(waitTime);

    // Built only after the wait, so a condition changed while the timeline plays still counts, and
    // before `atFullBlack` can run, since that may destroy this object.
    Callback atEnd = GetPlayerAction(playerController);
    if (TransitionManager* transition = TransitionManager::Instance()) {
        transition->SetTransition(TransitionType::Black, std::move(atFullBlack), std::move(atEnd));
        co_return;
    }
    // Without covers the cut is bare, but the player is still handed back.
    Log::Warning(DebugName() + ": no transition manager to cover the cutscene's end");
    if (atFullBlack) atFullBlack();
    atEnd();
}

}  // namespace nw::game
