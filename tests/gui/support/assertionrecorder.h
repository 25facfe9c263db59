#pragma once
// Collects the GUI library's assertion reports while installed.
#include <string>
#include <vector>

namespace LYRGUI::TestPlatform {

struct AssertionReport {
    std::string file;
    std::string line;
    std::string condition;
    bool hasMessage{false};
    std::string message;
};

class AssertionRecorder {
public:
    static void install();
    static void uninstall();
    // The reports since the last take; the list is emptied.
    static std::vector<AssertionReport> take();
    // The conditions of take().
    static std::vector<std::string> takeConditions();
    static bool empty();
};

} // namespace LYRGUI::TestPlatform
