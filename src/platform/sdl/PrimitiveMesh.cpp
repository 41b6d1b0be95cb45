#include "platform/sdl/PrimitiveMesh.h"

#include <cmath>
#include <utility>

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

// A flat triangle with its own vertices, wound and lit facing `outward`.
void FlatTriangle(PrimitiveMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 n = Cross(b - a, c - a);
    if (Dot(n, outward) < 0) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    const uint16_t i = Add(m, a, n);
    Add(m, b, n);
    Add(m, c, n);
    m.indices.insert(m.indices.end(), {i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)});
}

// A flat four-sided face a-b-c-d (in order around it).
void FlatQuad(PrimitiveMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    FlatTriangle(m, a, b, c, outward);
    FlatTriangle(m, a, c, d, outward);
}

// A flat disc of radius 0.5 at height y facing `facing` (up or down), its rim at the segments' angles.
void Disc(PrimitiveMesh& m, float y, Vec3 facing) {
    const uint16_t centre = Add(m, {0, y, 0}, facing);
    const auto rim = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) Add(m, Around(2 * kPi * s / kSegments, 0.5f, y), facing);
    for (int s = 0; s < kSegments; ++s)
        Triangle(m, centre, static_cast<uint16_t>(rim + s), static_cast<uint16_t>(rim + s + 1));
}

// A smooth surface from a grid of (rows + 1) x (kSegments + 1) points made by `at`, which gives a
// point and its outward normal for a row and an angle around Y.
template <class F>
void Lathe(PrimitiveMesh& m, int rows, F at) {
    const auto first = static_cast<uint16_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int s = 0; s <= kSegments; ++s) {
            Vec3 p, n;
            at(r, 2 * kPi * s / kSegments, p, n);
            Add(m, p, n);
        }
    const int stride = kSegments + 1;
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<uint16_t>(first + r * stride + s);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + stride);
            const auto d = static_cast<uint16_t>(c + 1);
            Triangle(m, a, c, b);
            Triangle(m, b, c, d);
        }
}

void Cone(PrimitiveMesh& m) {
    // The side's normal leans up by the slope: radius 0.5 over a height of 1.
    Lathe(m, 1, [](int row, float az, Vec3& p, Vec3& n) {
        n = Around(az, 1, 0.5f);
        p = row == 0 ? Vec3{0, 0.5f, 0} : Around(az, 0.5f, -0.5f);
    });
    Disc(m, -0.5f, {0, -1, 0});
}

// Half an ellipsoid filling the unit box: radius 0.5 across, 1 tall from its flat base at -0.5.
void Dome(PrimitiveMesh& m) {
    constexpr int rows = kRings / 2;
    Lathe(m, rows, [](int row, float az, Vec3& p, Vec3& n) {
        const float polar = 0.5f * kPi * row / rows;
        const float across = std::sin(polar), up = std::cos(polar);
        p = Around(az, 0.5f * across, up - 0.5f);
        // The gradient of the ellipsoid (x / 0.25, y / 1, z / 0.25), up to a factor.
        n = Around(az, across / 0.5f, up);
    });
    Disc(m, -0.5f, {0, -1, 0});
}

void Wedge(PrimitiveMesh& m) {
    const Vec3 a{-0.5f, -0.5f, -0.5f}, b{0.5f, -0.5f, -0.5f}, c{0.5f, -0.5f, 0.5f}, d{-0.5f, -0.5f, 0.5f};
    const Vec3 e{-0.5f, 0.5f, 0.5f}, f{0.5f, 0.5f, 0.5f};
    FlatQuad(m, a, b, c, d, {0, -1, 0});
    FlatQuad(m, d, c, f, e, {0, 0, 1});
    FlatQuad(m, a, b, f, e, {0, 1, -1});
    FlatTriangle(m, a, d, e, {-1, 0, 0});
    FlatTriangle(m, b, c, f, {1, 0, 0});
}

void Roof(PrimitiveMesh& m) {
    const Vec3 a{-0.5f, -0.5f, -0.5f}, b{0.5f, -0.5f, -0.5f}, c{0.5f, -0.5f, 0.5f}, d{-0.5f, -0.5f, 0.5f};
    const Vec3 front{0, 0.5f, -0.5f}, back{0, 0.5f, 0.5f};
    FlatQuad(m, a, b, c, d, {0, -1, 0});
    FlatQuad(m, a, d, back, front, {-1, 0.5f, 0});
    FlatQuad(m, b, c, back, front, {1, 0.5f, 0});
    FlatTriangle(m, a, b, front, {0, 0, -1});
    FlatTriangle(m, d, c, back, {0, 0, 1});
}

void Pyramid(PrimitiveMesh& m) {
    const Vec3 base[4] = {
        {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    const Vec3 top{0, 0.5f, 0};
    FlatQuad(m, base[0], base[1], base[2], base[3], {0, -1, 0});
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = base[i], q = base[(i + 1) % 4];
        FlatTriangle(m, p, q, top, (p + q) * 0.5f);
    }
}

// The unit block with an opening through it along Z: straight jambs at x = -+kArchHalf from the
// bottom to the spring line, then a half-round vault up to kArchSpring + kArchHalf.
constexpr float kArchHalf = 0.3f;
constexpr float kArchSpring = 0.1f;
constexpr int kArchSteps = 12;

void Arch(PrimitiveMesh& m) {
    const float a = kArchHalf, s = kArchSpring;
    // The vault's edge (from the left spring point over to the right one) and the points straight
    // above it on the top, both on the front face (z = -0.5) in x, y.
    Vec2 vault[kArchSteps + 1], top[kArchSteps + 1];
    for (int i = 0; i <= kArchSteps; ++i) {
        const float phi = kPi * (1.0f - static_cast<float>(i) / kArchSteps);
        vault[i] = {a * std::cos(phi), s + a * std::sin(phi)};
        top[i] = {0.5f * std::cos(phi), 0.5f};
    }
    for (float z : {-0.5f, 0.5f}) {
        const Vec3 out{0, 0, z};
        auto at = [z](Vec2 p) { return Vec3{p.x, p.y, z}; };
        // The two piers below the spring line.
        FlatQuad(m, at({-0.5f, -0.5f}), at({-a, -0.5f}), at({-a, s}), at({-0.5f, s}), out);
        FlatQuad(m, at({a, -0.5f}), at({0.5f, -0.5f}), at({0.5f, s}), at({a, s}), out);
        // Above it: the corners beside the vault, then the band between the vault and the top.
        FlatTriangle(m, at({-0.5f, s}), at(vault[0]), at(top[0]), out);
        FlatTriangle(m, at({0.5f, s}), at(vault[kArchSteps]), at(top[kArchSteps]), out);
        for (int i = 0; i < kArchSteps; ++i)
            FlatQuad(m, at(vault[i]), at(vault[i + 1]), at(top[i + 1]), at(top[i]), out);
    }
    auto both = [](Vec2 p) { return std::pair{Vec3{p.x, p.y, -0.5f}, Vec3{p.x, p.y, 0.5f}}; };
    for (float x : {-0.5f, 0.5f}) {
        const Vec3 out{x, 0, 0};
        const auto [lf, lb] = both({x, -0.5f});
        const auto [mf, mb] = both({x, s});
        const auto [tf, tb] = both({x, 0.5f});
        FlatQuad(m, lf, lb, mb, mf, out);
        FlatQuad(m, mf, mb, tb, tf, out);
    }
    for (int i = 0; i < kArchSteps; ++i) {
        const auto [f0, b0] = both(top[i]);
        const auto [f1, b1] = both(top[i + 1]);
        FlatQuad(m, f0, f1, b1, b0, {0, 1, 0});
    }
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * a, outer = side * 0.5f;
        const auto [of, ob] = both({outer, -0.5f});
        const auto [inf, inb] = both({inner, -0.5f});
        FlatQuad(m, of, inf, inb, ob, {0, -1, 0});  // the pier's foot
        const auto [sf, sb] = both({inner, s});
        FlatQuad(m, inf, inb, sb, sf, {-side, 0, 0});  // the jamb faces into the opening
    }
    // The vault, smooth, its normals pointing down into the opening.
    const auto first = static_cast<uint16_t>(m.vertices.size());
    for (int i = 0; i <= kArchSteps; ++i) {
        const Vec2 p = vault[i];
        const Vec3 n = Vec3{-(p.x), -(p.y - s), 0};
        Add(m, {p.x, p.y, -0.5f}, n);
        Add(m, {p.x, p.y, 0.5f}, n);
    }
    for (int i = 0; i < kArchSteps; ++i) {
        const auto f0 = static_cast<uint16_t>(first + 2 * i);
        Triangle(m, f0, static_cast<uint16_t>(f0 + 1), static_cast<uint16_t>(f0 + 2));
        Triangle(m, static_cast<uint16_t>(f0 + 1), static_cast<uint16_t>(f0 + 3),
                 static_cast<uint16_t>(f0 + 2));
    }
}

// A ring lying flat: the tube's centre line has radius 0.4, the tube radius 0.1.
void Torus(PrimitiveMesh& m) {
    constexpr int kTube = 12;
    Lathe(m, kTube, [](int row, float az, Vec3& p, Vec3& n) {
        const float t = 2 * kPi * row / kTube;
        n = Around(az, std::cos(t), std::sin(t));
        p = Around(az, 0.4f + 0.1f * std::cos(t), 0.1f * std::sin(t));
    });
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
        case PrimitiveShape::Cone:
            Cone(m);
            break;
        case PrimitiveShape::Dome:
            Dome(m);
            break;
        case PrimitiveShape::Wedge:
            Wedge(m);
            break;
        case PrimitiveShape::Roof:
            Roof(m);
            break;
        case PrimitiveShape::Pyramid:
            Pyramid(m);
            break;
        case PrimitiveShape::Arch:
            Arch(m);
            break;
        case PrimitiveShape::Torus:
            Torus(m);
            break;
    }
    return m;
}

}  // namespace sg::desktop
