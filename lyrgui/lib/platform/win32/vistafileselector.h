#pragma once
// The file selector over the shell's common item dialog.
#include <windows.h>
#include <shobjidl.h>

#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/win32/iplatformfileselector.h"

namespace LYRGUI {

class VistaFileSelector : public IPlatformFileSelector {
public:
    VistaFileSelector(FileSelectorStyle style, HWND owner);
    ~VistaFileSelector() noexcept override;

    static std::shared_ptr<IPlatformFileSelector> create(FileSelectorStyle style, HWND owner);

    bool run(const PlatformFileSelectorConfig& config) override;
    bool cancel() override;

    // The file type filter of the extensions: names and patterns in the order shown,
    // and the 1-based index of the default extension (0 when none matches).
    struct Filter {
        std::vector<std::wstring> names;
        std::vector<std::wstring> patterns;
        UINT defaultIndex{0};
    };
    static Filter buildFilter(const std::vector<PlatformFileExtension>& extensions,
                              const PlatformFileExtension& defaultExtension);

private:
    FileSelectorStyle style;
    HWND owner;
    IFileDialog* dialog{nullptr};
};

} // namespace LYRGUI
