#include "lyrgui/uidescription/viewcreator/splitviewcreator.h"

#include "lyrgui/lib/csplitview.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"orientation", List},
    {"resize-method", List},
    {"separator-width", Integer},
};

const ListTexts& resizeMethodTexts()
{
    static const ListTexts texts{"first", "second", "last", "all"};
    return texts;
}

} // namespace

CView* SplitViewCreator::create(const UIAttributes&, const IUIDescription*) const
{
    auto* splitView = new CSplitView(CRect(0, 0, 100, 100), CSplitView::kHorizontal, 10.);
    splitView->setResizeMethod(CSplitView::kResizeLastView);
    return splitView;
}

bool SplitViewCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* splitView = dynamic_cast<CSplitView*>(view);
    if (!splitView)
        return false;
    if (int32_t width = 0; attributes.readInteger("separator-width", width))
        splitView->setSeparatorWidth(width);
    if (const std::string* text = attributes.findValue("orientation"))
        splitView->setStyle(*text == "horizontal" ? CSplitView::kHorizontal : CSplitView::kVertical);
    if (const int32_t index = listIndexOf(resizeMethodTexts(), attributes.findValue("resize-method")); index >= 0)
        splitView->setResizeMethod(index);
    return true;
}

bool SplitViewCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType SplitViewCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool SplitViewCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                          const IUIDescription*) const
{
    auto* splitView = dynamic_cast<CSplitView*>(view);
    if (!splitView)
        return false;
    if (name == "orientation")
        value = splitView->getStyle() == CSplitView::kHorizontal ? "horizontal" : "vertical";
    else if (name == "resize-method")
        return listTextAt(resizeMethodTexts(), splitView->getResizeMethod(), value);
    else if (name == "separator-width")
        value = truncatedText(splitView->getSeparatorWidth());
    else
        return false;
    return true;
}

bool SplitViewCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    if (name == "orientation")
        return collectSharedListValues(name, values);
    if (name != "resize-method")
        return false;
    appendListTexts(resizeMethodTexts(), values);
    return true;
}

} // namespace LYRGUI::UIViewCreator
