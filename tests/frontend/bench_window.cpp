// The frame of level 14, the busiest, in a 720 x 1280 window (run it under Xvfb: xvfb-run -a -s
// "-screen 0 1280x1400x24"), two ways, each frame drawn, shown and waited for:
//   BM_WindowPath        the game's renderer straight into the window, as the desktop game draws;
//   BM_WindowPathWithoutInterface  the same with the screen-space interface switched off;
//   BM_PlainInstanced    a plain instanced OpenGL 3.3 program drawing the same shapes straight into the
//                        window: one mesh per shape, one instanced draw per shape, one light per vertex,
//                        back faces culled, no interface.
// The three run interleaved in random order and repeated, since the machine is shared; the end prints the
// load and the ratio of the medians. Flags of Google Benchmark override the defaults set here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "frontend/Gl.h"
#include "frontend/GlWindow.h"
#include "frontend/Meshes.h"
#include "frontend/Renderer.h"

namespace {

constexpr int kLevel = 14;

// The level under test, started as a game would: project context first, then the scene. The scene
// is loaded only if the context started, and either failure ends the program with its message.
struct Game {
    std::unique_ptr<engine::Container> container = std::make_unique<engine::Container>();
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    Game() {
        std::string error;
        if (!engine::ProjectContext::Start(*world, *container, "ProjectContext", 0, &error) ||
            !world->LoadSceneNow(kLevel, &error)) {
            std::fprintf(stderr, "level %d: %s\n", kLevel, error.c_str());
            std::exit(1);
        }
        // No benchmark steps the world after this, so every timed frame shows the same moment of
        // the level.
        world->RunFor(0.5);  // past the fade in, passengers queued
    }
    ~Game() {
        // The world goes before the container. Reverse member order would give the same, but
        // spelled out here it survives a reordering of the members.
        world.reset();
        container.reset();
    }
};

// One window, one context and one level for both benchmarks.
struct Stage {
    std::unique_ptr<frontend::GlWindow> window;
    std::unique_ptr<Game> game;
    std::unique_ptr<frontend::Renderer> renderer;
    int width = 0, height = 0;
};

Stage& TheStage() {
    // Built once, by whichever benchmark runs first, and shared by the rest. The Stage is never
    // deleted, so its window, world and renderer are not torn down at exit.
    static Stage* stage = [] {
        auto* s = new Stage();
        std::string error;
        // The window comes first because it brings the OpenGL context that the renderer's Init and
        // all later GL calls need.
        s->window = frontend::GlWindow::Open("vosk window benchmark", 720, 1280, &error);
        if (!s->window) {
            std::fprintf(stderr, "%s (run under xvfb-run)\n", error.c_str());
            std::exit(1);
        }
        // The size in pixels can differ from the size asked for, so all drawing uses this one.
        s->window->DrawableSize(&s->width, &s->height);
        s->game = std::make_unique<Game>();
        s->renderer = std::make_unique<frontend::Renderer>();
        if (!s->renderer->Init(engine::DefaultAssetRoot(), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        // Done while the stage is built, outside the timed loops.
        s->renderer->Preload(s->game->world->assets());
        std::fprintf(stderr, "window %dx%d on %s\n", s->width, s->height, s->renderer->glRenderer().c_str());
        return s;
    }();
    return *stage;
}

// --- The plain program -----------------------------------------------------------------------------

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;
layout(location = 6) in vec4 i_color;
uniform mat4 u_viewProj;
out vec4 v_color;
void main() {
    vec3 n = normalize(mat3(i_model) * a_normal);
    float light = 0.55 + 0.5 * max(dot(n, normalize(vec3(-0.3, 1.0, -0.5))), 0.0);
    v_color = vec4(min(i_color.rgb * light, vec3(1.0)), i_color.a);
    gl_Position = u_viewProj * i_model * vec4(a_pos, 1.0);
}
)";
// Passes the interpolated colour on; the light was already worked out per vertex.
constexpr const char* kFragment = R"(#version 330 core
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

GLuint Shader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Takes a snapshot of the world's mesh renderers in its constructor and draws it with one
// instanced call per batch. Later changes in the world do not reach it. It needs the OpenGL
// context from construction to destruction.
class PlainInstanced {
public:
    explicit PlainInstanced(engine::World& world) {
        program_ = glCreateProgram();
        const GLuint vs = Shader(GL_VERTEX_SHADER, kVertex), fs = Shader(GL_FRAGMENT_SHADER, kFragment);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        // A shader attached to a program is only marked here and freed together with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        uViewProj_ = glGetUniformLocation(program_, "u_viewProj");
        glGenBuffers(1, &instances_);

        // The scene as a plain program would keep it: per shape, the instances' model matrix and colour.
        std::map<std::pair<engine::MeshShape, bool>, std::vector<float>> byShape;
        world.ForEachObject(
            [&](engine::GameObject& go) {
                for (const engine::MeshRenderer* mr : go.GetComponents<engine::MeshRenderer>()) {
                    if (!mr->enabled()) continue;
                    // Read from right to left: size, then offset, then the object's own transform,
                    // so the offset is not scaled by the size. With size (2, 1, 1) and offset (0,
                    // 1, 0), a mesh point (0.5, 0.5, 0.5) becomes (1, 1.5, 0.5) before
                    // localToWorld.
                    const engine::Mat4 model = go.transform().localToWorld() * glm::translate(engine::Mat4(1.0f), mr->offset) *
                                               glm::scale(engine::Mat4(1.0f), mr->size);
                    // Without a material a shape is light grey with alpha 1, and so lands among
                    // the opaque ones.
                    const engine::Vec4 color = mr->material ? mr->material->color : engine::Vec4(0.8f, 0.8f, 0.8f, 1.0f);
                    // The key splits each shape into an opaque and a see-through list. Alpha 0.5
                    // goes to the see-through one, while 0.9995 still counts as opaque.
                    std::vector<float>& out = byShape[{mr->shape, color.a < 0.999f}];
                    // glm stores a matrix as 16 floats in a row, column by column. With the 4 of
                    // the colour this makes the 20 floats per instance that Draw's offsets assume.
                    out.insert(out.end(), &model[0][0], &model[0][0] + 16);
                    out.insert(out.end(), &color[0], &color[0] + 4);
                }
            },
            false);
        for (const auto& [key, floats] : byShape) {
            Batch b;
            b.shape = key.first;
            b.blend = key.second;
            // Must be read before this batch's floats are appended. If 3 boxes came first, data_
            // holds 60 floats and this batch starts at instance 60 / 20 = 3.
            b.first = data_.size() / kFloats;
            b.count = floats.size() / kFloats;
            data_.insert(data_.end(), floats.begin(), floats.end());
            // The pointer stays good because a std::map does not move its elements when others are
            // added.
            b.mesh = &MeshOf(b.shape);
            batches_.push_back(b);
            instanceCount_ += static_cast<int>(b.count);
        }
        // The see-through ones last.
        std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return !a.blend && b.blend; });
    }
    ~PlainInstanced() {
        for (auto& [shape, m] : meshes_) frontend::DeleteMesh(m);
        glDeleteBuffers(1, &instances_);
        glDeleteProgram(program_);
    }

    void Draw(const engine::Mat4& viewProj, engine::Vec4 background, int width, int height) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // The instance data is uploaded again for each frame although it does not change, so the
        // measured time includes that upload.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
        glUseProgram(program_);
        // No transpose: glm's column order is the one OpenGL expects.
        glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glFrontFace(GL_CW);  // the view flips z
        for (const Batch& b : batches_) {
            // A quad is flat and may be seen from behind, where culling would hide it.
            if (b.shape == engine::MeshShape::Quad) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            if (b.blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            // See-through shapes are still tested against depth but do not write it, so one of
            // them cannot hide another drawn later.
            glDepthMask(b.blend ? GL_FALSE : GL_TRUE);
            glBindVertexArray(b.mesh->vao);
            // glVertexAttribPointer records the buffer bound at the time of the call, so the
            // instance buffer must be bound before the pointers are set.
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            // The draw call has no parameter for a first instance, so the batch's start goes into
            // the attribute offsets. Batch start 3 gives 3 * 20 * 4 = 240 bytes.
            const size_t base = b.first * kFloats * sizeof(float);
            // A mat4 input takes four locations, here 2 to 5, one per column and 16 bytes apart.
            // The colour follows the 16 matrix floats at byte 64. Only the pointers are set here;
            // that they advance per instance must already be in the mesh's vertex array.
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                                      reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                                  reinterpret_cast<const void*>(base + 16 * sizeof(float)));
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        }
        glBindVertexArray(0);
        // The context is shared with the game's renderer, so the switches go back to OpenGL's
        // defaults. The depth mask matters for the next frame as well: with it off, glClear would
        // leave the old depth in place.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
    }

    int instanceCount() const { return instanceCount_; }

private:
    static constexpr size_t kFloats = 20;  // a model matrix and a colour
    struct Batch {
        engine::MeshShape shape;
        bool blend = false;
        // Counted in instances, not floats. They index data_, so sorting the batches leaves them
        // valid.
        size_t first = 0, count = 0;
        const frontend::GpuMesh* mesh = nullptr;
    };

    // Builds a shape's mesh on first request and returns the stored one afterwards, so the opaque
    // and see-through batches of a shape share it.
    const frontend::GpuMesh& MeshOf(engine::MeshShape shape) {
        if (auto it = meshes_.find(shape); it != meshes_.end()) return it->second;
        frontend::MeshData data;
        switch (shape) {
            case engine::MeshShape::Box: data = frontend::MakeBox(); break;
            case engine::MeshShape::Cylinder: data = frontend::MakeCylinder(); break;
            case engine::MeshShape::Sphere: data = frontend::MakeSphere(); break;
            case engine::MeshShape::Quad: data = frontend::MakeQuad(); break;
            case engine::MeshShape::Capsule: data = frontend::MakeCapsule(2.0f); break;
        }
        // The instance's model matrix (2 to 5) and colour (6).
        return meshes_.emplace(shape, frontend::UploadMesh(data, 2, 6)).first->second;
    }

    GLuint program_ = 0, instances_ = 0;
    GLint uViewProj_ = -1;
    std::map<engine::MeshShape, frontend::GpuMesh> meshes_;
    std::vector<Batch> batches_;
    std::vector<float> data_;
    int instanceCount_ = 0;
};

// --- The benchmarks -------------------------------------------------------------------------------

void Show(Stage& s) {
    s.window->Swap();
    // Waits until the GPU is done, so that an iteration measures the drawing and not just the
    // queueing of commands.
    glFinish();
}

void BM_WindowPath(benchmark::State& state) {
    Stage& s = TheStage();
    engine::World& world = *s.game->world;
    s.renderer->DrawToWindow(world, s.width, s.height);  // glyphs of the level made before timing
    Show(s);
    for (auto _ : state) {
        s.renderer->DrawToWindow(world, s.width, s.height);
        Show(s);
    }
    // Read after the loop, so these are the counts of the last frame drawn.
    const frontend::FrameStats& stats = s.renderer->stats();
    state.counters["meshes"] = stats.meshes;
    state.counters["graphics"] = stats.graphics;
    state.counters["draws"] = stats.drawCalls;
}

// The window path with the level's screen-space interface switched off: the same meshes the plain
// program draws, so that the ratio shows what the interface costs and what the renderer itself does.
void BM_WindowPathWithoutInterface(benchmark::State& state) {
    Stage& s = TheStage();
    engine::World& world = *s.game->world;
    // Remembers just the canvases switched off here, so that one which was already disabled is not
    // enabled at the end.
    std::vector<engine::Canvas*> off;
    for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>())
        if (c->enabled() && c->renderMode != engine::CanvasRenderMode::WorldSpace) {
            c->SetEnabled(false);
            off.push_back(c);
        }
    // One untimed frame, so that work caused by the switch stays out of the measurement.
    s.renderer->DrawToWindow(world, s.width, s.height);
    Show(s);
    for (auto _ : state) {
        s.renderer->DrawToWindow(world, s.width, s.height);
        Show(s);
    }
    state.counters["meshes"] = s.renderer->stats().meshes;
    state.counters["graphics"] = s.renderer->stats().graphics;
    // The level is shared and the runs are interleaved, so a canvas left off would change the next
    // BM_WindowPath.
    for (engine::Canvas* c : off) c->SetEnabled(true);
}

void BM_PlainInstanced(benchmark::State& state) {
    Stage& s = TheStage();
    engine::World& world = *s.game->world;
    const engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        state.SkipWithError("the level has no camera");
        return;
    }
    // Uses the level's own camera and the window's aspect, 720 / 1280 = 0.5625 at the size asked
    // for, so both programs look at the same view.
    const engine::Mat4 viewProj = camera->ProjectionMatrix(static_cast<float>(s.width) / static_cast<float>(s.height)) *
                                  camera->ViewMatrix();
    // Built anew for each run but outside the loop, so collecting the scene and uploading the
    // meshes are not timed.
    PlainInstanced plain(world);
    plain.Draw(viewProj, camera->backgroundColor, s.width, s.height);
    Show(s);
    for (auto _ : state) {
        plain.Draw(viewProj, camera->backgroundColor, s.width, s.height);
        Show(s);
    }
    // To be compared with the renderer's own "meshes" counter, which shows whether both draw the
    // same amount.
    state.counters["meshes"] = plain.instanceCount();
}

// The function names registered here are the ones main looks up as text, so a renamed benchmark
// must be renamed there too.
BENCHMARK(BM_WindowPath)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_WindowPathWithoutInterface)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainInstanced)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The first three fields are the load averages over 1, 5 and 15 minutes. If the file cannot be
// read, the result is only the two spaces.
std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Keeps the medians of the repetitions, for the ratio at the end.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    // Medians are reported only when runs are repeated; with one repetition the map stays empty.
    // The time is in the benchmark's own unit, milliseconds here. The base class still prints
    // everything.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // Named strings, because the argument list holds bare pointers into them and they must outlive
    // its use.
    std::string interleave = "--benchmark_enable_random_interleaving=true", repeat = "--benchmark_repetitions=12";
    // Given first, so that the command line's own flags win.
    args.insert(args.begin() + 1, {interleave.data(), repeat.data()});
    int count = static_cast<int>(args.size());
    // Removes the flags it knows from the list and lowers the count to match.
    benchmark::Initialize(&count, args.data());
    std::fprintf(stderr, "load before: %s\n", Load().c_str());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fprintf(stderr, "load after: %s\n", Load().c_str());
    // Looked up with find, since a filter flag may have left this benchmark out.
    const auto plain = reporter.medians.find("BM_PlainInstanced");
    for (const char* name : {"BM_WindowPath", "BM_WindowPathWithoutInterface"}) {
        const auto window = reporter.medians.find(name);
        // Prints a ratio only if both medians exist and the divisor is above zero. Medians of 6 ms
        // and 4 ms would print 1.50.
        if (window != reporter.medians.end() && plain != reporter.medians.end() && plain->second > 0.0)
            std::printf("%s / plain instanced, medians: %.3f ms / %.3f ms = %.2f\n", name, window->second, plain->second,
                        window->second / plain->second);
    }
    benchmark::Shutdown();
    return 0;
}
