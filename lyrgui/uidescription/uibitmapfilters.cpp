#include "lyrgui/uidescription/uibitmapfilters.h"

#include <utility>

namespace LYRGUI {
namespace {

const IUIBitmapFilterFactory* gFilterFactory = nullptr;

} // namespace

const IUIBitmapFilterFactory* setUIBitmapFilterFactory(const IUIBitmapFilterFactory* factory)
{
    return std::exchange(gFilterFactory, factory);
}

const IUIBitmapFilterFactory* getUIBitmapFilterFactory() { return gFilterFactory; }

} // namespace LYRGUI
