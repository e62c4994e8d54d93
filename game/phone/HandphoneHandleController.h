#pragma once
// The phone's shell, on the player's object: it shows one screen at a time in the phone's display,
// each built fresh from its template, and keeps a notification flag per app that lights the badges.
// The player opens it (RefreshIntent), the story and the chat raise flags (SetActiveNotification), the
// home screen's icons and the screens' back and home buttons change screens by name:
//
//   "onClick": ["HandphoneHandleController.ChangeScreen_Note_Main"]
//   auto* chat = phone.ChangeScreen<IntentChatterOpenChatController>(Intent::Chatter_OpenChat);
//   if (chat) chat->StartOpenChat(message);
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/phone/CharacterPortraits.h"
#include "game/phone/ScreenContent.h"
#include "game/shared/PhoneEnums.h"

namespace nw::game {

class PlayerInventoryController;

class HandphoneHandleController : public nw::Component {
public:
    // The pop-in of a screen, in seconds of real time.
    static constexpr float kAnimateSeconds = 0.15f;

    // ---- Configured ----
    // The phone's display: holds the copy of the current screen.
    Ref<ui::RectTransform> mainScreen;
    std::vector<ScreenContent> screenContents;
    // The badge on the on-screen phone button.
    Ref<GameObject> phoneNotificationObject;

    // ---- The run ----
    // Taken from the same object when the phone starts.
    Ref<PlayerInventoryController> playerInventoryController;
    std::map<PackageName, bool> isActiveNotificationDictionary;
    // The gallery's pictures, made once a run.
    CharacterPortraits portraits;

    void Awake() override;
    void Start() override;

    // The screen shown now; null before the first.
    const ScreenContent* currentScreenContent() const;
    // The copy of the current screen under mainScreen; null when there is none.
    GameObject* currentContent() const { return currentCopy_.Get(); }

    // The first screen of `intent`; with allowSameIntent false, nothing when it is already current.
    void ChangeScreen(Intent intent, bool allowSameIntent);
    void ChangeScreen(const ScreenContent& screenContent);
    void ChangeScreen(const ScreenContent& screenContent, GameObject*& content);
    // Shows the screen of `intent` even when it is current and returns the component of kind T on the
    // new copy (a detail screen to fill); null when the screen or the component is missing.
    template <class T>
    T* ChangeScreen(Intent intent) {
        const ScreenContent* screen = Find(intent);
        if (!screen) return nullptr;
        GameObject* content = nullptr;
        ChangeScreen(*screen, content);
        return content ? content->GetComponentInChildren<T>(true) : nullptr;
    }

    // The home screen's buttons.
    void ChangeScreen_Home_Main() { ChangeScreen(Intent::Home_Main, false); }
    void ChangeScreen_Note_Main() { ChangeScreen(Intent::Note_Main, false); }
    void ChangeScreen_Maps_Main() { ChangeScreen(Intent::Maps_Main, false); }
    void ChangeScreen_Gallery_Main() { ChangeScreen(Intent::Gallery_Main, false); }
    void ChangeScreen_Chatter_Main() { ChangeScreen(Intent::Chatter_Main, false); }
    void NavigationHomeCallback() { ChangeScreen(Intent::Home_Main, false); }
    // The current screen's beforeIntent, built anew.
    void NavigationBackCallback();

    // On every opening: hides the phone button's badge; with refreshOnAwake, rebuilds `intent`.
    void RefreshIntent();
    void RefreshIntent(Intent intent, bool refreshOnAwake);

    void SetActiveNotification(PackageName packageName);
    void SetActivesNotification(const std::vector<PackageName>& packageNames);
    bool IsNotificationActive(PackageName packageName) const;

    // Records a screen as current without rebuilding it.
    void ChangeCurrentContent(const ScreenContent& screenContent);
    // Pops a copy in: from scale 0 to 1 over kAnimateSeconds of real time.
    void Animate(ui::RectTransform& content);

    // The first configured screen of `intent`; null (and an error in the log) when there is none.
    const ScreenContent* Find(Intent intent) const;

private:
    std::optional<std::size_t> current_;
    Ref<GameObject> currentCopy_;
};

}  // namespace nw::game
