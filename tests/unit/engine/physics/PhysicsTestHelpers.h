#pragma once
// Small builders for physics tests: objects with one collider each, placed in world space.
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace nw::physics_test {

inline GameObject& Place(Engine& engine, const std::string& name, const Vector3& position, int layer) {
    GameObject& go = engine.CreateGameObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(position);
    return go;
}

inline BoxCollider& MakeBox(Engine& engine, const std::string& name, const Vector3& position,
                            const Vector3& size, int layer = 0, bool trigger = false) {
    GameObject& go = Place(engine, name, position, layer);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

inline SphereCollider& MakeSphere(Engine& engine, const std::string& name, const Vector3& position,
                                  float radius, int layer = 0, bool trigger = false) {
    GameObject& go = Place(engine, name, position, layer);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return sphere;
}

// A capsule of radius 0.5 and height 2 whose feet are at the object's position.
inline CharacterBody& MakeCharacter(Engine& engine, const std::string& name, const Vector3& feet,
                                    int layer = 0) {
    GameObject& go = Place(engine, name, feet, layer);
    auto& body = go.AddComponent<CharacterBody>();
    body.SetCenter(Vector3(0, 1, 0));
    return body;
}

// The 20 × 20 m floor whose top is at y = 0.
inline BoxCollider& MakeFloor(Engine& engine) {
    return MakeBox(engine, "floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
}

}  // namespace nw::physics_test
