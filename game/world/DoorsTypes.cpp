/*
 * Describes the door family to the content registry: which class is based on which, which fields a
 * scene configures and which operations it can call by name. RegisterDoorsTypes is the entry
 * point; it registers the common base first, then the plain, automatic and open-only doors, and
 * leaves the lockable and event doors to two helpers. The order keeps each base ahead of the
 * classes derived from it, and a new kind should be placed the same way. Run-time state such as
 * isClosed is not registered.
 */
#include "game/world/DoorsTypes.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "game/presentation/IncludePlayerPlayableDirectorController.h"
#include "game/world/InteractAutomaticDoorBase.h"
#include "game/world/InteractDoorController.h"
#include "game/world/InteractLockableDoorBase.h"
#include "game/world/InteractLockableDoorUsingFlagController.h"
#include "game/world/InteractOpenableOnlyDoorBase.h"
#include "game/world/InteractPlayableIncludePlayerDoorController.h"
#include "game/world/InteractTriggerEventLockableDoorBase.h"
#include "game/world/InteractTriggerFindKeyCardFlagDoorController.h"
#include "game/world/InteractTriggerKadaverIntroductionDoorController.h"

namespace nw::game {

namespace {

// Expects the caller to have registered InteractDoorBase. isLocked is bound once, on the common
// lockable base, and the kinds below add just their own fields.
void RegisterLockableDoorTypes(content::TypeRegistry& types) {
    types.Component<InteractLockableDoorBase>("InteractLockableDoorBase")
        .Base<InteractDoorBase>()
        .Field("isLocked", &InteractLockableDoorBase::isLocked);
    // Has no fields of its own, yet still needs an entry so that content can name this type.
    types.Component<InteractLockableDoorPermanentlyController>("InteractLockableDoorPermanentlyController")
        .Base<InteractLockableDoorBase>();
    types.Component<InteractLockableDoorUsingKeyController>("InteractLockableDoorUsingKeyController")
        .Base<InteractLockableDoorBase>()
        .Field("keyType", &InteractLockableDoorUsingKeyController::keyType);
    // Based on the key door rather than on the lockable base, so it has a keyType as well as its
    // triggerBox.
    types
        .Component<InteractLockableDoorUsingKeyAnimatorJumpscareController>(
            "InteractLockableDoorUsingKeyAnimatorJumpscareController")
        .Base<InteractLockableDoorUsingKeyController>()
        .Field("triggerBox", &InteractLockableDoorUsingKeyAnimatorJumpscareController::triggerBox);
    // LockDoor takes a bool, so each lambda fixes the argument: the operation "LockDoor" passes
    // true and "UnlockDoor" passes false to the same method.
    types
        .Component<InteractLockableDoorUsingTriggerBoxController>(
            "InteractLockableDoorUsingTriggerBoxController")
        .Base<InteractLockableDoorBase>()
        .Operation("LockDoor", [](InteractLockableDoorUsingTriggerBoxController& d) { d.LockDoor(true); })
        .Operation("UnlockDoor", [](InteractLockableDoorUsingTriggerBoxController& d) { d.LockDoor(false); });

    types.Component<InteractLockableDoorUsingFlagController>("InteractLockableDoorUsingFlagController")
        .Base<InteractLockableDoorBase>()
        .Field("memoFlagKeys", &InteractLockableDoorUsingFlagController::memoFlagKeys)
        .Field("memoAsKey", &InteractLockableDoorUsingFlagController::memoAsKey);
    types
        .Component<InteractLockableDoorUsingFlagTeleportController>(
            "InteractLockableDoorUsingFlagTeleportController")
        .Base<InteractLockableDoorUsingFlagController>()
        .Field("teleportPosition", &InteractLockableDoorUsingFlagTeleportController::teleportPosition)
        .Field("teleportRotation", &InteractLockableDoorUsingFlagTeleportController::teleportRotation);
    // The third level of the flag branch: memoFlagKeys and memoAsKey come from the flag door, the
    // position and rotation from the teleport door, and the key is added here. This keyType is a
    // separate member from the one in InteractLockableDoorUsingKeyController, which is not among
    // its bases.
    types
        .Component<InteractLockableDoorUsingFlagAndKeyTeleportController>(
            "InteractLockableDoorUsingFlagAndKeyTeleportController")
        .Base<InteractLockableDoorUsingFlagTeleportController>()
        .Field("keyType", &InteractLockableDoorUsingFlagAndKeyTeleportController::keyType);
}

// Runs after RegisterLockableDoorTypes, because the first type here is based on
// InteractLockableDoorBase.
void RegisterEventDoorTypes(content::TypeRegistry& types) {
    types.Component<InteractTriggerEventLockableDoorBase>("InteractTriggerEventLockableDoorBase")
        .Base<InteractLockableDoorBase>();
    // The flag is bound once here for the three doors below, which all derive from this type.
    types
        .Component<InteractTriggerEventLockableTriggerFlagDoorBase>(
            "InteractTriggerEventLockableTriggerFlagDoorBase")
        .Base<InteractTriggerEventLockableDoorBase>()
        .Field("selectedMemoFlag", &InteractTriggerEventLockableTriggerFlagDoorBase::selectedMemoFlag);
    types
        .Component<InteractTriggerExploreVIPRoomsFlagDoorController>(
            "InteractTriggerExploreVIPRoomsFlagDoorController")
        .Base<InteractTriggerEventLockableTriggerFlagDoorBase>();
    types
        .Component<InteractTriggerFindKeyCardFlagDoorController>(
            "InteractTriggerFindKeyCardFlagDoorController")
        .Base<InteractTriggerEventLockableTriggerFlagDoorBase>();
    using Kadaver = InteractTriggerKadaverIntroductionDoorController;
    // The alias just shortens the member pointers; the registered name remains the full class
    // name, which is what content has to use.
    types.Component<Kadaver>("InteractTriggerKadaverIntroductionDoorController")
        .Base<InteractTriggerEventLockableTriggerFlagDoorBase>()
        .Field("includePlayerPlayableDirectorController", &Kadaver::includePlayerPlayableDirectorController)
        .Field("destroyGameObjectOnInteract", &Kadaver::destroyGameObjectOnInteract);
}

}  // namespace

void RegisterDoorsTypes(content::TypeRegistry& types) {
    // InteractDoor is overloaded, so a bare member pointer would be ambiguous; the lambda picks
    // the version without arguments, which applies the door's default cooldown. The other
    // operations are not overloaded and bind directly.
    types.Component<InteractDoorBase>("InteractDoorBase")
        .Field("obstacle", &InteractDoorBase::obstacle)
        .Field("doorAnimator", &InteractDoorBase::doorAnimator)
        .Field("mainMeshRenderers", &InteractDoorBase::mainMeshRenderers)
        .Operation("InteractDoor", [](InteractDoorBase& d) { d.InteractDoor(); })
        .Operation("InteractDefaultTime", &InteractDoorBase::InteractDefaultTime)
        .Operation("OpenAnimatorCallback", &InteractDoorBase::OpenAnimatorCallback)
        .Operation("CloseAnimatorCallback", &InteractDoorBase::CloseAnimatorCallback)
        .Operation("CreakAnimatorCallback", &InteractDoorBase::CreakAnimatorCallback)
        .Operation("HingeAnimatorCallback", &InteractDoorBase::HingeAnimatorCallback)
        .Operation("LockedAnimatorCallback", &InteractDoorBase::LockedAnimatorCallback);
    types.Component<InteractDoorController>("InteractDoorController").Base<InteractDoorBase>();
    types
        .Component<InteractPlayableIncludePlayerDoorController>("InteractPlayableIncludePlayerDoorController")
        .Base<InteractDoorController>()
        .Field("directorController", &InteractPlayableIncludePlayerDoorController::directorController)
        .Field("isHasTrigger", &InteractPlayableIncludePlayerDoorController::isHasTrigger)
        .Field("isDoorDisableInPlay", &InteractPlayableIncludePlayerDoorController::isDoorDisableInPlay);

    // Content sees the timer as a plain number of seconds. The setter changes just the duration
    // and leaves the rest of the timer as it is, so a configured 3 means a duration of 3 seconds.
    types.Component<InteractAutomaticDoorBase>("InteractAutomaticDoorBase")
        .Base<InteractDoorBase>()
        .Property(
            "automaticTimeChecker",
            [](const InteractAutomaticDoorBase& d) { return d.automaticTimeChecker.duration; },
            [](InteractAutomaticDoorBase& d, float seconds) { d.automaticTimeChecker.duration = seconds; });
    types.Component<InteractAutomaticDoorController>("InteractAutomaticDoorController")
        .Base<InteractAutomaticDoorBase>();

    types.Component<InteractOpenableOnlyDoorBase>("InteractOpenableOnlyDoorBase")
        .Base<InteractDoorBase>()
        .Field("handleColliders", &InteractOpenableOnlyDoorBase::handleColliders);
    types.Component<InteractOpenableOnlyDoorController>("InteractOpenableOnlyDoorController")
        .Base<InteractOpenableOnlyDoorBase>();
    // Sits below the open-only controller, so it also has the handleColliders bound two levels up.
    types.Component<InteractOpenableOnlyEnableObjectController>("InteractOpenableOnlyEnableObjectController")
        .Base<InteractOpenableOnlyDoorController>()
        .Field("gameObjects", &InteractOpenableOnlyEnableObjectController::gameObjects);

    // The order of these two calls matters: the event doors build on the lockable base.
    RegisterLockableDoorTypes(types);
    RegisterEventDoorTypes(types);
}

}  // namespace nw::game
