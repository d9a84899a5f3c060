#pragma once
// One passenger: its colour, its walk onto the queue line and its walk to a seat.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/GameScripts/ColorEnum.h"

namespace engine {
class Animator;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Project::Pelm::Scripts::UI {
class AnimatedEmojiComponent;
}

namespace Project::Vosk::Scripts {

class Vehicle;

class Stickman : public engine::Component {
public:
    static const int Sit;
    static const int Walk;

    // The mood-emoji view above the head; set in the template.
    engine::Ref<Project::Pelm::Scripts::UI::AnimatedEmojiComponent> AnimatedEmoji;
    // Raised with whether the emoji was showing, one frame after the queue moved up for this passenger's
    // boarding and whenever the passenger is disabled.
    engine::Event<bool> OnStickmenEmojiInterrupted;

    // From the moment it starts boarding until it is disabled.
    bool isInVehicle = false;

    ColorEnum Color() const { return _color; }
    engine::Animator* Anim() const { return _anim.get(); }

    void ChangeColor(ColorEnum colorEnum);

    // The deployment walk onto queue point `position` (`index` <= 13: by the corner of the line).
    engine::Routine MoveToSlot1(engine::Vec3 midPoint, engine::Ref<engine::Transform> pickPoint, engine::Vec3 position,
                                float delay);
    engine::Routine MoveToSlot2(engine::Vec3 position, float delay);
    void MoveToPosition(engine::Vec3 targetPosition, engine::Quat targetRotation, engine::Vec3 finalPosition);
    // Keeps the deployment walk's routine so that boarding can stop it.
    void SetDeployment(engine::RoutineHandle routine) { _deployRoutine = std::move(routine); }
    bool IsDeploying() const;
    void StopDeployment();

    // The boarding walk to the first free seat of `vehicle`; runs as a routine of the queue service.
    engine::Routine MoveToTruck(engine::Ref<Vehicle> vehicle);

    void SetWalk(bool on);
    void SetSit(bool on);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Stickman>& t);

private:
    void AdjustPositionAndScale();
    void RaiseEmojiInterrupted();
    float PassengerDuration(float factor) const { return factor * static_cast<float>(_stickmenBaseSpeed); }

    ColorEnum _color = ColorEnum::Red;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::GameObject> _animGo;
    int _stickmenBaseSpeed = 0;
    engine::RoutineHandle _deployRoutine;
    engine::Tween _deployTween;
};

}  // namespace Project::Vosk::Scripts
