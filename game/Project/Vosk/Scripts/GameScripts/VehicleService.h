#pragma once
// The level's vehicle lot: gathers and colours the vehicles by difficulty, hands their seats to the
// passenger queue, and keeps the vehicles still in the lot, the lot's geometry and the win target.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/Project/Vosk/Scripts/GameScripts/ColorEnum.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Project::Vosk::Scripts {

class MaterialHolder;
class StickmanService;
class Vehicle;

class VehicleService : public engine::Component {
public:
    static inline engine::Ref<VehicleService> Instance;

    struct PhaseSizes {
        int two = 0, three = 0, four = 0;  // vehicles coloured from a palette of 2, 3 and 4 colours
        int changes = 0;                    // colour changes per phase
    };

    // The vehicles still in the lot, in their fixed order.
    const std::vector<engine::Ref<Vehicle>>& Vehicles() const { return _vehicles; }
    MaterialHolder* VehicleBodiesMaterialHolder() const { return _vehicleBodiesMaterialHolder; }
    MaterialHolder* VehicleRoofsMaterialHolder() const { return _vehicleRoofsMaterialHolder; }
    MaterialHolder* StickmanMaterialHolder() const { return _stickmanMaterialHolder; }
    engine::Transform* Road() const { return _road.get(); }
    const std::vector<engine::Ref<engine::Transform>>& Corners() const { return _corners; }
    int TotalVehicles() const { return _totalVehicles; }
    int PlayerCount() const { return _playerCount; }
    int TotalPlayersCount() const { return _totalPlayersCount; }
    int Difficulty() const { return _difficulty; }
    // Whether a point (its x and z) lies in the lot rectangle.
    bool IsInsideLot(const engine::Vec3& point) const;
    // The four corners' positions (top-left, top-right, bottom-right, bottom-left); false when a corner is
    // missing.
    bool CornerPositions(engine::Vec3 out[4]) const;

    void RandomVehicleColor();
    int GetCurrentLevelDifficulty();
    void CalculatePlayersCount();
    void UpdatePlayerCount();
    void RemoveVehicle(const Vehicle& vehicleToRemove);

    // The colouring itself, for the lot and for tests: one colour per vehicle, from the seat counts in
    // lot order.
    static PhaseSizes ComputePhaseSizes(int vehicleCount, int difficulty);
    static std::vector<ColorEnum> GenerateColors(const std::vector<int>& seatCounts, int difficulty);
    static std::vector<ColorEnum> RandomColorOrder();

    void Awake() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<VehicleService>& t);

private:
    bool Validate(std::string& why) const;

    bool _isMaxDifficulty = false;
    int _difficulty = 1;
    std::vector<engine::Ref<Vehicle>> _vehicles;
    engine::Ref<engine::Text> _totalPlayerDisplay;
    engine::Ref<engine::Transform> _road;
    std::vector<engine::Ref<engine::Transform>> _corners;
    engine::Ref<StickmanService> stickmanService;
    MaterialHolder* _vehicleBodiesMaterialHolder = nullptr;
    MaterialHolder* _vehicleRoofsMaterialHolder = nullptr;
    MaterialHolder* _stickmanMaterialHolder = nullptr;
    MaterialHolder* _stickmanReflectionsMaterialHolder = nullptr;
    int _playerCount = 0;
    int _totalPlayersCount = 0;
    int _totalVehicles = 0;
};

}  // namespace Project::Vosk::Scripts
