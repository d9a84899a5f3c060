/*
 * Simulates an advert SDK: loads, shows, rewards, banners and revenue impressions, with outcomes
 * and delays taken from settings. Init leads through a delay to OnStarted, which begins the loads
 * requested earlier. A full-screen show is claimed at the call, opened after a delay by BeginShow,
 * checked every frame by Poll and TickShow, and finished by EndShow. State is guarded by mutex_:
 * methods take decisions under the lock and raise events after releasing it, because Info and
 * RaiseImpression lock it again. Impressions take a separate path through callbacks_.
 */
#include "engine/sdk/IronSource.h"

#include <algorithm>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/AdvertOverlay.h"
#include "engine/sdk/SdkValue.h"
#include "engine/tween/Tween.h"

namespace engine::sdk {
namespace {

// Interstitial and rewarded shows share this error whatever the cause: not started, nothing
// loaded, another advert showing, or a showFails setting.
const IronSourceError kNoAdsToShow{509, "Show Fail - No ads to show"};
const IronSourceError kNoFill{1158, "No Fill"};
const IronSourceError kBannerNoFill{606, "Banner - No Fill"};

// Tells three cases apart: a missing setting gives the fallback, a number gives itself, and null
// gives an empty optional, which is journalled as a null revenue and not as 0.
std::optional<double> RevenueSetting(const Settings& s, const std::string& unit, double fallback) {
    std::string path = "ironSource.revenue." + unit;
    if (!s.Has(path)) return fallback;
    if (auto v = s.GetNumber(path)) return *v;
    // null says "no revenue"; a text or a flag is a mistake worth a word.
    if (s.GetString(path) || s.GetBool(path) || s.GetStringList(path)) return s.GetNumber(path, fallback);
    return std::nullopt;
}

}  // namespace

const char* ToString(IronSourceAdUnit unit) {
    switch (unit) {
        case IronSourceAdUnit::Interstitial: return "interstitial";
        case IronSourceAdUnit::Banner: return "banner";
        case IronSourceAdUnit::RewardedVideo: return "rewardedVideo";
    }
    return "interstitial";
}

const char* ToString(IronSourceBannerSize size) {
    switch (size) {
        case IronSourceBannerSize::Banner: return "BANNER";
        case IronSourceBannerSize::Large: return "LARGE";
        case IronSourceBannerSize::Rectangle: return "RECTANGLE";
        case IronSourceBannerSize::Smart: return "SMART";
    }
    return "BANNER";
}

const char* ToString(IronSourceBannerPosition position) {
    return position == IronSourceBannerPosition::Top ? "TOP" : "BOTTOM";
}

std::string IronSourceError::ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }

std::string IronSourceAdInfo::ToString() const {
    return "auctionId: " + auctionId + ", adUnit: " + adUnit + ", adNetwork: " + adNetwork + ", instanceName: " + instanceName;
}

std::string IronSourcePlacement::ToString() const {
    return "placementName: " + placementName + ", rewardName: " + rewardName + ", rewardAmount: " + std::to_string(rewardAmount);
}

std::string ImpressionData::ToString() const {
    // Prints "null" for a missing revenue, which keeps it distinct from a revenue of 0.
    return "auctionId: " + auctionId + ", adUnit: " + adUnit + ", country: " + country + ", adNetwork: " + adNetwork +
           ", placement: " + placement + ", instanceName: " + instanceName +
           ", revenue: " + (revenue ? NumberText(*revenue) : std::string("null"));
}

IronSource::IronSource(World& world) : StandIn(world) {
    const Settings& s = world.settings();
    latency_ = NumberSetting(s, "ironSource.latencySeconds", 0.1);
    // A negative length becomes 0, so the countdown is over as soon as the show begins.
    showSeconds_ = std::max(0.0, NumberSetting(s, "ironSource.showSeconds", 5.0));
    interstitialLoadSeconds_ = NumberSetting(s, "ironSource.interstitial.loadSeconds", 1.0);
    // The number of loads that fail before one succeeds. The cast drops fractions, so 2.9 means 2;
    // -1 is never counted down, so every load fails.
    interstitialFailuresLeft_ = static_cast<int>(NumberSetting(s, "ironSource.interstitial.loadFailures", 0));
    interstitialShowFails_ = BoolSetting(s, "ironSource.interstitial.showFails", false);
    rewardedEverAvailable_ = BoolSetting(s, "ironSource.rewarded.available", true);
    rewardedLoadSeconds_ = NumberSetting(s, "ironSource.rewarded.loadSeconds", 1.0);
    rewardOrder_ = ChoiceSetting(s, "ironSource.rewarded.reward", "beforeClose", {"beforeClose", "afterClose", "none"});
    rewardedShowFails_ = BoolSetting(s, "ironSource.rewarded.showFails", false);
    bannerLoadSeconds_ = NumberSetting(s, "ironSource.banner.loadSeconds", 0.5);
    bannerFailuresLeft_ = static_cast<int>(NumberSetting(s, "ironSource.banner.loadFailures", 0));
    // These keys must match the unit names given to RaiseImpression. The rewarded one is
    // "rewarded_video", not the "rewardedVideo" that ToString gives; a key that doesn't match
    // would leave the impression without revenue.
    revenue_["banner"] = RevenueSetting(s, "banner", 0.0004);
    revenue_["interstitial"] = RevenueSetting(s, "interstitial", 0.008);
    revenue_["rewarded_video"] = RevenueSetting(s, "rewarded_video", 0.015);
}

// Jobs in callbacks_ use this object, so it is stopped while the members still exist.
IronSource::~IronSource() { callbacks_.Stop(); }

IronSource& IronSource::Of(World& world) { return world.platform<IronSource>(); }

// Each call takes a new auction number. Callers make one Info per show and pass it to that show's
// opening events so they share an id. Must be called with mutex_ released.
IronSourceAdInfo IronSource::Info(const std::string& adUnit) {
    std::lock_guard lock(mutex_);
    return IronSourceAdInfo{std::to_string(++auction_), adUnit, "ironSource", "Bidding"};
}

// --- Start ----------------------------------------------------------------------------------------

void IronSource::Init(const std::string& appKey, const std::vector<IronSourceAdUnit>& adUnits) {
    std::string units;
    // Joins the names with commas, for example "interstitial,banner".
    for (auto u : adUnits) units += (units.empty() ? "" : ",") + std::string(ToString(u));
    SdkEntry("ironSource", "call", "Init").Set("appKeySet", !appKey.empty()).Set("adUnits", units).Write();
    {
        std::lock_guard lock(mutex_);
        // Only the first call with a key starts the SDK. A call with an empty key is journalled
        // but doesn't use up the chance, so a later one with a key still works.
        if (initCalled_ || appKey.empty()) return;
        initCalled_ = true;
        rewardedUnit_ = std::find(adUnits.begin(), adUnits.end(), IronSourceAdUnit::RewardedVideo) != adUnits.end();
    }
    Deliver(latency_, [this] { OnStarted(); });
}

void IronSource::OnStarted() {
    bool loadInterstitial, loadRewarded;
    std::optional<std::pair<IronSourceBannerSize, IronSourceBannerPosition>> banner;
    {
        std::lock_guard lock(mutex_);
        // Set together with taking the pending requests, under one lock: a load call comes either
        // before, and is picked up here, or after, and starts by itself. None is lost or started
        // twice.
        started_ = true;
        loadInterstitial = std::exchange(interstitialLoadPending_, false);
        loadRewarded = rewardedUnit_;
        banner = std::exchange(bannerPending_, std::nullopt);
    }
    // Raised before the loads begin, so the start is announced ahead of their results.
    Notify("SdkInitializationCompleted", SdkInitializationCompleted);
    if (loadRewarded) StartRewardedLoad();
    if (loadInterstitial) StartInterstitialLoad();
    if (banner) StartBannerLoad(banner->first, banner->second);
}

void IronSource::ValidateIntegration() {
    SdkEntry("ironSource", "call", "ValidateIntegration").Write();
    Log::Info("IronSource integration check: the interstitial, rewarded video and banner units are set up");
}

void IronSource::OnApplicationPause(bool paused) {
    SdkEntry("ironSource", "call", "OnApplicationPause").Set("paused", paused).Write();
}

bool IronSource::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

// --- Interstitial ---------------------------------------------------------------------------------

void IronSource::LoadInterstitial() {
    SdkEntry("ironSource", "call", "LoadInterstitial").Write();
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            // Only a flag, so several calls before the start lead to one load.
            interstitialLoadPending_ = true;
            return;
        }
    }
    StartInterstitialLoad();
}

void IronSource::StartInterstitialLoad() {
    double seconds;
    {
        std::lock_guard lock(mutex_);
        // A request during a load, or with an advert already waiting, is dropped without an event;
        // the load under way reports once for all of them.
        if (interstitialLoading_ || interstitialReady_) return;
        interstitialLoading_ = true;
        seconds = interstitialLoadSeconds_;
    }
    Deliver(seconds, [this] {
        bool failed = false;
        {
            std::lock_guard lock(mutex_);
            interstitialLoading_ = false;
            // With 2 failures left, the first load fails and leaves 1, the second fails and leaves
            // 0, and the third succeeds. A negative count stays as it is. A failed load is not
            // repeated here; the game has to ask again.
            if (interstitialFailuresLeft_ != 0) {
                failed = true;
                if (interstitialFailuresLeft_ > 0) --interstitialFailuresLeft_;
            } else {
                interstitialReady_ = true;
            }
        }
        if (failed) {
            Notify("InterstitialLoadFailed", InterstitialLoadFailed, kNoFill);
        } else {
            Notify("InterstitialReady", InterstitialReady, Info("interstitial"));
        }
    });
}

bool IronSource::IsInterstitialReady() {
    bool ready;
    {
        std::lock_guard lock(mutex_);
        // False while any full-screen advert is showing, though a loaded interstitial is kept for
        // afterwards.
        ready = interstitialReady_ && showing_ == Showing::None;
    }
    SdkEntry("ironSource", "call", "IsInterstitialReady").Set("ready", ready).Write();
    return ready;
}

void IronSource::ShowInterstitial() {
    SdkEntry("ironSource", "call", "ShowInterstitial").Write();
    bool shows;
    {
        std::lock_guard lock(mutex_);
        shows = started_ && interstitialReady_ && showing_ == Showing::None && !interstitialShowFails_;
        if (interstitialReady_ && showing_ == Showing::None) interstitialReady_ = false;  // used up either way
        // Claimed now and not when the advert opens, so a second show call during the delay is
        // refused.
        if (shows) showing_ = Showing::Interstitial;
    }
    Deliver(latency_, [this, shows] {
        IronSourceAdInfo info = Info("interstitial");
        if (!shows) {
            Notify("InterstitialShowFailed", InterstitialShowFailed, kNoAdsToShow, info);
            return;
        }
        Notify("InterstitialOpened", InterstitialOpened, info);
        Notify("InterstitialShowSucceeded", InterstitialShowSucceeded, info);
        // The impression draws its own auction number: with auction_ at 6, the info above has id 7
        // and the impression 8.
        RaiseImpression("interstitial");
        BeginShow(Showing::Interstitial);
    });
}

// --- Rewarded video -------------------------------------------------------------------------------

void IronSource::StartRewardedLoad() {
    double seconds;
    {
        std::lock_guard lock(mutex_);
        // Does nothing when the settings rule out rewarded videos, or when one is loading or
        // ready.
        if (!rewardedEverAvailable_ || rewardedLoading_ || rewardedAvailable_) return;
        rewardedLoading_ = true;
        seconds = rewardedLoadSeconds_;
    }
    Deliver(seconds, [this] {
        {
            std::lock_guard lock(mutex_);
            rewardedLoading_ = false;
            // A load that ends during a rewarded show is dropped; EndShow starts the next one.
            if (showing_ == Showing::Rewarded) return;
            rewardedAvailable_ = true;
        }
        Notify("RewardedAvailable", RewardedAvailable, Info("rewarded_video"));
    });
}

bool IronSource::IsRewardedVideoAvailable() {
    bool available;
    {
        std::lock_guard lock(mutex_);
        available = rewardedAvailable_ && showing_ == Showing::None;
    }
    SdkEntry("ironSource", "call", "IsRewardedVideoAvailable").Set("available", available).Write();
    return available;
}

void IronSource::ShowRewardedVideo() {
    SdkEntry("ironSource", "call", "ShowRewardedVideo").Write();
    bool shows;
    {
        std::lock_guard lock(mutex_);
        shows = started_ && rewardedAvailable_ && showing_ == Showing::None && !rewardedShowFails_;
        // Unlike the interstitial, a refused show leaves a loaded video available.
        if (shows) {
            rewardedAvailable_ = false;
            showing_ = Showing::Rewarded;
        }
    }
    Deliver(latency_, [this, shows] {
        IronSourceAdInfo info = Info("rewarded_video");
        if (!shows) {
            Notify("RewardedShowFailed", RewardedShowFailed, kNoAdsToShow, info);
            return;
        }
        Notify("RewardedOpened", RewardedOpened, info);
        // The video was used up at the call, but listeners hear of it here, after the opening
        // event.
        Notify("RewardedUnavailable", RewardedUnavailable);
        RaiseImpression("rewarded_video");
        BeginShow(Showing::Rewarded);
    });
}

// --- Showing --------------------------------------------------------------------------------------

void IronSource::BeginShow(Showing what) {
    double length;
    {
        std::lock_guard lock(mutex_);
        // Taken when the advert opens, so the delay before it doesn't shorten the countdown.
        // TickShow measures against the same clock, so the two must change together.
        showStart_ = world_.time().unscaledTime;
        length = showSeconds_;
    }
    AdvertOverlay::Of(world_).Begin(what == Showing::Rewarded ? "rewarded_video" : "interstitial", length);
    Poll();
}

// One look per frame at the countdown and the close button.
void IronSource::Poll() {
    // Each tick schedules at most one more, so the chain ends once TickShow ends the show or finds
    // nothing showing.
    DelayedCall(lifeline(), 0.0f, [this] { TickShow(); }, true);
}

void IronSource::TickShow() {
    double left;
    {
        std::lock_guard lock(mutex_);
        if (showing_ == Showing::None) return;
        // With a 5 second show that began 2 seconds ago, 3 are left. The maximum keeps a late
        // frame from giving a negative value.
        left = std::max(0.0, showSeconds_ - (world_.time().unscaledTime - showStart_));
        // Clears a rounding remainder, which would otherwise make a close at the very end count as
        // early and cost the reward.
        if (left < 1e-6) left = 0.0;
    }
    auto& overlay = AdvertOverlay::Of(world_);
    overlay.SetSecondsLeft(left);
    // A close request is looked at first, and counts as early while time is left. At zero, an
    // overlay that is not interactive closes by itself; an interactive one keeps polling until the
    // close is requested.
    if (overlay.TakeCloseRequest()) EndShow(left > 0.0);
    else if (left <= 0.0 && !overlay.IsInteractive()) EndShow(false);
    else Poll();
}

void IronSource::EndShow(bool early) {
    Showing was;
    std::string order;
    {
        std::lock_guard lock(mutex_);
        // Freed before any event is raised, so listeners of the closing event find no advert
        // showing.
        was = std::exchange(showing_, Showing::None);
        // Closing early overrides the configured order, so no reward is given.
        order = early ? "none" : rewardOrder_;
    }
    AdvertOverlay::Of(world_).End();
    if (was == Showing::Interstitial) {
        Notify("InterstitialClosed", InterstitialClosed, Info("interstitial"));
        return;
    }
    IronSourceAdInfo info = Info("rewarded_video");
    IronSourcePlacement placement{"DefaultRewardedVideo", "Virtual Item", 1};
    if (order == "beforeClose") {
        Notify("Rewarded", Rewarded, placement, info);
    }
    Notify("RewardedClosed", RewardedClosed, info);
    if (order == "afterClose") {
        // The reward arrives latency_ seconds after the closing event, so a game listening for
        // both gets them in the reverse of the "beforeClose" order.
        Deliver(latency_, [this, placement, info] {
            Notify("Rewarded", Rewarded, placement, info);
        });
    }
    // Must follow the clearing of showing_, since a load that ends during a rewarded show is
    // thrown away.
    StartRewardedLoad();
}

// --- Banner ---------------------------------------------------------------------------------------

void IronSource::LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position) {
    SdkEntry("ironSource", "call", "LoadBanner")
        .Set("size", ToString(size))
        .Set("position", ToString(position))
        .Write();
    {
        std::lock_guard lock(mutex_);
        if (!started_) {
            // Only the latest request is kept: a second call before the start replaces the first
            // one's size and position.
            bannerPending_ = std::make_pair(size, position);
            return;
        }
    }
    StartBannerLoad(size, position);
}

void IronSource::StartBannerLoad(IronSourceBannerSize, IronSourceBannerPosition position) {
    double seconds;
    {
        std::lock_guard lock(mutex_);
        seconds = bannerLoadSeconds_;
    }
    Deliver(seconds, [this, position] {
        bool failed = false, shown = false, top;
        {
            std::lock_guard lock(mutex_);
            // Counts failures as the interstitial load does, with a negative count failing every
            // time.
            if (bannerFailuresLeft_ != 0) {
                failed = true;
                if (bannerFailuresLeft_ > 0) --bannerFailuresLeft_;
            } else {
                bannerLoaded_ = true;
                bannerAtTop_ = position == IronSourceBannerPosition::Top;
                // Loading and DisplayBanner may come in either order; whichever is second makes
                // the banner visible. A reload while it is visible raises BannerLoaded but no
                // further impression.
                shown = bannerWanted_ && !bannerVisible_;
                if (shown) bannerVisible_ = true;
            }
            top = bannerAtTop_;
        }
        if (failed) {
            Notify("BannerLoadFailed", BannerLoadFailed, kBannerNoFill);
            return;
        }
        Notify("BannerLoaded", BannerLoaded, Info("banner"));
        if (shown) {
            AdvertOverlay::Of(world_).SetBanner(true, top);
            RaiseImpression("banner");
        }
    });
}

void IronSource::DisplayBanner() {
    SdkEntry("ironSource", "call", "DisplayBanner").Write();
    bool shown, top;
    {
        std::lock_guard lock(mutex_);
        bannerWanted_ = true;
        // True only on the change from hidden to visible, so repeated calls give one impression.
        // If nothing is loaded yet, bannerWanted_ makes the load show the banner when it ends.
        shown = bannerLoaded_ && !bannerVisible_;
        if (shown) bannerVisible_ = true;
        top = bannerAtTop_;
    }
    if (shown) {
        AdvertOverlay::Of(world_).SetBanner(true, top);
        RaiseImpression("banner");
    }
}

void IronSource::HideBanner() {
    SdkEntry("ironSource", "call", "HideBanner").Write();
    bool top;
    {
        std::lock_guard lock(mutex_);
        bannerWanted_ = false;
        // bannerLoaded_ is left set, so the next DisplayBanner shows the banner at once, without a
        // load, and raises a new impression. Clearing bannerWanted_ keeps a load still under way
        // from bringing it back.
        bannerVisible_ = false;
        top = bannerAtTop_;
    }
    AdvertOverlay::Of(world_).SetBanner(false, top);
}

// --- Impressions ----------------------------------------------------------------------------------

void IronSource::RaiseImpression(const std::string& adUnit) {
    ImpressionData data;
    {
        std::lock_guard lock(mutex_);
        data.auctionId = std::to_string(++auction_);
        // Uses find so that an unknown unit leaves the revenue empty instead of adding an entry.
        auto it = revenue_.find(adUnit);
        if (it != revenue_.end()) data.revenue = it->second;
    }
    data.adUnit = adUnit;
    data.country = "UA";
    data.adNetwork = "ironSource";
    data.placement = adUnit == "banner" ? "DefaultBanner" : adUnit == "interstitial" ? "DefaultInterstitial" : "DefaultRewardedVideo";
    data.instanceName = "Bidding";
    SimulateImpression(std::move(data));
}

void IronSource::SimulateImpression(ImpressionData data) {
    // The data is moved into the job, which both writes the notice and calls the listeners, so the
    // notice always comes first.
    callbacks_.Post([this, data = std::move(data)] {
        auto entry = SdkEntry("ironSource", "notice", "ImpressionDataReady").Set("adUnit", data.adUnit);
        if (data.revenue) entry.Set("revenue", *data.revenue);
        else entry.SetNull("revenue");
        entry.Write();
        ImpressionDataReady.Invoke(data);
    });
    // Makes the main thread wait until the listeners are done, so their effects fall at a
    // repeatable point.
    world_.mainThread().Post(lifeline(), [this] { callbacks_.WaitIdle(); });
}

void IronSource::StopCallbacks() { callbacks_.Stop(); }

// --- Test controls --------------------------------------------------------------------------------

void IronSource::SetRewardOrder(const std::string& order) {
    // Read when a show ends, so a change during an advert applies to that advert. Any text other
    // than "beforeClose" or "afterClose" gives no reward.
    std::lock_guard lock(mutex_);
    rewardOrder_ = order;
}

void IronSource::SetInterstitialLoadFailures(int failures) {
    // The count is read when a load ends, so this also affects a load already under way.
    std::lock_guard lock(mutex_);
    interstitialFailuresLeft_ = failures;
}

void IronSource::SetBannerLoadFailures(int failures) {
    // Applies to a banner load under way too, and a negative number makes every load fail until it
    // is set again.
    std::lock_guard lock(mutex_);
    bannerFailuresLeft_ = failures;
}

}  // namespace engine::sdk
