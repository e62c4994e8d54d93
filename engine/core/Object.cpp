#include "engine/core/Object.h"

namespace nw {

ObjectRegistry* ObjectRegistry::current = nullptr;

ObjectRegistry::ObjectRegistry(std::uint32_t generationBase) : generationBase_(generationBase) {
    slots_.reserve(1024);
    // Slot 0 is never used, so a default handle never resolves.
    slots_.push_back({nullptr, 0});
}

ObjectRegistry::~ObjectRegistry() {
    if (current == this) current = nullptr;
}

void ObjectRegistry::Register(Object& object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        // Each engine starts its generations elsewhere so a handle from a previous engine
        // does not resolve in the next one.
        slots_.push_back({nullptr, generationBase_});
    }
    slots_[index].object = &object;
    object.id_ = {index, slots_[index].generation};
    ++live_;
}

void ObjectRegistry::Unregister(Object& object) {
    const ObjectId id = object.id_;
    if (!IsAlive(id) || slots_[id.index].object != &object) return;
    slots_[id.index].object = nullptr;
    ++slots_[id.index].generation;
    free_.push_back(id.index);
    --live_;
}

}  // namespace nw
