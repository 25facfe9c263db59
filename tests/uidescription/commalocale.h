#pragma once
// A process locale whose decimal separator is a comma, for the time of a scope: the
// global C++ locale always, the C library's where the system has such a locale.
#include <clocale>
#include <locale>
#include <string>

namespace LYRGUI::TestPlatform {

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    // True when the C library's locale was switched as well.
    bool hasCLocale() const { return cLocale; }

private:
    std::locale previous;
    std::string previousC;
    bool cLocale{false};
};

} // namespace LYRGUI::TestPlatform
