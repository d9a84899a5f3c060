/*
 * Opens a window with a current GL context in stages: video subsystem, context attributes, size,
 * window, context. What a stage obtains is stored in the object at once, so a later stage that
 * fails can simply return null and the destructor undoes the part already done. The destructor
 * works in the opposite order, because the context belongs to the window and the window to the
 * subsystem.
 */
#include "frontend/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "frontend/Renderer.h"

namespace frontend {
namespace {

// A display server, named: left to itself SDL falls back to its offscreen driver when the one in
// DISPLAY does not answer, and the game would run in a window nobody sees. SDL_VIDEODRIVER still wins.
bool InitVideo() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string why;
    for (const char* driver : {"x11", "wayland"}) {
        const char* needs = std::string_view(driver) == "x11" ? x11 : wayland;
        if (!needs || !*needs) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        // SDL keeps one current error, so the message is copied before the next driver is tried.
        // When x11 and wayland both fail, the caller reads the two reasons joined by "; ".
        why += std::string(why.empty() ? "" : "; ") + SDL_GetError();
    }
    // The text goes through "%s" so that a percent sign in a driver's message is not taken for a
    // format.
    SDL_SetError("%s", why.empty() ? "no display" : why.c_str());
    return false;
}

}  // namespace

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<GlWindow> GlWindow::Open(const std::string& title, int frameWidth, int frameHeight, std::string* error) {
    std::unique_ptr<GlWindow> out(new GlWindow());
    if (!InitVideo()) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    out->video_ = true;
    // SDL applies these attributes to windows and contexts created afterwards, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    frameWidth = std::max(1, frameWidth);
    frameHeight = std::max(1, frameHeight);
    int w = frameWidth, h = frameHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Room for the title bar.
        const FitRect fit = FitInto(frameWidth, frameHeight, usable.w, usable.h - 40);
        // A 720x1280 frame on a usable area of 1920x1080 gets min(2.667, 1040 / 1280) = 0.8125 and
        // opens at 585x1040. A scale of 1 or more leaves the frame's own size.
        if (fit.scale < 1.0f) {
            w = fit.width;
            h = fit.height;
        }
    }
    out->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!out->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    out->width_ = w;
    out->height_ = h;
    out->context_ = SDL_GL_CreateContext(out->window_);
    if (!out->context_) {
        if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(out->window_, out->context_);
    out->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return out;
}

void GlWindow::DrawableSize(int* width, int* height) const { SDL_GL_GetDrawableSize(window_, width, height); }

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend
