#pragma once
// The defeat window, reduced to its opening until the real window arrives.

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class DefeatPanel : public engine::Component {
public:
    static inline engine::Ref<DefeatPanel> Instance;

    void OpenWindow();
    bool IsOpen() const { return _isOpen; }
    int OpenCount() const { return _openCount; }

    void Awake() override;
    static void Describe(engine::TypeBuilder<DefeatPanel>&) {}

private:
    bool _isOpen = false;
    int _openCount = 0;
};

}  // namespace Project::Vosk::Scripts
