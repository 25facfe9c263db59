#pragma once
// The one UI description that all editors share, as the module's exit list sees it.
// Each effect unit (and the curve-controller unit) holds one exit entry,
// LYR3::UI::SharedUIDescriptionExitRegistration (framework/editor/effecteditor.h): the
// first entry to run releases the description; the others find the holder empty.
namespace LYR3::UI {

// Takes the holder (creating the description on first use); when it holds a
// description, releases the holder's reference and empties it.
void releaseSharedUIDescription();

} // namespace LYR3::UI
