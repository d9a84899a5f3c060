#pragma once
// The rate-us window: opens by itself 1.5 s (real time) after the level scene starts, on the one level
// the tuning names, and sends a player who gives enough stars to the store page.

#include <vector>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpWindow.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {

class LinkButton;

class RateUsPanel : public PopUpWindow {
public:
    static constexpr float DelayBeforeAppear = 1.5f;
    static constexpr int DefaultRating = 4;  // the fifth star

    int Rating() const { return _rating; }
    bool ShouldGoToStore() const { return _shouldGoToStore; }
    // The opening is still to come.
    bool IsAppearing() const { return _appearing.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<RateUsPanel>& t);

private:
    void ShowStars(int chosen);
    void OnStarClicked(int index);
    void OnSubmitClicked();
    void Submit();

    std::vector<engine::Ref<engine::Button>> _stars;
    const engine::Sprite* _goldStar = nullptr;
    const engine::Sprite* _defaultStar = nullptr;
    engine::Ref<engine::Button> _submitButton;
    engine::Ref<engine::Button> _close;
    engine::Ref<LinkButton> _linkButton;
    bool _shouldGoToStore = true;
    int _rating = DefaultRating;
    engine::Tween _appearing;
    engine::Subscription _leaving;
};

}  // namespace Project::Vosk::Scripts
