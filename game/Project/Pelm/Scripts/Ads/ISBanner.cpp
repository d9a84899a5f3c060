#include "game/Project/Pelm/Scripts/Ads/ISBanner.h"

#include "engine/core/Log.h"

namespace Project::Pelm::Scripts::Ads {

using engine::sdk::IronSourceAdInfo;
using engine::sdk::IronSourceBannerPosition;
using engine::sdk::IronSourceBannerSize;
using engine::sdk::IronSourceError;

ISBanner::ISBanner(engine::sdk::IronSource& sdk, engine::Component& owner)
    : _sdk(sdk),
      _owner(engine::RefTo(owner)),
      _bannerPositions{{BannerPosition::TopCenter, IronSourceBannerPosition::Top},
                       {BannerPosition::TopLeft, IronSourceBannerPosition::Top},
                       {BannerPosition::TopRight, IronSourceBannerPosition::Top},
                       {BannerPosition::Undefined, IronSourceBannerPosition::Top},
                       {BannerPosition::BottomCenter, IronSourceBannerPosition::Bottom},
                       {BannerPosition::BottomLeft, IronSourceBannerPosition::Bottom},
                       {BannerPosition::BottomRight, IronSourceBannerPosition::Bottom}},
      _bannerSizes{{BannerSize::Banner, IronSourceBannerSize::Banner},
                   {BannerSize::ThinBanner, IronSourceBannerSize::Banner},
                   {BannerSize::AdaptiveBanner, IronSourceBannerSize::Large},
                   {BannerSize::AdaptiveFullWidth, IronSourceBannerSize::Large},
                   {BannerSize::Leaderboard, IronSourceBannerSize::Large},
                   {BannerSize::MediumRectangle, IronSourceBannerSize::Rectangle},
                   {BannerSize::SmartBanner, IronSourceBannerSize::Smart}},
      _retryAttempts(5),
      _retryDelay(15.0f),
      _subscriptions(sdk) {}

ISBanner::~ISBanner() { Destroy(); }

ISBanner::SdkLayout ISBanner::GetBannerProperties(BannerProperties properties) const {
    SdkLayout layout{IronSourceBannerSize::Banner, IronSourceBannerPosition::Top};
    if (auto it = _bannerSizes.find(properties.Size); it != _bannerSizes.end()) layout.first = it->second;
    else engine::Log::Warning("unknown banner size " + std::to_string(static_cast<int>(properties.Size)) + ": the standard size is used");
    if (auto it = _bannerPositions.find(properties.Position); it != _bannerPositions.end()) layout.second = it->second;
    else engine::Log::Warning("unknown banner position " + std::to_string(static_cast<int>(properties.Position)) + ": top is used");
    return layout;
}

void ISBanner::Initialize(BannerProperties properties) {
    auto life = lifeline();
    auto text = [](const IronSourceAdInfo& info) { return info.ToString(); };
    _subscriptions.Add(_sdk.BannerLoaded, life, [this, text](const IronSourceAdInfo& info) {
        engine::Log::Info("Banner is loaded " + text(info));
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
    if (auto owner = _owner.get()) owner->StartRoutine(ManageBannerInitialization(shared_from_this(), size, pos));
}

// Unlike the notices, the loop would otherwise go on asking for banners: it ends here too.
void ISBanner::Destroy() {
    _subscriptions.Clear();
    _isDestroyed = true;
}

engine::Routine ISBanner::ManageBannerInitialization(std::shared_ptr<ISBanner> self, IronSourceBannerSize size,
                                                     IronSourceBannerPosition pos) {
    auto stop = [&self] { return self->_isInitialized || self->_isDestroyed; };
    while (!stop()) {
        for (int i = 0; i < self->_retryAttempts && !stop(); ++i) {
            self->_sdk.LoadBanner(size, pos);
            co_await engine::WaitForSecondsRealtime{1.0f};
        }
        if (!stop()) co_await engine::WaitForSecondsRealtime{self->_retryDelay};
    }
}

void ISBanner::ShowBanner() { _sdk.DisplayBanner(); }

void ISBanner::HideBanner() { _sdk.HideBanner(); }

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
