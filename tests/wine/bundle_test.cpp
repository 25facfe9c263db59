// The built bundle loaded as a host loads it: LoadLibrary, the three entry points,
// the factory's records, the unit-test class and init/exit cycles.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "framework/interfaces/ipluginfactory.h"
#include "framework/interfaces/itest.h"
#include "framework/module/moduleinit.h"
#include "tests/module/bundleclasslist.h"
#include "tests/wine/loadedbundle.h"
#include "tools/hostobjects/testresultsink.h"

#ifndef BREVANT_BUNDLE_LIBRARY
#error "BREVANT_BUNDLE_LIBRARY names the built bundle library"
#endif

namespace {

// The loaded image's PE directories.
const IMAGE_NT_HEADERS64* ntHeaders(HMODULE module) {
    // An HMODULE is the address at which the image is mapped, so the headers are read in place.
    // e_lfanew is the offset from the DOS header to the NT headers, and the cast to the 64-bit
    // layout fits a 64-bit library only.
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
}

// The name table holds offsets from the image base, so each one needs base added before it can be
// read as a string. An export that has only an ordinal does not show up in the result.
std::vector<std::string> exportedNames(HMODULE module) {
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const IMAGE_DATA_DIRECTORY& dir = ntHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    // A zero address means the image has no such directory. Without this return, base + 0 would be
    // read as the directory, which is really the DOS header.
    if (!dir.VirtualAddress)
        return names;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    const auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
    // Sorted here so that callers can compare against a sorted list, whatever the order of the
    // table.
    std::sort(names.begin(), names.end());
    return names;
}

// The import table carries no count: it ends at the first descriptor whose Name is zero. Names
// come back in table order and with the case the linker wrote. Delay-loaded libraries sit in a
// different directory and are not listed.
std::vector<std::string> importedLibraries(HMODULE module) {
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const IMAGE_DATA_DIRECTORY& dir = ntHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    if (!dir.VirtualAddress)
        return names;
    for (const auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d)
        names.emplace_back(reinterpret_cast<const char*>(base + d->Name));
    return names;
}

// The whole sorted lists are compared, so an additional export fails the test just as a missing
// one does.
TEST(Bundle, ExportsExactlyTheThreeEntryPoints) {
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded()) << BREVANT_BUNDLE_LIBRARY;
    EXPECT_EQ(exportedNames(bundle.module()), (std::vector<std::string>{"ExitDll", "GetPluginFactory", "InitDll"}));
}

TEST(Bundle, ImportsOnlySystemLibraries) {
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded());
    wchar_t systemDir[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(systemDir, MAX_PATH), 0u);
    const std::vector<std::string> imports = importedLibraries(bundle.module());
    // An empty list would let the loop below pass without having checked anything.
    EXPECT_FALSE(imports.empty());
    for (const std::string& name : imports) {
        std::string lower = name;
        // The parameter is unsigned char because tolower is undefined for negative values. The
        // lowered copy serves the prefix check alone: rfind with position 0 looks only at the
        // start, so "libfoo.dll" gives 0 and fails, while "KERNEL32.dll" gives npos and passes.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // The mingw runtime libraries would have to ship beside the bundle.
        EXPECT_NE(lower.rfind("lib", 0), 0u) << name;
        const std::wstring path = std::wstring(systemDir) + L"\\" + widen(name);
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << name << " is not a system library";
    }
}

TEST(Bundle, FactoryIsOneObjectAndEmptyBeforeInitDll) {
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded());
    LYR3::IPluginFactory* factory = bundle.getPluginFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(bundle.getPluginFactory(), factory);
    EXPECT_EQ(factory->classCount(), 0);
    // A marker that is never dereferenced. Finding it unchanged afterwards shows that a refused
    // createClassObject does not write to the out pointer.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->createClassObject(BundleClassList::idOf(BundleClassList::kClasses[0]), LYR3::FUnknown::iid, &out),
              LYR3::kNoInterface);
    EXPECT_EQ(out, reinterpret_cast<void*>(0x1));
    for (const LYR3::FUID* iid : {&LYR3::IPluginFactory::iid, &LYR3::IPluginFactory2::iid, &LYR3::IPluginFactory3::iid,
                                  &LYR3::FUnknown::iid}) {
        void* face = nullptr;
        EXPECT_EQ(factory->queryInterface(*iid, &face), LYR3::kResultOk);
        EXPECT_EQ(face, factory);
    }
    // Both calls must report the same 1000: the count does not move, so the references handed out
    // by the queries above do not change the factory's lifetime.
    EXPECT_EQ(factory->addRef(), 1000u);
    EXPECT_EQ(factory->release(), 1000u);

    EXPECT_TRUE(bundle.initDll());
    // The pointer fetched before InitDll must stay valid across it; only the class count behind it
    // changes, from 0 to kClassCount.
    EXPECT_EQ(bundle.getPluginFactory(), factory);
    EXPECT_EQ(factory->classCount(), BundleClassList::kClassCount);
    EXPECT_TRUE(bundle.exitDll());
}

TEST(Bundle, RecordsAreByteExact) {
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded());
    ASSERT_TRUE(bundle.initDll());
    BundleClassList::expectClassList(bundle.getPluginFactory());
    BundleClassList::expectFactoryInfo(bundle.getPluginFactory());
    bundle.exitDll();
}

TEST(Bundle, InitExitCyclesKeepOneClassList) {
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded());
    // Fetched once, before the first InitDll, and used through all the cycles, which relies on the
    // factory being one lasting object.
    LYR3::IPluginFactory* factory = bundle.getPluginFactory();
    bundle.initDll();
    const std::string first = BundleClassList::snapshot(factory);
    bundle.exitDll();
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_TRUE(bundle.initDll());
        // The second InitDll comes while the module is already running and must not add the
        // classes again. Two ExitDll calls balance the two starts, so the next cycle begins from a
        // stopped module.
        EXPECT_TRUE(bundle.initDll());
        EXPECT_EQ(factory->classCount(), BundleClassList::kClassCount) << "cycle " << cycle;
        EXPECT_EQ(BundleClassList::snapshot(factory), first) << "cycle " << cycle;
        EXPECT_TRUE(bundle.exitDll());
        EXPECT_TRUE(bundle.exitDll());
    }
}

TEST(Bundle, UnitTestClassReportsOk) {
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded());
    // A full cycle first: the suite must still be registered once.
    bundle.initDll();
    bundle.exitDll();
    bundle.initDll();
    LYR3::IPluginFactory* factory = bundle.getPluginFactory();
    const Corvane::FUID testClass = BundleClassList::idOf(BundleClassList::kClasses[BundleClassList::kTestClassIndex]);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(factory->createClassObject(testClass, LYR3::ITestFactory::iid, &first), LYR3::kResultOk);
    ASSERT_EQ(factory->createClassObject(testClass, LYR3::ITestFactory::iid, &second), LYR3::kResultOk);
    // Both requests must yield the same object, not a new one for each call.
    EXPECT_EQ(first, second);
    {
        // The inner scope ends the collection and the sink before exitDll, so the tests they refer
        // to are let go while the module is still running.
        auto collection = LYR3::Host::TestCollection::make();
        ASSERT_EQ(static_cast<LYR3::ITestFactory*>(first)->createTests(nullptr, collection.get()), LYR3::kResultOk);
        ASSERT_EQ(collection->tests().size(), 1u);
        EXPECT_EQ(collection->tests()[0].name, "QuarnelTests");
        auto sink = LYR3::Host::TestResultSink::make();
        EXPECT_TRUE(collection->tests()[0].test->run(sink.get()));
        const std::vector<LYR3::Host::TestResultSink::Entry> expected{{false, "* SampleDividerToNormTest"},
                                                                       {false, "-- OK"}};
        EXPECT_EQ(sink->entries(), expected);
    }
    bundle.exitDll();
}

TEST(Bundle, LoadsFromAFolderDeeperThanTheClassicPathLimit) {
    // A copy of the library more than 260 units down: its file name must still be read whole.
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // The long-path prefix lifts the classic limit for the file calls.
    const std::wstring root = L"\\\\?\\" + std::wstring(temp) + L"brevant-module-test";
    std::wstring dir = root;
    // Holds the folders parent first. The cleanup walks it backwards because RemoveDirectoryW
    // removes only empty folders.
    std::vector<std::wstring> made{root};
    CreateDirectoryW(root.c_str(), nullptr);
    // Each pass adds 22 units, so the loop ends between 300 and 321. From a root of 50 units, for
    // example, 11 folders give 292 and the twelfth gives 314.
    while (dir.size() < 300) {
        dir += L"\\folder-of-some-length";
        // Folders left by an interrupted earlier run are accepted, and the FALSE in the copy below
        // likewise lets an old file be overwritten.
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        made.push_back(dir);
    }
    const std::wstring copy = dir + L"\\brevant-plugins.lyr3";
    ASSERT_TRUE(CopyFileW(widen(BREVANT_BUNDLE_LIBRARY).c_str(), copy.c_str(), FALSE));
    {
        // The scope ends the bundle before the copy is deleted, since Windows will not delete a
        // file that is still loaded as a library.
        LoadedBundle bundle(copy);
        ASSERT_TRUE(bundle.loaded());
        // GetModuleFileNameW cuts the name off when the buffer is too small, so one call with a
        // MAX_PATH buffer could not return this path whole. The cast works because wchar_t is 16
        // bits wide on Windows, like char16_t.
        const std::u16string name = LYR3::readModuleFileName([&](char16_t* buffer, uint32_t size) -> uint32_t {
            return GetModuleFileNameW(bundle.module(), reinterpret_cast<wchar_t*>(buffer), size);
        });
        EXPECT_GT(name.size(), 300u);
        // 21 is the length of the file name with its leading backslash; a name that had been cut
        // off would lose this tail.
        EXPECT_EQ(name.substr(name.size() - 21), u"\\brevant-plugins.lyr3");
        EXPECT_TRUE(bundle.initDll());
        EXPECT_EQ(bundle.getPluginFactory()->classCount(), BundleClassList::kClassCount);
        EXPECT_TRUE(bundle.exitDll());
    }
    DeleteFileW(copy.c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        RemoveDirectoryW(it->c_str());
}

TEST(ModulePath, IsTheFolderAboveTheProgramsFolder) {
    // The test program stands in for the library: attach it, read its module folder.
    HMODULE self = GetModuleHandleW(nullptr);
    wchar_t name[MAX_PATH];
    const DWORD n = GetModuleFileNameW(self, name, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::string expected(name, name + n);
    // The first cut drops the file name and the second its folder: C:\a\bin\test.exe becomes
    // C:\a\bin, then C:\a.
    for (int cut = 0; cut < 2; ++cut)
        expected.erase(expected.rfind('\\'));
    LYR3::onModuleAttach(self, 1, nullptr);
    EXPECT_EQ(LYR3::modulePath(), expected);
    // Asked twice on purpose: reading the path must not change it.
    EXPECT_EQ(LYR3::modulePath(), expected);
    // Attaching a null module must clear the path, not keep the previous one.
    LYR3::onModuleAttach(nullptr, 1, nullptr);
    EXPECT_EQ(LYR3::modulePath(), "");
}

} // namespace
