/*
 * Installs a comma as decimal separator for the whole process on construction and puts the former
 * C++ and C locales back on destruction. The C library is tried name by name, since the installed
 * locales differ between systems.
 */
#include "tests/uidescription/commalocale.h"

namespace LYRGUI::TestPlatform {
namespace {

struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

CommaLocale::CommaLocale()
    : previous(std::locale::global(std::locale(std::locale::classic(), new CommaPunct)))
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that was returned.
    previousC = current ? current : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "German_Germany.1252",
                             "German", "deu"}) {
        if (std::setlocale(LC_ALL, name)) {
            const std::lconv* conv = std::localeconv();
            if (conv && conv->decimal_point && conv->decimal_point[0] == ',') {
                cLocale = true;
                break;
            }
            // This locale exists but has no comma, so it is undone before the next name.
            std::setlocale(LC_ALL, previousC.c_str());
        }
    }
}

CommaLocale::~CommaLocale()
{
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

} // namespace LYRGUI::TestPlatform
