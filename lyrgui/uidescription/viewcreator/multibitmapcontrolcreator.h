#pragma once
// The part of every creator whose control shows one sub-image of a bitmap strip: the
// height of one image and the number of images. Creators that use it without
// deriving call its pieces directly.
#include "lyrgui/uidescription/iviewcreator.h"

namespace LYRGUI::UIViewCreator {

class MultiBitmapControlCreator : public ViewCreatorAdapter {
public:
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;

    // False for a view without the multi-bitmap side.
    static bool applyPart(CView* view, const UIAttributes& attributes);
    static void listPart(std::vector<std::string>& names);
    static AttributeValueType typeOfPart(const std::string& name);
    static bool readPart(CView* view, const std::string& name, std::string& value);
};

} // namespace LYRGUI::UIViewCreator
