/*
 * Gives a Renderer a GL context that shows no window, and pictures of a world drawn with it.
 * Create tries EGL first and a hidden SDL window second, then sets up the renderer while the new
 * context is current; later calls go straight to that renderer. The context must outlive the
 * renderer, whose GL objects are deleted through it.
 */
#include "frontend/Offscreen.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "frontend/HeadlessContext.h"

namespace frontend {

struct OffscreenRenderer::Context {
    std::unique_ptr<HeadlessContext> egl;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;

    // Applies to the hidden window alone; an EGL context is released by its own member after this
    // body has run.
    ~Context() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool OpenHiddenWindow(std::string* error) {
        // Without a display it returns false and adds nothing, so the EGL reason stands alone in
        // the message. Other failures append to it, which is why `error` is extended with += here.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error += std::string("; SDL: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // The window's size does not limit the picture: the renderer draws into its own
        // framebuffer.
        window = SDL_CreateWindow("vosk", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) gl = SDL_GL_CreateContext(window);
        if (!gl) {
            if (error) *error += std::string("; SDL: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, gl);
        return true;
    }
};

OffscreenRenderer::~OffscreenRenderer() {
    renderer_.reset();  // its GL objects go while the context is still current
    context_.reset();
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const std::filesystem::path& assetRoot, std::string* error) {
    std::unique_ptr<OffscreenRenderer> out(new OffscreenRenderer());
    out->context_ = std::make_unique<Context>();
    std::string why;
    out->context_->egl = HeadlessContext::Create(&why);
    if (out->context_->egl) {
        out->platform_ = out->context_->egl->platform();
    } else if (out->context_->OpenHiddenWindow(&why)) {
        out->platform_ = "window";
    } else {
        if (error) *error = "no OpenGL context for headless rendering: " + why;
        return nullptr;
    }
    out->renderer_ = std::make_unique<Renderer>();
    // If this fails, `out` goes out of scope and its destructor releases the renderer, then the
    // context.
    if (!out->renderer_->Init(assetRoot, error)) return nullptr;
    return out;
}

void OffscreenRenderer::Draw(engine::World& world, const CoverState& cover) { renderer_->Draw(world, cover); }

ImageRgba OffscreenRenderer::Render(engine::World& world, const CoverState& cover) {
    renderer_->Draw(world, cover);
    return renderer_->ReadPixels();
}

void OffscreenRenderer::Finish() { glFinish(); }

// Needed whenever another context was made current on this thread, because GL calls go to the
// current one. It asks whichever of the two kinds of context was opened.
bool OffscreenRenderer::MakeCurrent() {
    if (context_->egl) return context_->egl->MakeCurrent();
    return context_->window && SDL_GL_MakeCurrent(context_->window, context_->gl) == 0;
}

// Sets up and tears down a whole renderer for one picture, so repeated pictures are cheaper
// through one OffscreenRenderer.
bool SaveScreenshot(engine::World& world, const std::filesystem::path& file, std::string* error, const CoverState& cover) {
    auto offscreen = OffscreenRenderer::Create(world.assets().root(), error);
    if (!offscreen) return false;
    return WritePng(offscreen->Render(world, cover), file, error);
}

}  // namespace frontend
