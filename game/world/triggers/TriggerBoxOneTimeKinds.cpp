/*
 * Holds the actions of the one-time volumes; the layer check, the used mark and the destruction
 * stay in the base class. The base marks the volume used before calling TriggerAction, so an
 * action that finds its manager or target missing still spends the volume, and the modifier's
 * lists still run. Two kinds extend more than the action: one fixes its story step at creation,
 * the other filters contacts before the base sees them.
 */
#include "game/world/triggers/TriggerBoxOneTimeKinds.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/LookAtTrigger.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/presentation/LanguageManager.h"
#include "game/presentation/MessageManager.h"
#include "game/presentation/SubtitleManager.h"
#include "game/story/DataManager.h"

namespace nw::game {

namespace {

// Returns null after a warning when there is no data manager or no current step; callers must
// check before using the record.
FlagData* CurrentFlag(const Component& volume) {
    DataManager* data = DataManager::Instance();
    FlagData* record = data ? data->currentFlag() : nullptr;
    if (!record) Log::Warning(volume.DebugName() + ": no current story step");
    return record;
}

}  // namespace

void TriggerBoxOneTimeMessage::TriggerAction(Collider&) {
    if (MessageManager* messages = MessageManager::Instance()) messages->PopMessage(messageStringId);
}

// The scene's subtitles show the whispered line and play its clip; a scene without them still writes
// the line to the log in the current language.
void TriggerBoxOneTimeWhisper::TriggerAction(Collider&) {
    if (SubtitleManager* subtitles = SubtitleManager::Instance()) {
        subtitles->AddSubtitle(subtitleStringId, whisperClip);
        return;
    }
    // Starts as the identifier's name, so a missing language manager, entry or record still leaves
    // something to log. Any language other than English takes the Indonesian text.
    std::string text(EnumName(subtitleStringId));
    if (const LanguageManager* language = LanguageManager::Instance()) {
        auto it = language->languageSubtitleDictionary.find(subtitleStringId);
        if (it != language->languageSubtitleDictionary.end() && it->second) {
            const SubtitleMessageData& line = it->second->subtitleMessageData;
            text =
                language->currentLanguage() == LanguageType::English ? line.englishText : line.indonesiaText;
        }
    }
    Log::Info("Subtitle: " + text + (whisperClip ? " (" + whisperClip->name() + ")" : std::string()));
}

void TriggerBoxOneTimeChatter::TriggerAction(Collider&) {
    if (DataManager* data = DataManager::Instance()) data->AddChatter(chatterStringId, senderOfChat);
}

void TriggerBoxOneTimeControlAudio::TriggerAction(Collider&) {
    AudioExtendedManager* audio = AudioExtendedManager::Instance();
    if (!audio) return;
    // Both branches pass the same fade settings: by default isFaded is true with a duration of 5,
    // whether the sound is started or stopped.
    if (isPlay)
        audio->Play(audioName, isFaded, fadedDuration);
    else
        audio->Stop(audioName, isFaded, fadedDuration);
}

void TriggerBoxOneTimeDoorControl::TriggerAction(Collider&) {
    for (const auto& door : interactLockableDoors)
        if (ITriggerBoxLockableDoor* lockable = door.Get()) lockable->LockDoor(lockDoor);
}

// The target is read here and not on contact. If the story moves on by other means before the
// player arrives, the volume still switches to the step that followed the one current at creation.
void TriggerBoxOneTimeNextFlag::Awake() {
    TriggerBoxOneTimeBase::Awake();
    const DataManager* data = DataManager::Instance();
    const FlagData* current = data ? data->currentFlag() : nullptr;
    if (current && current->memoFlag == MemoFlag::TheEscape) {
        Log::Warning(DebugName() + ": the story is at its last step; there is none after it");
    } else if (data) {
        nextFlag = data->GetNextFlag();
    }
}

void TriggerBoxOneTimeNextFlag::TriggerAction(Collider&) {
    DataManager* data = DataManager::Instance();
    // An empty nextFlag, as left at the last step, makes the contact change nothing in the story.
    if (data && nextFlag) data->SwitchFlag(*nextFlag, false);
}

void TriggerBoxOneTimePushCurrentItemRequire::TriggerAction(Collider&) {
    if (FlagData* record = CurrentFlag(*this)) record->PushCurrentItemRequire();
}

void TriggerBoxOneTimeAddCurrentItemRequire::TriggerAction(Collider&) {
    if (FlagData* record = CurrentFlag(*this)) record->AddCurrentItemRequire(itemType);
}

void TriggerBoxOneTimePlayPlayableDirector::TriggerAction(Collider&) {
    PlayableDirector* director = playableDirector.Get();
    if (!director) return;
    // The cutscene's object may be kept switched off until now, so it is activated before playing.
    director->gameObject().SetActive(true);
    director->Play();
}

// The volume is gone by the time the cutscene ends, so the closing work holds only what it needs.
void TriggerBoxOneTimePlayPlayableIncludePlayer::TriggerAction(Collider&) {
    IncludePlayerPlayableDirectorController* cutscene = playableDirectorController.Get();
    if (!cutscene) return;
    cutscene->gameObject().SetActive(true);
    Ref<GameObject> cutsceneObject = cutscene->gameObject();
    GameObjectsModifier onEnd = gameObjectsModifierOnEndDuration;
    cutscene->PlayDirector([cutsceneObject, onEnd]() mutable {
        // The cutscene object may already be gone by now, in which case only the destruction is
        // skipped; the end lists are applied either way.
        if (GameObject* object = cutsceneObject.Get()) nw::Destroy(object);
        onEnd.EnableGameObjects();
        onEnd.DisableGameObjects();
    });
}

void TriggerBoxOneTimeSwitchCharacterCondition::Trigger(Collider& collider) {
    // The filter sits here because the base would mark the volume used before TriggerAction could
    // reject the collider. The search covers parents, so a collider on a child of the player
    // counts too.
    if (!collider.gameObject().GetComponentInParent<PlayerController>()) return;
    TriggerBoxOneTimeBase::Trigger(collider);
}

void TriggerBoxOneTimeSwitchCharacterCondition::TriggerAction(Collider& collider) {
    PlayerController* player = collider.gameObject().GetComponentInParent<PlayerController>();
    if (!player) return;
    switch (playerCondition) {
        case PlayerConditionAfterDurationType::Enable:
            player->EnablePlayer();
            break;
        case PlayerConditionAfterDurationType::Disable:
            player->DisablePlayer();
            break;
        case PlayerConditionAfterDurationType::Injured:
            player->InjuredPlayer();
            break;
        case PlayerConditionAfterDurationType::InjuredDying:
            // Passes a health of 5, where the plain injured case leaves the argument at its
            // default.
            player->InjuredPlayer(kDyingHealth);
            break;
    }
}

void TriggerBoxOneTimeJumpscareLookAtBack::TriggerAction(Collider&) {
    const DataManager* data = DataManager::Instance();
    PlayerController* player = data ? data->playerController.Get() : nullptr;
    if (!player) {
        Log::Warning(DebugName() + ": no run's player to arm the scare behind");
        return;
    }
    // The component goes on the player, so it remains after this volume is destroyed and can wait
    // for the player to turn.
    auto& trigger = player->gameObject().AddComponent<LookAtBackTrigger>();
    trigger.tolerance = kLookBehindTolerance;
    trigger.triggerObject = spawnObject;
}

void TriggerBoxOneTimeRepairGenerator::TriggerAction(Collider&) {
    if (IRepairGeneratorItemSpawner* repair = repairGeneratorFlagObject.Get()) repair->SpawnItem();
}

// The one-time mark belongs to the volume, not to the chase: two volumes pointing at the same
// chase would each call SpawnNurse.
void TriggerBoxOneTimeRunningAwayFromTheNurse::TriggerAction(Collider&) {
    if (IRunningAwayNurseSpawner* chase = runningAwayFromTheNurseChaseFlag.Get()) chase->SpawnNurse();
}

}  // namespace nw::game
