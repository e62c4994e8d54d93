/*
 * Turns each request into a closure that yields the text, copies a template, and hands the closure
 * to LanguageBoundText for the copy's text element, which lets the text follow a later change of
 * language. The notice calls meet in ShowNotice and both bubble calls in SpawnBubble; item labels
 * take their own short path. Closures outlive the call that made them, so they capture values or
 * Refs, and those that need a manager look it up on each run. A tap on a chat bubble leads through
 * OpenChatOfBubble to the phone's chat screen.
 */
#include "game/presentation/MessageManager.h"

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/phone/BubbleNotificationTemplate.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/phone/IntentChatterController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioExtendedManager.h"
#include "game/presentation/LanguageBoundText.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

// The identifier's name stands in for a text that is missing, so a gap in the tables shows.
template <class Key>
std::string TextOf(const std::map<Key, std::string> LanguageManager::*table, Key key) {
    // The member pointer picks which of the manager's maps to search, so one function serves
    // interface, message and item texts. Three cases end in the identifier's name: no manager, no
    // entry, and an entry with an empty text, which is how the manager marks an identifier its
    // tables leave out.
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return std::string(EnumName(key));
    const auto it = (language->*table).find(key);
    return it == (language->*table).end() || it->second.empty() ? std::string(EnumName(key)) : it->second;
}

Transform* ParentOf(const Ref<GameObject>& parent) {
    GameObject* object = parent.Get();
    return object ? &object->transform() : nullptr;
}

}  // namespace

// ---- Notices ----------------------------------------------------------------------------------------

void MessageManager::PopMessage(const std::string& message) {
    ShowNotice([message] { return message; });
}

void MessageManager::PopMessage(StringId stringId) {
    ShowNotice([stringId] { return TextOf(&LanguageManager::languageDictionary, stringId); });
}

void MessageManager::PopMessage(MessageStringId messageStringId) {
    ShowNotice(
        [messageStringId] { return TextOf(&LanguageManager::languageMessageDictionary, messageStringId); });
}

// Only the part before the blank follows the language; `add` stays as it was given, so "Weight:"
// with "12" reads "Weight: 12".
void MessageManager::PopMessage(MessageStringId messageStringId, const std::string& add) {
    ShowNotice([messageStringId, add] {
        return TextOf(&LanguageManager::languageMessageDictionary, messageStringId) + " " + add;
    });
}

void MessageManager::PopNeedItemMessage(ItemType itemType) {
    ShowNotice([itemType] {
        const LanguageManager* language = LanguageManager::Instance();
        return language ? language->GetTextNeedItemInMemoFlag(itemType)
                        : std::string(EnumName(StringId::YouNeed)) + " " + std::string(EnumName(itemType));
    });
}

void MessageManager::PopRemainingItemsMessage(Ref<PlayerController> playerController, MemoFlag flag) {
    // Without a data manager nothing is shown or logged. The closure checks again because it may
    // run later, when the manager is gone, and then yields an empty text.
    if (!DataManager::Instance()) return;
    ShowNotice([playerController, flag] {
        const DataManager* data = DataManager::Instance();
        return data ? data->GetRemainingRequireItemsInMemoFlag(playerController.Get(), flag) : std::string();
    });
}

void MessageManager::ShowNotice(std::function<std::string()> fetch) {
    // The text is fetched once here for the log, ahead of the template check, so the line appears
    // even without a template. `fetch` is moved away further down and must not be called after
    // that.
    Log::Info("Notice: " + fetch());
    if (!messageTemplate) return;
    // Only the newest notice stays.
    if (Transform* parent = ParentOf(messageParentUI))
        for (Transform* child : std::vector<Transform*>(parent->children())) Destroy(&child->gameObject());
    // Made after the loop, so the new notice is not among the children destroyed. With no parent
    // set nothing is cleared, and notices are not limited to one.
    GameObject& notice = Instantiate(*messageTemplate, ParentOf(messageParentUI));
    if (ui::Text* text = notice.GetComponentInChildren<ui::Text>(true))
        LanguageBoundText::Bind(*text, std::move(fetch));
    notice.SetActive(true);
}

// ---- Item-obtained labels ---------------------------------------------------------------------------

void MessageManager::PopItemObtained(ItemType itemType) {
    Log::Info("Item obtained: " + TextOf(&LanguageManager::languageItemDictionary, itemType));
    if (!itemObtainedTemplate) return;
    GameObject& label = Instantiate(*itemObtainedTemplate, ParentOf(itemObtainedParentUI));
    if (ui::Text* text = label.GetComponentInChildren<ui::Text>(true))
        LanguageBoundText::Bind(
            *text, [itemType] { return TextOf(&LanguageManager::languageItemDictionary, itemType); });
    label.SetActive(true);
}

// ---- Bubbles ----------------------------------------------------------------------------------------

void MessageManager::AddBubbleNotification(const std::string& applicationName, const std::string& name,
                                           const std::string& notificationText, Ref<ui::Button>& button) {
    SpawnBubble(
        applicationName, name, [notificationText] { return notificationText; }, button);
}

GameObject* MessageManager::SpawnBubble(const std::string& applicationName, const std::string& name,
                                        std::function<std::string()> fetchText, Ref<ui::Button>& button) {
    // Cleared first, so a caller that gets no bubble finds no button instead of an old one. The
    // sound comes before the template check and is requested even when no bubble can be made.
    button = nullptr;
    if (AudioExtendedManager* audio = AudioExtendedManager::Instance())
        audio->Play(AudioName::SFX_ChatterNotification);
    if (!bubbleNotificationTemplate) return nullptr;
    GameObject& bubble = Instantiate(*bubbleNotificationTemplate, ParentOf(bubbleNotificationParent));
    bubble.SetActive(true);
    if (BubbleNotificationTemplate* texts = bubble.GetComponent<BubbleNotificationTemplate>()) {
        if (ui::Text* text = texts->applicationText.Get()) text->text = applicationName;
        if (ui::Text* text = texts->profileText.Get()) text->text = name;
        if (ui::Text* text = texts->chatText.Get()) LanguageBoundText::Bind(*text, std::move(fetchText));
    } else {
        Log::Warning(DebugName() + ": the bubble template has no BubbleNotificationTemplate");
    }
    ui::Button* found = bubble.GetComponent<ui::Button>();
    button = found ? found : &bubble.AddComponent<ui::Button>();
    return &bubble;
}

void MessageManager::AddBubbleNotificationOfChatter(const ChatterData& chatterData) {
    Log::Info("Chat bubble: " + chatterData.senderName + ": " + chatterData.GetChatterText());
    Ref<ui::Button> button;
    GameObject* bubble = SpawnBubble(
        kChatterApplicationName, chatterData.senderName,
        [chatterData] { return chatterData.GetChatterText(); }, button);
    ui::Button* tap = button.Get();
    if (!tap) return;
    // Held as a Ref and checked again in the listener, since opening the chat runs other code
    // before the bubble is destroyed.
    Ref<GameObject> self = bubble;
    tap->AddListener([chatterData, self] {
        const DataManager* data = DataManager::Instance();
        const PlayerController* player = data ? data->playerController.Get() : nullptr;
        // A disabled player leaves the bubble in place, so a later tap can still open the message
        // while the bubble lasts.
        if (!player || player->IsPlayerDisable()) return;
        OpenChatOfBubble(chatterData);
        // Its message is open now: the bubble goes.
        if (GameObject* shown = self.Get()) Destroy(shown);
    });
}

void MessageManager::OpenChatOfBubble(const ChatterData& chatterData) {
    DataManager* data = DataManager::Instance();
    PlayerController* player = data ? data->playerController.Get() : nullptr;
    if (!player) return;
    // The phone is opened before its screen is changed, and the chat is started only if
    // ChangeScreen returns its controller.
    player->OpenPhone();
    // The message itself, on the chat's detail screen.
    if (HandphoneHandleController* phone = player->handphoneHandleController.Get())
        if (auto* chat = phone->ChangeScreen<IntentChatterOpenChatController>(Intent::Chatter_OpenChat))
            chat->StartOpenChat(chatterData);
    Log::Info("Chat opened: " + chatterData.senderName + ": " + chatterData.GetChatterText());
}

}  // namespace nw::game
