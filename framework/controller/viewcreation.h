#pragma once
// The frame's answer to a view request that the effect's controller leaves to it.
// Until editor hosting exists there is no view for any name.
#include "framework/base/interfaceptr.h"
#include "framework/base/stringview.h"
#include "framework/interfaces/iplugview.h"

namespace LYR3::Controller {

InterfacePtr<IPlugView> createFrameworkView(StringView name);

} // namespace LYR3::Controller
