/*
 * Drives the shop panel through one sequence that each accepted click kills and rebuilds. Opening
 * raises the blocker at once, then activates the panel, puts it at its starting place and slides
 * it in; closing lowers the blocker at once, slides the panel out and deactivates it last. The
 * open flag flips at the click, not at the end of a slide, so it tells what was last asked for
 * rather than what is on screen.
 */
#include "game/Project/Pelm/Scripts/UI/ShopUI/ShopUIProcess.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/UI/UIAnimation.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Pelm::Scripts::UI::ShopUI {

namespace Game = Project::Vosk::Scripts;

void ShopUIProcess::Describe(engine::TypeBuilder<ShopUIProcess>& t) {
    t.Field("_shopAnimation", &ShopUIProcess::_shopAnimation)
        .Field("_shopObject", &ShopUIProcess::_shopObject)
        .Construct(&ShopUIProcess::Construct)
        .Method("OpenShop", &ShopUIProcess::OpenShop)
        .Method("CloseShop", &ShopUIProcess::CloseShop)
        .Validate([](ShopUIProcess& s, std::string& why) {
            // Both are needed: one supplies the slides, the other is the object switched on and
            // off.
            if (!s._shopAnimation || !s._shopObject) {
                why = "_shopAnimation and _shopObject must be set";
                return false;
            }
            return true;
        });
}

void ShopUIProcess::Construct(engine::Ref<Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void ShopUIProcess::ToggleBlock(bool shouldActivate) {
    if (auto* block = Game::SceneObjectsBlock::Instance.get()) block->ToggleBlock(shouldActivate);
}

void ShopUIProcess::OpenShop() {
    if (_isOpen) return;
    _isOpen = true;
    ToggleBlock(true);
    Game::SoundService::PlayShared(&Game::SoundService::ButtonSound);
    _sequence.Kill();
    // The callbacks hold copies of these handles and test them when they run, so they need neither
    // this component nor a panel that still exists.
    auto panel = _shopObject;
    auto animation = _shopAnimation;
    _sequence = engine::NewSequence(lifeline());
    _sequence
        .AppendCallback([panel] {
            if (auto* p = panel.get()) p->SetActive(true);
        })
        .AppendCallback([animation] {
            if (auto* a = animation.get()) a->SetRectTransformInitialPosition();
        });
    if (auto* a = animation.get()) _sequence.Append(a->OpenUI());
    if (auto* analytics = _analyticsService.get()) analytics->LogSingleEvent("Shop Button");
}

void ShopUIProcess::CloseShop() {
    // Also covers a close before any open, which makes no sound and logs nothing.
    if (!_isOpen) return;
    _isOpen = false;
    ToggleBlock(false);
    Game::SoundService::PlayShared(&Game::SoundService::ButtonSound);
    _sequence.Kill();
    auto panel = _shopObject;
    _sequence = engine::NewSequence(lifeline());
    if (auto* a = _shopAnimation.get()) _sequence.Append(a->CloseUI());
    // Comes after the slide, since deactivating the panel earlier would hide it; with no animation
    // the panel is simply switched off when the sequence runs.
    _sequence.AppendCallback([panel] {
        if (auto* p = panel.get()) p->SetActive(false);
    });
    if (auto* analytics = _analyticsService.get())
        analytics->LogParametrisedEvent(ToString(Game::EventButtons::SettingsButtons),
                                        ToString(Game::EventParametersButtons::ButtonName),
                                        ToString(Game::EventParametersButtons::Close));
}

}  // namespace Project::Pelm::Scripts::UI::ShopUI

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::UI::ShopUI::ShopUIProcess, ShopUIProcess);
