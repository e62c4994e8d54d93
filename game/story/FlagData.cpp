/*
 * Tracks which required items of a story step have been revealed and looks up the step's texts.
 * Lookups go by memoFlag through the shared language manager, and a missing manager or entry
 * yields empty text.
 */
#include "game/story/FlagData.h"

#include <algorithm>

#include "game/presentation/LanguageManager.h"

namespace nw::game {
namespace {

bool Contains(const std::vector<ItemType>& items, ItemType item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The result points into the manager's dictionary, so callers copy the text at once instead of
// keeping the pointer.
const FlagStringData* FlagTexts(MemoFlag flag) {
    const LanguageManager* language = LanguageManager::Instance();
    if (!language) return nullptr;
    auto it = language->languageFlagDictionary.find(flag);
    return it == language->languageFlagDictionary.end() ? nullptr : &it->second;
}

}  // namespace

// With OfficeKey and MortuaryKey required and OfficeKey revealed, a call appends MortuaryKey and
// the next appends nothing. An item listed twice is revealed once.
void FlagData::PushCurrentItemRequire() {
    for (ItemType item : itemRequires) {
        if (Contains(currentItemRequires, item)) continue;
        currentItemRequires.push_back(item);
        return;
    }
}

void FlagData::AddCurrentItemRequire(ItemType itemType) {
    if (!Contains(currentItemRequires, itemType)) currentItemRequires.push_back(itemType);
}

std::vector<ItemType> FlagData::GetItemRequiresActives() const {
    return isItemProcedure ? currentItemRequires : itemRequires;
}

std::string FlagData::GetTitle() const {
    const FlagStringData* texts = FlagTexts(memoFlag);
    return texts ? texts->titleText : std::string();
}

std::string FlagData::GetDescription() const {
    const FlagStringData* texts = FlagTexts(memoFlag);
    return texts ? texts->descriptionText : std::string();
}

}  // namespace nw::game
