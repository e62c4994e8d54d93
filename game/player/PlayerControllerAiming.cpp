// What the player aims at and reaches: the highlight sphere and its pulse, the centre ray's label and
// icon, the interact action, taps, taking items and carrying props along the view.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MaterialHelper.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/player/states/PlayerBaseState.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/MessageManager.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"
#include "game/shared/contracts/ITakeable.h"
#include "game/world/DropableItemController.h"
#include "game/world/InteractPickupBase.h"

namespace nw::game {
namespace {

// Finds what the player can see and reach with physics queries, then acts on it. In the control
// state each frame relights the materials in reach, handles finished taps and then refreshes the
// label and icon from the centre ray. Buttons and taps differ only in the ray they supply: both
// take items through ValidateTakeItem on itemMask and use things through environmentMask, within
// ReactRange. MovePickedObject replaces this work while a prop is carried, using the same centre
// ray to place it.
std::optional<RaycastHit> Cast(const Ray& ray, float range, std::int32_t mask) {
    return PhysicsWorld::Current().Raycast(ray, range, static_cast<std::uint32_t>(mask));
}

// The component of kind T on the object a ray hit, or none.
template <class T>
T* HitComponent(const std::optional<RaycastHit>& hit) {
    if (!hit) return nullptr;
    GameObject* object = hit->gameObject.Get();
    return object ? object->GetComponent<T>() : nullptr;
}

void Append(MaterialList& list, const MaterialList& materials) {
    list.insert(list.end(), materials.begin(), materials.end());
}

}  // namespace

void PlayerController::UpdateControlState() {
    // The highlight is rebuilt before taps are handled, so it shows the objects as they stood
    // before a tap took or used one of them.
    CheckReactableForHighlight();
    CheckTouchInteractItem();
    // A tap may have handed the player to another state, whose entry owns the label from now on.
    if (currentState != controlState.get()) return;
    CheckDropableItemOrInteract();
}

Ray PlayerController::CenterRay() const {
    // Without a camera the ray starts at the player's own transform. The callers in this file test
    // mainCamera first, so they aim through the view or not at all.
    const Camera* camera = mainCamera.Get();
    return camera ? camera->ViewportPointToRay(Vector3(0.5f, 0.5f, 0))
                  : Ray{transform().position(), transform().forward()};
}

void PlayerController::CheckReactableForHighlight() {
    // The old materials are darkened before the new set is gathered. Without this, an object that
    // has left the sphere would stay lit, since the lists are about to be replaced.
    MaterialHelper::DisableHighlightOnMaterial(hightlightItemMaterials_);
    MaterialHelper::DisableHighlightOnMaterial(hightlightReactableMaterials_);

    nextItemMaterials_.clear();
    nextReactableMaterials_.clear();
    PhysicsWorld::Current().OverlapSphere(transform().position(), DetectionRange, overlapScratch_,
                                          static_cast<std::uint32_t>(itemAndReactableMask));
    for (const Ref<Collider>& found : overlapScratch_) {
        const Collider* collider = found.Get();
        if (!collider) continue;
        const GameObject& object = collider->gameObject();
        // An object that is both takeable and reactable counts as an item, so it lands in one list
        // and gets one colour. An object with several colliders in the sphere can add its
        // materials more than once, which only sets the same colour again.
        if (const ITakeable* item = object.GetComponent<ITakeable>()) {
            Append(nextItemMaterials_, item->GetMaterials());
        } else if (const IReactable* reactable = object.GetComponent<IReactable>()) {
            Append(nextReactableMaterials_, reactable->GetMaterials());
        }
    }
    std::swap(hightlightItemMaterials_, nextItemMaterials_);
    std::swap(hightlightReactableMaterials_, nextReactableMaterials_);

    LightHighlight(hightlightItemMaterials_, highlightItemColor);
    LightHighlight(hightlightReactableMaterials_, highlightReactableColor);
}

// One step of the pulse: a triangle wave from the base colour to the target and back every 2d seconds.
void PlayerController::LightHighlight(const MaterialList& materials, const Color& target) {
    const float d = blendingColorDuration;
    // Kept within one period, which the wave repeats anyway, so a long run keeps its precision.
    elapsedTimeColor_ = std::fmod(elapsedTimeColor_ + static_cast<float>(Time::deltaTime()), 2 * d);
    // With d = 4, a timer of 1 gives (4 - 3) / 4 = 0.25, 4 gives the full target colour, 6 gives
    // 0.5 on the way back, and 8 wraps to 0, the base colour.
    const float s = std::clamp((d - std::abs(elapsedTimeColor_ - d)) / d, 0.f, 1.f);
    const Color& low = lowerBaseHighlightColor;
    const Color color{low.r + (target.r - low.r) * s, low.g + (target.g - low.g) * s,
                      low.b + (target.b - low.b) * s, low.a + (target.a - low.a) * s};
    MaterialHelper::EnableHightlightOnMaterials(materials, color);
}

bool PlayerController::VerifiedTouch(const Touch& touch) const {
    // The input manager has the say when there is one. Otherwise a touch over an interface element
    // is refused, so pressing a button does not also act on the world behind it; with no input
    // service the touch is accepted.
    if (const InputManager* manager = InputManager::Instance()) return manager->VerifiedTouch(touch);
    const InputService* input = InputService::Current();
    return !(input && input->IsPointerOverElement(touch.screenPosition, touch.touchId));
}

void PlayerController::CheckTouchInteractItem() {
    const InputService* input = InputService::Current();
    const Camera* camera = mainCamera.Get();
    if (!input || !camera || input->activeTouches().empty()) return;
    for (const Touch& touch : input->activeTouches()) {
        // Only the lifting of the finger counts, so a finger held down or dragged does not act on
        // every frame.
        if (touch.phase != TouchPhase::Ended || !VerifiedTouch(touch)) continue;
        const Ray ray = camera->ScreenPointToRay(touch.screenPosition);
        // Taking comes before using, and a taken item ends the loop, so at most one item is taken
        // by taps in a frame. When nothing is taken, including when the inventory is full, the
        // same ray is tried on things that can be used.
        if (ValidateTakeItem(ray)) break;
        ValidateTouchInteract(ray);
        // Using something may hand the player over (a prop picked up, an object inspected).
        if (currentState != controlState.get()) break;
    }
}

void PlayerController::CheckDropableItemOrInteract() {
    ui::Image* icon = interactableImage.Get();
    ui::Text* label = contextNameText.Get();
    auto show = [&](ui::Sprite sprite, std::string name) {
        if (icon) {
            icon->sprite = std::move(sprite);
            icon->SetEnabled(true);
        }
        if (label) label->SetText(std::move(name));
    };
    if (mainCamera) {
        const Ray ray = CenterRay();
        // Items are asked first and win over whatever the environment ray would hit. The
        // environment ray is cast only when no item answers.
        if (const auto* item = HitComponent<DropableItemController>(Cast(ray, ReactRange, itemMask))) {
            show(item->ReactableImage(), item->ContextName());
            return;
        }
        if (const auto* reactable = HitComponent<IReactable>(Cast(ray, ReactRange, environmentMask))) {
            show(reactable->ReactableImage(), reactable->ContextName());
            return;
        }
    }
    // Reached when neither ray finds anything or there is no camera. Clearing both keeps the last
    // object's name and icon from lingering after the player looks away.
    if (label) label->SetText({});
    HideInteractableImage();
}

void PlayerController::Interact() {
    if (!mainCamera) return;
    if (IInteractable* target = HitComponent<IInteractable>(Cast(CenterRay(), ReactRange, environmentMask)))
        target->Interact(this);
}

void PlayerController::ValidateTouchInteract(const Ray& ray) {
    IInteractable* target = HitComponent<IInteractable>(Cast(ray, ReactRange, environmentMask));
    // A tap works only on targets that agree to it through TouchInteract. The interact action
    // above does not ask, so a target can answer the button and ignore taps.
    if (target && target->TouchInteract()) target->Interact(this);
}

bool PlayerController::TakeItem() { return mainCamera && ValidateTakeItem(CenterRay()); }

void PlayerController::TakeItemAction() { TakeItem(); }

bool PlayerController::ValidateTakeItem(const Ray& ray) {
    ITakeable* found = HitComponent<ITakeable>(Cast(ray, ReactRange, itemMask));
    if (!found) return false;
    PlayerInventoryController* inventory = playerInventoryController.Get();
    if (!inventory) {
        Log::Error(DebugName() +
                   ": no PlayerInventoryController on the player; the item stays where it lies");
        return false;
    }
    // The item's reaction may do anything, destroying the item included: it is reached through a Ref.
    const Ref<ITakeable> takeable(found);
    // Starts as false, so an inventory that does not report success is treated as having refused
    // the item.
    bool success = false;
    inventory->SetInventory(found->TakeItem(), success);
    MessageManager* messages = MessageManager::Instance();
    if (!success) {
        if (messages) messages->PopMessage(MessageStringId::Message_Notice_FullItem);
        return false;
    }
    if (messages)
        if (const ITakeable* item = takeable.Get()) messages->PopItemObtained(item->GetItemType());
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance()) audio->Play(AudioName::SFX_PickItem);
    // The world object is destroyed only after the inventory has accepted the item, so a full
    // inventory leaves it lying. The Ref is resolved anew here because the item may have vanished
    // since it was found.
    if (ITakeable* item = takeable.Get()) item->TakeItem().DestroyOnUse();
    return true;
}

bool PlayerController::UseItemWhenAvailable(ItemType itemType) {
    PlayerInventoryController* inventory = playerInventoryController.Get();
    if (!inventory) return false;
    const auto it = inventory->itemTypeInventoryDataDictionary.find(itemType);
    // True only when the type has an entry, the entry is not null and its UseItem succeeds.
    // Callers can therefore unlock or heal on the result alone.
    return it != inventory->itemTypeInventoryDataDictionary.end() && it->second && it->second->UseItem();
}

void PlayerController::MovePickedObject() {
    InteractPickupBase* prop = pickingObject.Get();
    if (!prop) {
        // The prop is gone (destroyed by the story, say): nothing is carried any more.
        SwitchState(*controlState);
        return;
    }
    // Rotation and position are set separately: the prop still turns with the body when there is
    // no camera, but then keeps its place.
    Transform& carried = prop->transform();
    if (const Transform* bodyTransform = body.Get())
        carried.SetRotation(bodyTransform->rotation() * prop->adjustPickRotation);
    const Camera* camera = mainCamera.Get();
    if (!camera) return;
    Vector3 position;
    // A surface nearer than objectPickedRange stops the prop at the point hit. With a range of 2
    // and a wall at 1.2, it is held at 1.2; with nothing in the way, at 2.
    if (const auto hit = Cast(CenterRay(), prop->objectPickedRange, environmentMask)) {
        position = hit->point;
    } else {
        const Vector3 forward = camera->transform().forward();
        const float length = glm::length(forward);
        // A view direction of almost no length becomes zero instead of being divided by, so the
        // prop sits at the camera rather than at an invalid position.
        const Vector3 direction = length < 0.00001f ? Vector3(0) : forward / length;
        position = camera->transform().position() + direction * prop->objectPickedRange;
    }
    // Applied after both branches, so a prop with this flag keeps its fixed height whether the ray
    // hit or not, and only x and z follow the view.
    if (prop->freezePositionPoint.y) position.y = prop->adjustPickPosition.y;
    carried.SetPosition(position);
}

}  // namespace nw::game
