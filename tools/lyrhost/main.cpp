// lyrhost: a stand-in host that loads the bundle the way a host does and drives it
// from the command line.
//
// Commands. Each command lives in its own file, tools/lyrhost/<name>.cpp, and defines
//
//     int run<Name>(const std::vector<std::string>& args);
//
// which gets the arguments after the command name as UTF-8 and answers the exit
// status (kExitOk, kExitFailed, kExitUsage from bundle.h). It loads the bundle through
// LyrHost::Bundle (bundle.h). To add a command: write its file, declare its function
// below and add one row to kCommands (name, argument synopsis, one-line summary).
// Commands print results to stdout and diagnostics to stderr; stdout is binary so
// that lines end in "\n" under Windows too.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/textconvert.h"
#include "tools/lyrhost/bundle.h"

namespace LyrHost {

int runList(const std::vector<std::string>& args);
int runTest(const std::vector<std::string>& args);
int runProcess(const std::vector<std::string>& args);
int runState(const std::vector<std::string>& args);
int runParams(const std::vector<std::string>& args);
int runBench(const std::vector<std::string>& args);
int runEditor(const std::vector<std::string>& args);

namespace {

struct Command {
    const char* name;
    const char* synopsis;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

const Command kCommands[] = {
    {"list", "BUNDLE", "one tab-separated line per class: index, category, sub-categories, name, class id, version",
     runList},
    {"test", "BUNDLE", "runs the bundle's unit tests; exit status 0 only when every case passed", runTest},
    {"process", "BUNDLE EFFECT IN.wav OUT.wav [--set ID=VALUE]... [--double] [--block N] [--automate ID=FROM:TO]... [--note SAMPLE:PITCH:VELOCITY]... [--notes FILE] [--tempo BPM [--ppq Q] [--stopped] [--jump SAMPLE:PPQ]...] [--outputs]",
     "runs a WAV file through the effect's processor; writes 32-bit float WAV", runProcess},
    {"state", "BUNDLE EFFECT save FILE [--set ID=VALUE]... | BUNDLE EFFECT load FILE | BUNDLE EFFECT program FILE",
     "stores a new processor's state, loads one into a new processor and controller, or imports a program",
     runState},
    {"params", "BUNDLE EFFECT [--channels N] [--units] [--text ID=NORM]... [--parse ID=TEXT]...",
     "the controller's parameters (and units) as a host sees them, or single text conversions", runParams},
    {"bench", "BUNDLE EFFECT [--double] [--block N[,N]...] [--channels N[,N]...] [--repeats N] [--seconds S]",
     "times the effect's processor in-process on its benchmark workload: ns per channel-sample", runBench},
    {"editor", "BUNDLE EFFECT --png FILE [--zoom Z] [--state FILE] [--set ID=VALUE]... [--timing]",
     "opens the effect's editor in a window as a host does and writes what the screen shows of it as a PNG",
     runEditor},
};

int usage(FILE* out) {
    std::fprintf(out, "usage: lyrhost COMMAND ARGS...\n"
                      "BUNDLE is the bundle folder (.../brevant-plugins.lyr3) or the library inside it.\n\n");
    for (const Command& c : kCommands)
        std::fprintf(out, "  lyrhost %s %s\n      %s\n", c.name, c.synopsis, c.summary);
    return kExitUsage;
}

} // namespace

} // namespace LyrHost

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(LYR3::utf16ToUtf8(reinterpret_cast<const char16_t*>(argv[i])).value_or(std::string()));
    if (args.empty())
        return LyrHost::usage(stderr);
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        LyrHost::usage(stdout);
        return LyrHost::kExitOk;
    }
    for (const LyrHost::Command& c : LyrHost::kCommands) {
        if (args[0] == c.name) {
            const int status = c.run(std::vector<std::string>(args.begin() + 1, args.end()));
            std::fflush(stdout);
            return status;
        }
    }
    std::fprintf(stderr, "lyrhost: unknown command '%s'\n", args[0].c_str());
    return LyrHost::usage(stderr);
}
