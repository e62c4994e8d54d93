/*
 * Feeds the frame count, each object's name, flag and world pose, the object count and the random
 * state through one running hasher. Each byte alters everything after it, so the order and width
 * of the calls in StateHash are part of the result.
 */
#include "engine/core/StateHash.h"

#include <bit>
#include <cstdio>

#include "engine/core/Engine.h"

namespace nw {

namespace {

class Fnv1a {
public:
    void Byte(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ULL;
    }
    template <class T>
    void Integer(T value) {
        const auto bits = static_cast<std::uint64_t>(value);
        // Shifting the value instead of reading its memory fixes the byte order: the 16-bit value
        // 0x0102 feeds 0x02, then 0x01.
        for (std::size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Real(float value) { Integer(std::bit_cast<std::uint32_t>(value)); }
    void Vector(const Vector3& v) {
        Real(v.x);
        Real(v.y);
        Real(v.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t StateHash(const Engine& engine) {
    Fnv1a h;
    h.Integer(engine.clock.frameCount);
    std::uint64_t objects = 0;
    engine.ForEachObject([&](const GameObject& go) {
        ++objects;
        // Without the length first, the end of a name could not be told from the data that follows
        // it.
        h.Integer(static_cast<std::uint64_t>(go.name().size()));
        for (char c : go.name()) h.Byte(static_cast<std::uint8_t>(c));
        h.Byte(go.activeSelf() ? 1 : 0);
        const Transform& t = go.transform();
        h.Vector(t.position());
        const Quaternion q = t.rotation();
        h.Real(q.w);
        h.Real(q.x);
        h.Real(q.y);
        h.Real(q.z);
        h.Vector(t.lossyScale());
    });
    h.Integer(objects);
    for (std::uint32_t word : engine.random.state()) h.Integer(word);
    return h.value();
}

std::string FormatStateHash(std::uint64_t hash) {
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace nw
