/*
 * Runs the loading screen from Awake to the scene change without further calls from outside.
 * Whether this is the first play decides both the background and how long the bar takes. The bar's
 * tween then drives everything else: each update moves the bus, and completion records a first
 * launch and loads the level.
 */
#include "game/Project/Vosk/Scripts/NonGameScripts/Loading.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SceneTransitionController.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"

namespace Project::Vosk::Scripts {

void Loading::Describe(engine::TypeBuilder<Loading>& t) {
    t.Field("LoadingFill_UI", &Loading::LoadingFill_UI)
        .Field("_timeDurationAtStart", &Loading::_timeDurationAtStart)
        .Field("_timeDurationBetweenLevels", &Loading::_timeDurationBetweenLevels)
        .Field("_blackFadeImage", &Loading::_blackFadeImage)
        .Field("busImage", &Loading::busImage)
        .Field("_startXForBus", &Loading::_startXForBus)
        .Field("_endXForBus", &Loading::_endXForBus)
        .Field("_startLoadingBackground", &Loading::_startLoadingBackground)
        .Field("_backgroundsBetweenLevels", &Loading::_backgroundsBetweenLevels)
        .Construct(&Loading::Construct)
        .Validate([](Loading& l, std::string& why) {
            // These two are dereferenced later without a check, which is why they are required
            // while the bus and the backgrounds may be left out.
            if (!l.LoadingFill_UI || !l._blackFadeImage) {
                why = "LoadingFill_UI and _blackFadeImage must be set";
                return false;
            }
            if (l._timeDurationAtStart < 0 || l._timeDurationBetweenLevels < 0) {
                why = "bar durations cannot be negative";
                return false;
            }
            return true;
        });
}

void Loading::Construct(engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void Loading::Awake() { Initialize(); }

void Loading::Initialize() {
    engine::Log::Info("LoadingService initializing...");
    auto controller = SceneTransitionController::Instance.get();
    // With no controller in the scene the screen behaves as on a first play and skips the fade.
    const bool isFirstPlay = controller ? controller->IsFirstPlay : true;
    if (controller && _blackFadeImage) controller->SceneTransitionAppearing(*_blackFadeImage);
    SetBackground(isFirstPlay);
    LoadingFill(isFirstPlay);
}

void Loading::SetBackground(bool isFirstPlay) {
    // Everything is switched off first, so whatever was left active in the scene, at most one
    // background remains visible.
    if (auto start = _startLoadingBackground.get()) start->SetActive(false);
    for (auto& background : _backgroundsBetweenLevels)
        if (background) background->SetActive(false);
    if (isFirstPlay) {
        if (auto start = _startLoadingBackground.get()) start->SetActive(true);
    } else if (!_backgroundsBetweenLevels.empty()) {
        int pick = engine::Random::Range(0, static_cast<int>(_backgroundsBetweenLevels.size()));
        if (auto chosen = _backgroundsBetweenLevels[static_cast<size_t>(pick)].get()) chosen->SetActive(true);
    }
}

void Loading::LoadingFill(bool isFirstPlay) {
    const float duration = isFirstPlay ? _timeDurationAtStart : _timeDurationBetweenLevels;
    auto setBusX = [this](float x) {
        // Only x is changed; the bus keeps the height it was given in the scene.
        if (auto bus = busImage.get()) bus->SetAnchoredPosition({x, bus->anchoredPosition.y});
    };
    setBusX(_startXForBus);
    // The tween's callbacks can run after this component is gone. They test this reference first,
    // and setBusX, which holds a plain pointer, is called only after that test.
    auto self = engine::RefTo(this);
    engine::tween::FillAmount(*LoadingFill_UI, 1.0f, duration)
        .OnUpdate([self, setBusX] {
            if (!self || !self->LoadingFill_UI) return;
            float f = std::clamp(self->LoadingFill_UI->fillAmount(), 0.0f, 1.0f);
            // The position follows the bar's actual fill, so the two cannot drift apart. From -300
            // to 300, a fill of 0.25 puts the bus at -300 + 0.25 * 600 = -150.
            setBusX(self->_startXForBus + f * (self->_endXForBus - self->_startXForBus));
        })
        .OnComplete([self] {
            if (!self) return;
            // The first launch is recorded before the scene change begins.
            self->SendFirstSession();
            self->ProcessLoadNextScene();
        });
}

void Loading::SendFirstSession() {
    // A missing key reads as 1 and so counts as a first launch. The 0 stored below makes later
    // calls return here.
    if (engine::Prefs::GetInt(StorageKeys::IsFirstLaunch, 1) == 0) return;
    engine::Prefs::SetInt(StorageKeys::IsFirstLaunch, 0);
    if (auto analytics = _analyticsService.get()) analytics->LogSingleEvent("FirstLaunch");
}

void Loading::ProcessLoadNextScene() { LevelService::LoadScene(*_blackFadeImage); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Loading, Loading);
