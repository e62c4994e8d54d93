#pragma once
// Screens, apps and chat of the in-game phone.
#include "engine/core/Enum.h"

namespace nw::game {

// Every screen of the phone.
NW_ENUM(Intent, Home_Main, Note_Main, Note_MemoDescription, Maps_Main, Gallery_Main, Gallery_OpenImage,
        Chatter_Main, Chatter_OpenChat)

// Phone apps; None means no app.
NW_ENUM(PackageName, Maps, Note, Gallery, Chatter, None)

NW_ENUM(SenderOfChat, Random, Anak_Kecil, Mei, QuestionMark)

// Chat messages the story sends; each is looked up as localized text.
NW_ENUM(ChatterStringId, Obtain_Body_Bag, Check_Archive_Room, find_the_filing_cabinet_key, Go_to_office_room,
        Check_the_mortuary, find_another_way_to_elevator, Find_the_electric_switch, Find_the_generator,
        Turn_on_the_electric_switch, Goto_Karu_For_Generator_Room_Key, Screwdriver_For_Eletrical_Panel,
        What_That_Behind_You, RUNRUNRUNRUNRUNRUN)

}  // namespace nw::game
