// The composition root and the boot sequence, with recording stand-ins for the services it starts.
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "game/Project/Pelm/Scripts/States/Factory/StateFactory.h"
#include "game/Project/Pelm/Scripts/States/GameStates/BootstrapState.h"
#include "game/Project/Pelm/Scripts/States/GameStates/GamePlayState.h"
#include "game/Project/Pelm/Scripts/States/StateMachine/GameStateMachine.h"

using namespace Project::Pelm::Scripts;
using namespace Project::Pelm::Scripts::States;

namespace {

// One log shared by all the recording services, so a test can check the order of calls across
// different services. It is a function-local static and outlives each test, which is why SetUp
// clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Hands out a promise that the test owns, so the test decides whether consent is settled before
// boot, after it, or rejected. Initialize returns it by value while a test settles the member
// later, so both copies have to refer to the same shared outcome.
struct Consent : Ads::IConsentService {
    engine::Promise<void> promise;
    engine::Promise<void> Initialize() override {
        Calls().push_back("consent");
        return promise;
    }
    void GetConsent() override {}
    void ShowPrivacyOptionsForm() override {}
};
// Records only Initialize; the other calls are inert. TryShowInterstitial returns false without
// running its callback, and ShowRewarded never reports a result, so a test that waits for either
// would wait forever. The two events are members because the interface hands them out by
// reference.
struct Ads_ : Ads::IAdsService {
    engine::Event<> ended;
    engine::Event<bool> availability;
    engine::Event<>& InterstitialEnded() override { return ended; }
    engine::Event<bool>& RewardedAvailabilityChanged() override { return availability; }
    void Initialize() override { Calls().push_back("ads"); }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitialWithoutCooldown() override {}
    void ForceShowInterstitial() override {}
    bool TryShowInterstitial(std::function<void()>) override { return false; }
    void ShowRewarded(std::function<void(bool)>) override {}
    void OnRewardedAvailabilityChanged(bool) override {}
    bool IsRewardedAvailable() override { return false; }
    void EnableInterstitial() override {}
    void DisableInterstitialShowing() override {}
    void SetInterstitialDelay(int) override {}
};
struct Impressions : Attribution::IIronSourceAdImpressionService {
    void Initialize() override { Calls().push_back("impressions"); }
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
    void CleanUp() override {}
};
struct Toggle : Ads::IInterstitialToggleService {
    void Initialize() override { Calls().push_back("toggle"); }
    void CheckInterstitial(bool) override {}
    void EnableInterstitial() override {}
    void DisableInterstitial() override {}
};
// Shared body for the analytics services that differ only in interface and in the name they log.
// The name is a template argument, so each instantiation records its own string without needing a
// constructor.
template <class I, const char* Name>
struct Adapter : I {
    void Initialize() override { Calls().push_back(Name); }
    void LogSingleEvent(const std::string&) override {}
    void LogParametrisedEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogMultipleParametrisedEvent(const std::string&, const Analytics::EventProps&) override {}
};
// Named arrays are needed because a string literal cannot be a template argument for a const char
// pointer.
constexpr char kAmplitude[] = "amplitude", kByteBrew[] = "bytebrew", kFacebook[] = "facebook";
// Passes a null name, so it must override Initialize: the inherited version would build a string
// from that null pointer.
struct Firebase : Adapter<Analytics::Services::IFirebaseService, nullptr> {
    void Initialize() override { Calls().push_back("firebase"); }
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
};
struct ByteBrew : Adapter<Attribution::IByteBrewService, kByteBrew> {
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
};
struct Singular : Attribution::ISingularService {
    void Initialize() override { Calls().push_back("singular"); }
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
};
// The promise is already resolved when it is returned, so a step chained to it has nothing to wait
// for. The expected lists rely on that: "onesignal" follows "permission" with no tick in between.
struct Permission : MobileNotifications::IMobileNotificationsPermissionService {
    engine::Promise<void> Initialize() override {
        Calls().push_back("permission");
        return engine::Promise<void>::Resolved();
    }
};
struct OneSignal : MobileNotifications::IOneSignalService {
    void Initialize() override { Calls().push_back("onesignal"); }
};
// A state with Enter and Exit only. It has no update method, which makes it the case for ticking a
// machine whose active state cannot be ticked.
struct Probe : StateInfrastructure::IState {
    void Enter() override { Calls().push_back("probe enter"); }
    void Exit() override { Calls().push_back("probe exit"); }
};

// The container is given the addresses of the service members, so they must stay in place while a
// test uses it. gtest builds a new fixture for each test, so the container, the states and the
// consent promise start fresh.
struct Boot : ::testing::Test {
    engine::Container c;
    Consent consent;
    Ads_ ads;
    Impressions impressions;
    Toggle toggle;
    Firebase firebase;
    Adapter<Analytics::Services::IAmplitudeService, kAmplitude> amplitude;
    ByteBrew byteBrew;
    Singular singular;
    Adapter<IFacebookService, kFacebook> facebook;
    Permission permission;
    OneSignal oneSignal;

    void SetUp() override {
        Calls().clear();
        // One binding serves three types, so the machine can be reached as itself, through its
        // interface, or as something to tick.
        c.Bind<StateMachine::GameStateMachine>().As<StateMachine::GameStateMachine, StateMachine::IGameStateMachine, engine::ITickable>();
        c.Bind<Factory::StateFactory>().As<Factory::IStateFactory>();
        c.Bind<GameStates::BootstrapState>().As<GameStates::BootstrapState>();
        c.Bind<GameStates::GamePlayState>().As<GameStates::GamePlayState>();
        c.Bind<Probe>().As<Probe>();
        c.BindInstance<Ads::IConsentService>(&consent);
        c.BindInstance<Ads::IAdsService>(&ads);
        c.BindInstance<Attribution::IIronSourceAdImpressionService>(&impressions);
        c.BindInstance<Ads::IInterstitialToggleService>(&toggle);
        c.BindInstance<Analytics::Services::IFirebaseService>(&firebase);
        c.BindInstance<Analytics::Services::IAmplitudeService>(&amplitude);
        c.BindInstance<Attribution::IByteBrewService>(&byteBrew);
        c.BindInstance<Attribution::ISingularService>(&singular);
        c.BindInstance<IFacebookService>(&facebook);
        c.BindInstance<MobileNotifications::IMobileNotificationsPermissionService>(&permission);
        c.BindInstance<MobileNotifications::IOneSignalService>(&oneSignal);
    }
    // Resolves on every call, so the tests depend on the container returning the same machine each
    // time: one call enters a state and a later one reads activeState().
    StateMachine::GameStateMachine& machine() { return *c.Resolve<StateMachine::GameStateMachine>(); }
};

TEST_F(Boot, ConsentResolvedAtOnceStartsTheAdvertsBeforeTheAnalytics) {
    // Settled before boot starts, so the advert steps run as soon as they are chained. That puts
    // "impressions", "ads" and "toggle" ahead of "amplitude" in the log.
    consent.promise.Resolve();
    machine().Enter<GameStates::BootstrapState>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"consent", "impressions", "ads", "toggle", "amplitude", "firebase",
                                                 "bytebrew", "singular", "facebook", "permission", "onesignal"}));
    // Compares object identity, not just type: the state the machine entered must be the very
    // object the container resolves.
    EXPECT_TRUE(machine().activeState().Is(c.Resolve<GameStates::GamePlayState>().get()));
}

TEST_F(Boot, ConsentLaterStartsTheAdvertsWhenItResolvesAndARejectionStartsNone) {
    // The promise is still pending here. Boot must not wait for it: the analytics and notification
    // services start, and only the three advert entries are absent.
    machine().Enter<GameStates::BootstrapState>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"consent", "amplitude", "firebase", "bytebrew", "singular", "facebook",
                                                 "permission", "onesignal"}));
    Calls().clear();
    consent.promise.Resolve();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"impressions", "ads", "toggle"}));

    Calls().clear();
    // A settled promise cannot be used again, so a new one replaces it. It has to be in place
    // before Enter, because boot takes its copy when it calls Initialize.
    consent.promise = engine::Promise<void>();
    consent.promise.Reject("no consent");
    machine().Enter<GameStates::BootstrapState>();
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ads"), 0);
    // A refusal costs only the adverts; the machine still reaches the play state.
    EXPECT_TRUE(machine().activeState().Is(c.Resolve<GameStates::GamePlayState>().get()));
}

TEST_F(Boot, TickWithoutAnUpdateableStateDoesNothingAndReenteringExitsTheSameObject) {
    machine().Tick();  // no active state
    machine().Enter<Probe>();
    machine().Tick();
    // Entering the state that is already active is not ignored: it exits first and then enters
    // again. The tick before it leaves no entry in the log.
    machine().Enter<Probe>();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"probe enter", "probe exit", "probe enter"}));
}

}  // namespace
