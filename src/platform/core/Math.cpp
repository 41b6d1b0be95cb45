/*
 * Implements the vector and quaternion arithmetic behind transforms, as functions without shared
 * state. Rotations are unit quaternions, and a product applies its right operand first; Euler,
 * EulerAngles and the parent-child maths in GameObject all rely on that order. Angles are in
 * degrees at the interface and radians inside. Inputs with no direction get a fixed fallback, so
 * no division by a length near zero takes place.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace sg {

Vec3 Vec3::Normalized() const {
    float len = Length();
    // Callers such as LookRotation recognise a missing direction by this zero result.
    if (len < 1e-8f) return Zero();
    return *this / len;
}

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    // t is clamped, so the result does not run past either end: from 10 to 20 with t 1.5 gives 20.
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
bool Near(Vec3 a, Vec3 b, float eps) {
    return (a - b).Length() <= eps;
}

Vec3 MoveTowards(Vec3 a, Vec3 b, float maxStep) {
    Vec3 d = b - a;
    float len = d.Length();
    // Returning b itself lands exactly on the target instead of overshooting or stopping a
    // rounding error short.
    if (len <= maxStep || len < 1e-8f) return b;
    return a + d / len * maxStep;
}

float MoveTowards(float a, float b, float maxStep) {
    if (std::fabs(b - a) <= maxStep) return b;
    return a + (b > a ? maxStep : -maxStep);
}

float WrapAngle(float degrees) {
    // The result lies above -180 and up to 180: 270 becomes -90, -190 becomes 170 and -180 becomes
    // 180.
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about up gives y and w of about 0.707 each.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return Quat{n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float pitchX, float yawY, float rollZ) {
    // Roll first, then pitch, then yaw: q = yaw * pitch * roll.
    return AngleAxis(yawY, Vec3::Up()) * AngleAxis(pitchX, Vec3::Right()) * AngleAxis(rollZ, Vec3::Forward());
}

Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // A shorter form of q * v * inverse(q) that holds only for a unit quaternion.
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-8f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Vec3 f = *this * Vec3::Forward();
    Vec3 up = *this * Vec3::Up();
    // Rounding can push f.y slightly past 1, where asin would return NaN, hence the clamp.
    float pitch = std::asin(Clamp(-f.y, -1.0f, 1.0f)) * kRad2Deg;
    float yaw, roll;
    // The limit is a pitch of about 89.2 degrees; beyond it f.x and f.z are too small to give a
    // steady yaw.
    if (std::fabs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z) * kRad2Deg;
        // Roll from the up vector once yaw and pitch are undone.
        Quat undo = (AngleAxis(yaw, Vec3::Up()) * AngleAxis(pitch, Vec3::Right())).Inverse();
        Vec3 u = undo * up;
        // With yaw and pitch undone, up is (-sin roll, cos roll, 0), from which atan2 recovers the
        // roll.
        roll = std::atan2(-u.x, u.y) * kRad2Deg;
    } else {
        // Looking straight up or down: fold roll into yaw.
        Vec3 r = *this * Vec3::Right();
        yaw = std::atan2(-r.z, r.x) * kRad2Deg;
        roll = 0;
    }
    return {WrapAngle(pitch), WrapAngle(yaw), WrapAngle(roll)};
}

Quat Quat::LookRotation(Vec3 dir, Vec3 up) {
    return LookRotation(dir, up, Identity());
}

Quat Quat::LookRotation(Vec3 dir, Vec3 up, Quat current) {
    Vec3 f = dir.Normalized();
    if (f.SqrLength() < 1e-12f) return current;
    Vec3 r = Cross(up, f).Normalized();
    if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f).Normalized();  // looking along up
    // Reached when dir lies along the forward axis and up is zero or parallel to it, so both cross
    // products vanish.
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    Vec3 u = Cross(f, r);
    // Matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // s is four times the component taken from the diagonal, and the branches pick one that is
    // well away from zero to divide by. For no rotation tr is 3, s is 4 and w is 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(Quat a, Quat b) {
    // From the relative rotation; atan2 keeps precision for nearly equal rotations.
    Quat rel = a.Inverse() * b;
    float v = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    // q and -q are the same rotation, so the sign of w is dropped and the result stays within 0 to
    // 180.
    return 2.0f * std::atan2(v, std::fabs(rel.w)) * kRad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 3.6 degrees of rotation sin(th) gets too small to divide by, and a normalised
    // straight blend is close enough.
    if (d > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float th = std::acos(d);
    float sa = std::sin((1 - t) * th) / std::sin(th);
    float sb = std::sin(t * th) / std::sin(th);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f || angle <= maxDegrees) return to;
    // The fraction covers exactly maxDegrees: 90 degrees apart with a limit of 30 gives t = 1/3.
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace sg
