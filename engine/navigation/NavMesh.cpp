/*
 * Forwards static navigation calls to the navigation service of the current engine, looked up
 * afresh on each call so that nothing is cached across engines. Without an engine or a service,
 * the calls return empty results instead of failing.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavigationService.h"

namespace nw {

namespace {
NavigationService* Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<NavigationService>() : nullptr;
}
}  // namespace

std::optional<Vector3> NavMesh::SamplePosition(const Vector3& point, float maxDistance, int areaMask) {
    NavigationService* service = Current();
    return service ? service->SamplePosition(point, maxDistance, areaMask) : std::nullopt;
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask) {
    NavigationService* service = Current();
    return service ? service->CalculatePath(from, to, areaMask) : NavMeshPath{};
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    NavigationService* service = Current();
    if (!service) {
        // The caller may reuse one path object, so it is emptied here; otherwise corners of an
        // earlier query would remain beside the false result.
        path.Clear();
        return false;
    }
    return service->CalculatePath(from, to, path, areaMask);
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavigationService* service = Current();
    return service ? service->CalculateTriangulation() : NavMeshTriangulation{};
}

}  // namespace nw
