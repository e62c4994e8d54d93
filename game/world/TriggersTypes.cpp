/*
 * Tells the content type registry which trigger, jumpscare and room-event classes content can
 * name, and which members it can set on them. RegisterTriggersTypes is the way in: it runs three
 * local helpers on the same registry and then adds TranslateController itself. Within each family
 * a base is registered ahead of the types built on it, and derived entries list only what they
 * add. The quoted names are what content writes, so changing one breaks existing content even when
 * the C++ member keeps its name.
 */
#include "game/world/TriggersTypes.h"

#include <string>

#include "engine/audio/AudioContentTypes.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "game/core/ClipField.h"
#include "game/core/GameObjectsModifier.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/world/triggers/RoomEventBase.h"
#include "game/world/triggers/RoomEventTrigger.h"
#include "game/world/triggers/TranslateController.h"
#include "game/world/triggers/TriggerBoxBase.h"
#include "game/world/triggers/TriggerBoxMixingChemical.h"
#include "game/world/triggers/TriggerBoxOneTimeBodyBag.h"
#include "game/world/triggers/TriggerBoxOneTimeKinds.h"
#include "game/world/triggers/TriggerBoxScales.h"
#include "game/world/triggers/TriggerJumpscareBase.h"

namespace nw::game {

namespace {

// Goes from the general volume to the special ones: the shared base, its one-time and switch
// variants, the one-time kinds, and last the volumes that build on the switch variant or directly
// on the base.
void RegisterTriggerBoxTypes(content::TypeRegistry& types) {
    // The layer mask and the modifier are registered here once. The entries below do not repeat
    // them but name this type as their base, directly or through another type.
    types.Component<TriggerBoxBase>("TriggerBoxBase")
        .Field("allowedLayerMask", &TriggerBoxBase::allowedLayerMask)
        .Field("gameObjectsModifier", &TriggerBoxBase::gameObjectsModifier);
    // Neither this entry nor the next adds a field. The one-time variant is the base of most
    // volumes below, while the switch variant is the base of TriggerBoxOneTimeBodyBag alone.
    types.Component<TriggerBoxOneTimeBase>("TriggerBoxOneTimeBase").Base<TriggerBoxBase>();
    types.Component<TriggerBoxSwitchBase>("TriggerBoxSwitchBase").Base<TriggerBoxBase>();

    types.Component<TriggerBoxOneTimeMessage>("TriggerBoxOneTimeMessage")
        .Base<TriggerBoxOneTimeBase>()
        .Field("messageStringId", &TriggerBoxOneTimeMessage::messageStringId);
    // Kept in a variable because ClipField is a free function that takes the entry as an argument,
    // so the clip cannot be added inside the call chain like an ordinary field.
    auto whisper = types.Component<TriggerBoxOneTimeWhisper>("TriggerBoxOneTimeWhisper");
    whisper.Base<TriggerBoxOneTimeBase>().Field("subtitleStringId",
                                                &TriggerBoxOneTimeWhisper::subtitleStringId);
    ClipField(whisper, "whisperClip", &TriggerBoxOneTimeWhisper::whisperClip);
    types.Component<TriggerBoxOneTimeChatter>("TriggerBoxOneTimeChatter")
        .Base<TriggerBoxOneTimeBase>()
        .Field("chatterStringId", &TriggerBoxOneTimeChatter::chatterStringId)
        .Field("senderOfChat", &TriggerBoxOneTimeChatter::senderOfChat);
    types.Component<TriggerBoxOneTimeControlAudio>("TriggerBoxOneTimeControlAudio")
        .Base<TriggerBoxOneTimeBase>()
        .Field("isPlay", &TriggerBoxOneTimeControlAudio::isPlay)
        .Field("audioName", &TriggerBoxOneTimeControlAudio::audioName)
        .Field("isFaded", &TriggerBoxOneTimeControlAudio::isFaded)
        .Field("fadedDuration", &TriggerBoxOneTimeControlAudio::fadedDuration);
    types.Component<TriggerBoxOneTimeDoorControl>("TriggerBoxOneTimeDoorControl")
        .Base<TriggerBoxOneTimeBase>()
        .Field("interactLockableDoors", &TriggerBoxOneTimeDoorControl::interactLockableDoors)
        .Field("lockDoor", &TriggerBoxOneTimeDoorControl::lockDoor);
    // Has no setting of its own, so what content can configure on it comes from its bases. The
    // entry is still needed for content to name the type.
    types.Component<TriggerBoxOneTimeNextFlag>("TriggerBoxOneTimeNextFlag").Base<TriggerBoxOneTimeBase>();
    types.Component<TriggerBoxOneTimePushCurrentItemRequire>("TriggerBoxOneTimePushCurrentItemRequire")
        .Base<TriggerBoxOneTimeBase>();
    types.Component<TriggerBoxOneTimeAddCurrentItemRequire>("TriggerBoxOneTimeAddCurrentItemRequire")
        .Base<TriggerBoxOneTimeBase>()
        .Field("itemType", &TriggerBoxOneTimeAddCurrentItemRequire::itemType);
    types.Component<TriggerBoxOneTimePlayPlayableDirector>("TriggerBoxOneTimePlayPlayableDirector")
        .Base<TriggerBoxOneTimeBase>()
        .Field("playableDirector", &TriggerBoxOneTimePlayPlayableDirector::playableDirector);
    using IncludePlayer = TriggerBoxOneTimePlayPlayableIncludePlayer;
    // The alias only shortens the C++ side. Content has to write the full quoted class name, as it
    // does for RunningAway further down.
    types.Component<IncludePlayer>("TriggerBoxOneTimePlayPlayableIncludePlayer")
        .Base<TriggerBoxOneTimeBase>()
        .Field("playableDirectorController", &IncludePlayer::playableDirectorController)
        .Field("gameObjectsModifierOnEndDuration", &IncludePlayer::gameObjectsModifierOnEndDuration);
    types.Component<TriggerBoxOneTimeSwitchCharacterCondition>("TriggerBoxOneTimeSwitchCharacterCondition")
        .Base<TriggerBoxOneTimeBase>()
        .Field("playerCondition", &TriggerBoxOneTimeSwitchCharacterCondition::playerCondition);
    types.Component<TriggerBoxOneTimeJumpscareLookAtBack>("TriggerBoxOneTimeJumpscareLookAtBack")
        .Base<TriggerBoxOneTimeBase>()
        .Field("spawnObject", &TriggerBoxOneTimeJumpscareLookAtBack::spawnObject);
    types.Component<TriggerBoxOneTimeRepairGenerator>("TriggerBoxOneTimeRepairGenerator")
        .Base<TriggerBoxOneTimeBase>()
        .Field("repairGeneratorFlagObject", &TriggerBoxOneTimeRepairGenerator::repairGeneratorFlagObject);
    using RunningAway = TriggerBoxOneTimeRunningAwayFromTheNurse;
    types.Component<RunningAway>("TriggerBoxOneTimeRunningAwayFromTheNurse")
        .Base<TriggerBoxOneTimeBase>()
        .Field("runningAwayFromTheNurseChaseFlag", &RunningAway::runningAwayFromTheNurseChaseFlag);

    // Despite the OneTime in its name, this is registered on the switch base, so a field added to
    // the one-time entry would not belong to it.
    types.Component<TriggerBoxOneTimeBodyBag>("TriggerBoxOneTimeBodyBag")
        .Base<TriggerBoxSwitchBase>()
        .Field("insideMortuaryRoomFlagObject", &TriggerBoxOneTimeBodyBag::insideMortuaryRoomFlagObject);
    // This volume and the scales below sit directly on TriggerBoxBase, with neither the one-time
    // nor the switch layer in between.
    types.Component<TriggerBoxMixingChemical>("TriggerBoxMixingChemical")
        .Base<TriggerBoxBase>()
        .Field("insideLaboratoryFlagObject", &TriggerBoxMixingChemical::insideLaboratoryFlagObject);
    types.Component<TriggerBoxScales>("TriggerBoxScales")
        .Base<TriggerBoxBase>()
        .Field("castDistance", &TriggerBoxScales::castDistance)
        .Field("boxWidth", &TriggerBoxScales::boxWidth)
        .Field("defaultSameMassDuration", &TriggerBoxScales::defaultSameMassDuration);
}

// The jumpscares form a tree of their own, rooted in TriggerJumpscareBase. Many of their names
// start with TriggerBox, yet none names TriggerBoxBase as a base here, so allowedLayerMask is not
// registered for them.
void RegisterJumpscareTypes(content::TypeRegistry& types) {
    // Play is registered as an operation, a method known by name, whereas the fields are data to
    // set. Only this root registers it; the derived entries do not repeat it.
    types.Component<TriggerJumpscareBase>("TriggerJumpscareBase")
        .Field("destroyOnEndDuration", &TriggerJumpscareBase::destroyOnEndDuration)
        .Field("gameObjectModifier", &TriggerJumpscareBase::gameObjectModifier)
        .Operation("Play", &TriggerJumpscareBase::Play);
    types.Component<TriggerBoxJumpscareBase>("TriggerBoxJumpscareBase").Base<TriggerJumpscareBase>();
    types.Component<TriggerBoxAnimatorJumpscareBase>("TriggerBoxAnimatorJumpscareBase")
        .Base<TriggerBoxJumpscareBase>()
        .Field("animator", &TriggerBoxAnimatorJumpscareBase::animator);
    // Adds nothing of its own: the animator is already registered on its direct base.
    types
        .Component<TriggerBoxAnimatorJumpscareOnObjectJumpscareController>(
            "TriggerBoxAnimatorJumpscareOnObjectJumpscareController")
        .Base<TriggerBoxAnimatorJumpscareBase>();
    // Unlike the animator branch, this shared base registers no director. Its two children below
    // each register their own playableDirector member, so a change to that content name has to be
    // made in both.
    types.Component<TriggerBoxPlayableDirectorJumpscareBase>("TriggerBoxPlayableDirectorJumpscareBase")
        .Base<TriggerBoxJumpscareBase>();
    using OnObject = TriggerBoxPlayableDirectorOnObjectJumpscareController;
    types.Component<OnObject>("TriggerBoxPlayableDirectorOnObjectJumpscareController")
        .Base<TriggerBoxPlayableDirectorJumpscareBase>()
        .Field("playableDirector", &OnObject::playableDirector);
    using SpawnType = TriggerBoxPlayableDirectorSpawnTypeJumpscareController;
    types.Component<SpawnType>("TriggerBoxPlayableDirectorSpawnTypeJumpscareController")
        .Base<TriggerBoxPlayableDirectorJumpscareBase>()
        .Field("playableDirector", &SpawnType::playableDirector);
}

// Runs after RegisterTriggerBoxTypes, because RoomEventTrigger and RoomEventInitial build on
// TriggerBoxOneTimeBase, which is registered there.
void RegisterRoomEventTypes(content::TypeRegistry& types) {
    // A record is plain data rather than a component. It comes before RoomEventBase, whose
    // roomEventDatas field holds the room's events.
    types.Record<RoomEventData>("RoomEventData")
        .Field("activeObjects", &RoomEventData::activeObjects)
        .Field("roomEventTrigger", &RoomEventData::roomEventTrigger)
        .Field("isTransition", &RoomEventData::isTransition)
        .Field("isGenerateRoomTrigger", &RoomEventData::isGenerateRoomTrigger)
        .Field("transitionSecondDelay", &RoomEventData::transitionSecondDelay);
    types.Component<RoomEventBase>("RoomEventBase")
        .Field("roomEventParent", &RoomEventBase::roomEventParent)
        .Field("roomEventDatas", &RoomEventBase::roomEventDatas)
        .Operation("NextEvent", &RoomEventBase::NextEvent);
    types.Component<RoomEventTrigger>("RoomEventTrigger").Base<TriggerBoxOneTimeBase>();
    // Differs from RoomEventTrigger in naming the RoomEventBase it works with through a field that
    // content sets.
    types.Component<RoomEventInitial>("RoomEventInitial")
        .Base<TriggerBoxOneTimeBase>()
        .Field("roomEventBase", &RoomEventInitial::roomEventBase);
}

}  // namespace

void RegisterTriggersTypes(content::TypeRegistry& types) {
    RegisterTriggerBoxTypes(types);
    RegisterJumpscareTypes(types);
    RegisterRoomEventTypes(types);
    // Belongs to none of the three families and names no base, so it is registered here directly.
    types.Component<TranslateController>("TranslateController")
        .Field("stringId", &TranslateController::stringId);
}

}  // namespace nw::game
