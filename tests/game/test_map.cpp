// The level map: its icon list, the road animation at a new stage, the gift box and its claims, the
// play button, scrolling, and the faults mended on the way (a claim's duplicated rows, gifts lost or
// paid twice on a scene change, two level changes from two taps, sounds and vibration against the
// player's preferences).
#include <set>

#include "test_map_support.h"

namespace {

using namespace map_test;
using engine::Vec2;

TEST_F(MapScene, TheIconListFollowsTheStoredLevel) {
    struct Case {
        int stored, first, last;
        float rows;
        Vec2 position;
    };
    const Case cases[] = {
        {1, 1, 61, 59.5f, kFirstPos},    {10, 1, 70, 68.5f, kFirstPos},  {15, 1, 75, 73.5f, kFirstPos},
        {16, 1, 76, 75.0f, kFirstPos},   {21, 1, 80, 75.0f, kSecondPos}, {25, 5, 84, 75.0f, kSecondPos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Stored as already animated, so that every map opens at rest.
        OpenMap(c.stored, {{"RoadLevel", c.stored}, {"claim", 1}});
        EXPECT_EQ(Map()->StartLevel(), c.first);
        EXPECT_EQ(Map()->TotalLevelCount(), c.last - c.first + 1);
        EXPECT_FLOAT_EQ(Map()->Rows(), c.rows);
        EXPECT_FLOAT_EQ(Content()->sizeDelta.y, c.rows * kRow);
        EXPECT_EQ(Offset(), c.position);

        const auto rows = Rows();
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.last - c.first + 1));
        for (int n = c.first; n <= c.last; ++n) {
            const std::string kind = n == c.stored ? "LevelCurrent" : n < c.stored ? "LevelPrev"
                                                                  : n % 10 == 0 ? "LevelGift"
                                                                                : "LevelNormal";
            engine::GameObject* icon = rows[static_cast<size_t>(n - c.first)];
            ASSERT_EQ(icon->name(), kind + std::to_string(n));
            EXPECT_EQ(icon->GetComponentInChildren<engine::Text>()->text, std::to_string(n));
        }
        // The list is laid out top down, one row per level.
        auto top = [&](size_t i) { return rows[i]->GetComponent<engine::RectTransform>()->ScreenRect().yMax(); };
        EXPECT_NEAR(top(0) - top(1), kRow, 1e-3);
        EXPECT_FLOAT_EQ(MarkScale("LevelCurrent" + std::to_string(c.stored)), LevelMap::LargeScale);
        EXPECT_FALSE(Shown("GiftPopup"));
    }
}

TEST_F(MapScene, TheRoadAnimationPlaysOnceAtANewStage) {
    OpenMap(6);
    EXPECT_TRUE(Map()->IsNewLevel());
    EXPECT_EQ(Saved("RoadLevel"), 6);
    // From the road's start towards the map's place, in step with game time, over one second.
    EXPECT_NEAR(Offset().y, kFirstPos02.y + 100.0f * static_cast<float>(kFrame), 1e-3);
    world().RunFor(0.5);
    EXPECT_NEAR(Offset().y, kFirstPos02.y + 100.0f * (0.5f + static_cast<float>(kFrame)), 0.05);
    const float current = MarkScale("LevelCurrent6"), previous = MarkScale("LevelPrev5");
    EXPECT_GT(current, 1.5f);
    EXPECT_LT(current, 2.0f);
    EXPECT_GT(previous, 1.2f);
    EXPECT_LT(previous, 1.4f);
    world().RunFor(0.5);
    EXPECT_EQ(Offset(), kFirstPos);
    EXPECT_FLOAT_EQ(MarkScale("LevelCurrent6"), LevelMap::LargeScale);
    EXPECT_FLOAT_EQ(MarkScale("LevelPrev5"), LevelMap::SmallScale);
    EXPECT_FLOAT_EQ(MarkScale("LevelPrev4"), 1.0f);
    // At a slower clock it takes longer: game time, not real time.
    OpenMap(16);
    world().time().timeScale = 0.5f;
    world().RunFor(0.5);
    EXPECT_LT(Offset().y, kFirstPos.y);
    world().RunFor(0.6);
    EXPECT_EQ(Offset(), kFirstPos);

    // The next visit at the same level: at rest at once, the current mark already large.
    OpenMap(6);
    Revisit();
    EXPECT_FALSE(Map()->IsNewLevel());
    EXPECT_EQ(Offset(), kFirstPos);
    EXPECT_FLOAT_EQ(MarkScale("LevelCurrent6"), LevelMap::LargeScale);
    EXPECT_FLOAT_EQ(MarkScale("LevelPrev5"), 1.0f);

    // Not a stage: 11 (a gift level), 7 after 6, 10, 1.
    for (int stored : {11, 7, 10, 1}) {
        SCOPED_TRACE(stored);
        OpenMap(stored, {{"RoadLevel", 6}, {"claim", 1}});
        EXPECT_FALSE(Map()->IsNewLevel());
        EXPECT_EQ(Saved("RoadLevel"), 6);
        EXPECT_EQ(Offset(), kFirstPos);
    }
    OpenMap(26, {{"claim", 1}});
    EXPECT_TRUE(Map()->IsNewLevel());
    world().RunFor(1.1);
    EXPECT_EQ(Offset(), kSecondPos);
}

TEST_F(MapScene, TheGiftShowsOncePerLevelAndPaysOnceInRealTime) {
    OpenMap(11, {{"TotalCoins", 100}});
    ASSERT_TRUE(Shown("GiftPopup"));
    EXPECT_EQ(Saved("claim"), 1) << "stored when shown, before any claim";
    EXPECT_TRUE(game->log.Contains("11  llGiftPopup"));
    const int gift = Box()->Coins();
    EXPECT_GE(gift, GiftBox::MinGiftCoins);
    EXPECT_LT(gift, GiftBox::MaxGiftCoins);
    EXPECT_EQ(TextOf("GiftCoins"), std::to_string(gift));
    EXPECT_EQ(TextOf("MapCoinsText"), "100");
    const size_t rows = Rows().size();

    // Real time: a slow clock does not slow the grant and the hide.
    world().time().timeScale = 0.25f;
    world().audio().Clear();
    Click("GiftClaim");
    EXPECT_TRUE(Box()->IsClaimed());
    ASSERT_EQ(PlaysOf("button").size(), 1u);
    EXPECT_EQ(PlaysOf("button")[0].source, "GiftPopup");
    Click("GiftClaim");  // a double tap
    Click("GiftClaimX3");
    world().Step(22);  // 0.16 s of real time since the claim
    EXPECT_EQ(Coins(), 100);
    world().Step(9);
    EXPECT_EQ(Coins(), 100 + gift);
    EXPECT_EQ(TextOf("MapCoinsText"), std::to_string(100 + gift));
    world().Step(45);  // 0.5 s
    EXPECT_TRUE(Shown("GiftPopup"));
    world().Step(18);
    EXPECT_FALSE(Shown("GiftPopup"));
    world().time().timeScale = 1.0f;
    world().RunFor(2.0);
    EXPECT_EQ(Coins(), 100 + gift);
    EXPECT_EQ(PlaysOf("button").size(), 1u);

    // Mended: the claim rebuilt the list in place of the first one.
    const auto after = Rows();
    EXPECT_EQ(after.size(), rows);
    std::set<std::string> names;
    for (auto* row : after) names.insert(row->name());
    EXPECT_EQ(names.size(), rows);

    // Shown once for the level: the next visit has no gift, claimed or not.
    Revisit();
    EXPECT_FALSE(Shown("GiftPopup"));
    OpenMap(21, {{"claim", 1}});
    EXPECT_FALSE(Shown("GiftPopup"));
    OpenMap(1);
    EXPECT_FALSE(Shown("GiftPopup"));
    OpenMap(31);
    EXPECT_TRUE(Shown("GiftPopup"));

    // The gift is drawn from 25 to 49.
    std::set<int> gifts;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        OpenMap(11, {}, "{}", seed);
        gifts.insert(Box()->Coins());
    }
    EXPECT_GE(*gifts.begin(), 25);
    EXPECT_LE(*gifts.rbegin(), 49);
    EXPECT_GT(gifts.size(), 5u);
}

TEST_F(MapScene, TheTripledGiftSitsBehindARewardedGateThatForgets) {
    OpenMap(11, {{"TotalCoins", 10}});
    WaitForRewarded();
    EXPECT_TRUE(Shown("GiftAdReady"));
    EXPECT_FALSE(Shown("GiftAdNotReady"));
    const int gift = Box()->Coins();
    engine::Journal::Clear();
    Click("GiftClaimX3");
    EXPECT_EQ(Coins(), 10);
    ASSERT_TRUE(RunUntil([&] { return Coins() != 10; }, 5.0));
    EXPECT_EQ(Coins(), 10 + 3 * gift);
    EXPECT_EQ(TextOf("GiftCoins"), std::to_string(gift)) << "the label keeps the plain gift";
    EXPECT_EQ(Events(), (std::vector<std::string>{"Ad {}", "Rewarded {}", "VideoAd {\"ScreenName\":\"GiftBox\"}"}));
    Click("GiftClaim");
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 10 + 3 * gift);
    EXPECT_EQ(Saved("levelmap_giftbox_x3levelmap_giftbox_x3_IsRewardedWatched"), 1);

    // The gate starts closed on the next showing even though its flag is stored.
    world().store().SetInt("claim", 0);
    Revisit();
    auto* gate = Object("GiftClaimX3")->GetComponent<RewardedConstraint>();
    EXPECT_FALSE(gate->IsPassed());
    EXPECT_FALSE(Box()->IsClaimed());
}

TEST_F(MapScene, WithNoAdvertReadyTheTripledClaimPaysNothingAndThePlainOneStillWorks) {
    OpenMap(11, {{"TotalCoins", 10}}, R"({"ironSource": {"rewarded": {"available": false}}})");
    world().RunFor(1.0);
    EXPECT_FALSE(Shown("GiftAdReady"));
    EXPECT_TRUE(Shown("GiftAdNotReady"));
    engine::Journal::Clear();
    Click("GiftClaimX3");
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 10);
    EXPECT_FALSE(Box()->IsClaimed());
    EXPECT_TRUE(Events().empty()) << "no \"Ad\" or \"Rewarded\" for an advert nobody watched";
    EXPECT_TRUE(Shown("GiftPopup"));
    Click("GiftClaim");
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 10 + Box()->Coins());
}

TEST_F(MapScene, LeavingTheMapCreditsAGiftOnItsWayOnceAndDropsTheRest) {
    OpenMap(11, {{"TotalCoins", 100}});
    const int gift = Box()->Coins();
    Click("GiftClaim");
    Leave();  // before the 0.2 s grant
    EXPECT_EQ(world().activeSceneIndex(), 1);
    EXPECT_EQ(Coins(), 100 + gift);
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 100 + gift);
    EXPECT_FALSE(game->log.Contains("exception"));

    // Left after the grant: nothing more is paid.
    OpenMap(11, {{"TotalCoins", 100}});
    const int second = Box()->Coins();
    Click("GiftClaim");
    world().RunFor(0.3);
    EXPECT_EQ(Coins(), 100 + second);
    Leave();
    world().RunFor(1.0);
    EXPECT_EQ(Coins(), 100 + second);
}

TEST_F(MapScene, ThePlayButtonLeavesOnceForTheLevelAfterTheStoredOne) {
    OpenMap(15, {{"claim", 1}});
    world().audio().Clear();
    world().haptics().Clear();
    engine::Journal::Clear();
    Click("PlayButton");
    Click("PlayButton");  // mended: a second tap changes nothing
    EXPECT_EQ(world().haptics().vibrations(), std::vector<int>{30});
    EXPECT_EQ(Plays("button"), 1u);
    EXPECT_TRUE(Events().empty());
    world().time().timeScale = 0.25f;  // the 0.2 s wait is real time
    world().Step(29);
    EXPECT_EQ(Events(), std::vector<std::string>{Ev("Level", "16Open")});
    ASSERT_TRUE(RunUntil([this] { return world().activeSceneIndex() == 16; }, 2.0));
    EXPECT_EQ(Saved("LVLPRGRS"), 15);
    EXPECT_EQ(LevelService::CurrentActualLevelNum, 0);
    world().time().timeScale = 1.0f;
    world().RunFor(1.0);
    EXPECT_EQ(Events().size(), 1u);

    // From a stored 16 on: a level drawn from 2 to 15, the same in the open event and the load.
    for (int stored : {16, 40}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(stored) + " seed " + std::to_string(seed));
            OpenMap(stored, {{"claim", 1}, {"RoadLevel", stored}}, "{}", seed);
            engine::Journal::Clear();
            Click("PlayButton");
            Click("PlayButton");
            ASSERT_TRUE(RunUntil([this] { return world().activeSceneIndex() != kMapScene; }, 2.0));
            const int index = world().activeSceneIndex();
            EXPECT_GE(index, 2);
            EXPECT_LE(index, 15);
            world().RunFor(0.5);
            EXPECT_EQ(Events(), std::vector<std::string>{Ev("Level", std::to_string(index) + "Open")});
            EXPECT_EQ(Saved("LVLPRGRS"), stored);
        }
    }
}

TEST_F(MapScene, SoundsAndVibrationFollowThePlayersPreferences) {
    OpenMap(11, {{"IsSoundsActive", 0}, {"IsVibrationActive", 0}});
    world().audio().Clear();
    world().haptics().Clear();
    Click("GiftPicture");  // the box's own sound
    Click("GiftClaim");
    world().RunFor(1.0);
    Click("PlayButton");
    world().RunFor(0.1);
    EXPECT_TRUE(world().audio().plays().empty());
    EXPECT_TRUE(world().haptics().vibrations().empty());

    OpenMap(11);
    world().audio().Clear();
    Click("GiftPicture");
    EXPECT_EQ(Plays("giftopen"), 1u);
}

TEST_F(MapScene, TheMapScrollsWithDragsAndTheWheelWithinItsRows) {
    OpenMap(1);
    const float bottom = 59.5f * kRow - kViewHeight;
    const Vec2 centre = ViewCentre();
    world().input().Wheel(centre, 2.0f);  // up: towards level 1
    world().Step();
    EXPECT_FLOAT_EQ(Offset().y, kFirstPos.y - 2.0f * kRow);
    world().input().Wheel(centre, 50.0f);
    world().Step();
    EXPECT_FLOAT_EQ(Offset().y, 0.0f);
    // A drag upwards shows later levels, never past the last row.
    world().input().BeginDrag(centre);
    world().input().DragTo(centre + Vec2(0, 300));
    world().Step();
    EXPECT_FLOAT_EQ(Offset().y, 300.0f);
    for (int i = 1; i <= 30; ++i) world().input().DragTo(centre + Vec2(0, 300.0f + 300.0f * static_cast<float>(i)));
    world().input().EndDrag(centre + Vec2(0, 9300));
    world().Step();
    EXPECT_FLOAT_EQ(Offset().y, bottom);
    // Drags that begin on the bars or on the gift pop-up move nothing.
    world().input().BeginDrag(Object("MapTopBar")->GetComponent<engine::RectTransform>()->ScreenRect().center());
    world().input().EndDrag(centre);
    world().Step();
    EXPECT_FLOAT_EQ(Offset().y, bottom);
    OpenMap(11);
    world().input().Wheel(ViewCentre(), 1.0f);
    world().Step();
    EXPECT_EQ(Offset(), kFirstPos) << "the pop-up covers the view";
}

TEST_F(MapScene, TheLevelHudLeadsToTheMapWithItsFade) {
    OpenLevel(3, "{}", 3, 1, {{"IsSortPowerGained", 1}});  // Sort's gain level, its unlock window long answered
    world().RunFor(0.5);
    engine::Journal::Clear();
    auto* fade = Object("BlackFade")->GetComponent<engine::Image>();
    Click("MapButton");
    Click("MapButton");
    EXPECT_GT(fade->color.a, 0.0f);
    EXPECT_LT(fade->color.a, 1.0f);
    ASSERT_TRUE(RunUntil([this] { return world().activeSceneIndex() == kMapScene; }, 1.0));
    EXPECT_TRUE(Events().empty()) << "the map is no level: no open event";
    EXPECT_EQ(Saved("LVLPRGRS"), 3);
    world().Step();
    EXPECT_EQ(Map()->StartLevel(), 1);
    // The map fades in from black with its own fade image.
    auto* mapFade = Object("BlackFade")->GetComponent<engine::Image>();
    world().RunFor(0.2);
    EXPECT_FLOAT_EQ(mapFade->color.a, 0.0f);
}

}  // namespace
