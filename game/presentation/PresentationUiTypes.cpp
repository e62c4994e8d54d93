/*
 * Makes the on-screen texts and interface pieces available to content by name. Components whose
 * work needs arguments, such as MessageManager, expose only their fields, while others also offer
 * operations that content can call. The two record types, a subtitle color and an animation, are
 * registered just before the components that use them. ControlUIController's transition time goes
 * through a getter and a setter, because the number lies inside another object.
 */
#include "game/presentation/PresentationUiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/phone/BubbleNotificationTemplate.h"
#include "game/presentation/AnimationUIController.h"
#include "game/presentation/ControlUIController.h"
#include "game/presentation/Credits.h"
#include "game/presentation/MessageManager.h"
#include "game/presentation/SubtitleManager.h"
#include "game/presentation/SubtitleManagerController.h"
#include "game/presentation/ToastMessage.h"
#include "game/presentation/ToastMessageController.h"
#include "game/presentation/TutorialController.h"
#include "game/presentation/UIPageSpawner.h"

namespace nw::game {

void RegisterPresentationUiTypes(content::TypeRegistry& types) {
    types.Record<SubtitleColorData>("SubtitleColorData")
        .Field("color", &SubtitleColorData::color)
        .Field("subtitleColorType", &SubtitleColorData::subtitleColorType);
    // The operations are passed as member pointers; a method that gains an overload would need a
    // lambda to pick one, as SetLanguages has in RegisterPresentationTypes.
    types.Component<SubtitleManager>("SubtitleManager")
        .Field("subtitlePanel", &SubtitleManager::subtitlePanel)
        .Field("subtitleTextTemplate", &SubtitleManager::subtitleTextTemplate)
        .Field("subtitleColorDatas", &SubtitleManager::subtitleColorDatas)
        .Field("startIndex", &SubtitleManager::startIndex)
        .Field("endIndex", &SubtitleManager::endIndex)
        .Operation("SetSubtitleConsidiusEnding", &SubtitleManager::SetSubtitleConsidiusEnding)
        .Operation("SetSubtitleCrazyEnding", &SubtitleManager::SetSubtitleCrazyEnding)
        .Operation("SetSubtitleIntroScene", &SubtitleManager::SetSubtitleIntroScene)
        .Operation("NextSubtitle", &SubtitleManager::NextSubtitle);
    // No fields are registered: content only chooses which of the three operations to call.
    types.Component<SubtitleManagerController>("SubtitleManagerController")
        .Operation("AddSubtitleSeekHelpFromThePlayer",
                   &SubtitleManagerController::AddSubtitleSeekHelpFromThePlayer)
        .Operation("AddSubtitleThanksForHelp", &SubtitleManagerController::AddSubtitleThanksForHelp)
        .Operation("AddSubtitleGoToReceptionist", &SubtitleManagerController::AddSubtitleGoToReceptionist);

    // Three pairs of a template and the object its copies go under. Without a template nothing of
    // that kind is shown; without a parent the copy is made with none. The Pop methods take
    // arguments and are called from code, so none of them is an operation.
    types.Component<MessageManager>("MessageManager")
        .Field("messageTemplate", &MessageManager::messageTemplate)
        .Field("messageParentUI", &MessageManager::messageParentUI)
        .Field("itemObtainedTemplate", &MessageManager::itemObtainedTemplate)
        .Field("itemObtainedParentUI", &MessageManager::itemObtainedParentUI)
        .Field("bubbleNotificationTemplate", &MessageManager::bubbleNotificationTemplate)
        .Field("bubbleNotificationParent", &MessageManager::bubbleNotificationParent);
    // MessageManager's SpawnBubble fills these three elements and checks each by itself, so a
    // bubble template may leave one out.
    types.Component<BubbleNotificationTemplate>("BubbleNotificationTemplate")
        .Field("applicationText", &BubbleNotificationTemplate::applicationText)
        .Field("profileText", &BubbleNotificationTemplate::profileText)
        .Field("chatText", &BubbleNotificationTemplate::chatText);
    types.Component<ToastMessage>("ToastMessage").Field("txt", &ToastMessage::txt);

    using Animation = AnimationUIController::Animation;
    // Animation is nested in AnimationUIController, so its registered name carries the outer name
    // as a prefix.
    types.Record<Animation>("AnimationUIControllerAnimation")
        .Field("animationType", &Animation::animationType)
        .Field("easeType", &Animation::easeType)
        .Field("destroyAfterComplete", &Animation::destroyAfterComplete)
        .Field("setLoopPingPong", &Animation::setLoopPingPong)
        .Field("duration", &Animation::duration)
        .Field("value", &Animation::value);
    types.Component<AnimationUIController>("AnimationUIController")
        .Field("animations", &AnimationUIController::animations)
        .Field("delayedTime", &AnimationUIController::delayedTime)
        .Field("setOnAwake", &AnimationUIController::setOnAwake)
        .Field("playUnclamped", &AnimationUIController::playUnclamped)
        .Operation("StartAnimation", &AnimationUIController::StartAnimation);
    // transitionTimeChecker is an object, but content writes it as a plain number of seconds: 0.5
    // sets its duration to 0.5 and assigns nothing else in it. Reading the property gives back
    // that duration.
    types.Component<ControlUIController>("ControlUIController")
        .Property(
            "transitionTimeChecker",
            [](const ControlUIController& c) { return c.transitionTimeChecker.duration; },
            [](ControlUIController& c, float seconds) { c.transitionTimeChecker.duration = seconds; })
        .Field("nextMainMenuContent", &ControlUIController::nextMainMenuContent)
        .Operation("NextContent", &ControlUIController::NextContent);
    types.Component<TutorialController>("TutorialController")
        .Field("tutorialImages", &TutorialController::tutorialImages)
        .Field("tutorialTexts", &TutorialController::tutorialTexts)
        .Field("currentIndex", &TutorialController::currentIndex)
        .Field("indexImage", &TutorialController::indexImage)
        .Field("captionText", &TutorialController::captionText)
        .Field("nextObject", &TutorialController::nextObject)
        .Field("prevObject", &TutorialController::prevObject)
        .Operation("NextGuide", &TutorialController::NextGuide)
        .Operation("PrevGuide", &TutorialController::PrevGuide)
        .Operation("CloseGuide", &TutorialController::CloseGuide);
    types.Component<Credits>("Credits").Operation("CloseCredits", &Credits::CloseCredits);
    // ShowToast takes no arguments, so the text's identifier and the duration are set on the
    // component beforehand.
    types.Component<ToastMessageController>("ToastMessageController")
        .Field("stringId", &ToastMessageController::stringId)
        .Field("duration", &ToastMessageController::duration)
        .Operation("ShowToast", &ToastMessageController::ShowToast);
    // As with the toast, Spawn has no parameters; page and parent come from the component's
    // fields.
    types.Component<UIPageSpawner>("UIPageSpawner")
        .Field("page", &UIPageSpawner::page)
        .Field("parent", &UIPageSpawner::parent)
        .Operation("Spawn", &UIPageSpawner::Spawn);
}

}  // namespace nw::game
