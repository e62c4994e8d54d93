// Services run in the order of the table in ServiceOrder.h, whatever order they were added in.
#include "engine/core/ServiceOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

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

namespace nw {
namespace {

std::vector<std::type_index> RunOrder(const Engine& engine) {
    std::vector<std::type_index> types;
    for (const EngineService* s : engine.services()) types.emplace_back(typeid(*s));
    return types;
}

TEST(ServiceOrder, TheEnginesServicesRunInTheTablesOrderWhateverOrderTheyWereAddedIn) {
    Engine engine;
    // Backwards, and with the lazy ones made through Of() as a bare engine's components would.
    ui::UiService::Of(engine);
    engine.AddService<AudioService>(engine);
    RenderService::Of(engine);
    TimelineService::Of(engine);
    AnimationService::Of(engine);
    NavigationService::Of(engine);
    engine.AddService<TweenService>(engine);
    PhysicsWorld::Of(engine);
    engine.AddService<InputService>(engine);
    engine.AddService<PreferencesStore>();
    ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
    engine.Step();

    const std::vector<std::type_index> expected = {
        typeid(NullApplicationServices),
        typeid(PreferencesStore),
        typeid(InputService),
        typeid(PhysicsWorld),
        typeid(TweenService),
        typeid(NavigationService),
        typeid(AnimationService),
        typeid(TimelineService),
        typeid(RenderService),
        typeid(ui::UiService),
        typeid(AudioService),
    };
    EXPECT_EQ(RunOrder(engine), expected);
}

// Records each hook it gets.
class Probe final : public EngineService {
public:
    Probe(std::string name, int order, std::vector<std::string>& log)
        : name_(std::move(name)), order_(order), log_(log) {}
    int order() const override { return order_; }
    void OnInput() override { log_.push_back(name_ + ".input"); }
    void OnFixedStep(double) override { log_.push_back(name_ + ".fixed"); }
    void OnUpdate() override { log_.push_back(name_ + ".update"); }
    void OnRender() override { log_.push_back(name_ + ".render"); }

private:
    std::string name_;
    int order_;
    std::vector<std::string>& log_;
};

// What a frame logs when the probes run in this order.
std::vector<std::string> Frame(const std::vector<std::string>& probes) {
    std::vector<std::string> log;
    for (const char* hook : {".input", ".fixed", ".update", ".render"})
        for (const auto& probe : probes) log.push_back(probe + hook);
    return log;
}

// Each probe is added as a service type of its own.
struct UiSlot {};
struct InputSlot {};
struct PhysicsSlot {};

TEST(ServiceOrder, EachHookRunsLowerOrdersFirstAndALateServiceJoinsInItsPlace) {
    std::vector<std::string> log;
    Engine engine(EngineOptions{.fixedFrameDelta = 1.0 / 50});  // one fixed step a frame
    engine.AddService(typeid(UiSlot), std::make_unique<Probe>("ui", service_order::kUi, log));
    engine.AddService(typeid(InputSlot), std::make_unique<Probe>("input", service_order::kInput, log));
    engine.Step();
    EXPECT_EQ(log, Frame({"input", "ui"}));

    // Added in the middle of a frame: it joins when the frame ends, between the two.
    log.clear();
    struct Adder final : EngineService {
        Engine* engine = nullptr;
        std::vector<std::string>* log = nullptr;
        bool added = false;
        int order() const override { return service_order::kAudio; }
        void OnUpdate() override {
            if (added) return;
            added = true;
            engine->AddService(typeid(PhysicsSlot),
                               std::make_unique<Probe>("physics", service_order::kPhysics, *log));
        }
    };
    auto adder = std::make_unique<Adder>();
    adder->engine = &engine;
    adder->log = &log;
    engine.AddService(typeid(Adder), std::move(adder));
    engine.Step();
    EXPECT_EQ(log, Frame({"input", "ui"})) << "not within the frame it was added in";
    log.clear();
    engine.Step();
    EXPECT_EQ(log, Frame({"input", "physics", "ui"}));
}

}  // namespace
}  // namespace nw
