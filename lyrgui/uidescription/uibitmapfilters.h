#pragma once
// The bitmap filters that a bitmap entry's "filter" children name, as the
// description uses them: a factory by name, typed properties, and one run from an
// input bitmap to an output bitmap. The GUI library's filter factory serves unless
// another is installed.
#include <cstdint>
#include <memory>
#include <string>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {

class IUIBitmapFilter {
public:
    enum class PropertyType : int32_t {
        Unknown = 0,
        Integer = 1,
        Float = 2,
        Object = 3,
        Rect = 4,
        Point = 5,
        Color = 6,
    };

    virtual ~IUIBitmapFilter() noexcept = default;
    virtual PropertyType propertyType(const std::string& name) const = 0;
    virtual bool setIntegerProperty(const std::string& name, int32_t value) = 0;
    virtual bool setFloatProperty(const std::string& name, double value) = 0;
    virtual bool setRectProperty(const std::string& name, const CRect& value) = 0;
    virtual bool setPointProperty(const std::string& name, const CPoint& value) = 0;
    virtual bool setColorProperty(const std::string& name, const CColor& value) = 0;
    // Runs over the input ("InputBitmap"); the result ("OutputBitmap"), or null when
    // the run fails or gives none.
    virtual SharedPointer<CBitmap> run(CBitmap* input) = 0;
    // The most pixels the next run's output may have; a filter that can tell before
    // making it refuses a larger one. The description drops a larger one anyway.
    virtual void setMaxOutputPixels(uint64_t pixels) { (void)pixels; }
};

class IUIBitmapFilterFactory {
public:
    virtual ~IUIBitmapFilterFactory() noexcept = default;
    // Null for a name the factory does not know.
    virtual std::unique_ptr<IUIBitmapFilter> create(const std::string& name) const = 0;
};

// Not owned; answers the factory installed before (null: none, the library's serves).
const IUIBitmapFilterFactory* setUIBitmapFilterFactory(const IUIBitmapFilterFactory* factory);
const IUIBitmapFilterFactory* getUIBitmapFilterFactory();

} // namespace LYRGUI
