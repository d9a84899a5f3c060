#pragma once
// The level map: a scroll view's content that lists the levels as icons, top down: those played, the
// current one (its mark enlarged) and the coming ones, every tenth with a gift icon. At a new stage
// (levels 6, 16, 26, ...) it slides a short way and grows the current mark (the road animation), once
// per stage; once past level 10, 20, 30, ... it shows the gift box, once per level; its play button
// leaves for a level scene.
//
// What the gift box's claim starts later (the coins, the pop-up's hide) belongs to the map: leaving the
// map drops the label write and the hide, and credits coins still on their way to the saved wallet.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SingletonScript.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace engine

namespace AllLevelsMap {

class GiftBox;

class LevelMap : public Project::Vosk::Scripts::SingletonScript<LevelMap> {
public:
    static constexpr float SmallScale = 1.4f;
    static constexpr float LargeScale = 2.0f;
    static constexpr int ContentCountLimit = 75;
    static constexpr float SmallLevelPenalty = 1.5f;
    static constexpr float PlayDelay = 0.2f;  // seconds of real time


    // Sizes and places the content and builds the icon list, in place of any earlier one.
    void SetContentHeight();
    // A gift claim: the coins `reward` after grantDelay and the pop-up hidden after hideDelay, both in
    // real time and both dropped with the map (the coins then go straight to the saved wallet).
    void ClaimGift(int reward, float grantDelay, engine::Ref<engine::GameObject> popUp, float hideDelay);

    bool IsNewLevel() const { return _isNewLevel; }
    int StartLevel() const { return _startLevel; }
    int TotalLevelCount() const { return _totalLevelCount; }
    float Rows() const;
    const std::vector<engine::Ref<engine::GameObject>>& Icons() const { return _icons; }
    bool IsLeaving() const { return _leaving; }

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<LevelMap>& t);

private:
    void CheckAndSetRoadLevel();
    void InitializeLevelCount();
    void SetPositionsForLevel();
    void SetLevelImages();
    engine::GameObject* SetupLevelImage(const engine::Template& original, std::int64_t number);
    void ShouldOpenGiftBox();
    void OpenGiftBox();
    void OnPlayPressed();
    void GrantGift(int reward);
    engine::Routine NextLevelAnimation(engine::Ref<engine::GameObject> previous, engine::Ref<engine::GameObject> current);
    static void ScaleLevel(engine::GameObject& icon, float scale);
    static engine::Transform* Mark(engine::GameObject& icon);

    const engine::Template* _levelImages = nullptr;
    const engine::Template* _normalLevel = nullptr;
    const engine::Template* _giftLevel = nullptr;
    const engine::Template* _prevLevel = nullptr;
    const engine::Template* _currentLevel = nullptr;
    engine::Ref<GiftBox> _giftBox;
    engine::Ref<engine::Button> _playButton;
    engine::Vec3 _firstPos{0.0f}, _firstPos02{0.0f};
    engine::Vec3 _secondPos{0.0f}, _secondPos02{0.0f};
    bool _isNewLevel = false;
    engine::Ref<engine::Text> _coins;
    int _level = 1;
    int _totalLevelCount = 0;
    int _startLevel = 1;
    bool _isGiftBox = false;
    engine::Vec3 _startPos{0.0f}, _endPos{0.0f};
    engine::Ref<engine::RectTransform> _rectTransform;

    std::vector<engine::Ref<engine::GameObject>> _icons;
    engine::RoutineHandle _road;
    engine::EventToken _playListener = 0;
    bool _leaving = false;
    // Coins of claims not yet granted; each claim's own amount, zeroed once it is paid.
    std::vector<std::shared_ptr<int>> _pendingGifts;
};

}  // namespace AllLevelsMap
