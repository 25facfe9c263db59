/*
 * Reads resources from two places behind one stream interface: a file opened by its UTF-8 path, or
 * the bytes of a module resource. For the latter, ResourceStream finds and locks the bytes and
 * keeps the position, which WinResourceInputStream moves directly while COM users move it through
 * Read and Seek. open must succeed before a ResourceStream is read. Both create functions give
 * null when their source cannot be opened.
 */
#include "lyrgui/lib/platform/win32/win32resourcestream.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

bool isConfinedResourceName(const char* name)
{
    if (!name || !*name)
        return false;
    const std::string_view n(name);
    if (n.front() == '\\' || n.front() == '/')
        return false;
    // Drives ("C:"), alternate streams ("a:b") and device forms all hold a colon.
    if (n.find(':') != std::string_view::npos)
        return false;
    // Splits at either kind of separator and compares each component as a whole: "a/../b" is
    // refused at its second component, while "a..b" passes. The <= lets the empty component after
    // a trailing separator run through before the loop ends.
    size_t start = 0;
    while (start <= n.size()) {
        size_t end = n.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = n.size();
        if (n.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// --- FileResourceInputStream ---

FileResourceInputStream::~FileResourceInputStream() noexcept
{
    if (file)
        std::fclose(file);
}

uint32_t FileResourceInputStream::readRaw(void* buffer, uint32_t size)
{
    if (!buffer && size)
        return 0xFFFFFFFFu;
    const size_t count = std::fread(buffer, 1, size, file);
    // Bytes that arrived before an error are handed out first. Only a read that gives nothing goes
    // on to tell an error, 0xFFFFFFFF, from the end of the file, 0.
    if (count != 0)
        return static_cast<uint32_t>(count);
    if (std::ferror(file)) {
        std::clearerr(file);
        return 0xFFFFFFFFu;
    }
    return 0;
}

int64_t FileResourceInputStream::seek(int64_t position, SeekOrigin origin)
{
    const int whence = origin == SeekOrigin::FromStart     ? SEEK_SET
                       : origin == SeekOrigin::FromCurrent ? SEEK_CUR
                                                           : SEEK_END;
    if (_fseeki64(file, position, whence) != 0)
        return -1;
    return tell();
}

int64_t FileResourceInputStream::tell() { return _ftelli64(file); }

std::unique_ptr<IPlatformResourceInputStream> createFileResourceInputStream(const char* utf8Path)
{
    // fopen would read the UTF-8 path in the ANSI code page.
    const std::wstring path = toWide(utf8Path);
    if (path.empty())
        return nullptr;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return nullptr;
    return std::make_unique<FileResourceInputStream>(file);
}

// --- ResourceStream ---

bool ResourceStream::open(const ResourceDescription& desc, const char* type)
{
    HINSTANCE instance = getModuleInstance();
    LPCSTR name = nullptr;
    if (desc.type == ResourceDescription::kByName) {
        if (!desc.u.name)
            return false;
        name = desc.u.name;
    } else if (desc.type == ResourceDescription::kById) {
        // Ids are cut to 16 bits, the form in which a resource name pointer can carry a number.
        name = MAKEINTRESOURCEA(static_cast<WORD>(desc.u.id & 0xFFFF));
    } else {
        return false;
    }
    HRSRC resource = FindResourceA(instance, name, type);
    if (!resource)
        return false;
    size = SizeofResource(instance, resource);
    HGLOBAL handle = LoadResource(instance, resource);
    if (!handle)
        return false;
    // Resource memory belongs to its module, so there is no matching unlock or free; the pointer
    // holds while the module stays loaded.
    data = static_cast<const uint8_t*>(LockResource(handle));
    position = 0;
    return data != nullptr;
}

HRESULT ResourceStream::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream) {
        *object = static_cast<IStream*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ResourceStream::AddRef() { return ++refCount; }

ULONG ResourceStream::Release()
{
    // Kept in a local because refCount is gone after the delete.
    const ULONG count = --refCount;
    if (count == 0)
        delete this;
    return count;
}

HRESULT ResourceStream::Read(void* buffer, ULONG count, ULONG* read)
{
    // Signed 64-bit arithmetic keeps the remainder from wrapping if the position lies past the
    // size. With 10 bytes, position 8 and count 4, k is 2 and the short read still returns S_OK;
    // the next read returns S_FALSE.
    const int64_t k = std::min<int64_t>(count, static_cast<int64_t>(size) - position);
    if (k < 1 || !buffer) {
        if (read)
            *read = 0;
        return S_FALSE;
    }
    std::memcpy(buffer, data + position, static_cast<size_t>(k));
    position += static_cast<uint32_t>(k);
    if (read)
        *read = static_cast<ULONG>(k);
    return S_OK;
}

HRESULT ResourceStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition)
{
    int64_t target = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        target = offset.QuadPart;
        break;
    case STREAM_SEEK_CUR:
        target = static_cast<int64_t>(position) + offset.QuadPart;
        break;
    case STREAM_SEEK_END:
        return S_FALSE;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Positions 0 to size - 1 are taken. For others the position stays as it was and newPosition
    // is not written.
    if (target < 0 || target >= static_cast<int64_t>(size))
        return S_FALSE;
    position = static_cast<uint32_t>(target);
    if (newPosition)
        newPosition->QuadPart = position;
    return S_OK;
}

HRESULT ResourceStream::Revert()
{
    position = 0;
    return S_OK;
}

HRESULT ResourceStream::Stat(STATSTG* stat, DWORD)
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    // Everything but the size reads as zero, the name pointer included, whatever the flags ask
    // for.
    std::memset(stat, 0, sizeof(STATSTG));
    stat->cbSize.QuadPart = size;
    return S_OK;
}

// --- WinResourceInputStream ---

uint32_t WinResourceInputStream::readRaw(void* buffer, uint32_t n)
{
    const int64_t k =
        std::min<int64_t>(n, static_cast<int64_t>(stream->getSize()) - stream->getPosition());
    // With no bytes left the answer is 0xFFFFFFFF, where the file stream gives 0 at its end.
    if (k < 1 || !buffer)
        return 0xFFFFFFFFu;
    std::memcpy(buffer, stream->getData() + stream->getPosition(), static_cast<size_t>(k));
    stream->setPosition(stream->getPosition() + static_cast<uint32_t>(k));
    return static_cast<uint32_t>(k);
}

int64_t WinResourceInputStream::seek(int64_t p, SeekOrigin origin)
{
    int64_t target = p;
    if (origin == SeekOrigin::FromCurrent) {
        // Overflow-safe: p is checked against the range before it is added.
        const int64_t pos = stream->getPosition();
        // With size 10 and position 4, p may run from -4 to 5. An empty resource refuses every p.
        if (p < -pos || p > static_cast<int64_t>(stream->getSize()) - 1 - pos)
            return -1;
        target = pos + p;
    } else if (origin == SeekOrigin::FromEnd) {
        return -1;
    }
    if (target < 0 || target >= static_cast<int64_t>(stream->getSize()))
        return -1;
    stream->setPosition(static_cast<uint32_t>(target));
    return tell();
}

int64_t WinResourceInputStream::tell()
{
    // Once the last byte has been read the position equals the size, and the answer is -1.
    if (stream->getPosition() < stream->getSize())
        return static_cast<int64_t>(stream->getPosition());
    return -1;
}

std::unique_ptr<IPlatformResourceInputStream> createWinResourceInputStream(
    const ResourceDescription& desc)
{
    auto* stream = new ResourceStream();
    if (!stream->open(desc, "DATA")) {
        // The count starts at 1, so this Release destroys the stream.
        stream->Release();
        return nullptr;
    }
    return std::make_unique<WinResourceInputStream>(stream);
}

} // namespace LYRGUI
