#pragma once
// Keys of the localized text tables and subtitle speakers. The values key the tables: append, never reorder.
#include "engine/core/Enum.h"

namespace nw::game {

// General interface texts.
NW_ENUM(StringId, FirstFloorScene, SecondFloorScene, Basement, TapToContinue, Close, Skip, YouNeed, And,
        Switch, Wiki_Information_AnakKecil, Wiki_Information_Pasien, Wiki_Information_SusterSiska,
        Wiki_Information_Kadaver, Wiki_Information_DokterAndes, Wiki_Information_Keranda, TimeTaken, fileName,
        Information, EletricalPanel, Failed_LoadRewardResetNeuropoint, Failed_LoadRewardLoadCheckpoint,
        Failed_LoadRewardAddItem, AdsOffer_LoadCheckpoint_Button_AcceptOffer,
        AdsOffer_LoadCheckpointButton_CloseOffer, AdsOffer_LoadCheckpoint, AdsOffer_WaitingAds,
        AdsOffer_SupportGame, AdsOffer_SupportGame_Button_WatchAds, AdsOffer_SupportGame_Button_FollowUs,
        Phone_Maps, Phone_Notes, Phone_Gallery, Phone_Chatter, Phone_Memo, Phone_TODO, Next, Previous,
        Tutorial_Phone_Title, Tutorial_Phone_1, Tutorial_Phone_2, Tutorial_Phone_3, Credits_Title,
        Credits_MadeBy, Credits_Team, Credits_BuiltWith, Credits_Thanks, Credits_Back, Toast_Lab)

// Notice messages shown on screen.
NW_ENUM(MessageStringId, Message_Notice_UseBattery, Message_Notice_FlashlightFunction,
        Message_Notice_CommonKeyFunction, Message_Notice_TryUsingElevator, Message_Notice_FollowTheChild,
        Message_Notice_RestoreHP, Message_Notice_RestoreStamina, Message_Notice_GotoOfficeRoom,
        Message_Notice_HereComePasien, Message_Notice_MortuaryKeySusterFileAndMaps,
        Message_Notice_FindFilingCabinet, Message_Notice_ObtainFillingCabinet, Message_Notice_FindOtherWayOut,
        Message_Notice_GotoElevator, Message_Notice_GotoControlRoomPower, Message_Notice_SwitchNotAllowed,
        Message_Notice_PowerCut, Message_Notice_FindGeneratorRoomKey, Message_Notice_SearchAreaHallway,
        Message_Notice_GetABattery, Message_Notice_GeneratorOutoffFuel, Message_Notice_GeneratorOverheat,
        Message_Notice_PowerupFirst, Message_Notice_Pickup_OfficeMap, Message_Notice_Pickup_NoteAsterIII,
        Message_Notice_Pickup_NoteCoffin, Message_Notice_Pickup_NoteContactITSupport,
        Message_Notice_Pickup_NoteContactReceptionist, Message_Notice_Pickup_NoteElevator,
        Message_Notice_Pickup_NoteHandsomeVIP, Message_Notice_Pickup_NoteKeyVIP,
        Message_Notice_Pickup_NoteLunch, Message_Notice_Pickup_NotePatientFlamboyan,
        Message_Notice_Pickup_NoteSmoon, Message_Notice_Pickup_NoteKimia, Message_Notice_Pickup_NoteExitKey,
        Message_Notice_Pickup_DataService, Message_Notice_DoorPermanentlyLocked,
        Message_Notice_DoorLockedFlaged, Message_Notice_ScalesExist, Message_Notice_Pickup_DontLookBack,
        Message_Notice_VoiceOfAnakKecil, Message_Notice_GeneratorRepaired, Message_Notice_FindOfficeRoom,
        Message_Notice_AnakKecilBodyBagNote, Message_Notice_UseableItem, Message_Notice_FinallyKeyCard,
        Message_Notice_Pickup_NoteAnakKecil, Message_Notice_WeightIs, Message_Notice_PickHandphone,
        Message_Notice_FixEletricalPanel, Message_Notice_FullItem, Message_Notice_UGDIntroduction)

// Subtitle lines of cutscenes and whispers.
NW_ENUM(SubtitleStringId, Subtitle_ConsidiusEnding_1_How, Subtitle_ConsidiusEnding_2_Result,
        Subtitle_ConsidiusEnding_3_Ok, Subtitle_ConsidiusEnding_4_Rest, Subtitle_ConsidiusEnding_5_Thanks,
        Subtitle_CrazyEnding_1_Take, Subtitle_CrazyEnding_2_Room, Subtitle_CrazyEnding_3_Why,
        Subtitle_CrazyEnding_4_Need, Subtitle_CrazyEnding_5_Care, Subtitle_CrazyEnding_6_Intensive,
        Subtitle_CrazyEnding_7_Take, Subtitle_CrazyEnding_8_Where, Subtitle_CrazyEnding_9_Huh,
        Subtitle_CrazyEnding_10_WhatThe, Subtitle_CrazyEnding_11_Locked, Subtitle_CrazyEnding_12_OpenThe,
        Subtitle_CrazyEnding_13_Understand, Subtitle_CrazyEnding_14_Doctor, Subtitle_CrazyEnding_15_Doctor,
        Subtitle_CrazyEnding_16_Doctor, Subtitle_CrazyEnding_17_Hahahah, Subtitle_Whisper_UseLocker,
        Subtitle_Whisper_GoToControlRoom, Subtitle_Whisper_Seekhelpfromtheplayer,
        Subtitle_Whisper_ThanksForHelp, Subtitle_Whisper_GoToReceptionist,
        Subtitle_Whisper_SeeTheKeyinpatientRoom, Subtitle_Whisper_RunNurseBehindYou,
        Subtitle_Whisper_divertheirattention, Subtitle_Whisper_GotoKaruRoom, Subtitle_Whisper_RuniWillhold,
        Subtitle_Intro_Breath1, Subtitle_Intro_StacCalm, Subtitle_Intro_Breath2, Subtitle_Intro_CanDeal,
        Subtitle_Intro_Oh, Subtitle_Intro_Argh)

// Texts of inspectable items.
NW_ENUM(InspectItemStringId, AnnouncementOfEmergencyExitRoom, Newspaper, NoteChild)

// Who speaks a subtitle line; chooses its colour.
NW_ENUM(SubtitleColorType, Main_Character, Support)

// Characters described in the in-game wiki.
NW_ENUM(CharacterWikiEnum, Anak_Kecil, Pasien, Suster_Siska, Kadaver, Dokter_Andes, Keranda)

}  // namespace nw::game
