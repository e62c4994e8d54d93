#pragma once
// Trigger volumes built in code over the world fixture's floor, and small stand-ins for the rooms that
// take what the volumes hand over (a laboratory, a mortuary) recording what they were given.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/InteractPickupChemicalBase.h"
#include "game/world/triggers/IBodyBagSelector.h"
#include "game/world/triggers/IMixingChemicalValidator.h"
#include "tests/unit/game/world/WorldTestKit.h"

namespace nw::game::test {

class RecordingLaboratory : public nw::Component, public IMixingChemicalValidator {
public:
    float mixingDuration = 3;
    std::vector<std::string> mixed;
    float MixingDuration() const override { return mixingDuration; }
    void Validate(Ref<InteractPickupChemicalBase> bottle) override {
        mixed.push_back(bottle->gameObject().name());
        bottle->pickupPhase = PickupPhase::Unpickable;
    }
};

class RecordingMortuary : public nw::Component, public IBodyBagSelector {
public:
    std::vector<float> masses;
    void SelectedObject(Ref<Rigidbody> bodyBag) override { masses.push_back(bodyBag->mass()); }
};

class TriggersFixture : public WorldFixture {
protected:
    static constexpr int kPropLayer = 8;
    static constexpr std::int32_t kPropMask = 1 << kPropLayer;

    // A volume of `size` centred at `at`; `configure` sets its fields before its creation step.
    template <class T, class Configure>
    T& MakeVolume(const std::string& name, Vector3 at, Vector3 size, Configure&& configure) {
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize(size);
        T& volume = object.AddComponent<T>();
        configure(volume);
        return volume;
    }

    // A prop of `mass` kg on the prop layer, resting on the floor at (x, z).
    template <class T, class Configure>
    T& PlaceProp(const std::string& name, float x, float z, float mass, Configure&& configure) {
        T& prop = MakeProp<T>(name, {x, 0.15f, z}, configure, mass);
        prop.gameObject().SetLayer(kPropLayer);
        return prop;
    }
    template <class T>
    T& PlaceProp(const std::string& name, float x, float z, float mass = 2) {
        return PlaceProp<T>(name, x, z, mass, [](T&) {});
    }
    // As if carried and put down there.
    template <class T>
    static void PutDown(T& prop) {
        prop.SwitchPhase(*prop.interactDropedPhase);
    }
};

}  // namespace nw::game::test
