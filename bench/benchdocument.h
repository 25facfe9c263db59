#pragma once
// A description loaded from a document's text, its provider let go: the description
// reads nothing more from it. A case whose document does not load is skipped.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/uidescription.h"

namespace Bench {

inline LYRGUI::SharedPointer<LYRGUI::UIDescription> loadDocument(benchmark::State& state, const std::string& text)
{
    LYRGUI::MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
    auto description = LYRGUI::adoptNew<LYRGUI::UIDescription>(&provider);
    const bool loaded = description->load();
    description->setContentProvider(nullptr);
    if (!loaded) {
        state.SkipWithError("the document did not load");
        return nullptr;
    }
    return description;
}

} // namespace Bench
