#pragma once
// The mouse pointer's picture: at rest the default picture, and after each click a short flip-book
// (root namespace, as the game names it). The first one is kept for the whole run; a later copy removes
// itself.

#include <vector>

#include "engine/anim/FlipBook.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

class CursorManager : public engine::Component {
public:
    static inline engine::Ref<CursorManager> Instance;

    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    int CurrentFrame() const { return _currentFrame; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<CursorManager>& t);

private:
    void SetPicture(const engine::Sprite* picture);

    const engine::Sprite* _defaultFrame = nullptr;
    std::vector<const engine::Sprite*> _frames;
    engine::Vec2 _cursorOffset{0.0f};
    float _animationDuration = 0.3f;

    int _currentFrame = 0;
    bool _isAnimationPlaying = false;
    float _frameTimer = 0.0f;
    // No frames, or an animation of no length: clicks leave the default picture.
    engine::FlipBook _flipBook;
    const engine::Sprite* _shown = nullptr;
    bool _hasShown = false;
    bool _isCopy = false;
};
