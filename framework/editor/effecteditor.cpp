#include "framework/editor/effecteditor.h"

namespace LYR3::UI {

InterfacePtr<IPlugView> createEffectView(const EffectEditor&, StringView)
{
    return {};
}

} // namespace LYR3::UI
