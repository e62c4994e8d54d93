/*
 * Forwards each static call to the clock of the engine that is current at that moment; nothing is
 * cached, so a setter affects that engine alone.
 */
#include "engine/core/Time.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace nw {

namespace {
Clock& CurrentClock() {
    Engine* engine = Engine::Current();
    // An engine must be current before any accessor runs; this check is compiled out under NDEBUG.
    assert(engine && "Time needs a running engine");
    return engine->clock;
}
}  // namespace

double Time::time() { return CurrentClock().time; }
double Time::deltaTime() { return CurrentClock().deltaTime; }
double Time::unscaledTime() { return CurrentClock().unscaledTime; }
double Time::unscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
double Time::fixedTime() { return CurrentClock().fixedTime; }
double Time::fixedDeltaTime() { return CurrentClock().fixedDeltaTime; }
float Time::timeScale() { return CurrentClock().timeScale; }
// NaN fails the comparison too and becomes 0.
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = scale > 0 ? scale : 0; }
std::int64_t Time::frameCount() { return CurrentClock().frameCount; }
int Time::targetFrameRate() { return CurrentClock().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { CurrentClock().targetFrameRate = framesPerSecond; }

}  // namespace nw
