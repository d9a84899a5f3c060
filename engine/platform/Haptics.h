#pragma once
// Vibration. Recorded, so tests can read what the game asked for, and journaled.

#include <vector>

#include "engine/core/Journal.h"

namespace engine {

class Haptics {
public:
    void Initialize() { ++initializeCount_; }
    void Vibrate(int milliseconds) {
        JournalEntry("vibration").Set("milliseconds", milliseconds).Write();
        vibrations_.push_back(milliseconds);
    }

    int initializeCount() const { return initializeCount_; }
    const std::vector<int>& vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

private:
    int initializeCount_ = 0;
    std::vector<int> vibrations_;
};

}  // namespace engine
