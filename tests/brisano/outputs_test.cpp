// The stand-in host's listing of output parameter points. Its sources build only for
// Windows; this one is portable, so it is compiled into this program and tested natively
// as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/hostobjects/parameterchanges.h"
#include "tools/lyrhost/outputs.cpp"

namespace LyrHost {
namespace {

TEST(LyrHostOutputs, EveryPointOneLineInTheOrderGiven)
{
    LYR3::Host::ParameterChanges changes;
    changes.add(266, 0, 10.0 / 15.0);
    changes.add(272, 0, 0.25);
    changes.add(272, 17, 0.5);
    changes.add(273, 3, -1e-300);
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    printOutputPoints(f, 42, changes);
    std::rewind(f);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, f))
        text += buffer;
    std::fclose(f);
    EXPECT_EQ(text, "output block=42 id=266 offset=0 value=0.66666666666666663\n"
                    "output block=42 id=272 offset=0 value=0.25\n"
                    "output block=42 id=272 offset=17 value=0.5\n"
                    "output block=42 id=273 offset=3 value=-1e-300\n");
}

TEST(LyrHostOutputs, NothingForAnEmptyList)
{
    LYR3::Host::ParameterChanges changes;
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    printOutputPoints(f, 0, changes);
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

} // namespace
} // namespace LyrHost
