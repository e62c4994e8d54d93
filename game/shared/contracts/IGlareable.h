#pragma once
// An enemy that the flashlight's beam wears down: the flashlight calls Glare once every frame the beam
// rests on it.
namespace nw::game {

class IGlareable {
public:
    virtual ~IGlareable() = default;

    virtual void Glare() = 0;
};

}  // namespace nw::game
