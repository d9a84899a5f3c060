#pragma once
// Player input as the game reads it. Taps come from the front end (mouse or touch), from the --input
// script and from tests, all through Tap(): in the next input phase a tap becomes a touch that began this
// frame, a primary-button press, a click on the topmost interface element and a tap on the nearest
// collider under the point. Screen points are pixels with the origin at the bottom left.
//
// Drags (a press, moves while held, a release) and mouse-wheel steps come the same ways and move the
// interface's scroll views in the input phase, in the order they came; they never tap: the front end
// sends the tap of a press itself.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class World;
class GameObject;
struct Sprite;

enum class Key { Unknown, K, Escape, Space, Return };

enum class TouchPhase { Began, Ended };

// The mouse pointer's picture, for front ends that have a mouse.
struct PointerPicture {
    enum class Kind { Arrow, Hand, Crosshair, Hidden, Image };
    Kind kind = Kind::Arrow;
    const Sprite* image = nullptr;  // for Kind::Image: a sprite with an image file
    Vec2 hotSpot{0.0f};             // pixels from the image's top left
    std::uint64_t version = 0;      // counts changes
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // Injection.
    void Tap(Vec2 screenPoint);
    // Taps the screen where the main camera sees a world point (tests tap objects this way).
    bool TapWorldPoint(const Vec3& worldPoint);
    // Taps the centre of an interface element's rectangle, or of a scene object's collider (its position
    // when it has none).
    bool TapObject(const GameObject& object);
    void PressKey(Key key);
    void MovePointer(Vec2 screenPoint);
    void BeginDrag(Vec2 screenPoint);
    void DragTo(Vec2 screenPoint);
    void EndDrag(Vec2 screenPoint);
    // Positive steps: the wheel turned up, away from the player.
    void Wheel(Vec2 screenPoint, float steps);

    // Queries of this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetKeyDown(Key key) const;
    Vec2 mousePosition() const { return pointer_; }
    // Whether the pointer is over an interface element that takes pointer events.
    bool IsPointerOverUi() const;

    void SetPointerPicture(PointerPicture picture) {
        picture.version = pointerPicture_.version + 1;
        pointerPicture_ = picture;
    }
    const PointerPicture& pointerPicture() const { return pointerPicture_; }

    // Frame phase: turns what was injected since the last frame into this frame's input.
    void Process();

    static Key KeyFromName(const std::string& name);

private:
    struct PointerEvent {
        enum class Kind { BeginDrag, Drag, EndDrag, Wheel };
        Kind kind;
        Vec2 point;
        float steps = 0.0f;
    };

    World& world_;
    std::vector<Vec2> pendingTaps_;
    std::vector<PointerEvent> pendingPointer_;
    std::vector<Key> pendingKeys_;
    std::vector<Touch> touches_;
    std::vector<Key> keysDown_;
    Vec2 pointer_{0.0f};
    bool mouseDown_ = false;
    PointerPicture pointerPicture_;
};

}  // namespace engine
