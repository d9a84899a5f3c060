#pragma once
// Whether an interstitial follows a completed level, from the interstitial tuning at each call.

namespace Project::Vosk::Scripts {

class ShouldShowInter {
public:
    bool ShouldShowAfterComplete(int levelNumber) const;
};

}  // namespace Project::Vosk::Scripts
