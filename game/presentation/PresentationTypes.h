#pragma once
// Content registration of everything in presentation/: the localization types, the sounds and the
// cutscenes that include the player; the on-screen texts and interface pieces through
// RegisterPresentationUiTypes.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// Records: LanguageLocateScriptableObject and its tables (LanguageLocateData, LanguageData, ...,
// SubtitleLocateData). Components: LanguageManager (languageLocateAsset; operation SetLanguages) and
// LanguageLocateActiveObjectController (indonesiaObject, englishObject), AudioExtendedManager,
// IncludePlayerPlayableDirectorController (operation PlayDirector),
// IncludePlayerPlayableDirectorManager (PlayableDirectorData records), TimelineHelperController and
// PlayableHelperController (their operations for timeline signals). Validator: the completeness check
// of content/text.
void RegisterPresentationTypes(content::TypeRegistry& types);
}  // namespace nw::game
