/*
 * Keeps a door's animator, closed state and navigation obstacle in step, and plays its sounds.
 * Awake prepares the cooldown and the animator hash, which Start needs when it closes the door.
 * Uses then pass through InteractDoor, which toggles the door, while the animation callbacks lead
 * to PlayDoorClip and the door's one audio source.
 */
#include "game/world/InteractDoorBase.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/MaterialHelper.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

namespace {

// The names follow the order of DoorClip, as does the array in PlayDoorClip: Locked is 4 and gives
// "lockedClip". A new clip must go at the same place in all three, since the index is not checked.
const char* ClipName(int clip) {
    static constexpr const char* kNames[] = {"openClip",   "closeClip",      "creakClip", "hingeClip",
                                             "lockedClip", "openedLockClip", "slamClip"};
    return kNames[clip];
}

}  // namespace

ui::Sprite InteractDoorBase::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

void InteractDoorBase::Awake() {
    openPoint_ = transform().Find(kOpenPointName);
    // The first use is accepted at once; each use sets how long until the next.
    interactTimeHelper = TimeChecker();
    interactTimeHelper.duration = defaultCooldownTimeToInteract();
    isClosedHash_ = Animator::StringToHash("Is Closed");
}

void InteractDoorBase::Start() {
    doorTriggerCollider = GetComponent<BoxCollider>();
    SetAudioSources();
    // Brings animator, state and obstacle into agreement from the start; the call is virtual, so a
    // kind's own CloseDoor runs here.
    CloseDoor();
    materials = MaterialHelper::GetMaterials(mainMeshRenderers);
}

// Without an audio manager the door still gets a fully positional source, so doorAudioSource is
// set either way.
void InteractDoorBase::SetAudioSources() {
    AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!audio) {
        doorAudioSource = &gameObject().AddComponent<AudioSource>();
        doorAudioSource->playOnAwake = false;
        doorAudioSource->spatialBlend = 1;
        return;
    }
    doorAudioSource = &audio->AddAudio3D(gameObject(), audio->doorAudio.openClip);
}

void InteractDoorBase::OpenDoor() {
    if (Animator* animator = doorAnimator.Get()) animator->SetBool(isClosedHash_, false);
    isClosed = false;
    // Disabling the obstacle lets enemy paths run through the doorway. A door without one still
    // changes its state.
    if (NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(false);
}

void InteractDoorBase::CloseDoor() {
    if (Animator* animator = doorAnimator.Get()) animator->SetBool(isClosedHash_, true);
    isClosed = true;
    if (NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(true);
}

void InteractDoorBase::InteractDoor(float timeToInteract) {
    // This test uses the duration set by the previous use. After a use with 1.7 at second 10, a
    // call at 10.5 is dropped and does not extend the wait.
    if (!interactTimeHelper.IsDurationEnd()) return;
    interactTimeHelper.UpdateTime();
    interactTimeHelper.duration = timeToInteract;
    if (isClosed)
        OpenDoor();
    else
        CloseDoor();
}

void InteractDoorBase::PlayDoorClip(DoorClip clip) {
    // Logged ahead of the checks, so the line appears even when no sound can be played.
    Log::Info("Door sound: " + gameObject().name() + " " + ClipName(static_cast<int>(clip)));
    AudioSource* source = doorAudioSource.Get();
    const AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!source || !audio) return;
    const DoorAudio& clips = audio->doorAudio;
    const AudioClipRef* chosen[] = {&clips.openClip,  &clips.closeClip,  &clips.creakClip,
                                    &clips.hingeClip, &clips.lockedClip, &clips.openedLockClip,
                                    &clips.slamClip};
    // The source is shared by all the door's sounds, so the new clip replaces the previous one.
    source->clip = *chosen[static_cast<int>(clip)];
    if (source->clip) source->Play();
}

void InteractDoorBase::OpenAnimatorCallback() { PlayDoorClip(DoorClip::Open); }
void InteractDoorBase::CloseAnimatorCallback() { PlayDoorClip(DoorClip::Close); }
void InteractDoorBase::CreakAnimatorCallback() { PlayDoorClip(DoorClip::Creak); }
void InteractDoorBase::HingeAnimatorCallback() { PlayDoorClip(DoorClip::Hinge); }
void InteractDoorBase::LockedAnimatorCallback() { PlayDoorClip(DoorClip::Locked); }

}  // namespace nw::game
