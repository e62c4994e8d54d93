#pragma once
// The chat app: the list of messages in the order they came (IntentChatterController), one list item
// (ChatterItemTemplate) and the screen of one message (IntentChatterOpenChatController).
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/phone/IntentBase.h"
#include "game/story/ChatterData.h"

namespace nw::game {

class ChatterItemTemplate : public nw::Component {
public:
    Ref<ui::Text> titleText;
    // Left as the template has it.
    Ref<ui::Text> dateText;
    Ref<ui::Text> chatText;
    Ref<ui::Button> button;
};

class IntentChatterController : public IntentWithHandphoneControllerBase {
public:
    // A template whose root has a ChatterItemTemplate.
    TemplateRef chatterItemTemplate;
    Ref<Transform> ChatterItemParent;

    // One item per message of the story manager; a tap opens the message.
    void Start() override;
};

class IntentChatterOpenChatController : public nw::Component {
public:
    Ref<ui::Text> senderNameText;
    Ref<ui::Text> chatMessageText;

    // Fills the screen with the message and runs what its sender attached to the opening.
    void StartOpenChat(const ChatterData& chatterData);
};

}  // namespace nw::game
