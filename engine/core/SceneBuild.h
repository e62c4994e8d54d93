#pragma once
// Building a scene a slice at a time, for loads that must not stall the frames around them.
namespace nw {

class Engine;

// A scene's objects made in steps: each Step makes a few (a root and what hangs under it, say) and
// returns true once every object exists. Steps run on the main thread between frames; what they make
// sleeps until the whole scene is loaded. Throws on a broken scene.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    virtual bool Step(Engine& engine) = 0;
    // Share of the objects made so far, 0..1.
    virtual float progress() const = 0;
};

// A component with heavy work to finish while its scene loads, before anything of the scene wakes
// (a level built from its plan, a navigation mesh baked on a worker thread). Once the scene's objects
// exist, the loader calls ContinueSceneLoad, on the main thread and within the frame's time budget,
// until it returns true; work it hands to another thread must touch no engine object there. Throwing
// fails the load. Components in execution order, so a level is built before the mesh that walks it.
class SceneLoadWork {
public:
    virtual ~SceneLoadWork() = default;
    virtual bool ContinueSceneLoad() = 0;
};

}  // namespace nw
