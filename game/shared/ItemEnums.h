#pragma once
// Carried items, pick-up objects and what they reward or sound like.
#include "engine/core/Enum.h"

namespace nw::game {

// Every item the player can carry.
NW_ENUM(ItemType, Battery, Medkit, EnergyDrink, CommonKey, KeyCard, VIPHallwayKey, ExitKey, FragmentA,
        FragmentB, FragmentC, FragmentD, FragmentE, FragmentF, FragmentG, MortuaryKey, Vip1RoomKey,
        Vip2RoomKey, Vip3RoomKey, Vip4RoomKey, Vip5RoomKey, Vip6RoomKey, Flashlight, OfficeKey,
        FillingCabinetKey, BatteryGenerator, Gas, RadiatorWater, Handphone, Screwdriver, GeneratorRoomKey)

// Category of a prescription piece collected during a run.
NW_ENUM(ItemCategoryType, Common, Primary, Important, None)

// Readable or collectable world objects that are picked up and inspected.
NW_ENUM(ObjectPickable, SmallBodyBag, DataOfCarService, DataOfVillainDokter, DataOfVillainKadaver,
        DataOfVillainPasien, DataOfVillainSuster, MapBoard, MapOffice, NoteAsterIII, NoteCoffin,
        NoteContactITSupport, NoteContactReceptionist2, NoteElevator, NoteHandsomeVIP, NoteKeyVIP, NoteLunch,
        NotePatientFlamboyan, NoteSmoon, NoteKimia, NoteExitKey, DataOfAnakKecil, DontLookBack, NoteAnakKecil)

NW_ENUM(PickupPhase, Droped, Picked, Unpickable, Initial)

// Marker kinds on the phone's map.
NW_ENUM(ItemPointMapsType, Player, CommonKey, Fragment)

// What a watched rewarded advertisement adds to the inventory.
NW_ENUM(RewardType, ADDITEM_BATTERY, ADDITEM_MEDKIT, ADDITEM_ENERGYDRINK)

NW_ENUM(DrawerSoundType, METAL, WOOD, NO_SOUND)

}  // namespace nw::game
