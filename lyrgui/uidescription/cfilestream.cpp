/*
 * Maps the stream interfaces onto a FILE handle with 64-bit offsets; on Windows the path is
 * converted to UTF-16 first. openFile turns the mode bits into an fopen mode and keeps them,
 * because writeString later asks them whether to add a zero byte. While no file is open, raw reads
 * and writes answer streamError, and seek and tell answer -1.
 */
#include "lyrgui/uidescription/cfilestream.h"

#include <string>

#include "lyrgui/lib/utf8codepoints.h"

namespace LYRGUI {
namespace {

#ifdef _WIN32
// The narrow runtime call reads paths in the ANSI code page.
std::wstring widen(const char* utf8)
{
    std::wstring result;
    const char* end = utf8 + std::char_traits<char>::length(utf8);
    for (const char* p = utf8; p < end;) {
        uint32_t c = 0;
        p = decodeUtf8(p, end, c);
        // Code points beyond 16 bits need a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
        // gives D83D and DE00. A four-byte sequence can decode to a value past U+10FFFF; that
        // becomes the replacement character U+FFFD.
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            result += static_cast<wchar_t>(0xD800 + (c >> 10));
            result += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            result += static_cast<wchar_t>(c > 0x10FFFF ? 0xFFFD : c);
        }
    }
    return result;
}

std::FILE* openPath(const char* path, const char* mode)
{
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
}
int seek64(std::FILE* f, int64_t offset, int origin) { return _fseeki64(f, offset, origin); }
int64_t tell64(std::FILE* f) { return _ftelli64(f); }
#else
std::FILE* openPath(const char* path, const char* mode) { return std::fopen(path, mode); }
int seek64(std::FILE* f, int64_t offset, int origin) { return fseeko(f, offset, origin); }
int64_t tell64(std::FILE* f) { return ftello(f); }
#endif

} // namespace

CFileStream::~CFileStream() noexcept
{
    if (file)
        std::fclose(file);
}

bool CFileStream::openFile(const char* path, int32_t mode, StreamByteOrder byteOrder)
{
    if (file)
        return false;
    OutputStream::setByteOrder(byteOrder);
    InputStream::setByteOrder(byteOrder);
    const bool read = mode & kReadMode;
    const bool write = mode & kWriteMode;
    const bool truncate = mode & kTruncateMode;
    std::string modeText;
    if (read && write)
        modeText = truncate ? "w+" : "a+";
    else if (read)
        modeText = "r";
    else if (write)
        modeText = truncate ? "w" : "a";
    else
        return false;
    // Binary mode keeps the Windows runtime from translating line ends, which would change raw
    // data.
    modeText += "b";
    if (!path)
        return false;
    file = openPath(path, modeText.c_str());
    openMode = mode;
    return file != nullptr;
}

bool CFileStream::closeFile()
{
    if (!file)
        return false;
    const bool closed = std::fclose(file) == 0;
    // fclose gives up the handle even when it fails, so the pointer is cleared either way and the
    // destructor cannot close it a second time.
    file = nullptr;
    return closed;
}

bool CFileStream::isEndOfFile() const { return !file || std::feof(file); }

uint32_t CFileStream::writeRaw(const void* bytes, uint32_t count)
{
    if (!file)
        return streamError;
    // fwrite answers 0 for an item of no bytes, which would look like a failure below.
    if (count == 0)
        return 0;
    // Written as one item, so a partial write counts as 0; readRaw uses one-byte items and can
    // answer a short count.
    return std::fwrite(bytes, count, 1, file) == 1 ? count : 0;
}

uint32_t CFileStream::readRaw(void* buffer, uint32_t count)
{
    if (!file)
        return streamError;
    return static_cast<uint32_t>(std::fread(buffer, 1, count, file));
}

bool CFileStream::writeString(const std::string& text)
{
    const auto length = static_cast<uint32_t>(text.size());
    if (text.size() > streamError - 1 || writeRaw(text.data(), length) != length)
        return false;
    if (openMode & kNullTerminatedStrings) {
        const char zero = 0;
        return writeRaw(&zero, 1) == 1;
    }
    return true;
}

bool CFileStream::readString(std::string& text) { return readZeroTerminatedText(text); }

int64_t CFileStream::seek(int64_t offset, SeekMode mode)
{
    if (!file)
        return -1;
    const int origin = mode == SeekSet ? SEEK_SET : mode == SeekCurrent ? SEEK_CUR : SEEK_END;
    return seek64(file, offset, origin) == 0 ? tell() : -1;
}

int64_t CFileStream::tell()
{
    if (!file)
        return -1;
    return tell64(file);
}

void CFileStream::rewind()
{
    if (file)
        seek64(file, 0, SEEK_SET);
}

} // namespace LYRGUI
