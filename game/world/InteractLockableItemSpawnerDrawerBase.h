#pragma once
// A drawer locked until the player uses it while holding itemTypeAsKey (a stackable key is used up);
// the unlocking use only unlocks, the next one opens. Without the key it says what is missing. The
// modifier kind also changes the scene the first time the player finds it locked.
//
//   {"type": "InteractLockableItemSpawnerDrawerBase", "isLocked": true,
//    "itemTypeAsKey": "FillingCabinetKey", "automaticItemPoint": true, "soundType": "METAL"}
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/core/GameObjectsModifier.h"
#include "game/world/InteractItemSpawnerDrawerBase.h"

namespace nw::game {

class InteractLockableItemSpawnerDrawerBase : public InteractItemSpawnerDrawerBase {
public:
    bool isLocked = false;
    ItemType itemTypeAsKey = ItemType::CommonKey;
    // The click of the lock giving way, on a positional source added at creation.
    std::string openedLockClip = "sounds/items-drawer-unlock.json";
    Ref<nw::AudioSource> openedLockAudioSource;

    void Awake() override;
    void Interact(Ref<PlayerController> playerController) override;

    // Unlocks with the player's key; false (and the lock message) without it.
    bool TryUseKey(Ref<PlayerController> playerController);
    // The need-item notice for itemTypeAsKey.
    virtual void LockMessage();
};

class InteractLockableItemSpawnerDrawerModifierGameObject : public InteractLockableItemSpawnerDrawerBase {
public:
    GameObjectsModifier gameObjectsModifier;
    // Set by the first refused use: the scene changes only once.
    bool isLockMessageTrigger = false;

    void Awake() override;
    void LockMessage() override;
};

}  // namespace nw::game
