#pragma once
// The level screen's HUD: fades the level in, shows the level number and the after-level coins and
// stars, and lends its black image to scene changes.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}

namespace Project::Vosk::Scripts {

class UIService : public engine::Component {
public:
    static inline engine::Ref<UIService> Instance;

    engine::Image* BlackFadeImage() const { return _blackFadeImage.get(); }
    void SetBlackFadeImage(engine::Ref<engine::Image> image) { _blackFadeImage = std::move(image); }

    void SetCoinsAfterLevel(int coinsAmount);
    void SetStarsAfterLevel(int starsAmount);

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder<UIService>& t);

private:
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _coinsAfterLevel;
    std::vector<engine::Ref<engine::Image>> _starsAfterLevel;
    const engine::Sprite* _yellowStar = nullptr;
    const engine::Sprite* _grayStar = nullptr;
    engine::Ref<engine::Image> _blackFadeImage;
};

}  // namespace Project::Vosk::Scripts
