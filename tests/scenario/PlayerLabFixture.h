#pragma once
// The player lab (content/scenes/player-lab.json) loaded headless as the game runs it, and played by
// input scripts: keys held for so many frames, the locked mouse or a thumb's drags turning the view,
// taps on the screen. Each step plays its script to the end and then lets the frame after it run, so
// what a test reads next is what the player would see on the screen.
//
//   PlayerLab lab;
//   lab.Turn(90);                      // the mouse to the right: facing 90 degrees further round
//   lab.Hold("w", 60);                 // a second's walk
//   lab.AimAt(item->transform().position());
//   lab.Press("f");                    // take what the centre of the view rests on
//   lab.Tap(lab.OnScreen("Main/Actions/Medkit"));
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/RenderService.h"
#include "engine/timeline/TimelineService.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "game/player/MovementController.h"
#include "tests/support/AllTypes.h"
#include "tests/support/HeadlessServices.h"

namespace nw::test {

class PlayerLab {
public:
    static constexpr Vector2 kScreen{1280, 720};
    // Turning drags stay on the right of the stick's half and clear of every button: sideways along
    // y = 400, up and down along x = 700.
    static constexpr float kYawRow = 400, kPitchColumn = 700;
    static constexpr int kLookTouch = 7;

    // How the run's input is kept: played live (the default), written to a recording from the first
    // frame as `nightward --record` writes it, or read back from one as `nightward --replay` does.
    // `attach` runs once the services are in, before the scene loads (a render test attaches its
    // window there).
    struct Options {
        std::filesystem::path recordTo;
        std::filesystem::path replayFrom;
        std::function<void(Engine&)> attach;
        // Another lab built on the same player (a world family's lab scene).
        std::string scene = "player-lab";
        // Whether the scene's own scripted player (InputScriptPlayer) plays; tests drive the input.
        bool sceneScripts = false;

        static Options Scene(std::string name) {
            Options options;
            options.scene = std::move(name);
            return options;
        }
    };

    PlayerLab() : PlayerLab(Options()) {}
    explicit PlayerLab(const Options& options) {
        RegisterAllTypes();
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        input = &AddHeadlessServices(engine, kScreen);
        input->sceneScriptsAllowed = options.sceneScripts;
        if (options.attach) options.attach(engine);
        if (!options.recordTo.empty()) input->StartRecording(options.recordTo);
        if (!options.replayFrom.empty()) input->StartReplay(options.replayFrom);
        library = std::make_unique<content::ContentLibrary>(engine, NIGHTWARD_CONTENT_DIR);
        library->RegisterScenes();
        loaded = engine.scenes().LoadScene(options.scene);
        engine.Step();
        player = engine.Find("Player");
        movement = engine.FindObjectOfType<game::MovementController>();
    }

    // Plays `script` from the next frame to its end, then one frame more.
    void Play(InputScript script) {
        const std::int64_t frames = script.length() + 1;
        input->PlayScript(std::move(script));
        engine.RunFrames(static_cast<int>(frames));
    }
    void Press(const std::string& key) {
        InputScript s;
        s.Press(0, key);
        Play(std::move(s));
    }
    void Hold(const std::string& key, int frames) {
        InputScript s;
        s.Hold(0, key, frames);
        Play(std::move(s));
    }
    // A key held down from the next frame until KeyUp, with frames run in between by the test.
    void KeyDown(const std::string& key) {
        InputScript s;
        s.KeyDown(0, key);
        input->PlayScript(std::move(s));
    }
    void KeyUp(const std::string& key) {
        InputScript s;
        s.KeyUp(0, key);
        Play(std::move(s));
    }
    void Wait(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    void Tap(Vector2 screenPoint) {
        InputScript s;
        s.Tap(0, 11, screenPoint);
        Play(std::move(s));
    }

    // Pixels a drag must cover for the view to turn by `degrees`, at the player's look sensitivity.
    float DragFor(float degrees) const {
        return degrees / (movement->sensitivity * static_cast<float>(Time::fixedDeltaTime()));
    }
    // Mouse movement with the pointer locked (the desktop's look): yaw to the right and pitch
    // downwards, in degrees, spread over frames of at most 30 pixels each way. The look drag it moves
    // never lifts, so it never lands as a tap.
    void Turn(float yaw, float pitch = 0) {
        const Vector2 total{DragFor(yaw), -DragFor(pitch)};
        const int frames =
            std::max(1, static_cast<int>(std::ceil(std::max(std::abs(total.x), std::abs(total.y)) / 30)));
        InputScript s;
        for (int f = 0; f < frames; ++f)
            s.Add(f, MouseMotionEvent{kScreen * 0.5f, total / static_cast<float>(frames)});
        Play(std::move(s));
    }
    // The same turn as a thumb's drags on the right of the screen, cut into several as a thumb would
    // make them: sideways along y = 400, up and down along x = 700, clear of every button. A drag
    // lifts where it ends, which is a tap there.
    void TouchTurn(float yaw, float pitch = 0) {
        InputScript s;
        std::int64_t frame = 0;
        for (float left = yaw; std::abs(left) > 1e-4f; frame += 12) {
            const float step = std::clamp(left, -60.0f, 60.0f);
            const Vector2 from{step > 0 ? 620.0f : 1260.0f, kYawRow};
            s.Drag(frame, kLookTouch, from, from + Vector2(DragFor(step), 0), 10);
            left -= step;
        }
        for (float left = pitch; std::abs(left) > 1e-4f; frame += 12) {
            const float step = std::clamp(left, -30.0f, 30.0f);
            const Vector2 from{kPitchColumn, 360};
            s.Drag(frame, kLookTouch, from, from - Vector2(0, DragFor(step)), 10);
            left -= step;
        }
        Play(std::move(s));
    }
    // Turns until the centre of the view rests on `point`.
    void AimAt(Vector3 point) {
        const Vector3 d = point - eye();
        const float wantYaw = glm::degrees(std::atan2(d.x, d.z));
        const float wantPitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
        float turn = std::fmod(wantYaw - yaw() + 540.0f, 360.0f) - 180.0f;
        Turn(turn, wantPitch - movement->verticalAxis);
    }
    // Turns level towards a spot on the floor and walks there at walking pace.
    void WalkTo(float x, float z) {
        const Vector3 from = position();
        AimAt({x, eye().y, z});
        const float metres = std::hypot(x - from.x, z - from.z);
        Hold("w", static_cast<int>(std::lround(metres / game::MovementController::normalSpeedValue * 60)));
    }
    // The phone's guide shows over the first press of the phone key, once a run's preferences are
    // new; a player closes it with its close control.
    void CloseGuideIfShown() {
        GameObject* close = Find("TutorialPanel/Frame/Close");
        const ui::RectTransform* rect = close ? ui::RectTransform::Find(*close) : nullptr;
        if (rect && rect->laidOut()) Tap(rect->screenRect().center());
    }
    Vector3 eye() const { return Part("cameraShaker/cameraHolder/Main Camera")->transform().position(); }

    Vector3 position() const { return player->transform().position(); }
    // The body's heading in degrees, 0 facing +Z, 90 facing +X.
    float yaw() const { return player->transform().eulerAngles().y; }

    // An object by name, or by a path from a top object ("WardTableItems/Flashlight").
    GameObject* Find(const std::string& path) const {
        const auto slash = path.find('/');
        GameObject* top = engine.Find(path.substr(0, slash));
        if (!top || slash == std::string::npos) return top;
        Transform* part = top->transform().Find(path.substr(slash + 1));
        return part ? &part->gameObject() : nullptr;
    }
    // A part of the player by its path ("Interface/Main/Aim/AimLabel"); null when there is none.
    GameObject* Part(std::string_view path) const {
        Transform* part = player ? player->transform().Find(path) : nullptr;
        return part ? &part->gameObject() : nullptr;
    }
    // What a text element of the player's interface says, by its path under "Interface/Main/".
    std::string TextOf(const std::string& path) const {
        GameObject* object = Part("Interface/Main/" + path);
        const ui::Text* text = object ? object->GetComponent<ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // The middle of an interface element on the screen, where a thumb would tap it.
    Vector2 OnScreen(const std::string& path) const {
        GameObject* object = Part("Interface/" + path);
        const ui::RectTransform* rect = object ? ui::RectTransform::Find(*object) : nullptr;
        return rect && rect->laidOut() ? rect->screenRect().center() : Vector2(-1);
    }
    bool Shown(const std::string& path) const {
        GameObject* object = Part("Interface/Main/" + path);
        return object && object->activeInHierarchy();
    }
    int Logged(std::string_view part) const {
        int n = 0;
        for (const auto& line : log) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    Engine engine;
    InputService* input = nullptr;
    std::unique_ptr<content::ContentLibrary> library;
    bool loaded = false;
    GameObject* player = nullptr;
    game::MovementController* movement = nullptr;
    std::vector<std::string> log;
};

}  // namespace nw::test
