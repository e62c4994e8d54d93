#pragma once
// An engine service (physics, navigation, tweens, rendering, audio...) hooks into the frame.
// Within each hook, services run in the order of their `order`, which each service takes from the
// table in engine/core/ServiceOrder.h; app/EngineSetup composes them all.
namespace nw {

class EngineService {
public:
    virtual ~EngineService() = default;
    // Its place in the frame: a service_order constant.
    virtual int order() const = 0;
    virtual void OnInput() {}                   // platform events, input handlers
    virtual void OnFixedStep(double /*dt*/) {}  // zero or more times a frame
    virtual void OnUpdate() {}                  // after component updates and sequences
    virtual void OnLateUpdate() {}              // after component late updates
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}  // before destruction is applied
    // A game object is about to be destroyed: drop anything that points into it.
    virtual void OnObjectDestroyed(class GameObject& /*object*/) {}
};

}  // namespace nw
