#pragma once
// Lays out copies of a template in a row under itself when the scene starts, one `offset` apart,
// and calls `onSpawned` on each new copy.
#include "engine/content/OperationRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectTemplate.h"

namespace nw::levelviewer {

class SandboxSpawner : public Component {
public:
    TemplateRef prefab;
    int count = 3;
    Vector3 offset{1, 0, 0};
    content::OperationRef onSpawned;

    int spawned() const { return spawned_; }

    void Start() override;
    // One more copy after the last.
    void Spawn();

private:
    int spawned_ = 0;
};

}  // namespace nw::levelviewer
