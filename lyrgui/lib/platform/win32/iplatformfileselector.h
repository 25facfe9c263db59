#pragma once
// The platform file selector: a modal dialog for opening files, choosing a folder or
// saving a file, made by the platform factory; chosen paths come back as UTF-8 texts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

enum class FileSelectorStyle : uint32_t {
    SelectFile = 0,
    SelectDirectory = 1,
    SelectSaveFile = 2,
};

struct PlatformFileExtension {
    Utf8Text description;
    Utf8Text extension; // without the dot
    Utf8Text mimeType;
    Utf8Text macType;
    int32_t macTypeCode{0};

    bool operator==(const PlatformFileExtension& other) const
    {
        return description == other.description && extension == other.extension &&
               mimeType == other.mimeType && macType == other.macType &&
               macTypeCode == other.macTypeCode;
    }
};

struct PlatformFileSelectorConfig {
    enum Flags : uint32_t { kMultipleSelection = 1u << 0 };

    Utf8Text title;
    Utf8Text initialPath;
    Utf8Text defaultSaveName;
    std::vector<PlatformFileExtension> extensions;
    PlatformFileExtension defaultExtension;
    uint32_t flags{0};
    std::function<void(std::vector<Utf8Text>&&)> doneCallback;
};

class IPlatformFileSelector {
public:
    // True when the dialog ended with a choice.
    virtual bool run(const PlatformFileSelectorConfig& config) = 0;
    // True when a dialog was open; it closes.
    virtual bool cancel() = 0;
    virtual ~IPlatformFileSelector() noexcept = default;
};

} // namespace LYRGUI
