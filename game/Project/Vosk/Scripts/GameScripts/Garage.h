#pragma once
// A vehicle spawner beside the lot: a queue of hidden vehicles released one at a time to the spot in
// front of the door, each time the vehicles standing there have all been given a slot.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine

namespace Project::Vosk::Scripts {

class Vehicle;

class Garage : public engine::Component {
public:
    static const int Open;  // the door's trigger "Open"

    // False while a vehicle is being released: taps on this garage's vehicles are ignored meanwhile.
    bool CanMoveNext() const { return _canMoveNext; }
    // The hidden vehicles, head first.
    const std::vector<engine::Ref<Vehicle>>& Queue() const { return _vehicles; }
    // The vehicles standing in front of the door.
    const std::vector<engine::Ref<Vehicle>>& Obstacles() const { return _obstacle; }
    engine::Transform* EndPoint() const { return _endPoint.get(); }

    // One of this garage's vehicles has been given a slot (it is already under the lot).
    void RemoveObstacle(Vehicle& vehicle);

    void Awake() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<Garage>& t);

private:
    void EnableNextVehicle();
    void ShowCount(size_t count);

    engine::Ref<engine::Transform> _endPoint;
    std::vector<engine::Ref<Vehicle>> _vehicles;
    std::vector<engine::Ref<Vehicle>> _obstacle;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _text;
    bool _canMoveNext = true;
};

}  // namespace Project::Vosk::Scripts
