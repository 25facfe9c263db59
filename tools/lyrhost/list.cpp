// lyrhost list BUNDLE: the bundle's classes, one tab-separated line each.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/lyrhost/bundle.h"

namespace LyrHost {

// Opens the bundle, then asks it for each class by index and prints the row at once, so the
// listing is never held in memory.
int runList(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lyrhost list BUNDLE\n");
        return kExitUsage;
    }
    Bundle bundle;
    std::string error;
    if (!bundle.open(args[0], error)) {
        std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
        return kExitFailed;
    }
    const int32_t count = bundle.classCount();
    for (int32_t i = 0; i < count; ++i) {
        LYR3::ClassInfo2 info;
        if (!bundle.classInfo(i, info)) {
            // One unreadable class ends the listing; rows already printed stay on stdout, so only
            // the exit status tells a partial list from a full one.
            std::fprintf(stderr, "lyrhost: class %d cannot be read\n", static_cast<int>(i));
            return kExitFailed;
        }
        std::printf("%d\t%s\t%s\t%s\t%s\t%s\n", static_cast<int>(i), fieldText(info.category).c_str(),
                    fieldText(info.subCategories).c_str(), fieldText(info.name).c_str(),
                    Corvane::FUID::fromBytes(info.classId).toString().c_str(), fieldText(info.version).c_str());
    }
    return kExitOk;
}

} // namespace LyrHost
