#include "lyrgui/lib/cbitmapfilter.h"

#include <utility>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "lyrgui/lib/cbitmappixelaccess.h"

namespace LYRGUI::BitmapFilter {
namespace {

constexpr const char* kInputBitmap = "InputBitmap";
constexpr const char* kOutputBitmap = "OutputBitmap";

} // namespace

// --- Property ---

Property::Property(Type type) : type(type) {}

Property::Property(Property&& other) noexcept
    : type(std::exchange(other.type, kNotFound)), value(std::exchange(other.value, Value()))
{
}

Property& Property::operator=(Property&& other) noexcept
{
    if (this != &other) {
        type = std::exchange(other.type, kNotFound);
        value = std::exchange(other.value, Value());
    }
    return *this;
}

Property Property::fromInteger(int32_t v)
{
    Property p(kInteger);
    p.value = v;
    return p;
}

Property Property::fromFloat(double v)
{
    Property p(kFloat);
    p.value = v;
    return p;
}

Property Property::fromObject(IReference* object)
{
    Property p(kObject);
    p.value = SharedPointer<IReference>(object);
    return p;
}

Property Property::fromRect(const CRect& v)
{
    Property p(kRect);
    p.value = v;
    return p;
}

Property Property::fromPoint(const CPoint& v)
{
    Property p(kPoint);
    p.value = v;
    return p;
}

Property Property::fromColor(const CColor& v)
{
    Property p(kColor);
    p.value = v;
    return p;
}

Property Property::fromTransform(const AffineMatrix& v)
{
    Property p(kTransformMatrix);
    p.value = v;
    return p;
}

template <class T>
T Property::read(Type expected, const char* condition) const
{
    if (type != expected)
        reportAssertion("lyrgui/lib/cbitmapfilter", LYRGUI_STRINGIFY(__LINE__), condition, nullptr);
    if (const T* v = std::get_if<T>(&value))
        return *v;
    return T();
}

int32_t Property::getInteger() const { return read<int32_t>(kInteger, "type == kInteger"); }
double Property::getFloat() const { return read<double>(kFloat, "type == kFloat"); }
IReference* Property::getObject() const
{
    return read<SharedPointer<IReference>>(kObject, "type == kObject").get();
}
CRect Property::getRect() const { return read<CRect>(kRect, "type == kRect"); }
CPoint Property::getPoint() const { return read<CPoint>(kPoint, "type == kPoint"); }
CColor Property::getColor() const { return read<CColor>(kColor, "type == kColor"); }
AffineMatrix Property::getTransform() const
{
    return read<AffineMatrix>(kTransformMatrix, "type == kTransformMatrix");
}

// --- FilterBase ---

FilterBase::FilterBase(const char* description) : description(description ? description : "") {}

const Property* FilterBase::find(const char* name) const
{
    if (!name)
        return nullptr;
    const auto it = properties.find(name);
    return it == properties.end() ? nullptr : &it->second;
}

bool FilterBase::setProperty(const char* name, Property&& property)
{
    auto* stored = const_cast<Property*>(find(name));
    if (!stored || stored->getType() != property.getType())
        return false;
    *stored = std::move(property);
    return true;
}

bool FilterBase::setProperty(const char* name, const Property& property)
{
    auto* stored = const_cast<Property*>(find(name));
    if (!stored || stored->getType() != property.getType())
        return false;
    *stored = property;
    return true;
}

const Property& FilterBase::getProperty(const char* name) const
{
    static const Property empty;
    const Property* p = find(name);
    return p ? *p : empty;
}

uint32_t FilterBase::getNumProperties() const { return static_cast<uint32_t>(properties.size()); }

const char* FilterBase::getPropertyName(uint32_t index) const
{
    if (index >= properties.size())
        return nullptr;
    return std::next(properties.begin(), index)->first.c_str();
}

Property::Type FilterBase::getPropertyType(const char* name) const
{
    const Property* p = find(name);
    return p ? p->getType() : Property::kNotFound;
}

Property::Type FilterBase::getPropertyType(uint32_t index) const
{
    if (index >= properties.size())
        return Property::kNotFound;
    return std::next(properties.begin(), index)->second.getType();
}

bool FilterBase::registerProperty(const char* name, Property&& defaultProperty)
{
    if (!name)
        return false;
    return properties.emplace(name, std::move(defaultProperty)).second;
}

bool FilterBase::outputFits(uint64_t width, uint64_t height) const
{
    // Sides of 32 bits at most: the product cannot wrap.
    return width <= UINT32_MAX && height <= UINT32_MAX && width * height <= maxOutputPixels;
}

void FilterBase::storeOutputBitmap(CBitmap* bitmap)
{
    auto property = Property::fromObject(bitmap);
    if (!setProperty(kOutputBitmap, property))
        registerProperty(kOutputBitmap, std::move(property));
}

CBitmap* getInputBitmap(const FilterBase& filter)
{
    const Property& p = filter.getProperty(kInputBitmap);
    if (p.getType() != Property::kObject)
        return nullptr;
    return dynamic_cast<CBitmap*>(p.getObject());
}

// --- Factory ---

Factory& Factory::instance()
{
    static Factory factory;
    static const bool filled = [] {
        using namespace Standard;
        factory.registerFilter(kBoxBlurName, [] { return adoptNew<BoxBlur>(); });
        factory.registerFilter(kSetColorName, [] { return adoptNew<SetColor>(); });
        factory.registerFilter(kGrayscaleName, [] { return adoptNew<Grayscale>(); });
        factory.registerFilter(kReplaceColorName, [] { return adoptNew<ReplaceColor>(); });
        factory.registerFilter(kScaleBiliniearName, [] { return adoptNew<ScaleBiliniear>(); });
        factory.registerFilter(kScaleLinearName, [] { return adoptNew<ScaleLinear>(); });
        return true;
    }();
    (void)filled;
    return factory;
}

SharedPointer<IFilter> Factory::create(const char* name) const
{
    if (!name)
        return nullptr;
    const auto it = filters.find(name);
    if (it == filters.end() || !it->second)
        return nullptr;
    return it->second();
}

bool Factory::registerFilter(const char* name, CreateFunction function)
{
    if (!name)
        return false;
    filters[name] = std::move(function);
    return true;
}

bool Factory::unregisterFilter(const char* name)
{
    return name && filters.erase(name) != 0;
}

uint32_t Factory::getNumFilters() const { return static_cast<uint32_t>(filters.size()); }

const char* Factory::getFilterName(uint32_t index) const
{
    if (index >= filters.size())
        return nullptr;
    return std::next(filters.begin(), index)->first.c_str();
}

// --- SimpleFilter ---

namespace Standard {

SimpleFilter::SimpleFilter(const char* description, PixelFunction function)
    : FilterBase(description), function(function)
{
    registerProperty(kInputBitmap, Property(Property::kObject));
}

bool SimpleFilter::run(bool replaceInputBitmap)
{
    CBitmap* input = getInputBitmap(*this);
    if (!input)
        return false;
    auto inputAccess = CBitmapPixelAccess::create(input, true);
    if (!inputAccess)
        return false;
    SharedPointer<CBitmap> output(input);
    SharedPointer<CBitmapPixelAccess> outputAccess = inputAccess;
    if (!replaceInputBitmap) {
        if (!outputFits(inputAccess->getBitmapWidth(), inputAccess->getBitmapHeight()))
            return false;
        output = makeBitmapLike(*input);
        outputAccess = output ? CBitmapPixelAccess::create(output, true) : nullptr;
        if (!outputAccess || outputAccess->getBitmapWidth() != inputAccess->getBitmapWidth() ||
            outputAccess->getBitmapHeight() != inputAccess->getBitmapHeight())
            return false;
    }
    const bool separate = outputAccess.get() != inputAccess.get();
    CColor color;
    do {
        inputAccess->getColor(color);
        if (function)
            function(color, *this);
        outputAccess->setColor(color);
        if (separate)
            ++*outputAccess;
    } while (++*inputAccess);
    inputAccess = nullptr;
    outputAccess = nullptr;
    storeOutputBitmap(output);
    return true;
}

} // namespace Standard
} // namespace LYRGUI::BitmapFilter
