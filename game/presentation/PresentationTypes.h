#pragma once
// Content registration of the localization types, and of the wiki and name-generator records that the
// phone's gallery and chat read with them.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// Records: LanguageLocateScriptableObject and its tables (LanguageLocateData, LanguageData, ...,
// SubtitleLocateData) and the wiki records (RegisterWikiTypes). Components: LanguageManager
// (languageLocateAsset; operation SetLanguages) and LanguageLocateActiveObjectController (indonesiaObject,
// englishObject). Validator: the completeness check of content/text.
void RegisterPresentationTypes(content::TypeRegistry& types);
}  // namespace nw::game
