#pragma once
// Value types shared by the engine and the game. Coordinates: +X right, +Y up, +Z forward; angles of
// the Euler helpers are in degrees and apply roll (Z), then pitch (X), then yaw (Y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace nw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Right{1, 0, 0};
inline constexpr Vector3 Up{0, 1, 0};

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Rotation from Euler angles in degrees (roll about Z, then pitch about X, then yaw about Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation that looks along `forward` with `up` as the up hint.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
// Degrees between two directions, 0 to 180; 0 when either has no length.
float Angle(const Vector3& a, const Vector3& b);
}  // namespace math

}  // namespace nw
