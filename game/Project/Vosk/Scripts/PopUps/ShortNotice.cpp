#include "game/Project/Vosk/Scripts/PopUps/ShortNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

ShortNotice::ShortNotice(engine::Ref<engine::GameObject> popup, engine::Ref<engine::Text> text, float showSeconds)
    : _popup(std::move(popup)), _text(std::move(text)), _showSeconds(showSeconds) {}

void ShortNotice::HideAtStart() {
    if (auto* popup = _popup.get()) {
        popup->SetActive(true);
        popup->transform().SetLocalScale(engine::Vec3(0.0f));
    }
}

bool ShortNotice::Play(const std::string& message) {
    if (_isPlaying) return false;
    _isPlaying = true;
    if (auto* text = _text.get()) text->text = message;
    // The scale tweens sit in sequences of the notice's own, so that nothing of it runs once its window
    // has gone, even while the notice's object stays.
    auto scaleTo = [this](float scale) {
        _scale = engine::NewSequence(lifeline());
        if (auto* popup = _popup.get()) _scale.Append(engine::tween::Scale(popup->transform(), engine::Vec3(scale), ScaleSeconds));
        return _scale;
    };
    scaleTo(1.0f);
    engine::DelayedCall(lifeline(), _showSeconds, [this, scaleTo] { scaleTo(0.0f).OnComplete([this] { _isPlaying = false; }); });
    SoundService::PlayShared(&SoundService::NoCoinPop);
    return true;
}

}  // namespace Project::Vosk::Scripts
