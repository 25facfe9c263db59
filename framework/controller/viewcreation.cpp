/*
 * Answers every view request with an empty pointer, whatever the name.
 */
#include "framework/controller/viewcreation.h"

namespace LYR3::Controller {

InterfacePtr<IPlugView> createFrameworkView(StringView) {
    return {};
}

} // namespace LYR3::Controller
