#pragma once
// A view creator makes one view class and applies the attributes that belong to
// it; it names the class its own builds on, whose creator applies next.
#include <cstdint>
#include <string>
#include <vector>

namespace LYRGUI {

class CView;
class IUIDescription;
class UIAttributes;

enum AttributeValueType : int32_t {
    Unknown = 0,
    Boolean = 1,
    Integer = 2,
    Float = 3,
    String = 4,
    Color = 5,
    Font = 6,
    Bitmap = 7,
    Point = 8,
    Rect = 9,
    Tag = 10,
    List = 11,
    Gradient = 12,
};

class IViewCreator {
public:
    virtual ~IViewCreator() noexcept = default;
    // The registry key; views keep a pointer to this text, so it lives as long as
    // the creator.
    virtual const char* viewClassName() const = 0;
    // Null ends the chain.
    virtual const char* baseClassName() const = 0;
    // A new view with the class's defaults (one reference for the caller), or null.
    virtual CView* create(const UIAttributes& attributes, const IUIDescription* description) const = 0;
    // False, changing nothing, for a view not of this class.
    virtual bool applyAttributes(CView* view, const UIAttributes& attributes,
                                 const IUIDescription* description) const = 0;
    virtual bool listAttributeNames(std::vector<std::string>& names) const = 0;
    virtual AttributeValueType attributeTypeOf(const std::string& name) const = 0;
    virtual bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                                    const IUIDescription* description) const = 0;
    // The texts live as long as the library.
    virtual bool listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const = 0;
    virtual bool valueRange(const std::string& name, double& minimum, double& maximum) const = 0;
    virtual const char* displayName() const = 0;
};

class ViewCreatorAdapter : public IViewCreator {
public:
    bool applyAttributes(CView*, const UIAttributes&, const IUIDescription*) const override { return true; }
    bool listAttributeNames(std::vector<std::string>&) const override { return true; }
    AttributeValueType attributeTypeOf(const std::string&) const override { return Unknown; }
    bool readAttributeValue(CView*, const std::string&, std::string&, const IUIDescription*) const override
    {
        return false;
    }
    bool listPossibleValues(const std::string&, std::vector<const std::string*>&) const override { return false; }
    bool valueRange(const std::string&, double&, double&) const override { return false; }
    const char* displayName() const override { return viewClassName(); }
};

} // namespace LYRGUI
