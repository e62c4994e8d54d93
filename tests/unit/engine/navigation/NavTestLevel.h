#pragma once
// Small levels for the navigation tests and benchmarks, built from boxes: floors are 0.2 m slabs whose
// top is at y = 0, walls 3 m high and 0.2 m thick.
#include <functional>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

namespace nw::navtest {

inline constexpr float kWallHeight = 3.0f;
inline constexpr float kWallThickness = 0.2f;

inline void AddFloor(NavMeshSource& source, float x0, float z0, float x1, float z1) {
    source.AddBox(Vector3((x0 + x1) * 0.5f, -0.1f, (z0 + z1) * 0.5f), Vector3(x1 - x0, 0.2f, z1 - z0));
}

// A wall along x at `z` from x0 to x1 (or, with alongZ, along z at x = `at`), leaving gaps of
// `gapWidth` centred at the given positions along it.
inline void AddWall(NavMeshSource& source, float at, float from, float to, bool alongZ,
                    std::initializer_list<float> gaps = {}, float gapWidth = 1.6f) {
    auto piece = [&](float a, float b) {
        if (b - a < 0.01f) return;
        const float mid = (a + b) * 0.5f, length = b - a;
        if (alongZ)
            source.AddBox(Vector3(at, kWallHeight * 0.5f, mid), Vector3(kWallThickness, kWallHeight, length));
        else
            source.AddBox(Vector3(mid, kWallHeight * 0.5f, at), Vector3(length, kWallHeight, kWallThickness));
    };
    float start = from;
    for (float gap : gaps) {
        piece(start, gap - gapWidth * 0.5f);
        start = gap + gapWidth * 0.5f;
    }
    piece(start, to);
}

// A square floor of `rooms` x `rooms` rooms, `size` metres across, with outer walls. Every inner wall
// between two rooms has one doorway, a quarter or three quarters along it by turns, so paths across
// the plan zigzag from room to room.
inline void AddFloorPlan(NavMeshSource& source, int rooms = 5, float size = 60.0f) {
    AddFloor(source, 0, 0, size, size);
    AddWall(source, 0, 0, size, false);
    AddWall(source, size, 0, size, false);
    AddWall(source, 0, 0, size, true);
    AddWall(source, size, 0, size, true);
    const float room = size / static_cast<float>(rooms);
    for (int line = 1; line < rooms; ++line) {
        const float at = room * static_cast<float>(line);
        for (int cell = 0; cell < rooms; ++cell) {
            const float a = room * static_cast<float>(cell), b = a + room;
            const float door = a + room * (((line + cell) % 2 == 0) ? 0.25f : 0.75f);
            AddWall(source, at, a, b, false, {door});
            AddWall(source, at, a, b, true, {door});
        }
    }
}

// A level object holding the geometry `build` adds, and a surface baked from it at once.
inline NavMeshSurface& BakeLevel(Engine& engine, const std::function<void(NavMeshSource&)>& build,
                                 float agentRadius = 0.4f) {
    GameObject& level = engine.CreateGameObject("Level");
    build(level.AddComponent<NavMeshSource>());
    NavMeshSurface& surface = level.AddComponent<NavMeshSurface>();
    surface.agentRadius = agentRadius;
    surface.Bake();
    return surface;
}

}  // namespace nw::navtest
