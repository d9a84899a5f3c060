/*
 * Declares a component that starts itself in Awake; its settings are registered in Describe, and
 * the analytics service arrives through Construct.
 */
#pragma once
// The loading screen: a background and a filling bar with a riding bus, then the level.

#include <vector>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace engine {
class Image;
class RectTransform;
}

namespace Project::Vosk::Scripts {

class Loading : public engine::Component {
public:
    engine::Ref<engine::Image> LoadingFill_UI;
    engine::Ref<engine::RectTransform> busImage;

    void Construct(engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void Awake() override;
    static void Describe(engine::TypeBuilder<Loading>& t);

private:
    void Initialize();
    void SetBackground(bool isFirstPlay);
    void LoadingFill(bool isFirstPlay);
    void SendFirstSession();
    void ProcessLoadNextScene();

    // Durations of the bar on a first play and on later ones; zero is accepted, a negative value
    // is refused at validation.
    float _timeDurationAtStart = 2.0f;
    float _timeDurationBetweenLevels = 1.0f;
    engine::Ref<engine::Image> _blackFadeImage;
    // Anchored x of the bus for an empty and a full bar; the end may lie on either side of the
    // start.
    float _startXForBus = 0.0f;
    float _endXForBus = 0.0f;
    engine::Ref<engine::GameObject> _startLoadingBackground;
    // May be empty, in which case later plays show no background.
    std::vector<engine::Ref<engine::GameObject>> _backgroundsBetweenLevels;
    engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

}  // namespace Project::Vosk::Scripts
