// Inspecting: the object brought before the inspection camera with the game paused, turned by drags,
// and put back when the inspection ends.
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputAction.h"
#include "game/player/PostProcessingManager.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/world/InteractInspectBase.h"

namespace nw::game {
namespace {

constexpr float kInspectEntrance = 0.5f;  // seconds of unscaled time

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void PlayerController::OpenInspect() {
    if (PostProcessingManager* post = PostProcessingManager::Instance())
        post->SetDepthOfFieldSmoothIntensityToBlurred(kInspectEntrance);
    SetTimeScale(0);
    SetActive(cameraInspectObject, true);
    InteractInspectBase* inspected = inspectingObject.Get();
    if (!inspected) return;  // the inspect state's update ends an inspection of nothing
    if (ui::Text* info = inspectInfoText.Get()) info->SetText(inspected->GetInspectText());

    const Transform* view = cameraInspectObject ? &cameraInspectObject->transform()
                            : mainCamera        ? &mainCamera->transform()
                                                : nullptr;
    if (!view) {
        // Nothing to tween before: entered at once (the state switch is still under way, so not
        // through InspectEntered, which would find the old state current and leave it unclosable).
        AllowCloseInspect();
        return;
    }
    const Vector3 place = view->position() + view->forward() * inspected->distanceInspectPlacement;
    // Turned about the camera's vertical axis, so the object's front faces the viewer.
    const Quaternion facing = view->rotation() * glm::angleAxis(glm::radians(180.f), math::Up);
    const Ref<PlayerController> self(this);
    inspectMoveTweenId_ = Tween::Move(inspected->transform(), place, kInspectEntrance)
                              .Ease(EaseType::easeInBack)
                              .Unscaled()
                              .OnComplete([self] {
                                  if (PlayerController* player = self.Get()) player->InspectEntered();
                              })
                              .Id();
    inspectRotateTweenId_ = Tween::Rotate(inspected->transform(), facing, kInspectEntrance)
                                .Ease(EaseType::easeInBack)
                                .Unscaled()
                                .Id();
}

// The entrance is over: only now can the inspection be closed.
void PlayerController::InspectEntered() {
    if (currentState == inspectState.get()) AllowCloseInspect();
}

void PlayerController::AllowCloseInspect() {
    BindHandler(playerInputAction_->Player().Close(), SwitchToCloseInspectCallback(), true);
    AddCancelButton(CancelButtonContextName::Inspect);
    SetActive(inspectUIObject, true);
    SetActive(inspectInfoUIObject, false);
}

void PlayerController::UpdateInspectState() {
    InteractInspectBase* inspected = inspectingObject.Get();
    if (!inspected) {
        // The object went away mid-inspection: end it, or the game would stay paused.
        SwitchState(previousState && previousState != inspectState.get() ? *previousState : *controlState);
        return;
    }
    const InputService* input = InputService::Current();
    if (!input) return;
    Vector2 drag(0);
    for (const Touch& touch : input->activeTouches())
        if (touch.phase == TouchPhase::Moved && VerifiedTouch(touch)) drag += touch.delta;
    if (drag == Vector2(0)) return;
    const float k = inspectSensitivity * static_cast<float>(Time::fixedDeltaTime());
    Transform& turned = inspected->transform();
    turned.SetLocalRotation(turned.localRotation() * glm::angleAxis(glm::radians(drag.x * k), math::Up) *
                            glm::angleAxis(glm::radians(-drag.y * k), math::Right));
}

void PlayerController::CloseInspect() {
    Tween::Cancel(inspectMoveTweenId_);
    Tween::Cancel(inspectRotateTweenId_);
    inspectMoveTweenId_ = inspectRotateTweenId_ = 0;
    RemoveCancelButton(CancelButtonContextName::Inspect);
    SetActive(inspectUIObject, false);
    if (PostProcessingManager* post = PostProcessingManager::Instance())
        post->SetDepthOfFieldIntensityToDefault();
    SetTimeScale(1);
    SetActive(cameraInspectObject, false);
    if (InteractInspectBase* inspected = inspectingObject.Get()) {
        inspected->SetPositionAndRotationToDefault();
        inspected->CloseInspect();
    }
    inspectingObject = nullptr;
}

void PlayerController::CloseInspectInfoUI() { SetActive(inspectInfoUIObject, false); }

void PlayerController::SwitchConditionOpenInspectInfoUI() {
    if (GameObject* info = inspectInfoUIObject.Get()) info->SetActive(!info->activeSelf());
}

}  // namespace nw::game
