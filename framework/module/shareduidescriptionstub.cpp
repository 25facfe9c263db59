// Stand-in until the UI description library and the editor hosting exist: there is
// no shared description yet, so the holder is always empty. The editor hosting's own
// holder replaces this file.
#include "framework/module/shareduidescription.h"

namespace LYR3::UI {

void releaseSharedUIDescription() {}

} // namespace LYR3::UI
