/*
 * Makes the bitmap of an entry on first request and keeps it in made. The attributes choose its
 * class; the image comes from the path, in some cases from beside the description file, and last
 * from the embedded "data" child. The setters write the attributes and either change the kept
 * bitmap in place or drop it, so that the next bitmap() call builds it again from them.
 * createEmbeddedData goes the other way and stores the current image as a base64 PNG, which
 * createPlatformBitmapFromEmbeddedData can read back.
 */
#include "lyrgui/uidescription/detail/uibitmapnode.h"

#include <cstring>

#include "lyrgui/lib/cnineparttiledbitmap.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/uidescription/detail/base64.h"
#include "lyrgui/uidescription/detail/scalefactor.h"

namespace LYRGUI::Detail {
namespace {

// A bitmap refers to the name of its resource without copying it; this one keeps
// the text for as long as the bitmap lives, which may be longer than the node.
struct PathText {
    explicit PathText(std::string_view path, bool usable) : text(path), usable(usable) {}
    ResourceDescription description() const
    {
        // A path that is not usable gives an empty description, so the bitmap class never gets to
        // see it.
        return usable ? ResourceDescription(text.c_str()) : ResourceDescription();
    }
    std::string text;
    bool usable;
};

// PathText has to be the first base: it is then constructed before Base and destroyed after it,
// and the description handed to Base points into its text.
template <class Base>
class PathBitmap : private PathText, public Base {
public:
    template <class... Args>
    PathBitmap(std::string_view path, bool usable, Args&&... args)
        : PathText(path, usable), Base(PathText::description(), std::forward<Args>(args)...)
    {
    }
};

IPlatformFactory* factory() { return getPlatformFactory(); }

} // namespace

UIBitmapNode::UIBitmapNode(std::string_view name, const SharedPointer<UIAttributes>& attributes)
    : UINode(name, attributes)
{
}

UIBitmapNode::~UIBitmapNode() noexcept = default;

bool UIBitmapNode::isContainedPath(std::string_view path)
{
    // An entry with an empty path is not refused; it simply names no file.
    if (path.empty())
        return true;
    if (path[0] == '/' || path[0] == '\\')
        return false;
    // A colon is refused at any position, which also catches "C:knob.png", a drive path without a
    // slash.
    if (path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t stop = path.find_first_of("/\\", start);
        if (stop == std::string_view::npos)
            stop = path.size();
        // Whole steps are compared, so "a/../b" is refused while "a..b/c" passes.
        if (path.substr(start, stop - start) == "..")
            return false;
        start = stop + 1;
    }
    return true;
}

CBitmap* UIBitmapNode::bitmap(const std::string& descriptionPath)
{
    if (made)
        return made;
    const std::string* pathAttribute = attributes()->findValue("path");
    if (!pathAttribute)
        return nullptr;
    const std::string path = *pathAttribute;
    const bool usable = isContainedPath(path);

    CRect offsets;
    int32_t frameCount = 0;
    // Nine-part offsets win when an entry also has multi-frame attributes.
    if (attributes()->readRect("nineparttiled-offsets", offsets)) {
        made = SharedPointer<CBitmap>::adopt(new PathBitmap<CNinePartTiledBitmap>(
            path, usable, NinePartOffsets(offsets.left, offsets.top, offsets.right, offsets.bottom)));
    } else if (attributes()->readInteger("multiframe-num-frames", frameCount) &&
               static_cast<uint16_t>(frameCount) != 0) {
        // The count was tested after the cut to 16 bits: 65536 becomes 0 and falls through to a
        // plain bitmap instead of one with no frames.
        MultiFrameDesc description;
        description.numFrames = static_cast<uint16_t>(frameCount);
        int32_t perRow = 1;
        // The key must match, letter for letter, the one that setMultiFrameDescription stores.
        if (!attributes()->readInteger("mulitframe-frames-per-row", perRow))
            perRow = 1;
        // No row holds no frame: at least one per row.
        description.framesPerRow = static_cast<uint16_t>(perRow) ? static_cast<uint16_t>(perRow) : 1;
        CPoint frameSize;
        if (!attributes()->readPoint("multiframe-size", frameSize))
            frameSize = CPoint();
        description.frameSize = frameSize;
        made = SharedPointer<CBitmap>::adopt(new PathBitmap<CMultiFrameBitmap>(path, usable, description));
    } else {
        made = SharedPointer<CBitmap>::adopt(new PathBitmap<CBitmap>(path, usable));
    }

    // A colon in second place marks a description path with a drive letter. For
    // "C:/ui/main.uidesc" and the path "knob.png" the file tried is "C:/ui/knob.png". The usable
    // test applies here too, so that the joined path cannot climb out of that folder by a ".."
    // step.
    if (!made->getPlatformBitmap() && usable && descriptionPath.size() >= 2 &&
        descriptionPath[1] == ':') {
        const size_t slash = descriptionPath.rfind('/');
        if (slash != std::string::npos) {
            const std::string besides = descriptionPath.substr(0, slash) + "/" + path;
            if (IPlatformFactory* f = factory()) {
                if (auto platformBitmap = f->createBitmapFromPath(besides.c_str()))
                    made->setPlatformBitmap(platformBitmap);
            }
        }
    }
    // Embedded data is the last resort: an image found by path is used even when a "data" child
    // exists.
    if (!made->getPlatformBitmap()) {
        if (auto platformBitmap = createPlatformBitmapFromEmbeddedData())
            made->setPlatformBitmap(platformBitmap);
    }
    const auto& platformBitmap = made->getPlatformBitmap();
    // A factor of 1 is taken as not stated, and the file name may then give it: "knob#2x.png" sets
    // 2. It is stored as an attribute as well, because an image made from embedded data takes its
    // factor from there.
    if (platformBitmap && platformBitmap->getScaleFactor() == 1.) {
        if (const auto factor = scaleFactorFromFileName(path)) {
            platformBitmap->setScaleFactor(*factor);
            attributes()->storeDouble("scale-factor", *factor);
        }
    }
    return made;
}

SharedPointer<IPlatformBitmap> UIBitmapNode::createPlatformBitmapFromEmbeddedData() const
{
    const UINode* data = children().findChildByNodeName("data");
    if (!data || data->dataText().empty())
        return nullptr;
    const std::string* encoding = data->attributes()->findValue("encoding");
    if (!encoding || *encoding != "base64")
        return nullptr;
    const std::vector<uint8_t> bytes = base64Decode(data->dataText());
    IPlatformFactory* f = factory();
    // The size is passed on as 32 bits, so a larger block is refused rather than cut short.
    if (!f || bytes.size() > 0xFFFFFFFFu)
        return nullptr;
    auto platformBitmap = f->createBitmapFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (!platformBitmap)
        return nullptr;
    double factor = 0.;
    if (attributes()->readDouble("scale-factor", factor) && factor > 0.)
        platformBitmap->setScaleFactor(factor);
    return platformBitmap;
}

bool UIBitmapNode::hasEmbeddedData() const { return children().findChildByNodeName("data") != nullptr; }

bool UIBitmapNode::samePixels(IPlatformBitmap* a, IPlatformBitmap* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->getSize() != b->getSize() || a->getScaleFactor() != b->getScaleFactor())
        return false;
    auto accessA = a->lockPixels(true);
    auto accessB = b->lockPixels(true);
    // Pixels that cannot be read count as different, so createEmbeddedData encodes the image anew
    // instead of keeping data it could not compare.
    if (!accessA || !accessB)
        return false;
    if (accessA->getBytesPerRow() != accessB->getBytesPerRow() ||
        accessA->getPixelFormat() != accessB->getPixelFormat() || !accessA->getAddress() ||
        !accessB->getAddress())
        return false;
    const auto rows = static_cast<uint32_t>(a->getSize().y);
    const uint32_t rowBytes = accessA->getBytesPerRow();
    for (uint32_t row = 0; row < rows; ++row) {
        // Widened before the product, which could wrap in 32 bits for a large image.
        const size_t offset = size_t(row) * rowBytes;
        if (std::memcmp(accessA->getAddress() + offset, accessB->getAddress() + offset, rowBytes) != 0)
            return false;
    }
    return true;
}

void UIBitmapNode::createEmbeddedData(const std::string& descriptionPath)
{
    if (UINode* data = children().findChildByNodeName("data")) {
        if (data->dataText().empty()) {
            removeEmbeddedData();
        } else {
            // The bitmap is made while the "data" child still exists, since that child may be its
            // only source. After the removal the second bitmap() call answers the kept one.
            CBitmap* current = bitmap(descriptionPath);
            if (!current || !current->getPlatformBitmap())
                return;
            auto embedded = createPlatformBitmapFromEmbeddedData();
            // Data that gives no bitmap stays as it is, and data equal to the current image is not
            // encoded again; only a differing image replaces it.
            if (!embedded || samePixels(current->getPlatformBitmap(), embedded))
                return;
            removeEmbeddedData();
        }
    }
    CBitmap* current = bitmap(descriptionPath);
    if (!current || !current->getPlatformBitmap())
        return;
    IPlatformFactory* f = factory();
    if (!f)
        return;
    const std::vector<uint8_t> png = f->createMemoryPNGRepresentation(current->getPlatformBitmap());
    // Without a PNG no child is added, so an empty "data" child is never made here.
    if (png.empty())
        return;
    auto encoding = adoptNew<UIAttributes>();
    encoding->storeValue("encoding", "base64");
    auto* data = new UINode("data", encoding);
    data->setDataText(base64Encode(png.data(), png.size()));
    children().addChild(data);
}

void UIBitmapNode::removeEmbeddedData()
{
    if (UINode* data = children().findChildByNodeName("data"))
        children().removeChild(data);
}

void UIBitmapNode::setFilePath(std::string_view path)
{
    // The path may be a view of this node's own text.
    const std::string copy(path);
    attributes()->storeValue("path", copy);
    dropBitmap();
    if (const auto factor = scaleFactorFromFileName(copy))
        attributes()->storeDouble("scale-factor", *factor);
    // The data holds the image of the former path. Left in place, it would be shown by bitmap()
    // whenever the new path finds no file.
    removeEmbeddedData();
}

void UIBitmapNode::setNinePartOffsets(const std::optional<CRect>& offsets)
{
    if (made) {
        auto* ninePart = dynamic_cast<CNinePartTiledBitmap*>(made.get());
        // Only a bitmap that already is nine-part can take offsets in place. Gaining or losing
        // them changes the class, so the bitmap is dropped and made again from the attributes
        // written below.
        if (ninePart && offsets)
            ninePart->setPartOffsets(
                NinePartOffsets(offsets->left, offsets->top, offsets->right, offsets->bottom));
        else
            dropBitmap();
    }
    if (offsets)
        attributes()->storeRect("nineparttiled-offsets", *offsets);
    else
        attributes()->removeValue("nineparttiled-offsets");
}

void UIBitmapNode::setMultiFrameDescription(const std::optional<MultiFrameDesc>& description)
{
    if (made) {
        auto* multiFrame = dynamic_cast<CMultiFrameBitmap*>(made.get());
        // The same rule as for the nine-part offsets: a change of class needs a new bitmap.
        if (multiFrame && description)
            multiFrame->setMultiFrameDesc(*description);
        else
            dropBitmap();
    }
    if (description) {
        attributes()->storePoint("multiframe-size", description->frameSize);
        attributes()->storeInteger("multiframe-num-frames", description->numFrames);
        attributes()->storeInteger("mulitframe-frames-per-row", description->framesPerRow);
    } else {
        // The frame count alone would make bitmap() choose the multi-frame class again, so it has
        // to go with the rest.
        attributes()->removeValue("multiframe-size");
        attributes()->removeValue("multiframe-num-frames");
        attributes()->removeValue("mulitframe-frames-per-row");
    }
}

void UIBitmapNode::resetFilteredBitmap()
{
    dropBitmap();
    filtered = false;
}

// Unlike resetFilteredBitmap, this leaves the filtered flag as it was.
void UIBitmapNode::freePlatformResources() { dropBitmap(); }

// The share stands for the pixels of the bitmap in made, so the two are let go together.
void UIBitmapNode::dropBitmap()
{
    made = nullptr;
    filterShare.giveBack();
}

} // namespace LYRGUI::Detail
