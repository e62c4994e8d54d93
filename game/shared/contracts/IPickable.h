#pragma once
// A carried prop that weight scales and drop zones count.
namespace nw::game {

class IPickable {
public:
    virtual ~IPickable() = default;

    // True only after the prop has been carried and put down; a prop never picked up is not dropped.
    virtual bool IsDropped() const = 0;
    // The prop's mass.
    virtual float GetWeight() const = 0;
};

}  // namespace nw::game
