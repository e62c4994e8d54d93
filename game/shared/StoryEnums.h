#pragma once
// Story steps, world conditions, endings and the cutscenes that include the player.
#include "engine/core/Enum.h"

namespace nw::game {

// Story steps in play order; a higher value lies later in the story. The save store keeps the index.
NW_ENUM(MemoFlag, WakeUpAndOpenUGDDoor, CheckingTheElevator, GotoPharmacy, GotoControlRoom,
        FindClueInOfficeRoom, InsideMortuaryRoom, OnReceptionist, RunningAwayFromTheNurseChase, GotoElevator,
        RepairingTheElevator, RepairGenerator, GoingToFloor2, ArrivalFloor2, InsideLabolatory,
        TheFlamboyanArea, VIPHallwayKey, DoctorChaseingPlayer, TheElevator, TheBasement, InsideTheTicket,
        LookingForCar, FindGarage, OpenTheRollingDoor, TheEscape)

// World conditions that story steps switch on.
NW_ENUM(ConditionFlagType, LiftUnlocked, PrimaryEnemySpawner, FlashlightExisted, LevelMediumSpawner,
        KeyCardExisted, LevelHighSpawner, EndingExited)

NW_ENUM(EndingPathType, DeadEnding, CrazyEnding, ConsciousEnding, EndingD, SecondFloorEnding)

// None, then one cutscene per story step in MemoFlag order (value = MemoFlag + 1).
NW_ENUM(IncludePlayerPlableDirectorType, None, Timeline_WakeUpAndOpenUGDDoor, Timeline_CheckingTheElevator,
        Timeline_GotoPharmacy, Timeline_GotoControlRoom, Timeline_FindClueInOfficeRoom,
        Timeline_InsideMortuaryRoom, Timeline_OnReceptionist, Timeline_RunningAwayFromTheNurseChase,
        Timeline_GotoElevator, Timeline_RepairingTheElevator, Timeline_RepairGenerator,
        Timeline_GoingToFloor2, Timeline_ArrivalFloor2, Timeline_InsideLabolatory, Timeline_TheFlamboyanArea,
        Timeline_VIPHallwayKey, Timeline_DoctorChaseingPlayer, Timeline_TheElevator, Timeline_TheBasement,
        Timeline_InsideTheTicket, Timeline_LookingForCar, Timeline_FindGarage, Timeline_OpenTheRollingDoor,
        Timeline_TheEscape)

}  // namespace nw::game
