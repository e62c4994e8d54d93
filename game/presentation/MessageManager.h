#pragma once
// The on-screen notices (per-scene manager). This first slice writes the notice it was asked to show,
// in the current language, to the log; the notice panel, the item-obtained labels and the chat
// bubbles join it later.
//
//   if (auto* messages = MessageManager::Instance())
//   messages->PopMessage(MessageStringId::Message_Notice_UseBattery);
#include "game/core/Singleton.h"
#include "game/shared/TextEnums.h"

namespace nw::game {

class MessageManager : public Singleton<MessageManager> {
public:
    void PopMessage(MessageStringId messageStringId);
};

}  // namespace nw::game
