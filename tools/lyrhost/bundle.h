#pragma once
// A bundle loaded the way a host loads it: the library, its three entry points and its
// factory between InitDll and ExitDll. Every lyrhost command that talks to a bundle
// goes through this, so no command repeats the loading.
//
//   LyrHost::Bundle bundle;
//   std::string error;
//   if (!bundle.open(args[0], error)) { report(error); return LyrHost::kExitUsage; }
//   int32_t index = bundle.findClass(LyrHost::kAudioModuleClass, "Quarnel");
//   auto processor = bundle.create<LYR3::IComponent>(bundle.classId(index));
//
// Objects made through the bundle must be released before the bundle closes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/fuid.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/ipluginfactory.h"

namespace LyrHost {

// Class categories of the plug-in interface.
constexpr const char* kAudioModuleClass = "Audio Module Class";
constexpr const char* kComponentControllerClass = "Component Controller Class";
constexpr const char* kTestClass = "Test Class";

// Exit statuses shared by the commands.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

class Bundle {
public:
    Bundle() = default;
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // path (UTF-8): the bundle folder, whose library is Contents\x86_64-win\<folder
    // name>, or the library itself. Loads it, calls InitDll and takes the factory;
    // on failure answers false with a reason and holds nothing.
    bool open(const std::string& path, std::string& error);
    // ExitDll and unloading; also done by the destructor.
    void close();

    bool isOpen() const { return factory_ != nullptr; }
    const std::string& libraryPath() const { return libraryPath_; }

    LYR3::IPluginFactory* factory() const { return factory_; }
    int32_t classCount() const;
    // The 8-bit description of a class (from ClassInfo when the factory offers no
    // IPluginFactory2; the fields it lacks stay zero). False for a bad index.
    bool classInfo(int32_t index, LYR3::ClassInfo2& info) const;
    Corvane::FUID classId(int32_t index) const;
    // The first class of the category whose name equals name ignoring ASCII case, or -1.
    int32_t findClass(std::string_view category, std::string_view name) const;
    // Every class index of a category, in list order.
    std::vector<int32_t> classesOf(std::string_view category) const;

    // Creates an object of the class for interface I; empty on failure, with the
    // factory's result code in *result when asked.
    template <class I>
    LYR3::InterfacePtr<I> create(const Corvane::FUID& classId, int32_t* result = nullptr) const {
        void* out = nullptr;
        const int32_t r = factory_ ? factory_->createClassObject(classId, I::iid, &out) : LYR3::kInternalError;
        if (result)
            *result = r;
        if (r != LYR3::kResultOk || !out)
            return {};
        return LYR3::InterfacePtr<I>::adopt(static_cast<I*>(out));
    }

private:
    void* library_ = nullptr;
    bool (*exitDll_)() = nullptr;
    LYR3::IPluginFactory* factory_ = nullptr;
    std::string libraryPath_;
};

// The library path for a bundle folder or library path (UTF-8); the folder test is
// made on the file system.
std::string libraryPathOf(const std::string& bundleOrLibrary);

// A zero-terminated 8-bit field read up to its end even without a terminator.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n])
        ++n;
    return std::string(field, n);
}

} // namespace LyrHost
