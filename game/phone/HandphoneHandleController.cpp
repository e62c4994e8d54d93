#include "game/phone/HandphoneHandleController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTween.h"
#include "game/player/PlayerInventoryController.h"

namespace nw::game {

void HandphoneHandleController::Awake() {
    for (PackageName app : {PackageName::Maps, PackageName::Note, PackageName::Gallery, PackageName::Chatter})
        isActiveNotificationDictionary[app] = false;
}

void HandphoneHandleController::Start() {
    playerInventoryController = GetComponent<PlayerInventoryController>();
    ChangeScreen(Intent::Home_Main, true);
}

const ScreenContent* HandphoneHandleController::currentScreenContent() const {
    return current_ && *current_ < screenContents.size() ? &screenContents[*current_] : nullptr;
}

const ScreenContent* HandphoneHandleController::Find(Intent intent) const {
    for (const ScreenContent& screen : screenContents)
        if (screen.intent == intent) return &screen;
    Log::Error(DebugName() + ": no screen for " + std::string(EnumName(intent)));
    return nullptr;
}

void HandphoneHandleController::ChangeScreen(Intent intent, bool allowSameIntent) {
    const ScreenContent* screen = Find(intent);
    if (!screen) return;
    if (!allowSameIntent && screen == currentScreenContent()) return;
    ChangeScreen(*screen);
}

void HandphoneHandleController::ChangeScreen(const ScreenContent& screenContent) {
    GameObject* content = nullptr;
    ChangeScreen(screenContent, content);
}

void HandphoneHandleController::ChangeScreen(const ScreenContent& screenContent, GameObject*& content) {
    content = nullptr;
    // A copy of the record: the list may be the caller's own.
    const ScreenContent screen = screenContent;
    ChangeCurrentContent(screen);
    ui::RectTransform* display = mainScreen.Get();
    if (!display) {
        Log::Error(DebugName() + ": no mainScreen to show " + std::string(EnumName(screen.intent)));
        return;
    }
    // Out of sight at once; gone at the end of the frame.
    const std::vector<Transform*> old = display->transform().children();
    for (Transform* child : old) {
        child->gameObject().SetActive(false);
        Destroy(&child->gameObject());
    }
    if (screen.packageName != PackageName::None) isActiveNotificationDictionary[screen.packageName] = false;
    if (!screen.content) {
        Log::Error(DebugName() + ": the screen " + std::string(EnumName(screen.intent)) + " has no template");
        return;
    }
    GameObject& copy = Instantiate(*screen.content, &display->transform());
    copy.SetActive(true);
    currentCopy_ = copy;
    content = &copy;
    if (screen.animate)
        if (ui::RectTransform* rect = ui::RectTransform::Find(copy)) Animate(*rect);
    Log::Info("Phone: screen " + std::string(EnumName(screen.intent)));
}

void HandphoneHandleController::NavigationBackCallback() {
    const ScreenContent* current = currentScreenContent();
    ChangeScreen(current ? current->beforeIntent : Intent::Home_Main, true);
}

void HandphoneHandleController::RefreshIntent() {
    const ScreenContent* current = currentScreenContent();
    if (current) {
        RefreshIntent(current->intent, current->refreshOnAwake);
    } else {
        RefreshIntent(Intent::Home_Main, true);
    }
}

void HandphoneHandleController::RefreshIntent(Intent intent, bool refreshOnAwake) {
    if (GameObject* badge = phoneNotificationObject.Get()) badge->SetActive(false);
    if (refreshOnAwake) ChangeScreen(intent, true);
}

void HandphoneHandleController::SetActiveNotification(PackageName packageName) {
    if (GameObject* badge = phoneNotificationObject.Get()) badge->SetActive(true);
    if (packageName != PackageName::None) isActiveNotificationDictionary[packageName] = true;
}

void HandphoneHandleController::SetActivesNotification(const std::vector<PackageName>& packageNames) {
    for (PackageName packageName : packageNames) SetActiveNotification(packageName);
}

bool HandphoneHandleController::IsNotificationActive(PackageName packageName) const {
    auto it = isActiveNotificationDictionary.find(packageName);
    return it != isActiveNotificationDictionary.end() && it->second;
}

void HandphoneHandleController::ChangeCurrentContent(const ScreenContent& screenContent) {
    for (std::size_t i = 0; i < screenContents.size(); ++i)
        if (&screenContents[i] == &screenContent || screenContents[i].intent == screenContent.intent) {
            current_ = i;
            return;
        }
}

void HandphoneHandleController::Animate(ui::RectTransform& content) {
    content.SetLocalScale({0, 0, 0});
    ui::UiTween::Scale(content, {1, 1, 1}, kAnimateSeconds).Unscaled();
}

}  // namespace nw::game
