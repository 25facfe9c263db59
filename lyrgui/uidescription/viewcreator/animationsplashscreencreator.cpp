#include "lyrgui/uidescription/viewcreator/animationsplashscreencreator.h"

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/controls/csplashscreen.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"splash-bitmap", Bitmap},     {"splash-origin", Point},     {"splash-size", Point},
    {"animation-index", Integer}, {"animation-time", Integer},
};

} // namespace

CView* AnimationSplashScreenCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CAnimationSplashScreen(CRect(), -1, nullptr, nullptr);
}

bool AnimationSplashScreenCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                                   const IUIDescription* description) const
{
    auto* splash = dynamic_cast<CAnimationSplashScreen*>(view);
    if (!splash)
        return false;
    if (CBitmap* bitmap = nullptr; textToBitmap(attributes.findValue("splash-bitmap"), bitmap, description))
        splash->setSplashBitmap(bitmap);
    if (CPoint origin; attributes.readPoint("splash-origin", origin)) {
        const CRect rect = splash->getSplashRect();
        splash->setSplashRect(CRect(origin.x, origin.y, rect.right - rect.left + origin.x,
                                    rect.bottom - rect.top + origin.y));
    }
    if (CPoint size; attributes.readPoint("splash-size", size)) {
        const CRect rect = splash->getSplashRect();
        splash->setSplashRect(CRect(rect.left, rect.top, rect.left + size.x, rect.top + size.y));
    }
    int32_t number = 0;
    if (attributes.readInteger("animation-index", number))
        splash->setAnimationIndex(static_cast<uint32_t>(number));
    if (attributes.readInteger("animation-time", number))
        splash->setAnimationTime(static_cast<uint32_t>(number));
    return true;
}

bool AnimationSplashScreenCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType AnimationSplashScreenCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool AnimationSplashScreenCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                      const IUIDescription* description) const
{
    auto* splash = dynamic_cast<CAnimationSplashScreen*>(view);
    if (!splash)
        return false;
    const CRect rect = splash->getSplashRect();
    if (name == "splash-bitmap") {
        if (CBitmap* bitmap = splash->getSplashBitmap())
            bitmapToText(bitmap, value, description);
        else
            value.clear();
    } else if (name == "splash-origin") {
        value = UIAttributes::pointToText(CPoint(rect.left, rect.top));
    } else if (name == "splash-size") {
        value = UIAttributes::pointToText(CPoint(rect.right - rect.left, rect.bottom - rect.top));
    } else if (name == "animation-index") {
        // Read as signed 32-bit numbers, so they read back as such.
        value = std::to_string(static_cast<int32_t>(splash->getAnimationIndex()));
    } else if (name == "animation-time") {
        value = std::to_string(static_cast<int32_t>(splash->getAnimationTime()));
    } else {
        return false;
    }
    return true;
}

} // namespace LYRGUI::UIViewCreator
