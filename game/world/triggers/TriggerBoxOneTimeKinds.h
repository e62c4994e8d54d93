#pragma once
// The one-time volumes that tell, play, lock or advance something once and then disappear:
//
//   TriggerBoxOneTimeMessage                    a notice
//   TriggerBoxOneTimeWhisper                    a whispered subtitle line with its clip
//   TriggerBoxOneTimeChatter                    a chat message to the phone
//   TriggerBoxOneTimeControlAudio               a named sound started or stopped
//   TriggerBoxOneTimeDoorControl                doors locked (or unlocked) behind the player
//   TriggerBoxOneTimeNextFlag                   the story step after the one current at creation
//   TriggerBoxOneTimePushCurrentItemRequire     the current step reveals its next required item
//   TriggerBoxOneTimeAddCurrentItemRequire      the current step adds itemType to its required items
//   TriggerBoxOneTimePlayPlayableDirector       a plain cutscene
//   TriggerBoxOneTimePlayPlayableIncludePlayer  a cutscene with the player, then a second modifier
//   TriggerBoxOneTimeSwitchCharacterCondition   the player's condition (only the player fires it)
//   TriggerBoxOneTimeJumpscareLookAtBack        a scare behind the player once it turns round
//   TriggerBoxOneTimeRepairGenerator            the generator's first part
//   TriggerBoxOneTimeRunningAwayFromTheNurse    the angry nurse
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/shared/AudioEnums.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/PhoneEnums.h"
#include "game/shared/PlayerEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"
#include "game/world/triggers/IRepairGeneratorItemSpawner.h"
#include "game/world/triggers/IRunningAwayNurseSpawner.h"
#include "game/world/triggers/ITriggerBoxLockableDoor.h"
#include "game/world/triggers/TriggerBoxBase.h"

namespace nw::game {

class IncludePlayerPlayableDirectorController;

class TriggerBoxOneTimeMessage : public TriggerBoxOneTimeBase {
public:
    MessageStringId messageStringId = MessageStringId::Message_Notice_UseBattery;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeWhisper : public TriggerBoxOneTimeBase {
public:
    AudioClipRef whisperClip;
    SubtitleStringId subtitleStringId = SubtitleStringId::Subtitle_ConsidiusEnding_1_How;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeChatter : public TriggerBoxOneTimeBase {
public:
    ChatterStringId chatterStringId = ChatterStringId::Obtain_Body_Bag;
    SenderOfChat senderOfChat = SenderOfChat::Random;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeControlAudio : public TriggerBoxOneTimeBase {
public:
    bool isPlay = true;
    AudioName audioName = AudioName::BGM_HauntedHospital;
    bool isFaded = true;
    float fadedDuration = 5;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeDoorControl : public TriggerBoxOneTimeBase {
public:
    std::vector<Ref<ITriggerBoxLockableDoor>> interactLockableDoors;
    bool lockDoor = true;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeNextFlag : public TriggerBoxOneTimeBase {
public:
    // The step to switch to, fixed at creation; none when the story was at its last step.
    std::optional<MemoFlag> nextFlag;
    void Awake() override;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimePushCurrentItemRequire : public TriggerBoxOneTimeBase {
public:
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeAddCurrentItemRequire : public TriggerBoxOneTimeBase {
public:
    ItemType itemType = ItemType::Battery;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimePlayPlayableDirector : public TriggerBoxOneTimeBase {
public:
    Ref<PlayableDirector> playableDirector;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimePlayPlayableIncludePlayer : public TriggerBoxOneTimeBase {
public:
    Ref<IncludePlayerPlayableDirectorController> playableDirectorController;
    // Applied at full black of the cutscene's closing transition, after its object is gone.
    GameObjectsModifier gameObjectsModifierOnEndDuration;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeSwitchCharacterCondition : public TriggerBoxOneTimeBase {
public:
    static constexpr float kDyingHealth = 5;
    PlayerConditionAfterDurationType playerCondition = PlayerConditionAfterDurationType::Enable;
    // Anything but the player is ignored and does not use the volume up.
    void Trigger(Collider& collider) override;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeJumpscareLookAtBack : public TriggerBoxOneTimeBase {
public:
    static constexpr float kLookBehindTolerance = 50;
    TemplateRef spawnObject;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeRepairGenerator : public TriggerBoxOneTimeBase {
public:
    Ref<IRepairGeneratorItemSpawner> repairGeneratorFlagObject;
    void TriggerAction(Collider& collider) override;
};

class TriggerBoxOneTimeRunningAwayFromTheNurse : public TriggerBoxOneTimeBase {
public:
    Ref<IRunningAwayNurseSpawner> runningAwayFromTheNurseChaseFlag;
    void TriggerAction(Collider& collider) override;
};

}  // namespace nw::game
