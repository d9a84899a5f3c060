#pragma once
// The level map's scene of the real game, booted with the test settings, opened with a stored level and
// any other saved values, and read back: the icons, the content's offset, the gift pop-up.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/AllLevelsMap/GiftBox.h"
#include "game/AllLevelsMap/LevelMap.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedConstraint.h"
#include "test_windows_support.h"

namespace map_test {

using namespace Project::Vosk::Scripts;
using AllLevelsMap::GiftBox;
using AllLevelsMap::LevelMap;
using Project::Pelm::Scripts::Ads::RewardedConstraint;
using puzzle_test::kFrame;

constexpr int kMapScene = 17;
constexpr float kRow = 100.0f;        // an icon's height and the list's spacing
constexpr float kViewHeight = 850.0f;  // the scroll view between the two bars
const engine::Vec2 kFirstPos{0.0f, 300.0f}, kFirstPos02{0.0f, 200.0f};
const engine::Vec2 kSecondPos{0.0f, 1625.0f}, kSecondPos02{0.0f, 1525.0f};

class MapScene : public windows_test::WindowsLevel {
protected:
    // Boots, stores the level and `saved`, and opens the map; one frame (its start) has run.
    void OpenMap(int stored, const std::map<std::string, int>& saved = {}, const std::string& settings = "{}",
                 std::uint64_t seed = 1) {
        OpenLevel(kMapScene, settings, stored, seed, saved);
    }
    // The map scene again, with what is saved now.
    void Revisit() {
        game->OpenLevel(kMapScene);
        world().Step();
    }
    // Any other scene, at the end of this frame.
    void Leave(int index = 1) {
        world().LoadScene(index);
        world().Step();
    }

    LevelMap* Map() { return world().FindObjectOfType<LevelMap>(); }
    GiftBox* Box() { return world().FindObjectOfType<GiftBox>(true); }
    engine::RectTransform* Content() { return Map()->GetComponent<engine::RectTransform>(); }
    engine::Vec2 Offset() { return Content()->anchoredPosition; }
    // The content's rows as the list lays them out (icons on their way out left aside).
    std::vector<engine::GameObject*> Rows() {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : Content()->transform().children())
            if (!t->gameObject().isPendingDestroy()) out.push_back(&t->gameObject());
        return out;
    }
    float MarkScale(const std::string& icon) { return Object(icon)->transform().GetChild(1)->localScale().x; }
    int Saved(const std::string& key, int fallback = -1) { return world().store().GetInt(key, fallback); }
    engine::Vec2 ViewCentre() { return Object("MapView")->GetComponent<engine::RectTransform>()->ScreenRect().center(); }
};

}  // namespace map_test
