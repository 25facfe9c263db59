#pragma once
// The view-switch controller of a UI description: the view of an index is built from
// the index's template, and the page shown follows the value of the control of a
// given tag, whose range is divided into equal parts, one a name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"

namespace LYRGUI {

class CControl;
class CFrame;
class IController;
class IUIDescription;

namespace Detail {
struct BuildOrigin;
}

class UIDescriptionViewSwitchController : public CBaseObject,
                                          public IViewSwitchController,
                                          public IControlListener {
public:
    // Installs itself as the container's controller; the container takes over the
    // new object's reference. Neither description nor controller is owned.
    UIDescriptionViewSwitchController(UIViewSwitchContainer* container,
                                      const IUIDescription* description, IController* uiController);
    ~UIDescriptionViewSwitchController() noexcept override;
    UIDescriptionViewSwitchController(const UIDescriptionViewSwitchController&) = delete;
    UIDescriptionViewSwitchController& operator=(const UIDescriptionViewSwitchController&) = delete;

    // The names separated by ','; null leaves none. The text is kept as it is and a
    // name found in it when its page is built, so that a long list costs its text.
    void setTemplateNames(const char* text);
    void templateNamesText(std::string& text) const;
    std::vector<std::string> templateNames() const;
    size_t templateNameCount() const { return nameCount; }

    void setSwitchControlTag(int32_t tag) { switchControlTag = tag; }
    int32_t getSwitchControlTag() const { return switchControlTag; }
    int32_t getCurrentIndex() const { return currentIndex; }
    const IUIDescription* getDescription() const { return description; }

    // Set by the build of the description that made the container: the pages are
    // built as part of that build.
    void setBuildOrigin(std::shared_ptr<const Detail::BuildOrigin> origin);

    // IViewSwitchController
    CView* createViewForIndex(int32_t index) override;
    void switchContainerAttached() override;
    void switchContainerRemoved() override;

    // IControlListener
    void onValueChanged(CControl* control) override;

private:
    class SwitchControlSearches;
    static std::shared_ptr<SwitchControlSearches> sharedSearches(CFrame& frame);
    void forgetSwitchControl();

    const IUIDescription* description;
    IController* uiController;
    int32_t switchControlTag{-1};
    int32_t currentIndex{-1};
    CControl* switchControl{nullptr};
    std::string namesText;
    size_t nameCount{0};
    std::shared_ptr<const Detail::BuildOrigin> buildOrigin;
    // Held while the container is attached to a frame.
    std::shared_ptr<SwitchControlSearches> searches;
};

} // namespace LYRGUI
