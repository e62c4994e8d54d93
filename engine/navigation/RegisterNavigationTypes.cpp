/*
 * Describes the navigation components to the type registry by name. A field binds a data member
 * directly, a property goes through a getter and a setter, and an operation is a call that can be
 * run by name. The names are plain strings, so renaming a C++ member does not change the name the
 * registry knows.
 */
#include "engine/navigation/RegisterNavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"

namespace nw {

void RegisterNavigationTypes(content::TypeRegistry& types) {
    types.Record<NavMeshBox>("NavMeshBox")
        .Field("center", &NavMeshBox::center)
        .Field("size", &NavMeshBox::size)
        .Field("rotation", &NavMeshBox::rotation)
        .Field("area", &NavMeshBox::area);
    types.Component<NavMeshSource>("NavMeshSource")
        .Field("boxes", &NavMeshSource::boxes)
        .Field("fromColliders", &NavMeshSource::fromColliders);
    // The settings can be plain fields because a change to them has no effect until the next bake.
    // The Bake operation drops the method's bool, so a failed bake shows only as a warning in the
    // log.
    types.Component<NavMeshSurface>("NavMeshSurface")
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("agentSlope", &NavMeshSurface::agentSlope)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("maxObstacles", &NavMeshSurface::maxObstacles)
        .Operation("Bake", [](NavMeshSurface& s) { s.Bake(); })
        .Operation("RemoveData", &NavMeshSurface::RemoveData);
    // Writes go through the setters rather than straight into the members. A new setting needs
    // both a getter and a setter here.
    types.Component<NavMeshAgent>("NavMeshAgent")
        .Property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed)
        .Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration)
        .Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed)
        .Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance)
        .Property("autoBraking", &NavMeshAgent::autoBraking, &NavMeshAgent::SetAutoBraking)
        .Property("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius)
        .Property("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight)
        .Property("avoidancePriority", &NavMeshAgent::avoidancePriority, &NavMeshAgent::SetAvoidancePriority)
        .Property("updatePosition", &NavMeshAgent::updatePosition, &NavMeshAgent::SetUpdatePosition)
        .Property("updateRotation", &NavMeshAgent::updateRotation, &NavMeshAgent::SetUpdateRotation)
        .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
        .Operation("ResetPath", &NavMeshAgent::ResetPath);
    // The box is written through setters too, unlike the surface's plain fields.
    types.Component<NavMeshObstacle>("NavMeshObstacle")
        .Property("center", &NavMeshObstacle::center, &NavMeshObstacle::SetCenter)
        .Property("size", &NavMeshObstacle::size, &NavMeshObstacle::SetSize)
        .Property("moveThreshold", &NavMeshObstacle::moveThreshold, &NavMeshObstacle::SetMoveThreshold);
}

}  // namespace nw
