#pragma once
// Every full-screen cover of the game: a fade to a colour and back in place, a brief instant cover,
// and the scene change behind a cover or the loading screen, optionally carrying the player across.
//
//   transition->SetTransition(TransitionType::Black, [] { TeleportPlayer(); }, [] { EnablePlayer(); });
//   transition->SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Floor2Scene, player);
//
// Fades take 1 s of scaled time (ease-in exponential). A scene change calls its mid callback at once,
// fades in, loads the scene asynchronously under the cover (panels live under the persistent
// transitionCanvas), then fades out and calls its end callback once the new scene is built. A load
// that fails (unknown scene, broken file) does not end the game: the cover shows the error line, the
// previous scene is kept (rebuilt when the failed build had already torn it down), the cover fades out
// and the end callback is not called. Several transitions may run at once, each with its own panel.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"
#include "game/shared/SceneEnums.h"

namespace nw {
class GameObject;
class SceneLoadOperation;
class Transform;
}  // namespace nw

namespace nw::game {

class PlayerController;

struct TransitionData {
    TransitionType transitionType = TransitionType::Black;
    // A full-screen panel with a CanvasGroup at its root; for Loading_Game the loading screen.
    TemplateRef transitionImage;
};

class TransitionManager : public SingletonWithDontDestroyOnLoad<TransitionManager> {
public:
    // Created with the run's other persistent managers, before the scene's own managers look for it.
    static constexpr int kExecutionOrder = -850;
    using Callback = std::function<void()>;

    static constexpr float kFadeDuration = 1.0f;
    // A cover at least this opaque hides the scene from the renderer's point of view.
    static constexpr float kOpaqueAlpha = 0.99f;
    static constexpr float kQuickCoverDuration = 0.38f;

    std::vector<TransitionData> transitionDatas;
    // Parent of the panels; created under this manager when not configured.
    Ref<Transform> transitionCanvas;
    TransitionType lastTransitionType = TransitionType::Black;
    SceneManagerEnum lastSceneManagerEnum = SceneManagerEnum::MainMenu;
    std::map<SceneManagerEnum, std::string> gameplaySceneNameDictionary;
    // How long a failed load's error line stays on the cover before it fades out (scaled seconds).
    float errorHoldDuration = 2.0f;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { ReportCover(); }

    // In place.
    void SetTransition(TransitionType type, Callback midTransitionCallback, Callback endTransitionCallback);
    void SetTransitionNoFaded(TransitionType type, float duration);
    void SetTransitionNoFadedBlackQuickly();

    // Scene changes.
    void SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene,
                                     Callback midTransitionCallback, Callback endTransitionCallback);
    void SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene);
    void SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene,
                                     Ref<PlayerController> playerController);
    void SetTransitionOnSceneManagerPrevious();
    void SetTransitionOnSceneManagerPrevious(Ref<PlayerController> playerController);
    void SetTransitionOnContinueScene(ContinueSceneEnum sceneEnum);
    void SetTransitionOnContinueScene(ContinueSceneEnum sceneEnum, Ref<PlayerController> playerController);
    void SetTransitionOnSceneManagerOnPlayerPrefs();
    void SetTransitionOnSceneManagerOnPlayerPrefs(Ref<PlayerController> playerController);

    // The scene name of `scene`; empty when the table has none.
    std::string SceneName(SceneManagerEnum scene) const;

    // The last scene change asked for, or none before the first.
    struct Request {
        TransitionType type = TransitionType::Black;
        SceneManagerEnum scene = SceneManagerEnum::MainMenu;
    };
    const Request* lastRequest() const { return hasRequest_ ? &lastRequest_ : nullptr; }

    // Scene changes under way (their loads not yet finished or recovered from).
    int runningSceneChanges() const { return runningSceneChanges_; }

private:
    struct Run;

    std::shared_ptr<Run> SpawnPanel(TransitionType type, float alpha);
    void Fade(const std::shared_ptr<Run>& run, float to, Callback onComplete);
    static void SetAlpha(const Run& run, float alpha);
    static void DestroyPanel(const Run& run);
    void StartSceneChange(TransitionType type, SceneManagerEnum scene, Callback mid, Callback end,
                          Callback onFailed);
    Sequence LoadScene(std::shared_ptr<Run> run, std::string sceneName);
    void FinishLoad(const std::shared_ptr<Run>& run);
    void InstallLoadErrorHandler();
    void ReleaseLoadErrorHandler();
    void EnsureCanvas();
    static void KeepScreenAwake();
    // Tells the renderer whether an opaque cover hides the whole screen this frame.
    void ReportCover();

    Request lastRequest_;
    bool hasRequest_ = false;
    int runningSceneChanges_ = 0;
    std::vector<std::weak_ptr<Run>> runs_;  // the panels up, for the renderer's cover test
    int loadsWatched_ = 0;
    std::function<void(const std::string&)> previousLoadErrorHandler_;
};

}  // namespace nw::game
