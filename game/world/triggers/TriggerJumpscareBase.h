#pragma once
// Jumpscares: an animation or a cutscene that plays once. Play() is also a named operation, so a
// cutscene signal or an animation event can start one without its volume.
//
//   TriggerBoxJumpscareBase                                the box volume: the player entering
//                                                          disables the box (so it fires once), then Play()
//   TriggerBoxAnimatorJumpscareOnObjectJumpscareController fires "Trigger" on the animator on its object
//   TriggerBoxPlayableDirectorOnObjectJumpscareController  plays the cutscene on its object
//   TriggerBoxPlayableDirectorSpawnTypeJumpscareController spawns a copy of a cutscene template under
//                                                          itself (the copy starts itself) and removes
//                                                          it after the template's duration
//
// With destroyOnEndDuration the volume's own object goes once its animation or cutscene is over.
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/GameObjectsModifier.h"

namespace nw::game {

class TriggerJumpscareBase : public nw::Component {
public:
    // Configured.
    bool destroyOnEndDuration = false;
    GameObjectsModifier gameObjectModifier;

    // Copied from the story manager on the first frame.
    std::int32_t playerMask = 0;

    void Awake() override;
    void Start() override;

    // The modifier's lists, then the scare.
    void Play();
    void SetGameObjectModifier();
    static void DestroyOnEndDuration(GameObject& object, float seconds);

protected:
    TriggerJumpscareBase() = default;
    virtual void PlayJumpscare() = 0;
};

class TriggerBoxJumpscareBase : public TriggerJumpscareBase, public nw::ITriggerListener {
public:
    Ref<BoxCollider> boxCollider;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

protected:
    TriggerBoxJumpscareBase() = default;
};

class TriggerBoxAnimatorJumpscareBase : public TriggerBoxJumpscareBase {
public:
    // Configured; the animator on the same object when not set.
    Ref<Animator> animator;
    int triggerHash = 0;

    void Awake() override;

protected:
    TriggerBoxAnimatorJumpscareBase() = default;
};

class TriggerBoxAnimatorJumpscareOnObjectJumpscareController : public TriggerBoxAnimatorJumpscareBase {
protected:
    void PlayJumpscare() override;

private:
    // The animator enters the scare's state on its next step; its clip then says how long it lasts.
    Sequence DestroyAfterClip();
};

class TriggerBoxPlayableDirectorJumpscareBase : public TriggerBoxJumpscareBase {
protected:
    TriggerBoxPlayableDirectorJumpscareBase() = default;
};

class TriggerBoxPlayableDirectorOnObjectJumpscareController : public TriggerBoxPlayableDirectorJumpscareBase {
public:
    // Configured; the director on the same object when not set.
    Ref<PlayableDirector> playableDirector;

    void Awake() override;

protected:
    void PlayJumpscare() override;
};

class TriggerBoxPlayableDirectorSpawnTypeJumpscareController
    : public TriggerBoxPlayableDirectorJumpscareBase {
public:
    // Configured: a template whose director plays when it is created.
    TemplateRef playableDirector;

protected:
    void PlayJumpscare() override;
};

}  // namespace nw::game
