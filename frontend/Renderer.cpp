/*
 * Draws a world's frame with OpenGL: meshes as instances, and everything flat (interface,
 * particles, cover) as quads. DrawFrame first collects the interface into two segments, one in
 * world space and one over the frame, and this may show that the scene is hidden. Otherwise
 * DrawMeshes draws the shapes and notes the particle effects, which AddParticles appends to the
 * world segment. The world segment is then drawn against the scene's depth and the overlay last.
 * Init must succeed before drawing, and a current context is needed throughout, including in the
 * destructor.
 */
#include "frontend/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "frontend/Meshes.h"

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The light comes from above, a little from the camera's side, so that the tops of things show their
// material's own colour and the sides are shaded.
const Vec3 kTowardLight = glm::normalize(Vec3(-0.3f, 1.0f, -0.5f));
// A surface facing the light gets 0.55 + 0.5 = 1.05 times its colour, which the shader cuts off at
// 1. One facing away keeps 0.55 of it.
constexpr float kAmbient = 0.55f;
constexpr float kDiffuse = 0.5f;

// Lit per vertex: the software renderer's cost is in the fragments, and the shapes are simple enough
// that per-vertex light looks the same.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_m0;
layout(location = 3) in vec4 i_m1;
layout(location = 4) in vec4 i_m2;
layout(location = 5) in vec4 i_m3;
layout(location = 6) in vec3 i_n0;
layout(location = 7) in vec3 i_n1;
layout(location = 8) in vec3 i_n2;
layout(location = 9) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_towardLight;
uniform vec3 u_cameraPos;
uniform vec3 u_cameraForward;
uniform int u_ortho;
uniform float u_ambient;
uniform float u_diffuse;
out vec4 v_color;
void main() {
    vec4 world = mat4(i_m0, i_m1, i_m2, i_m3) * vec4(a_pos, 1.0);
    vec3 n = normalize(mat3(i_n0, i_n1, i_n2) * a_normal);
    // Two-sided: the side we see is lit (quads, and shapes seen from inside).
    vec3 toCamera = u_ortho == 1 ? -u_cameraForward : u_cameraPos - world.xyz;
    if (dot(n, toCamera) < 0.0) n = -n;
    float light = u_ambient + u_diffuse * max(dot(n, u_towardLight), 0.0);
    v_color = vec4(min(i_color.rgb * light, vec3(1.0)), i_color.a);
    gl_Position = u_viewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// The locations must match the order of the offsets and sizes in Init. Size, shape and fill are
// the same at a quad's four corners, so they are passed flat, without interpolation. v_shape holds
// kind, corner radius, fill method and fill amount; v_fill holds the fill's origin, its direction
// and the grey flag.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_tex;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_size;
layout(location = 5) in vec4 a_shape;
layout(location = 6) in vec3 a_fill;
uniform mat4 u_viewProj;
out vec2 v_local;
out vec2 v_tex;
out vec4 v_color;
flat out vec2 v_size;
flat out vec4 v_shape;
flat out vec3 v_fill;
void main() {
    v_local = a_local;
    v_tex = a_tex;
    v_color = a_color;
    v_size = a_size;
    v_shape = a_shape;
    v_fill = a_fill;
    gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)";

// Shapes are drawn from their distance fields, in the element's own units, so that rounded corners and
// circles stay smooth at any scale; fills cut the shape as the engine describes them. The software
// renderer runs every branch of a shader for every pixel, so glyphs and pictures, most of the interface's
// quads, get shaders of their own made from this one (SHADER 1 and 2); the full one is SHADER 3.
constexpr const char* kUiFragment = R"(
in vec2 v_local;
in vec2 v_tex;
in vec4 v_color;
flat in vec2 v_size;
flat in vec4 v_shape;
flat in vec3 v_fill;
uniform sampler2D u_image;
uniform sampler2D u_atlas;
out vec4 o_color;
const float kTurn = 6.28318530718;
float coverage(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
void main() {
#if SHADER == 1
    vec4 c = v_color;
    c.a *= texture(u_atlas, v_tex).r;
#elif SHADER == 2
    vec4 c = v_color * texture(u_image, v_tex);
#else
    int kind = int(v_shape.x + 0.5);
    int method = int(v_shape.z + 0.5);
    float amount = v_shape.w;
    if (method == 1) {
        float t = v_fill.x < 0.5 ? v_local.x : 1.0 - v_local.x;
        if (t > amount) discard;
    } else if (method == 2) {
        float t = v_fill.x < 0.5 ? v_local.y : 1.0 - v_local.y;
        if (t > amount) discard;
    } else if (method == 3 && amount < 1.0) {
        vec2 d = v_local - 0.5;
        int origin = int(v_fill.x + 0.5);
        float start = origin == 0 ? -0.25 * kTurn : origin == 1 ? 0.0 : origin == 2 ? 0.25 * kTurn : 0.5 * kTurn;
        float a = atan(d.y, d.x);
        float swept = mod(v_fill.y > 0.5 ? start - a : a - start, kTurn);
        if (swept >= amount * kTurn) discard;
    }
    vec4 c = v_color;
    if (kind == 1) {
        vec2 p = (v_local - 0.5) * v_size;
        float r = min(v_shape.y, 0.5 * min(v_size.x, v_size.y));
        vec2 q = abs(p) - (0.5 * v_size - r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= coverage(d);
    } else if (kind == 2) {
        vec2 p = (v_local - 0.5) * 2.0;
        float d = (length(p) - 1.0) * 0.5 * min(v_size.x, v_size.y);
        c.a *= coverage(d);
    } else if (kind == 3) {
        c *= texture(u_image, v_tex);
    } else if (kind == 5) {
        // Premultiplied pixels (the vector-animation player's), filtered as they are, then straightened
        // for the blend the interface uses.
        vec4 t = texture(u_image, v_tex);
        c *= t.a > 0.0 ? vec4(t.rgb / t.a, t.a) : vec4(0.0);
    } else if (kind == 4) {
        c.a *= texture(u_atlas, v_tex).r;
    }
#endif
    if (c.a <= 0.002) discard;
    // A switched-off button: grey, a little lighter, whatever its colours and pictures.
    if (v_fill.z > 0.5) c.rgb = vec3(0.3 + 0.6 * dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    o_color = c;
}
)";

// Rectangles of one colour (backgrounds, fades, panels without corners) are most of the pixels the
// interface covers: the cheapest shader of all.
constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// The numbers reach kUiFragment as floats and are compared there as literals, so a value changed
// here must be changed in the shader too.
enum Kind { kSolid = 0, kRounded = 1, kEllipse = 2, kTexture = 3, kGlyph = 4, kPremultipliedTexture = 5 };

// Returns 0 on failure, with the driver's log in `error` cut to what the buffer holds.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting only marks the shaders: GL keeps them while they are attached and drops them with
    // the program, so the program is the one handle left to look after.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// With a buffer bound, GL reads these pointer arguments as byte offsets into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// How the bound texture of a picture is sampled: sprite files with mipmaps, game-made pictures without.
void SetPictureSampling(bool mipmapped) {
    // The mipmapped filter needs the complete chain of levels. A texture that has just its base
    // level would be incomplete and would not show its picture, so true may be passed only where
    // glGenerateMipmap was called.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Capsules use a range of keys, one mesh for each tenth of height over diameter: 115 stands for
// 1.5. DrawMeshes clamps the tenths to 10 to 100, so the keys in use run from 110 to 200, clear of
// the other shapes below and of the mirrored bit above.
constexpr int kCapsuleKey = 100;
constexpr int kQuadKey = 3;
// Mirrored instances (a negative scale) turn their faces the other way: their own bucket.
constexpr int kMirrored = 1 << 16;
int ShapeKey(engine::MeshShape shape) {
    switch (shape) {
        case engine::MeshShape::Box: return 0;
        case engine::MeshShape::Cylinder: return 1;
        case engine::MeshShape::Sphere: return 2;
        case engine::MeshShape::Quad: return kQuadKey;
        case engine::MeshShape::Capsule: return kCapsuleKey;
    }
    return 0;
}

// Screen pixels per unit of an element's plane, for rasterising its text at the size it shows.
float PixelsPerUnit(const Mat4& toSpace, const engine::Camera* camera, const engine::Rect& r, bool overlay) {
    // The determinant is the factor by which the transform scales areas, and its root is an
    // average scale for lengths: 2 by 2 gives 2, and so does 1 by 4. Rotation does not change it,
    // and abs covers mirrored elements.
    if (overlay) return std::sqrt(std::abs(toSpace[0][0] * toSpace[1][1] - toSpace[0][1] * toSpace[1][0]));
    if (!camera) return 0.0f;
    const Vec2 c = r.center();
    auto screen = [&](float x, float y) { return camera->WorldToScreenPoint(Vec3(toSpace * Vec4(x, y, 0.0f, 1.0f))); };
    // In the world the scale depends on perspective, so the centre and the points one unit along x
    // and y from it are projected. The area of the parallelogram they span on the screen plays the
    // determinant's part.
    const Vec3 o = screen(c.x, c.y), ex = screen(c.x + 1.0f, c.y), ey = screen(c.x, c.y + 1.0f);
    // A probe point at or behind the camera gives no usable scale. AddText draws nothing for 0.
    if (o.z <= 0.0f || ex.z <= 0.0f || ey.z <= 0.0f) return 0.0f;
    const Vec2 a = Vec2(ex) - Vec2(o), b = Vec2(ey) - Vec2(o);
    return std::sqrt(std::abs(a.x * b.y - a.y * b.x));
}

}  // namespace

// The smaller ratio wins, so the whole frame fits and the rest is split into equal bars. A
// 720x1280 frame in 1920x1080 gets 0.84375: 607.5 rounds to 608 wide, 1080 high, at x = 656 and y
// = 0. Sizes of zero or less return before any division, and an extreme shape still gets at least
// one pixel each way.
FitRect FitInto(int frameWidth, int frameHeight, int targetWidth, int targetHeight) {
    FitRect fit;
    if (frameWidth <= 0 || frameHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return fit;
    fit.scale = std::min(static_cast<float>(targetWidth) / static_cast<float>(frameWidth),
                         static_cast<float>(targetHeight) / static_cast<float>(frameHeight));
    fit.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameWidth) * fit.scale)));
    fit.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameHeight) * fit.scale)));
    fit.x = (targetWidth - fit.width) / 2;
    fit.y = (targetHeight - fit.height) / 2;
    return fit;
}

Renderer::Renderer() = default;

// Handles that are still 0 are skipped, so this also works after an Init that stopped halfway.
// Weakly held raw textures are deleted here whether or not their pictures still exist.
Renderer::~Renderer() {
    for (auto& [key, m] : meshes_) DeleteMesh(m);
    for (auto& [path, sprite] : sprites_)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
    for (auto& [ptr, raw] : rawTextures_) glDeleteTextures(1, &raw.texture);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (uiVao_) glDeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) glDeleteBuffers(1, &uiVbo_);
    if (uiIbo_) glDeleteBuffers(1, &uiIbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (meshProgram_) glDeleteProgram(meshProgram_);
    for (GLuint program : uiPrograms_)
        if (program) glDeleteProgram(program);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

bool Renderer::Init(const std::filesystem::path& assetRoot, std::string* error) {
    assetRoot_ = assetRoot;
    if (const GLubyte* r = glGetString(GL_RENDERER)) glRenderer_ = reinterpret_cast<const char*>(r);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Versions compare as two digits: 3.2 gives 32 and is refused, 4.0 gives 40 and passes.
    if (major * 10 + minor < 33) {
        if (error) *error = "OpenGL 3.3 is needed, the context offers " + std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    meshProgram_ = Link(kMeshVertex, kMeshFragment, error);
    if (!meshProgram_) return false;
    for (int shader = 0; shader < kUiShaders; ++shader) {
        // The loop's index is the shader's number and becomes the SHADER value that selects the
        // branch in kUiFragment. That text has no #version of its own, because the directive must
        // come before the define.
        const std::string fragment = shader == kPlainShader
                                         ? std::string(kPlainFragment)
                                         : "#version 330 core\n#define SHADER " + std::to_string(shader) + "\n" + kUiFragment;
        GLuint& program = uiPrograms_[shader];
        program = Link(kUiVertex, fragment.c_str(), error);
        if (!program) return false;
        uUiViewProj_[shader] = glGetUniformLocation(program, "u_viewProj");
        glUseProgram(program);
        // The samplers are fixed to units 0 and 1 once; DrawSegment binds the picture and the
        // atlas to the same units. glUniform calls act on the program in use, hence the
        // glUseProgram before them.
        glUniform1i(glGetUniformLocation(program, "u_image"), 0);
        glUniform1i(glGetUniformLocation(program, "u_atlas"), 1);
    }
    uMeshViewProj_ = glGetUniformLocation(meshProgram_, "u_viewProj");
    uMeshLight_ = glGetUniformLocation(meshProgram_, "u_towardLight");
    uMeshCamPos_ = glGetUniformLocation(meshProgram_, "u_cameraPos");
    uMeshCamFwd_ = glGetUniformLocation(meshProgram_, "u_cameraForward");
    uMeshOrtho_ = glGetUniformLocation(meshProgram_, "u_ortho");
    glUseProgram(meshProgram_);
    glUniform1f(glGetUniformLocation(meshProgram_, "u_ambient"), kAmbient);
    glUniform1f(glGetUniformLocation(meshProgram_, "u_diffuse"), kDiffuse);
    glUseProgram(0);

    glGenBuffers(1, &instanceVbo_);

    // The interface: one vertex buffer for the frame, quads indexed from a fixed pattern.
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei stride = sizeof(UiVertex);
    // Index i is the attribute location in kUiVertex. The sizes add up to 20 floats, and the last
    // three groups each start at their first field: kind is followed by radius, method and amount,
    // and fillOrigin by direction and grey.
    const size_t offsets[] = {offsetof(UiVertex, x), offsetof(UiVertex, lu), offsetof(UiVertex, tu), offsetof(UiVertex, r),
                              offsetof(UiVertex, sw), offsetof(UiVertex, kind), offsetof(UiVertex, fillOrigin)};
    const GLint sizes[] = {3, 2, 2, 4, 2, 4, 3};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, Offset(offsets[i]));
    }
    // This binding is stored in the vertex array, so DrawSegment has only to bind the array to
    // have its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBindVertexArray(0);

    // One white pixel stands in wherever a quad names no texture, so a draw has a complete texture
    // bound even when its shader does not sample it.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    atlas_.Init();
    std::string fontError;
    // A missing font is not fatal: the frame is drawn without its texts, since AddText returns at
    // once when no font is loaded.
    if (!fonts_.LoadDefault(assetRoot_, &fontError)) {
        engine::Log::Warning("texts are not drawn: " + fontError);
    }
    // GL keeps an error until it is asked for, so this single check covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "OpenGL reported an error while setting up the renderer";
        return false;
    }
    return true;
}

// Call it after Init and before the first frame that counts: it loads the sprite pictures and
// draws with the state combinations of a real frame, so that their first-use cost is paid here.
// The drawing goes to whichever framebuffer is bound.
void Renderer::Preload(engine::Assets& assets) {
    for (const engine::Sprite* sprite : assets.Sprites())
        if (sprite->shape == engine::SpriteShape::Image) SpriteTexture(sprite->file);
    stats_.pictureLoads = 0;

    // The software renderer compiles a shader anew for each texture kind and each depth state it first
    // draws with, some 100 ms apiece: one pixel of each now. Game-made pictures (RawImage, the emojis'
    // premultiplied frames) stand in with one of each format, uploaded as the game's are.
    std::vector<std::shared_ptr<engine::TextureData>> madePictures;
    for (engine::PixelFormat format : {engine::PixelFormat::Rgba8, engine::PixelFormat::PremultipliedArgb32}) {
        auto made = std::make_shared<engine::TextureData>();
        made->format = format;
        made->Resize(4, 4);
        madePictures.push_back(made);
    }
    Segment warm;
    // Built through AddQuad like real quads, so the choice of shader is the one a frame makes:
    // kSolid goes to the plain shader, kRounded and the premultiplied picture to the full one. A
    // change of shader or texture starts a draw, so these do not merge into one.
    auto add = [&](int kind, GLuint texture) {
        Quad q;
        q.p[0] = {0, 0, 0};
        q.p[1] = {0, 1, 0};
        q.p[2] = {1, 1, 0};
        q.p[3] = {1, 0, 0};
        q.kind = kind;
        q.texture = texture;
        q.color = Vec4(1.0f, 1.0f, 1.0f, 0.0f);  // leaves the pixel as it was
        AddQuad(warm, q);
    };
    add(kSolid, 0);
    add(kRounded, 0);
    add(kGlyph, whiteTexture_);
    add(kTexture, RawImageTexture(madePictures[0]));
    add(kPremultipliedTexture, RawImageTexture(madePictures[1]));
    for (const auto& [file, sprite] : sprites_)
        if (sprite.texture) add(kTexture, sprite.texture);
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);  // as the shapes leave it for the world-space panels
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    const Mat4 pixel = glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    for (bool depth : {false, true}) {
        // As the overlay draws, then as world-space panels do.
        if (depth) glEnable(GL_DEPTH_TEST);
        glDepthMask(depth ? GL_FALSE : GL_TRUE);
        DrawSegment(warm, pixel);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The shapes: solid and see-through, culled and two-sided.
    scratch_.assign(3, Instance{});
    // Three instances: an opaque box, a see-through box (i == 1) and a quad (i == 2), which
    // together pass through the blend and culling branches of DrawInstances.
    std::vector<MeshDraw> shapes;
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Mat4 model = glm::scale(Mat4(1.0f), Vec3(0.0f));  // covers no pixel
        std::memcpy(scratch_[i].model, &model[0][0], sizeof scratch_[i].model);
        const int key = i == 2 ? kQuadKey : 0;
        shapes.push_back({&Mesh(key), i, 1, i == 1, key});
    }
    DrawInstances(shapes, pixel, Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 1.0f), false);
    // Waits for the GPU, so that the work ends here and does not spill into the first frame.
    glFinish();
    for (const auto& made : madePictures) {
        glDeleteTextures(1, &rawTextures_[made.get()].texture);
        rawTextures_.erase(made.get());
    }
    // Clears the counts of the warm-up draws and glyph-free quads, so they are not taken for a
    // frame's.
    stats_ = {};
}

void Renderer::EnsureTarget(int width, int height) {
    // The storage is kept while the size stays the same; a new size reallocates both buffers under
    // the same names and attaches them again.
    if (fbo_ && width == width_ && height == height_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colorRb_);
        glGenRenderbuffers(1, &depthRb_);
    }
    width_ = width;
    height_ = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Error("the frame buffer of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete");
}

// Builds a shape on first use and keeps it. The mirrored bit must be taken off the key first:
// 65536 is above kCapsuleKey and would be read as a capsule. Callers hold the returned address
// while further shapes are added, so the map must be of a kind that does not move its elements.
const GpuMesh& Renderer::Mesh(int key) {
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshData data;
    // Key 125 gives an aspect of 2.5.
    if (key >= kCapsuleKey) data = MakeCapsule(static_cast<float>(key - kCapsuleKey) / 10.0f);
    else if (key == 1) data = MakeCylinder();
    else if (key == 2) data = MakeSphere();
    else if (key == kQuadKey) data = MakeQuad();
    else data = MakeBox();
    // The instance's model matrix (2 to 5), normal matrix (6 to 8) and colour (9).
    return meshes_.emplace(key, UploadMesh(data, 2, 9)).first->second;
}

// Sorts the world's mesh renderers into opaque buckets, one per shape key, and a list of
// see-through instances, then lays both out in scratch_ with a MeshDraw for each run. It also
// fills particles_, so it must run before AddParticles.
void Renderer::DrawMeshes(engine::World& world, const engine::Camera& camera, const Mat4& viewProj) {
    // Buckets are emptied, not removed, so their vectors keep their memory and their mesh pointer
    // from frame to frame.
    for (auto& [key, b] : buckets_) {
        b.instances.clear();
        b.farDepth.clear();
    }
    transparent_.clear();
    particles_.clear();
    // Runs parallel to transparent_: entry i is the key of instance i, and the two are pushed
    // together.
    std::vector<int> transparentKeys;
    const Vec3 camPos = camera.transform().position();
    const Vec3 camFwd = camera.transform().forward();

    world.ForEachObject(
        [&](engine::GameObject& go) {
            for (engine::MeshRenderer* mr : go.GetComponents<engine::MeshRenderer>()) {
                if (!mr->enabled()) continue;
                // Read from the right: the unit shape is scaled to its size, moved by the offset
                // in the object's own space, then placed by the object. The offset is therefore
                // not scaled by `size`.
                const Mat4 model = go.transform().localToWorld() * glm::translate(Mat4(1.0f), mr->offset) *
                                   glm::scale(Mat4(1.0f), mr->size);
                int key = ShapeKey(mr->shape);
                if (key == kCapsuleKey) {
                    // The proportions are measured on the finished matrix, so the object's scale
                    // counts as well. A capsule 2 by 3 by 1 has across = 2 and along = 3, so
                    // aspect 1.5 rounds to 15 and the key becomes 115. One wider than it is high
                    // is clamped to 10, a sphere squeezed to the box.
                    const float across = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
                    const float along = glm::length(Vec3(model[1]));
                    const float aspect = across > 1e-6f ? along / across : 1.0f;
                    key += std::clamp(static_cast<int>(std::lround(aspect * 10.0f)), 10, 100);
                }
                Instance inst;
                std::memcpy(inst.model, &model[0][0], sizeof inst.model);
                glm::mat3 n(model);
                // A negative determinant means an odd number of mirrored axes: a scale of (-1, 1,
                // 1) gives -1, while (-1, -1, 1) gives 1 and is just a rotation. Quads need no
                // mirrored bucket, as they are not culled.
                const float det = glm::determinant(n);
                if (det < 0.0f && key != kQuadKey) key |= kMirrored;
                // The inverse transpose keeps normals upright under uneven scale. A shape
                // flattened to nothing on one axis has no inverse, so it keeps the identity
                // instead of dividing by zero.
                n = std::abs(det) > 1e-12f ? glm::inverseTranspose(n) : glm::mat3(1.0f);
                std::memcpy(inst.normal, &n[0][0], sizeof inst.normal);
                const Vec4 color = mr->material ? mr->material->color : Vec4(0.8f, 0.8f, 0.8f, 1.0f);
                std::memcpy(inst.color, &color[0], sizeof inst.color);
                ++stats_.meshes;
                // Anything this close to opaque goes the opaque way, which writes depth and needs
                // no sorting from far to near.
                if (color.a < 0.999f) {
                    // Distance along the view direction to the shape's centre, not to its nearest
                    // point; the see-through order rests on this one value.
                    const float depth = glm::dot(Vec3(model[3]) - camPos, camFwd);
                    transparent_.emplace_back(depth, inst);
                    transparentKeys.push_back(key);
                } else {
                    Bucket& b = buckets_[key];
                    if (!b.mesh) b.mesh = &Mesh(key & ~kMirrored);
                    b.instances.push_back(inst);
                    // Half the diagonal of the shape's box, the farthest a corner can lie from the
                    // centre. For axes of 2, 2 and 1 it is 0.5 * sqrt(9) = 1.5, so a box centred
                    // 10 ahead is ranked at 11.5. A large ground box therefore sorts late even
                    // when its centre is near.
                    const float reach = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) + glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                                         glm::dot(Vec3(model[2]), Vec3(model[2])));
                    b.farDepth.push_back(glm::dot(Vec3(model[3]) - camPos, camFwd) + reach);
                }
            }
            for (const engine::ParticleEffect* fx : go.GetComponents<engine::ParticleEffect>()) particles_.push_back(fx);
        },
        false);

    // One buffer for the frame: the opaque buckets, then the see-through ones from far to near.
    std::vector<MeshDraw> draws;
    scratch_.clear();
    // Near and small things first, so that the depth test spares the software renderer most of the
    // ground and the lot behind them: the boxes (which hold the big flat ones) last, each bucket ordered
    // by how far its shapes reach.
    std::vector<size_t> byReach;
    auto addBucket = [&](int key, Bucket& b) {
        if (b.instances.empty()) return;
        byReach.resize(b.instances.size());
        for (size_t i = 0; i < byReach.size(); ++i) byReach[i] = i;
        std::sort(byReach.begin(), byReach.end(), [&](size_t x, size_t y) { return b.farDepth[x] < b.farDepth[y]; });
        // The draw's first index is taken before the instances are appended, so the two statements
        // must keep this order.
        draws.push_back({b.mesh, scratch_.size(), b.instances.size(), false, key});
        for (size_t i : byReach) scratch_.push_back(b.instances[i]);
    };
    // Without the mirrored bit, key 0 is the box. Plain and mirrored boxes both fall to the second
    // loop.
    for (auto& [key, b] : buckets_)
        if ((key & ~kMirrored) != 0) addBucket(key, b);
    for (auto& [key, b] : buckets_)
        if ((key & ~kMirrored) == 0) addBucket(key, b);
    std::vector<size_t> order(transparent_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Farthest first, so that nearer colours blend over farther ones. The stable sort keeps shapes
    // at equal depth in the order of the walk, or they could swap from frame to frame.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return transparent_[a].first > transparent_[b].first; });
    for (size_t i : order) {
        // One draw per instance, because the order from far to near has to hold across different
        // shapes.
        draws.push_back({&Mesh(transparentKeys[i] & ~kMirrored), scratch_.size(), 1, true, transparentKeys[i]});
        scratch_.push_back(transparent_[i].second);
    }
    DrawInstances(draws, viewProj, camPos, camFwd, camera.orthographic);
}

// Draws runs of the instances lying in scratch_; `first` and `count` in a MeshDraw index that
// vector, so the two must be built together. Draws are taken in the order given, and the culling,
// blending and depth state is set anew for each.
void Renderer::DrawInstances(const std::vector<MeshDraw>& draws, const Mat4& viewProj, const Vec3& camPos, const Vec3& camFwd,
                             bool orthographic) {
    if (scratch_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = scratch_.size() * sizeof(Instance);
    // The buffer at least doubles when it is too small, so a slowly growing scene does not
    // reallocate each frame. Smaller frames reuse it and overwrite its start.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), scratch_.data());

    glUseProgram(meshProgram_);
    glUniformMatrix4fv(uMeshViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(uMeshLight_, 1, &kTowardLight[0]);
    glUniform3fv(uMeshCamPos_, 1, &camPos[0]);
    glUniform3fv(uMeshCamFwd_, 1, &camFwd[0]);
    glUniform1i(uMeshOrtho_, orthographic ? 1 : 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    for (const MeshDraw& d : draws) {
        // Faces turned away are skipped: the big boxes' undersides would otherwise cover the screen once
        // more. The view flips z, so an outward-wound face shows clockwise; mirrored shapes the other
        // way; quads are seen from both sides.
        if ((d.key & ~kMirrored) == kQuadKey) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace((d.key & kMirrored) ? GL_CCW : GL_CW);
        }
        if (d.blend) {
            glEnable(GL_BLEND);
            // See-through shapes are still tested against the opaque ones but leave no depth, so
            // one does not cut out another drawn after it.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(d.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // OpenGL 3.3 has no first-instance argument for a draw, so the attribute pointers are
        // moved to the run's first instance instead. A run with first = 5 starts five Instance
        // sizes into the buffer.
        const size_t base = d.first * sizeof(Instance);
        const GLsizei stride = sizeof(Instance);
        // An attribute holds at most four floats, so the model matrix takes one location per
        // column, 16 bytes apart; the normal matrix's columns below are 12 bytes apart.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, model) + c * 16));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, normal) + c * 12));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, color)));
        glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(d.count));
        ++stats_.drawCalls;
    }
    // Puts back the state that later steps count on: a depth mask left off would also stop glClear
    // from clearing the depth, and culling would drop interface quads by their winding.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

const Renderer::SpriteImage& Renderer::SpriteTexture(const std::filesystem::path& file) {
    if (auto it = sprites_.find(file); it != sprites_.end()) return it->second;
    std::string error;
    SpriteImage sprite;
    if (auto image = LoadImageFile(file, &error)) {
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The picture's top row is uploaded first, so v = 0 is its top edge. The texture
        // coordinates in AddGraphic are laid out for that.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        SetPictureSampling(true);
        sprite = {tex, image->width, image->height};
        ++stats_.pictureLoads;
    } else {
        // Drawn as a plain rectangle of its colour from now on; said once.
        engine::Log::Warning("sprite image not drawn: " + error);
    }
    return sprites_.emplace(file, sprite).first->second;
}

// Returns the GL texture for a picture the game makes itself, uploading it again when its version
// has changed. A missing picture, one without a size or one with too few pixels for its size gives
// 0, and the caller then draws no picture. The map is keyed by address and holds the data weakly,
// so it does not keep a picture alive.
GLuint Renderer::RawImageTexture(const std::shared_ptr<engine::TextureData>& data) {
    if (!data || data->width <= 0 || data->height <= 0 ||
        data->pixels.size() < static_cast<size_t>(data->width) * static_cast<size_t>(data->height) * 4u)
        return 0;
    RawTexture& raw = rawTextures_[data.get()];
    if (raw.data.lock() != data) {
        // A new texture at an address an old one had: start afresh.
        raw.data = data;
        raw.version = ~0ull;
    }
    if (!raw.texture) {
        glGenTextures(1, &raw.texture);
        glBindTexture(GL_TEXTURE_2D, raw.texture);
        SetPictureSampling(false);
    }
    if (raw.version != data->version) {
        glBindTexture(GL_TEXTURE_2D, raw.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // 0xAARRGGBB words read as BGRA bytes on any byte order with the reversed packed type.
        const bool words = data->format == engine::PixelFormat::PremultipliedArgb32;
        const GLenum format = words ? GL_BGRA : GL_RGBA;
        const GLenum type = words ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE;
        // An unchanged size overwrites the existing storage in place; a new size needs new
        // storage.
        if (raw.width != data->width || raw.height != data->height)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, format, type, data->pixels.data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, data->width, data->height, format, type, data->pixels.data());
        raw.width = data->width;
        raw.height = data->height;
        raw.version = data->version;
    }
    return raw.texture;
}

// Appends four vertices and counts them towards a draw. Quads stay in the order they come in,
// since later ones cover earlier ones, so just neighbours with the same texture and shader are
// merged.
void Renderer::AddQuad(Segment& seg, const Quad& q) {
    const GLuint tex = q.texture ? q.texture : whiteTexture_;
    const int quadIndex = static_cast<int>(seg.vertices.size() / 4);
    int shader = kFullShader;
    // A quad with a fill needs the full shader, as the small ones do not cut shapes. A grey solid
    // does as well, because the plain shader has no grey step, while those for glyphs and pictures
    // do.
    if (q.fillMethod == 0) {
        if (q.kind == kSolid && !q.grey) shader = kPlainShader;
        else if (q.kind == kGlyph) shader = kGlyphShader;
        else if (q.kind == kTexture) shader = kPictureShader;
    }
    // Three letters in a row make one draw of three quads; a solid rectangle between them would
    // make it three draws.
    if (seg.draws.empty() || seg.draws.back().texture != tex || seg.draws.back().shader != shader)
        seg.draws.push_back({tex, shader, quadIndex, 0});
    ++seg.draws.back().quads;
    // Bottom left, top left, top right, bottom right: the order of p and tex in a Quad, and the
    // one the index pattern in DrawSegment relies on.
    static constexpr float kLocal[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v{};
        v.x = q.p[i].x;
        v.y = q.p[i].y;
        v.z = q.p[i].z;
        v.lu = kLocal[i][0];
        v.lv = kLocal[i][1];
        v.tu = q.tex[i].x;
        v.tv = q.tex[i].y;
        v.r = q.color.r;
        v.g = q.color.g;
        v.b = q.color.b;
        v.a = q.color.a;
        v.sw = q.size.x;
        v.sh = q.size.y;
        v.kind = static_cast<float>(q.kind);
        v.radius = q.radius;
        v.fillMethod = static_cast<float>(q.fillMethod);
        v.fillAmount = q.fillAmount;
        v.fillOrigin = static_cast<float>(q.fillOrigin);
        v.fillClockwise = q.clockwise ? 1.0f : 0.0f;
        v.grey = q.grey ? 1.0f : 0.0f;
        seg.vertices.push_back(v);
    }
}

void Renderer::AddText(Segment& seg, const TextLook& text, const Mat4& toSpace, const engine::Rect& r, float pxPerUnit,
                       float alpha) {
    // A pxPerUnit of 0 is how PixelsPerUnit reports text that has no size on the screen.
    if (!fonts_.loaded() || text.text.empty() || text.fontSize <= 0 || pxPerUnit <= 0.0f) return;
    TextStyle base;
    base.color = text.color;
    base.bold = text.bold;
    base.size = static_cast<float>(text.fontSize);
    const std::vector<TextRun> runs = ParseRichText(text.text, base, text.richText);
    // The layout works in the rectangle's own units, and pxPerUnit is used below just for the
    // raster size, so line breaks do not depend on the window or the distance.
    const TextLayout layout = LayoutText(runs, fonts_, r.width, r.height, text.alignment);
    auto at = [&](float x, float y) { return Vec3(toSpace * Vec4(r.x + x, r.y + y, 0.0f, 1.0f)); };
    for (const PlacedGlyph& g : layout.glyphs) {
        const float onScreen = g.size * pxPerUnit;
        // Letters under one pixel high would cost atlas space for nothing visible.
        if (onScreen < 1.0f) continue;
        const int raster = std::clamp(static_cast<int>(std::lround(onScreen)), 1, GlyphAtlas::kMaxPixelSize);
        const AtlasGlyph* found = atlas_.Get(fonts_, g.face, g.glyph, raster);
        if (!found || found->empty()) continue;
        const AtlasGlyph ag = *found;
        // Size 14 at 1.5 pixels per unit is rasterised at 21, and k = 14 / 21 brings the bitmap
        // back to 14 units. Size 200 at 1 pixel per unit is clamped to 160, and k = 1.25 stretches
        // it.
        const float k = g.size / static_cast<float>(raster);  // units per raster pixel
        const float x0 = g.x + static_cast<float>(ag.x0) * k, x1 = g.x + static_cast<float>(ag.x1) * k;
        // The bitmap's box counts y downwards and the layout upwards, hence the subtraction: y0 =
        // -10 with k = 1 puts the top 10 units above the baseline.
        const float yTop = g.baseline - static_cast<float>(ag.y0) * k, yBottom = g.baseline - static_cast<float>(ag.y1) * k;
        // Italic leans the letter by shifting its top.
        const float lean = g.italic ? 0.2f : 0.0f;
        // A point 10 units above the baseline moves 2 to the right and one below it moves left, so
        // the letter leans about its pen position.
        const float shiftTop = lean * (yTop - g.baseline), shiftBottom = lean * (yBottom - g.baseline);
        Quad q;
        q.p[0] = at(x0 + shiftBottom, yBottom);
        q.p[1] = at(x0 + shiftTop, yTop);
        q.p[2] = at(x1 + shiftTop, yTop);
        q.p[3] = at(x1 + shiftBottom, yBottom);
        q.tex[0] = {ag.u0, ag.v1};
        q.tex[1] = {ag.u0, ag.v0};
        q.tex[2] = {ag.u1, ag.v0};
        q.tex[3] = {ag.u1, ag.v1};
        // `alpha` replaces the text colour's own alpha for ordinary letters. A colour from a tag
        // keeps its own alpha, multiplied by it, so tagged letters fade with the rest.
        q.color = g.colorFromTag ? Vec4(Vec3(g.color), g.color.a * alpha) : Vec4(Vec3(text.color), alpha);
        q.kind = kGlyph;
        q.grey = text.grey;
        q.texture = whiteTexture_;
        AddQuad(seg, q);
        ++stats_.glyphs;
    }
}

// Turns one interface element into quads in the world or the overlay segment, depending on its
// canvas. `alpha` is used in place of the graphic's own, so it must already contain it.
void Renderer::AddGraphic(const engine::Camera* camera, const engine::Graphic& graphic, float alpha) {
    if (alpha <= 0.0f) return;
    const engine::RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    const engine::Canvas* canvas = graphic.canvas();
    // An element without a canvas counts as overlay. One on a world canvas cannot be placed
    // without a camera and is dropped.
    const bool overlay = !canvas || canvas->isOverlay();
    if (!overlay && !camera) return;
    Segment& seg = overlay ? overlayUi_ : worldUi_;
    const engine::Rect r = rt->rect();
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const Mat4& toSpace = graphic.transform().localToWorld();
    auto at = [&](float x, float y) { return Vec3(toSpace * Vec4(x, y, 0.0f, 1.0f)); };
    const bool grey = engine::Button::IsSwitchedOff(graphic.gameObject());

    if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
        ++stats_.graphics;
        const TextLook look{text->text, text->fontSize, text->bold, text->richText, text->alignment, text->color, grey};
        AddText(seg, look, toSpace, r, PixelsPerUnit(toSpace, camera, r, overlay), alpha);
        return;
    }

    Quad q;
    engine::Rect box = r;
    q.color = Vec4(Vec3(graphic.color), alpha);
    q.grey = grey;
    // Corners in the order bottom left, top left, top right, bottom right; v = 1 is the bottom
    // because textures hold their top row first.
    q.tex[0] = {0, 1};
    q.tex[1] = {0, 0};
    q.tex[2] = {1, 0};
    q.tex[3] = {1, 1};
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        if (const engine::Sprite* sprite = image->sprite) {
            switch (sprite->shape) {
                case engine::SpriteShape::Rect: break;
                case engine::SpriteShape::Rounded:
                    q.kind = kRounded;
                    q.radius = sprite->radius;
                    break;
                case engine::SpriteShape::Circle: q.kind = kEllipse; break;
                case engine::SpriteShape::Image:
                    // A picture that could not be loaded has texture 0 and leaves the quad's kind
                    // alone, as the Rect case does.
                    if (const SpriteImage& tex = SpriteTexture(sprite->file); tex.texture) {
                        q.kind = kTexture;
                        q.texture = tex.texture;
                        if (image->preserveAspect) {
                            const int w = tex.width, h = tex.height;
                            if (w > 0 && h > 0) {
                                // The picture is fitted inside the rectangle and centred. A
                                // 200x100 picture has aspect 2; in a 100x100 box it becomes 100
                                // wide and 50 high, with y moved up by 25.
                                const float imageAspect = static_cast<float>(w) / static_cast<float>(h);
                                const float boxAspect = r.width / r.height;
                                if (imageAspect > boxAspect) {
                                    const float hgt = r.width / imageAspect;
                                    box = engine::Rect(r.x, r.y + (r.height - hgt) * 0.5f, r.width, hgt);
                                } else {
                                    const float wid = r.height * imageAspect;
                                    box = engine::Rect(r.x + (r.width - wid) * 0.5f, r.y, wid, r.height);
                                }
                            }
                        }
                    }
                    break;
            }
        }
        if (image->type == engine::ImageType::Filled) {
            if (image->fillAmount() <= 0.0f) return;
            // The engine's methods are shifted by one, because 0 means no fill in the quad. The
            // shader then cuts along x for 1, along y for 2 and by angle round the centre for 3.
            q.fillMethod = static_cast<int>(image->fillMethod) + 1;
            q.fillAmount = image->fillAmount();
            q.fillOrigin = image->fillOrigin;
            q.clockwise = image->fillClockwise;
        }
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(&graphic)) {
        if (GLuint tex = RawImageTexture(raw->texture)) {
            q.kind = raw->texture->format == engine::PixelFormat::PremultipliedArgb32 ? kPremultipliedTexture : kTexture;
            q.texture = tex;
            // The uv rectangle counts from the bottom; the texture's rows are stored top first.
            const engine::Rect& uv = raw->uvRect;
            q.tex[0] = {uv.xMin(), 1.0f - uv.yMin()};
            q.tex[1] = {uv.xMin(), 1.0f - uv.yMax()};
            q.tex[2] = {uv.xMax(), 1.0f - uv.yMax()};
            q.tex[3] = {uv.xMax(), 1.0f - uv.yMin()};
        }
    } else {
        return;  // a graphic this front end does not know
    }
    // Taken from the fitted box, not the element's rectangle: the shader measures corners and
    // circles in these units.
    q.size = box.size();
    q.p[0] = at(box.xMin(), box.yMin());
    q.p[1] = at(box.xMin(), box.yMax());
    q.p[2] = at(box.xMax(), box.yMax());
    q.p[3] = at(box.xMax(), box.yMin());
    if (overlay && HidesTheFrame(q)) {
        // A fade at its darkest (the first frame of a level shows every window before their scripts
        // shut them): what it covers is not drawn, some 40 ms of the software renderer's time.
        overlayUi_.vertices.clear();
        overlayUi_.draws.clear();
        worldUi_.vertices.clear();
        worldUi_.draws.clear();
        frameHidden_ = true;
    }
    // After a clearing above, this quad is the first of the overlay, and later elements are drawn
    // over it as usual.
    AddQuad(seg, q);
    ++stats_.graphics;
}

// True for one opaque, plain rectangle over the whole frame. Other kinds are refused because
// rounded corners or a picture's alpha could show what lies behind, and a fill may leave part of
// the box open. The corners must already be in frame pixels, so it is asked for overlay quads.
bool Renderer::HidesTheFrame(const Quad& q) const {
    if (q.kind != kSolid || q.grey || q.fillMethod != 0 || !(q.color.a >= 1.0f)) return false;
    float x0 = q.p[0].x, x1 = q.p[0].x, y0 = q.p[0].y, y1 = q.p[0].y;
    for (const Vec3& p : q.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Square to the frame, and covering all of it.
    for (const Vec3& p : q.p)
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    // In a 720x1280 frame, corners from (0, 0) to (720, 1280) pass, while a right edge at 719.5
    // does not.
    return x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(frameWidth_) && y1 >= static_cast<float>(frameHeight_);
}

// Appends to worldUi_, which BuildInterface clears, so it has to run after that; particles are
// then drawn over the world's panels. It uses the effects DrawMeshes found in the same frame.
void Renderer::AddParticles(const engine::Camera& camera) {
    const Vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const engine::ParticleEffect* fx : particles_) {
        if (!fx->enabled() || !fx->isPlaying()) continue;
        const float t = std::clamp(fx->progress(), 0.0f, 1.0f);
        const Vec3 scale = fx->transform().lossyScale();
        // The size runs linearly from start to end and takes the largest axis of the object's
        // scale. From 1 to 3 at half progress gives 2, and a scale of (1, 2, 1) makes it 4.
        const float size = (fx->startSize + (fx->endSize - fx->startSize) * t) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (!(size > 0.0f)) continue;
        // A disc that grows and fades: the burst as a simple shape.
        const Vec3 c = fx->transform().position();
        const Vec3 h = right * (size * 0.5f), v = up * (size * 0.5f);
        Quad q;
        // The disc's square is spanned by the camera's right and up directions, so it faces the
        // view from anywhere.
        q.p[0] = c - h - v;
        q.p[1] = c - h + v;
        q.p[2] = c + h + v;
        q.p[3] = c + h - v;
        q.kind = kEllipse;
        q.size = {size, size};
        q.color = Vec4(Vec3(fx->color), fx->color.a * (1.0f - t));
        AddQuad(worldUi_, q);
        ++stats_.particles;
    }
}

// Adds the advert cover, the banner and the notice to the overlay. BuildInterface calls it after
// the world's elements, so they lie on top. A visible cover hides the other two.
void Renderer::AddCover(const CoverState& cover) {
    if (!cover.visible && !cover.banner && cover.notice.empty()) return;
    const auto w = static_cast<float>(frameWidth_), h = static_cast<float>(frameHeight_);
    auto rect = [&](float x, float y, float rw, float rh, Vec4 color, int kind, float radius) {
        Quad q;
        q.p[0] = {x, y, 0};
        q.p[1] = {x, y + rh, 0};
        q.p[2] = {x + rw, y + rh, 0};
        q.p[3] = {x + rw, y, 0};
        q.color = color;
        q.kind = kind;
        q.radius = radius;
        q.size = {rw, rh};
        AddQuad(overlayUi_, q);
    };
    // Sizes are given for a frame whose shorter side is 720: there a unit is one pixel, at 1080 it
    // is 1.5.
    const float unit = std::min(w, h) / 720.0f;
    // The cover's texts go through the same layout as the interface's, on a bare transform.
    auto label = [&](const std::string& s, float x, float y, float bw, float bh, int size, bool bold, Vec4 color = Vec4(1.0f)) {
        // Rich text is off here, so tags in a title or notice are shown as they are written.
        const TextLook t{s, size, bold, false, engine::TextAnchor::MiddleCenter, color};
        AddText(overlayUi_, t, glm::translate(Mat4(1.0f), Vec3(x, y, 0.0f)), engine::Rect(0, 0, bw, bh), 1.0f, 1.0f);
    };
    if (cover.banner && !cover.visible) {
        const engine::Rect b = CoverBanner(frameWidth_, frameHeight_, cover.bannerAtTop);
        rect(b.x, b.y, b.width, b.height, Vec4(0.96f, 0.96f, 0.93f, 1.0f), kSolid, 0);
        label("Advert", b.x, b.y, b.width, b.height, static_cast<int>(std::max(12.0f, b.height * 0.36f)), true,
              Vec4(0.25f, 0.25f, 0.3f, 1.0f));
    }
    if (!cover.notice.empty() && !cover.visible) {
        // Over the HUD, below a top banner's strip: the player must see it, the game goes on.
        const float lineH = 44.0f * unit;
        const float top = cover.banner && cover.bannerAtTop ? CoverBanner(frameWidth_, frameHeight_, true).y : h;
        rect(0, top - lineH, w, lineH, Vec4(0.72f, 0.11f, 0.11f, 0.92f), kSolid, 0);
        label(cover.notice, 0, top - lineH, w, lineH, static_cast<int>(24 * unit), true);
    }
    if (!cover.visible) return;
    rect(0, 0, w, h, Vec4(0.07f, 0.08f, 0.12f, 1.0f), kSolid, 0);
    const float panelW = w * 0.8f, panelH = 360.0f * unit;
    rect((w - panelW) * 0.5f, (h - panelH) * 0.5f, panelW, panelH, Vec4(0.2f, 0.24f, 0.34f, 1.0f), kRounded, 32.0f * unit);

    // The title takes the box above the middle of the panel and the countdown the one below it.
    // With a unit of 1 in a frame 1280 high, the title spans 640 to 784 and the number 496 to 640.
    label(cover.title.empty() ? "Advert" : cover.title, (w - panelW) * 0.5f, h * 0.5f, panelW, panelH * 0.4f,
          static_cast<int>(56 * unit), true);
    if (cover.secondsLeft >= 0.0) {
        // Rounded up, so 4.2 shows 5 and 0 appears when the time is over. The tiny subtraction
        // keeps 3.0000000001 from showing 4. A negative secondsLeft shows no number.
        const int left = static_cast<int>(std::ceil(cover.secondsLeft - 1e-9));
        label(std::to_string(std::max(0, left)), (w - panelW) * 0.5f, h * 0.5f - panelH * 0.4f, panelW, panelH * 0.4f,
              static_cast<int>(72 * unit), false);
    }
    if (cover.closable) {
        const engine::Rect b = CoverCloseButton(frameWidth_, frameHeight_);
        rect(b.x, b.y, b.width, b.height, Vec4(1.0f, 1.0f, 1.0f, 0.9f), kEllipse, 0);
        // The cross: two thin bars.
        const Vec2 c = b.center();
        const float len = b.width * 0.5f, thick = std::max(2.0f, b.width * 0.09f);
        for (float angle : {45.0f, -45.0f}) {
            // The bar is built around the origin, turned and then moved to the button's centre, so
            // both bars cross there.
            const Mat4 m = glm::rotate(glm::translate(Mat4(1.0f), Vec3(c, 0.0f)), glm::radians(angle), Vec3(0, 0, 1));
            auto p = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
            Quad q;
            q.p[0] = p(-len * 0.5f, -thick * 0.5f);
            q.p[1] = p(-len * 0.5f, thick * 0.5f);
            q.p[2] = p(len * 0.5f, thick * 0.5f);
            q.p[3] = p(len * 0.5f, -thick * 0.5f);
            q.color = Vec4(0.1f, 0.1f, 0.12f, 1.0f);
            q.kind = kRounded;
            q.radius = thick * 0.5f;
            q.size = {len, thick};
            AddQuad(overlayUi_, q);
        }
    }
}

// Fills both segments for the frame and decides frameHidden_, so it runs before the scene is
// drawn. Whatever it collects is reset at the start of a pass, or a second pass would add the
// elements twice.
void Renderer::BuildInterface(engine::World& world, const engine::Camera* camera, const CoverState& cover) {
    // A glyph atlas that filled up and started over mid-frame leaves earlier quads pointing at old
    // glyphs: lay the frame out once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t generation = atlas_.generation();
        worldUi_.vertices.clear();
        worldUi_.draws.clear();
        overlayUi_.vertices.clear();
        overlayUi_.draws.clear();
        frameHidden_ = false;
        stats_.graphics = stats_.glyphs = stats_.particles = 0;
        world.ui().ForEachGraphic([&](const engine::Graphic& g, const engine::Rect&, float alpha) { AddGraphic(camera, g, alpha); });
        AddCover(cover);
        // An unchanged generation means that the glyphs placed in this pass are still where their
        // quads point.
        if (atlas_.generation() == generation) break;
    }
}

// Uploads a segment and plays back its draws in order. Blending and the depth test are the
// caller's to set, since the same code serves the world's panels and the overlay.
void Renderer::DrawSegment(const Segment& seg, const Mat4& viewProj) {
    if (seg.vertices.empty()) return;
    const size_t quads = seg.vertices.size() / 4;
    // Bound before the index buffer below, as that binding goes into whichever vertex array is
    // bound.
    glBindVertexArray(uiVao_);
    if (quads > uiQuadCapacity_) {
        uiQuadCapacity_ = std::max(quads, uiQuadCapacity_ * 2);
        std::vector<std::uint32_t> idx;
        idx.reserve(uiQuadCapacity_ * 6);
        // Quad i uses vertices 4i to 4i + 3, so quad 2 becomes 8, 9, 10 and 8, 10, 11. The pattern
        // does not depend on content and is rebuilt just when the capacity grows.
        for (std::uint32_t i = 0; i < uiQuadCapacity_; ++i)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(i * 4 + k);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiQuadCapacity_ * 4 * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // Orphan the buffer: the world's segment may still be in flight when the overlay's is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiQuadCapacity_ * 4 * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(seg.vertices.size() * sizeof(UiVertex)), seg.vertices.data());
    for (int shader = 0; shader < kUiShaders; ++shader) {
        glUseProgram(uiPrograms_[shader]);
        glUniformMatrix4fv(uUiViewProj_[shader], 1, GL_FALSE, &viewProj[0][0]);
    }
    // The loop above leaves its last program in use, and this must name the same one, or the first
    // draw could skip its glUseProgram.
    GLuint current = uiPrograms_[kUiShaders - 1];
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    // Back to unit 0, so that the binds below, and uploads in later frames, do not replace the
    // atlas on unit 1.
    glActiveTexture(GL_TEXTURE0);
    for (const UiDraw& d : seg.draws) {
        const GLuint program = uiPrograms_[d.shader];
        if (program != current) {
            glUseProgram(program);
            current = program;
        }
        glBindTexture(GL_TEXTURE_2D, d.texture);
        // Six indices of four bytes per quad: a draw of 2 quads from quad 3 reads 12 indices
        // starting at byte 72.
        glDrawElements(GL_TRIANGLES, d.quads * 6, GL_UNSIGNED_INT, Offset(static_cast<size_t>(d.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
}

// Draws at the world's own screen size into the renderer's framebuffer, the one ReadPixels reads.
// That framebuffer stays bound afterwards.
void Renderer::Draw(engine::World& world, const CoverState& cover) {
    const int w = std::max(1, world.screenWidth()), h = std::max(1, world.screenHeight());
    EnsureTarget(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glDisable(GL_SCISSOR_TEST);
    DrawFrame(world, cover, FitRect{0, 0, w, h, 1.0f});
}

// Draws straight into the window's framebuffer, scaled into a rectangle of the frame's shape.
// ReadPixels does not see this frame.
void Renderer::DrawToWindow(engine::World& world, int windowWidth, int windowHeight, const CoverState& cover) {
    const int w = std::max(1, world.screenWidth()), h = std::max(1, world.screenHeight());
    const FitRect fit = FitInto(w, h, windowWidth, windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    if (fit.width <= 0 || fit.height <= 0) return;  // minimised
    // The bars around the frame; a window of the frame's own shape has none.
    const bool bars = fit.x > 0 || fit.y > 0 || fit.width < windowWidth || fit.height < windowHeight;
    if (bars) {
        glViewport(0, 0, windowWidth, windowHeight);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The scissor keeps the frame's clear off the bars; the viewport keeps its shapes inside. Without
    // bars there is no scissor at all: the software renderer then sets up every triangle the cheaper way.
    if (bars) {
        glScissor(fit.x, fit.y, fit.width, fit.height);
        glEnable(GL_SCISSOR_TEST);
    }
    DrawFrame(world, cover, fit);
}

void Renderer::DrawFrame(engine::World& world, const CoverState& cover, const FitRect& area) {
    stats_ = {};
    const int w = std::max(1, world.screenWidth()), h = std::max(1, world.screenHeight());
    frameWidth_ = w;
    frameHeight_ = h;
    glViewport(area.x, area.y, area.width, area.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the masks, so colour and depth writes must be on before it.
    glDepthMask(GL_TRUE);

    // Without a main camera the background is black and just the overlay is drawn.
    const engine::Camera* camera = engine::Camera::Main(world);
    const Vec4 bg = camera ? camera->backgroundColor : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The frame is always opaque: screenshots and the window show the same thing.
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scissor was needed for the clear alone; from here on the viewport bounds the drawing.
    glDisable(GL_SCISSOR_TEST);
    // Blending keeps the frame's alpha at 1, or glyph edges would come out see-through in screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);

    // The interface first: a fade over all of it leaves the scene undrawn.
    frameHidden_ = false;
    BuildInterface(world, camera, cover);
    Mat4 viewProj(1.0f);
    if (camera) {
        // The proportions come from the world's screen size, not from `area`, whose sides are
        // rounded to whole pixels.
        viewProj = camera->ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * camera->ViewMatrix();
        if (!frameHidden_) {
            DrawMeshes(world, *camera, viewProj);
            AddParticles(*camera);  // the effects the meshes' walk found
        }
    }

    // Textures of raw images that are gone.
    for (auto it = rawTextures_.begin(); it != rawTextures_.end();) {
        if (it->second.data.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = rawTextures_.erase(it);
        } else {
            ++it;
        }
    }

    glEnable(GL_BLEND);
    if (camera && !worldUi_.vertices.empty()) {
        // World-space panels and effects belong to the scene: hidden behind what stands in front of them.
        glEnable(GL_DEPTH_TEST);
        // Panels and particles are tested against the scene but write no depth, so their
        // transparent parts do not hide what is drawn after them.
        glDepthMask(GL_FALSE);
        DrawSegment(worldUi_, viewProj);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_DEPTH_TEST);
    // One unit is one frame pixel, with the origin at the bottom left; the viewport stretches this
    // to the area on the window.
    DrawSegment(overlayUi_, glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f));
    glDisable(GL_BLEND);
}

// Returns the last frame drawn by Draw, or an empty picture if there was none yet. The read
// binding is put back afterwards, so calling it between frames does not redirect other reads.
ImageRgba Renderer::ReadPixels() const {
    ImageRgba image;
    if (!fbo_) return image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows are packed without padding, matching the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL counts rows from the bottom; images from the top.
    const size_t row = static_cast<size_t>(width_) * 4u;
    std::vector<std::uint8_t> tmp(row);
    // Rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 change places, then 1
    // and 3, and the middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &image.pixels[static_cast<size_t>(y) * row];
        std::uint8_t* b = &image.pixels[static_cast<size_t>(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return image;
}

}  // namespace frontend
