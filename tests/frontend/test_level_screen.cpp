// The level HUD with adverts on: the banner strip the front end draws over the top of the screen hides
// nothing of it, on the game's own screen and on a taller phone.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameHarness.h"
#include "engine/sdk/AdvertOverlay.h"
#include "engine/ui/Graphic.h"
#include "frontend/Cover.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"

namespace {

using Project::Vosk::Scripts::StorageKeys;
using Project::Vosk::Scripts::VehicleService;

constexpr const char* kAdvertsOn = R"({"ironSource": {"appKey": "test-key"}, "consent": {"status": "NotRequired"}})";

TEST(LevelScreen, TheBannerHidesNothingOfTheHud) {
    for (auto [w, h] : {std::pair{720, 1280}, {1080, 2400}}) {
        for (int level = 1; level <= 16; ++level) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " level " + std::to_string(level));
            GameHarnessOptions options;
            options.settingsJson = kAdvertsOn;
            options.screenWidth = w;
            options.screenHeight = h;
            GameHarness game(options);
            game.store().SetInt(StorageKeys::LevelProgress, level);
            game.store().SetInt(StorageKeys::IsFirstLaunch, 0);
            // The loading screen opens the stored level; the banner comes once the advert service is up.
            auto& overlay = engine::sdk::AdvertOverlay::Of(game.world());
            ASSERT_TRUE(game.world().RunUntil([&] { return VehicleService::Instance && overlay.State().bannerVisible; }, 10.0));
            ASSERT_TRUE(overlay.State().bannerAtTop);
            const engine::Rect banner = frontend::CoverBanner(w, h, true);

            engine::GameObject* hud = game.Find("HUD");
            ASSERT_NE(hud, nullptr);
            int shown = 0;
            game.world().ForEachObject(
                [&](engine::GameObject& go) {
                    if (!go.activeInHierarchy() || !go.transform().IsChildOf(hud->transform())) return;
                    for (auto* g : go.GetComponents<engine::Graphic>()) {
                        if (!g->enabled() || g->color.a <= 0.0f) continue;
                        const engine::Rect r = g->rectTransform()->ScreenRect();
                        if (r.height >= 0.9f * static_cast<float>(h)) continue;  // the fade, the blocker
                        ++shown;
                        EXPECT_LE(r.yMax(), banner.yMin() + 0.5f) << go.name();
                    }
                },
                false);
            EXPECT_GE(shown, 6) << "the level's title, the wallet and the passengers' count";
        }
    }
}

}  // namespace
