#pragma once
// Plays one vector animation into the texture of a raw image, a frame at the end of every engine frame,
// and reports when it has been initialised and when a non-looping animation has reached its last frame.
// The only code that talks to the vector-animation player.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/VectorAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
struct TextAsset;
class RawImage;
class Transform;
}  // namespace engine

namespace Project::Vosk::Scripts {

class AnimatedImageWrapper : public engine::Component {
public:
    // Raised after the view stopped a non-looping animation at its last frame.
    engine::Event<> OnImageAnimationStopped;
    // Raised at the end of a successful Initialize.
    engine::Event<> OnAnimatedImageInitialized;

    // The owner's explicit start: makes the configured animation and plays it or shows its frame 0.
    void Initialize();
    void Play();
    // Ends the render routine, stops the animation and shows its frame 0.
    void Stop();
    // Replaces the current animation; does not play it. Throws std::invalid_argument for a blank
    // document, std::logic_error without a raw image, and std::runtime_error (with the reason) for a
    // document the player refuses, which leaves the view without an animation.
    void LoadFromAnimationJson(const std::string& json, std::uint32_t width, std::uint32_t height,
                               const std::string& resourcesPath);

    engine::Transform* Transform() const { return _transform.get(); }
    engine::RawImage* RawImage() const { return _rawImage.get(); }
    const engine::TextAsset* AnimationJson() const { return _animationJson; }
    std::uint32_t TextureWidth() const { return _textureWidth; }
    std::uint32_t TextureHeight() const { return _textureHeight; }
    float AnimationSpeed() const { return _animationSpeed; }
    bool Loop() const { return _loop; }
    const engine::VectorAnimation* Animation() const { return _animation.get(); }
    bool IsPlaying() const { return _renderRoutine.IsRunning(); }

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<AnimatedImageWrapper>& t);

private:
    engine::Routine RenderRoutine();
    // The raw image on this object when the scene names none.
    engine::RawImage* FindRawImage();

    const engine::TextAsset* _animationJson = nullptr;
    engine::Ref<engine::RawImage> _rawImage;
    float _animationSpeed = 1.0f;
    std::uint32_t _textureWidth = 0;
    std::uint32_t _textureHeight = 0;
    bool _playOnAwake = true;
    bool _loop = true;

    engine::Ref<engine::Transform> _transform;
    std::unique_ptr<engine::VectorAnimation> _animation;
    engine::RoutineHandle _renderRoutine;
    engine::WaitForEndOfFrame _waitForEndOfFrame;  // one wait object for every step
};

}  // namespace Project::Vosk::Scripts
