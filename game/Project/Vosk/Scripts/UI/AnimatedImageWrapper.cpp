/*
 * Steps a vector animation from a coroutine and shows it through the texture of a RawImage.
 * Initialize builds the animation from the configured asset, and LoadFromAnimationJson from text
 * given at run time. Play starts RenderRoutine, which advances the animation once a frame until
 * Stop is called or a non-looping animation ends. The animation may be absent at any of these
 * points, so Play, Stop and the routine each test for it.
 */
#include "game/Project/Vosk/Scripts/UI/AnimatedImageWrapper.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"

namespace Project::Vosk::Scripts {
namespace {

// Empty text is blank too, since all_of is true for an empty range. The unsigned char parameter
// matters for UTF-8 bytes: isspace is undefined for negative values other than EOF.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void AnimatedImageWrapper::Describe(engine::TypeBuilder<AnimatedImageWrapper>& t) {
    t.Field("_animationJson", &AnimatedImageWrapper::_animationJson)
        .Field("_rawImage", &AnimatedImageWrapper::_rawImage)
        .Field("_animationSpeed", &AnimatedImageWrapper::_animationSpeed)
        .Field("_textureWidth", &AnimatedImageWrapper::_textureWidth)
        .Field("_textureHeight", &AnimatedImageWrapper::_textureHeight)
        .Field("_playOnAwake", &AnimatedImageWrapper::_playOnAwake)
        .Field("_loop", &AnimatedImageWrapper::_loop);
}

engine::RawImage* AnimatedImageWrapper::FindRawImage() {
    if (!_rawImage) _rawImage = engine::RefTo(GetComponent<engine::RawImage>());
    return _rawImage.get();
}

// Raises its event only when there is an animation to show; a missing asset, a missing image or a
// refused document returns early without it. An animation that already exists is kept and merely
// played or reset to frame 0.
void AnimatedImageWrapper::Initialize() {
    _transform = engine::RefTo(&transform());
    if (!_animationJson) return;
    engine::RawImage* image = FindRawImage();
    if (!_animation) {
        if (!image) return;
        std::string error;
        _animation = engine::VectorAnimation::Create(_animationJson->text, "", _textureWidth, _textureHeight, &error);
        if (!_animation) {
            engine::Log::Error("animated image \"" + gameObject().name() + "\" shows nothing: " + error);
            return;
        }
        image->texture = _animation->texture();
    }
    if (_playOnAwake) Play();
    else _animation->DrawFrame(0);
    OnAnimatedImageInitialized.Invoke();
}

void AnimatedImageWrapper::Play() {
    if (!_animation) return;
    // The earlier routine has to end first, or two routines would each advance the same animation
    // every frame.
    if (_renderRoutine.IsRunning()) StopRoutine(_renderRoutine);
    _animation->Play();
    _renderRoutine = StartRoutine(RenderRoutine());
}

void AnimatedImageWrapper::Stop() {
    if (_renderRoutine.IsRunning()) StopRoutine(_renderRoutine);
    _renderRoutine.Reset();
    if (!_animation) return;
    _animation->Stop();
    _animation->DrawFrame(0);
}

engine::Routine AnimatedImageWrapper::RenderRoutine() {
    for (;;) {
        co_await _waitForEndOfFrame;
        // LoadFromAnimationJson can fail while this routine runs and leave no animation; the
        // routine then idles instead of ending.
        if (!_animation) continue;
        // With 60 frames, landing on 59 gives 59 + 1 >= 60, the end. A step from 58 round to 2
        // fails that test, and only the wrapped flag catches it. Adding 1 on the left also avoids
        // the unsigned wrap of totalFrames() - 1 when there are no frames.
        const bool wrapped = _animation->Update(world().time().deltaTime, _animationSpeed);
        // At or past the last frame, or round the end within one step: a large step or a slow frame
        // must not let a non-looping animation play on for ever.
        const bool atEnd = wrapped || _animation->currentFrame() + 1u >= _animation->totalFrames();
        if (!_loop && atEnd) {
            // Stopped before the event, so listeners find the handle reset and frame 0 drawn.
            Stop();
            OnImageAnimationStopped.Invoke();
            co_return;
        }
    }
}

void AnimatedImageWrapper::LoadFromAnimationJson(const std::string& json, std::uint32_t width, std::uint32_t height,
                                                 const std::string& resourcesPath) {
    if (IsBlank(json)) throw std::invalid_argument("The json parameter should be not null or empty");
    engine::RawImage* image = FindRawImage();
    if (!image)
        throw std::logic_error("Can not find the RawImage component on the current game object: " + gameObject().name());
    // Both checks above come before this point, so a blank document or a missing image leaves the
    // current animation untouched. From here on the old one is gone, even if the new document is
    // refused.
    _animation.reset();
    image->texture.reset();
    std::string error;
    _animation = engine::VectorAnimation::Create(json, resourcesPath, width, height, &error);
    if (!_animation) throw std::runtime_error(error);
    image->texture = _animation->texture();
}

void AnimatedImageWrapper::OnDestroy() { _animation.reset(); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::AnimatedImageWrapper, AnimatedImageWrapper);
