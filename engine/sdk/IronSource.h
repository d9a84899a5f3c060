#pragma once
// Stand-in for the ironSource ad-mediation SDK: start with an application key and ad units, the started
// notice, the integration check, the pause state, interstitial, rewarded-video and banner adverts with
// their notices, and the impression-data notice.
//
// Calls may come from any thread. Notices come on the main thread in a later frame, never from inside
// the call that caused them, except ImpressionDataReady, which is raised on the SDK's own callback
// thread (the next frame waits until that thread has handled it, so runs stay repeatable). Every call
// and notice goes into the journal ({"kind":"sdk","sdk":"ironSource","call"|"notice":...}); the
// application key never does, only whether one was given.
//
// A shown interstitial or rewarded advert stays on screen for its length in real time (AdvertOverlay
// tells the front end what to draw); headless it then closes by itself. Loads asked for before the SDK
// has started wait for the start; without an application key it never starts.
//
// Settings (all optional; times in real seconds):
//   ironSource.appKey                    the application key (read by the game, a secret)
//   ironSource.latencySeconds            delay of notices that are not loads (default 0.1)
//   ironSource.showSeconds               how long a shown advert stays on screen (default 5)
//   ironSource.interstitial.loadSeconds  how long an interstitial load takes (default 1)
//   ironSource.interstitial.loadFailures the first N loads fail; -1: every load fails (default 0)
//   ironSource.interstitial.showFails    true: every show fails (default false)
//   ironSource.rewarded.available        false: no rewarded advert ever becomes available (default true)
//   ironSource.rewarded.loadSeconds      until the first and each next rewarded advert is available (default 1)
//   ironSource.rewarded.reward           "beforeClose" (default): the reward notice comes before the close
//                                        notice; "afterClose": after it; "none": no reward notice
//   ironSource.rewarded.showFails        true: every show fails (default false)
//   ironSource.banner.loadSeconds        how long a banner load takes (default 0.5)
//   ironSource.banner.loadFailures       the first N banner loads fail; -1: every one fails (default 0)
//   ironSource.revenue.banner, ironSource.revenue.interstitial, ironSource.revenue.rewarded_video
//                                        US dollars per impression (defaults 0.0004, 0.008, 0.015); null:
//                                        the impression carries no revenue

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/sdk/SdkSupport.h"

namespace engine::sdk {

enum class IronSourceAdUnit { Interstitial, Banner, RewardedVideo };
const char* ToString(IronSourceAdUnit unit);

struct IronSourceError {
    int code = 0;
    std::string description;
    std::string ToString() const;
};

struct IronSourceAdInfo {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string ToString() const;
};

struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
    std::string ToString() const;
};

// One shown advert's impression.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;  // "banner", "interstitial" or "rewarded_video"
    std::string country;
    std::string adNetwork;
    std::string placement;
    std::string instanceName;
    std::optional<double> revenue;  // US dollars
    std::string ToString() const;
};

enum class IronSourceBannerSize { Banner, Large, Rectangle, Smart };
enum class IronSourceBannerPosition { Top, Bottom };
const char* ToString(IronSourceBannerSize size);
const char* ToString(IronSourceBannerPosition position);

class IronSource : public StandIn {
public:
    explicit IronSource(World& world);
    ~IronSource();
    static IronSource& Of(World& world);

    // --- Start ---
    void Init(const std::string& appKey, const std::vector<IronSourceAdUnit>& adUnits);
    SdkEvent<> SdkInitializationCompleted;
    void ValidateIntegration();
    void OnApplicationPause(bool paused);

    // --- Interstitial ---
    void LoadInterstitial();
    bool IsInterstitialReady();
    void ShowInterstitial();
    SdkEvent<IronSourceAdInfo> InterstitialReady;
    SdkEvent<IronSourceError> InterstitialLoadFailed;
    SdkEvent<IronSourceAdInfo> InterstitialShowSucceeded;
    SdkEvent<IronSourceError, IronSourceAdInfo> InterstitialShowFailed;
    SdkEvent<IronSourceAdInfo> InterstitialClicked;
    SdkEvent<IronSourceAdInfo> InterstitialOpened;
    SdkEvent<IronSourceAdInfo> InterstitialClosed;

    // --- Rewarded video ---
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();
    SdkEvent<IronSourceAdInfo> RewardedOpened;
    SdkEvent<IronSourceAdInfo> RewardedClosed;
    SdkEvent<IronSourceAdInfo> RewardedAvailable;
    SdkEvent<> RewardedUnavailable;
    SdkEvent<IronSourceError, IronSourceAdInfo> RewardedShowFailed;
    SdkEvent<IronSourcePlacement, IronSourceAdInfo> Rewarded;
    SdkEvent<IronSourcePlacement, IronSourceAdInfo> RewardedClicked;

    // --- Banner ---
    void LoadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
    void DisplayBanner();
    void HideBanner();
    SdkEvent<IronSourceAdInfo> BannerLoaded;
    SdkEvent<IronSourceError> BannerLoadFailed;
    SdkEvent<IronSourceAdInfo> BannerClicked;
    SdkEvent<IronSourceAdInfo> BannerScreenPresented;
    SdkEvent<IronSourceAdInfo> BannerScreenDismissed;
    SdkEvent<IronSourceAdInfo> BannerLeftApplication;

    // --- Impressions, on the SDK's callback thread ---
    SdkEvent<ImpressionData> ImpressionDataReady;
    // Ends the callback thread: what is queued is dropped and no impression is raised any more. The
    // advertising template calls it when it goes, before the receivers of impressions go.
    void StopCallbacks();

    // --- Test controls ---
    // Raises an impression as a shown advert would.
    void SimulateImpression(ImpressionData data);
    void SetRewardOrder(const std::string& order);  // "beforeClose", "afterClose" or "none"
    void SetInterstitialLoadFailures(int failures);
    void SetBannerLoadFailures(int failures);
    bool IsStarted() const;

private:
    enum class Showing { None, Interstitial, Rewarded };

    IronSourceAdInfo Info(const std::string& adUnit);
    // Journals the notice, then raises it.
    template <class... A>
    void Notify(const char* name, SdkEvent<A...>& event, const std::type_identity_t<A>&... args) {
        SdkEntry("ironSource", "notice", name).Write();
        event.Invoke(args...);
    }
    void OnStarted();
    void StartInterstitialLoad();
    void StartRewardedLoad();
    void StartBannerLoad(IronSourceBannerSize size, IronSourceBannerPosition position);
    void RaiseImpression(const std::string& adUnit);
    void BeginShow(Showing what);
    void Poll();
    void TickShow();
    void EndShow(bool early);

    mutable std::mutex mutex_;
    // Behaviour.
    double latency_ = 0.1;
    double showSeconds_ = 5.0;
    double interstitialLoadSeconds_ = 1.0;
    int interstitialFailuresLeft_ = 0;
    bool interstitialShowFails_ = false;
    bool rewardedEverAvailable_ = true;
    double rewardedLoadSeconds_ = 1.0;
    std::string rewardOrder_ = "beforeClose";
    bool rewardedShowFails_ = false;
    double bannerLoadSeconds_ = 0.5;
    int bannerFailuresLeft_ = 0;
    std::map<std::string, std::optional<double>> revenue_;
    // State.
    bool initCalled_ = false;
    bool started_ = false;
    bool rewardedUnit_ = false;
    bool interstitialLoadPending_ = false;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool rewardedLoading_ = false;
    bool rewardedAvailable_ = false;
    std::optional<std::pair<IronSourceBannerSize, IronSourceBannerPosition>> bannerPending_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool bannerVisible_ = false;
    bool bannerAtTop_ = true;
    Showing showing_ = Showing::None;
    double showStart_ = 0.0;
    int auction_ = 0;
    SerialWorker callbacks_;  // last: stopped before the rest goes
};

}  // namespace engine::sdk
