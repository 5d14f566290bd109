/*
 * Holds the plain value types for points, vectors and colours, with the angle helpers and the
 * canvas scale that turns world positions into canvas ones.
 */
#pragma once
#include <cmath>

namespace googly {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Compares exactly, component by component, so two results that differ only by rounding are
    // unequal.
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979f;
inline float Radians(float deg) { return deg * kPi / 180.0f; }

// Positive angles turn from +x towards +y: {1, 0} turned by 90 gives about {0, 1}, not exactly, as
// kPi is rounded.
inline Vec2 RotateDeg(Vec2 v, float deg) {
    if (deg == 0) return v;  // the usual case, and the same result without the trigonometry
    float c = std::cos(Radians(deg)), s = std::sin(Radians(deg));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Canvas units per world unit: the 800 x 600 canvas spans the 20 x 15 world view.
constexpr float kCanvasUnitsPerWorldUnit = 40.0f;
constexpr float kReferenceWidth = 800.0f;
constexpr float kReferenceHeight = 600.0f;

}  // namespace googly
