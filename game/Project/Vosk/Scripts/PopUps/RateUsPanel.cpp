/*
 * Collects a star rating and, when it is high enough, sends the player on to the rating link.
 * Start shows the default rating, wires the buttons and, on the configured level only, schedules
 * the opening. Star taps change just the stars, _rating and _shouldGoToStore; nothing is opened
 * until the submit button's tap animation hands over to Submit. The scheduled opening is shared
 * with the LeavingLevel handler, which kills it if the player leaves first.
 */
#include "game/Project/Vosk/Scripts/PopUps/RateUsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/PopUps/LinkButton.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {
namespace {

int PowerUps(int PowerUpsConfig::*field) { return AllRemoteConfigs::Read(&AllRemoteConfigs::PowerUpsConfigValues, field); }

}  // namespace

void RateUsPanel::Describe(engine::TypeBuilder<RateUsPanel>& t) {
    t.Base<PopUpWindow>()
        .Field("_stars", &RateUsPanel::_stars)
        .Field("_goldStar", &RateUsPanel::_goldStar)
        .Field("_defaultStar", &RateUsPanel::_defaultStar)
        .Field("_submitButton", &RateUsPanel::_submitButton)
        .Field("_close", &RateUsPanel::_close);
}

void RateUsPanel::Awake() { _linkButton = engine::RefTo(GetComponent<LinkButton>()); }

void RateUsPanel::Start() {
    CreateActions();
    _rating = DefaultRating;
    _shouldGoToStore = true;  // no star tapped counts as the fifth and goes to the store
    ShowStars(DefaultRating);
    // Each star passes its own zero-based index to the handler, so the order of _stars has to be
    // the order on the screen.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (auto* star = _stars[i].get()) star->AddListener<int>([this](int index) { OnStarClicked(index); }, static_cast<int>(i));
    if (auto* b = _close.get()) b->AddListener([this] { CloseFrom(_close, nullptr); });
    if (auto* b = _submitButton.get()) b->AddListener([this] { OnSubmitClicked(); });
    HideAtStart();

    // On every start of that level's scene, restarts included; nothing is stored about it. The opening
    // is the window's own: it goes with the scene, and a skip or restart chosen before it drops it.
    if (LevelService::GetCurrentLevelNumber() != PowerUps(&PowerUpsConfig::LevelNumForShowRateUs)) return;
    _appearing = engine::DelayedCall(lifeline(), DelayBeforeAppear, [this] {
        SoundService::PlayShared(&SoundService::ButtonSound);
        _popUpsActions->OpenWindow();
    });
    _leaving = engine::Subscription(LevelService::LeavingLevel, [this] { _appearing.Kill(); });
}

// LeavingLevel belongs to LevelService and not to this window, so the handler, which captures
// this, must be taken off it here.
void RateUsPanel::OnDestroy() { _leaving.Reset(); }

// The chosen index is zero-based and included: 2 gives gold to stars 0, 1 and 2 and the default
// sprite to the rest. A star that is missing or has no image is passed over.
void RateUsPanel::ShowStars(int chosen) {
    for (size_t i = 0; i < _stars.size(); ++i) {
        auto* star = _stars[i].get();
        if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr)
            image->sprite = static_cast<int>(i) <= chosen ? _goldStar : _defaultStar;
    }
}

void RateUsPanel::OnStarClicked(int index) {
    // Once submitted, the rating the submit reads stays as it was.
    if (!IsOpen() || _popUpsActions->IsChoiceTaken()) return;
    ShowStars(index);
    _rating = index;
    // The index is turned into a number of stars before the comparison. With a minimum of 4, index
    // 3 counts as 4 stars and goes to the store, while index 2 counts as 3 and does not.
    _shouldGoToStore = index + 1 >= PowerUps(&PowerUpsConfig::MinStarsForRateUs);
}

void RateUsPanel::OnSubmitClicked() {
    // Taking the choice also freezes the rating, because OnStarClicked ignores taps once it is
    // taken; Submit, which runs later, therefore acts on what was shown at the tap.
    if (!TakeChoice()) return;
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(_submitButton, [this] { Submit(); });
}

void RateUsPanel::Submit() {
    // Closes whatever the rating is; a low rating or a missing link button ends here without
    // opening anything.
    _popUpsActions->CloseWindow();
    if (!_shouldGoToStore) return;
    auto* link = _linkButton.get();
    if (!link) return;
    if (engine::sdk::Device::Of(world()).IsDevelopmentEnvironment()) link->Open();
    else link->OpenRatePage();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::RateUsPanel, RateUsPanel);
