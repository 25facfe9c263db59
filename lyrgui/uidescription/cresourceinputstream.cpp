/*
 * Forwards reads and seeks to a stream that the platform factory makes for a resource.
 * openResource has to succeed first: until then reads return streamError, seek and tell return -1,
 * and rewind does nothing.
 */
#include "lyrgui/uidescription/cresourceinputstream.h"

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

CResourceInputStream::CResourceInputStream(StreamByteOrder byteOrder) : InputStream(byteOrder) {}

CResourceInputStream::~CResourceInputStream() noexcept = default;

bool CResourceInputStream::openResource(const ResourceDescription& resource)
{
    // After a successful open a further one is refused and the first stream stays in place; after
    // a failed one another try is allowed.
    if (platformStream)
        return false;
    if (IPlatformFactory* factory = getPlatformFactory())
        platformStream = factory->createResourceInputStream(resource);
    return platformStream != nullptr;
}

bool CResourceInputStream::readString(std::string&) { return false; }

uint32_t CResourceInputStream::readRaw(void* buffer, uint32_t count)
{
    return platformStream ? platformStream->readRaw(buffer, count) : streamError;
}

int64_t CResourceInputStream::seek(int64_t offset, SeekMode mode)
{
    if (!platformStream)
        return -1;
    using Origin = IPlatformResourceInputStream::SeekOrigin;
    // Any mode other than SeekCurrent and SeekEnd counts from the start.
    const Origin origin = mode == SeekCurrent ? Origin::FromCurrent
                          : mode == SeekEnd   ? Origin::FromEnd
                                              : Origin::FromStart;
    return platformStream->seek(offset, origin);
}

int64_t CResourceInputStream::tell() { return platformStream ? platformStream->tell() : -1; }

void CResourceInputStream::rewind()
{
    if (platformStream)
        platformStream->seek(0, IPlatformResourceInputStream::SeekOrigin::FromStart);
}

} // namespace LYRGUI
