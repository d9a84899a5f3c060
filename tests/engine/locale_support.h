#pragma once
// A comma-decimal locale for as long as the guard lives: the C library's when the machine has one, and
// the C++ global locale's in any case. Compute under it, check after it has gone (test output stays in the
// usual form).

#include <clocale>
#include <locale>
#include <string>

namespace enginetest {

class CommaLocale {
public:
    CommaLocale() : oldC_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "uk_UA.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name)) break;
        oldCpp_ = std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~CommaLocale() {
        std::locale::global(oldCpp_);
        std::setlocale(LC_ALL, oldC_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::string oldC_;
    std::locale oldCpp_;
};

}  // namespace enginetest
