/*
 * Shows the Windows common item dialog for opening files, choosing a folder or saving. run creates
 * the dialog, sets it up from the config, blocks in Show, gathers the chosen paths, hands them to
 * the callback and releases the dialog. The dialog member is set only during run, which is how run
 * refuses a second dialog and how cancel finds the one to close.
 */
#include "lyrgui/lib/platform/win32/vistafileselector.h"

#include <shlobj.h>

#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {
namespace {

using CreateItemProc = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);

// Looked up by the first selector made.
CreateItemProc gCreateItemFromParsingName = nullptr;
// Set even when the lookup fails, so it is tried once per process.
bool gLookedUp = false;

// Items with no file system path, such as virtual folders, make ok false. The shell allocates the
// name, so it is freed here after conversion.
std::string displayPath(IShellItem* item, bool& ok)
{
    PWSTR name = nullptr;
    ok = item && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)) && name;
    if (!ok)
        return {};
    std::string path = toUtf8(name);
    CoTaskMemFree(name);
    return path;
}

} // namespace

VistaFileSelector::VistaFileSelector(FileSelectorStyle style, HWND owner) : style(style), owner(owner)
{
    if (!gLookedUp) {
        gLookedUp = true;
        // The library is not unloaded, as the kept function pointer needs it.
        if (HMODULE shell = LoadLibraryW(L"shell32.dll"))
            gCreateItemFromParsingName = reinterpret_cast<CreateItemProc>(
                GetProcAddress(shell, "SHCreateItemFromParsingName"));
    }
}

VistaFileSelector::~VistaFileSelector() noexcept
{
    if (dialog)
        dialog->Release();
}

std::shared_ptr<IPlatformFileSelector> VistaFileSelector::create(FileSelectorStyle style, HWND owner)
{
    return std::make_shared<VistaFileSelector>(style, owner);
}

// With txt and md the patterns are "*.txt;*.md", "*.txt", "*.md". The dialog counts types from 1,
// so a default of md, at i = 1, gets 1 + 1 + 1 = 3. A single extension has no combined entry and
// gets 1. An index of 0 means no extension equals the default.
VistaFileSelector::Filter VistaFileSelector::buildFilter(
    const std::vector<PlatformFileExtension>& extensions, const PlatformFileExtension& defaultExtension)
{
    Filter filter;
    if (extensions.empty())
        return filter;
    std::wstring all;
    for (const PlatformFileExtension& e : extensions) {
        filter.names.push_back(toWide(e.description.getString()));
        filter.patterns.push_back(L"*." + toWide(e.extension.getString()));
        if (!all.empty())
            all += L";";
        all += filter.patterns.back();
    }
    const UINT shift = extensions.size() > 1 ? 1 : 0;
    if (shift) {
        filter.names.insert(filter.names.begin(), L"All supported file types");
        filter.patterns.insert(filter.patterns.begin(), all);
    }
    for (size_t i = 0; i < extensions.size(); ++i)
        if (extensions[i] == defaultExtension) {
            filter.defaultIndex = static_cast<UINT>(i + 1 + shift);
            break;
        }
    return filter;
}

bool VistaFileSelector::run(const PlatformFileSelectorConfig& config)
{
    // Show runs a message loop, so run can be entered again while the first dialog is up.
    if (dialog)
        return false;
    const CLSID& clsid = style == FileSelectorStyle::SelectSaveFile ? CLSID_FileSaveDialog
                                                                     : CLSID_FileOpenDialog;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                reinterpret_cast<void**>(&dialog))) ||
        !dialog) {
        dialog = nullptr;
        return false;
    }
    auto finish = [&] {
        dialog->Release();
        dialog = nullptr;
    };
    if (style == FileSelectorStyle::SelectSaveFile) {
        if (!config.defaultSaveName.getString().empty())
            dialog->SetFileName(toWide(config.defaultSaveName.getString()).c_str());
    } else {
        // Read first and then extended, so that the dialog's own default options survive.
        FILEOPENDIALOGOPTIONS options = 0;
        if (FAILED(dialog->GetOptions(&options))) {
            finish();
            return false;
        }
        if (style == FileSelectorStyle::SelectDirectory)
            options |= FOS_PICKFOLDERS;
        if (config.flags & PlatformFileSelectorConfig::kMultipleSelection)
            options |= FOS_ALLOWMULTISELECT;
        if (FAILED(dialog->SetOptions(options))) {
            finish();
            return false;
        }
    }
    if (!config.title.getString().empty())
        dialog->SetTitle(toWide(config.title.getString()).c_str());
    const Filter filter = buildFilter(config.extensions, config.defaultExtension);
    if (!filter.names.empty()) {
        // The specs only point into the strings of filter, which must therefore stay alive and
        // unchanged until SetFileTypes has returned.
        std::vector<COMDLG_FILTERSPEC> specs;
        for (size_t i = 0; i < filter.names.size(); ++i)
            specs.push_back({filter.names[i].c_str(), filter.patterns[i].c_str()});
        dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
        if (filter.defaultIndex)
            dialog->SetFileTypeIndex(filter.defaultIndex);
    }
    // A path that cannot be resolved is no error: the dialog opens in the folder it picks itself.
    if (!config.initialPath.getString().empty() && gCreateItemFromParsingName) {
        IShellItem* folder = nullptr;
        if (SUCCEEDED(gCreateItemFromParsingName(toWide(config.initialPath.getString()).c_str(),
                                                 nullptr, IID_IShellItem,
                                                 reinterpret_cast<void**>(&folder))) &&
            folder) {
            dialog->SetFolder(folder);
            folder->Release();
        }
    }

    std::vector<Utf8Text> paths;
    // Cancelling makes Show return a failure code, which leaves ok false and paths empty.
    bool ok = SUCCEEDED(dialog->Show(owner));
    if (ok) {
        if (config.flags & PlatformFileSelectorConfig::kMultipleSelection) {
            // Both start as null because either step may fail, and the releases below depend on
            // it.
            IFileOpenDialog* open = nullptr;
            IShellItemArray* items = nullptr;
            ok = SUCCEEDED(dialog->QueryInterface(IID_IFileOpenDialog, reinterpret_cast<void**>(&open))) &&
                 SUCCEEDED(open->GetResults(&items));
            DWORD count = 0;
            if (ok && SUCCEEDED(items->GetCount(&count))) {
                for (DWORD i = 0; i < count; ++i) {
                    IShellItem* item = nullptr;
                    if (FAILED(items->GetItemAt(i, &item)))
                        continue;
                    bool named = false;
                    std::string path = displayPath(item, named);
                    item->Release();
                    if (named)
                        paths.emplace_back(std::move(path));
                }
            }
            if (items)
                items->Release();
            if (open)
                open->Release();
        } else {
            IShellItem* item = nullptr;
            ok = SUCCEEDED(dialog->GetResult(&item));
            if (ok) {
                // ok is overwritten here: a chosen item without a file path makes run return
                // false.
                std::string path = displayPath(item, ok);
                if (ok)
                    paths.emplace_back(std::move(path));
                item->Release();
            }
        }
    }
    // Called after a cancelled dialog too, with an empty list, but not when setting up failed. The
    // dialog is still held at this point, so a run on this selector from inside the callback
    // returns false.
    if (config.doneCallback)
        config.doneCallback(std::move(paths));
    finish();
    return ok;
}

bool VistaFileSelector::cancel()
{
    if (!dialog)
        return false;
    // Show in the waiting run returns this code. Its top bit is set, which makes it a failure, so
    // that run reports no choice and does the releasing.
    dialog->Close(static_cast<HRESULT>(0xFFFFFFFF));
    return true;
}

} // namespace LYRGUI
