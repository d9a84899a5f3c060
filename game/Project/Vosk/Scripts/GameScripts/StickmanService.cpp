/*
 * Builds the passenger queue from the vehicles' seats, lays it along an L-shaped line and feeds
 * its head into matching parked vehicles. InstantiatePlayers spawns and optionally shuffles
 * everyone, then PlayerMovement shows as many as there are queue points and holds the rest in
 * _totalPlayerList. AnyCarColorMatched runs on each vehicle arrival and after each advance: a
 * match starts the head's MoveToTruck, which calls RepositionPlayers, which asks for a match
 * again. The chain stops when the head matches nothing, and the defeat check starts if nobody is
 * still walking to a vehicle.
 */
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/EventService.h"
#include "game/Project/Vosk/Scripts/GameScripts/GameService.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/GameScripts/RefLists.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"

namespace Project::Vosk::Scripts {
namespace {

using engine::Vec3;

// All three are scaled by the base speed into seconds; with a base of 5, moving up one place takes
// 0.15 s and the turn 0.35 s.
constexpr float kAdvanceMoveFactor = 0.03f;
constexpr float kAdvanceTurnFactor = 0.07f;
constexpr float kDeployDelayFactor = 0.03f;

}  // namespace

void StickmanService::Describe(engine::TypeBuilder<StickmanService>& t) {
    t.Field("_adsToWatchBeforeFinish", &StickmanService::_adsToWatchBeforeFinish)
        .Field("_playerTemplate", &StickmanService::_playerTemplate)
        .Field("_spawnPoint", &StickmanService::_spawnPoint)
        .Field("_pickPoint", &StickmanService::_pickPoint)
        .Field("_canShuffle", &StickmanService::_canShuffle)
        .Field("_shouldDeployAllStickmen", &StickmanService::_shouldDeployAllStickmen)
        .Validate([](StickmanService& s, std::string& why) {
            if (!s._playerTemplate) why = "_playerTemplate: the passenger template is not set";
            else if (!s._spawnPoint) why = "_spawnPoint: the spawn point is not set";
            else if (!s._pickPoint) why = "_pickPoint: the pick point is not set";
            return why.empty();
        });
}

std::vector<Vec3> StickmanService::GeneratePointsBetween(Vec3 start, Vec3 end, int numberOfPoints) {
    std::vector<Vec3> points;
    for (int k = 1; k <= numberOfPoints; ++k) {
        // Dividing by one more than the count leaves both ends out: 3 points between 0 and 8 fall
        // on 2, 4 and 6. The callers add the ends themselves, so no point appears twice.
        const float f = std::clamp(static_cast<float>(k) / static_cast<float>(numberOfPoints + 1), 0.0f, 1.0f);
        points.push_back(start + (end - start) * f);
    }
    return points;
}

void StickmanService::ComputePoints() {
    if (!_spawnPoint || !_pickPoint) return;
    const Vec3 pick = _pickPoint->position();
    const Vec3 spawn = _spawnPoint->position();
    // The corner shares x with the spawn point, and y and z with the pick point, so the line makes
    // one bend.
    _midPoint = Vec3(spawn.x, pick.y, pick.z);
    const std::vector<Vec3> betweenMidAndPick = GeneratePointsBetween(pick, _midPoint, 12);
    const std::vector<Vec3> betweenMidAndSpawn = GeneratePointsBetween(_midPoint, spawn, 9);
    _allPoints.clear();
    // The order is head to tail: index 0 is the pick point, 1 to 12 the first leg, 13 the corner,
    // 14 to 22 the second leg and 23 the spawn point. Passenger i stands on point i, so this order
    // must hold.
    _allPoints.push_back(pick);
    _allPoints.insert(_allPoints.end(), betweenMidAndPick.begin(), betweenMidAndPick.end());
    _allPoints.push_back(_midPoint);
    _allPoints.insert(_allPoints.end(), betweenMidAndSpawn.begin(), betweenMidAndSpawn.end());
    _allPoints.push_back(spawn);
}

void StickmanService::Awake() {
    Instance = engine::RefTo(this);
    _stickmenBaseSpeed = AllRemoteConfigs::Speed(&SpeedConfig::StickmansSpeedBase);
    ComputePoints();
}

void StickmanService::OnEnable() {
    // The callback captures a bare this, so the subscription has to end in OnDisable before the
    // service can go away.
    _arrivedSubscription = engine::Subscription(EventService::OnNewVehicleArrived, [this] { AnyCarColorMatched(); });
}

void StickmanService::OnDisable() { _arrivedSubscription.Reset(); }

std::vector<ColorEnum> StickmanService::QueueColors() const {
    std::vector<ColorEnum> colors;
    // Boarding passengers stay at the front of the active list until the next advance, so they are
    // skipped by flag. The colours come out in boarding order, the visible line first and then the
    // hidden reserve.
    for (auto& s : _activePlayerList)
        if (s && !s->isInVehicle) colors.push_back(s->Color());
    for (auto& s : _totalPlayerList)
        if (s) colors.push_back(s->Color());
    return colors;
}

// --- Spawning ------------------------------------------------------------------------------------

void StickmanService::InstantiatePlayers(const std::vector<engine::Ref<Vehicle>>& vehicles) {
    if (!_playerTemplate || !_spawnPoint) return;
    std::vector<int> seats;
    for (auto& v : vehicles) {
        if (!v) continue;
        // One passenger is made per seat in the vehicle's colour, so supply matches capacity.
        // Vehicles with 4 and 6 seats give seats {4, 6} and a list of 4 passengers followed by 6,
        // the unshuffled order that StickManShuffle receives.
        seats.push_back(v->SeatCount());
        for (int i = 0; i < v->SeatCount(); ++i) {
            engine::GameObject& go = world().Instantiate(*_playerTemplate, _spawnPoint.get());
            Stickman* stickman = go.GetComponent<Stickman>();
            if (!stickman) {
                engine::Log::Error("the passenger template \"" + _playerTemplate->name() + "\" has no Stickman");
                // An instance without the component would otherwise stay in the scene with nobody
                // tracking it.
                world().Destroy(go);
                continue;
            }
            stickman->ChangeColor(v->VehicleColor());
            _playersInScene.push_back(engine::RefTo(stickman));
        }
    }
    if (_canShuffle) {
        // The level's reward count has to be settled first, because the shuffle takes it as input.
        _adsToWatchBeforeFinish = GetCurrentLevelRewards();
        StickManShuffle(_playersInScene, seats, _adsToWatchBeforeFinish);
    }
    StartRoutine(PlayerMovement());
}

int StickmanService::GetCurrentLevelRewards() {
    return AllRemoteConfigs::LevelValue(&LevelsConfig::RewardsBeforeLevelEnds, LevelService::CurrentActualLevelNum,
                                        _adsToWatchBeforeFinish, "rewards");
}

engine::Routine StickmanService::PlayerMovement() {
    auto self = engine::RefTo(this);
    co_await engine::WaitForSeconds{0.0f};
    if (!self) co_return;

    // A copy, because _playersInScene goes on listing those who have not boarded, while this list
    // shrinks as the line is refilled.
    _totalPlayerList = _playersInScene;
    for (auto& s : _totalPlayerList)
        if (s) s->gameObject().SetActive(false);
    // Either way at most one passenger per queue point.
    const size_t count = std::min(_totalPlayerList.size(), static_cast<size_t>(QueuePointCount));
    _activePlayerList.assign(_totalPlayerList.begin(), _totalPlayerList.begin() + static_cast<std::ptrdiff_t>(count));
    // What remains is the hidden reserve, from which RepositionPlayers takes one passenger per
    // advance.
    _totalPlayerList.erase(_totalPlayerList.begin(), _totalPlayerList.begin() + static_cast<std::ptrdiff_t>(count));

    for (size_t i = 0; i < _activePlayerList.size(); ++i) {
        Stickman* s = _activePlayerList[i].get();
        if (!s) continue;
        s->gameObject().SetActive(true);
        s->SetWalk(true);
        // Staggers the start so that the passengers walk in file: with a base of 5, index 10 sets
        // off after 10 * 0.03 * 5 = 1.5 s.
        const float delay = static_cast<float>(i) * kDeployDelayFactor * static_cast<float>(_stickmenBaseSpeed);
        // Indices up to 13 lie on the leg between the corner and the pick point, so these
        // passengers go round the corner; later ones stand on the spawn leg and walk straight.
        engine::Routine walk = i <= 13 ? s->MoveToSlot1(_midPoint, _pickPoint, _allPoints[i], delay)
                                       : s->MoveToSlot2(_allPoints[i], delay);
        s->SetDeployment(StartRoutine(std::move(walk)));
    }
}

// --- Boarding ------------------------------------------------------------------------------------

void StickmanService::AnyCarColorMatched() {
    auto parking = ParkingService::Instance.get();
    if (!parking || parking->ParkedVehicles().empty()) {
        // Nothing to board: and no chain can still be running.
        _isColorMatched = false;
        return;
    }
    // Only the head of the line is ever compared, so a matching passenger further back cannot
    // board past it.
    Vehicle* match = nullptr;
    Stickman* head = _activePlayerList.empty() ? nullptr : _activePlayerList.front().get();
    if (head) {
        for (auto& v : parking->ParkedVehicles()) {
            Vehicle* vehicle = v.get();
            // A vehicle without a free seat counts as full, whatever its flag says.
            if (vehicle && vehicle->VehicleColor() == head->Color() && !vehicle->IsFull() && vehicle->HasFreeSeat()) {
                match = vehicle;
                break;
            }
        }
    }
    if (match) {
        // Set before the walk starts; it holds back the defeat check until RemoveWalkingPlayer has
        // emptied the walking list.
        _areStickmansGoing = true;
        _walkingPlayerList.push_back(engine::RefTo(head));
        _isColorMatched = true;
        StartRoutine(head->MoveToTruck(engine::RefTo(match)));
        head->isInVehicle = true;
        _seatedPlayersList.push_back(engine::RefTo(head));
        return;
    }
    _isColorMatched = false;
    // A check from an earlier mismatch may still be waiting; it is dropped so that two never run
    // side by side and the delay starts afresh.
    if (_rout.IsRunning()) StopRoutine(_rout);
    _rout.Reset();
    if (!_areStickmansGoing)
        if (auto game = GameService::Instance.get()) _rout = StartRoutine(game->CheckIfGameOver());
}

void StickmanService::RepositionPlayers() {
    // The front is dropped without looking at who it is, so this must be called once per boarding,
    // after the head has set off.
    if (!_activePlayerList.empty()) _activePlayerList.erase(_activePlayerList.begin());
    if (!_totalPlayerList.empty()) {
        engine::Ref<Stickman> next = _totalPlayerList.front();
        _totalPlayerList.erase(_totalPlayerList.begin());
        // At most one joins for the one who left, so the line keeps its length until the reserve
        // runs out and then shortens from the tail.
        _activePlayerList.push_back(next);
        if (next) next->gameObject().SetActive(true);
    }
    const float move = kAdvanceMoveFactor * static_cast<float>(_stickmenBaseSpeed);
    const float turn = kAdvanceTurnFactor * static_cast<float>(_stickmenBaseSpeed);
    for (size_t i = 0; i < _activePlayerList.size() && i < _allPoints.size(); ++i) {
        Stickman* s = _activePlayerList[i].get();
        if (!s) continue;
        engine::Ref<Stickman> ref = _activePlayerList[i];
        s->SetWalk(true);
        const Vec3 from = s->transform().position();
        const Vec3 to = _allPoints[i];
        engine::tween::Move(s->transform(), to, move).OnComplete([ref] {
            if (!ref) return;
            // The head may have started boarding while this short move was still running; it then
            // gets the sitting pose instead of going idle.
            if (ref->isInVehicle) ref->SetSit(true);
            else ref->SetWalk(false);
        });
        const Vec3 d = to - from;
        // A passenger already on its point has no direction, and normalizing a zero vector would
        // give invalid numbers, so it gets the identity rotation.
        const engine::Quat look = glm::dot(d, d) > 0.0f ? engine::LookRotation(glm::normalize(d)) : engine::kIdentityRotation;
        engine::tween::Rotate(s->transform(), engine::QuatToEuler(look), turn, engine::RotateMode::Fast);
    }
    // Asked only after the lists have shifted, so that the new head is the one compared with the
    // parked vehicles.
    AnyCarColorMatched();
}

void StickmanService::RemoveWalkingPlayer(const Stickman& stickman) {
    EraseFirst(_walkingPlayerList, &stickman);
    // Only the last walker clears the flag; while others are still under way, a mismatch must not
    // start the defeat check.
    if (_walkingPlayerList.empty()) _areStickmansGoing = false;
}

void StickmanService::RemovePlayerInScene(const Stickman& stickman) { EraseFirst(_playersInScene, &stickman); }

void StickmanService::RemoveSeatedPlayer(const Stickman& stickman) { EraseFirst(_seatedPlayersList, &stickman); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::StickmanService, StickmanService);
