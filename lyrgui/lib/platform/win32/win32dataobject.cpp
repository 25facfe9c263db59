/*
 * Carries data between the program's data packages and OLE in both directions. Going out, the data
 * object finds a package entry by its type and copies it into a new global memory block, while the
 * enumerator turns package entries into clipboard formats one at a time. Coming in, the
 * Win32DataPackage constructor asks the OLE object for Unicode text, then a file list, then
 * binary, and copies out the first kind offered. Its accessors then work on those copies alone.
 * The data object and its enumerators share one package and are reference counted from one, so
 * whoever creates them owns the first reference.
 */
#include "lyrgui/lib/platform/win32/win32dataobject.h"

#include <shlobj.h>
#include <shellapi.h>

#include <cstring>
#include <cwctype>

#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {
namespace {

// The first entry of that type that has data, or -1.
int32_t firstEntry(const IDataPackage& package, IDataPackage::DataType wanted)
{
    const uint32_t n = package.getCount();
    for (uint32_t i = 0; i < n; ++i) {
        const void* buffer = nullptr;
        IDataPackage::DataType type = IDataPackage::DataType::Invalid;
        const uint32_t size = package.getData(i, buffer, type);
        // The type alone is not enough: for an empty Text, a FilePath and a Text "a", a search for
        // Text gives 2.
        if (type == wanted && buffer && size > 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Compares types without fetching the data, so format queries stay cheap.
bool hasType(const IDataPackage& package, IDataPackage::DataType wanted)
{
    for (uint32_t i = 0; i < package.getCount(); ++i)
        if (package.getDataType(i) == wanted)
            return true;
    return false;
}

std::string entryText(const IDataPackage& package, uint32_t index)
{
    const void* buffer = nullptr;
    IDataPackage::DataType type = IDataPackage::DataType::Invalid;
    const uint32_t size = package.getData(index, buffer, type);
    if (!buffer || size == 0)
        return {};
    // The size bounds the copy, because an entry need not end in a zero. The bytes "abc\0" with
    // size 4 come out as "abc".
    std::string text(static_cast<const char*>(buffer), size);
    // A terminating zero in the entry is not part of the text.
    const size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

// Copies the bytes into a new movable block and hands it to the medium. The medium is written only
// after the copy succeeds, so on failure it keeps what the caller put there. The size must not be
// zero, since a movable block of no bytes cannot be locked.
HRESULT toGlobal(const void* bytes, size_t size, STGMEDIUM* medium)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return E_OUTOFMEMORY;
    void* p = GlobalLock(memory);
    if (!p) {
        // The medium does not hold the block yet, so nobody else would free it.
        GlobalFree(memory);
        return E_OUTOFMEMORY;
    }
    std::memcpy(p, bytes, size);
    GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // A null release pointer means that the receiver's ReleaseStgMedium frees the block itself.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

} // namespace

// Describes the full content (aspect content, index -1) for no particular device, delivered in
// global memory. The serving and the reading side both build their formats here.
FORMATETC makeFormat(CLIPFORMAT format)
{
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// --- Win32DataObject ---

Win32DataObject::Win32DataObject(IDataPackage* package) : package(package) {}

Win32DataObject::~Win32DataObject() noexcept = default;

HRESULT STDMETHODCALLTYPE Win32DataObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        // The pointer handed out is a new reference, which the caller has to release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Win32DataObject::AddRef() { return ++count; }

ULONG STDMETHODCALLTYPE Win32DataObject::Release()
{
    // The result is kept in a local because the count is gone once the object is deleted. Reading
    // the count again instead could also let two threads both see zero.
    const ULONG left = --count;
    if (left == 0)
        delete this;
    return left;
}

// Picks the entry by the clipboard format and returns a block that the caller must release. The
// medium is cleared before anything can fail, so a failed call leaves no stale handle in it.
HRESULT STDMETHODCALLTYPE Win32DataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    *medium = {};
    if (!package || package->getCount() == 0)
        return E_UNEXPECTED;
    switch (format->cfFormat) {
    case CF_UNICODETEXT:
    case CF_TEXT: {
        const int32_t index = firstEntry(*package, IDataPackage::DataType::Text);
        if (index < 0)
            return E_UNEXPECTED;
        const std::string text = entryText(*package, static_cast<uint32_t>(index));
        // The added one takes in the terminating zero that both text formats need. "abc" becomes 4
        // bytes here and 8 bytes as wide text, where the size is counted in bytes and not
        // characters.
        if (format->cfFormat == CF_TEXT)
            return toGlobal(text.c_str(), text.size() + 1, medium);
        const std::wstring wide = toWide(text);
        return toGlobal(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t), medium);
    }
    // The block is a DROPFILES header followed by the names, each ended by a zero, with one more
    // zero closing the list. For "C:\a" and "C:\b" that is 5 + 5 + 1 = 11 characters, so 22 bytes
    // after the 20 of the header.
    case CF_HDROP: {
        std::wstring names;
        for (uint32_t i = 0; i < package->getCount(); ++i) {
            if (package->getDataType(i) != IDataPackage::DataType::FilePath)
                continue;
            names += toWide(entryText(*package, i));
            names += L'\0';
        }
        if (names.empty())
            return E_UNEXPECTED;
        names += L'\0';
        std::vector<uint8_t> block(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
        DROPFILES header = {};
        // The offset in bytes from the start of the block to the first name. The wide flag tells
        // the receiver to read the names as UTF-16.
        header.pFiles = sizeof(DROPFILES);
        header.fWide = TRUE;
        std::memcpy(block.data(), &header, sizeof(header));
        std::memcpy(block.data() + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
        return toGlobal(block.data(), block.size(), medium);
    }
    case kBinaryClipFormat: {
        const int32_t index = firstEntry(*package, IDataPackage::DataType::Binary);
        if (index < 0)
            return E_UNEXPECTED;
        const void* buffer = nullptr;
        IDataPackage::DataType type = IDataPackage::DataType::Invalid;
        // firstEntry has already seen a buffer and a size above zero for this entry, so neither is
        // tested again.
        const uint32_t size = package->getData(static_cast<uint32_t>(index), buffer, type);
        return toGlobal(buffer, size, medium);
    }
    default:
        return E_UNEXPECTED;
    }
}

// Answers from the entry types without building a block. A refusal is DV_E_FORMATETC, which lets
// the caller go on to ask for another format.
HRESULT STDMETHODCALLTYPE Win32DataObject::QueryGetData(FORMATETC* format)
{
    if (!format || !package)
        return DV_E_FORMATETC;
    switch (format->cfFormat) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return hasType(*package, IDataPackage::DataType::Text) ? S_OK : DV_E_FORMATETC;
    case CF_HDROP:
        return hasType(*package, IDataPackage::DataType::FilePath) ? S_OK : DV_E_FORMATETC;
    case kBinaryClipFormat:
        return hasType(*package, IDataPackage::DataType::Binary) ? S_OK : DV_E_FORMATETC;
    default:
        return DV_E_FORMATETC;
    }
}

HRESULT STDMETHODCALLTYPE Win32DataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    // The object cannot be written to (SetData is not implemented), so there are no formats to
    // list for the other direction.
    if (direction != DATADIR_GET)
        return E_INVALIDARG;
    *enumerator = new Win32DataObjectEnumerator(package);
    return S_OK;
}

// --- Win32DataObjectEnumerator ---

Win32DataObjectEnumerator::Win32DataObjectEnumerator(IDataPackage* package) : package(package) {}

HRESULT STDMETHODCALLTYPE Win32DataObjectEnumerator::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumFORMATETC) {
        *object = static_cast<IEnumFORMATETC*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Win32DataObjectEnumerator::AddRef() { return ++count; }

ULONG STDMETHODCALLTYPE Win32DataObjectEnumerator::Release()
{
    const ULONG left = --count;
    if (left == 0)
        delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE Win32DataObjectEnumerator::Next(ULONG celt, FORMATETC* formats, ULONG* fetched)
{
    // Callers asking for one format may pass no count.
    if (fetched)
        *fetched = 0;
    if (celt == 0 || !formats)
        return E_INVALIDARG;
    if (!package || position >= package->getCount())
        return S_FALSE;
    // The position moves on before the entry is looked at, so a further call does not meet the
    // same entry again.
    const uint32_t index = position++;
    if (package->getDataSize(index) == 0)
        return S_FALSE;
    switch (package->getDataType(index)) {
    case IDataPackage::DataType::Text: formats[0] = makeFormat(CF_UNICODETEXT); break;
    case IDataPackage::DataType::FilePath: formats[0] = makeFormat(CF_HDROP); break;
    default: return S_FALSE;
    }
    if (fetched)
        *fetched = 1;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Win32DataObjectEnumerator::Skip(ULONG celt)
{
    // The sum is taken in 64 bits: position 3 plus 0xFFFFFFFF would wrap to 2 in 32 bits and pass
    // the range test. When the test refuses, the position stays where it was.
    const uint64_t target = static_cast<uint64_t>(position) + celt;
    if (!package || target >= package->getCount())
        return S_FALSE;
    position = static_cast<uint32_t>(target);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Win32DataObjectEnumerator::Reset()
{
    position = 0;
    return S_OK;
}

// --- Win32DataPackage ---

bool Win32DataPackage::isShortcutName(const std::wstring& name)
{
    // The file name's last extension: a dotted folder does not count.
    const size_t slash = name.find_last_of(L"\\/");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const size_t dot = name.find_last_of(L'.');
    // In "C:\a.b\file" the last dot is at 4 but the name starts at 7, so the dot belongs to the
    // folder.
    if (dot == std::wstring::npos || dot < nameStart)
        return false;
    const std::wstring extension = name.substr(dot);
    // The loop below reads exactly four characters, so the length has to be settled first.
    if (extension.size() != 4)
        return false;
    const wchar_t* lnk = L".lnk";
    for (size_t i = 0; i < 4; ++i)
        if (std::towlower(extension[i]) != lnk[i])
            return false;
    return true;
}

// Loads the link file through the shell, lets the shell find the target and reads its path. The
// name is assigned only after every step has worked. COM must be initialized on the calling
// thread, or creating the link object fails.
bool Win32DataPackage::resolveShortcut(std::wstring& name)
{
    ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.GetAddressOf()))))
        return false;
    ComPtr<IPersistFile> file;
    if (FAILED(link.As(&file)) || FAILED(file->Load(name.c_str(), 0)))
        return false;
    // With SLR_NO_UI the high word is a time limit in milliseconds, so the search for a moved
    // target stops after about half a second and shows no dialog.
    if (FAILED(link->Resolve(nullptr, SLR_NO_UI | SLR_ANY_MATCH | (500u << 16))))
        return false;
    wchar_t target[1024] = {};
    // Compared with S_OK and not tested with FAILED, because a link without a file path gives
    // S_FALSE, which counts as success.
    if (link->GetPath(target, 1024, nullptr, SLGP_SHORTPATH) != S_OK || target[0] == 0)
        return false;
    name = target;
    return true;
}

// A null object, or data that cannot be read, leaves the count at 0 and so an empty package.
Win32DataPackage::Win32DataPackage(IDataObject* dataObject)
{
    if (!dataObject)
        return;
    FORMATETC unicode = makeFormat(CF_UNICODETEXT);
    FORMATETC drop = makeFormat(CF_HDROP);
    FORMATETC binaryFormat = makeFormat(kBinaryClipFormat);
    STGMEDIUM medium = {};
    // The order decides when a source offers several formats: text wins over files, and files over
    // binary. The branch is chosen by the query, so a failing GetData does not move on to the next
    // format.
    if (dataObject->QueryGetData(&unicode) == S_OK) {
        if (dataObject->GetData(&unicode, &medium) == S_OK) {
            const SIZE_T size = GlobalSize(medium.hGlobal);
            const auto* p = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal));
            if (p && size != 0) {
                const size_t units = size / sizeof(wchar_t);
                size_t n = 0;
                // A global block may be larger than its text, so the text ends at the first zero,
                // and the unit count stops the search if there is none. "abc" in a 16 byte block
                // has 8 units and gives n = 3.
                while (n < units && p[n] != 0)
                    ++n;
                texts.push_back(toUtf8(p, static_cast<int>(n)));
                count = 1;
            }
            if (medium.hGlobal)
                GlobalUnlock(medium.hGlobal);
            // This may free the block, so the text has to be copied and the lock given back before
            // it.
            ReleaseStgMedium(&medium);
        }
    } else if (dataObject->QueryGetData(&drop) == S_OK) {
        if (dataObject->GetData(&drop, &medium) == S_OK) {
            auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
            if (drop) {
                files = true;
                // The index 0xFFFFFFFF asks for the number of files instead of a name.
                const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
                for (UINT i = 0; i < n; ++i) {
                    wchar_t buffer[1024] = {};
                    if (DragQueryFileW(drop, i, buffer, 1024) == 0)
                        continue;
                    std::wstring name = buffer;
                    // The result is ignored on purpose: a shortcut that cannot be resolved is
                    // passed on under its own name.
                    if (isShortcutName(name))
                        resolveShortcut(name);
                    texts.push_back(toUtf8(name));
                }
                // Counted from the texts and not from n, because names that could not be read were
                // left out.
                count = static_cast<uint32_t>(texts.size());
                GlobalUnlock(medium.hGlobal);
            }
            ReleaseStgMedium(&medium);
        }
    } else if (dataObject->QueryGetData(&binaryFormat) == S_OK) {
        if (dataObject->GetData(&binaryFormat, &medium) == S_OK) {
            const SIZE_T size = GlobalSize(medium.hGlobal);
            const void* p = GlobalLock(medium.hGlobal);
            // Sizes are 32 bits wide in the package interface, so a larger block is not taken.
            if (p && size != 0 && size <= 0xFFFFFFFFu) {
                binarySize = static_cast<uint32_t>(size);
                binary = std::make_unique<uint8_t[]>(binarySize);
                std::memcpy(binary.get(), p, binarySize);
                count = 1;
            }
            if (medium.hGlobal)
                GlobalUnlock(medium.hGlobal);
            ReleaseStgMedium(&medium);
        }
    }
}

// The size is in bytes of UTF-8 without a terminating zero, and 0 for an index out of range.
uint32_t Win32DataPackage::getDataSize(uint32_t index) const
{
    if (index >= count)
        return 0;
    if (binary)
        return binarySize;
    return index < texts.size() ? static_cast<uint32_t>(texts[index].size()) : 0;
}

IDataPackage::DataType Win32DataPackage::getDataType(uint32_t index) const
{
    if (index >= count)
        return DataType::Invalid;
    // One kind holds for the whole package, since the constructor fills either the binary block or
    // the texts.
    if (binary)
        return DataType::Binary;
    return files ? DataType::FilePath : DataType::Text;
}

// The buffer points into the package's own storage, so it is valid only while the package lives.
// An index out of range returns 0 and leaves buffer and type untouched.
uint32_t Win32DataPackage::getData(uint32_t index, const void*& buffer, DataType& type) const
{
    if (index >= count)
        return 0;
    type = getDataType(index);
    if (binary) {
        buffer = binary.get();
        return binarySize;
    }
    if (index >= texts.size())
        return 0;
    buffer = texts[index].data();
    return static_cast<uint32_t>(texts[index].size());
}

} // namespace LYRGUI
