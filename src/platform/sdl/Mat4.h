#pragma once
#include "platform/core/Math.h"

namespace sg::desktop {

// A 4x4 matrix in the column-major layout OpenGL takes (m[column * 4 + row]).
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;  // with the divide by w

    // Translation * rotation * scale: an object's placement in the world.
    static Mat4 Placement(Vec3 position, Quat rotation, Vec3 scale);
    // World to camera space for a camera placed at position with rotation (scale ignored).
    static Mat4 View(Vec3 position, Quat rotation);
    // Camera space (+Z forward, the game's left-handed frame) to clip space: depth near..far maps
    // to -1..1 and screen x, y keep the camera's right and up.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    // Screen pixels (origin bottom-left) to clip space.
    static Mat4 Pixels(float width, float height);
};

// The 3x3 matrix that carries normals: rotation * inverse scale (column-major). A zero scale axis
// gives zero there; callers skip such objects, which draw nothing anyway.
void NormalMatrix(Quat rotation, Vec3 scale, float out[9]);

}  // namespace sg::desktop
