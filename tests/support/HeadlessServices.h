/*
 * Puts one set of engine services on the caller's Engine in a fixed sequence and hands back the
 * input service, so a test can queue events as soon as the call returns. The same screen size goes
 * to the input service and to the interface, so a touch point and a laid-out button are measured
 * against the same screen.
 */
#pragma once
// Every service a headless run of the game composes, with null backends, for scenario tests that
// load real scenes:
//
//   InputService& input = test::AddHeadlessServices(engine, {1280, 720});
#include <memory>

#include "engine/animation/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/RenderService.h"
#include "engine/timeline/TimelineService.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiService.h"

namespace nw::test {

inline InputService& AddHeadlessServices(Engine& engine, Vector2 screen) {
    ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
    engine.AddService<PreferencesStore>();
    InputService& input = engine.AddService<InputService>(engine, InputServiceOptions{screen});
    engine.AddService<TweenService>(engine);
    engine.AddService<PhysicsWorld>(engine);
    engine.AddService<NavigationService>(engine);
    engine.AddService<AnimationService>(engine);
    engine.AddService<TimelineService>(engine);
    engine.AddService<AudioService>(engine);
    engine.AddService<RenderService>(engine);
    // AddService returns the new service, so the size is set in the same statement, before a scene
    // is loaded.
    engine.AddService<ui::UiService>(engine).SetScreenSize(screen);
    return input;
}

}  // namespace nw::test
