#include "lyrgui/uidescription/viewcreator/viewcontainercreator.h"

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

const ListTexts& drawStyleTexts()
{
    static const ListTexts texts{"stroked", "filled", "filled and stroked"};
    return texts;
}

} // namespace

ViewContainerCreator::ViewContainerCreator()
{
    UIViewFactory::registerCreator(*this);
}

const char* ViewContainerCreator::viewClassName() const
{
    return "CViewContainer";
}

const char* ViewContainerCreator::baseClassName() const
{
    return "CView";
}

const char* ViewContainerCreator::displayName() const
{
    return "View Container";
}

CView* ViewContainerCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CViewContainer(CRect(0, 0, 100, 100));
}

bool ViewContainerCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                           const IUIDescription* description) const
{
    CViewContainer* container = view ? view->asViewContainer() : nullptr;
    if (!container)
        return false;
    CColor color;
    if (textToColor(attributes.findValue("background-color"), color, description))
        container->setBackgroundColor(color);
    if (const int32_t index = listIndexOf(drawStyleTexts(), attributes.findValue("background-color-draw-style"));
        index >= 0)
        container->setBackgroundColorDrawStyle(index);
    return true;
}

bool ViewContainerCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.insert(names.end(), {"background-color", "background-color-draw-style"});
    return true;
}

AttributeValueType ViewContainerCreator::attributeTypeOf(const std::string& name) const
{
    if (name == "background-color")
        return Color;
    if (name == "background-color-draw-style")
        return List;
    return Unknown;
}

bool ViewContainerCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                              const IUIDescription* description) const
{
    CViewContainer* container = view ? view->asViewContainer() : nullptr;
    if (!container)
        return false;
    if (name == "background-color")
        return colorToText(container->getBackgroundColor(), value, description);
    if (name == "background-color-draw-style") {
        return listTextAt(drawStyleTexts(), container->getBackgroundColorDrawStyle(), value);
    }
    return false;
}

bool ViewContainerCreator::listPossibleValues(const std::string& name,
                                              std::vector<const std::string*>& values) const
{
    if (name != "background-color-draw-style")
        return false;
    appendListTexts(drawStyleTexts(), values);
    return true;
}

} // namespace LYRGUI::UIViewCreator
