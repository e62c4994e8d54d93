#pragma once
// Content registration of the on-screen texts and interface pieces of presentation/: subtitles, notices,
// chat bubbles, toasts, interface animation, the menu's timed pages, the phone tutorial and the credits.
namespace nw::content {
class TypeRegistry;
}

namespace nw::game {
// Records: SubtitleColorData, AnimationUIControllerAnimation. Components: SubtitleManager (operations
// SetSubtitleConsidiusEnding, SetSubtitleCrazyEnding, SetSubtitleIntroScene, NextSubtitle),
// SubtitleManagerController (the three whisper lines), MessageManager (its templates and parents),
// BubbleNotificationTemplate, ToastMessage, AnimationUIController (StartAnimation), ControlUIController
// (NextContent), TutorialController (NextGuide, PrevGuide, CloseGuide), Credits (CloseCredits),
// ToastMessageController (ShowToast) and UIPageSpawner (Spawn).
void RegisterPresentationUiTypes(content::TypeRegistry& types);
}  // namespace nw::game
