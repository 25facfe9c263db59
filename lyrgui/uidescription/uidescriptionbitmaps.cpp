/*
 * Turns a bitmap entry's name into a finished bitmap. bitmapByName takes the entry's bitmap, lets
 * the two creators supply an image when it has none, then runs the entry's filters and merges in
 * its variants at other scale factors. Flags on the entry keep the last two steps from being
 * repeated on later calls. Merging calls bitmapByName again for each variant, and filter output is
 * counted against a pixel budget held by the description that owns the bitmaps.
 */
#include "lyrgui/uidescription/uidescription.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lyrgui/uidescription/detail/scalefactor.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/uibitmapfilters.h"

namespace LYRGUI {

using namespace Detail;

namespace {

// The pixels of a platform bitmap as the platform makes them (whole pixels of each
// side); 0 without one.
uint64_t pixelCount(const IPlatformBitmap* bitmap)
{
    if (!bitmap)
        return 0;
    const CPoint size = bitmap->getSize();
    const auto side = [](double v) {
        // Tested before the cast, because converting NaN or an out-of-range double is undefined.
        // The cap of 2^32 - 1 for each side keeps the product within 64 bits. A size of 100.7 by
        // 50 counts 100 * 50 = 5000.
        return std::isfinite(v) && v >= 1. ? static_cast<uint64_t>(std::min(v, 4294967295.)) : uint64_t{0};
    };
    return side(size.x) * side(size.y);
}

} // namespace

CBitmap* UIDescription::bitmapByName(std::string_view name) const
{
    auto* entry = findEntry<UIBitmapNode>(kBitmapsSection, name);
    if (!entry)
        return nullptr;
    // The entry stays alive while filters and other entries are worked on.
    const SharedPointer<UINode> keep(entry);
    CBitmap* bitmap = entry->bitmap(resourceOwner(kBitmapsSection)->filePath());
    if (!bitmap)
        return nullptr;
    if (impl->platformBitmapCreator && !bitmap->getPlatformBitmap()) {
        if (auto platformBitmap = impl->platformBitmapCreator->createBitmap(*entry->attributes())) {
            if (const auto factor = scaleFactorFromFileName(name))
                platformBitmap->setScaleFactor(*factor);
            bitmap->setPlatformBitmap(platformBitmap);
        }
    }
    // Tested again because the first creator may just have supplied an image; the second is asked
    // only when it did not.
    if (impl->bitmapCreator && !bitmap->getPlatformBitmap()) {
        if (auto made = impl->bitmapCreator->createBitmap(*entry->attributes(), this)) {
            // The first one becomes the default, the others are its other scale factors.
            bool first = true;
            for (const auto& platformBitmap : *made) {
                if (first)
                    bitmap->setPlatformBitmap(platformBitmap);
                else
                    bitmap->addBitmap(platformBitmap);
                first = false;
            }
        }
    }
    // Filters run before the merge, so they work on this entry's own image; each variant has
    // already been through its own filters when it is added.
    if (!entry->isFiltered())
        applyBitmapFilters(entry, bitmap);
    if (!entry->isMerged())
        mergeScaledVariants(entry, bitmap);
    return bitmap;
}

void UIDescription::applyBitmapFilters(UINode* node, CBitmap* bitmap) const
{
    auto* entry = static_cast<UIBitmapNode*>(node);
    // Set before the work, so a request for this entry made meanwhile does not start the filters
    // again. It is set even without a factory, so one installed later does not by itself reach
    // this entry.
    entry->setFiltered(true);
    const IUIBitmapFilterFactory* factory = getUIBitmapFilterFactory();
    if (!factory)
        return;
    using Type = IUIBitmapFilter::PropertyType;
    std::vector<std::unique_ptr<IUIBitmapFilter>> filters;
    for (const UINode* filterNode : entry->children()) {
        const std::string* filterName = filterNode->nameAttribute();
        if (filterNode->name() != "filter" || !filterName)
            continue;
        auto filter = factory->create(*filterName);
        if (!filter)
            continue;
        for (const UINode* property : filterNode->children()) {
            const std::string* propertyName = property->nameAttribute();
            if (property->name() != "property" || !propertyName)
                continue;
            const UIAttributes& values = *property->attributes();
            // The filter, not the document, decides how the "value" text is read. Text that cannot
            // be read leaves the property unset, and Object or Unknown properties are skipped.
            switch (filter->propertyType(*propertyName)) {
            case Type::Integer: {
                int32_t value = 0;
                if (values.readInteger("value", value))
                    filter->setIntegerProperty(*propertyName, value);
                break;
            }
            case Type::Float: {
                double value = 0.;
                if (values.readDouble("value", value))
                    filter->setFloatProperty(*propertyName, value);
                break;
            }
            case Type::Rect: {
                CRect value;
                if (values.readRect("value", value))
                    filter->setRectProperty(*propertyName, value);
                break;
            }
            case Type::Point: {
                CPoint value;
                if (values.readPoint("value", value))
                    filter->setPointProperty(*propertyName, value);
                break;
            }
            case Type::Color: {
                CColor value;
                const std::string* text = values.findValue("value");
                if (text && colorByName(*text, value))
                    filter->setColorProperty(*propertyName, value);
                break;
            }
            default:
                break;
            }
        }
        filters.push_back(std::move(filter));
    }
    // Counted where the entry lives, so that descriptions sharing it share its bound.
    // Every output of this run counts while it runs; afterwards the entry holds only
    // the one its bitmap keeps.
    const std::shared_ptr<FilterPixelBudget>& budget = resourceOwner(kBitmapsSection)->impl->filterPixels;
    // With 1000 pixels left, outputs of 400 and then 300 leave 300, with made 700 and kept 300.
    // Giving back made - kept = 400 ends at 700, so only the image the bitmap still holds stays
    // counted.
    uint64_t made = 0;
    uint64_t kept = 0;
    for (auto& filter : filters) {
        filter->setMaxOutputPixels(budget->left);
        SharedPointer<CBitmap> output = filter->run(bitmap);
        // The filter goes at once, and with it its hold on its output and its working
        // buffers: the chain keeps no more than its input and its latest output.
        filter.reset();
        // A filter that fails, or whose output is too large, is passed over; the next one gets the
        // bitmap as it was.
        if (!output || !output->getPlatformBitmap())
            continue;
        const uint64_t pixels = pixelCount(output->getPlatformBitmap().get());
        if (pixels > budget->left)
            continue;
        budget->left -= pixels;
        made += pixels;
        kept = pixels;
        // The same CBitmap is the next filter's input, so this replacement is what chains the
        // filters.
        bitmap->setPlatformBitmap(output->getPlatformBitmap());
    }
    budget->left += made - kept;
    entry->keepFilterShare(FilterPixelShare(budget, kept));
}

void UIDescription::mergeScaledVariants(UINode* node, CBitmap* bitmap) const
{
    auto* entry = static_cast<UIBitmapNode*>(node);
    const std::string* path = entry->attributes()->findValue("path");
    const auto factor = path ? scaleFactorFromFileName(*path) : std::nullopt;
    const std::string* entryName = entry->nameAttribute();
    // Only an entry whose path has no scale factor, or factor 1, collects variants; the others are
    // just marked as merged.
    if (entryName && (!factor || *factor == 1.)) {
        const std::string baseName = factor ? baseNameOfScaledName(*entryName) : *entryName;
        UINode* section = findSectionNode(kBitmapsSection);
        // An empty base name would take every unscaled entry for a variant.
        if (section && !baseName.empty()) {
            // References are held because the calls to bitmapByName below may work on the tree
            // while this list is in use.
            std::vector<SharedPointer<UINode>> variants;
            if (const std::vector<UINode*>* named = impl->scaledVariants.find(section->children(), baseName)) {
                for (UINode* other : *named) {
                    if (other != entry)
                        variants.emplace_back(other);
                }
            }
            for (const auto& variant : variants) {
                // Marked before bitmapByName is called, or the variant could start a merge of its
                // own and come back to this entry, which is marked only at the end.
                static_cast<UIBitmapNode*>(variant.get())->setMerged(true);
                CBitmap* scaled = bitmapByName(*variant->nameAttribute());
                if (scaled && scaled->getPlatformBitmap())
                    bitmap->addBitmap(scaled->getPlatformBitmap());
            }
        }
    }
    entry->setMerged(true);
}

} // namespace LYRGUI
