#pragma once
// What view creators and controllers see of a UI description: resources and names in
// both directions, control tags, listeners, variables, name lists and the view
// factory. A missing name answers null, false or -1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lyrgui/lib/ccolor.h"

namespace LYRGUI {

class CView;
class CBitmap;
class CFontDesc;
class CGradient;
class IControlListener;
class IController;
class IViewFactory;

// Each entry points at the "name" text of a description entry; valid while the
// entry exists and keeps its name.
using UIDescriptionNameList = std::vector<const std::string*>;

class IUIDescription {
public:
    virtual ~IUIDescription() noexcept = default;

    // The caller owns the new view.
    virtual CView* createView(std::string_view templateName, IController* controller) const = 0;
    // Bitmaps, fonts and gradients stay held by their entries.
    virtual CBitmap* bitmapByName(std::string_view name) const = 0;
    virtual CFontDesc* fontByName(std::string_view name) const = 0;
    // An entry's colour, else the name read as "#rrggbb" or "#rrggbbaa".
    virtual bool colorByName(std::string_view name, CColor& color) const = 0;
    virtual CGradient* gradientByName(std::string_view name) const = 0;
    virtual int32_t controlTagByName(std::string_view name) const = 0;
    virtual IControlListener* controlListenerByName(std::string_view name) const = 0;
    virtual IController* controller() const = 0;

    // The entry's own "name" text, or null.
    virtual const char* nameOfColor(const CColor& color) const = 0;
    virtual const char* nameOfFont(const CFontDesc* font) const = 0;
    virtual const char* nameOfBitmap(const CBitmap* bitmap) const = 0;
    virtual const char* nameOfGradient(const CGradient* gradient) const = 0;
    virtual const char* nameOfControlTag(int32_t tag) const = 0;

    virtual bool variableText(std::string_view name, std::string& text) const = 0;
    virtual bool variableNumber(std::string_view name, double& number) const = 0;

    // Append to what the list holds.
    virtual void collectTemplateNames(UIDescriptionNameList& names) const = 0;
    virtual void collectColorNames(UIDescriptionNameList& names) const = 0;
    virtual void collectFontNames(UIDescriptionNameList& names) const = 0;
    virtual void collectBitmapNames(UIDescriptionNameList& names) const = 0;
    virtual void collectGradientNames(UIDescriptionNameList& names) const = 0;
    virtual void collectControlTagNames(UIDescriptionNameList& names) const = 0;

    virtual const IViewFactory* viewFactory() const = 0;
};

} // namespace LYRGUI
