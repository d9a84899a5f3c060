#pragma once
// Shows or hides its own object from a scene call, so that wired events can switch parts of the
// interface without code: {"target": "@adReady.switch", "method": "Show"}.

#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class ActiveSwitch final : public Component {
public:
    void Show();
    void Hide();

    static void Describe(TypeBuilder<ActiveSwitch>& t);
};

}  // namespace engine
