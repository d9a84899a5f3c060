#pragma once
// The unit shapes a MeshRenderer names, as triangle lists with normals. Every shape fills the box from
// -0.5 to 0.5 on each axis, so that MeshRenderer::size is the shape's bounding box: a cylinder or a
// capsule stands along y with its diameter across x and z, a quad lies in the x/y plane facing -z.
// Closed shapes are wound counter-clockwise seen from outside; a quad is seen from both sides.

#include <cstdint>
#include <vector>

#include "engine/render/Render.h"
#include "frontend/Gl.h"

namespace frontend {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData MakeBox();
MeshData MakeCylinder(int segments = 12);
MeshData MakeSphere(int segments = 12, int rings = 6);
MeshData MakeQuad();
// A capsule whose height is `aspect` times its diameter (at least 1, which is a sphere), scaled into the
// unit box: built for the proportions it is drawn at, so that its ends stay round.
MeshData MakeCapsule(float aspect, int segments = 12, int rings = 3);

// A shape in a vertex array (needs a current context): position at attribute 0, normal at 1, and the
// attributes from firstInstance to lastInstance enabled as per-instance ones, their pointers left to
// the drawing code, which sets them for its instance buffer.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};
GpuMesh UploadMesh(const MeshData& data, GLuint firstInstance, GLuint lastInstance);
void DeleteMesh(GpuMesh& mesh);

}  // namespace frontend
