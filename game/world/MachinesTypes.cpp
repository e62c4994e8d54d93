/*
 * Tells the content registry how to build the story's flag objects and the machines the player
 * uses. Field binds a content name to a member, Operation binds a name to a method, and Base gives
 * a type its parent's entries. RegisterMachinesTypes is the entry point: it registers the flag
 * objects first, then the interactables, some of which have fields for those flag objects. Within
 * each chain the parent is registered before its children. No game logic runs here; the names are
 * a contract with the content, so changing a string means changing the data that uses it.
 */
#include "game/world/MachinesTypes.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "game/menus/EndingPathController.h"
#include "game/world/flags/FlagObjectBase.h"
#include "game/world/flags/GoingToFloor2FlagObject.h"
#include "game/world/flags/InsideLaboratoryFlagObject.h"
#include "game/world/flags/InsideMortuaryRoomFlagObject.h"
#include "game/world/flags/PointLocation.h"
#include "game/world/flags/RandomPlacementFlagObjects.h"
#include "game/world/flags/RepairGeneratorFlagObject.h"
#include "game/world/flags/RunningAwayFromTheNurseChaseFlagObject.h"
#include "game/world/machines/ButtonLiftController.h"
#include "game/world/machines/InteractEletricalPanelController.h"
#include "game/world/machines/InteractFlagTriggerController.h"
#include "game/world/machines/InteractGeneratorController.h"
#include "game/world/machines/InteractIncludePlayableController.h"
#include "game/world/machines/InteractSwitchController.h"

namespace nw::game {

namespace {

void RegisterFlagObjectTypes(content::TypeRegistry& types) {
    // A record, so it is written as a nested value with its own position and rotation instead of
    // being attached to an object.
    types.Record<PointLocation>("PointLocation")
        .Field("position", &PointLocation::position)
        .Field("rotation", &PointLocation::rotation);
    // One step of a procedure, grouping the item with the cutscene and the object that belong to
    // it, so content keeps the three together in one entry.
    types.Record<ProcedureUsingItem>("ProcedureUsingItem")
        .Field("itemType", &ProcedureUsingItem::itemType)
        .Field("playableIncludePlayer", &ProcedureUsingItem::playableIncludePlayer)
        .Field("activedGameObject", &ProcedureUsingItem::activedGameObject);
    // Root of every other component in this function. Its gameObjectsModifier is registered once
    // and inherited, so renaming that key affects all of their content.
    types.Component<FlagObjectBase>("FlagObjectBase")
        .Field("gameObjectsModifier", &FlagObjectBase::gameObjectsModifier);
    // Middle layer that adds the step index. The generator and laboratory objects build on it and
    // so accept both gameObjectsModifier and currentIndexOfProcedure.
    types.Component<FlagObjectProcedureBase>("FlagObjectProcedureBase")
        .Base<FlagObjectBase>()
        .Field("currentIndexOfProcedure", &FlagObjectProcedureBase::currentIndexOfProcedure);
    // Sits two levels below FlagObjectBase, so content can set seven fields: the five listed here,
    // plus the step index and the modifier from its parents.
    types.Component<RepairGeneratorFlagObject>("RepairGeneratorFlagObject")
        .Base<FlagObjectProcedureBase>()
        .Field("pointLocations", &RepairGeneratorFlagObject::pointLocations)
        .Field("dropableItemControllers", &RepairGeneratorFlagObject::dropableItemControllers)
        .Field("procedureUsingItemAndPlayables", &RepairGeneratorFlagObject::procedureUsingItemAndPlayables)
        .Field("generatorObject", &RepairGeneratorFlagObject::generatorObject)
        .Field("generatorPoweredObject", &RepairGeneratorFlagObject::generatorPoweredObject)
        .Operation("SpawnItem", &RepairGeneratorFlagObject::SpawnItem)
        .Operation("Validate", &RepairGeneratorFlagObject::Validate);
    // Adds nothing of its own; the inherited gameObjectsModifier is the one field content can set.
    types.Component<GotoElevatorAgainFlagObject>("GotoElevatorAgainFlagObject").Base<FlagObjectBase>();
    // pointLocations is not part of FlagObjectBase, so each type that has one registers its own
    // member under that name.
    types.Component<OnReceptionistFlagObject>("OnReceptionistFlagObject")
        .Base<FlagObjectBase>()
        .Field("pointLocations", &OnReceptionistFlagObject::pointLocations)
        .Field("fillingCabinetKey", &OnReceptionistFlagObject::fillingCabinetKey);
    // Shares the pointLocations key with the type above but binds a different member; a change to
    // one does not carry over to the other.
    types.Component<RepairingTheElevatorFlagObject>("RepairingTheElevatorFlagObject")
        .Base<FlagObjectBase>()
        .Field("pointLocations", &RepairingTheElevatorFlagObject::pointLocations)
        .Field("screwdriverItem", &RepairingTheElevatorFlagObject::screwdriverItem);
    // The operation's string is independent of the C++ name: renaming the method needs only the
    // pointer changed, while changing the string breaks content that uses it.
    types.Component<RunningAwayFromTheNurseChaseFlagObject>("RunningAwayFromTheNurseChaseFlagObject")
        .Base<FlagObjectBase>()
        .Field("angryNurse", &RunningAwayFromTheNurseChaseFlagObject::angryNurse)
        .Field("nurseSpawnLocation", &RunningAwayFromTheNurseChaseFlagObject::nurseSpawnLocation)
        .Operation("SpawnNurse", &RunningAwayFromTheNurseChaseFlagObject::SpawnNurse);
    // The successful and failing cutscenes are separate fields, so content has to supply each of
    // them. SetBodybags is also reachable by name.
    types.Component<InsideMortuaryRoomFlagObject>("InsideMortuaryRoomFlagObject")
        .Base<FlagObjectBase>()
        .Field("pointLocations", &InsideMortuaryRoomFlagObject::pointLocations)
        .Field("bodyBags", &InsideMortuaryRoomFlagObject::bodyBags)
        .Field("totalBodyBags", &InsideMortuaryRoomFlagObject::totalBodyBags)
        .Field("successfulPlayable", &InsideMortuaryRoomFlagObject::successfulPlayable)
        .Field("failingPlayable", &InsideMortuaryRoomFlagObject::failingPlayable)
        .Field("kidOnTableObject", &InsideMortuaryRoomFlagObject::kidOnTableObject)
        .Operation("SetBodybags", &InsideMortuaryRoomFlagObject::SetBodybags);
    // Stays a record despite its single field, so content writes an object with an objectPickable
    // key and not a bare value.
    types.Record<ProcedureDropPickedItem>("ProcedureDropPickedItem")
        .Field("objectPickable", &ProcedureDropPickedItem::objectPickable);
    // Inherits the step index from FlagObjectProcedureBase, unlike the mortuary object above,
    // which derives directly from FlagObjectBase.
    types.Component<InsideLaboratoryFlagObject>("InsideLaboratoryFlagObject")
        .Base<FlagObjectProcedureBase>()
        .Field("procedureChemicals", &InsideLaboratoryFlagObject::procedureChemicals)
        .Field("successCinematic", &InsideLaboratoryFlagObject::successCinematic)
        .Field("failedCinematic", &InsideLaboratoryFlagObject::failedCinematic)
        .Field("itemChemicalHolder", &InsideLaboratoryFlagObject::itemChemicalHolder)
        .Field("mixingChemicalAnimation", &InsideLaboratoryFlagObject::mixingChemicalAnimation)
        .Field("mixingDuration", &InsideLaboratoryFlagObject::mixingDuration);
    // Validate is also an operation of RepairGeneratorFlagObject. The two do not clash, because
    // each name is registered on its own component type.
    types.Component<GoingToFloor2FlagObject>("GoingToFloor2FlagObject")
        .Base<FlagObjectBase>()
        .Field("lift", &GoingToFloor2FlagObject::lift)
        .Field("directorController", &GoingToFloor2FlagObject::directorController)
        .Operation("Validate", &GoingToFloor2FlagObject::Validate);
}

}  // namespace

void RegisterMachinesTypes(content::TypeRegistry& types) {
    RegisterFlagObjectTypes(types);
    // Has no base, so this list is the whole registered surface of the switch. Alongside the
    // fields it offers five operations, three of which set the buzzer's state; the three buzzer
    // colours are content values, so they can be changed without touching code.
    types.Component<InteractSwitchController>("InteractSwitchController")
        .Field("stringId", &InteractSwitchController::stringId)
        .Field("mainMeshRenderers", &InteractSwitchController::mainMeshRenderers)
        .Field("allowedFlagDatas", &InteractSwitchController::allowedFlagDatas)
        .Field("buzzerNonPoweredColor", &InteractSwitchController::buzzerNonPoweredColor)
        .Field("buzzerOnColor", &InteractSwitchController::buzzerOnColor)
        .Field("buzzerOffColor", &InteractSwitchController::buzzerOffColor)
        .Field("isEletricalPanelPowered", &InteractSwitchController::isEletricalPanelPowered)
        .Field("buzzerRenderer", &InteractSwitchController::buzzerRenderer)
        .Field("buzzerIndex", &InteractSwitchController::buzzerIndex)
        .Field("switchAnimator", &InteractSwitchController::switchAnimator)
        .Operation("StartPower", &InteractSwitchController::StartPower)
        .Operation("SetBuzzerNonPowered", &InteractSwitchController::SetBuzzerNonPowered)
        .Operation("SetBuzzerActive", &InteractSwitchController::SetBuzzerActive)
        .Operation("SetBuzzerInactive", &InteractSwitchController::SetBuzzerInactive)
        .Operation("InteractSwitchCallbackAnimator",
                   &InteractSwitchController::InteractSwitchCallbackAnimator);
    // Refers to the switch through interactSwitchController, so a scene has to connect the two.
    // The general interaction and the opening have separate durations, and changing one leaves the
    // other as it was.
    types.Component<InteractEletricalPanelController>("InteractEletricalPanelController")
        .Field("mainMeshRenderer", &InteractEletricalPanelController::mainMeshRenderer)
        .Field("animator", &InteractEletricalPanelController::animator)
        .Field("interactSwitchController", &InteractEletricalPanelController::interactSwitchController)
        .Field("nextPanelState", &InteractEletricalPanelController::nextPanelState)
        .Field("defaultInteractDuration", &InteractEletricalPanelController::defaultInteractDuration)
        .Field("defaultOpenInteractDuration", &InteractEletricalPanelController::defaultOpenInteractDuration);
    // Holds a reference to the repair flag object registered above; the generator and its repair
    // steps are therefore two components that content must link.
    types.Component<InteractGeneratorController>("InteractGeneratorController")
        .Field("repairGeneratorFlagObject", &InteractGeneratorController::repairGeneratorFlagObject)
        .Field("meshRenderers", &InteractGeneratorController::meshRenderers);
    // Exposes only an operation and no fields, so there is nothing to configure on it.
    types.Component<EndingPathController>("EndingPathController")
        .Operation("CalculateEnding", &EndingPathController::CalculateEnding);
    // endingPathController connects the button to the component registered just above. The target
    // scene and the condition flag are set per button, so one class can serve several lifts.
    types.Component<ButtonLiftController>("ButtonLiftController")
        .Field("mainMeshRenderer", &ButtonLiftController::mainMeshRenderer)
        .Field("selectedGameplayScene", &ButtonLiftController::selectedGameplayScene)
        .Field("conditionFlagType", &ButtonLiftController::conditionFlagType)
        .Field("endingPathController", &ButtonLiftController::endingPathController);
    // Position and rotation of the item are two loose fields here, not a nested PointLocation as
    // the record above would require; content for the two forms is not interchangeable.
    types.Component<InteractIncludePlayableController>("InteractIncludePlayableController")
        .Field("directorController", &InteractIncludePlayableController::directorController)
        .Field("isTemplate", &InteractIncludePlayableController::isTemplate)
        .Field("directorControllerTemplate", &InteractIncludePlayableController::directorControllerTemplate)
        .Field("spawnItem", &InteractIncludePlayableController::spawnItem)
        .Field("itemPosition", &InteractIncludePlayableController::itemPosition)
        .Field("itemRotation", &InteractIncludePlayableController::itemRotation);
    // Parent of the next type, which takes over triggerFlag and mainMeshRenderers from this entry.
    types.Component<InteractFlagTriggerController>("InteractFlagTriggerController")
        .Field("triggerFlag", &InteractFlagTriggerController::triggerFlag)
        .Field("mainMeshRenderers", &InteractFlagTriggerController::mainMeshRenderers);
    // Adds just the link to the second-floor flag object, so a scene sets three fields in total
    // for this type.
    types.Component<InteractFlagTriggerGoingToFloor2Controller>("InteractFlagTriggerGoingToFloor2Controller")
        .Base<InteractFlagTriggerController>()
        .Field("goingToFloor2FlagObject",
               &InteractFlagTriggerGoingToFloor2Controller::goingToFloor2FlagObject);
}

}  // namespace nw::game
