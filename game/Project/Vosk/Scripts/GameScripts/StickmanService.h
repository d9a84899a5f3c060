#pragma once
// The passenger queue: one passenger per seat, mixed in groups, standing on 24 queue points; whenever a
// vehicle has parked the head boards the first parked vehicle of its colour with room, the queue moves up
// and the test repeats (the boarding chain). A chain that ends without a match starts the game-over check.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/Project/Vosk/Scripts/GameScripts/ColorEnum.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace Project::Vosk::Scripts {

class Stickman;
class Vehicle;

class StickmanService : public engine::Component {
public:
    static inline engine::Ref<StickmanService> Instance;

    static constexpr int MinVehicleInGroup = 2;
    static constexpr int MaxVehicleInGroup = 4;
    static constexpr int VehicleInGroupForAd = 8;
    static constexpr int QueuePointCount = 24;

    // --- Read API -------------------------------------------------------------------------------
    // Passengers spawned that have not started boarding, in queue order.
    const std::vector<engine::Ref<Stickman>>& PlayersInScene() const { return _playersInScene; }
    // Standing in the queue; entry 0 is the head.
    const std::vector<engine::Ref<Stickman>>& ActivePlayerList() const { return _activePlayerList; }
    // Hidden, waiting to join the queue's back.
    const std::vector<engine::Ref<Stickman>>& ReservePlayerList() const { return _totalPlayerList; }
    const std::vector<engine::Ref<Stickman>>& SeatedPlayerList() const { return _seatedPlayersList; }
    const std::vector<engine::Ref<Stickman>>& WalkingPlayerList() const { return _walkingPlayerList; }
    // The colours still to board, head first: the queue, then the reserve.
    std::vector<ColorEnum> QueueColors() const;
    const std::vector<engine::Vec3>& AllPoints() const { return _allPoints; }
    bool IsColorMatched() const { return _isColorMatched; }
    bool AreStickmansGoing() const { return _areStickmansGoing; }
    int AdsToWatchBeforeFinish() const { return _adsToWatchBeforeFinish; }
    bool IsGameOverCheckRunning() const { return _rout.IsRunning(); }

    // --- Operations -----------------------------------------------------------------------------
    void InstantiatePlayers(const std::vector<engine::Ref<Vehicle>>& vehicles);
    void AnyCarColorMatched();
    void RepositionPlayers();
    int GetCurrentLevelRewards();
    // Taken out of the walking list by the vehicle side; clears AreStickmansGoing when it empties.
    void RemoveWalkingPlayer(const Stickman& stickman);
    void RemovePlayerInScene(const Stickman& stickman);
    void RemoveSeatedPlayer(const Stickman& stickman);

    // The mixing, over any list (tests use plain numbers): groups from the back of the queue.
    template <class T>
    static void StickManShuffle(std::vector<T>& stickmanList, const std::vector<int>& seatCounts, int adsToWatchNumber);
    template <class T>
    static void FisherYatesShuffle(std::vector<T>& list, int startIndex, int endIndex);

    // Queue points from the pick point (0) through the corner to the spawn point (23).
    static std::vector<engine::Vec3> GeneratePointsBetween(engine::Vec3 start, engine::Vec3 end, int numberOfPoints);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<StickmanService>& t);

private:
    engine::Routine PlayerMovement();
    void ComputePoints();

    int _adsToWatchBeforeFinish = 0;
    std::vector<engine::Ref<Stickman>> _seatedPlayersList;
    std::vector<engine::Ref<Stickman>> _playersInScene;
    std::vector<engine::Ref<Stickman>> _totalPlayerList;
    std::vector<engine::Ref<Stickman>> _activePlayerList;
    std::vector<engine::Ref<Stickman>> _walkingPlayerList;
    const engine::Template* _playerTemplate = nullptr;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Transform> _pickPoint;
    engine::Vec3 _midPoint{0.0f};
    bool _canShuffle = true;
    std::vector<engine::Vec3> _allPoints;
    // Set by every level scene; the queue deploys the same way whatever it says.
    bool _shouldDeployAllStickmen = false;
    engine::RoutineHandle _rout;
    bool _isColorMatched = false;
    bool _areStickmansGoing = false;
    int _stickmenBaseSpeed = 0;
    engine::Subscription _arrivedSubscription;
};

}  // namespace Project::Vosk::Scripts

#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.inl"
