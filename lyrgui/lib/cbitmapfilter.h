#pragma once
// Bitmap filters: small image-processing objects made by name from one process-wide
// factory, given an "InputBitmap" and other named, typed properties, and run; the
// result is then the property "OutputBitmap".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class CBitmap;

namespace BitmapFilter {

// A typed value that owns what it holds: copies duplicate it (an object gets one
// more reference), moves leave the source empty.
class Property {
public:
    enum Type : int32_t {
        kNotFound = 0,
        kInteger = 1,
        kFloat = 2,
        kObject = 3,
        kRect = 4,
        kPoint = 5,
        kColor = 6,
        kTransformMatrix = 7,
    };

    // A bare type holds no value (the readers then give a zero value).
    explicit Property(Type type = kNotFound);
    Property(const Property& other) = default;
    Property(Property&& other) noexcept;
    Property& operator=(const Property& other) = default;
    Property& operator=(Property&& other) noexcept;
    ~Property() noexcept = default;

    static Property fromInteger(int32_t value);
    static Property fromFloat(double value);
    static Property fromObject(IReference* object);
    static Property fromRect(const CRect& value);
    static Property fromPoint(const CPoint& value);
    static Property fromColor(const CColor& value);
    static Property fromTransform(const AffineMatrix& value);

    Type getType() const { return type; }
    // Each reports the wrong type and then answers a zero value.
    int32_t getInteger() const;
    double getFloat() const;
    IReference* getObject() const;
    CRect getRect() const;
    CPoint getPoint() const;
    CColor getColor() const;
    AffineMatrix getTransform() const;

private:
    using Value = std::variant<std::monostate, int32_t, double, SharedPointer<IReference>, CRect,
                               CPoint, CColor, AffineMatrix>;
    template <class T>
    T read(Type expected, const char* condition) const;

    Type type;
    Value value;
};

class IFilter : public PlainReferenceCounted {
public:
    virtual bool run(bool replaceInputBitmap = false) = 0;
    virtual const char* getDescription() const = 0;
    // Only a declared name with a property of the same type; the value is handed over.
    virtual bool setProperty(const char* name, Property&& property) = 0;
    // The same, copying the value.
    virtual bool setProperty(const char* name, const Property& property) = 0;
    // An empty property (type kNotFound) for an unknown name.
    virtual const Property& getProperty(const char* name) const = 0;
    virtual uint32_t getNumProperties() const = 0;
    // In byte order of the names; null past the end.
    virtual const char* getPropertyName(uint32_t index) const = 0;
    virtual Property::Type getPropertyType(const char* name) const = 0;
    virtual Property::Type getPropertyType(uint32_t index) const = 0;
};

// Everything but run: a description and the declared properties, by name.
class FilterBase : public IFilter {
public:
    const char* getDescription() const override { return description.c_str(); }
    bool setProperty(const char* name, Property&& property) override;
    bool setProperty(const char* name, const Property& property) override;
    const Property& getProperty(const char* name) const override;
    uint32_t getNumProperties() const override;
    const char* getPropertyName(uint32_t index) const override;
    Property::Type getPropertyType(const char* name) const override;
    Property::Type getPropertyType(uint32_t index) const override;

    // The most pixels a new output bitmap may have: a run that would make a larger one
    // fails before making it. No bound unless one is set.
    void setMaxOutputPixels(uint64_t pixels) { maxOutputPixels = pixels; }
    uint64_t getMaxOutputPixels() const { return maxOutputPixels; }

protected:
    // Null counts as empty.
    explicit FilterBase(const char* description);
    // Whether a new output of width x height pixels is within the bound.
    bool outputFits(uint64_t width, uint64_t height) const;
    // A name is declared once; later declarations are refused.
    bool registerProperty(const char* name, Property&& defaultProperty);
    // The result of a successful run: added as "OutputBitmap" the first time.
    void storeOutputBitmap(CBitmap* bitmap);

private:
    const Property* find(const char* name) const;

    std::string description;
    std::map<std::string, Property> properties;
    uint64_t maxOutputPixels{UINT64_MAX};
};

// The "InputBitmap" property's object as a bitmap, or null.
CBitmap* getInputBitmap(const FilterBase& filter);

// The process-wide map from filter names to creation functions, holding the six
// standard filters from its first use.
class Factory {
public:
    using CreateFunction = std::function<SharedPointer<IFilter>()>;

    static Factory& instance();

    // Null for a name that is not registered.
    SharedPointer<IFilter> create(const char* name) const;
    // Adds the name or replaces its function.
    bool registerFilter(const char* name, CreateFunction function);
    bool unregisterFilter(const char* name);
    uint32_t getNumFilters() const;
    // In byte order of the names; null past the end.
    const char* getFilterName(uint32_t index) const;

private:
    Factory() = default;
    std::map<std::string, CreateFunction> filters;
};

namespace Standard {

// A filter made of one function applied to every pixel, premultiplied.
class SimpleFilter : public FilterBase {
public:
    using PixelFunction = void (*)(CColor& color, SimpleFilter& filter);

    bool run(bool replaceInputBitmap) override;

protected:
    SimpleFilter(const char* description, PixelFunction function);

private:
    PixelFunction function;
};

} // namespace Standard
} // namespace BitmapFilter
} // namespace LYRGUI
