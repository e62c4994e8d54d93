/*
 * Draws a stranger's name anew on each call and keeps the latest in the public name field.
 */
#include "game/story/SenderOfChatDataBase.h"

#include "game/menus/NameGeneratorScriptableObject.h"

namespace nw::game {

std::string OtherSenderBase::GetName() {
    name = nameGenerator_ ? nameGenerator_->GetRandomName() : std::string();
    if (name.empty()) name = "????";
    return name;
}

}  // namespace nw::game
