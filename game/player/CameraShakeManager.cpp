/*
 * Shakes one transform from sequences that draw a new random offset or angle each frame until
 * their own time is over. Each public start first makes sure the rest position is recorded, then
 * launches its sequence. The sequences share the shaker, the rest position and running_, which
 * tells OnDisable whether there is anything to put back. When shakes overlap, the last write of a
 * frame wins, and one that ends rests the shaker only until another writes again.
 */
#include "game/player/CameraShakeManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace nw::game {

void CameraShakeManager::Start() { RecordRest(); }

void CameraShakeManager::RecordRest() {
    // Only the first successful reading counts, because a later one could fall within a shake and
    // save an offset as the rest position. With no shaker set nothing is recorded, and the next
    // start tries again.
    if (restRecorded_) return;
    if (Transform* shaker = cameraShaker.Get()) {
        originalPosition = shaker->localPosition();
        restRecorded_ = true;
    }
}

// Deactivation stops the sequences before they restore the shaker; do it for them.
void CameraShakeManager::OnDisable() {
    if (running_ > 0) BackToRest();
    // Stopped sequences do not reach their own decrement. Without this reset the count would stay
    // above zero and a later disable would move a shaker that nothing is shaking.
    running_ = 0;
}

void CameraShakeManager::BackToRest() {
    if (Transform* shaker = cameraShaker.Get()) shaker->SetLocalPosition(originalPosition);
}

void CameraShakeManager::StartShake(float duration, float magnitude) {
    RecordRest();
    StartSequence(Shake(duration, magnitude));
}

void CameraShakeManager::StartHorizontalShake(float duration, float magnitude) {
    RecordRest();
    StartSequence(HorizontalShake(duration, magnitude));
}

void CameraShakeManager::StartStruggle(float duration, float minimumY, float maximumY) {
    RecordRest();
    StartSequence(Struggle(duration, minimumY, maximumY));
}

Sequence CameraShakeManager::Shake(float duration, float magnitude) {
    ++running_;
    float elapsed = 0;
    // Time is added before the wait, so with frames of 0.1 s a shake of 0.25 s writes offsets at
    // 0, 0.1 and 0.2 and rests on the fourth pass. A duration of zero or less only puts the shaker
    // at rest.
    while (elapsed < duration) {
        const float x = Random::Range(-1.0f, 1.0f) * magnitude;
        const float y = Random::Range(-1.0f, 1.0f) * magnitude;
        if (Transform* shaker = cameraShaker.Get()) shaker->SetLocalPosition({x, y, originalPosition.z});
        elapsed += static_cast<float>(Time::deltaTime());
        co_await NextFrame();
    }
    BackToRest();
    --running_;
}

Sequence CameraShakeManager::HorizontalShake(float duration, float magnitude) {
    ++running_;
    float elapsed = 0;
    while (elapsed < duration) {
        const float x = Random::Range(-1.0f, 1.0f) * magnitude;
        if (Transform* shaker = cameraShaker.Get()) shaker->SetLocalPosition({x, 0, originalPosition.z});
        elapsed += static_cast<float>(Time::deltaTime());
        co_await NextFrame();
    }
    BackToRest();
    --running_;
}

// The sway ends with the shaker's orientation as the sway found it, besides its rest position.
Sequence CameraShakeManager::Struggle(float duration, float minimumY, float maximumY) {
    ++running_;
    const Transform* startShaker = cameraShaker.Get();
    const Quaternion startRotation = startShaker ? startShaker->localRotation() : math::Identity();
    float elapsed = 0;
    while (elapsed < duration) {
        const float r = Random::Range(minimumY, maximumY);
        // For a duration of 2 and a range of 1 to 3, the angle lies between -3 and -1 up to and
        // including second 1, then between 1 and 3.
        const float y = elapsed <= duration / 2 ? -r : r;
        if (Transform* shaker = cameraShaker.Get())
            shaker->SetLocalEulerAngles({originalPosition.x, y, originalPosition.z});
        elapsed += static_cast<float>(Time::deltaTime());
        co_await NextFrame();
    }
    BackToRest();
    if (Transform* shaker = cameraShaker.Get()) shaker->SetLocalRotation(startRotation);
    --running_;
}

}  // namespace nw::game
