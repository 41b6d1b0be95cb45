#include "platform/sdl/PrimitiveMesh.h"

#include <cmath>

namespace sg::desktop {
namespace {

using Vertex = PrimitiveMesh::Vertex;

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // pole to pole (even, so a capsule splits at its equator)

uint16_t Add(PrimitiveMesh& m, Vec3 p, Vec3 n) {
    m.vertices.push_back({p, n.Normalized()});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle, turned if needed so its winding agrees with its vertices' normals. Curved
// surfaces are built as grids, and this keeps every part of them facing out the same way.
void Triangle(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const Vec3 face = Cross(pb - pa, pc - pa);
    if (face.SqrLength() < 1e-12f) return;  // the squeezed cells next to a pole
    const Vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (Dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat rectangle centred on `centre`, spanning u and v (full lengths), facing n.
void Face(PrimitiveMesh& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 n) {
    const uint16_t p0 = Add(m, centre - u * 0.5f - v * 0.5f, n);
    const uint16_t p1 = Add(m, centre + u * 0.5f - v * 0.5f, n);
    const uint16_t p2 = Add(m, centre + u * 0.5f + v * 0.5f, n);
    const uint16_t p3 = Add(m, centre - u * 0.5f + v * 0.5f, n);
    Triangle(m, p0, p1, p2);
    Triangle(m, p0, p2, p3);
}

Vec3 Around(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A sphere of radius 0.5 whose upper half is raised by `stretch` and lower half lowered by it: a
// sphere at 0, a capsule of height 1 + 2 * stretch otherwise (the straight part is the band of
// quads between the two equator rings).
void RoundBody(PrimitiveMesh& m, float stretch) {
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    const int ringsPerHalf = kRings / 2;
    // Rings from the top pole down; the equator ring appears twice when stretched (once per half).
    std::vector<std::pair<float, float>> rings;  // (polar angle, y offset)
    for (int r = 0; r <= ringsPerHalf; ++r) rings.push_back({kPi * r / kRings, stretch});
    for (int r = ringsPerHalf; r <= kRings; ++r) {
        if (r == ringsPerHalf && stretch == 0) continue;
        rings.push_back({kPi * r / kRings, -stretch});
    }
    for (auto [polar, offset] : rings)
        for (int s = 0; s <= kSegments; ++s) {
            const float az = 2 * kPi * s / kSegments;
            const Vec3 n = Around(az, std::sin(polar), std::cos(polar));
            Add(m, n * 0.5f + Vec3{0, offset, 0}, n);
        }
    const int stride = kSegments + 1;
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<uint16_t>(first + r * stride + s);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + stride);
            const auto d = static_cast<uint16_t>(c + 1);
            Triangle(m, a, c, b);
            Triangle(m, b, c, d);
        }
}

void Cylinder(PrimitiveMesh& m) {
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float az = 2 * kPi * s / kSegments;
        const Vec3 n = Around(az, 1, 0);
        Add(m, Around(az, 0.5f, 1), n);
        Add(m, Around(az, 0.5f, -1), n);
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto top = static_cast<uint16_t>(first + 2 * s);
        Triangle(m, top, static_cast<uint16_t>(top + 1), static_cast<uint16_t>(top + 2));
        Triangle(m, static_cast<uint16_t>(top + 1), static_cast<uint16_t>(top + 3),
                 static_cast<uint16_t>(top + 2));
    }
    for (float y : {1.0f, -1.0f}) {
        const Vec3 n{0, y, 0};
        const uint16_t centre = Add(m, {0, y, 0}, n);
        const uint16_t rim = static_cast<uint16_t>(m.vertices.size());
        for (int s = 0; s <= kSegments; ++s) Add(m, Around(2 * kPi * s / kSegments, 0.5f, y), n);
        for (int s = 0; s < kSegments; ++s)
            Triangle(m, centre, static_cast<uint16_t>(rim + s), static_cast<uint16_t>(rim + s + 1));
    }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveShape shape) {
    PrimitiveMesh m;
    const Vec3 x = Vec3::Right(), y = Vec3::Up(), z = Vec3::Forward();
    switch (shape) {
        case PrimitiveShape::Cube:
            for (Vec3 n : {x, -x, y, -y, z, -z}) {
                const Vec3 u = std::fabs(n.y) > 0.5f ? x : y;
                const Vec3 v = Cross(n, u);
                Face(m, n * 0.5f, u, v, n);
            }
            break;
        case PrimitiveShape::Sphere:
            RoundBody(m, 0);
            break;
        case PrimitiveShape::Capsule:
            RoundBody(m, 0.5f);
            break;
        case PrimitiveShape::Cylinder:
            Cylinder(m);
            break;
        case PrimitiveShape::Plane:
            Face(m, {}, x * 10.0f, z * 10.0f, y);
            break;
        case PrimitiveShape::Quad:
            Face(m, {}, x, y, -z);
            break;
    }
    return m;
}

}  // namespace sg::desktop
