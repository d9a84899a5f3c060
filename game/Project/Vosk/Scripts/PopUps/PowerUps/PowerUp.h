#pragma once
// The power-up the panel offers.

#include <cstdint>

namespace Project::Vosk::Scripts {

enum class PowerUp : std::int32_t {
    None = 0,
    ShuffleCar = 1,
    SortPlayers = 2,
};

}  // namespace Project::Vosk::Scripts
