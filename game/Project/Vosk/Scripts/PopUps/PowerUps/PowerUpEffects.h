#pragma once
// The power-up effects, reduced to the near-defeat rescue's Sort until the real effects arrive: it
// records the call and restarts boarding.

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class PowerUpEffects : public engine::Component {
public:
    void SortPlayersPowerUp();
    int SortCount() const { return _sortCount; }

    static void Describe(engine::TypeBuilder<PowerUpEffects>&) {}

private:
    int _sortCount = 0;
};

}  // namespace Project::Vosk::Scripts
