#pragma once
// A box that carves the navigation mesh while the component is enabled and its object active: a closed
// door's obstacle blocks the doorway, an open door disables it. The box turns with the object about the
// vertical axis only; agents keep their radius from it, as from walls. Moving the object more than
// moveThreshold (or turning it by more than two degrees) carves it anew where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace nw {

class NavigationService;

class NavMeshObstacle final : public Component {
public:
    NavMeshObstacle() = default;
    ~NavMeshObstacle() override;

    // In the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    float moveThreshold() const { return moveThreshold_; }
    void SetMoveThreshold(float metres);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationService;
    void MarkChanged();

    NavigationService* service_ = nullptr;
    int slot_ = -1;
    Vector3 center_{0};
    Vector3 size_{1};
    float moveThreshold_ = 0.1f;
};

}  // namespace nw
