#pragma once
// The bundle's classes: each effect's processor and controller class ids and the
// creation functions that the class list hands to the factory. A creation function
// answers a new object holding one reference, or null; the stand-ins of effects not
// built yet live in source/classstubs.cpp.
#include "framework/base/funknown.h"

namespace Corvane::Lyr {

// A processor class id: 16 characters ("LYR", the effect's chunk id, its name in
// lower case, zero bytes up to 16) read as four big-endian words.
template <size_t N>
constexpr FUID processorClassId(const char (&text)[N]) {
    static_assert(N <= 17, "a processor class id holds 16 characters");
    uint32_t words[4] = {};
    for (size_t i = 0; i + 1 < N; ++i)
        words[i / 4] |= uint32_t(static_cast<uint8_t>(text[i])) << (8 * (3 - i % 4));
    return FUID(words[0], words[1], words[2], words[3]);
}

// Creation functions take the factory's context (null for every class of the bundle).
#define BREVANT_DECLARE_CLASS_CREATORS                                                                                \
    LYR3::FUnknown* createProcessorObject(void* context);                                                           \
    LYR3::FUnknown* createControllerObject(void* context);

namespace Quarnel {
inline const FUID kProcessorClassId = processorClassId("LYRAH90quarnel");
inline const FUID kControllerClassId{0x879E4CAA, 0xC78E4EBF, 0xAFA162FB, 0xF5C78F73};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Quarnel

namespace Pemmet {
inline const FUID kProcessorClassId = processorClassId("LYRPemmpemmet");
inline const FUID kControllerClassId{0xD9128BB2, 0x14C2415F, 0x844A5425, 0xE7C281C3};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Pemmet

namespace Sulvadra {
inline const FUID kProcessorClassId = processorClassId("LYRSulvsulvadra");
inline const FUID kControllerClassId{0x812C5A80, 0x10F644AC, 0x905202F1, 0xEA10169E};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Sulvadra

namespace Brisano {
inline const FUID kProcessorClassId = processorClassId("LYRBRSNbrisano");
inline const FUID kControllerClassId{0xFFFF4DDF, 0xD6164C00, 0xBC31D748, 0x33A703F6};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Brisano

namespace Tarrow {
inline const FUID kProcessorClassId = processorClassId("LYRaTrwtarrow");
inline const FUID kControllerClassId{0x13FC487D, 0xD5BF45F5, 0xAA39A1F3, 0x048A56CB};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Tarrow

namespace Dravik {
inline const FUID kProcessorClassId = processorClassId("LYRDrv3dravik");
inline const FUID kControllerClassId{0x508984D2, 0xC428478C, 0x9D52E6A4, 0x92C8AC7C};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Dravik

namespace Fennoch {
inline const FUID kProcessorClassId = processorClassId("LYRFen3fennoch");
inline const FUID kControllerClassId{0x96B6BE1E, 0x0DDB4513, 0xAFCA5B92, 0xFE3B84CD};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Fennoch

namespace Wexmoor {
inline const FUID kProcessorClassId = processorClassId("LYRWxm3wexmoor");
inline const FUID kControllerClassId{0xACD3ECA7, 0x722F44FC, 0x89DEAEE1, 0xDFACA064};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Wexmoor

namespace Halvix {
inline const FUID kProcessorClassId = processorClassId("LYRHLVXhalvix");
inline const FUID kControllerClassId{0x62ACC486, 0x9FA743DE, 0x96B0C1DF, 0xDF98FB26};
BREVANT_DECLARE_CLASS_CREATORS
} // namespace Halvix

#undef BREVANT_DECLARE_CLASS_CREATORS

// The bundle's unit-test class: its object is the module's test factory.
inline const FUID kTestClassId{0x77D56177, 0x24DE422D, 0x9409D084, 0x48A739CE};

} // namespace Corvane::Lyr
