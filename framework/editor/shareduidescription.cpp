#include "framework/editor/shareduidescription.h"

#include "lyrgui/uidescription/compresseduidescription.h"

namespace LYR3::UI {

namespace {

// What it still holds at process exit goes with it.
LYRGUI::SharedPointer<LYRGUI::UIDescription>& holder()
{
    static LYRGUI::SharedPointer<LYRGUI::UIDescription> description;
    return description;
}

} // namespace

LYRGUI::SharedPointer<LYRGUI::UIDescription>& sharedUIDescription()
{
    // Made again on the first use after a release, so an InitDll after ExitDll starts
    // with a fresh description.
    LYRGUI::SharedPointer<LYRGUI::UIDescription>& description = holder();
    if (!description)
        description = LYRGUI::adoptNew<LYRGUI::CompressedUIDescription>(
            LYRGUI::ResourceDescription(kSharedUIDescriptionName));
    return description;
}

void releaseSharedUIDescription()
{
    LYRGUI::SharedPointer<LYRGUI::UIDescription>& description = sharedUIDescription();
    description = nullptr;
}

} // namespace LYR3::UI
