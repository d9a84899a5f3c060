/*
 * Keeps an interstitial loaded and shows it on request, holding the caller's callback until the
 * SDK reports the end. TryShowInterstitial stores the callback and sets the showing flag; the
 * closed or show-failed notice clears both, runs the callback, asks for the next advert and then
 * raises its event. Initialize has to come first, because its subscriptions are what bring those
 * notices here.
 */
#include "game/Project/Pelm/Scripts/Ads/ISInterstitial.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace Project::Pelm::Scripts::Ads {
namespace {

std::string Failure(const engine::sdk::IronSourceError& error) {
    return std::to_string(error.code) + " " + error.description;
}

}  // namespace


void ISInterstitial::Initialize() {
    using namespace engine::sdk;
    auto life = lifeline();
    _subscriptions.Add(_sdk.InterstitialReady, life, [this](const IronSourceAdInfo&) {
        if (_onInterstitialReady.HasListeners()) _onInterstitialReady.Invoke();
        engine::Log::Info("Interstitial is ready");
    });
    _subscriptions.Add(_sdk.InterstitialLoadFailed, life, [this](const IronSourceError& error) {
        engine::Log::Warning("Interstitial is failed to load " + Failure(error));
        LoadInterstitial();
    });
    _subscriptions.Add(_sdk.InterstitialShowSucceeded, life, [](const IronSourceAdInfo&) { engine::Log::Info("Interstitial is shown"); });
    _subscriptions.Add(_sdk.InterstitialShowFailed, life, [this](const IronSourceError& error, const IronSourceAdInfo&) {
        engine::Log::Warning("Interstitial is failed to show " + Failure(error));
        RunCallback();
        LoadInterstitial();
        if (_interstitialShowFailed.HasListeners()) _interstitialShowFailed.Invoke();
    });
    _subscriptions.Add(_sdk.InterstitialClicked, life, [](const IronSourceAdInfo&) { engine::Log::Info("Interstitial is being expired"); });
    _subscriptions.Add(_sdk.InterstitialOpened, life, [this](const IronSourceAdInfo&) {
        engine::Log::Info("interstitial opened");
        if (_interstitialOpened.HasListeners()) _interstitialOpened.Invoke();
    });
    _subscriptions.Add(_sdk.InterstitialClosed, life, [this](const IronSourceAdInfo&) {
        engine::Log::Info("Interstitial is Closed");
        RunCallback();
        LoadInterstitial();
        if (_interstitialClosed.HasListeners()) _interstitialClosed.Invoke();
    });
    LoadInterstitial();
}

void ISInterstitial::Destroy() {
    _subscriptions.Clear();
}

// The caller's callback first, and only once; the advert is over before it runs.
void ISInterstitial::RunCallback() {
    // Cleared before the callback runs, so that a request made from inside it is not turned away
    // as already showing.
    _isShowing = false;
    // The exchange empties the member before the call: a callback that starts another interstitial
    // can store a new one here without it being lost.
    if (auto callback = std::exchange(_callback, nullptr)) engine::Guard("interstitial callback", callback);
}

bool ISInterstitial::IsReady() {
    bool ready = _sdk.IsInterstitialReady();
    engine::Log::Info(std::string("Checking if Interstitial is ready") + (ready ? "True" : "False"));
    return ready;
}

void ISInterstitial::LoadInterstitial() {
    engine::Log::Info("try Loading Interstitial");
    // An advert that is already loaded makes this a no-op, so callers need not check first.
    if (IsReady()) return;
    engine::Log::Info("Loading Interstitial");
    _sdk.LoadInterstitial();
}

bool ISInterstitial::TryShowInterstitial(std::function<void()> callback) {
    if (_isShowing) {
        engine::Log::Warning("An interstitial is already on screen: the new request is answered at once");
        if (callback) callback();
        return false;
    }
    if (IsReady()) {
        // The callback and the flag are set before the SDK call, so that a notice raised during
        // that call already finds them in place.
        _callback = std::move(callback);
        _isShowing = true;
        _sdk.ShowInterstitial();
        return true;
    }
    // With no advert ready the callback runs before the return and is not stored, so the caller's
    // flow goes on without an advert.
    if (callback) callback();
    return false;
}

}  // namespace Project::Pelm::Scripts::Ads
