#pragma once
// The run's story manager. It spawns the run's one player, keeps the table from story step to its
// record (handed over by the scene's StorylineManager), switches from one step to the next, saves each
// step reached, reports which items a step still needs, keeps the enemy pressure, the world
// conditions, the chat messages and the unlocked character pages, and restarts the player at a
// checkpoint. It also hands shared configured values to other components: the layer masks and the two
// icons the aim shows. Its configured values live in one template, templates/managers/data-manager.json,
// which every gameplay scene places.
//
// Story progress goes only through SwitchFlag and NextFlag:
//
//   DataManager::Instance()->SwitchFlag(MemoFlag::GotoPharmacy, false);
//
// A gameplay scene's first frame (GameplayManager) runs SetMemo, GetFlagDoor, SetActiveFlag for every
// saved step, then SwitchFlag(saved step, true).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Sprite.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/menus/CharacterWikiData.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/PhoneEnums.h"
#include "game/shared/SceneEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/story/ChatterData.h"
#include "game/story/FlagData.h"
#include "game/story/SenderOfChatDataBase.h"

namespace nw::game {

class HandphoneHandleController;
class InteractLockableDoorUsingFlagController;
class PlayerController;
struct NameGeneratorScriptableObject;
struct WikiScriptableObject;

class DataManager : public SingletonWithDontDestroyOnLoad<DataManager> {
public:
    // Its first frame (the player's spawn) runs before the gameplay manager's.
    static constexpr int kExecutionOrder = -800;
    // Tag of the objects a step spawns; the next switch removes everything so tagged.
    static constexpr const char* kFlagObjectSpawnTag = "Flag Object Spawn";

    // ---- Configured ----
    // The run's player, spawned under the scene's mainScene on the first frame. A scene that places
    // its player itself (a lab) leaves it empty and names the player in `playerController`.
    TemplateRef playerTemplate;
    // Masks: doors, the player, what an enemy's sight ray stops at, the environment (the player's
    // use and tap rays), takeable items and reactable objects (the highlight), takeable items.
    std::int32_t doorMask = 0;
    std::int32_t playerMask = 0;
    std::int32_t targetableRaycastOfEnemyMask = 0;
    std::int32_t environmentMask = static_cast<std::int32_t>(physics::kDefaultRaycastLayers);
    std::int32_t itemAndReactableMask = 0;
    std::int32_t itemMask = 0;
    std::string wikiAsset = "wiki/character-wiki.json";
    std::string nameGeneratorAsset = "wiki/name-generator.json";
    // The aim's icon over what can be used (the interact button's), and over takeable items; content
    // names generated textures for them (its "interactSprite" and "takeItemSprite").
    ui::Sprite interactSprite;
    ui::Sprite takeItemSprite;
    GeneratedTexture interactSpriteTexture = GeneratedTexture::None;
    GeneratedTexture takeItemSpriteTexture = GeneratedTexture::None;
    // The initial list of unlocked character pages.
    std::vector<CharacterWikiEnum> characterWikiActives;

    // ---- The run ----
    Ref<PlayerController> playerController;
    Ref<HandphoneHandleController> handphoneHandleController;
    std::vector<FlagData> memoDatas;
    // Every step to its index in memoDatas; none where the scene has no record.
    std::map<MemoFlag, std::optional<std::size_t>> memoDataDictionary;
    std::vector<Ref<InteractLockableDoorUsingFlagController>> interactLockableDoorUsingFlagControllers;
    LevelMode levelMode = LevelMode::None;
    std::map<ConditionFlagType, bool> conditionFlagDictionarys;
    EndingPathType endingPathType = EndingPathType::DeadEnding;
    std::vector<ChatterData> chatterDatas;
    std::map<CharacterWikiEnum, CharacterWikiData> characterWikiDictionary;
    std::map<SenderOfChat, std::shared_ptr<SenderOfChatDataBase>> senderChatterNameDictionary;

    void Awake() override;
    void Start() override;

    // ---- Story steps ----
    void SetMemo();
    void GetFlagDoor();
    void SetActiveFlag(MemoFlag flag);
    void SetConditionOfFlag(MemoFlag flag);
    void SwitchFlag(MemoFlag flag, bool setPositionPlayer);
    void NextFlag();
    MemoFlag GetNextFlag() const;
    bool IsCurrentMemoFlagPassed(MemoFlag memoFlag) const;
    // The record of the step the story is at; null before the first switch or without a record.
    FlagData* currentFlag();
    const FlagData* currentFlag() const;
    // The record of a step in this scene; null where the scene has none.
    FlagData* GetFlagData(MemoFlag flag);
    const FlagData* GetFlagData(MemoFlag flag) const;
    std::vector<FlagData> GetMemoDataActives() const;
    std::vector<FlagData> GetMemoDataPasses() const;

    // ---- Required items ----
    bool CheckExistedRequireItemsInMemoFlag(const PlayerController* player, MemoFlag memoFlag) const;
    bool CheckExistedRequireItemsInCurrentFlag() const;
    std::string GetRemainingRequireItemsInMemoFlag(const PlayerController* player, MemoFlag memoFlag) const;
    void SetItemInventorys(const std::vector<ItemType>& itemTypes);

    // ---- Level and conditions (public for content) ----
    void SetLevelModeToNone() { levelMode = LevelMode::None; }
    void SetLevelModeToLow() { levelMode = LevelMode::Low; }
    void SetLevelModeToMedium() { levelMode = LevelMode::Medium; }
    void SetLevelModeToHigh() { levelMode = LevelMode::High; }
    void SetActiveConditionFlag(ConditionFlagType type);
    bool IsConditionFlag(ConditionFlagType type) const;

    // ---- Chat and pages ----
    void AddChatter(ChatterStringId chatterStringId, SenderOfChat sender, std::function<void()> action = {});
    void UnlockCharacterWiki(CharacterWikiEnum character);
    std::vector<CharacterWikiData> GetCharacterWikiActives() const;

    // ---- Checkpoints ----
    void RewardLoadCheckpoint();
    void LoadCheckpoint();

private:
    void MakeSprites();
    void LoadWikiAndNames();
    void SpawnPlayer();
    void MovePlayerTo(const Vector3& position, const Quaternion& rotation);
    void PlayStepCutscene(const FlagData& record);

    std::optional<MemoFlag> currentFlag_;
    std::shared_ptr<const NameGeneratorScriptableObject> nameGenerator_;
};

}  // namespace nw::game
