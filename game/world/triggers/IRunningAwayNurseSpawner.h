#pragma once
// The chase away from the nurse: lets the angry nurse loose.
namespace nw::game {

class IRunningAwayNurseSpawner {
public:
    virtual ~IRunningAwayNurseSpawner() = default;
    virtual void SpawnNurse() = 0;
};

}  // namespace nw::game
