/*
 * Builds the unit shapes as vertex and index lists on the CPU and puts them into vertex arrays for
 * instanced drawing. The makers append vertices with their normals and then index them; the closed
 * shapes do so without regard to winding and leave that to OrientOutward as their last step.
 * UploadMesh then needs a current context, and DeleteMesh needs one too.
 */
#include "frontend/Meshes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace frontend {
namespace {

constexpr float kPi = 3.14159265358979f;

void Add(MeshData& m, float px, float py, float pz, float nx, float ny, float nz) {
    m.vertices.push_back({px, py, pz, nx, ny, nz});
}

void Tri(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Every triangle wound counter-clockwise seen from outside (its normal by the right-hand rule points
// the way its vertices' normals do), so that the renderer can skip the faces turned away.
void OrientOutward(MeshData& m) {
    // The cross product of two edges is compared with the sum of the corner normals, and a
    // negative dot product swaps two corners. The box's +x face starts with edges (0, 0, 1) and
    // (0, 1, 1), whose cross product has x = -1 against a normal sum of 3, so it is turned. A
    // triangle without area gives 0 and stays as it is.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
        const float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
        const float gx = uy * vz - uz * vy, gy = uz * vx - ux * vz, gz = ux * vy - uy * vx;
        const float nx = a.nx + b.nx + c.nx, ny = a.ny + b.ny + c.ny, nz = a.nz + b.nz + c.nz;
        if (gx * nx + gy * ny + gz * nz < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

}  // namespace

MeshData MakeBox() {
    MeshData m;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes across the face.
        float u[3], v[3];
        if (f[0] != 0) {
            u[0] = 0; u[1] = 0; u[2] = 1;
            v[0] = 0; v[1] = 1; v[2] = 0;
        } else if (f[1] != 0) {
            u[0] = 1; u[1] = 0; u[2] = 0;
            v[0] = 0; v[1] = 0; v[2] = 1;
        } else {
            u[0] = 1; u[1] = 0; u[2] = 0;
            v[0] = 0; v[1] = 1; v[2] = 0;
        }
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // The corners go round the face: (-,-), (+,-), (+,+), (-,+) along u and v. Both triangles
        // share the diagonal from corner 0 to corner 2. Faces do not share vertices, since each
        // needs its own flat normal: 24 vertices for 8 corners.
        for (int k = 0; k < 4; ++k) {
            const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
            const float sv = (k >= 2) ? 0.5f : -0.5f;
            Add(m, f[0] * 0.5f + u[0] * su + v[0] * sv, f[1] * 0.5f + u[1] * su + v[1] * sv, f[2] * 0.5f + u[2] * su + v[2] * sv,
                f[0], f[1], f[2]);
        }
        Tri(m, base, base + 1, base + 2);
        Tri(m, base, base + 2, base + 3);
    }
    OrientOutward(m);
    return m;
}

// The first column is repeated at the end (i <= segments), so the indices never wrap round. The
// caps have vertices of their own because their normals point along y while the side's point
// outward. With 12 segments that makes 26 side and 28 cap vertices. `segments` is a divisor and
// must be at least 3 to enclose anything.
MeshData MakeCylinder(int segments) {
    MeshData m;
    // Side.
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        Add(m, c * 0.5f, -0.5f, s * 0.5f, c, 0, s);
        Add(m, c * 0.5f, 0.5f, s * 0.5f, c, 0, s);
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint32_t>(i * 2);
        Tri(m, b, b + 1, b + 3);
        Tri(m, b, b + 3, b + 2);
    }
    // Caps.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? 0.5f : -0.5f, ny = cap ? 1.0f : -1.0f;
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        Add(m, 0, y, 0, 0, ny, 0);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Add(m, std::cos(a) * 0.5f, y, std::sin(a) * 0.5f, 0, ny, 0);
        }
        for (int i = 0; i < segments; ++i) Tri(m, centre, centre + 1 + static_cast<std::uint32_t>(i), centre + 2 + static_cast<std::uint32_t>(i));
    }
    OrientOutward(m);
    return m;
}

// Rows run from the top pole (phi = 0) to the bottom one, with segments + 1 vertices in each. The
// point on the radius-1 sphere is already the unit normal; the position is half of it. At the top
// pole a whole row falls on one point, so one triangle of each pair there has no area and draws
// nothing.
MeshData MakeSphere(int segments, int rings) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        const float y = std::cos(phi), ring = std::sin(phi);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float x = std::cos(a) * ring, z = std::sin(a) * ring;
            Add(m, x * 0.5f, y * 0.5f, z * 0.5f, x, y, z);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(i);
            Tri(m, a, a + 1, a + row + 1);
            Tri(m, a, a + row + 1, a + row);
        }
    OrientOutward(m);
    return m;
}

// Not passed through OrientOutward: the corners run counter-clockwise seen from +z while the
// normals point to -z. That holds as long as quads are drawn without face culling, as the renderer
// does.
MeshData MakeQuad() {
    MeshData m;
    Add(m, -0.5f, -0.5f, 0, 0, 0, -1);
    Add(m, 0.5f, -0.5f, 0, 0, 0, -1);
    Add(m, 0.5f, 0.5f, 0, 0, 0, -1);
    Add(m, -0.5f, 0.5f, 0, 0, 0, -1);
    Tri(m, 0, 1, 2);
    Tri(m, 0, 2, 3);
    return m;
}

MeshData MakeCapsule(float aspect, int segments, int rings) {
    MeshData m;
    aspect = std::max(1.0f, aspect);
    // Built with diameter 1 and height `aspect`, then squeezed into the unit box along y.
    const float radius = 0.5f, half = aspect * 0.5f - radius, sy = 1.0f / aspect;
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // Rings from the top pole to the bottom one: the upper hemisphere, then the lower.
    std::vector<std::pair<float, float>> profile;  // (polar angle, y centre of the hemisphere)
    for (int r = 0; r <= rings; ++r) profile.emplace_back(0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings), half);
    // The equator appears twice, once at each hemisphere's centre height, and the strip between
    // those two rows is the straight side. At aspect 1 the two rows coincide and the strip has no
    // area.
    for (int r = 0; r <= rings; ++r) profile.emplace_back(0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings), -half);
    for (const auto& [phi, cy] : profile) {
        const float ny = std::cos(phi), ring = std::sin(phi);
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const float nx = std::cos(a) * ring, nz = std::sin(a) * ring;
            // The normal of a squeezed shape: scale by the inverse of the squeeze.
            float gx = nx, gy = ny / sy, gz = nz;
            const float len = std::sqrt(gx * gx + gy * gy + gz * gz);
            Add(m, nx * radius, (cy + ny * radius) * sy, nz * radius, gx / len, gy / len, gz / len);
        }
    }
    const auto rows = static_cast<std::uint32_t>(profile.size());
    for (std::uint32_t r = 0; r + 1 < rows; ++r)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = r * row + i;
            Tri(m, a, a + 1, a + row + 1);
            Tri(m, a, a + row + 1, a + row);
        }
    OrientOutward(m);
    return m;
}

GpuMesh UploadMesh(const MeshData& data, GLuint firstInstance, GLuint lastInstance) {
    GpuMesh m;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    // The vertex array records the buffer at the moment of glVertexAttribPointer, so the vertex
    // buffer must be bound before those calls. The index buffer's binding is itself part of the
    // vertex array and must not be undone while the array is bound.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // The range includes lastInstance: 2 to 9 enables eight attributes. Divisor 1 advances them
    // once per instance instead of once per vertex.
    for (GLuint a = firstInstance; a <= lastInstance; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return m;
}

void DeleteMesh(GpuMesh& mesh) {
    if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
    // Zeroed handles make a second call on the same mesh do nothing.
    mesh = {};
}

}  // namespace frontend
