/*
 * Builds the list of level icons around the player's current level and runs what hangs on that
 * level: the road animation, the gift box and the play button. Start reads the level, works out
 * the range of rows and then, unless _isGiftBox is set, builds the list through SetContentHeight,
 * which sizes the content, places it and creates the icons in that order. A gift claim comes back
 * through ClaimGift, which builds the list anew and pays later. Saved preferences remember which
 * stage was animated and whether the gift box was shown, so both hold across visits.
 */
#include "game/AllLevelsMap/LevelMap.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/AllLevelsMap/GiftBox.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace AllLevelsMap {
namespace {

using Project::Vosk::Scripts::CoinsService;
using Project::Vosk::Scripts::LevelService;
using Project::Vosk::Scripts::SoundService;
using Project::Vosk::Scripts::StorageKeys;

// Saved level of the last road animation, or 1 before the first one.
constexpr const char* RoadLevelKey = "RoadLevel";
// Far more rows than a map shows; keeps a slip in the scene from building a million icons.
constexpr int MaxBaseLevelCount = 1000;

}  // namespace

void LevelMap::Describe(engine::TypeBuilder<LevelMap>& t) {
    t.Field("_levelImages", &LevelMap::_levelImages)
        .Field("_normalLevel", &LevelMap::_normalLevel)
        .Field("_giftLevel", &LevelMap::_giftLevel)
        .Field("_prevLevel", &LevelMap::_prevLevel)
        .Field("_currentLevel", &LevelMap::_currentLevel)
        .Field("_giftBox", &LevelMap::_giftBox)
        .Field("_playButton", &LevelMap::_playButton)
        .Field("_firstPos", &LevelMap::_firstPos)
        .Field("_firstPos02", &LevelMap::_firstPos02)
        .Field("_secondPos", &LevelMap::_secondPos)
        .Field("_secondPos02", &LevelMap::_secondPos02)
        .Field("_coins", &LevelMap::_coins)
        .Field("_totalLevelCount", &LevelMap::_totalLevelCount)
        .Field("_isGiftBox", &LevelMap::_isGiftBox)
        .Validate([](LevelMap& map, std::string& why) {
            // SetLevelImages dereferences whichever of the four a row calls for, without a check
            // of its own.
            if (!map._normalLevel || !map._giftLevel || !map._prevLevel || !map._currentLevel) {
                why = "the four icon templates (_normalLevel, _giftLevel, _prevLevel, _currentLevel) must be set";
                return false;
            }
            // This bounds only the scene's share: InitializeLevelCount adds up to 80 rows, so the
            // longest list has 1080 icons.
            if (map._totalLevelCount < 0 || map._totalLevelCount > MaxBaseLevelCount) {
                why = "_totalLevelCount must be 0 to " + std::to_string(MaxBaseLevelCount);
                return false;
            }
            if (!map.GetComponent<engine::RectTransform>()) {
                why = "the map is a scroll view's content and needs a RectTransform";
                return false;
            }
            return true;
        });
}

// The order matters: the level must be known before the two steps after it, and both must run
// before the list is built, since they set _isNewLevel and the range of rows that SetLevelImages
// reads.
void LevelMap::Start() {
    _rectTransform = engine::RefTo(GetComponent<engine::RectTransform>());
    world().haptics().Initialize();
    // The map has no settings window to hand the player's sound preference to the scene's player.
    if (auto* sound = SoundService::Instance.get())
        sound->SetIsSoundsOn(engine::Prefs::GetInt(StorageKeys::IsSoundsActive, 1) != 0);
    if (auto* button = _playButton.get()) _playListener = button->AddListener([this] { OnPlayPressed(); });
    _level = LevelService::GetCurrentLevelNumber();
    CheckAndSetRoadLevel();
    InitializeLevelCount();
    // With _isGiftBox set, the list is first built when ClaimGift calls SetContentHeight.
    if (!_isGiftBox) SetContentHeight();
    ShouldOpenGiftBox();
}

void LevelMap::OnDestroy() {
    if (auto* button = _playButton.get(); button && _playListener) button->RemoveListener(_playListener);
    // Coins of a claim still on their way are the player's: they go to the saved wallet, once.
    for (const auto& pending : _pendingGifts)
        if (*pending != 0) CoinsService::AddStoredCoins(std::exchange(*pending, 0));
}

// Level 6 gives stage 5 and counts as new; level 11 gives stage 10 and does not, because the tens
// belong to the gift box. Once 6 is stored, another visit at level 6 returns early and _isNewLevel
// stays false.
void LevelMap::CheckAndSetRoadLevel() {
    if (!engine::Prefs::HasKey(RoadLevelKey)) engine::Prefs::SetInt(RoadLevelKey, 1);
    if (_level == engine::Prefs::GetInt(RoadLevelKey, 1)) return;
    const int stage = _level - 1;
    if (_level >= 5 && stage % 5 == 0 && stage % 10 != 0) {
        _isNewLevel = true;
        engine::Prefs::SetInt(RoadLevelKey, _level);
    }
}

// Adds to the scene's count in place, so it must run only once per map. With a scene count of 0,
// level 12 lists levels 1 to 72, and level 30 lists levels 10 to 89, with 20 played rows above the
// current one.
void LevelMap::InitializeLevelCount() {
    if (_level <= 20) {
        _startLevel = 1;
        _totalLevelCount = _totalLevelCount + _level + 60;
    } else {
        _startLevel = _level - 20;
        _totalLevelCount = _totalLevelCount + 20 + 60;
    }
}

// The limit caps the height only, not the number of icons. With a scene count of 0, level 12 has
// 72 rows and yields 70.5, while level 30 has 80 rows and yields 75.
float LevelMap::Rows() const {
    float rows = static_cast<float>(std::min(_totalLevelCount, ContentCountLimit));
    if (_level <= 15) rows -= SmallLevelPenalty;
    return rows;
}

void LevelMap::SetContentHeight() {
    auto* rect = _rectTransform.get();
    if (!rect) return;
    const auto* layout = GetComponent<engine::VerticalLayoutGroup>();
    // On the first build _levelImages is what the scene set; on a rebuild it is the template
    // SetLevelImages used for its last row. Rows 100 high with a spacing of 20 make 70.5 rows 8460
    // high. Without a template or a root size the height is 0, but the icons are still built.
    const auto size = _levelImages ? _levelImages->RootSizeDelta() : std::nullopt;
    const float height = size ? Rows() * (size->y + (layout ? layout->spacing : 0.0f)) : 0.0f;
    rect->sizeDelta.y = height;
    // The positions come first because the road animation, started while the icons are built,
    // reads _startPos and _endPos.
    SetPositionsForLevel();
    SetLevelImages();
}

// Puts the content at its resting place straight away; only the road animation moves it back to
// _startPos, to slide from there to _endPos.
void LevelMap::SetPositionsForLevel() {
    const bool early = _level <= 20;
    const engine::Vec3& position = early ? _firstPos : _secondPos;
    _startPos = early ? _firstPos02 : _secondPos02;
    _endPos = position;
    if (auto* rect = _rectTransform.get()) rect->SetAnchoredPosition(engine::Vec2(position.x, position.y));
}

void LevelMap::SetLevelImages() {
    // A rebuild (a gift claim) replaces the list instead of adding a second one.
    StopRoutine(_road);
    for (const auto& icon : _icons)
        if (auto* go = icon.get()) world().Destroy(*go);
    _icons.clear();

    engine::Ref<engine::GameObject> previous;
    // Widened before the addition, so that a very high level cannot overflow the sum or the loop
    // counter.
    const std::int64_t last = static_cast<std::int64_t>(_startLevel) + _totalLevelCount - 1;
    for (std::int64_t a = _startLevel; a <= last; ++a) {
        const engine::Template* original = _normalLevel;
        // The order of these tests decides: level 20 gets the current icon while it is being
        // played and the played icon afterwards, so the gift icon appears only on tens still to
        // come.
        if (a == _level) original = _currentLevel;
        else if (a < _level) original = _prevLevel;
        else if (a % 10 == 0) original = _giftLevel;
        _levelImages = original;
        engine::GameObject* icon = SetupLevelImage(*original, a);
        if (!icon) continue;
        auto ref = engine::RefTo(icon);
        _icons.push_back(ref);
        if (a == _level) {
            // At a new stage the animation enlarges the mark; otherwise it takes its full size at
            // once.
            if (_isNewLevel) {
                _road = StartRoutine(NextLevelAnimation(previous, ref));
            } else if (engine::Transform* mark = Mark(*icon)) {
                mark->SetLocalScale(engine::Vec3(LargeScale));
            }
        }
        // Kept for the animation, which also rescales the row just above the current one. It is
        // empty if the current level is the first row.
        previous = ref;
    }
}

engine::GameObject* LevelMap::SetupLevelImage(const engine::Template& original, std::int64_t number) {
    engine::GameObject& icon = world().Instantiate(original, &transform());
    icon.SetName(icon.name() + std::to_string(number));
    if (auto* label = icon.GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(number);
    return &icon;
}

// The mark is the icon's second child. Both callers test the result for null before scaling.
engine::Transform* LevelMap::Mark(engine::GameObject& icon) { return icon.transform().GetChild(1); }

void LevelMap::ScaleLevel(engine::GameObject& icon, float scale) {
    if (engine::Transform* mark = Mark(icon)) engine::tween::Scale(*mark, engine::Vec3(scale), 1.0f);
}

// Slides the content from _startPos to _endPos in one second of game time: after 0.25 seconds it
// has covered a quarter of the way. The icons come as Refs and are looked up when needed, so an
// icon that is gone is skipped.
engine::Routine LevelMap::NextLevelAnimation(engine::Ref<engine::GameObject> previous, engine::Ref<engine::GameObject> current) {
    auto* rect = _rectTransform.get();
    if (!rect) co_return;
    const engine::Vec2 from(_startPos.x, _startPos.y), to(_endPos.x, _endPos.y);
    rect->SetAnchoredPosition(from);
    if (auto* go = previous.get()) ScaleLevel(*go, SmallScale);
    if (auto* go = current.get()) ScaleLevel(*go, LargeScale);
    float elapsed = 0.0f;
    for (;;) {
        elapsed += world().time().deltaTime;
        if (elapsed >= 1.0f) break;
        rect->SetAnchoredPosition(from + (to - from) * std::clamp(elapsed, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    // The last step inside the loop falls short of the full second, so the exact end position is
    // set here.
    rect->SetAnchoredPosition(to);
}

// Level 11 gives 10 and qualifies; level 1 gives 0, which would also pass the modulo test and is
// therefore excluded by name.
void LevelMap::ShouldOpenGiftBox() {
    if ((_level - 1) % 10 == 0 && _level != 1 && engine::Prefs::GetInt(StorageKeys::GiftClaimed, 0) == 0) OpenGiftBox();
}

// The flag is written when the box is shown, not when the gift is claimed, so leaving without a
// claim does not bring the box back while the flag stays set. If there is no pop-up the flag is
// left alone, and a later visit can try again.
void LevelMap::OpenGiftBox() {
    auto* box = _giftBox.get();
    engine::Transform* parent = box ? box->transform().parent() : nullptr;
    if (!parent) {
        engine::Log::Error("the level map has no gift box pop-up to show");
        return;
    }
    engine::GameObject& popUp = parent->gameObject();
    engine::Log::Info(std::to_string(_level) + "  ll" + popUp.name());
    popUp.SetActive(true);
    engine::Prefs::SetInt(StorageKeys::GiftClaimed, 1);
}

void LevelMap::OnPlayPressed() {
    // One level change per visit: from a stored 16 on two taps would draw two different levels.
    if (_leaving) return;
    _leaving = true;
    VibrationService::Shared(&VibrationService::VibrationButton);
    SoundService::PlayShared(&SoundService::ButtonSound);
    engine::DelayedCall(lifeline(), PlayDelay, [] { LevelService::LoadNextLevel(); });
}

void LevelMap::ClaimGift(int reward, float grantDelay, engine::Ref<engine::GameObject> popUp, float hideDelay) {
    SetContentHeight();
    // The delayed call and OnDestroy share this amount, and each takes it by swapping in 0, so it
    // is paid once whichever comes first. If the map goes 0.1 seconds into a claim of 90 with a
    // delay of 0.2, the call is dropped and OnDestroy stores the 90.
    auto pending = std::make_shared<int>(reward);
    _pendingGifts.push_back(pending);
    engine::DelayedCall(lifeline(), grantDelay, [this, pending] { GrantGift(std::exchange(*pending, 0)); });
    engine::DelayedCall(lifeline(), hideDelay, [popUp] {
        if (auto* go = popUp.get()) go->SetActive(false);
    });
}

// Either way of paying yields the new total, so the label shows the whole balance and not just the
// gift.
void LevelMap::GrantGift(int reward) {
    int total;
    if (auto* wallet = CoinsService::Instance()) {
        wallet->AddCoins(reward);
        total = wallet->GetTotalCoins();
    } else {
        total = CoinsService::AddStoredCoins(reward);
    }
    if (auto* label = _coins.get()) label->text = std::to_string(total);
}

}  // namespace AllLevelsMap

ENGINE_REGISTER_COMPONENT_AS(AllLevelsMap::LevelMap, LevelMap);
