#pragma once
// Opens the store page of the game, or (in the development environment) the link set in the scene.

#include <string>

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class LinkButton : public engine::Component {
public:
    static constexpr const char* StorePagePrefix = "market://details?id=";

    // Opens `_link`.
    void Open();
    // Opens the store page of the package identifier the settings name; without one nothing opens.
    void OpenRatePage();

    static void Describe(engine::TypeBuilder<LinkButton>& t);

private:
    std::string _link;
};

}  // namespace Project::Vosk::Scripts
