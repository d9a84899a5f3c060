#pragma once
// Draws what a world holds into our own RGBA8 + depth framebuffer: the main camera's view of every
// MeshRenderer (material colour, one light), playing particle effects as discs, world-space canvases,
// then the overlay canvases in draw order, and last an advert's cover when one shows. The window, the
// headless run and screenshots all read that framebuffer, so they see the same pixels.
//
// Needs a current OpenGL 3.3 core context (an SDL window or EGL, see HeadlessContext.h).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Cover.h"
#include "frontend/Font.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Gl.h"
#include "frontend/Image.h"

namespace engine {
class Camera;
class Graphic;
class ParticleEffect;
class Text;
class World;
struct TextureData;
}  // namespace engine

namespace frontend {

struct FrameStats {
    int meshes = 0;     // MeshRenderers drawn
    int particles = 0;  // particle effects drawn
    int graphics = 0;   // interface elements drawn
    int glyphs = 0;
    int drawCalls = 0;
};

// Where a frame lies inside a target of another size: scaled to fit, centred, bars around it.
struct FitRect {
    int x = 0, y = 0, width = 0, height = 0;  // in target pixels, origin bottom left
    float scale = 1.0f;
};
FitRect FitInto(int frameWidth, int frameHeight, int targetWidth, int targetHeight);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and loads the fonts (from the asset folder's fonts/ or the system's). False
    // with a message when the context cannot draw; a missing font only leaves texts out (logged once).
    bool Init(const std::filesystem::path& assetRoot, std::string* error);

    // One frame at the world's screen size.
    void Draw(engine::World& world, const CoverState& cover = {});
    // Copies the last frame into the bound draw framebuffer (0: the window's) of the given size.
    void Present(int targetWidth, int targetHeight);
    // The last frame, top row first.
    ImageRgba ReadPixels() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const FrameStats& stats() const { return stats_; }
    const std::string& glRenderer() const { return glRenderer_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
    };
    struct Bucket {
        const GpuMesh* mesh = nullptr;
        std::vector<Instance> instances;
        std::vector<float> farDepth;  // how far the instance reaches from the camera
    };
    struct UiVertex {
        float x, y, z;
        float lu, lv;
        float tu, tv;
        float r, g, b, a;
        float sw, sh;
        float kind, radius, fillMethod, fillAmount;
        float fillOrigin, fillClockwise;
    };
    struct UiDraw {
        GLuint texture;
        bool plain;  // a rectangle of one colour: the cheap shader
        int firstQuad;
        int quads;
    };
    // One quad of the interface: four corners (bottom left, top left, top right, bottom right).
    struct Quad {
        engine::Vec3 p[4];
        engine::Vec2 tex[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
        engine::Vec4 color{1.0f};
        engine::Vec2 size{1.0f, 1.0f};
        int kind = 0;
        float radius = 0.0f;
        int fillMethod = 0;
        float fillAmount = 1.0f;
        int fillOrigin = 0;
        bool clockwise = true;
        GLuint texture = 0;
    };
    struct Segment {
        std::vector<UiVertex> vertices;
        std::vector<UiDraw> draws;
    };
    struct RawTexture {
        std::weak_ptr<engine::TextureData> data;
        GLuint texture = 0;
        std::uint64_t version = ~0ull;
        int width = 0, height = 0;
    };
    struct SpriteImage {
        GLuint texture = 0;
        int width = 0, height = 0;
    };

    void EnsureTarget(int width, int height);
    const GpuMesh& Mesh(int key);
    void DrawMeshes(engine::World& world, const engine::Camera& camera, const engine::Mat4& viewProj);
    void BuildInterface(engine::World& world, const engine::Camera* camera, const CoverState& cover);
    void AddGraphic(const engine::Camera* camera, const engine::Graphic& graphic, float alpha);
    // What a text element shows; the cover's labels use it too, without an element.
    struct TextLook {
        std::string_view text;
        int fontSize;
        bool bold;
        bool richText;
        engine::TextAnchor alignment;
        engine::Vec4 color;
    };
    void AddText(Segment& seg, const TextLook& text, const engine::Mat4& toSpace, const engine::Rect& rect,
                 float pxPerUnit, float alpha);
    void AddParticles(const engine::Camera& camera);
    void AddCover(const CoverState& cover);
    void AddQuad(Segment& seg, const Quad& q);
    void DrawSegment(const Segment& seg, const engine::Mat4& viewProj);
    const SpriteImage& SpriteTexture(const std::filesystem::path& file);
    GLuint RawImageTexture(const std::shared_ptr<engine::TextureData>& data);

    std::filesystem::path assetRoot_;
    std::string glRenderer_;
    int width_ = 0, height_ = 0;
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint meshProgram_ = 0, uiProgram_ = 0, plainProgram_ = 0;
    GLint uMeshViewProj_ = -1, uMeshLight_ = -1, uMeshCamPos_ = -1, uMeshCamFwd_ = -1, uMeshOrtho_ = -1;
    GLint uUiViewProj_ = -1, uPlainViewProj_ = -1;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    size_t uiQuadCapacity_ = 0;
    GLuint whiteTexture_ = 0;
    std::map<int, GpuMesh> meshes_;
    std::map<int, Bucket> buckets_;
    std::vector<std::pair<float, Instance>> transparent_;
    std::vector<Instance> scratch_;
    Segment worldUi_, overlayUi_;
    FontSet fonts_;
    GlyphAtlas atlas_;
    // The particle effects of the frame, in scene order; DrawMeshes' walk collects them.
    std::vector<const engine::ParticleEffect*> particles_;
    std::map<std::filesystem::path, SpriteImage> sprites_;
    std::unordered_map<const engine::TextureData*, RawTexture> rawTextures_;
    FrameStats stats_;
};

}  // namespace frontend
