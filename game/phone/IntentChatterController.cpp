/*
 * Builds the message list from the story manager's data and fills the screen of a tapped message.
 * Start gives each item's button a listener; on a tap it asks the phone for the open-chat screen
 * and passes the message to StartOpenChat.
 */
#include "game/phone/IntentChatterController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/phone/HandphoneHandleController.h"
#include "game/story/DataManager.h"

namespace nw::game {

void IntentChatterController::Start() {
    const DataManager* data = DataManager::Instance();
    if (!data || !chatterItemTemplate) return;
    Transform* parent = ChatterItemParent.Get();
    for (const ChatterData& chatter : data->chatterDatas) {
        GameObject& copy = Instantiate(*chatterItemTemplate, parent);
        copy.SetActive(true);
        ChatterItemTemplate* item = copy.GetComponent<ChatterItemTemplate>();
        if (!item) {
            Log::Error(DebugName() + ": the chat item template has no ChatterItemTemplate");
            // Further copies would come from the same template and lack the component too, so the
            // loop ends at the first one.
            return;
        }
        if (ui::Text* title = item->titleText.Get()) title->SetText(chatter.senderName);
        if (ui::Text* text = item->chatText.Get()) text->SetText(chatter.GetChatterText());
        // The listener holds its own copy of the message, since the loop's reference is gone by
        // the time of a tap. The phone is looked up at the tap.
        if (ui::Button* button = item->button.Get())
            button->AddListener([phone = handphoneHandleController, chatter] {
                if (HandphoneHandleController* shell = phone.Get())
                    if (auto* open =
                            shell->ChangeScreen<IntentChatterOpenChatController>(Intent::Chatter_OpenChat))
                        open->StartOpenChat(chatter);
            });
    }
}

void IntentChatterOpenChatController::StartOpenChat(const ChatterData& chatterData) {
    if (ui::Text* name = senderNameText.Get()) name->SetText(chatterData.senderName);
    if (ui::Text* message = chatMessageText.Get()) message->SetText(chatterData.GetChatterText());
    // Runs after the texts are set, and again at each opening; a message without an action skips
    // it.
    if (chatterData.openingAction) chatterData.openingAction();
}

}  // namespace nw::game
