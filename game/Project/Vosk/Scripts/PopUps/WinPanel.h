#pragma once
// The win window, reduced to its opening until the real window arrives.

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class WinPanel : public engine::Component {
public:
    static inline engine::Ref<WinPanel> Instance;

    void OpenWindow();
    bool IsOpen() const { return _isOpen; }
    int OpenCount() const { return _openCount; }

    void Awake() override;
    static void Describe(engine::TypeBuilder<WinPanel>&) {}

private:
    bool _isOpen = false;
    int _openCount = 0;
};

}  // namespace Project::Vosk::Scripts
