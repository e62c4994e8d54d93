#pragma once
// A cutscene in which the player character itself is animated: the timeline's player output is bound
// to the live player, control is taken away while it plays, its last second is covered by a black
// fade, and at full black the cutscene's object is destroyed (or a given action runs); when the cover
// has cleared, the player gets the configured condition.
//
//   float duration = 0;
//   locker->PlayDirector(player, IncludePlayerPlableDirectorType::None, false, duration, [&] { Hide(); });
//
// The player output binds the object carrying the player's body animator, the player's root: clips
// reach the camera rig by path ("cameraShaker/cameraHolder"), so a cutscene can move the whole player
// or only its view (lying on a bed, sitting up, looking around) without fighting the camera shake.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/shared/PlayerEnums.h"
#include "game/shared/StoryEnums.h"

namespace nw {
class Animator;
class PlayableDirector;
}  // namespace nw

namespace nw::game {

class PlayerController;

class IncludePlayerPlayableDirectorController : public nw::Component {
public:
    using Callback = std::function<void()>;

    // The cover starts this long before the timeline's end.
    static constexpr double kCoverLead = 1.0;

    Ref<PlayableDirector> playableDirector;
    PlayerConditionAfterDurationType playerConditionEndOfDuration = PlayerConditionAfterDurationType::Enable;
    int bindingIndex = 0;
    IncludePlayerPlableDirectorType playableDirectorType = IncludePlayerPlableDirectorType::None;

    // With the run's player; at full black the cutscene's object is destroyed.
    void PlayDirector();
    void PlayDirector(float& duration);
    // With the run's player; at full black `actionInMidTransition` runs instead.
    void PlayDirector(Callback actionInMidTransition);
    void PlayDirector(float& duration, Callback actionInMidTransition);
    // With a given player; at full black the object is destroyed when `destroyOnComplete`.
    void PlayDirector(Ref<PlayerController> playerController, IncludePlayerPlableDirectorType type,
                      bool destroyOnComplete);
    void PlayDirector(Ref<PlayerController> playerController, IncludePlayerPlableDirectorType type,
                      bool destroyOnComplete, float& duration);
    // With a given player; at full black `actionInMidTransition` runs and the object stays.
    void PlayDirector(Ref<PlayerController> playerController, IncludePlayerPlableDirectorType type,
                      bool destroyOnComplete, Callback actionInMidTransition);
    void PlayDirector(Ref<PlayerController> playerController, IncludePlayerPlableDirectorType type,
                      bool destroyOnComplete, float& duration, Callback actionInMidTransition);

    void RebindingPlayableDirector(Animator* playerAnimator);
    // Applies playerConditionEndOfDuration to the player.
    Callback GetPlayerAction(Ref<PlayerController> playerController) const;

    // The timeline's full duration; 0 without a director.
    float TimelineDuration() const;

private:
    static Ref<PlayerController> RunPlayer();
    Callback DestroySelf();
    void Play(Ref<PlayerController> playerController, IncludePlayerPlableDirectorType type,
              Callback atFullBlack);
    Sequence Playing(Ref<PlayerController> playerController, double waitTime, Callback atFullBlack);
};

}  // namespace nw::game
