// Physics query costs in a level of 500 colliders: a 60 × 60 m floor plan of 6 m rooms (walls with
// door gaps), furniture boxes, spheres, pillars and trigger volumes spread through the rooms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/animation/Ragdoll.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace nw {
namespace {

constexpr int kLevelColliders = 500;

// A small deterministic generator, so every run measures the same level and the same queries.
struct Lcg {
    std::uint32_t state = 12345;
    float Next() {  // [0, 1)
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float low, float high) { return low + (high - low) * Next(); }
};

GameObject& Box(Engine& e, const Vector3& at, const Vector3& size, int layer, bool trigger = false) {
    GameObject& go = e.CreateGameObject("box");
    go.SetLayer(layer);
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return go;
}

void BuildLevel(Engine& e) {
    Box(e, Vector3(30, -0.1f, 30), Vector3(60, 0.2f, 60), 0);
    int count = 1;
    // Walls every 6 m both ways, each 6 m stretch with a 1.2 m door gap.
    for (int line = 0; line <= 10; ++line)
        for (int segment = 0; segment < 10; ++segment) {
            const float along = 6.0f * static_cast<float>(segment) + 2.4f,
                        across = 6.0f * static_cast<float>(line);
            Box(e, Vector3(along, 1.5f, across), Vector3(4.8f, 3, 0.2f), 8);
            Box(e, Vector3(across, 1.5f, along), Vector3(0.2f, 3, 4.8f), 8);
            count += 2;
        }
    Lcg rng;
    for (int i = 0; count < kLevelColliders; ++i, ++count) {
        const Vector3 at(rng.Range(0.5f, 59.5f), 0, rng.Range(0.5f, 59.5f));
        GameObject& go = e.CreateGameObject("prop");
        switch (i % 5) {
            case 0:
            case 1: {
                go.SetLayer(9);
                const Vector3 size(rng.Range(0.4f, 1.2f), rng.Range(0.4f, 1.5f), rng.Range(0.4f, 1.2f));
                go.transform().SetPosition(at + Vector3(0, size.y / 2, 0));
                go.transform().SetRotation(math::Euler(0, rng.Range(0, 90), 0));
                go.AddComponent<BoxCollider>().SetSize(size);
                break;
            }
            case 2:
                go.SetLayer(10);
                go.transform().SetPosition(at + Vector3(0, 0.3f, 0));
                go.AddComponent<SphereCollider>().SetRadius(0.3f);
                break;
            case 3:
                go.SetLayer(11);
                go.transform().SetPosition(at + Vector3(0, 1, 0));
                go.AddComponent<CapsuleCollider>().SetRadius(0.3f);
                break;
            default: {
                go.SetLayer(12);
                go.transform().SetPosition(at + Vector3(0, 1, 0));
                auto& box = go.AddComponent<BoxCollider>();
                box.SetSize(Vector3(2, 2, 2));
                box.SetIsTrigger(true);
                break;
            }
        }
    }
    // Let the level settle as a running game's would: still colliders stop being checked per query.
    e.RunFrames(150);
}

struct RayCase {
    Vector3 origin, direction;
};

std::vector<RayCase> Rays(int count) {
    Lcg rng{777};
    std::vector<RayCase> rays;
    for (int i = 0; i < count; ++i) {
        const float yaw = rng.Range(0, 6.2831853f), pitch = rng.Range(-0.3f, 0.1f);
        rays.push_back(
            {Vector3(rng.Range(1, 59), 1.6f, rng.Range(1, 59)),
             Vector3(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch))});
    }
    return rays;
}

// One ray of up to 20 m (a sight line) from eye height in a random direction.
void BM_Raycast(benchmark::State& state) {
    Engine engine;
    BuildLevel(engine);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    const auto rays = Rays(256);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const RayCase& r = rays[i++ & 255];
        auto hit =
            world.Raycast(r.origin, r.direction, 20, physics::kDefaultRaycastLayers, QueryTriggers::Ignore);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast);

// Every collider within 5 m of a point at chest height.
void BM_OverlapSphere(benchmark::State& state) {
    Engine engine;
    BuildLevel(engine);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    const auto points = Rays(256);
    std::vector<Ref<Collider>> found;
    std::size_t i = 0, total = 0;
    for (auto _ : state) {
        world.OverlapSphere(points[i++ & 255].origin, 5, found);
        total += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["colliders"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere);

// The once-per-frame check of every collider's transform.
void BM_SyncTransforms(benchmark::State& state) {
    Engine engine;
    BuildLevel(engine);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    for (auto _ : state) world.SyncTransforms();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

// One character move of 5 cm along a wall, then its fall onto the floor.
void BM_CharacterMove(benchmark::State& state) {
    Engine engine;
    BuildLevel(engine);
    GameObject& go = engine.CreateGameObject("player");
    go.transform().SetPosition(Vector3(3, 0.01f, 5.6f));  // against the wall at z 6
    auto& body = go.AddComponent<CharacterBody>();
    body.SetCenter(Vector3(0, 1, 0));
    float direction = 1;
    for (auto _ : state) {
        if (go.transform().position().x > 4 || go.transform().position().x < 1) direction = -direction;
        body.Move(Vector3(0.05f * direction, 0, 0.02f));
        body.SimpleMove(Vector3(0));
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

// One fixed step of the level with 30 props tumbling about and triggers watching them.
void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    BuildLevel(engine);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    Lcg rng{99};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject& go =
            Box(engine, Vector3(rng.Range(2, 58), rng.Range(1, 3), rng.Range(2, 58)), Vector3(0.4f), 13);
        bodies.push_back(&go.AddComponent<Rigidbody>());
        bodies.back()->SetAngularVelocity(Vector3(rng.Range(-3, 3), 0, rng.Range(-3, 3)));
    }
    int step = 0;
    for (auto _ : state) {
        if (++step % 100 == 0)  // keep them moving
            for (Rigidbody* body : bodies) body->AddForce(Vector3(0, 4, 0), ForceMode::VelocityChange);
        world.OnFixedStep(0.02);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// One fixed step of the level with 24 human ragdolls (11 limbs, 10 joints each), one in each of 24
// rooms: kinematic (standing, animated figures), falling limp (each drops again every 2 s), and
// lying at rest after the fall.
void BM_RagdollStep(benchmark::State& state) {
    enum Mode { Kinematic, Falling, Resting };
    const auto mode = static_cast<Mode>(state.range(0));
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: loaded content points into it
        content::RegisterEngineTypes(*t);
        return t;
    }();
    Engine engine;
    content::ContentLibrary library(engine, NIGHTWARD_CONTENT_DIR, *types);
    BuildLevel(engine);
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    const auto& human = *library.Template("templates/characters/human-ragdoll.json");
    std::vector<Ragdoll*> ragdolls;
    for (int i = 0; i < 24; ++i) {
        const Vector3 at(6.0f * static_cast<float>(i % 6) + 3, 0, 6.0f * static_cast<float>(i / 6) + 3);
        ragdolls.push_back(engine.Instantiate(human, nullptr, at).GetComponent<Ragdoll>());
        if (mode != Kinematic) ragdolls.back()->SetRagdollActive(true);
    }
    if (mode == Resting)
        for (int i = 0; i < 250; ++i) world.OnFixedStep(0.02);
    int step = 0;
    for (auto _ : state) {
        if (mode == Falling && ++step % 100 == 0)
            for (Ragdoll* ragdoll : ragdolls) {
                ragdoll->SetRagdollActive(false);  // back on its feet, then down again
                ragdoll->SetRagdollActive(true);
            }
        world.OnFixedStep(0.02);
    }
    state.SetLabel(mode == Kinematic ? "kinematic" : mode == Falling ? "falling" : "resting");
}
BENCHMARK(BM_RagdollStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nw
