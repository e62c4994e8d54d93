#pragma once
// Static access to the current engine's navigation queries, for code that has no engine at hand.
// Without a navigation service (or a live mesh) the answers are empty: no point, an invalid path.
#include <optional>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshTypes.h"

namespace nw {

class NavMesh {
public:
    static constexpr int AllAreas = kNavMeshAllAreas;

    static std::optional<Vector3> SamplePosition(const Vector3& point, float maxDistance,
                                                 int areaMask = AllAreas);
    static NavMeshPath CalculatePath(const Vector3& from, const Vector3& to, int areaMask = AllAreas);
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    static NavMeshTriangulation CalculateTriangulation();
};

}  // namespace nw
