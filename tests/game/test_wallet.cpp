// The coin wallet (the stored balance, its default, the deduction boundary and its warning, sums that
// saturate instead of wrapping) and the two free-coins offers: the level screen's window and the menu
// panel's button, which pay only after a watched advert.
#include "game/Project/Vosk/Scripts/PopUps/FreeCoinsAdButton.h"
#include "test_windows_support.h"

namespace windows_test {
namespace {

using State = PopUpsActions::State;

class CoinWallet : public WindowsLevel {
protected:
    bool Stored() { return world().store().HasKey("TotalCoins"); }
};

TEST_F(CoinWallet, TheDefaultIsReadUntilTheFirstChangeIsStored) {
    OpenLevel(1);
    EXPECT_EQ(Wallet()->GetTotalCoins(), 0);
    EXPECT_EQ(WalletText(), "0");
    EXPECT_FALSE(Stored());
    // A remote starting balance serves every read while nothing is stored.
    SetCurrency([](CurrencyConfig& c) { c.BalanceAtStart = 100; });
    EXPECT_EQ(Wallet()->GetTotalCoins(), 100);
    EXPECT_FALSE(Stored());
    Wallet()->AddCoins(1);
    EXPECT_EQ(Coins(), 101);
    EXPECT_EQ(WalletText(), "101");
    SetCurrency([](CurrencyConfig& c) { c.BalanceAtStart = 7; });
    EXPECT_EQ(Wallet()->GetTotalCoins(), 101);

    // AddCoins(0) on a balance never stored stores the starting balance; a label already showing the
    // value is not written again.
    OpenLevel(1);
    SetCurrency([](CurrencyConfig& c) { c.BalanceAtStart = 30; });
    Wallet()->AddCoins(0);
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(WalletText(), "30");
    Object("WalletText")->GetComponent<engine::Text>()->text = "untouched";
    Wallet()->AddCoins(0);
    EXPECT_EQ(WalletText(), "untouched");
}

TEST_F(CoinWallet, DeductionsStopAtTheBalanceAndSumsSaturate) {
    OpenLevel(1);
    struct Case {
        int balance, amount, after;
        bool warned;
    };
    for (const Case& c : {Case{90, 90, 0, false}, Case{89, 90, 89, true}, Case{0, 0, 0, false}, Case{5, 1, 4, false}}) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.amount));
        world().store().SetInt("TotalCoins", c.balance);
        engine::Log::Clear();
        Wallet()->DeductCoins(c.amount);
        EXPECT_EQ(Coins(), c.after);
        EXPECT_EQ(engine::Log::Contains("Недостатньо монет для вирахування."), c.warned);
        if (!c.warned) {
            EXPECT_EQ(WalletText(), std::to_string(c.after));
        }
    }
    // Mended: sums saturate at the largest 32-bit value instead of wrapping to a negative balance.
    world().store().SetInt("TotalCoins", INT_MAX - 5);
    Wallet()->AddCoins(10);
    EXPECT_EQ(Coins(), INT_MAX);
    Wallet()->AddCoins(INT_MAX);
    EXPECT_EQ(Coins(), INT_MAX);
    EXPECT_EQ(WalletText(), "2147483647");
    Wallet()->DeductCoins(INT_MAX);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinWallet, TheFreeCoinsWindowPaysAfterAWatchedAdvertOnceTheWindowHasClosed) {
    OpenLevel(1, R"({"device": {"developmentEnvironment": true}})");
    auto* window = world().FindObjectOfType<FreeCoins>();
    Click("FreeCoinsOpen");
    ASSERT_TRUE(RunUntil([&] { return window->Actions()->state() == State::Open; }, 1.0));
    EXPECT_NEAR(Now(), 0.3, 0.2);
    engine::Journal::Clear();
    world().audio().Clear();

    // The development environment answers true at once. A second tap while the first choice runs
    // changes nothing.
    Click("FreeCoinsAd");
    Click("FreeCoinsAd");
    EXPECT_EQ(Events(), (std::vector<std::string>{Ev("FreeCoins", "Buy"), "Ad {}", "Rewarded {}"}));
    EXPECT_EQ(Plays("getwithad"), 1u);
    EXPECT_TRUE(engine::Log::Contains("<color=#3AF9B3>50 coins reached!</color>"));
    world().RunFor(0.2);
    EXPECT_EQ(Coins(), INT_MIN);  // paid once the window has closed
    ASSERT_TRUE(RunUntil([&] { return Coins() != INT_MIN; }, 1.0));
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(WalletText(), "50");
    EXPECT_TRUE(window->Actions()->IsHidden());
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 50);
}

TEST_F(CoinWallet, TheFreeCoinsWindowPaysNothingWithoutAWatchedAdvert) {
    // No advert available: the button sends its event and plays its sound, and that is all.
    OpenLevel(1, R"({"ironSource": {"rewarded": {"available": false}}})");
    auto* window = world().FindObjectOfType<FreeCoins>();
    world().RunFor(1.0);
    Click("FreeCoinsOpen");
    world().RunFor(0.3);
    engine::Journal::Clear();
    Click("FreeCoinsAd");
    world().RunFor(1.0);
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("FreeCoins", "Buy")});
    EXPECT_EQ(Plays("getwithad"), 1u);
    EXPECT_EQ(boot_support::Calls("ironSource", "ShowRewardedVideo"), 0u);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(Wallet()->GetTotalCoins(), 0);
    // Half a second after the window showed, the availability came round: the button is off.
    EXPECT_FALSE(ButtonOf("FreeCoinsAd")->enabled());
    EXPECT_EQ(SpriteOf("FreeCoinsAdIcon"), Object("FreeCoinsWindowContent")->GetComponent<ButtonDisabler>()->NonActiveRewarded());

    // Mended: an answer of false (no advert was ready) changes nothing; only a true answer pays, once.
    ScriptedAds ads;
    window->Construct(ads.Ref());
    window->ChangeAdSprite(true);
    Click("FreeCoinsAd");
    ASSERT_EQ(ads.requests.size(), 1u);
    engine::Journal::Clear();
    ads.Answer(false);
    world().RunFor(1.0);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Wallet()->GetTotalCoins(), 0);
    ads.Answer(true);
    ads.Answer(true);
    world().RunFor(1.0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Ad {}", "Rewarded {}"}));
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(CoinWallet, TheMenuButtonHoldsOneListenerAndPaysFiftyForAWatchedAdvert) {
    OpenLevel(1);
    auto& go = world().CreateObject("MenuFreeCoins");
    auto& button = go.AddComponent<engine::Button>();
    auto& offer = go.AddComponent<FreeCoinsAdButton>();
    ScriptedAds ads;
    offer.Construct(ads.Ref());
    offer.SetButton(engine::RefTo(&button));
    for (int i = 0; i < 3; ++i) {
        offer.SetEnabled(false);
        EXPECT_EQ(offer.ListenerCount(), 0u);
        offer.SetEnabled(true);
    }
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(offer.ListenerCount(), 1u);

    ASSERT_TRUE(button.Press());
    ASSERT_EQ(ads.requests.size(), 1u);  // one click, one request
    EXPECT_EQ(Plays("button"), 1u);      // the click sound right after the request
    EXPECT_EQ(Wallet()->GetTotalCoins(), 0);
    // Mended: "no advert ready" pays nothing.
    ads.Answer(false);
    EXPECT_EQ(Wallet()->GetTotalCoins(), 0);
    EXPECT_TRUE(Events().empty());
    ads.Answer(true);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Ad {}", "Rewarded {}"}));
    EXPECT_TRUE(engine::Log::Contains("Gave reward - 50 coins"));
}

TEST_F(CoinWallet, TheMenuButtonInTheDevelopmentEnvironmentPaysAtOnce) {
    OpenLevel(1, R"({"device": {"developmentEnvironment": true}})");
    auto& go = world().CreateObject("MenuFreeCoins");
    auto& button = go.AddComponent<engine::Button>();
    auto& offer = go.AddComponent<FreeCoinsAdButton>();
    offer.Construct(engine::Ref<IAdsService>(Ads(), Ads()->lifeline()));
    offer.SetButton(engine::RefTo(&button));
    ASSERT_TRUE(button.Press());
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Plays("button"), 1u);
    ASSERT_TRUE(button.Press());
    EXPECT_EQ(Coins(), 100);
}

}  // namespace
}  // namespace windows_test
