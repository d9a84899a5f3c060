#pragma once
// Opens web and store addresses outside the game. Every address asked for is written to the log and the
// journal ({"kind":"link","url":...,"handedOver":bool}) and kept for tests; it then goes to the handler the
// front end installed (the desktop game's: the system's URL opener, which answers once it has started
// the opener, not once a page shows). Headless and in tests there is no handler and nothing opens.
//
// Only an address is handed on: a scheme ("https:", "market:") followed by something, without spaces or
// control characters. Anything else is refused with a warning, so that scene data or settings can never
// pass an option or a file name to the system's opener.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class LinkOpener {
public:
    // Returns whether it took the link; a failure is its own to report.
    using Handler = std::function<bool(const std::string& url)>;

    explicit LinkOpener(World&) {}
    static LinkOpener& Of(World& world);

    // Whether the handler took it (false without a handler, for a refused address, or when the handler
    // failed).
    bool Open(const std::string& url);
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    static bool IsAddress(std::string_view url);

    // Every address asked for, refused ones included, in order.
    const std::vector<std::string>& requested() const { return requested_; }
    void Clear() { requested_.clear(); }

private:
    Handler handler_;
    std::vector<std::string> requested_;
};

}  // namespace engine
