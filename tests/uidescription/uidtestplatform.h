#pragma once
// The test platform with what the UI description needs besides: a resource folder
// on disk (files as resource streams, PNG files as bitmaps), bitmaps from a path and
// from encoded bytes, and a PNG encoding of the test bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "tests/gui/support/assertionrecorder.h"
#include "tests/gui/support/testplatformfactory.h"

namespace LYRGUI::TestPlatform {

class UIDescTestPlatform : public TestPlatformFactory {
public:
    using TestPlatformFactory::TestPlatformFactory;

    static std::unique_ptr<IPlatformFactory> create(PlatformInstanceHandle instance);
    static UIDescTestPlatform& get();

    SharedPointer<IPlatformBitmap> createBitmap(const ResourceDescription& desc) const override;
    SharedPointer<IPlatformBitmap> createBitmapFromPath(const char* utf8Path) const override;
    SharedPointer<IPlatformBitmap> createBitmapFromMemory(const void* data,
                                                          uint32_t dataSize) const override;
    std::vector<uint8_t> createMemoryPNGRepresentation(
        const SharedPointer<IPlatformBitmap>& bitmap) const override;
    std::unique_ptr<IPlatformResourceInputStream> createResourceInputStream(
        const ResourceDescription& desc) const override;
    bool getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc) const override;

    // Empty: no resource folder.
    std::string resourceFolder;
    std::vector<std::string> fontFamilies{"Arial", "Symbol"};
    mutable std::vector<std::string> pathRequests;
    mutable int memoryDecodes{0};
};

// A test bitmap whose every pixel is one colour.
SharedPointer<IPlatformBitmap> makeSolidBitmap(uint32_t width, uint32_t height, const CColor& color);
// The PNG encoding of such a bitmap.
std::vector<uint8_t> solidPNG(uint32_t width, uint32_t height, const CColor& color);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A fresh, empty folder below the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};

// The GUI library on the extended test platform, with assertion reports recorded.
class UIDescTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    UIDescTestPlatform& platform() { return UIDescTestPlatform::get(); }
    std::vector<std::string> takeAssertions() { return AssertionRecorder::takeConditions(); }

private:
    PlatformFactoryCreator previousCreator{nullptr};
};

} // namespace LYRGUI::TestPlatform
