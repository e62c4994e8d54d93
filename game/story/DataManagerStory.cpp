// DataManager: the story steps and the items they need.
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/GameplayManager.h"
#include "game/core/StorylineManager.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/player/FlashlightController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInventoryController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"
#include "game/world/InteractLockableDoorUsingFlagController.h"

namespace nw::game {
namespace {

// Applied to maximum health and cut to a whole number when the first step starts: 100 gives 50, 75
// gives 37.
constexpr float kNewGameHealthFraction = 0.5f;
constexpr float kNewGameBattery = 0.6f;

std::string NameOf(MemoFlag flag) { return std::string(EnumName(flag)); }

// No inventory counts as holding nothing.
bool IsItemObtained(const PlayerInventoryController* inventory, ItemType item) {
    return inventory && inventory->IsObtained(item);
}

}  // namespace

// Takes a fresh copy of the scene's records and rebuilds the index over it. Both must change
// together, since the index stores positions in memoDatas. Without a StorylineManager the list is
// empty and each step maps to no record.
void DataManager::SetMemo() {
    const StorylineManager* storyline = StorylineManager::Instance();
    memoDatas = storyline ? storyline->flagDatas : std::vector<FlagData>{};
    memoDataDictionary.clear();
    for (MemoFlag flag : EnumValues<MemoFlag>()) {
        std::optional<std::size_t> index;
        // The search ends at the first match, so if two records name the same step the earlier one
        // is used.
        for (std::size_t i = 0; i < memoDatas.size() && !index; ++i)
            if (memoDatas[i].memoFlag == flag) index = i;
        memoDataDictionary[flag] = index;
    }
    // The records are the scene's own: the current step is found again by its value.
}

// Replaces the whole list, so doors of an earlier scene drop out. Must run before SwitchFlag,
// which resets only the doors held here.
void DataManager::GetFlagDoor() {
    const GameplayManager* gameplay = GameplayManager::Instance();
    interactLockableDoorUsingFlagControllers =
        gameplay ? gameplay->interactLockableDoorUsingFlagControllers()
                 : std::vector<Ref<InteractLockableDoorUsingFlagController>>{};
}

const FlagData* DataManager::GetFlagData(MemoFlag flag) const {
    auto it = memoDataDictionary.find(flag);
    if (it == memoDataDictionary.end() || !it->second) return nullptr;
    // Points into memoDatas: the pointer is good until SetMemo replaces the list, so keep the
    // step's value across scenes, not this address.
    return &memoDatas[*it->second];
}

FlagData* DataManager::GetFlagData(MemoFlag flag) {
    // Reuses the const lookup; casting const away is sound because this overload is only called on
    // a non-const manager.
    return const_cast<FlagData*>(std::as_const(*this).GetFlagData(flag));
}

FlagData* DataManager::currentFlag() { return currentFlag_ ? GetFlagData(*currentFlag_) : nullptr; }

const FlagData* DataManager::currentFlag() const {
    return currentFlag_ ? GetFlagData(*currentFlag_) : nullptr;
}

// Replays a step as already reached, without making it current, saving it or touching the player's
// position. It also closes the step before and hands over that step's items: replaying the third
// step gives what the second required. A missing record is logged, but the rest still runs.
void DataManager::SetActiveFlag(MemoFlag flag) {
    if (FlagData* record = GetFlagData(flag)) {
        record->isActive = true;
    } else {
        Log::Error("DataManager: no story record for " + NameOf(flag));
    }
    // The first step has no predecessor. For the others, subtracting one finds it, which relies on
    // the enumerators being consecutive and in story order.
    if (flag != MemoFlag::WakeUpAndOpenUGDDoor) {
        if (FlagData* previous = GetFlagData(static_cast<MemoFlag>(static_cast<int>(flag) - 1))) {
            previous->isItemProcedure = false;
            SetItemInventorys(previous->itemRequires);
        }
    }
    SetConditionOfFlag(flag);
}

// Applies a step's lasting effects, for both replayed steps and real switches. Replaying the steps
// in order therefore rebuilds the enemy pressure and unlocked pages, and a step both replayed and
// switched to passes through here twice. Steps not listed change nothing, so a level stays until a
// later case sets another: Low from FindClueInOfficeRoom lasts through InsideMortuaryRoom, which
// starts the enemy but leaves the level alone.
void DataManager::SetConditionOfFlag(MemoFlag flag) {
    GameplayManager* gameplay = GameplayManager::Instance();
    switch (flag) {
        case MemoFlag::CheckingTheElevator:
            UnlockCharacterWiki(CharacterWikiEnum::Anak_Kecil);
            break;
        case MemoFlag::FindClueInOfficeRoom:
            UnlockCharacterWiki(CharacterWikiEnum::Pasien);
            levelMode = LevelMode::Low;
            break;
        case MemoFlag::InsideMortuaryRoom:
            UnlockCharacterWiki(CharacterWikiEnum::Suster_Siska);
            if (gameplay) gameplay->StartEnemy();
            break;
        case MemoFlag::OnReceptionist:
            UnlockCharacterWiki(CharacterWikiEnum::Kadaver);
            break;
        case MemoFlag::RunningAwayFromTheNurseChase:
            levelMode = LevelMode::None;
            if (gameplay) gameplay->DestroyEnemy();
            break;
        case MemoFlag::RepairGenerator:
            levelMode = LevelMode::Medium;
            if (gameplay) gameplay->StartEnemy();
            break;
        case MemoFlag::GoingToFloor2:
            levelMode = LevelMode::None;
            if (gameplay) gameplay->DestroyEnemy();
            break;
        default:
            break;
    }
}

// Makes a step current and brings the world in line with it. The order matters: state and save
// first, then conditions and doors, then removal of the last step's objects before the new ones
// appear, and finally the player's move and the cutscene.
void DataManager::SwitchFlag(MemoFlag flag, bool setPositionPlayer) {
    FlagData* record = GetFlagData(flag);
    if (!record) {
        // A content fault: the scene lacks the step's record. The story stays where it is and so does
        // the save, rather than saving a step the scene cannot show.
        Log::Error("DataManager: SwitchFlag " + NameOf(flag) + " has no story record in this scene");
        return;
    }
    Log::Info("Story: SwitchFlag " + NameOf(flag) + (setPositionPlayer ? " (player to its point)" : ""));
    record->isActive = true;
    // Set before the calls below, so whatever they trigger already sees the new step through
    // currentFlag().
    currentFlag_ = flag;

    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) prefs->SetSavingProgress(flag);

    PlayerController* player = playerController.Get();
    PlayerInventoryController* inventory = player ? player->playerInventoryController.Get() : nullptr;
    if (inventory && inventory->TryGetHandphone()) {
        if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
            audio->PlayOnShot(AudioName::SFX_PhoneNotification, false, 1);
        if (HandphoneHandleController* phone = handphoneHandleController.Get())
            phone->SetActiveNotification(PackageName::Note);
    }

    SetConditionOfFlag(flag);

    // Done on every switch, even when setPositionPlayer is false; the move itself is left to
    // MovePlayerTo further down.
    if (player)
        player->SetDefaultPositionAndRotation(record->playerPointLocation, record->playerPointDirection);

    for (const Ref<InteractLockableDoorUsingFlagController>& door : interactLockableDoorUsingFlagControllers)
        if (InteractLockableDoorUsingFlagController* d = door.Get()) d->ResetDoor(flag);

    // Must come before the spawning below: the new copies carry the same tag and would be swept
    // away too.
    for (GameObject* spawned : Engine::Current()->FindGameObjectsWithTag(kFlagObjectSpawnTag)) {
        Log::Info("Story: removing " + spawned->name());
        Destroy(spawned);
    }

    // Starting condition of a new game. It applies on every switch to the first step, so reloading
    // there sets health and battery back again.
    if (flag == MemoFlag::WakeUpAndOpenUGDDoor && player) {
        player->health =
            static_cast<float>(static_cast<int>(player->maximumHealth() * kNewGameHealthFraction));
        player->UpdateHealthStatus();
        if (FlashlightController* flashlight = player->flashlightController.Get())
            flashlight->SetBattery(kNewGameBattery);
    }

    // Activation runs first, so an object listed in both ends up inactive.
    for (const Ref<GameObject>& object : record->activeGameObjects)
        if (GameObject* o = object.Get()) o->SetActive(true);
    for (const Ref<GameObject>& object : record->deactiveGameObjects)
        if (GameObject* o = object.Get()) o->SetActive(false);

    for (const SpawnGameObjectData& spawn : record->spawnGameObjectDatas) {
        if (!spawn.gameObject) continue;
        GameObject& copy = Instantiate(*spawn.gameObject, spawn.parent.Get(), spawn.position, spawn.rotation);
        copy.SetTag(kFlagObjectSpawnTag);
        // The same numbers are now taken relative to the parent. With an unrotated, unscaled
        // parent at x = 10, a spawn position of x = 1 ends up at world x = 11.
        if (spawn.setOnLocal) {
            copy.transform().SetLocalPosition(spawn.position);
            copy.transform().SetLocalRotation(spawn.rotation);
        }
    }

    if (PlayableDirector* director = record->playableDirector.Get()) director->Play();

    // Comes after the step's objects are in place and before its cutscene, which thus starts with
    // the player already at the point.
    if (setPositionPlayer && player) MovePlayerTo(record->playerPointLocation, record->playerPointDirection);

    if (record->includePlayableType != IncludePlayerPlableDirectorType::None) PlayStepCutscene(*record);
}

void DataManager::MovePlayerTo(const Vector3& position, const Quaternion& rotation) {
    if (PlayerController* player = playerController.Get())
        player->transform().SetPositionAndRotation(position, rotation);
}

// Advances by one step and leaves the player standing where they are. If the next step has no
// record in this scene, SwitchFlag refuses it and the story stays put.
void DataManager::NextFlag() {
    const FlagData* record = currentFlag();
    // Also taken when a step is current but this scene holds no record for it.
    if (!record) {
        Log::Error("DataManager: NextFlag before any step started");
        return;
    }
    // Stops here because GetNextFlag does no range check and would return a value past the final
    // step.
    if (record->memoFlag == MemoFlag::TheEscape) {
        Log::Error("DataManager: NextFlag at the last step");
        return;
    }
    SwitchFlag(GetNextFlag(), false);
}

MemoFlag DataManager::GetNextFlag() const {
    // Before the first switch, -1 makes the result 0, the lowest step. The value returned may have
    // no record, so look it up before use.
    const int current = currentFlag_ ? static_cast<int>(*currentFlag_) : -1;
    return static_cast<MemoFlag>(current + 1);
}

bool DataManager::IsCurrentMemoFlagPassed(MemoFlag memoFlag) const {
    // Strictly earlier in enumerator order: with step 5 current, 4 has passed but 5 and 6 have
    // not. Nothing has passed before the first switch.
    return currentFlag_ && static_cast<int>(memoFlag) < static_cast<int>(*currentFlag_);
}

// Returns copies in the order of memoDatas, so changing them does not affect the story.
std::vector<FlagData> DataManager::GetMemoDataActives() const {
    std::vector<FlagData> actives;
    for (const FlagData& record : memoDatas)
        if (record.isActive) actives.push_back(record);
    return actives;
}

std::vector<FlagData> DataManager::GetMemoDataPasses() const {
    std::vector<FlagData> passes = GetMemoDataActives();
    // Drops the last active record in list order as the step in progress, without consulting
    // currentFlag_. Three active records give the first two, so the result depends on the scene
    // listing its records in story order.
    if (!passes.empty()) passes.pop_back();
    return passes;
}

// ---- Required items -------------------------------------------------------------------------------

bool DataManager::CheckExistedRequireItemsInMemoFlag(const PlayerController* player,
                                                     MemoFlag memoFlag) const {
    const FlagData* record = GetFlagData(memoFlag);
    // With no record or nothing required the answer is true, even without a player. A missing
    // player or inventory fails the check only when there are items to find.
    if (!record || record->itemRequires.empty()) return true;
    const PlayerInventoryController* inventory = player ? player->playerInventoryController.Get() : nullptr;
    if (!inventory) return false;
    for (ItemType item : record->itemRequires)
        if (!IsItemObtained(inventory, item)) return false;
    return true;
}

bool DataManager::CheckExistedRequireItemsInCurrentFlag() const {
    // False until a step has started; after that a step without a record counts as satisfied.
    return currentFlag_ && CheckExistedRequireItemsInMemoFlag(playerController.Get(), *currentFlag_);
}

std::string DataManager::GetRemainingRequireItemsInMemoFlag(const PlayerController* player,
                                                            MemoFlag memoFlag) const {
    const FlagData* record = GetFlagData(memoFlag);
    if (!record) return {};
    // A null inventory is let through on purpose: each required item is then reported as
    // remaining.
    const PlayerInventoryController* inventory = player ? player->playerInventoryController.Get() : nullptr;
    std::vector<ItemType> remaining;
    for (ItemType item : record->itemRequires)
        if (!IsItemObtained(inventory, item)) remaining.push_back(item);
    // The language manager words the list, and is asked even when nothing remains. Without it the
    // text is empty.
    const LanguageManager* language = LanguageManager::Instance();
    return language ? language->GetRemainingRequireItemsInMemoFlag(remaining) : std::string();
}

void DataManager::SetItemInventorys(const std::vector<ItemType>& itemTypes) {
    PlayerController* player = playerController.Get();
    PlayerInventoryController* inventory = player ? player->playerInventoryController.Get() : nullptr;
    // Without an inventory the items are not queued for later, so the player has to be spawned
    // before saved steps are replayed.
    if (!inventory) return;
    // A player carried through a checkpoint reload still holds them: handing them back again would
    // add a free medkit and drink on every reload.
    for (ItemType item : itemTypes)
        if (!IsItemObtained(inventory, item)) inventory->SetInventory(item, ItemCategoryType::None);
}

}  // namespace nw::game
