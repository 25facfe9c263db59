/*
 * Loads a description tree from a content provider, a resource or an absolute file path, and
 * writes it back as JSON or XML. Loading tries JSON before XML and sets up an empty root when
 * nothing could be read. Saving to a file chooses a backup or a temporary name, leaves the content
 * to writeToStream, and only then replaces the old file and writes the resource script.
 * writeToStream notifies listeners before it reads the tree, so their last changes are part of the
 * save.
 */
#include <string>

#include "lyrgui/uidescription/bufferedoutputstream.h"
#include "lyrgui/lib/startphases.h"
#include "lyrgui/uidescription/cfilestream.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/cresourceinputstream.h"
#include "lyrgui/uidescription/detail/fileoperations.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uijsonpersistence.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/detail/uixmlwriter.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

using namespace Detail;

namespace {

// Truncating matters when the new text is shorter: without it the tail of the old file would
// remain.
constexpr int32_t kFileWriteMode = CFileStream::kWriteMode | CFileStream::kTruncateMode;

// A saved file goes under this name first when the old one has no other copy.
std::string temporaryName(const std::string& fileName) { return fileName + ".tmp"; }

} // namespace

// XML is tried only when the JSON reader gives no root, and both read through the same provider.
// The result is null when neither can make sense of the content.
SharedPointer<UINode> UIDescription::parseDescription(IContentProvider& provider)
{
    if (auto root = readDescriptionJson(provider))
        return root;
    UIXMLParser parser;
    return parser.readDocument(&provider);
}

// Reads the document once; with a root in place a further call returns true without reading. False
// means nothing usable was found, but the description then still gets an empty root to work with.
bool UIDescription::load()
{
    const StartPhaseScope phase(StartPhase::Document);
    if (impl->root)
        return true;
    SharedPointer<UINode> root;
    // A content provider takes the place of the resource altogether: if its content cannot be
    // parsed, neither resource nor file is tried.
    if (impl->contentProvider) {
        root = parseDescription(*impl->contentProvider);
    } else {
        CResourceInputStream resource;
        if (resource.openResource(impl->resource)) {
            InputStreamContentProvider provider(resource);
            root = parseDescription(provider);
        } else if (impl->resource.type == ResourceDescription::kByName &&
                   isAbsolutePath(impl->filePath)) {
            // A relative name was looked for below the resource folder already; it is
            // never taken against the working folder.
            CFileStream file;
            if (file.openFile(impl->filePath.c_str(), CFileStream::kReadMode)) {
                InputStreamContentProvider provider(file);
                root = parseDescription(provider);
            }
        }
    }
    if (root)
        return adoptRootNode(root);
    adoptRootNode(adoptNew<UINode>(kDescriptionRootName, adoptNew<UIAttributes>()));
    return false;
}

// Meant to be read from beforeSave: writeToStream sets the pointer just for that notification and
// puts it back to null right after.
void* UIDescription::saveContext() const { return impl->saveContext; }

bool UIDescription::writeToStream(OutputStream& stream, int32_t flags, void* saveContext)
{
    if (!impl->root)
        return false;
    // A listener may drop the last other reference to the tree.
    const SharedPointer<UINode> root = impl->root;
    impl->saveContext = saveContext;
    notify(Notification::BeforeSave);
    impl->saveContext = nullptr;

    if (!impl->sharedResources) {
        // The section lookup makes a missing "bitmaps", so every save holds one.
        if (UINode* bitmaps = findSectionNode(kBitmapsSection)) {
            // The loop walks its own list, so it does not depend on the section's while the
            // entries are being altered.
            const std::vector<UINode*> entries(bitmaps->children().begin(), bitmaps->children().end());
            for (UINode* child : entries) {
                auto* entry = dynamic_cast<UIBitmapNode*>(child);
                if (!entry)
                    continue;
                // Without kEmbedBitmaps embedded data is stripped. With it, data is made anew for
                // each entry, unless kKeepEmbeddedData is set too and the entry already has some.
                if (!(flags & kEmbedBitmaps))
                    entry->removeEmbeddedData();
                else if (!((flags & kKeepEmbeddedData) && entry->hasEmbeddedData()))
                    entry->createEmbeddedData(impl->filePath);
            }
        }
    }
    root->attributes()->storeValue("version", "1");

    BufferedOutputStream buffered(stream, 8192);
    bool written = false;
    if (flags & kWriteAsXml) {
        int32_t level = 0;
        written = writeDescriptionXml(level, buffered, root.get());
    } else {
        written = writeDescriptionJson(buffered, root.get(), true);
    }
    // The last bytes may still sit in the buffer, so a failing stream may show only here. The
    // flush runs even after a failed write, and both must succeed.
    const bool flushed = buffered.flush();
    return written && flushed;
}

// Saves under a file name without losing the old content on failure. If "ui.json" can be renamed,
// it waits as "ui.json.old" until the save is done; if not, the new text goes to "ui.json.tmp" and
// takes over the name at the end.
bool UIDescription::writeToFile(std::string_view fileName, int32_t flags, void* saveContext)
{
    const std::string name(fileName);
    if (name.empty())
        return false;
    // Backup: the old file becomes name.old. When that cannot be made, the save goes
    // under another name first, so that a failure leaves the old file whole.
    std::string backup;
    bool viaTemporary = false;
    {
        CFileStream existing;
        // Opening for reading serves as the test for an old file; a new name needs neither backup
        // nor temporary.
        if (existing.openFile(name.c_str(), CFileStream::kReadMode)) {
            // Closed before the rename, since some platforms refuse to rename an open file.
            existing.closeFile();
            if (renameFile(name, name + ".old", false))
                backup = name + ".old";
            else
                viaTemporary = true;
        }
    }
    const std::string target = viaTemporary ? temporaryName(name) : name;
    bool result = false;
    {
        CFileStream file;
        if (!file.openFile(target.c_str(), kFileWriteMode))
            return false;
        result = writeToStream(file, flags, saveContext);
        // closeFile stands first so that it runs even after a failed write; a failure to close
        // fails the save.
        result = file.closeFile() && result;
    }
    if (viaTemporary) {
        // The old file is replaced only by a completely written one. If writing or renaming fails,
        // the temporary is removed.
        if (result)
            result = renameFile(target, name, true);
        if (!result)
            removeFile(target);
    }
    // Leaving here skips the removal of the backup, so the old content can still be found in it.
    if (!result)
        return false;
    if (flags & kWriteResourceScript) {
        // The script lies beside the description: "ui.json" gives "ui.rc". A name without a dot
        // gets no script, which is no failure.
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) {
            UINode* bitmaps = impl->root ? impl->root->children().findChildByNodeName(kBitmapsSection)
                                         : nullptr;
            // writeRcFile also answers false when there is nothing to list; this tells that case
            // from a script that could not be written.
            const bool listsBitmaps = !impl->sharedResources && bitmaps && bitmaps->hasChildren();
            // Without bitmaps there is no companion to ask for.
            if (!writeRcFile(name.substr(0, dot + 1) + "rc") && listsBitmaps)
                result = false;
        }
    }
    // The description itself is written by now, so the backup goes even if the script failed.
    if (!backup.empty())
        removeFile(backup);
    return result;
}

// Writes one line for each bitmap that has a path. Shared resources count as success without a
// file; a missing or empty bitmaps section answers false before any file is opened.
bool UIDescription::writeRcFile(std::string_view fileName)
{
    if (impl->sharedResources)
        return true;
    UINode* bitmaps = impl->root ? impl->root->children().findChildByNodeName(kBitmapsSection) : nullptr;
    if (!bitmaps || !bitmaps->hasChildren())
        return false;
    const std::string name(fileName);
    CFileStream file;
    if (!file.openFile(name.c_str(), kFileWriteMode))
        return false;
    bool written = true;
    // After the first short write nothing more is written, and the failure is remembered for the
    // result.
    const auto put = [&](const std::string& text) {
        const auto size = static_cast<uint32_t>(text.size());
        if (written && size > 0 && file.writeRaw(text.data(), size) != size)
            written = false;
    };
    for (const UINode* child : bitmaps->children()) {
        const std::string* path = child->attributes()->findValue("path");
        if (!path || path->empty())
            continue;
        put(*path + "\t PNG \"" + *path + "\"\r");
    }
    return file.closeFile() && written;
}

} // namespace LYRGUI
