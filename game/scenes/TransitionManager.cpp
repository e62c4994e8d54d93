/*
 * Covers the screen while something changes underneath, either in place or by loading another
 * scene. Each transition is a Run that its fades, timers and load steps share. A scene change goes
 * from StartSceneChange through the fade in to LoadScene, then to FinishLoad on success or, on
 * failure, to a path that tries to bring the previous scene back. A run without a panel still goes
 * through its callbacks and its load. While a load is watched the engine's load error handler is
 * replaced, and it has to be given back afterwards.
 */
#include "game/scenes/TransitionManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ApplicationServices.h"
#include "engine/render/RenderService.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/player/PlayerController.h"
#include "game/scenes/LoadingScreenController.h"

namespace nw::game {

namespace {
constexpr int kCanvasSortingOrder = 100;  // over the player's interface and every menu
}  // namespace

// The state of one transition, kept alive by the closures and the sequence that still need it. The
// panel parts are checked at each use, because the panel can go before the run does. `mid` is
// filled only for transitions in place; a scene change calls its own mid step directly. `finished`
// is set once a load's outcome has been dealt with.
struct TransitionManager::Run {
    TransitionType type = TransitionType::Black;
    Ref<GameObject> panel;
    Ref<ui::CanvasGroup> group;
    Ref<LoadingScreenController> screen;
    float alpha = 0;
    Callback mid, end, onFailed;
    std::shared_ptr<const SceneLoadOperation> operation;
    bool finished = false;
};

void TransitionManager::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    // SceneName gives an empty string for a scene that is not listed here, so a new enum value
    // needs its entry too. The names are what LoadSceneAsync is given.
    gameplaySceneNameDictionary = {
        {SceneManagerEnum::MainMenu, "Main Menu Scene"},
        {SceneManagerEnum::Intro, "Cutscene Intro"},
        {SceneManagerEnum::Floor1Scene, "Floor 1 Scene"},
        {SceneManagerEnum::Floor2Scene, "Floor 2 Scene"},
        {SceneManagerEnum::Basement, "Basement Scene"},
        {SceneManagerEnum::Cutscene_ExitDoor, "Cutscene Ending"},
        {SceneManagerEnum::Ending_Dead, "Scene Ending Dead"},
        {SceneManagerEnum::Ending_Crazy, "Scene Ending Crazy"},
        {SceneManagerEnum::Ending_Conscious, "Scene Ending Conscidus"},
        {SceneManagerEnum::Prescription, "Prescription Ending"},
    };
    // A duplicate stops here and does not make its canvas persistent.
    if (IsDuplicate()) return;
    KeepScreenAwake();
    // A configured canvas is the panels' persistent parent; an own one is made with the first panel.
    if (Transform* canvas = transitionCanvas.Get()) DontDestroyOnLoad(canvas->gameObject());
}

void TransitionManager::OnDestroy() {
    // A load still watched when the manager goes must not leave the engine without its own handler.
    if (loadsWatched_ > 0) {
        engine().scenes().onLoadError = std::move(previousLoadErrorHandler_);
        // With the count at 0, a release that still comes later does nothing, so the saved handler
        // is given back only once.
        loadsWatched_ = 0;
    }
    // This manager may have reported the scene as covered; with it gone, the renderer has to be
    // told that the scene shows again.
    if (RenderService* render = RenderService::Find(engine())) render->SetSceneCovered(false);
}

// Asked for again at the start of each transition and after each successful load, so a setting
// changed in between does not last.
void TransitionManager::KeepScreenAwake() {
    if (ApplicationServices* app = ApplicationServices::Current())
        app->SetScreenSleep(ScreenSleep::NeverSleep);
}

void TransitionManager::EnsureCanvas() {
    if (transitionCanvas.Get()) return;
    // Made as a child of this manager, so the canvas and the panels on it last as long as the
    // manager does.
    GameObject& canvas = engine().CreateGameObject("Transition Canvas", &transform());
    ui::RectTransform::Of(canvas);
    canvas.AddComponent<ui::Canvas>().sortingOrder = kCanvasSortingOrder;
    transitionCanvas = &canvas.transform();
}

std::string TransitionManager::SceneName(SceneManagerEnum scene) const {
    auto it = gameplaySceneNameDictionary.find(scene);
    return it == gameplaySceneNameDictionary.end() ? std::string() : it->second;
}

// ---- Panels -------------------------------------------------------------------------------------

std::shared_ptr<TransitionManager::Run> TransitionManager::SpawnPanel(TransitionType type, float alpha) {
    auto run = std::make_shared<Run>();
    // The list holds weak pointers, so it does not keep a finished run alive; ReportCover drops
    // the expired ones.
    runs_.push_back(run);
    run->type = type;
    run->alpha = alpha;
    const TransitionData* data = nullptr;
    // The first record of the type wins; later ones of the same type are ignored.
    for (const TransitionData& candidate : transitionDatas) {
        if (candidate.transitionType == type) {
            data = &candidate;
            break;
        }
    }
    if (!data || !data->transitionImage) {
        // The callbacks and the load still run, so the game goes on; only the cover is missing.
        Log::Warning(DebugName() + ": no panel is configured for " + std::string(EnumName(type)) +
                     "; the transition runs uncovered");
        return run;
    }
    EnsureCanvas();
    try {
        GameObject& panel = Instantiate(*data->transitionImage, transitionCanvas.Get());
        run->panel = panel;
        ui::CanvasGroup* group = panel.GetComponent<ui::CanvasGroup>();
        // Fades write only to the group's alpha, so a panel made without a group is given one
        // here.
        run->group = group ? group : &panel.AddComponent<ui::CanvasGroup>();
        run->screen = panel.GetComponentInChildren<LoadingScreenController>(true);
    } catch (const std::exception& e) {
        Log::Error(DebugName() + ": the " + std::string(EnumName(type)) + " panel could not be built (" +
                   e.what() + "); the transition runs uncovered");
    }
    SetAlpha(*run, alpha);
    return run;
}

// Counts afresh over all live runs instead of following single changes. Transitions can overlap,
// and one that ends must not uncover the scene while another is still opaque.
void TransitionManager::ReportCover() {
    bool covered = false;
    std::erase_if(runs_, [](const std::weak_ptr<Run>& run) { return run.expired(); });
    for (const std::weak_ptr<Run>& weak : runs_) {
        const std::shared_ptr<Run> run = weak.lock();
        // A transparent cover lets the scene show; the others hide it once all but faded in.
        if (run && run->type != TransitionType::Transparent && run->panel && run->alpha >= kOpaqueAlpha)
            covered = true;
    }
    if (RenderService* render = RenderService::Find(*Engine::Current())) render->SetSceneCovered(covered);
}

// Does nothing for a run without a panel, which lets fades treat covered and uncovered runs alike.
void TransitionManager::SetAlpha(const Run& run, float alpha) {
    if (ui::CanvasGroup* group = run.group.Get()) group->alpha = alpha;
}

void TransitionManager::DestroyPanel(const Run& run) {
    if (GameObject* panel = run.panel.Get()) Destroy(panel);
}

// Starts from the run's present opacity and writes each value twice: to run->alpha, which
// ReportCover reads, and to the panel's group. The easing starts slowly and ends steeply, so
// halfway through a fade in the opacity is only about 0.03.
void TransitionManager::Fade(const std::shared_ptr<Run>& run, float to, Callback onComplete) {
    // Bound to the manager, not the panel: the steps after the fade run even if the panel is gone.
    Tween::Value(run->alpha, to, kFadeDuration,
                 [run](float value) {
                     run->alpha = value;
                     SetAlpha(*run, value);
                 })
        .Ease(EaseType::easeInExpo)
        .Target(*this)
        .OnComplete(std::move(onComplete));
}

// ---- In place -----------------------------------------------------------------------------------

void TransitionManager::SetTransition(TransitionType type, Callback midTransitionCallback,
                                      Callback endTransitionCallback) {
    KeepScreenAwake();
    std::shared_ptr<Run> run = SpawnPanel(type, 0);
    run->mid = std::move(midTransitionCallback);
    run->end = std::move(endTransitionCallback);
    // mid runs once the panel has reached full opacity, and end once it has faded out again, just
    // before the panel is destroyed. The nested closures hold the run, which keeps it alive from
    // one fade to the next.
    Fade(run, 1, [this, run] {
        if (run->mid) run->mid();
        Fade(run, 0, [run] {
            if (run->end) run->end();
            DestroyPanel(*run);
        });
    });
}

void TransitionManager::SetTransitionNoFaded(TransitionType type, float duration) {
    KeepScreenAwake();
    // Spawned at full opacity, so the cover is there at once; after `duration` it is removed
    // without a fade.
    std::shared_ptr<Run> run = SpawnPanel(type, 1);
    if (GameObject* panel = run->panel.Get())
        Tween::DelayedCall(*panel, duration, [run] { DestroyPanel(*run); });
}

void TransitionManager::SetTransitionNoFadedBlackQuickly() {
    SetTransitionNoFaded(TransitionType::Black, kQuickCoverDuration);
}

// ---- Scene changes ------------------------------------------------------------------------------

void TransitionManager::SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene) {
    SetTransitionOnSceneManager(
        type, scene, [] {}, [] {});
}

void TransitionManager::SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene,
                                                    Callback midTransitionCallback,
                                                    Callback endTransitionCallback) {
    StartSceneChange(type, scene, std::move(midTransitionCallback), std::move(endTransitionCallback), {});
}

void TransitionManager::SetTransitionOnSceneManager(TransitionType type, SceneManagerEnum scene,
                                                    Ref<PlayerController> playerController) {
    // Shared by two closures: mid stores the player's parent here and the failure step reads it.
    auto previousParent = std::make_shared<Ref<Transform>>();
    auto mid = [playerController, previousParent] {
        PlayerController* player = playerController.Get();
        if (!player) return;
        *previousParent = player->transform().parent();
        // Taken out of its parent before the load, so the old scene's objects do not take the
        // player with them when they go.
        player->transform().SetParent(nullptr);
        DontDestroyOnLoad(player->gameObject());
    };
    auto end = [playerController] {
        if (PlayerController* player = playerController.Get()) player->EnablePlayer();
    };
    // A failed load leaves the player where it was and hands it back, rather than stranded disabled.
    auto failed = [playerController, previousParent] {
        PlayerController* player = playerController.Get();
        if (!player) return;
        // The old parent may be gone if the failed load took its scene down; the player then stays
        // without a parent but is still enabled.
        if (Transform* parent = previousParent->Get()) player->transform().SetParent(parent);
        player->EnablePlayer();
    };
    StartSceneChange(type, scene, std::move(mid), std::move(end), std::move(failed));
}

void TransitionManager::SetTransitionOnSceneManagerPrevious() {
    // Asks again for the last change that was requested: the scene it was heading for, not the one
    // it came from.
    SetTransitionOnSceneManager(lastTransitionType, lastSceneManagerEnum);
}

void TransitionManager::SetTransitionOnSceneManagerPrevious(Ref<PlayerController> playerController) {
    SetTransitionOnSceneManager(lastTransitionType, lastSceneManagerEnum, std::move(playerController));
}

void TransitionManager::SetTransitionOnContinueScene(ContinueSceneEnum sceneEnum) {
    switch (sceneEnum) {
        case ContinueSceneEnum::Floor1Scene:
            SetTransitionOnSceneManager(TransitionType::Loading_Game, SceneManagerEnum::Floor1Scene);
            break;
        case ContinueSceneEnum::Floor2Scene:
            SetTransitionOnSceneManager(TransitionType::Loading_Game, SceneManagerEnum::Floor2Scene);
            break;
        case ContinueSceneEnum::Basement:
            break;
    }
}

void TransitionManager::SetTransitionOnContinueScene(ContinueSceneEnum sceneEnum,
                                                     Ref<PlayerController> playerController) {
    // The same floors as in the version without a player, but behind a black cover instead of the
    // loading screen.
    switch (sceneEnum) {
        case ContinueSceneEnum::Floor1Scene:
            SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Floor1Scene,
                                        std::move(playerController));
            break;
        case ContinueSceneEnum::Floor2Scene:
            SetTransitionOnSceneManager(TransitionType::Black, SceneManagerEnum::Floor2Scene,
                                        std::move(playerController));
            break;
        case ContinueSceneEnum::Basement:
            break;
    }
}

namespace {
// Both versions below read the saved scene through this, so they share the first floor as the
// fallback.
ContinueSceneEnum SavedContinueScene() {
    if (PlayerPrefsManager* prefs = PlayerPrefsManager::Instance()) return prefs->GetContinueSceneEnum();
    Log::Warning(
        "TransitionManager: no save store to read the continue scene from; continuing on the first floor");
    return ContinueSceneEnum::Floor1Scene;
}
}  // namespace

void TransitionManager::SetTransitionOnSceneManagerOnPlayerPrefs() {
    SetTransitionOnContinueScene(SavedContinueScene());
}

void TransitionManager::SetTransitionOnSceneManagerOnPlayerPrefs(Ref<PlayerController> playerController) {
    SetTransitionOnContinueScene(SavedContinueScene(), std::move(playerController));
}

// The SetTransitionOnSceneManager overloads end here. Each call gets its own run and raises
// runningSceneChanges_ by one; FinishLoad or the failure path in LoadScene lowers it again.
void TransitionManager::StartSceneChange(TransitionType type, SceneManagerEnum scene, Callback mid,
                                         Callback end, Callback onFailed) {
    KeepScreenAwake();
    std::shared_ptr<Run> run = SpawnPanel(type, 0);
    run->end = std::move(end);
    run->onFailed = std::move(onFailed);
    // Remembered before the outcome is known, so a change that fails can be asked for again
    // through SetTransitionOnSceneManagerPrevious.
    lastTransitionType = type;
    lastSceneManagerEnum = scene;
    lastRequest_ = {type, scene};
    hasRequest_ = true;
    ++runningSceneChanges_;
    Log::Info("Transition: " + std::string(EnumName(type)) + " to " + std::string(EnumName(scene)) +
              " asked (\"" + SceneName(scene) + "\")");

    // Called before the fade begins, unlike in SetTransition, where mid waits for the opaque
    // panel. A carried player is therefore detached and persistent before the load can start.
    if (mid) mid();
    std::string name = SceneName(scene);
    Fade(run, 1, [this, run, name] { StartSequence(LoadScene(run, name)); });
}

// Runs as a sequence once the fade in has completed. The run and the name are taken by value
// because the sequence goes on over many frames after its caller has returned.
Sequence TransitionManager::LoadScene(std::shared_ptr<Run> run, std::string sceneName) {
    SceneManager& scenes = engine().scenes();
    // Noted before the load, because the failure path compares its handle with the active scene
    // and may have to load it again by name.
    const Scene before = scenes.activeScene();
    Ref<TransitionManager> self(this);

    // Installed before the load is started, so a failure raised straight away already meets our
    // handler.
    InstallLoadErrorHandler();
    // Weak: the run holds the operation, which holds this handler.
    std::weak_ptr<Run> weakRun = run;
    // Both this callback and the code after the wait can finish the load. Whichever comes first
    // sets `finished`, and the other then does nothing.
    auto operation = scenes.LoadSceneAsync(sceneName, [self, weakRun] {
        std::shared_ptr<Run> loaded = weakRun.lock();
        if (TransitionManager* manager = self.Get(); manager && loaded && !loaded->finished)
            manager->FinishLoad(loaded);
    });
    run->operation = operation;
    if (LoadingScreenController* screen = run->screen.Get()) screen->Track(operation);
    // Plain pointers in the awaited predicates (kept alive by the locals): GCC 12 mishandles the
    // reference counts of shared_ptr captures in a co_await's temporaries.
    const SceneLoadOperation* loading = operation.get();
    co_await WaitUntil([loading] { return loading->isDone() || loading->failed(); });
    ReleaseLoadErrorHandler();

    if (!operation->failed()) {
        if (!run->finished) FinishLoad(run);
        co_return;
    }

    Log::Warning(DebugName() + ": \"" + sceneName + "\" could not be loaded (" + operation->error() +
                 "); the game stays in \"" + before.name + "\"");
    if (LoadingScreenController* screen = run->screen.Get()) screen->ShowError(operation->error());
    // An unchanged handle means the old scene still stands and nothing has to be rebuilt.
    // Otherwise it is loaded again, provided it has a name the scene manager knows.
    if (scenes.activeScene().handle != before.handle && !before.name.empty() &&
        scenes.HasScene(before.name)) {
        // The failed build had already taken the previous scene down: build it again under the cover.
        InstallLoadErrorHandler();
        auto back = scenes.LoadSceneAsync(before.name);
        const SceneLoadOperation* rebuilding = back.get();
        co_await WaitUntil([rebuilding] { return rebuilding->isDone() || rebuilding->failed(); });
        ReleaseLoadErrorHandler();
        if (back->failed()) Log::Error(DebugName() + ": \"" + before.name + "\" could not be rebuilt either");
    }
    // The failure step comes after any attempt to rebuild and before the hold, so a carried player
    // is enabled while the cover is still up with its error line.
    run->finished = true;
    --runningSceneChanges_;
    if (run->onFailed) run->onFailed();
    co_await WaitSeconds(errorHoldDuration);
    Fade(run, 0, [run] { DestroyPanel(*run); });
}

// `finished` is set first, so the other route to this method skips the run. The fade out is
// started before end is called, so a scene change runs its end step as the cover begins to lift,
// whereas SetTransition waits until it has faded out.
void TransitionManager::FinishLoad(const std::shared_ptr<Run>& run) {
    run->finished = true;
    --runningSceneChanges_;
    KeepScreenAwake();
    Fade(run, 0, [run] { DestroyPanel(*run); });
    if (run->end) run->end();
}

// While a load of ours runs, a failure is ours to recover from, not a reason to quit the game.
void TransitionManager::InstallLoadErrorHandler() {
    SceneManager& scenes = engine().scenes();
    // Counted because loads can overlap: only the first saves the engine's handler and only the
    // last gives it back. Two loads take the count from 0 to 2 and back; without it the second
    // would save our own handler as the previous one.
    if (loadsWatched_++ == 0) {
        previousLoadErrorHandler_ = std::move(scenes.onLoadError);
        scenes.onLoadError = [](const std::string& error) {
            Log::Warning("TransitionManager: a scene load failed, the current scene is kept: " + error);
        };
    }
}

void TransitionManager::ReleaseLoadErrorHandler() {
    if (loadsWatched_ > 0 && --loadsWatched_ == 0)
        engine().scenes().onLoadError = std::move(previousLoadErrorHandler_);
}

}  // namespace nw::game
