#pragma once
// Base of everything that lives in the scene graph (game objects and components), and the table of
// live objects that weak references are checked against.
#include <cstdint>
#include <vector>

namespace nw {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }

private:
    friend class ObjectRegistry;
    ObjectId id_{};
};

// Slot table: a slot's generation changes when its object dies, so a stale handle never resolves.
class ObjectRegistry {
public:
    explicit ObjectRegistry(std::uint32_t generationBase);
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    ~ObjectRegistry();

    void Register(Object& object);
    void Unregister(Object& object);
    bool IsAlive(ObjectId id) const {
        return id.index < slots_.size() && slots_[id.index].generation == id.generation &&
               slots_[id.index].object != nullptr;
    }
    Object* Resolve(ObjectId id) const { return IsAlive(id) ? slots_[id.index].object : nullptr; }
    std::size_t LiveCount() const { return live_; }

    // The registry of the current engine; refs resolve against it.
    static ObjectRegistry* current;

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::uint32_t generationBase_;
    std::size_t live_ = 0;
};

}  // namespace nw
