#pragma once
// The two ways to run a session: headless on the deterministic clock, or in a window.

#include "app/CommandLine.h"
#include "app/Session.h"

namespace app {

bool DisplayAvailable();
int RunHeadless(Session& session, const Options& options);
int RunDesktop(Session& session, const Options& options);

}  // namespace app
