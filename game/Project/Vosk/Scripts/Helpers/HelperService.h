#pragma once
// The tutorial hand of the first levels: a hand that plays a flip-book and moves to its next point after
// each vehicle tap, with a line of text for each of the first three taps. Once it has run out of points
// (or of tutorial vehicles) it hides for the rest of the level.

#include <string>
#include <vector>

#include "engine/anim/FlipBook.h"
#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {

class HelperService : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.5f;

    // The scene's hand; the last one created wins. Scenes without a hand leave it empty.
    static inline engine::Ref<HelperService> Instance;

    // Called for every vehicle tap that is not ignored.
    void MoveHand();

    int Count() const { return _count; }
    int CurrentFrame() const { return _currentFrame; }

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<HelperService>& t);

private:
    void MoveTo(const engine::Ref<engine::Transform>& point);

    std::vector<engine::Ref<engine::Transform>> _points;
    std::vector<engine::Ref<engine::BoxCollider>> _vehicleColliders;
    engine::Ref<engine::GameObject> _handIcon;
    engine::Ref<engine::Image> _handIconImage;
    std::vector<const engine::Sprite*> _frames;
    float _animationDuration = 1.0f;
    engine::Ref<engine::Text> _info;
    std::string _carTXT;
    std::string _busTXT;
    std::string _vanTXT;

    int _count = 0;
    int _currentFrame = 0;
    float _frameTimer = 0.0f;
    // No frames, or a cycle of no length: no flip-book plays.
    engine::FlipBook _flipBook;
};

}  // namespace Project::Vosk::Scripts
