#pragma once
// The generator repair: places its first part when the player reaches the generator room.
namespace nw::game {

class IRepairGeneratorItemSpawner {
public:
    virtual ~IRepairGeneratorItemSpawner() = default;
    virtual void SpawnItem() = 0;
};

}  // namespace nw::game
