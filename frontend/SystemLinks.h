#pragma once
// Links for the desktop: an address goes to the desktop's own opener (SDL's, which starts xdg-open
// directly, never through a shell). Install it as the world's engine::LinkOpener handler.

#include <string>

namespace frontend {

// False, with a warning in the log, when the desktop could not open it.
bool OpenWithSystem(const std::string& url);

}  // namespace frontend
