#pragma once
// The completeness check of the language asset, run by `nightward --check-content` on every file of
// content/text: each member of every text enumeration has a non-empty text in both languages, each
// subtitle line has a record with both texts and time enough to be read, and "{0}" appears exactly in
// the texts whose callers fill it in.
#include <filesystem>
#include <string>
#include <vector>

#include "game/presentation/LanguageLocateScriptableObject.h"

namespace nw::content {
class TypeRegistry;
}

namespace nw::game {

// The notices shown with a number put in place of "{0}" (the scale's weight).
inline constexpr MessageStringId kMessagesFilledWithNumber[] = {MessageStringId::Message_Notice_WeightIs};

// A subtitle stays at least this long, and at least one second per this many characters.
inline constexpr float kMinimumSubtitleSeconds = 2.f;
inline constexpr float kSubtitleCharactersPerSecond = 12.f;

struct LanguageProblem {
    std::string pointer;  // JSON pointer into the asset file
    std::string reason;   // names the identifier and the language
};

// Every problem of the asset, table by table in file order; empty when it is complete.
std::vector<LanguageProblem> CheckLanguageLocate(const LanguageLocateScriptableObject& asset);

// Reads `file` as a LanguageLocateScriptableObject and throws a ContentError naming `displayName`
// when it cannot be read or CheckLanguageLocate finds problems (all of them in one error).
void CheckLanguageFile(const std::filesystem::path& file, const std::string& displayName,
                       const content::TypeRegistry& types);

// Makes the content checker use CheckLanguageFile for the files under content/text.
void RegisterLanguageValidator(content::TypeRegistry& types);

}  // namespace nw::game
