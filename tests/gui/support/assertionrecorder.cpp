/*
 * Keeps assertion reports in one list shared by the whole process: install hooks in a handler that
 * appends to it, and the take functions empty it.
 */
#include "tests/gui/support/assertionrecorder.h"

#include <utility>

#include "lyrgui/lib/assertion.h"

namespace LYRGUI::TestPlatform {
namespace {

std::vector<AssertionReport>& reports()
{
    static std::vector<AssertionReport> list;
    return list;
}

// Copies the text, so a report does not depend on the caller's strings. Null becomes an empty
// string; hasMessage still tells a missing message from an empty one.
void recordReport(const char* file, const char* line, const char* condition, const char* message)
{
    AssertionReport report;
    report.file = file ? file : "";
    report.line = line ? line : "";
    report.condition = condition ? condition : "";
    report.hasMessage = message != nullptr;
    report.message = message ? message : "";
    reports().push_back(std::move(report));
}

} // namespace

void AssertionRecorder::install()
{
    reports().clear();
    setAssertionHandler(&recordReport);
}

// Leaves the list alone, so reports can still be taken afterwards.
void AssertionRecorder::uninstall() { setAssertionHandler(nullptr); }

std::vector<AssertionReport> AssertionRecorder::take() { return std::exchange(reports(), {}); }

// Empties the list too: the files, lines and messages of these reports are dropped.
std::vector<std::string> AssertionRecorder::takeConditions()
{
    std::vector<std::string> conditions;
    for (const AssertionReport& report : take())
        conditions.push_back(report.condition);
    return conditions;
}

bool AssertionRecorder::empty() { return reports().empty(); }

} // namespace LYRGUI::TestPlatform
