/*
 * Lets the UI description run the GUI library's bitmap filters through its own small filter
 * interface. A factory looks a filter up by name and wraps it; the wrapper turns typed setters
 * into the library's property values and hands back the output bitmap. Which factory is used
 * depends on one process-wide pointer, where null selects the built-in one.
 */
#include "lyrgui/uidescription/uibitmapfilters.h"

#include <utility>

#include "lyrgui/lib/cbitmapfilter.h"

namespace LYRGUI {
namespace {

using BitmapFilter::Property;

// One filter of the GUI library's process-wide factory, as the description uses it.
class StandardFilter final : public IUIBitmapFilter {
public:
    // The filter must not be null, as the methods use it unchecked; create() below wraps only
    // filters it really got.
    explicit StandardFilter(SharedPointer<BitmapFilter::IFilter> filter) : filter(std::move(filter)) {}

    PropertyType propertyType(const std::string& name) const override
    {
        switch (filter->getPropertyType(name.c_str())) {
        case Property::kInteger: return PropertyType::Integer;
        case Property::kFloat: return PropertyType::Float;
        case Property::kObject: return PropertyType::Object;
        case Property::kRect: return PropertyType::Rect;
        case Property::kPoint: return PropertyType::Point;
        case Property::kColor: return PropertyType::Color;
        // Property types the description has no counterpart for end up as Unknown.
        default: return PropertyType::Unknown;
        }
    }
    bool setIntegerProperty(const std::string& name, int32_t value) override
    {
        return filter->setProperty(name.c_str(), Property::fromInteger(value));
    }
    bool setFloatProperty(const std::string& name, double value) override
    {
        return filter->setProperty(name.c_str(), Property::fromFloat(value));
    }
    bool setRectProperty(const std::string& name, const CRect& value) override
    {
        return filter->setProperty(name.c_str(), Property::fromRect(value));
    }
    bool setPointProperty(const std::string& name, const CPoint& value) override
    {
        return filter->setProperty(name.c_str(), Property::fromPoint(value));
    }
    bool setColorProperty(const std::string& name, const CColor& value) override
    {
        return filter->setProperty(name.c_str(), Property::fromColor(value));
    }
    SharedPointer<CBitmap> run(CBitmap* input) override
    {
        // The steps run in order and stop at the first failure: the input must be accepted before
        // the filter runs, and the output is fetched only after a successful run.
        if (!input || !filter->setProperty("InputBitmap", Property::fromObject(input)) || !filter->run(false))
            return nullptr;
        // An output object that is not a CBitmap gives null, the same answer as a failed run.
        return dynamic_cast<CBitmap*>(filter->getProperty("OutputBitmap").getObject());
    }
    void setMaxOutputPixels(uint64_t pixels) override
    {
        // The limit reaches only filters built on FilterBase; for others the call does nothing.
        if (auto* base = dynamic_cast<BitmapFilter::FilterBase*>(filter.get()))
            base->setMaxOutputPixels(pixels);
    }

private:
    SharedPointer<BitmapFilter::IFilter> filter;
};

class StandardFilterFactory final : public IUIBitmapFilterFactory {
public:
    std::unique_ptr<IUIBitmapFilter> create(const std::string& name) const override
    {
        auto filter = BitmapFilter::Factory::instance().create(name.c_str());
        if (!filter)
            return nullptr;
        return std::make_unique<StandardFilter>(std::move(filter));
    }
};

const StandardFilterFactory gStandardFactory;
const IUIBitmapFilterFactory* gFilterFactory = nullptr;

} // namespace

// Returns the factory installed before, or null for the built-in one, so a caller can put it back
// later. Only the pointer is kept, so the factory must outlive its time here.
const IUIBitmapFilterFactory* setUIBitmapFilterFactory(const IUIBitmapFilterFactory* factory)
{
    return std::exchange(gFilterFactory, factory);
}

// The GUI library's own filters unless a test installed others.
const IUIBitmapFilterFactory* getUIBitmapFilterFactory() { return gFilterFactory ? gFilterFactory : &gStandardFactory; }

} // namespace LYRGUI
