/*
 * Keeps a drawer's sound, animator and item colliders in step with isClosed. Interact passes the
 * cooldown and calls ToggleDrawer, which flips the state and updates all three. AddItem applies
 * the same collider rule to items that arrive between toggles, so both places must agree on it.
 */
#include "game/world/InteractItemSpawnerDrawerBase.h"

#include "engine/ui/Sprite.h"
#include "game/core/MaterialHelper.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/story/DataManager.h"
#include "game/world/DropableItemController.h"

namespace nw::game {

namespace {

void PlayDrawerSound(DrawerSoundType type, bool opening) {
    AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!audio) return;
    switch (type) {
        case DrawerSoundType::METAL:
            audio->Play(opening ? AudioName::SFX_DrawerMetalOpen : AudioName::SFX_DrawerMetalClose);
            break;
        case DrawerSoundType::WOOD:
            audio->Play(opening ? AudioName::SFX_DrawerWoodOpen : AudioName::SFX_DrawerWoodClose);
            break;
        case DrawerSoundType::NO_SOUND:
            break;
    }
}

}  // namespace

void InteractItemSpawnerDrawerBase::Awake() {
    // Built from the cooldown as it stands at Awake.
    interactTimeChecker = TimeChecker(defaultCooldownTimeToInteract);
    materials_ = MaterialHelper::GetMaterials(mainMeshRenderers);
}

DropableItemController* InteractItemSpawnerDrawerBase::AddItem(const TemplateRef& itemTemplate,
                                                               SpawnPointData& point) {
    DropableItemController* item = ItemSpawnerBase::AddItem(itemTemplate, point);
    // The spawner may return no item. One added to an open drawer can be reached at once, without
    // waiting for a toggle.
    if (item) item->SetCollider(!isClosed);
    return item;
}

void InteractItemSpawnerDrawerBase::Interact(Ref<PlayerController>) {
    // A passing check also restarts the wait, so it should be asked once per use.
    if (!interactTimeChecker.IsUpdatingTime()) return;
    ToggleDrawer();
}

ui::Sprite InteractItemSpawnerDrawerBase::ReactableImage() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->interactSprite : ui::Sprite{};
}

void InteractItemSpawnerDrawerBase::ToggleDrawer() {
    // Taken before isClosed changes, as the sound and colliders depend on the direction. A shut
    // drawer gives opening = true: the open sound plays, isClosed and the animator flag become
    // false, and the colliders go on.
    const bool opening = isClosed;
    PlayDrawerSound(soundType, opening);
    isClosed = !opening;
    if (nw::Animator* animator = drawerAnimator.Get()) animator->SetBool(kIsClosed, isClosed);
    SetItemColliders(opening);
}

void InteractItemSpawnerDrawerBase::SetItemColliders(bool enabled) {
    // Entries whose item no longer exists are skipped.
    for (const Ref<DropableItemController>& placed : dropableItemControllers)
        if (DropableItemController* item = placed.Get()) item->SetCollider(enabled);
}

}  // namespace nw::game
