/*
 * Looks up the current engine's service on each call, so no service pointer is kept past its
 * engine.
 */
#include "engine/tween/Tween.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace nw {

TweenService& Tween::Service() {
    Engine* engine = Engine::Current();
    assert(engine && "Tween needs a running engine");
    if (auto* service = engine->GetService<TweenService>()) return *service;
    return engine->AddService<TweenService>(*engine);
}

}  // namespace nw
