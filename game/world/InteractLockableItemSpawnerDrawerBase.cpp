/*
 * Puts a lock in front of a spawner drawer. A use passes the time gate, then either toggles the
 * unlocked drawer or goes to TryUseKey, which clears isLocked or falls through to the virtual
 * LockMessage. The modifier kind hooks into that refusal to change the scene.
 */
#include "game/world/InteractLockableItemSpawnerDrawerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "game/presentation/MessageManager.h"

namespace nw::game {

void InteractLockableItemSpawnerDrawerBase::Awake() {
    InteractItemSpawnerDrawerBase::Awake();
    nw::AudioSource& source = gameObject().AddComponent<nw::AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.maxDistance = 12;
    if (!openedLockClip.empty()) source.SetClipPath(openedLockClip);
    openedLockAudioSource = source;
}

void InteractLockableItemSpawnerDrawerBase::Interact(Ref<PlayerController> playerController) {
    if (!interactTimeChecker.IsUpdatingTime()) return;
    if (!isLocked) {
        ToggleDrawer();
        return;
    }
    // The result is dropped on purpose: an unlocking use ends here, and ToggleDrawer waits for the
    // next one.
    TryUseKey(playerController);
}

bool InteractLockableItemSpawnerDrawerBase::TryUseKey(Ref<PlayerController> playerController) {
    PlayerController* player = playerController.Get();
    // The null test comes first, so a use without a player counts as having no key and ends in the
    // lock message.
    if (player && player->UseItemWhenAvailable(itemTypeAsKey)) {
        if (nw::AudioSource* source = openedLockAudioSource.Get()) source->Play();
        isLocked = false;
        return true;
    }
    LockMessage();
    return false;
}

void InteractLockableItemSpawnerDrawerBase::LockMessage() {
    MessageManager* messages = MessageManager::Instance();
    if (!messages) {
        Log::Warning(DebugName() + ": no MessageManager in the scene for its lock message");
        return;
    }
    messages->PopNeedItemMessage(itemTypeAsKey);
}

void InteractLockableItemSpawnerDrawerModifierGameObject::Awake() {
    InteractLockableItemSpawnerDrawerBase::Awake();
    gameObjectsModifier.SetIfDisableOnAwake();
}

void InteractLockableItemSpawnerDrawerModifierGameObject::LockMessage() {
    // The base may return early when there is no MessageManager; the scene change below still
    // happens, since it depends only on isLockMessageTrigger.
    InteractLockableItemSpawnerDrawerBase::LockMessage();
    if (isLockMessageTrigger) return;
    isLockMessageTrigger = true;
    gameObjectsModifier.DisableGameObjects();
    gameObjectsModifier.EnableGameObjects();
}

}  // namespace nw::game
