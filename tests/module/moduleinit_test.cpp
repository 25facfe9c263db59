/*
 * Tests the function lists run when a module is entered and left, the count that decides when they
 * run, the folder cut from the module's file name and the hook that stores the module handle. The
 * list tests each use their own count and lists. The handle is shared by the whole process: the
 * path test needs it null, so the attach test, which sets it, ends by storing null again.
 */
#include "framework/module/moduleinit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using LYR3::ModuleFunctionList;

// Each entry appends its label when it runs.
struct RecordingList {
    ModuleFunctionList list;
    std::string ran;
    void add(int32_t priority, char label) {
        // The function holds this, so a RecordingList must stay where it was filled: the functions
        // in a copy would still write to the source's ran.
        list.push_back({priority, [this, label] { ran += label; }});
    }
};

TEST(ModuleLists, RunInAscendingPriorityKeepingRegistrationOrderAmongEquals) {
    RecordingList r;
    r.add(0x7fffffff, 'a');
    r.add(0x7fffffff, 'b');
    r.add(0, 'c');
    r.add(5, 'd');
    r.add(0, 'e');
    r.add(-3, 'f');
    r.add(0x7fffffff, 'g');
    LYR3::runModuleFunctions(r.list);
    // f has -3, c and e share 0 and keep the order they were added in, d has 5, and a, b and g
    // share the largest value. A sort that isn't stable could swap the equals.
    EXPECT_EQ(r.ran, "fcedabg");
    // The list stays filled and sorted: a second run gives the same order.
    r.ran.clear();
    LYR3::runModuleFunctions(r.list);
    EXPECT_EQ(r.ran, "fcedabg");
    ASSERT_EQ(r.list.size(), 7u);
    EXPECT_EQ(r.list.front().priority, -3);
}

TEST(ModuleLists, EntryWithoutFunctionThrowsBadFunctionCall) {
    ModuleFunctionList list{{0, {}}};
    EXPECT_THROW(LYR3::runModuleFunctions(list), std::bad_function_call);
}

TEST(ModuleLists, OnlyFirstEnterAndLastLeaveRunTheirLists) {
    std::atomic<int32_t> count{0};
    RecordingList init, exit;
    init.add(0, 'i');
    exit.add(0, 'x');
    EXPECT_TRUE(LYR3::enterModule(count, init.list));
    EXPECT_TRUE(LYR3::enterModule(count, init.list));
    EXPECT_EQ(init.ran, "i");
    EXPECT_TRUE(LYR3::leaveModule(count, exit.list));
    EXPECT_EQ(exit.ran, "");
    EXPECT_TRUE(LYR3::leaveModule(count, exit.list));
    EXPECT_EQ(exit.ran, "x");
    EXPECT_EQ(count.load(), 0);
    // After a full exit a new enter runs the init list again.
    LYR3::enterModule(count, init.list);
    EXPECT_EQ(init.ran, "ii");
}

TEST(ModuleLists, UnbalancedLeaveRunsNothingUntilCountReachesOneAgain) {
    std::atomic<int32_t> count{0};
    RecordingList init, exit;
    init.add(0, 'i');
    exit.add(0, 'x');
    LYR3::leaveModule(count, exit.list);
    EXPECT_EQ(count.load(), -1);
    // The count climbs from -1 to 0 here. Arriving at 0 by an enter runs neither list; the next
    // enter makes it 1 and runs init.
    LYR3::enterModule(count, init.list);
    EXPECT_EQ(init.ran, "");
    LYR3::enterModule(count, init.list);
    EXPECT_EQ(init.ran, "i");
    EXPECT_EQ(exit.ran, "");
}

TEST(ModuleLists, ConcurrentEntersRunTheInitListOnce) {
    std::atomic<int32_t> count{0};
    std::atomic<int> runs{0};
    ModuleFunctionList init{{0, [&] { ++runs; }}};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] { LYR3::enterModule(count, init); });
    // Joined before count and init go out of scope, since the threads refer to both and destroying
    // a joinable thread ends the program.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(count.load(), 8);
}

TEST(ModulePath, CutsFileNameAndItsFolder) {
    struct Case {
        const char* fileName;
        const char* folder;
    };
    // The name is cut at a backslash twice: C:\one\lib.dll becomes C:\one, then C:. With no second
    // backslash to cut at, as in C:\lib.dll, the result is empty and not the C: left by the first
    // cut.
    const Case cases[] = {
        {R"(C:\Bundles\brevant-plugins.lyr3\Contents\x86_64-win\brevant-plugins.lyr3)",
         R"(C:\Bundles\brevant-plugins.lyr3\Contents)"},
        {R"(C:\one\two\three\lib.dll)", R"(C:\one\two)"},
        {R"(C:\one\lib.dll)", "C:"},
        {R"(C:\lib.dll)", ""},
        {"lib.dll", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LYR3::moduleFolderFromFileName(c.fileName), c.folder) << c.fileName;
}

// A lookup like GetModuleFileNameW for a name of the given length: a buffer too
// small gets the cut name and the answer size.
struct FakeLookup {
    std::u16string name;
    std::vector<uint32_t> sizesAsked;
    uint32_t operator()(char16_t* buffer, uint32_t size) {
        sizesAsked.push_back(size);
        const size_t n = std::min<size_t>(name.size(), size - 1);
        std::copy_n(name.begin(), n, buffer);
        buffer[n] = 0;
        // A name of exactly size units counts as cut, because the terminator needs a unit too: 260
        // units in a buffer of 260 copy 259 and answer 260.
        return name.size() < size ? static_cast<uint32_t>(name.size()) : size;
    }
};

TEST(ModulePath, ReadsLongFileNamesWithGrowingBuffer) {
    FakeLookup shortName{u"C:\\a\\b\\lib.dll", {}};
    EXPECT_EQ(LYR3::readModuleFileName(std::ref(shortName)), u"C:\\a\\b\\lib.dll");
    EXPECT_EQ(shortName.sizesAsked.size(), 1u);

    // 259 units fit the first buffer of 260 with the terminator; 260 do not.
    for (size_t length : {259u, 260u, 700u, 5000u}) {
        FakeLookup lookup{u"C:\\" + std::u16string(length - 3, u'x'), {}};
        const std::u16string read = LYR3::readModuleFileName(std::ref(lookup));
        EXPECT_EQ(read.size(), length);
        EXPECT_EQ(read, lookup.name);
    }
}

TEST(ModulePath, FailingOrEndlesslyCuttingLookupGivesEmptyName) {
    EXPECT_TRUE(LYR3::readModuleFileName([](char16_t*, uint32_t) -> uint32_t { return 0; }).empty());
    // This lookup reports a cut name at every size, so the reader has to stop growing at some
    // limit.
    EXPECT_TRUE(LYR3::readModuleFileName([](char16_t*, uint32_t size) { return size; }).empty());
}

TEST(ModulePath, EmptyWithoutInstanceHandle) {
    // The native test program is never attached as a library.
    ASSERT_EQ(LYR3::moduleInstance(), nullptr);
    EXPECT_EQ(LYR3::modulePath(), "");
}

TEST(ModuleAttach, OnlyProcessAttachStoresTheHandle) {
    int token = 0;
    // The second argument follows DllMain's reasons: 2 is a thread attach, 1 a process attach, 0 a
    // process detach. All three return 1, and the detach leaves the handle as it was.
    EXPECT_EQ(LYR3::onModuleAttach(&token, 2, nullptr), 1);
    EXPECT_EQ(LYR3::moduleInstance(), nullptr);
    EXPECT_EQ(LYR3::onModuleAttach(&token, 1, nullptr), 1);
    EXPECT_EQ(LYR3::moduleInstance(), &token);
    EXPECT_EQ(LYR3::onModuleAttach(nullptr, 0, nullptr), 1);
    EXPECT_EQ(LYR3::moduleInstance(), &token);
    LYR3::onModuleAttach(nullptr, 1, nullptr);
    EXPECT_EQ(LYR3::moduleInstance(), nullptr);
}

} // namespace
