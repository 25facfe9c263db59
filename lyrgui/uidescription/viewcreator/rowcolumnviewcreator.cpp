#include "lyrgui/uidescription/viewcreator/rowcolumnviewcreator.h"

#include "lyrgui/lib/crowcolumnview.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"row-style", Boolean},
    {"spacing", Integer},
    {"margin", Rect},
    {"equal-size-layout", List},
    {"hide-clipped-subviews", Boolean},
    {"animate-view-resizing", Boolean},
    {"view-resize-animation-time", Integer},
};

const ListTexts& layoutTexts()
{
    static const ListTexts texts{"left-top",    "center",      "right-bottom",  "stretch",     "top-left",
                                 "top-center",  "top-right",   "middle-left",   "middle-center", "middle-right",
                                 "bottom-left", "bottom-center", "bottom-right"};
    return texts;
}

} // namespace

CView* RowColumnViewCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CRowColumnView(CRect(0, 0, 100, 100), CRowColumnView::kRowStyle, CRowColumnView::kLeftTopEqualy, 0.,
                              CRect());
}

bool RowColumnViewCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                           const IUIDescription*) const
{
    auto* rowColumn = dynamic_cast<CRowColumnView*>(view);
    if (!rowColumn)
        return false;
    if (const std::string* text = attributes.findValue("row-style"))
        rowColumn->setStyle(*text == "true" ? CRowColumnView::kRowStyle : CRowColumnView::kColumnStyle);
    if (double spacing = 0.; attributes.readDouble("spacing", spacing))
        rowColumn->setSpacing(spacing);
    if (CRect margin; attributes.readRect("margin", margin))
        rowColumn->setMargin(margin);
    if (const std::string* text = attributes.findValue("animate-view-resizing"))
        rowColumn->setAnimateViewResizing(*text == "true");
    if (const std::string* text = attributes.findValue("hide-clipped-subviews"))
        rowColumn->setHideClippedSubviews(*text == "true");
    if (const int32_t index = listIndexOf(layoutTexts(), attributes.findValue("equal-size-layout")); index >= 0)
        rowColumn->setLayoutStyle(index);
    if (const std::string* text = attributes.findValue("view-resize-animation-time")) {
        int32_t time = 0;
        readLong32(text, time);
        rowColumn->setViewResizeAnimationTime(static_cast<uint32_t>(time));
    }
    return true;
}

bool RowColumnViewCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType RowColumnViewCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool RowColumnViewCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                              const IUIDescription*) const
{
    auto* rowColumn = dynamic_cast<CRowColumnView*>(view);
    if (!rowColumn)
        return false;
    if (name == "row-style")
        value = boolText(rowColumn->getStyle() == CRowColumnView::kRowStyle);
    else if (name == "spacing")
        value = truncatedText(rowColumn->getSpacing());
    else if (name == "margin")
        value = UIAttributes::rectToText(rowColumn->getMargin());
    else if (name == "equal-size-layout")
        return listTextAt(layoutTexts(), rowColumn->getLayoutStyle(), value);
    else if (name == "hide-clipped-subviews")
        value = boolText(rowColumn->isHideClippedSubviews());
    else if (name == "animate-view-resizing")
        value = boolText(rowColumn->isAnimateViewResizing());
    else if (name == "view-resize-animation-time")
        // Read as a signed 32-bit number, so it reads back as one.
        value = std::to_string(static_cast<int32_t>(rowColumn->getViewResizeAnimationTime()));
    else
        return false;
    return true;
}

bool RowColumnViewCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    if (name != "equal-size-layout")
        return false;
    appendListTexts(layoutTexts(), values);
    return true;
}

} // namespace LYRGUI::UIViewCreator
