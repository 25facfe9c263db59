/*
 * Loads and saves a description that may be stored as an eight-byte mark followed by zlib data.
 * Loading tries the resource first, then an absolute file path, and leaves data without the mark
 * to the base class. A successful compressed load sets a flag, so a later writeToFile writes
 * compressed again without being asked. Saving goes through a temporary file, so a failed write
 * leaves the previous file in place.
 */
#include "lyrgui/uidescription/compresseduidescription.h"

#include <cstring>
#include <functional>
#include <string>

#include "lyrgui/lib/startphases.h"
#include "lyrgui/uidescription/cfilestream.h"
#include "lyrgui/uidescription/cresourceinputstream.h"
#include "lyrgui/uidescription/detail/fileoperations.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/zlibstreams.h"

namespace LYRGUI {

using namespace Detail;

namespace {

constexpr char kMagic[8] = {'u', 'i', 'd', 'e', 's', 'c', 'r', 'p'};

// Writes the file under a temporary name and moves it over the path when whole.
bool writeReplacing(const std::string& path, int32_t mode, const std::function<bool(CFileStream&)>& write)
{
    const std::string temporary = path + ".tmp";
    bool result = false;
    {
        CFileStream file;
        if (!file.openFile(temporary.c_str(), mode))
            return false;
        result = write(file);
        // closeFile stands first in the condition so that it runs even when the write failed. It
        // also reports buffered bytes that could not be written, which must be known before the
        // old file is replaced.
        result = file.closeFile() && result;
    }
    if (result)
        result = renameFile(temporary, path, true);
    if (!result)
        removeFile(temporary);
    return result;
}

} // namespace

CompressedUIDescription::CompressedUIDescription(const ResourceDescription& resource)
    : UIDescription(resource)
{
}

CompressedUIDescription::Outcome CompressedUIDescription::readCompressed(InputStream& stream)
{
    char magic[8] = {};
    // This test uses up the mark, so the provider starts at the byte after it.
    if (stream.readRaw(magic, sizeof(magic)) != sizeof(magic) || std::memcmp(magic, kMagic, 8) != 0)
        return Outcome::NotCompressed;
    ZLibInputContentProvider provider(stream);
    if (!provider.open())
        return Outcome::Failed;
    // The provider lives in this call's stack frame, so the previous one has to be put back before
    // returning, whether or not the load worked.
    IContentProvider* previous = contentProvider();
    setContentProvider(&provider);
    // Names the base class on purpose: a plain call would come back to the override below and open
    // the resource again.
    const bool loaded = UIDescription::load();
    setContentProvider(previous);
    return loaded ? Outcome::Loaded : Outcome::Failed;
}

bool CompressedUIDescription::loadCompressed(InputStream& stream)
{
    return readCompressed(stream) == Outcome::Loaded;
}

bool CompressedUIDescription::load()
{
    const StartPhaseScope phase(StartPhase::Document);
    if (hasRootNode())
        return true;
    Outcome outcome = Outcome::NotCompressed;
    CResourceInputStream resource;
    if (resource.openResource(resourceDescription())) {
        outcome = readCompressed(resource);
    } else if (resourceDescription().type == ResourceDescription::kByName && isAbsolutePath(filePath())) {
        CFileStream file;
        if (file.openFile(filePath().c_str(), CFileStream::kReadMode | CFileStream::kNullTerminatedStrings))
            outcome = readCompressed(file);
    }
    switch (outcome) {
    case Outcome::Loaded: compressed = true; return true;
    case Outcome::Failed:
        // The magic says compressed: the bytes are no plain document either.
        if (!hasRootNode())
            adoptRootNode(adoptNew<UINode>(kDescriptionRootName, adoptNew<UIAttributes>()));
        return false;
    case Outcome::NotCompressed: break;
    }
    return UIDescription::load();
}

bool CompressedUIDescription::writeToFile(std::string_view fileName, int32_t flags, void* saveContext)
{
    const std::string path(fileName);
    if (path.empty())
        return false;
    const bool writeCompressed = compressed || (flags & kWriteCompressed);
    bool compressedResult = false;
    if (writeCompressed) {
        compressedResult = writeReplacing(
            path, CFileStream::kWriteMode | CFileStream::kTruncateMode | CFileStream::kNullTerminatedStrings,
            [&](CFileStream& file) {
                if (file.writeRaw(kMagic, sizeof(kMagic)) != sizeof(kMagic))
                    return false;
                ZLibOutputStream zlib;
                if (!zlib.open(file, compressionLevel))
                    return false;
                const bool written = writeToStream(zlib, flags, saveContext);
                // Called in its own statement so that it runs even after a failed write; both
                // results count.
                const bool finished = zlib.finish();
                return written && finished;
            });
    }
    if (flags & kNoPlainCopy)
        return compressedResult;
    std::string plainPath = path;
    // The compressed file takes the path itself, so the plain copy needs a suffix: menu.uidesc
    // becomes menu.uidesc.json, or menu.uidesc.xml with kWriteAsXml. Without compression the plain
    // document takes the path.
    if (writeCompressed)
        plainPath += (flags & kWriteAsXml) ? ".xml" : ".json";
    const bool plainResult =
        writeReplacing(plainPath, CFileStream::kWriteMode | CFileStream::kTruncateMode,
                       [&](CFileStream& file) { return writeToStream(file, flags, saveContext); });
    // The plain copy is written even when the compressed file failed, but success then needs both.
    return writeCompressed ? compressedResult && plainResult : plainResult;
}

} // namespace LYRGUI
