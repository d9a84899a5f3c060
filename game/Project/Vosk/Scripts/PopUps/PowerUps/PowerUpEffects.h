#pragma once
// The two power-ups of a level, which only change colours. Sort recolours the passengers at the front of
// the queue to fit the free seats of the parked vehicles and lets boarding start; Shuffle repaints the
// vehicles still in the lot six times in quick succession, each taking a colour from the vehicles with as
// many seats as it has, so every colour keeps its number of passengers and of seats.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Project::Vosk::Scripts {

class PowerUpEffects : public engine::Component {
public:
    static constexpr int ShufflePasses = 6;
    static constexpr float ShuffleFirstWait = 0.1f;
    static constexpr float ShuffleGrowth = 1.1f;

    void SortPlayersPowerUp();
    // Starts the Shuffle and returns; it runs for about 1.2 s with the scene's input blocked.
    void ShuffleVehiclesColors();

    int SortCount() const { return _sortCount; }
    int ShuffleCount() const { return _shuffleCount; }
    bool IsShuffling() const { return _shuffle.IsActive(); }

    static void Describe(engine::TypeBuilder<PowerUpEffects>&) {}

private:
    void SwapPlayerColors(int playerIndex1, int playerIndex2);
    void RandomVehicleColors();

    int _sortCount = 0;
    int _shuffleCount = 0;
    engine::Sequence _shuffle;
};

}  // namespace Project::Vosk::Scripts
