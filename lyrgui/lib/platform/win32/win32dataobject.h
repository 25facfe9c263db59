#pragma once
// The OLE data exchange of drag and drop and the clipboard: an OLE data object
// serving a data package, its format enumerator, and a data package read from an
// OLE data object.
#include <windows.h>
#include <ole2.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

// The private format of binary entries.
constexpr CLIPFORMAT kBinaryClipFormat = 0x200;

FORMATETC makeFormat(CLIPFORMAT format);

class Win32DataObject : public IDataObject {
public:
    explicit Win32DataObject(IDataPackage* package);
    virtual ~Win32DataObject() noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::atomic<ULONG> count{1};
    SharedPointer<IDataPackage> package;
};

class Win32DataObjectEnumerator : public IEnumFORMATETC {
public:
    explicit Win32DataObjectEnumerator(IDataPackage* package);
    virtual ~Win32DataObjectEnumerator() noexcept = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* formats, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

private:
    std::atomic<ULONG> count{1};
    SharedPointer<IDataPackage> package;
    uint32_t position{0};
};

class Win32DataPackage : public IDataPackage {
public:
    // Reads the object now; it is not kept.
    explicit Win32DataPackage(IDataObject* dataObject);
    ~Win32DataPackage() noexcept override = default;

    uint32_t getCount() const override { return count; }
    uint32_t getDataSize(uint32_t index) const override;
    DataType getDataType(uint32_t index) const override;
    uint32_t getData(uint32_t index, const void*& buffer, DataType& type) const override;

    // The target of a shortcut (a name whose last extension is ".lnk", in any case);
    // false leaves the name unchanged.
    static bool resolveShortcut(std::wstring& name);
    static bool isShortcutName(const std::wstring& name);

private:
    uint32_t count{0};
    bool files{false};
    std::vector<std::string> texts;
    std::unique_ptr<uint8_t[]> binary;
    uint32_t binarySize{0};
};

} // namespace LYRGUI
