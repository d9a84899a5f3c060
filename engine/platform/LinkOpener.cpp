/*
 * Records each link asked for, tests its form and gives it to the installed handler if it passes.
 * Open drives this and journals last, because the entry carries the outcome.
 */
#include "engine/platform/LinkOpener.h"

#include <cctype>

#include "engine/core/Guard.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

LinkOpener& LinkOpener::Of(World& world) { return world.platform<LinkOpener>(); }

bool LinkOpener::IsAddress(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    // Letters, digits, '+', '-' and '.' may follow the first letter, so "a/b:c" fails at the
    // slash.
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (const char ch : url) {
        // Without the unsigned cast, UTF-8 bytes could be negative and fail the control-character
        // test.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool LinkOpener::Open(const std::string& url) {
    requested_.push_back(url);
    const bool address = IsAddress(url);
    bool handedOver = false;
    if (!address) {
        Log::Warning("not an address, not opened: \"" + url + "\"");
    } else if (!handler_) {
        Log::Info("link " + url + " (nothing opens links here)");
    } else {
        Log::Info("link " + url);
        // A handler that throws never reaches the assignment, so handedOver stays false.
        Guard("link opener", [&] { handedOver = handler_(url); });
    }
    JournalEntry("link").Set("url", url).Set("handedOver", handedOver).Write();
    return handedOver;
}

}  // namespace engine
