#pragma once
#include <cmath>

namespace sg {

// Coordinates: +X right, +Y up, +Z forward (left-handed, like the scene data expects).
// Euler angles are in degrees; a positive pitch (about X) tilts forward down, a positive yaw
// (about Y) turns right. Rotations apply roll (Z), then pitch (X), then yaw (Y).

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec3 Normalized() const;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
};
inline Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Distance(Vec3 a, Vec3 b);
Vec3 Lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0..1
float Lerp(float a, float b, float t);
// Moves a toward b by at most maxStep, never past b.
Vec3 MoveTowards(Vec3 a, Vec3 b, float maxStep);
float MoveTowards(float a, float b, float maxStep);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
bool Near(Vec3 a, Vec3 b, float eps = 1e-4f);

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat Euler(float pitchX, float yawY, float rollZ);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation whose forward (+Z) looks along dir with the given up; a zero direction gives
    // the identity (callers that want to keep their rotation use the overload with current).
    static Quat LookRotation(Vec3 dir, Vec3 up = Vec3::Up());
    static Quat LookRotation(Vec3 dir, Vec3 up, Quat current);

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // Euler angles in degrees, each read back signed in (-180, 180].
    Vec3 EulerAngles() const;
    bool operator==(const Quat&) const = default;
};

float Dot(Quat a, Quat b);
float Angle(Quat a, Quat b);  // degrees between two rotations
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
// Wraps an angle in degrees into (-180, 180].
float WrapAngle(float degrees);

}  // namespace sg
