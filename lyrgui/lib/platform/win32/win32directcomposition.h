#pragma once
// The composition device over Direct3D 11, Direct2D and DirectComposition, and the
// factory made on it. dcomp.dll is looked up once per process; without it, without
// DCompositionCreateDevice2 or when any device step fails there is no factory and
// frames paint through window render targets.
#include <windows.h>
#include <d2d1_1.h>

#include <memory>

#include "lyrgui/lib/platform/composition/directcomposition.h"

namespace LYRGUI::DirectComposition {

std::unique_ptr<Factory> createFactory(ID2D1Factory* d2dFactory);

// Whether this process found dcomp.dll and its DCompositionCreateDevice2.
bool isCompositionLibraryAvailable();

} // namespace LYRGUI::DirectComposition
