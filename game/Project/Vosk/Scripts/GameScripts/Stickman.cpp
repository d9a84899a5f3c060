/*
 * Drives one passenger through two walks: the deployment walk onto the queue line and the boarding
 * walk to a vehicle seat. Boarding cancels any deployment still under way, claims a seat, starts a
 * path tween and then, while that tween runs, tells the services to move the queue up. Waits and
 * tween callbacks hold weak handles to the passenger, since it may be gone when they resume.
 */
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"
#include "game/Project/Vosk/Scripts/Data/MaterialHolder.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"
#include "game/Project/Vosk/Scripts/UI/AnimatedImageWrapper.h"

namespace Project::Vosk::Scripts {
namespace {

using engine::Vec3;

// Multiplied by the base speed setting to give seconds, so a larger setting means slower
// passengers: with 10, a step lasts 0.7 s and the boarding walk 2 s.
constexpr float kStepFactor = 0.07f;
constexpr float kBoardingWalkFactor = 0.2f;
constexpr float kAdvanceFactor = 0.03f;

}  // namespace

const int Stickman::Sit = engine::Animator::StringToHash("Sit");
const int Stickman::Walk = engine::Animator::StringToHash("Walk");

// _anim is left out because Awake finds it on _animGo.
void Stickman::Describe(engine::TypeBuilder<Stickman>& t) {
    t.Field("AnimatedEmoji", &Stickman::AnimatedEmoji)
        .Field("_color", &Stickman::_color)
        .Field("_meshRenderer", &Stickman::_meshRenderer)
        .Field("_animGo", &Stickman::_animGo);
}

void Stickman::Awake() {
    if (auto* go = _animGo.get()) _anim = engine::RefTo(go->GetComponent<engine::Animator>());
    _stickmenBaseSpeed = AllRemoteConfigs::Speed(&SpeedConfig::StickmansSpeedBase);
}

void Stickman::Start() {
    if (auto* emoji = AnimatedEmoji.get())
        if (auto* view = emoji->AnimatedImage.get()) view->Initialize();
}

// Raising the event here lets a listener waiting for this passenger's emoji to end go on, as the
// emoji cannot finish once its passenger is disabled.
void Stickman::OnDisable() {
    isInVehicle = false;
    if (auto queue = StickmanService::Instance.get()) queue->RemoveSeatedPlayer(*this);
    RaiseEmojiInterrupted();
}

void Stickman::RaiseEmojiInterrupted() {
    if (!OnStickmenEmojiInterrupted.HasListeners()) return;
    const auto* emoji = AnimatedEmoji.get();
    // A passenger without an emoji view reports false.
    OnStickmenEmojiInterrupted.Invoke(emoji && emoji->IsShowingAnimation);
}

void Stickman::SetWalk(bool on) {
    if (auto* a = _anim.get()) a->SetBool(Walk, on);
}

void Stickman::SetSit(bool on) {
    if (auto* a = _anim.get()) a->SetBool(Sit, on);
}

void Stickman::ChangeColor(ColorEnum colorEnum) {
    auto lot = VehicleService::Instance.get();
    MaterialHolder* holder = lot ? lot->StickmanMaterialHolder() : nullptr;
    if (const engine::Material* material = holder ? holder->FindMaterialByName(colorEnum) : nullptr)
        if (auto* r = _meshRenderer.get()) r->material = material;
    gameObject().SetName(gameObject().name() + std::string(ColorName(colorEnum)));
    // Stored even when no material was found, so Color() gives the assigned colour whatever the
    // renderer shows.
    _color = colorEnum;
}

// --- Deployment ----------------------------------------------------------------------------------

engine::Routine Stickman::MoveToSlot1(Vec3 midPoint, engine::Ref<engine::Transform> pickPoint, Vec3 position, float delay) {
    // Taken before the wait, because `this` may be destroyed by the time the routine resumes.
    auto self = engine::RefTo(this);
    co_await engine::WaitForSeconds{delay};
    if (!self) co_return;
    const engine::Quat rotation = pickPoint ? pickPoint->rotation() : engine::kIdentityRotation;
    MoveToPosition(midPoint, rotation, position);
}

// Passes the same point for both legs, so the second leg covers no distance and serves to end the
// walk animation.
engine::Routine Stickman::MoveToSlot2(Vec3 position, float delay) {
    auto self = engine::RefTo(this);
    co_await engine::WaitForSeconds{delay};
    if (!self) co_return;
    MoveToPosition(position, engine::kIdentityRotation, position);
}

// Two legs of equal duration: to the target, a snap to the rotation, then on to the final
// position.
void Stickman::MoveToPosition(Vec3 targetPosition, engine::Quat targetRotation, Vec3 finalPosition) {
    auto self = engine::RefTo(this);
    const float step = PassengerDuration(kStepFactor);
    _deployTween = engine::tween::Move(transform(), targetPosition, step).OnComplete([self, targetRotation, finalPosition, step] {
        if (!self) return;
        self->transform().SetRotation(targetRotation);
        // The second leg replaces the first in _deployTween, so StopDeployment kills whichever leg
        // is running.
        self->_deployTween = engine::tween::Move(self->transform(), finalPosition, step).OnComplete([self] {
            if (self) self->SetWalk(false);
        });
    });
}

// The routine covers the delay before the walk, the tween the walk itself.
bool Stickman::IsDeploying() const { return _deployRoutine.IsRunning() || _deployTween.IsActive(); }

void Stickman::StopDeployment() {
    // Killing the tween alone is not enough: a routine still in its delay would start the walk
    // later.
    if (_deployRoutine.IsRunning()) world().routines().Stop(_deployRoutine);
    _deployRoutine.Reset();
    _deployTween.Kill();
}

// --- Boarding ------------------------------------------------------------------------------------

engine::Routine Stickman::MoveToTruck(engine::Ref<Vehicle> vehicle) {
    auto self = engine::RefTo(this);
    // A passenger still on its way onto the queue line would otherwise keep walking there.
    StopDeployment();
    if (auto queue = StickmanService::Instance.get()) queue->RemovePlayerInScene(*this);
    engine::Transform* seat = vehicle ? vehicle->GetFreeSeat(*this) : nullptr;
    if (!seat) {
        engine::Log::Warning("passenger \"" + gameObject().name() + "\" found no free seat");
        co_return;
    }
    engine::Ref<engine::Transform> seatRef = engine::RefTo(seat);
    // A seat counts as free while it has no child, so this claims it. No wait may come between
    // GetFreeSeat and this line, or another passenger could be given the same seat.
    transform().SetParent(seat, true);
    SetWalk(true);
    const Vec3 start = transform().position();
    std::vector<Vec3> path = {start - Vec3(0.0f, 0.0f, 1.0f), vehicle->transform().position(), seat->position()};
    engine::tween::Path(transform(), std::move(path), PassengerDuration(kBoardingWalkFactor), engine::PathType::CatmullRom,
                        engine::PathMode::Full3D, 10)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, seatRef] {
            if (!self) return;
            self->SetSit(true);
            VibrationService::Shared(&VibrationService::VibrationStickmanSit);
            if (auto* s = seatRef.get()) self->transform().SetParent(s, false);
            // Zeroed first because AdjustPositionAndScale adds its offset to the current local
            // position; the passenger ends at (0, -0.34, 0.2) in the seat.
            self->transform().SetLocalPosition(Vec3(0.0f));
            self->transform().SetLocalRotation(engine::kIdentityRotation);
            self->AdjustPositionAndScale();
        });

    // Much shorter than the walk (0.3 s against 2 s at a base of 10), so the queue closes up while
    // this passenger is still walking.
    co_await engine::WaitForSeconds{PassengerDuration(kAdvanceFactor)};
    if (!self) co_return;
    if (auto lot = VehicleService::Instance.get()) lot->UpdatePlayerCount();
    if (auto queue = StickmanService::Instance.get()) queue->RepositionPlayers();
    SoundService::PlayShared(&SoundService::Sort);

    co_await engine::NextFrame();
    if (!self) co_return;
    RaiseEmojiInterrupted();
}

void Stickman::AdjustPositionAndScale() {
    transform().SetLocalRotation(engine::kIdentityRotation);
    transform().SetLocalPosition(transform().localPosition() + Vec3(0.0f, -0.34f, 0.2f));
    transform().SetLocalScale(Vec3(0.8f));
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Stickman, Stickman);
