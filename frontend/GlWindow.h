#pragma once
// An SDL window with an OpenGL 3.3 core context, double-buffered and with a depth buffer, since the
// renderer draws the frame straight into it. Portrait at the frame's size, shrunk (keeping its shape)
// when the display is smaller, resizable. The game's window and the window benchmarks open it alike.

#include <memory>
#include <string>

struct SDL_Window;

namespace frontend {

class GlWindow {
public:
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Null with a one-line message when there is no display, no window or no context; the context is
    // current on return.
    static std::unique_ptr<GlWindow> Open(const std::string& title, int frameWidth, int frameHeight, std::string* error);

    SDL_Window* handle() const { return window_; }
    int width() const { return width_; }  // as opened, in points
    int height() const { return height_; }
    bool vsync() const { return vsync_; }
    // In pixels; larger than the size in points on high-density screens.
    void DrawableSize(int* width, int* height) const;
    void Swap();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_ = false;
    bool vsync_ = false;
    int width_ = 0, height_ = 0;
};

}  // namespace frontend
