#include "game/presentation/MessageManager.h"

#include "engine/core/Log.h"
#include "game/player/PlayerController.h"
#include "game/presentation/LanguageManager.h"
#include "game/story/DataManager.h"

namespace nw::game {
namespace {

template <class Key>
std::string TextOf(const std::map<Key, std::string>& table, Key key) {
    const auto it = table.find(key);
    return it == table.end() || it->second.empty() ? std::string(EnumName(key)) : it->second;
}

}  // namespace

void MessageManager::PopMessage(const std::string& message) { Log::Info("Notice: " + message); }

void MessageManager::PopMessage(MessageStringId messageStringId) {
    const LanguageManager* language = LanguageManager::Instance();
    PopMessage(language ? TextOf(language->languageMessageDictionary, messageStringId)
                        : std::string(EnumName(messageStringId)));
}

void MessageManager::PopItemObtained(ItemType itemType) {
    const LanguageManager* language = LanguageManager::Instance();
    Log::Info("Item obtained: " + (language ? TextOf(language->languageItemDictionary, itemType)
                                            : std::string(EnumName(itemType))));
}

void MessageManager::PopNeedItemMessage(ItemType itemType) {
    const LanguageManager* language = LanguageManager::Instance();
    PopMessage(language ? language->GetTextNeedItemInMemoFlag(itemType)
                        : std::string(EnumName(StringId::YouNeed)) + " " + std::string(EnumName(itemType)));
}

void MessageManager::PopRemainingItemsMessage(Ref<PlayerController> playerController, MemoFlag flag) {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    PopMessage(data->GetRemainingRequireItemsInMemoFlag(playerController.Get(), flag));
}

void MessageManager::AddBubbleNotificationOfChatter(const ChatterData& chatterData) {
    Log::Info("Chat bubble: " + chatterData.senderName + ": " + chatterData.GetChatterText());
}

}  // namespace nw::game
