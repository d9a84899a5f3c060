#pragma once
// The developers' screenshot key (root namespace, as the game names it): K saves the screen as
// "screenshot <new GUID>.png" under `path`, a prefix inside the data directory ("screenshots/" for a
// folder), at `size` times the screen's resolution. It acts only in the development environment.

#include <string>

#include "engine/core/Component.h"

class Screenshot : public engine::Component {
public:
    std::string path;
    // The name of the last screenshot.
    std::string fileName;
    int size = 1;

    void Update() override;
    static void Describe(engine::TypeBuilder<Screenshot>& t);
};
