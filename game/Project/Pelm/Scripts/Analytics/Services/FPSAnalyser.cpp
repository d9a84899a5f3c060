/*
 * In the development environment Start resets the counters and launches Measuring, which reads the
 * frame counter and the unscaled clock around each wait and hands the differences to Measure.
 * Measure works in two phases that share _countedAmount: it first counts warm-up measurements,
 * then the samples held in the average.
 */
#include "game/Project/Pelm/Scripts/Analytics/Services/FPSAnalyser.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Graphic.h"

namespace Project::Pelm::Scripts::Analytics::Services {

void FPSAnalyser::Describe(engine::TypeBuilder<FPSAnalyser>& t) {
    t.Field("frequency", &FPSAnalyser::frequency)
        .Field("_startTimeNotCountAvg", &FPSAnalyser::_startTimeNotCountAvg)
        .Field("_text", &FPSAnalyser::_text)
        .Field("_averageText", &FPSAnalyser::_averageText);
}

void FPSAnalyser::SetLabels(engine::Ref<engine::Text> text, engine::Ref<engine::Text> averageText) {
    _text = std::move(text);
    _averageText = std::move(averageText);
}

void FPSAnalyser::ApplyCopyRule() { world().DontDestroyOnLoad(gameObject()); }

void FPSAnalyser::Start() {
    // A developer tool: players never see it.
    if (!engine::sdk::Device::Of(world()).IsDevelopmentEnvironment()) {
        gameObject().SetActive(false);
        return;
    }
    ApplyCopyRule();
    if (auto* text = _text.get()) text->text.clear();
    if (auto* text = _averageText.get()) text->text.clear();
    _shouldCountAvg = false;
    _curAvgFps = 0.0f;
    _countedAmount = 0.0f;
    StartRoutine(Measuring());
}

engine::Routine FPSAnalyser::Measuring() {
    for (;;) {
        const std::uint64_t frames = world().time().frameCount;
        const double real = world().time().unscaledTime;
        // This wait follows game time while the rate divides by unscaled time, so a changed time
        // scale alters the interval but not the meaning of the figure.
        co_await engine::WaitForSeconds{frequency};
        Measure(world().time().frameCount - frames, world().time().unscaledTime - real);
    }
}

bool FPSAnalyser::Measure(std::uint64_t frames, double realSeconds) {
    // The negated test also rejects NaN, which a plain <= 0.0 would let through.
    if (!(realSeconds > 0.0)) return false;
    const int fps = engine::RoundToEven(static_cast<double>(frames) / realSeconds);
    if (_shouldCountAvg) {
        // Updates the mean without keeping samples: an average of 60 over 1 sample, then 30, gives
        // (60 * 1 + 30) / 2 = 45.
        _curAvgFps = (_curAvgFps * _countedAmount + static_cast<float>(fps)) / (_countedAmount + 1.0f);
        _countedAmount += 1.0f;
    } else {
        const float measured = _countedAmount;
        _countedAmount = measured + 1.0f;
        // With the defaults 0.5 and 5, the twelfth measurement ends the warm-up (11 * 0.5 = 5.5);
        // it is not averaged itself, and the count restarts at 0.
        if (measured * frequency > _startTimeNotCountAvg) {
            _shouldCountAvg = true;
            _countedAmount = 0.0f;
        }
    }
    if (auto* text = _text.get()) text->text = std::to_string(fps);
    if (auto* text = _averageText.get()) text->text = engine::FormatFixed(_curAvgFps, 2);
    return true;
}

}  // namespace Project::Pelm::Scripts::Analytics::Services

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::Services::FPSAnalyser, PelmFPSAnalyser);
