#pragma once
// The resource input streams: a file in the resource folder, or a module resource
// read through ResourceStream, the OLE stream over a resource's locked bytes that
// the bitmap loader also hands to the imaging component.
#include <windows.h>
#include <objidl.h>

#include <atomic>
#include <cstdio>
#include <memory>

#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "lyrgui/lib/resourcedescription.h"

namespace LYRGUI {

// Whether a resource name stays inside the resource folder: not empty, not
// absolute, no drive, UNC or stream prefix and no ".." component.
bool isConfinedResourceName(const char* name);

class FileResourceInputStream : public IPlatformResourceInputStream {
public:
    explicit FileResourceInputStream(FILE* file) : file(file) {}
    ~FileResourceInputStream() noexcept override;

    uint32_t readRaw(void* buffer, uint32_t size) override;
    int64_t seek(int64_t position, SeekOrigin origin) override;
    int64_t tell() override;

private:
    FILE* file;
};

class ResourceStream : public IStream {
public:
    ResourceStream() = default;
    virtual ~ResourceStream() noexcept = default;

    // Finds and locks the module resource of that type.
    bool open(const ResourceDescription& desc, const char* type);

    const uint8_t* getData() const { return data; }
    uint32_t getSize() const { return size; }
    uint32_t getPosition() const { return position; }
    void setPosition(uint32_t p) { position = p; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER offset, DWORD origin,
                                   ULARGE_INTEGER* newPosition) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                     ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    // The module keeps the bytes.
    const uint8_t* data{nullptr};
    uint32_t position{0};
    uint32_t size{0};
    std::atomic<ULONG> refCount{1};
};

class WinResourceInputStream : public IPlatformResourceInputStream {
public:
    explicit WinResourceInputStream(ResourceStream* stream) : stream(stream) {}
    ~WinResourceInputStream() noexcept override { delete stream; }

    uint32_t readRaw(void* buffer, uint32_t size) override;
    int64_t seek(int64_t position, SeekOrigin origin) override;
    int64_t tell() override;

private:
    ResourceStream* stream;
};

// Null when the file cannot be opened.
std::unique_ptr<IPlatformResourceInputStream> createFileResourceInputStream(const char* utf8Path);
// A module resource of type "DATA"; null when there is none.
std::unique_ptr<IPlatformResourceInputStream> createWinResourceInputStream(
    const ResourceDescription& desc);

} // namespace LYRGUI
