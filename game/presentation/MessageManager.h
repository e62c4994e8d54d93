#pragma once
// The scene's notices: one short message panel at a time (a new notice replaces the one shown),
// item-obtained labels that pile up in their own column, and bubbles announcing chat messages, whose
// tap opens the chat on the phone. Panels, labels and bubbles are copies of templates that remove
// themselves (an AnimationUIController that destroys its object when done). Each text follows a
// change of language while it is on screen. Every notice is also a log line ("Notice: ..."), which is
// all that shows in a scene without templates.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"
#include "game/story/ChatterData.h"

namespace nw::ui {
class Button;
}

namespace nw::game {

class PlayerController;

class MessageManager : public Singleton<MessageManager> {
public:
    // The application name a chat bubble shows.
    static constexpr const char* kChatterApplicationName = "Chatter";

    // A panel holding a text element, and where its copies go.
    TemplateRef messageTemplate;
    Ref<GameObject> messageParentUI;
    // A text element for an item's name, and the column its copies stack in.
    TemplateRef itemObtainedTemplate;
    Ref<GameObject> itemObtainedParentUI;
    // Holds a BubbleNotificationTemplate (and usually a Button).
    TemplateRef bubbleNotificationTemplate;
    Ref<GameObject> bubbleNotificationParent;

    void PopMessage(const std::string& message);
    void PopMessage(StringId stringId);
    void PopMessage(MessageStringId messageStringId);
    // The notice's text, a blank, then `add` (a number, a weight).
    void PopMessage(MessageStringId messageStringId, const std::string& add);
    // The item-obtained label with the item's localized name.
    void PopItemObtained(ItemType itemType);
    // "You need" and the item's name: a lock or a machine refused for want of it.
    void PopNeedItemMessage(ItemType itemType);
    // The sentence naming what the player still lacks for the story step `flag`.
    void PopRemainingItemsMessage(Ref<PlayerController> playerController, MemoFlag flag);
    // A bubble with the three texts; `button` is the bubble's button (added when it has none), or
    // none when there is no bubble template.
    void AddBubbleNotification(const std::string& applicationName, const std::string& name,
                               const std::string& notificationText, Ref<ui::Button>& button);
    // The bubble for a new chat message: its sender and its text; a tap opens the message on the phone
    // unless the player is disabled.
    void AddBubbleNotificationOfChatter(const ChatterData& chatterData);

private:
    // Shows a notice whose text `fetch` gives in the current language.
    void ShowNotice(std::function<std::string()> fetch);
    GameObject* SpawnBubble(const std::string& applicationName, const std::string& name,
                            std::function<std::string()> fetchText, Ref<ui::Button>& button);
    static void OpenChatOfBubble(const ChatterData& chatterData);
};

}  // namespace nw::game
