#pragma once
// Draws what a world holds: the main camera's view of every MeshRenderer (material colour, one light),
// playing particle effects as discs, world-space canvases, then the overlay canvases in draw order, and
// last an advert's cover when one shows.
//
// Headless runs and screenshots draw into our own RGBA8 + depth framebuffer, so that they give the same
// pixels on every machine. The window is drawn straight into its own framebuffer, scaled to fit: a copy
// of the frame into it would be one more full-screen pass for the software renderer in every frame.
// The window's pixels may differ from our framebuffer's by a few levels; screenshots of a windowed run
// are drawn once more into our own.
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
#include "frontend/Meshes.h"

namespace engine {
class Assets;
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
    int pictureLoads = 0;  // sprite pictures read and uploaded during the frame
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

    // Reads and uploads every sprite picture of the catalogue now. The first upload also makes the driver
    // build its mipmap code, a stall of 100 ms on the software renderer: better before play than in it.
    void Preload(engine::Assets& assets);

    // One frame at the world's screen size, into our own framebuffer.
    void Draw(engine::World& world, const CoverState& cover = {});
    // One frame into the window's framebuffer (0) of the given size: scaled to fit and centred, with
    // black bars (viewport and scissor). The window needs a depth buffer.
    void DrawToWindow(engine::World& world, int windowWidth, int windowHeight, const CoverState& cover = {});
    // The last frame Draw made, top row first.
    ImageRgba ReadPixels() const;

    const FrameStats& stats() const { return stats_; }
    const std::string& glRenderer() const { return glRenderer_; }

private:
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
        float fillOrigin, fillClockwise, grey;
    };
    struct UiDraw {
        GLuint texture;
        int shader;  // a UiShader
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
        bool grey = false;  // part of a switched-off button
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
    // Draws into the bound framebuffer, the frame filling `area`; a scissor set for its clear is lifted
    // after it.
    void DrawFrame(engine::World& world, const CoverState& cover, const FitRect& area);
    const GpuMesh& Mesh(int key);
    void DrawMeshes(engine::World& world, const engine::Camera& camera, const engine::Mat4& viewProj);
    // A run of instances of one mesh, from scratch_.
    struct MeshDraw {
        const GpuMesh* mesh;
        size_t first, count;
        bool blend;
        int key;
    };
    // Uploads scratch_ and draws the runs.
    void DrawInstances(const std::vector<MeshDraw>& draws, const engine::Mat4& viewProj, const engine::Vec3& camPos,
                       const engine::Vec3& camFwd, bool orthographic);
    void BuildInterface(engine::World& world, const engine::Camera* camera, const CoverState& cover);
    void AddGraphic(const engine::Camera* camera, const engine::Graphic& graphic, float alpha);
    // An opaque rectangle of one colour over the whole frame: nothing drawn before it shows.
    bool HidesTheFrame(const Quad& q) const;
    // What a text element shows; the cover's labels use it too, without an element.
    struct TextLook {
        std::string_view text;
        int fontSize;
        bool bold;
        bool richText;
        engine::TextAnchor alignment;
        engine::Vec4 color;
        bool grey = false;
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
    int width_ = 0, height_ = 0;              // our framebuffer's
    int frameWidth_ = 0, frameHeight_ = 0;    // the frame being drawn
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    // The interface's shaders, from the cheapest: one colour, a glyph, a picture, and the full one
    // (rounded shapes, fills, and whatever is switched off but a glyph or a picture).
    enum UiShader { kPlainShader, kGlyphShader, kPictureShader, kFullShader, kUiShaders };
    GLuint meshProgram_ = 0;
    GLuint uiPrograms_[kUiShaders] = {};
    GLint uUiViewProj_[kUiShaders] = {-1, -1, -1, -1};
    GLint uMeshViewProj_ = -1, uMeshLight_ = -1, uMeshCamPos_ = -1, uMeshCamFwd_ = -1, uMeshOrtho_ = -1;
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
    bool frameHidden_ = false;  // under such a rectangle this frame
};

}  // namespace frontend
