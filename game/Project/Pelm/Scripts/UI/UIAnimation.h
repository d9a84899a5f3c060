#pragma once
// A panel's opening and closing animation, for the code that shows and hides the panel.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Project::Pelm::Scripts::UI {

class UIAnimation : public engine::Component {
public:
    virtual engine::Tween OpenUI() = 0;
    virtual engine::Tween CloseUI() = 0;
    // Puts the panel where its opening starts.
    virtual void SetRectTransformInitialPosition() {}
};

}  // namespace Project::Pelm::Scripts::UI
