/*
 * Builds the matrices that take a point from an object's own space to the screen, plus the 3x3 one
 * for normals. Vectors are columns, so a full transform reads right to left: Perspective * View *
 * Placement. The placement, view and normal matrices share Axes for their rotation part, so they
 * agree on what a rotation means.
 */
#include "platform/sdl/Mat4.h"

#include <cmath>

namespace sg::desktop {
namespace {

// The rotation's columns: where it sends +X, +Y and +Z.
void Axes(Quat q, Vec3& x, Vec3& y, Vec3& z) {
    x = q * Vec3::Right();
    y = q * Vec3::Up();
    z = q * Vec3::Forward();
}

}  // namespace

// The product applies o first, then this matrix. Each cell of r is overwritten, so its identity
// start plays no part.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float v[4];
    for (int row = 0; row < 4; ++row)
        v[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
    // A w of 0 would divide by zero, so such a point comes back undivided. A negative w is still
    // divided by, which flips the signs of x and y.
    const float w = v[3] != 0 ? v[3] : 1.0f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Mat4 Mat4::Placement(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x, y, z;
    Axes(rotation, x, y, z);
    Mat4 r;
    // Scaling the columns, not the rows, makes the scale act along the object's own axes before it
    // is turned.
    const Vec3 cols[3] = {x * scale.x, y * scale.y, z * scale.z};
    for (int c = 0; c < 3; ++c) {
        r.At(0, c) = cols[c].x;
        r.At(1, c) = cols[c].y;
        r.At(2, c) = cols[c].z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // The inverse of a rotation then a translation: the transposed rotation, then -R^T p.
    Vec3 x, y, z;
    Axes(rotation, x, y, z);
    Mat4 r;
    const Vec3 rows[3] = {x, y, z};
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) = rows[row].x;
        r.At(row, 1) = rows[row].y;
        r.At(row, 2) = rows[row].z;
        r.At(row, 3) = -Dot(rows[row], position);
    }
    return r;
}

// Row 3 copies z into w, so the later divide by w shrinks distant things. With n = 1 and f = 3 the
// depth terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1. Needs f
// different from n, and n above 0.
Mat4 Mat4::Perspective(float fov, float aspect, float n, float f) {
    Mat4 r;
    const float t = 1.0f / std::tan(fov * 0.5f * kDeg2Rad);
    r.At(0, 0) = t / (aspect > 0 ? aspect : 1.0f);
    r.At(1, 1) = t;
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2 * f * n / (f - n);
    r.At(3, 2) = 1;
    r.At(3, 3) = 0;
    return r;
}

// At width 800, x = 0 lands on -1 and x = 800 on 2 - 1 = 1. Width and height must not be zero.
Mat4 Mat4::Pixels(float width, float height) {
    Mat4 r;
    r.At(0, 0) = 2 / width;
    r.At(1, 1) = 2 / height;
    r.At(0, 3) = -1;
    r.At(1, 3) = -1;
    return r;
}

// Dividing by the scale keeps normals square to a stretched surface. The results are not unit
// length, so they need normalising before lighting.
void NormalMatrix(Quat rotation, Vec3 scale, float out[9]) {
    Vec3 x, y, z;
    Axes(rotation, x, y, z);
    auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    const Vec3 cols[3] = {x * inv(scale.x), y * inv(scale.y), z * inv(scale.z)};
    for (int c = 0; c < 3; ++c) {
        out[c * 3 + 0] = cols[c].x;
        out[c * 3 + 1] = cols[c].y;
        out[c * 3 + 2] = cols[c].z;
    }
}

}  // namespace sg::desktop
