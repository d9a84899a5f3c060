#pragma once
// The game in a window: SDL2 with an OpenGL 3.3 core context, portrait at the world's screen size
// (720 x 1280 by default, shrunk to fit the display), resizable, the frame scaled to fit with bars.
//
// Each loop: window events become input (a click or a touch is a tap through engine::Input::Tap, the
// one path taps take, and begins a drag that moves with the held button or finger and ends on release;
// the mouse wheel; K and the other keys the game reads; pointer motion), the program's hook runs
// (the --input script), the world takes one frame on the wall clock, sound follows, the frame is drawn
// and shown. Frames are paced to the world's targetFrameRate (150 when unset): vsync where the driver
// gives it, our own timer otherwise (Xvfb has none).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "frontend/Cover.h"
#include "frontend/Image.h"

namespace engine {
class World;
}

namespace frontend {

// The pointer's picture; the program can change it at any frame through LoopHooks::pointer.
struct PointerPicture {
    enum class Kind { Arrow, Hand, Crosshair, Hidden, Image };
    Kind kind = Kind::Arrow;
    ImageRgba image;  // for Kind::Image
    int hotX = 0, hotY = 0;
    std::uint64_t version = 0;  // change it to make a new image count as a change
    bool operator==(const PointerPicture& o) const { return kind == o.kind && version == o.version; }
};

struct WindowOptions {
    std::string title = "Vosk Parking";
    std::optional<std::filesystem::path> screenshot;  // the last frame, written when the loop ends
    bool audio = true;
};

struct LoopHooks {
    std::function<void()> beforeFrame;         // runs after the window's input, before the frame
    std::function<bool()> shouldStop;          // checked after each frame
    std::function<PointerPicture()> pointer;   // the wanted pointer picture
    CoverHooks cover;                          // a full-screen advert, when one shows
};

// Opens the window and runs until it is closed or shouldStop says so. Returns the exit status: 0, or 2
// with a one-line message in *error when no window or context could be made or the screenshot failed.
int RunWindow(engine::World& world, const WindowOptions& options, const LoopHooks& hooks, std::string* error);

// A point in the window's drawable pixels (origin top left) as an engine screen point (pixels of a
// frame of frameW x frameH, origin bottom left); nothing when it falls on the bars around the frame.
std::optional<engine::Vec2> WindowToScreen(float x, float y, int drawableW, int drawableH, int frameW, int frameH);

// The same for a drag, which goes on when the pointer leaves the frame: a point on the bars or outside
// the window becomes the nearest point of the frame; nothing only when the window has no frame.
std::optional<engine::Vec2> WindowToScreenNearest(float x, float y, int drawableW, int drawableH, int frameW, int frameH);

// The frame period the loop paces to: 1 / targetFrameRate, or 1/150 s when the rate is unset or absurd.
double FramePeriod(int targetFrameRate);

}  // namespace frontend
