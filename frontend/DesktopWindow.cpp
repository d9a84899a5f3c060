/*
 * Runs the game in an SDL window: one loop turns window events into world input, steps the world,
 * lets sound follow and draws the result. Positions pass from window points to drawable pixels and
 * then to frame pixels, where the cover decides whether a tap reaches the game. The cover is read
 * after the world's step and kept for the next round of events. Drag state also outlives a round,
 * so a press, its moves and its release may arrive in different frames. Setup goes from SDL to
 * window to renderer, and teardown runs the other way.
 */
#include "frontend/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "frontend/AudioOutput.h"
#include "frontend/Capture.h"
#include "frontend/GlWindow.h"
#include "frontend/Renderer.h"

namespace frontend {
namespace {

constexpr int kDefaultFrameRate = 150;

// Unknown stands for a key the game does not read; the loop drops it. Both Enter keys count as
// Return.
engine::Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_k: return engine::Key::K;
        case SDLK_ESCAPE: return engine::Key::Escape;
        case SDLK_SPACE: return engine::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return engine::Key::Return;
        default: return engine::Key::Unknown;
    }
}

// SDL goes last, after the window.
struct Sdl {
    ~Sdl() { SDL_Quit(); }
};

// The pointer picture SDL made; it goes before the window.
struct Pointer {
    SDL_Cursor* cursor = nullptr;
    ~Pointer() {
        if (cursor) SDL_FreeCursor(cursor);
    }
};

// Builds the wanted cursor and swaps it in. If none could be made, the cursor set before stays,
// with only its visibility updated.
void ApplyPointer(Pointer& pointer, const PointerPicture& picture) {
    SDL_Cursor* next = nullptr;
    switch (picture.kind) {
        case PointerPicture::Kind::Arrow: next = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW); break;
        case PointerPicture::Kind::Hand: next = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND); break;
        case PointerPicture::Kind::Crosshair: next = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR); break;
        case PointerPicture::Kind::Hidden: break;
        case PointerPicture::Kind::Image:
            if (!picture.image.empty()) {
                // The surface borrows the picture's pixels, 4 bytes each, without copying them, so
                // it must not outlive the picture. SDL's parameter is not const, hence the cast.
                SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<std::uint8_t*>(picture.image.pixels.data()), picture.image.width, picture.image.height, 32,
                    picture.image.width * 4, SDL_PIXELFORMAT_RGBA32);
                if (surface) {
                    // SDL refuses a hot spot outside the image, so it is pulled to the edge: 40 on
                    // a 32 pixel wide image becomes 31.
                    next = SDL_CreateColorCursor(surface, std::clamp(picture.hotX, 0, picture.image.width - 1),
                                                 std::clamp(picture.hotY, 0, picture.image.height - 1));
                    SDL_FreeSurface(surface);
                }
            }
            break;
    }
    SDL_ShowCursor(picture.kind == PointerPicture::Kind::Hidden ? SDL_DISABLE : SDL_ENABLE);
    // The new cursor is set before the old one is freed, so the one in use is not the one
    // released. Hidden makes no cursor and keeps the old one for later.
    if (next) {
        SDL_SetCursor(next);
        if (pointer.cursor) SDL_FreeCursor(pointer.cursor);
        pointer.cursor = next;
    }
}

// Waits until `deadline`: sleeps most of the way, then spins the last bit, since sleeps overshoot.
void WaitUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    for (;;) {
        const auto now = steady_clock::now();
        if (now >= deadline) return;
        const auto left = deadline - now;
        // With 6 ms left it sleeps about 5, then yields through the last one; a sleep may overrun
        // by up to a millisecond without missing the deadline.
        if (left > microseconds(1500)) std::this_thread::sleep_for(left - microseconds(1000));
        else std::this_thread::yield();
    }
}

}  // namespace

// A rate of 60 gives about 16.7 ms; 0, -1 and 1001 fall back to about 6.7 ms, while 1000 itself is
// still accepted.
double FramePeriod(int targetFrameRate) {
    if (targetFrameRate <= 0 || targetFrameRate > 1000) targetFrameRate = kDefaultFrameRate;
    return 1.0 / static_cast<double>(targetFrameRate);
}

// Flips y, takes off the bars and scales to the frame. For a 720 x 1280 frame shown 360 x 640 at
// (20, 0) in a 400 x 640 drawable, the point (200, 160) is 180 across and 480 up in the fit, so it
// becomes (360, 960).
std::optional<engine::Vec2> WindowToScreen(float x, float y, int drawableW, int drawableH, int frameW, int frameH) {
    const FitRect fit = FitInto(frameW, frameH, drawableW, drawableH);
    if (fit.width <= 0 || fit.height <= 0) return std::nullopt;
    const float fromBottom = static_cast<float>(drawableH) - y;
    const float fx = x - static_cast<float>(fit.x), fy = fromBottom - static_cast<float>(fit.y);
    // The far edges are excluded, which keeps the result below frameW and frameH.
    if (fx < 0.0f || fy < 0.0f || fx >= static_cast<float>(fit.width) || fy >= static_cast<float>(fit.height)) return std::nullopt;
    return engine::Vec2(fx * static_cast<float>(frameW) / static_cast<float>(fit.width),
                        fy * static_cast<float>(frameH) / static_cast<float>(fit.height));
}

std::optional<engine::Vec2> WindowToScreenNearest(float x, float y, int drawableW, int drawableH, int frameW, int frameH) {
    const FitRect fit = FitInto(frameW, frameH, drawableW, drawableH);
    if (fit.width <= 0 || fit.height <= 0) return std::nullopt;
    // Clamped half a pixel inside the fit, because WindowToScreen turns down the far edge. A fit
    // at 20 that is 360 wide gives 20.5 to 379.5. The y limits are counted from the top, as y is,
    // while fit.y counts from the bottom.
    x = std::clamp(x, static_cast<float>(fit.x) + 0.5f, static_cast<float>(fit.x + fit.width) - 0.5f);
    y = std::clamp(y, static_cast<float>(drawableH - fit.y - fit.height) + 0.5f, static_cast<float>(drawableH - fit.y) - 0.5f);
    return WindowToScreen(x, y, drawableW, drawableH, frameW, frameH);
}

int RunWindow(engine::World& world, const WindowOptions& options, const LoopHooks& hooks, std::string* error) {
    // Locals are destroyed in reverse order, also on the early returns: renderer, cursor, window,
    // then SDL. Keep the declarations in this order.
    Sdl sdl;
    // Touches are read as touches; the mouse events SDL makes from them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction as well: a mouse click must not come back as a finger event.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<GlWindow> window = GlWindow::Open(options.title, world.screenWidth(), world.screenHeight(), error);
    if (!window) return 2;
    Pointer shownPointer;

    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Init(world.assets().root(), error)) return 2;
    renderer->Preload(world.assets());
    // The game's screenshot key writes the frames this loop draws.
    engine::ScreenCapture::Of(world).SetWriterPresent(true);
    engine::Log::Info("window " + std::to_string(window->width()) + "x" + std::to_string(window->height()) + " on " +
                      renderer->glRenderer() + (window->vsync() ? ", vsync" : ", paced by timer"));

    AudioOutput audio;
    if (options.audio) {
        std::string why;
        if (!audio.Open(&why)) engine::Log::Info(why + "; the game runs silent");
        // Decoded now rather than at their first play, which would stall that frame.
        audio.Preload(world.assets().root() / "audio");
    }

    PointerPicture pointer;
    // Makes the first picture count as a change even when it equals the default one.
    bool pointerApplied = false;
    // Taps are judged against the cover of the last drawn frame, the one the player was looking
    // at.
    CoverState cover;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto started = last;
    std::uint64_t frames = 0;
    double drawSeconds = 0.0, slowestDraw = 0.0;
    // The slowest frame's whole work (the world, sound, drawing), to find stalls; pacing left out.
    double slowestFrame = 0.0, slowestAt = 0.0;
    bool running = true;

    // A press that reaches the game also begins a drag, which its moves and its release carry on.
    bool dragging = false;
    // A press on the bars, on a banner or under an advert stops here, so it starts no drag either.
    auto tapAt = [&](float drawX, float drawY, int drawableW, int drawableH) {
        auto p = WindowToScreen(drawX, drawY, drawableW, drawableH, world.screenWidth(), world.screenHeight());
        if (!p) return;
        switch (RouteTap(cover, *p, world.screenWidth(), world.screenHeight())) {
            case TapRoute::Game: break;
            case TapRoute::CloseAdvert:
                if (hooks.cover.close) hooks.cover.close();
                return;
            case TapRoute::Swallowed: return;
        }
        world.input().Tap(*p);
        world.input().BeginDrag(*p);
        dragging = true;
    };
    // Moves and releases without a drag from tapAt are ignored. The nearest point is used so that
    // a release outside the frame still ends the drag.
    auto dragAt = [&](float drawX, float drawY, int drawableW, int drawableH, bool release) {
        if (!dragging) return;
        auto p = WindowToScreenNearest(drawX, drawY, drawableW, drawableH, world.screenWidth(), world.screenHeight());
        if (!p) return;
        if (release) {
            world.input().EndDrag(*p);
            dragging = false;
        } else {
            world.input().DragTo(*p);
        }
    };

    while (running) {
        int winPointsW = 0, winPointsH = 0, drawableW = 0, drawableH = 0;
        SDL_GetWindowSize(window->handle(), &winPointsW, &winPointsH);
        window->DrawableSize(&drawableW, &drawableH);
        // Mouse events come in window points, which on a high-density display cover several
        // pixels: 720 points over 1440 pixels give 2, and a click at 100 lands at 100.5 * 2 = 201.
        // Finger positions are fractions of the window and need only the drawable size.
        const float toDrawX = winPointsW > 0 ? static_cast<float>(drawableW) / static_cast<float>(winPointsW) : 1.0f;
        const float toDrawY = winPointsH > 0 ? static_cast<float>(drawableH) / static_cast<float>(winPointsH) : 1.0f;

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        tapAt((static_cast<float>(e.button.x) + 0.5f) * toDrawX, (static_cast<float>(e.button.y) + 0.5f) * toDrawY,
                              drawableW, drawableH);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        dragAt((static_cast<float>(e.button.x) + 0.5f) * toDrawX, (static_cast<float>(e.button.y) + 0.5f) * toDrawY,
                               drawableW, drawableH, true);
                    break;
                case SDL_FINGERDOWN:
                    tapAt(e.tfinger.x * static_cast<float>(drawableW), e.tfinger.y * static_cast<float>(drawableH), drawableW, drawableH);
                    break;
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    dragAt(e.tfinger.x * static_cast<float>(drawableW), e.tfinger.y * static_cast<float>(drawableH), drawableW,
                           drawableH, e.type == SDL_FINGERUP);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) {
                        const float x = (static_cast<float>(e.motion.x) + 0.5f) * toDrawX;
                        const float y = (static_cast<float>(e.motion.y) + 0.5f) * toDrawY;
                        // Over the bars the pointer keeps its last place in the frame, while a
                        // held drag goes on along the edge.
                        auto p = WindowToScreen(x, y, drawableW, drawableH, world.screenWidth(), world.screenHeight());
                        if (p) world.input().MovePointer(*p);
                        if (e.motion.state & SDL_BUTTON_LMASK) dragAt(x, y, drawableW, drawableH, false);
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
                        // A flipped wheel reports the opposite sign; turning it back gives the
                        // game one direction on either setting.
                        const float steps = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                        world.input().Wheel(world.input().mousePosition(), steps);
                    }
                    break;
                case SDL_KEYDOWN:
                    // Holding a key down counts as one press.
                    if (!e.key.repeat) {
                        const engine::Key key = KeyOf(e.key.keysym.sym);
                        if (key != engine::Key::Unknown) world.input().PressKey(key);
                    }
                    break;
                default: break;
            }
        }
        // Closing the window skips the frame, so nothing more is stepped after the last one shown.
        if (!running) break;

        if (hooks.pointer) {
            PointerPicture wanted = hooks.pointer();
            if (!pointerApplied || !(wanted == pointer)) {
                pointer = std::move(wanted);
                ApplyPointer(shownPointer, pointer);
                pointerApplied = true;
            }
        }

        if (hooks.beforeFrame) hooks.beforeFrame();
        const auto frameStart = Clock::now();
        // Measured from one frame start to the next, so it takes in the previous frame's drawing
        // and waiting as well as events and hooks.
        const float real = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        world.Frame(real);
        audio.Update(world);

        // Read after the world's step, so an advert opened or closed during it shows in this very
        // frame.
        cover = hooks.cover.state ? hooks.cover.state() : CoverState{};
        const auto drawStart = Clock::now();
        renderer->DrawToWindow(world, drawableW, drawableH, cover);
        if (engine::ScreenCapture::Of(world).HasRequests()) {
            // The screenshot key: the frame drawn once more into our own framebuffer, which captures read.
            renderer->Draw(world, cover);
            WriteRequestedCaptures(world, *renderer);
        }
        window->Swap();
        // Includes the swap, which may wait for the display under vsync, and the second draw when
        // a capture was asked for.
        const double drawn = std::chrono::duration<double>(Clock::now() - drawStart).count();
        drawSeconds += drawn;
        const double busy = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (frames > 0) {  // the first frame compiles shaders
            slowestDraw = std::max(slowestDraw, drawn);
            if (busy > slowestFrame) {
                slowestFrame = busy;
                slowestAt = world.time().unscaledTime;
            }
        }
        ++frames;

        // Asked after the swap, so at least one frame has been drawn and shown when the hook stops
        // the loop.
        if (hooks.shouldStop && hooks.shouldStop()) break;
        // The deadline counts from the frame's start: with a 6.7 ms period and 4 ms of work, 2.7
        // ms are waited. If the work or vsync took longer, it returns at once. The rate is read
        // each time, so the game may change it while running.
        WaitUntil(frameStart + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(FramePeriod(world.time().targetFrameRate))));
    }

    // The window may be closed before the first frame, and the averages divide by the count.
    if (frames > 0) {
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        char line[224];
        std::snprintf(line, sizeof line,
                      "%llu frames in %.1f s (%.0f a second); drawing took %.2f ms a frame, %.2f ms at most; the slowest "
                      "frame took %.1f ms, at %.2f s",
                      static_cast<unsigned long long>(frames), seconds, static_cast<double>(frames) / std::max(seconds, 1e-9),
                      drawSeconds * 1000.0 / static_cast<double>(frames), slowestDraw * 1000.0, slowestFrame * 1000.0, slowestAt);
        engine::Log::Info(line);
    }
    int status = 0;
    if (options.screenshot) {
        // Drawn once more into our own framebuffer: the same pixels a headless run gives.
        renderer->Draw(world, cover);
        // A failed write only sets the status; the teardown below still runs.
        if (!WritePng(renderer->ReadPixels(), *options.screenshot, error)) status = 2;
    }
    engine::ScreenCapture::Of(world).SetWriterPresent(false);
    audio.Close();
    renderer.reset();  // before the context goes
    return status;
}

}  // namespace frontend
