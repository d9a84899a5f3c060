#pragma once
// The 36-character form of a GUID: 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12
// joined by hyphens. (A hand-written check: std::regex warns falsely under g++ 12's sanitizer builds.)

#include <string_view>

namespace enginetest {

inline bool IsGuidForm(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// "screenshot <GUID>.png", the screenshot key's file names.
inline bool IsScreenshotName(std::string_view s) {
    constexpr std::string_view head = "screenshot ", tail = ".png";
    return s.size() == head.size() + 36 + tail.size() && s.substr(0, head.size()) == head &&
           s.substr(s.size() - tail.size()) == tail && IsGuidForm(s.substr(head.size(), 36));
}

}  // namespace enginetest
