/*
 * Drives the pointer's picture from a countdown in Update, with each change passing through
 * SetPicture. Awake decides which instance is kept, and the _isCopy flag it sets stops Start and
 * Update of a copy from touching the pointer. A press during a running animation is ignored, so it
 * neither restarts nor lengthens it.
 */
#include "game/Project/Vosk/Scripts/Helpers/CursorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"

void CursorManager::Describe(engine::TypeBuilder<CursorManager>& t) {
    t.Field("_defaultFrame", &CursorManager::_defaultFrame)
        .Field("_frames", &CursorManager::_frames)
        .Field("_cursorOffset", &CursorManager::_cursorOffset)
        .Field("_animationDuration", &CursorManager::_animationDuration);
}

void CursorManager::Awake() {
    if (Instance) {
        _isCopy = true;
        world().Destroy(*this);
        return;
    }
    Instance = engine::RefTo(this);
    world().DontDestroyOnLoad(gameObject());
}

void CursorManager::Start() {
    if (_isCopy) return;  // going at the end of this frame: leaves the kept one's picture alone
    SetPicture(_defaultFrame);
    _isAnimationPlaying = false;
    _flipBook = engine::FlipBook(static_cast<int>(_frames.size()), _animationDuration);
}

// The front end loads a picture again at every change: set it only when it differs.
void CursorManager::SetPicture(const engine::Sprite* picture) {
    // Null is a valid picture (the plain arrow) and also the initial _shown, so _hasShown is
    // needed to let a first null through.
    if (_hasShown && picture == _shown) return;
    _shown = picture;
    _hasShown = true;
    engine::PointerPicture p;
    p.kind = picture ? engine::PointerPicture::Kind::Image : engine::PointerPicture::Kind::Arrow;
    p.image = picture;
    p.hotSpot = _cursorOffset;
    world().input().SetPointerPicture(p);
}

void CursorManager::Update() {
    if (_isCopy) return;
    if (!_isAnimationPlaying && _flipBook.playable() && world().input().GetMouseButtonDown(0)) {
        _isAnimationPlaying = true;
        _frameTimer = _flipBook.duration();
        _currentFrame = 0;
        SetPicture(_frames.front());
    }
    if (!_isAnimationPlaying) return;
    // The update that sees the press also counts down: 0.3 s with a 0.02 s frame leaves 0.28 s,
    // and a frame longer than the animation restores the default picture at once.
    _frameTimer -= world().time().deltaTime;
    if (_frameTimer < 0.0f) {
        _isAnimationPlaying = false;
        SetPicture(_defaultFrame);
        return;
    }
    _currentFrame = _flipBook.FrameAt(_frameTimer);
    SetPicture(_frames[static_cast<size_t>(_currentFrame)]);
}

ENGINE_REGISTER_COMPONENT(CursorManager);
