#pragma once
// Notices and item-obtained labels for the player. This first slice shows nothing on screen yet: each
// notice is a log line with its text in the current language (the identifier's name when no language
// manager or text exists); the notice panel and its animation come with the messages issue.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/shared/ItemEnums.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"
#include "game/story/ChatterData.h"

namespace nw::game {

class PlayerController;

class MessageManager : public Singleton<MessageManager> {
public:
    void PopMessage(const std::string& message);
    void PopMessage(MessageStringId messageStringId);
    // The item-obtained label with the item's localized name.
    void PopItemObtained(ItemType itemType);
    // "You need" and the item's name: a lock or a machine refused for want of it.
    void PopNeedItemMessage(ItemType itemType);
    // The sentence naming what the player still lacks for the story step `flag`.
    void PopRemainingItemsMessage(Ref<PlayerController> playerController, MemoFlag flag);
    // The bubble for a new chat message: its sender and its text.
    void AddBubbleNotificationOfChatter(const ChatterData& chatterData);
};

}  // namespace nw::game
