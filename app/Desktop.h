#pragma once
// The two ways to run a session: headless on the deterministic clock, or in a window.

#include <string>

#include "app/CommandLine.h"
#include "app/Session.h"

namespace app {

bool DisplayAvailable();
// How to run the program at `program` on a machine without a screen, as the README gives it.
std::string XvfbLine(const std::string& program);
int RunHeadless(Session& session, const Options& options);
int RunDesktop(Session& session, const Options& options);

}  // namespace app
