#pragma once
// Logs every object that enters its trigger volume.
#include "engine/core/Engine.h"
#include "engine/physics/ITriggerListener.h"

namespace nw::levelviewer {

class SandboxTriggerLogger : public Component, public ITriggerListener {
public:
    int entries() const { return entries_; }
    void OnTriggerEnter(Collider& other) override;

private:
    int entries_ = 0;
};

}  // namespace nw::levelviewer
