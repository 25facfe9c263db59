// The bundle's class list and test class through the module's own lists, as InitDll
// and ExitDll run them (natively and in the win64 test program).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/interfaceids.h"
#include "framework/module/guistartup.h"
#include "framework/module/moduleinit.h"
#include "framework/module/pluginfactory.h"
#include "framework/unittest/unittestfactory.h"
#include "source/classlist.h"
#include "tests/module/bundleclasslist.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/testresultsink.h"

namespace {

LYR3::IPluginFactory* factory() { return LYR3::Adapter::pluginFactoryInstance().asPluginFactory(); }

// The 16 characters a processor class id was made of: the four words of its GUID
// layout, each read with its first character in the most significant byte.
std::string classIdCharacters(const Corvane::FUID& id) {
    const uint8_t* b = id.data();
    const uint8_t order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    std::string text;
    for (uint8_t i : order)
        text += static_cast<char>(b[i]);
    return text;
}

// The module's counter and lists are process-wide: each test leaves the count at 0.
class BundleModule : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(LYR3::moduleUseCount().load(), 0); }
    void TearDown() override { EXPECT_EQ(LYR3::moduleUseCount().load(), 0); }
};

TEST_F(BundleModule, ListsEveryClassAfterInitAndKeepsItAcrossCycles) {
    LYR3::initModule();
    BundleClassList::expectClassList(factory());
    BundleClassList::expectFactoryInfo(factory());
    const std::string first = BundleClassList::snapshot(factory());
    LYR3::exitModule();

    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_TRUE(LYR3::initModule());
        EXPECT_TRUE(LYR3::initModule());
        EXPECT_EQ(factory()->classCount(), BundleClassList::kClassCount);
        EXPECT_EQ(BundleClassList::snapshot(factory()), first);
        EXPECT_TRUE(LYR3::exitModule());
        EXPECT_TRUE(LYR3::exitModule());
    }
    EXPECT_EQ(LYR3::Adapter::pluginFactoryInstance().classCount(), BundleClassList::kClassCount);
}

TEST_F(BundleModule, ProcessorClassIdsFromTheirSixteenCharacters) {
    const uint8_t quarnel[16] = {0x41, 0x52, 0x59, 0x4C, 0x39, 0x48, 0x71, 0x30,
                                 0x75, 0x61, 0x72, 0x6E, 0x65, 0x6C, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(Corvane::Lyr::Quarnel::kProcessorClassId.data(), quarnel, 16), 0);
    EXPECT_EQ(classIdCharacters(Corvane::Lyr::Quarnel::kProcessorClassId), std::string("LYRAH90quarnel\0\0", 16));
    EXPECT_EQ(Corvane::Lyr::Sulvadra::kProcessorClassId.toString(), "{4C595253-756C-7673-756C-766164726100}");
    EXPECT_EQ(Corvane::Lyr::kTestClassId.toString(), "{77D56177-24DE-422D-9409-D08448A739CE}");
}

TEST_F(BundleModule, TestClassIsTheTestFactoryAndRegistersQuarnelTestsOnce) {
    LYR3::initModule();
    LYR3::exitModule();
    LYR3::initModule();
    const Corvane::FUID testClass = BundleClassList::idOf(BundleClassList::kClasses[BundleClassList::kTestClassIndex]);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(factory()->createClassObject(testClass, LYR3::ITestFactory::iid, &first), LYR3::kResultOk);
    ASSERT_EQ(factory()->createClassObject(testClass, LYR3::ITestFactory::iid, &second), LYR3::kResultOk);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, static_cast<LYR3::ITestFactory*>(&LYR3::UnitTest::Factory::instance()));

    auto collection = LYR3::Host::TestCollection::make();
    ASSERT_EQ(static_cast<LYR3::ITestFactory*>(first)->createTests(nullptr, collection.get()), LYR3::kResultOk);
    ASSERT_EQ(collection->tests().size(), 1u);
    EXPECT_EQ(collection->tests()[0].name, "QuarnelTests");

    LYR3::ITest* test = collection->tests()[0].test.get();
    auto sink = LYR3::Host::TestResultSink::make();
    EXPECT_TRUE(test->setup());
    EXPECT_TRUE(test->run(sink.get()));
    EXPECT_TRUE(test->teardown());
    const std::vector<LYR3::Host::TestResultSink::Entry> expected{{false, "* SampleDividerToNormTest"},
                                                                   {false, "-- OK"}};
    EXPECT_EQ(sink->entries(), expected);
    LYR3::exitModule();
}

TEST_F(BundleModule, EveryEffectClassCreatesAnObjectOrNone) {
    LYR3::initModule();
    for (int i = 0; i < BundleClassList::kTestClassIndex; ++i) {
        void* out = reinterpret_cast<void*>(0x1);
        const int32_t result =
            factory()->createClassObject(BundleClassList::idOf(BundleClassList::kClasses[i]), LYR3::FUnknown::iid, &out);
        // A built effect's class makes an object holding exactly the host's reference.
        if (result == LYR3::kResultOk) {
            auto* object = static_cast<LYR3::FUnknown*>(out);
            object->addRef();
            EXPECT_EQ(object->release(), 1u) << i;
            EXPECT_EQ(object->release(), 0u) << i;
        } else {
            // Not built yet: no object, destination untouched.
            EXPECT_EQ(result, LYR3::kNoInterface) << i;
            EXPECT_EQ(out, reinterpret_cast<void*>(0x1)) << i;
        }
    }
    LYR3::exitModule();
}

// The host finds an effect's controller through its processor: every processor class
// must name the controller class listed beside it, and its saved state must carry the
// chunk id that its class id spells (characters 3 to 6).
TEST_F(BundleModule, EachProcessorNamesItsControllerAndSavesUnderItsChunkId) {
    LYR3::initModule();
    for (int k = 0; 2 * k < BundleClassList::kTestClassIndex; ++k) {
        const BundleClassList::ExpectedClass& processorClass = BundleClassList::kClasses[2 * k];
        const Corvane::FUID processorId = BundleClassList::idOf(processorClass);
        const Corvane::FUID controllerId = BundleClassList::idOf(BundleClassList::kClasses[2 * k + 1]);

        void* out = nullptr;
        ASSERT_EQ(factory()->createClassObject(processorId, LYR3::IAudioProcessor::iid, &out), LYR3::kResultOk)
            << processorClass.name;
        auto processor = LYR3::InterfacePtr<LYR3::IAudioProcessor>::adopt(static_cast<LYR3::IAudioProcessor*>(out));
        auto component = LYR3::InterfacePtr<LYR3::IComponent>::query(processor.get());
        ASSERT_TRUE(component) << processorClass.name;
        uint8_t named[16] = {};
        ASSERT_EQ(component->queryControllerClassId(named), LYR3::kResultOk) << processorClass.name;
        EXPECT_TRUE(controllerId.matches(named)) << processorClass.name << " names "
                                                 << Corvane::FUID::fromBytes(named).toString();

        auto context = LYR3::Host::HostContext::make();
        ASSERT_EQ(component->initialize(context.get()), LYR3::kResultOk) << processorClass.name;
        auto state = LYR3::Host::HostMemoryStream::make();
        ASSERT_EQ(component->storeState(state.get()), LYR3::kResultOk) << processorClass.name;
        // "LyrW" header (16 bytes), then the bank: "CcnK", size, kind, version, chunk id.
        ASSERT_GE(state->bytes().size(), 36u) << processorClass.name;
        const std::string chunkId(reinterpret_cast<const char*>(&state->bytes()[32]), 4);
        EXPECT_EQ(chunkId, classIdCharacters(processorId).substr(3, 4))
            << processorClass.name;
        EXPECT_EQ(component->terminate(), LYR3::kResultOk) << processorClass.name;

        out = nullptr;
        ASSERT_EQ(factory()->createClassObject(controllerId, LYR3::IEditController::iid, &out), LYR3::kResultOk)
            << processorClass.name;
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(static_cast<LYR3::IEditController*>(out)->release(), 0u) << processorClass.name;
    }
    LYR3::exitModule();
}

// A library without a module folder (no instance handle here) starts the GUI library
// all the same but forms no resource path.
TEST_F(BundleModule, WithoutAModuleFolderNoResourcePathIsFormed) {
    LYR3::initModule();
    EXPECT_EQ(LYR3::modulePath(), "");
    EXPECT_EQ(LYR3::guiResourcePath(), "");
    LYR3::exitModule();
}

} // namespace
