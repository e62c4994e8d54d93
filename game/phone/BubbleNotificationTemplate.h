#pragma once
// The pop-up that announces a chat message over the game: which app it comes from, who sent it and
// the message. The message manager spawns a copy and fills its three texts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace nw::game {

class BubbleNotificationTemplate : public nw::Component {
public:
    Ref<ui::Text> applicationText;
    Ref<ui::Text> profileText;
    Ref<ui::Text> chatText;
};

}  // namespace nw::game
