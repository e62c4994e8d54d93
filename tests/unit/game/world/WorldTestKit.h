#pragma once
// A floor, the run's player with its on-screen pick-up picture and cancel button, the story and notice
// managers, and props built in code, for the pick-up and inspect tests. Props are picked up with their
// Interact(player) and put down as the player does, with player->DropObject() (the "Interact" action
// while carrying).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerController.h"
#include "game/presentation/MessageManager.h"
#include "game/story/DataManager.h"

namespace nw::game::test {

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            lines.emplace_back(message);
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
        GameObject& floor = engine.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});

        GameObject& hud = engine.CreateGameObject("PlayerCanvas");
        hud.AddComponent<ui::Canvas>();
        GameObject& picture = engine.CreateGameObject("PickupImage", &hud.transform());
        auto& image = picture.AddComponent<ui::Image>();
        image.SetEnabled(false);

        GameObject& playerObject = engine.CreateGameObject("Player");
        playerObject.transform().SetPosition({0, 1, -2});
        player = &playerObject.AddComponent<PlayerController>();
        player->pickupUIImage = image;
        // Carrying and inspecting spawn a cancel button; the template's root is inactive.
        player->cancelActionIcon =
            std::make_shared<FunctionTemplate>("Cancel", [](Engine& e, Transform* parent) -> GameObject& {
                GameObject& button = e.CreateGameObject("Cancel", parent);
                button.SetActive(false);
                return button;
            });

        GameObject& managers = engine.CreateGameObject("Managers");
        managers.AddComponent<DataManager>().playerController = player;
        managers.AddComponent<MessageManager>();
        // A bare player says what it lacks (no camera, no sibling components); the tests look at
        // what the world's objects say.
        warnings.clear();
    }

    // A 0.3 m box prop resting on the floor at (x, 0.15, z) with a body of `mass` kg; `configure` sets
    // its fields before its creation step, as content does.
    template <class T, class Configure>
    T& MakeProp(const std::string& name, Vector3 at, Configure&& configure, float mass = 2) {
        Engine::CreationScope batch(engine);
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        object.AddComponent<Rigidbody>().SetMass(mass);
        GameObject& body = engine.CreateGameObject("Body", &object.transform());
        auto& renderer = body.AddComponent<MeshRenderer>();
        renderer.SetPrimitive(PrimitiveMesh::Box);
        renderer.SetMaterials({Material(name)});
        T& prop = object.AddComponent<T>();
        prop.mainMeshRenderers = {renderer};
        configure(prop);
        return prop;
    }
    template <class T>
    T& MakeProp(const std::string& name, Vector3 at = {0, 0.15f, 0}) {
        return MakeProp<T>(name, at, [](T&) {});
    }

    // Lets the game clock pass the first second, when no tap is honoured yet.
    void PastTheFirstSecond() { engine.RunFrames(70); }
    void Seconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    int LinesWith(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    Engine engine;
    PlayerController* player = nullptr;
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
};

}  // namespace nw::game::test
