#pragma once
// The developers' frame-rate overlay: every `frequency` seconds of game time it shows the frames drawn
// per real second since the last measurement, and, after a warm-up, their running average. It shows and
// measures only in the development environment; elsewhere it hides.
//
// Every copy of this one is kept across scene changes (one more for every scene start that makes one);
// the game's own overlay keeps only its first copy (game/Project/Vosk/Scripts/Diagnostics/FPSAnalyser.h).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Project::Pelm::Scripts::Analytics::Services {

class FPSAnalyser : public engine::Component {
public:
    float frequency = 0.5f;

    float CurrentAverage() const { return _curAvgFps; }
    float CountedAmount() const { return _countedAmount; }
    bool ShouldCountAvg() const { return _shouldCountAvg; }

    // One measurement of `frames` over `realSeconds`: shown, and counted toward the average. A
    // measurement over no real time says nothing and is skipped (false).
    bool Measure(std::uint64_t frames, double realSeconds);

    // The labels, for an overlay built by code rather than loaded from a scene.
    void SetLabels(engine::Ref<engine::Text> text, engine::Ref<engine::Text> averageText);

    void Start() override;
    static void Describe(engine::TypeBuilder<FPSAnalyser>& t);

protected:
    // Keeps this copy across scene changes. A copy that must go removes itself here.
    virtual void ApplyCopyRule();

private:
    engine::Routine Measuring();

    float _startTimeNotCountAvg = 5.0f;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _averageText;
    float _curAvgFps = 0.0f;
    float _countedAmount = 0.0f;
    bool _shouldCountAvg = false;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
