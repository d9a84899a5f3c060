#pragma once
// Vibration. Recorded, so tests can read what the game asked for.

#include <vector>

namespace engine {

class Haptics {
public:
    void Initialize() { ++initializeCount_; }
    void Vibrate(int milliseconds) { vibrations_.push_back(milliseconds); }

    int initializeCount() const { return initializeCount_; }
    const std::vector<int>& vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

private:
    int initializeCount_ = 0;
    std::vector<int> vibrations_;
};

}  // namespace engine
