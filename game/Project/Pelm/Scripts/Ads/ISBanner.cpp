/*
 * Drives the SDK's banner: game layouts are mapped to SDK sizes and positions, SDK notices are
 * logged, and a routine on the owner repeats the load request. The loaded notice and Destroy each
 * set a flag that the routine tests between its waits, so either one ends the retries. The banner
 * must be held by a shared_ptr before Initialize is called, because the routine takes shared
 * ownership of it.
 */
#include "game/Project/Pelm/Scripts/Ads/ISBanner.h"

#include <optional>

#include "engine/core/Log.h"

namespace Project::Pelm::Scripts::Ads {

using engine::sdk::IronSourceAdInfo;
using engine::sdk::IronSourceBannerPosition;
using engine::sdk::IronSourceBannerSize;
using engine::sdk::IronSourceError;

namespace {

// The SDK's counterparts of the game's layouts; nothing for a value outside the enums.
std::optional<IronSourceBannerSize> SdkSize(BannerSize size) {
    // Several game sizes share one SDK size: AdaptiveBanner, AdaptiveFullWidth and Leaderboard all
    // ask for Large.
    switch (size) {
        case BannerSize::Banner:
        case BannerSize::ThinBanner: return IronSourceBannerSize::Banner;
        case BannerSize::AdaptiveBanner:
        case BannerSize::AdaptiveFullWidth:
        case BannerSize::Leaderboard: return IronSourceBannerSize::Large;
        case BannerSize::MediumRectangle: return IronSourceBannerSize::Rectangle;
        case BannerSize::SmartBanner: return IronSourceBannerSize::Smart;
    }
    return std::nullopt;
}

std::optional<IronSourceBannerPosition> SdkPosition(BannerPosition position) {
    // Only top or bottom survives the mapping, so BottomLeft and BottomRight both become Bottom.
    // Undefined is a known value and means top, without a warning.
    switch (position) {
        case BannerPosition::TopCenter:
        case BannerPosition::TopLeft:
        case BannerPosition::TopRight:
        case BannerPosition::Undefined: return IronSourceBannerPosition::Top;
        case BannerPosition::BottomCenter:
        case BannerPosition::BottomLeft:
        case BannerPosition::BottomRight: return IronSourceBannerPosition::Bottom;
    }
    return std::nullopt;
}

}  // namespace

ISBanner::ISBanner(engine::sdk::IronSource& sdk, engine::Component& owner)
    : _sdk(sdk), _owner(engine::RefTo(owner)), _subscriptions(sdk) {}

ISBanner::SdkLayout ISBanner::GetBannerProperties(BannerProperties properties) const {
    // These defaults stand wherever a lookup below finds nothing. The two fall back separately:
    // size 99 with BottomLeft gives the standard size at the bottom.
    SdkLayout layout{IronSourceBannerSize::Banner, IronSourceBannerPosition::Top};
    if (auto size = SdkSize(properties.Size)) layout.first = *size;
    else engine::Log::Warning("unknown banner size " + std::to_string(static_cast<int>(properties.Size)) + ": the standard size is used");
    if (auto position = SdkPosition(properties.Position)) layout.second = *position;
    else engine::Log::Warning("unknown banner position " + std::to_string(static_cast<int>(properties.Position)) + ": top is used");
    return layout;
}

void ISBanner::Initialize(BannerProperties properties) {
    auto life = lifeline();
    auto text = [](const IronSourceAdInfo& info) { return info.ToString(); };
    _subscriptions.Add(_sdk.BannerLoaded, life, [this, text](const IronSourceAdInfo& info) {
        engine::Log::Info("Banner is loaded " + text(info));
        // The retry routine sees this at its next test and sends no further request.
        _isInitialized = true;
    });
    _subscriptions.Add(_sdk.BannerLoadFailed, life, [](const IronSourceError& error) {
        engine::Log::Warning("Banner is failed to load " + std::to_string(error.code) + " " + error.description);
    });
    _subscriptions.Add(_sdk.BannerClicked, life,
                       [text](const IronSourceAdInfo& info) { engine::Log::Info("Banner is being clicked " + text(info)); });
    _subscriptions.Add(_sdk.BannerScreenPresented, life,
                       [text](const IronSourceAdInfo& info) { engine::Log::Info("banner screen presented " + text(info)); });
    _subscriptions.Add(_sdk.BannerScreenDismissed, life,
                       [text](const IronSourceAdInfo& info) { engine::Log::Info("banner screen dismissed " + text(info)); });
    _subscriptions.Add(_sdk.BannerLeftApplication, life,
                       [text](const IronSourceAdInfo& info) { engine::Log::Info("banner left app " + text(info)); });
    auto [size, pos] = GetBannerProperties(properties);
    // Started after the subscriptions, so that a notice from the very first request is not missed.
    // If the owner has gone, no routine starts.
    if (auto owner = _owner.get()) owner->StartRoutine(ManageBannerInitialization(shared_from_this(), size, pos));
}

// Unlike the notices, the loop would otherwise go on asking for banners: it ends here too.
void ISBanner::Destroy() {
    _subscriptions.Clear();
    _isDestroyed = true;
}

// Static, with its own shared_ptr: the routine's frame keeps the banner alive across the waits
// even if every other holder lets go.
engine::Routine ISBanner::ManageBannerInitialization(std::shared_ptr<ISBanner> self, IronSourceBannerSize size,
                                                     IronSourceBannerPosition pos) {
    // The reference is to the parameter copy in the routine's frame, so it stays valid after each
    // resume.
    auto stop = [&self] { return self->_isInitialized || self->_isDestroyed; };
    while (!stop()) {
        // Requests go out at about 0, 1, 2, 3 and 4 seconds. A one-second wait follows the fifth
        // too, so the next round starts after 5 × 1 + 15 = 20 seconds.
        for (int i = 0; i < self->_retryAttempts && !stop(); ++i) {
            self->_sdk.LoadBanner(size, pos);
            co_await engine::WaitForSecondsRealtime{1.0f};
        }
        // Tested again so that a banner that loaded during the round ends the routine without the
        // long pause.
        if (!stop()) co_await engine::WaitForSecondsRealtime{self->_retryDelay};
    }
}

void ISBanner::ShowBanner() { _sdk.DisplayBanner(); }

void ISBanner::HideBanner() { _sdk.HideBanner(); }

// Sends a single load request outside the retry routine, with the same fallbacks for unknown
// values as Initialize.
void ISBanner::SetBannerSize(BannerProperties properties) {
    auto [size, pos] = GetBannerProperties(properties);
    CreateBanner(size, pos);
}

void ISBanner::CreateBanner(IronSourceBannerSize size, IronSourceBannerPosition position) {
    _sdk.HideBanner();
    _sdk.LoadBanner(size, position);
    _sdk.DisplayBanner();
}

}  // namespace Project::Pelm::Scripts::Ads
