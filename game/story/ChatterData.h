#pragma once
// One chat message on the phone, with the name of its sender fixed when it arrived.
#include <functional>
#include <string>

#include "game/shared/PhoneEnums.h"

namespace nw::game {

struct ChatterData {
    ChatterStringId chatterStringId = ChatterStringId::Obtain_Body_Bag;
    SenderOfChat sender = SenderOfChat::Random;
    // Runs when the player opens the message; may be empty.
    std::function<void()> openingAction;
    std::string senderName;

    // The message's text in the current language; empty without a language manager.
    std::string GetChatterText() const;
};

}  // namespace nw::game
