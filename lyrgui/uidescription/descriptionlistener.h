#pragma once
// What a UI description tells its listeners after each edit of an entry kind, and
// before it is saved.
namespace LYRGUI {

class UIDescription;

class DescriptionListener {
public:
    virtual ~DescriptionListener() noexcept = default;
    virtual void onControlTagsChanged(UIDescription* description) { (void)description; }
    virtual void onColorsChanged(UIDescription* description) { (void)description; }
    virtual void onFontsChanged(UIDescription* description) { (void)description; }
    virtual void onBitmapsChanged(UIDescription* description) { (void)description; }
    virtual void onGradientsChanged(UIDescription* description) { (void)description; }
    virtual void beforeSave(UIDescription* description) { (void)description; }
};

} // namespace LYRGUI
