/*
 * Builds one tween sequence in Start and lets it run the whole show, from fade-in through the
 * picture changes to clean-up. Start first makes the fader's canvas transparent and raises the
 * scene's blocker, so both are in place before the sequence is built. The last callback undoes
 * this, through handles it tests because the component, the fader or the blocker may be gone by
 * then.
 */
#include "game/Project/Pelm/Scripts/UI/PassengersAnimation.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Pelm/Scripts/UI/UIFader.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"

namespace Project::Pelm::Scripts::UI {

void PassengersAnimation::Describe(engine::TypeBuilder<PassengersAnimation>& t) {
    t.Field("_fader", &PassengersAnimation::_fader)
        .Field("images", &PassengersAnimation::images)
        .Field("_passengerSprites", &PassengersAnimation::_passengerSprites)
        .Field("openInterval", &PassengersAnimation::openInterval)
        .Field("changeInterval", &PassengersAnimation::changeInterval)
        .Field("closeInterval", &PassengersAnimation::closeInterval)
        .Validate([](PassengersAnimation& a, std::string& why) {
            if (!a._fader) {
                why = "_fader must be set";
                return false;
            }
            if (a.images.size() != 3) {
                why = "images: needs exactly 3 images";
                return false;
            }
            for (size_t i = 0; i < a.images.size(); ++i)
                if (!a.images[i]) {
                    why = "images: item " + std::to_string(i) + " is not set";
                    return false;
                }
            // ShowPictures asks for pictures 0 to 2, and at() would throw on a shorter list.
            if (a._passengerSprites.size() < 3) {
                why = "_passengerSprites: needs at least 3 pictures";
                return false;
            }
            return true;
        });
}

void PassengersAnimation::ShowPictures(int first, int second, int third) {
    const int order[3] = {first, second, third};
    // ShowPictures(1, 2, 0) gives image 0 picture 1, image 1 picture 2 and image 2 picture 0; an
    // image that is gone is passed over.
    for (size_t i = 0; i < images.size() && i < 3; ++i)
        if (auto* image = images[i].get()) image->sprite = _passengerSprites.at(static_cast<size_t>(order[i]));
}

void PassengersAnimation::Start() {
    UIFader* fader = _fader.get();
    if (!fader) return;
    fader->SetInitialCanvas();
    if (auto* block = Project::Vosk::Scripts::SceneObjectsBlock::Instance.get()) {
        block->ToggleBlock(true);
        _heldBlock = engine::RefTo(block);
    }
    auto self = engine::RefTo(this);
    _sequence = engine::NewSequence(lifeline());
    // With the default intervals and fades of 0.2 s, the pictures change at 1.2, 1.7 and 2.2 s,
    // the fade-out starts at 2.3 s and the clean-up runs at 2.5 s.
    _sequence.Append(fader->OpenUI())
        .AppendInterval(openInterval)
        .AppendCallback([self] {
            if (self) self->ShowPictures(1, 2, 0);
        })
        .AppendInterval(changeInterval)
        .AppendCallback([self] {
            if (self) self->ShowPictures(2, 0, 1);
        })
        .AppendInterval(changeInterval)
        .AppendCallback([self] {
            if (self) self->ShowPictures(0, 1, 2);
        })
        .AppendInterval(closeInterval)
        .Append(fader->CloseUI())
        .AppendCallback([self] {
            if (!self) return;
            // A canvas faded to zero alpha would still take clicks, so that is switched off
            // separately.
            if (auto* f = self->_fader.get()) f->MakeCanvasNonInteractable();
            if (auto* block = self->_heldBlock.get()) block->ToggleBlock(false);
            self->_heldBlock.Reset();
        });
}

}  // namespace Project::Pelm::Scripts::UI

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::UI::PassengersAnimation, PassengersAnimation);
