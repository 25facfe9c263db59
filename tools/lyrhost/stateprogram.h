#pragma once
// lyrhost state BUNDLE EFFECT program FILE
// FILE holds one legacy program chunk. A new processor and its controller, connected to
// each other as a host connects them, get it through the processor's program-list
// interface; the processor forwards it to the controller, whose parameters are then
// printed as "ID<tab>TITLE<tab>TEXT" (the text with its units).
#include <string>
#include <vector>

namespace LyrHost {

// args: BUNDLE EFFECT program FILE (the state command's arguments). Answers the exit status.
int runStateProgram(const std::vector<std::string>& args);

} // namespace LyrHost
