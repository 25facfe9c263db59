// lyrhost test BUNDLE: runs every test of the bundle's test classes and prints what
// each test reports to its result sink.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/interfaces/itest.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/testresultsink.h"
#include "tools/lyrhost/bundle.h"

namespace LyrHost {

// Opens a bundle, creates each of its test classes and runs the tests they put into a collection,
// printing the entries of each test's own sink. A class that cannot be created is reported and
// skipped, but makes the exit status a failure. The summary line counts tests, not sink entries.
int runTest(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lyrhost test BUNDLE\n");
        return kExitUsage;
    }
    Bundle bundle;
    std::string error;
    if (!bundle.open(args[0], error)) {
        std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
        return kExitFailed;
    }
    int tests = 0;
    int failed = 0;
    bool classesMade = true;
    {
        // The inner block releases the context and all test objects before the summary, and well
        // before the bundle that supplied their classes goes away.
        auto context = LYR3::Host::HostContext::make();
        for (int32_t index : bundle.classesOf(kTestClass)) {
            int32_t result = 0;
            auto factory = bundle.create<LYR3::ITestFactory>(bundle.classId(index), &result);
            if (!factory) {
                std::fprintf(stderr, "lyrhost: test class %d cannot be created (result 0x%08X)\n",
                             static_cast<int>(index), static_cast<unsigned>(result));
                classesMade = false;
                continue;
            }
            auto collection = LYR3::Host::TestCollection::make();
            factory->createTests(context.get(), collection.get());
            for (const LYR3::Host::TestCollection::Test& test : collection->tests()) {
                ++tests;
                std::printf("%s\n", test.name.c_str());
                auto sink = LYR3::Host::TestResultSink::make();
                // run and teardown are called only after a successful setup; teardown follows even
                // when run answered false.
                const bool setUp = test.test->setup();
                const bool ran = setUp && test.test->run(sink.get());
                const bool tornDown = setUp && test.test->teardown();
                for (const LYR3::Host::TestResultSink::Entry& e : sink->entries())
                    std::printf("%s%s\n", e.error ? "   " : "", e.text.c_str());
                if (!setUp)
                    std::printf("-- setup failed\n");
                else if (!tornDown)
                    std::printf("-- teardown failed\n");
                // Errors in the sink fail a test even if run answered true. Several causes in one
                // test still count once.
                if (!ran || !tornDown || sink->errorCount() != 0)
                    ++failed;
            }
        }
    }
    // With a class that failed to be created this message would mislead, so that case goes on to
    // "0 of 0 tests passed" and fails through classesMade.
    if (tests == 0 && classesMade) {
        std::fprintf(stderr, "lyrhost: the bundle has no tests\n");
        return kExitFailed;
    }
    std::printf("%d of %d test%s passed\n", tests - failed, tests, tests == 1 ? "" : "s");
    return failed == 0 && classesMade ? kExitOk : kExitFailed;
}

} // namespace LyrHost
