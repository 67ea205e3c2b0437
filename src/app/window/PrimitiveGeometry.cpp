#include "app/window/PrimitiveGeometry.h"

#include <cmath>
#include <numbers>

namespace engine::frontend {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
public:
    explicit Builder(PrimitiveGeometry& out) : out_(out) {}

    std::uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
        out_.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }

    // Adds the triangle so that it winds counter-clockwise about the outward
    // normal of its vertices, whatever order the caller gave.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& va = out_.vertices[a];
        const auto& vb = out_.vertices[b];
        const auto& vc = out_.vertices[c];
        const Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole of a sphere)
        const Vector3 outward = va.normal + vb.normal + vc.normal;
        if (glm::dot(face, outward) >= 0.0f) {
            out_.indices.insert(out_.indices.end(), {a, b, c});
        } else {
            out_.indices.insert(out_.indices.end(), {a, c, b});
        }
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat rectangle centred on `center`; right/up span it and set the
    // texture directions as seen from outside.
    void Face(Vector3 center, Vector3 normal, Vector3 right, Vector3 up) {
        const std::uint32_t a = Vertex(center - right - up, normal, {0.0f, 0.0f});
        const std::uint32_t b = Vertex(center + right - up, normal, {1.0f, 0.0f});
        const std::uint32_t c = Vertex(center + right + up, normal, {1.0f, 1.0f});
        const std::uint32_t d = Vertex(center - right + up, normal, {0.0f, 1.0f});
        Quad(a, b, c, d);
    }

    // Rings of a surface of revolution about y: profile(t) gives (radius, y)
    // and the profile's outward normal in the (r, y) plane for t in 0..1.
    template <class Profile>
    void Revolve(int segments, int rings, Profile profile) {
        const auto first = static_cast<std::uint32_t>(out_.vertices.size());
        for (int ring = 0; ring <= rings; ++ring) {
            const float t = static_cast<float>(ring) / static_cast<float>(rings);
            const auto [radius, y, nr, ny] = profile(t);
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float angle = u * 2.0f * kPi;
                const float cx = std::cos(angle), cz = std::sin(angle);
                Vertex({radius * cx, y, radius * cz}, glm::normalize(Vector3{nr * cx, ny, nr * cz}), {u, t});
            }
        }
        const auto stride = static_cast<std::uint32_t>(segments + 1);
        for (int ring = 0; ring < rings; ++ring) {
            for (int s = 0; s < segments; ++s) {
                const std::uint32_t a = first + static_cast<std::uint32_t>(ring) * stride + static_cast<std::uint32_t>(s);
                Quad(a, a + 1, a + 1 + stride, a + stride);
            }
        }
    }

    void Disc(float y, float radius, float normalY, int segments) {
        const Vector3 n{0.0f, normalY, 0.0f};
        const std::uint32_t center = Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        std::uint32_t previous = 0;
        for (int s = 0; s <= segments; ++s) {
            const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
            const float cx = std::cos(angle), cz = std::sin(angle);
            const std::uint32_t v = Vertex({radius * cx, y, radius * cz}, n, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz});
            if (s > 0) Triangle(center, previous, v);
            previous = v;
        }
    }

private:
    PrimitiveGeometry& out_;
};

struct ProfilePoint {
    float radius, y, nr, ny;
};

}  // namespace

PrimitiveGeometry PrimitiveGeometry::Build(PrimitiveMesh primitive) {
    PrimitiveGeometry geometry;
    Builder b(geometry);
    constexpr int kSegments = 24;
    switch (primitive) {
        case PrimitiveMesh::Box: {
            const float h = 0.5f;
            // Right as seen from outside each face, with y up (the top looks +z up).
            b.Face({h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0});
            b.Face({-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0});
            b.Face({0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0});
            b.Face({0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0});
            b.Face({0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h});
            b.Face({0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h});
            break;
        }
        case PrimitiveMesh::Plane:
            b.Face({0, 0, 0}, {0, 1, 0}, {5, 0, 0}, {0, 0, 5});
            break;
        case PrimitiveMesh::Quad:
            b.Face({0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
            break;
        case PrimitiveMesh::Cylinder:
            b.Revolve(kSegments, 1, [](float t) { return ProfilePoint{0.5f, -1.0f + 2.0f * t, 1.0f, 0.0f}; });
            b.Disc(1.0f, 0.5f, 1.0f, kSegments);
            b.Disc(-1.0f, 0.5f, -1.0f, kSegments);
            break;
        case PrimitiveMesh::Sphere:
            b.Revolve(kSegments, 16, [](float t) {
                const float phi = -0.5f * kPi + t * kPi;
                return ProfilePoint{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
            });
            break;
        case PrimitiveMesh::Capsule: {
            // Two hemispheres of radius 0.5 whose centres sit 0.5 above and below
            // the middle, joined by the straight side; t runs bottom to top.
            constexpr int kHalfRings = 8;
            constexpr int kRings = 2 * kHalfRings + 1;
            b.Revolve(kSegments, kRings, [](float t) {
                const int ring = static_cast<int>(std::lround(t * kRings));
                const bool upper = ring > kHalfRings;
                const int k = upper ? ring - 1 : ring;  // the straight side repeats the equator
                const float phi = -0.5f * kPi + static_cast<float>(k) / (2.0f * kHalfRings) * kPi;
                const float centre = upper ? 0.5f : -0.5f;
                return ProfilePoint{0.5f * std::cos(phi), centre + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
            });
            break;
        }
    }
    return geometry;
}

}  // namespace engine::frontend
