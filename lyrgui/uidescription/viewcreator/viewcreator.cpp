/*
 * Builds plain views and translates between their properties and the texts of a UI description.
 * applyAttributes goes from text to view and changes only what the attributes name, while
 * readAttributeValue goes back from view to text. listAttributeNames, attributeTypeOf and
 * valueRange describe the same set of names, so a new attribute has to be added to the list, the
 * type lookup and both directions. Three of the texts have no property of their own and are kept
 * on the view as keyed attributes, through storeText and readText.
 */
#include "lyrgui/uidescription/viewcreator/viewcreator.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// Storing and reading must use the same key, so applyAttributes and readAttributeValue share these
// constants.
constexpr CViewAttributeID kCustomViewName = makeViewAttributeID("uicv");
constexpr CViewAttributeID kSubControllerName = makeViewAttributeID("uisc");
constexpr CViewAttributeID kLabel = makeViewAttributeID("uilb");

// Stores the terminating zero as well, so "abc" takes 4 bytes and an empty text still takes 1.
void storeText(CView* view, CViewAttributeID id, const std::string& text)
{
    view->setAttribute(id, static_cast<uint32_t>(text.size() + 1), text.c_str());
}

// Answers false, with value untouched, only when the view has no such attribute. If the size is
// known but the bytes cannot be fetched, value is cleared and the answer is true.
bool readText(const CView* view, CViewAttributeID id, std::string& value)
{
    uint32_t size = 0;
    if (!view->getAttributeSize(id, size))
        return false;
    // One zero more than the stored size, so c_str() below ends inside the buffer even if the
    // stored bytes carry no terminator.
    std::string buffer(size + 1, '\0');
    uint32_t copied = 0;
    if (view->getAttribute(id, size, buffer.data(), copied))
        value = buffer.c_str();
    else
        value.clear();
    return true;
}

} // namespace

ViewCreator::ViewCreator()
{
    UIViewFactory::registerCreator(*this);
}

const char* ViewCreator::viewClassName() const
{
    return "CView";
}

const char* ViewCreator::baseClassName() const
{
    return nullptr;
}

const char* ViewCreator::displayName() const
{
    return "View";
}

CView* ViewCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CView(CRect(0, 0, 50, 50));
}

// Each attribute is optional: one that is absent leaves its property as it was. The only failure
// is a null view; a value that cannot be read is skipped without changing the result.
bool ViewCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
    if (!view)
        return false;
    const CRect& current = view->getViewRect();
    // Origin and size start from the view's present rectangle, so giving one keeps the other. A
    // view at (10, 20) to (60, 70) that gets only a size of 100 by 30 ends at (10, 20) to (110,
    // 50).
    CPoint origin(current.left, current.top);
    CPoint size(current.right - current.left, current.bottom - current.top);
    attributes.readPoint("origin", origin);
    attributes.readPoint("size", size);
    const CRect rect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
    // An unchanged rectangle is not set again, which also leaves a separately set mouse area
    // alone; a changed one resets the mouse area to the whole view.
    if (rect.left != current.left || rect.top != current.top || rect.right != current.right ||
        rect.bottom != current.bottom) {
        view->setViewRect(rect, false);
        view->setMouseableArea(rect);
    }

    CBitmap* bitmap = nullptr;
    if (textToBitmap(attributes.findValue("bitmap"), bitmap, description))
        view->setBackground(bitmap);
    // Cleared so that the background found above cannot carry over into the disabled background.
    bitmap = nullptr;
    if (textToBitmap(attributes.findValue("disabled-bitmap"), bitmap, description))
        view->setDisabledBackground(bitmap);

    bool flag = false;
    if (attributes.readBool("transparent", flag))
        view->setTransparency(flag);
    if (attributes.readBool("mouse-enabled", flag))
        view->setMouseEnabled(flag);
    if (attributes.readBool("wants-focus", flag))
        view->setWantsFocus(flag);

    // The words are searched for anywhere in the text, so their order and separators do not
    // matter: "right left" sets the left and right bits. The result replaces the old flags, and a
    // text with none of the words clears them all.
    if (const std::string* text = attributes.findValue("autosize")) {
        static constexpr std::pair<const char*, int32_t> kWords[] = {
            {"left", CView::kAutosizeLeft},     {"top", CView::kAutosizeTop},
            {"right", CView::kAutosizeRight},   {"bottom", CView::kAutosizeBottom},
            {"row", CView::kAutosizeRow},       {"column", CView::kAutosizeColumn},
        };
        int32_t flags = 0;
        for (const auto& [word, bit] : kWords)
            if (text->find(word) != std::string::npos)
                flags |= bit;
        view->setAutosizeFlags(flags);
    }

    // An empty tooltip is passed on as null, not as an empty text.
    if (const std::string* text = attributes.findValue("tooltip"))
        view->setTooltipText(text->empty() ? nullptr : text->c_str());
    if (const std::string* text = attributes.findValue("custom-view-name"))
        storeText(view, kCustomViewName, *text);
    if (const std::string* text = attributes.findValue("sub-controller"))
        storeText(view, kSubControllerName, *text);
    // An empty label removes the attribute, so reading it back then answers false; the two names
    // above are stored even when empty.
    if (const std::string* text = attributes.findValue("uidesc-label")) {
        if (text->empty())
            view->removeAttribute(kLabel);
        else
            storeText(view, kLabel, *text);
    }

    float alpha = 0.f;
    if (readFloat(attributes, "opacity", alpha))
        view->setAlpha(alpha);
    return true;
}

bool ViewCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.insert(names.end(), {"origin", "size", "opacity", "transparent", "mouse-enabled", "wants-focus",
                               "bitmap", "disabled-bitmap", "autosize", "tooltip", "custom-view-name",
                               "sub-controller", "uidesc-label"});
    return true;
}

AttributeValueType ViewCreator::attributeTypeOf(const std::string& name) const
{
    if (name == "origin" || name == "size")
        return Point;
    if (name == "opacity")
        return Float;
    if (name == "transparent" || name == "mouse-enabled" || name == "wants-focus")
        return Boolean;
    if (name == "bitmap" || name == "disabled-bitmap")
        return Bitmap;
    if (name == "autosize" || name == "tooltip" || name == "custom-view-name" || name == "sub-controller" ||
        name == "uidesc-label")
        return String;
    return Unknown;
}

// Writes the property as text in the form applyAttributes takes. An unknown name answers false,
// and so does a text attribute that the view does not carry.
bool ViewCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                     const IUIDescription* description) const
{
    if (!view)
        return false;
    const CRect& rect = view->getViewRect();
    if (name == "origin") {
        value = UIAttributes::pointToText(CPoint(rect.left, rect.top));
    } else if (name == "size") {
        // The size is derived from the edges: a rectangle from (10, 20) to (110, 50) gives 100 by
        // 30.
        value = UIAttributes::pointToText(CPoint(rect.right - rect.left, rect.bottom - rect.top));
    } else if (name == "opacity") {
        value = numberText(view->getAlpha());
    } else if (name == "transparent") {
        value = boolText(view->hasViewFlag(CView::kTransparencyEnabled));
    } else if (name == "mouse-enabled") {
        value = boolText(view->hasViewFlag(CView::kMouseEnabled));
    } else if (name == "wants-focus") {
        value = boolText(view->wantsFocus());
    } else if (name == "bitmap" || name == "disabled-bitmap") {
        const CBitmap* bitmap = name == "bitmap" ? view->getBackground() : view->getDisabledBackground();
        // A view without the bitmap gives an empty text and still answers true.
        if (bitmap)
            bitmapToText(bitmap, value, description);
        else
            value.clear();
    } else if (name == "autosize") {
        // Each word brings its own trailing space as separator, so the left and top bits together
        // give "left top ", which the word search in applyAttributes accepts.
        static constexpr std::pair<const char*, int32_t> kWords[] = {
            {"left ", CView::kAutosizeLeft},     {"right ", CView::kAutosizeRight},
            {"top ", CView::kAutosizeTop},       {"bottom ", CView::kAutosizeBottom},
            {"row ", CView::kAutosizeRow},       {"column ", CView::kAutosizeColumn},
        };
        const int32_t flags = view->getAutosizeFlags();
        std::string words;
        for (const auto& [word, bit] : kWords)
            if (flags & bit)
                words += word;
        if (!words.empty())
            value = words;
    } else if (name == "tooltip") {
        return readText(view, ViewAttribute::kTooltip, value);
    } else if (name == "custom-view-name") {
        return readText(view, kCustomViewName, value);
    } else if (name == "sub-controller") {
        return readText(view, kSubControllerName, value);
    } else if (name == "uidesc-label") {
        return readText(view, kLabel, value);
    } else {
        return false;
    }
    return true;
}

// Opacity is the only attribute with a range; for other names the outputs stay untouched.
bool ViewCreator::valueRange(const std::string& name, double& minimum, double& maximum) const
{
    if (name != "opacity")
        return false;
    minimum = 0.;
    maximum = 1.;
    return true;
}

} // namespace LYRGUI::UIViewCreator
