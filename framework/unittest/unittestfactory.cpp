/*
 * Collects suites in one shared object and lends the host pointers to them when it asks for tests.
 */
#include "framework/unittest/unittestfactory.h"

namespace LYR3::UnitTest {

Factory& Factory::instance() {
    static Factory factory;
    return factory;
}

Factory::Factory() = default;
Factory::~Factory() = default;

int32_t Factory::createTests(FUnknown* /*context*/, ITestCollection* collection) {
    if (!collection)
        return kInvalidArgument;
    // By reference: a copy would die at the end of its pass and leave the host its address.
    for (TestSuite& suite : suites_)
        collection->addTest(suite.name().c_str(), &suite);
    return kResultOk;
}

void Factory::addSuite(TestSuite suite) { suites_.push_back(std::move(suite)); }

} // namespace LYR3::UnitTest
