#pragma once
// What the UI description fuzz targets check of every tree a reader gives: written
// in each form, read back and written again, the bytes are the same; a pass through
// both forms and back is a fixed point after the first.
#include <cstdint>
#include <string>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uijsonpersistence.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/detail/uixmlwriter.h"
#include "lyrgui/uidescription/streams.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/zlibstreams.h"
#include "tests/gui/support/recordingdevicecontext.h"
#include "tests/gui/support/testplatformfactory.h"

// Undefined behaviour ends the run like a crash, so that the fuzzer keeps the input.
// rapidjson's stack adds to its still null pointer before its first allocation; that
// one pattern, inside its header, is let pass.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" UIDESC_UBSAN_SUPPRESSIONS;
}

namespace UIDescFuzz {

using namespace LYRGUI;
using Detail::UINode;

inline void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

class StringStream : public OutputStream {
public:
    bool writeString(const std::string& t) override { return writeRaw(t.data(), static_cast<uint32_t>(t.size())) == t.size(); }
    uint32_t writeRaw(const void* bytes, uint32_t count) override
    {
        text.append(static_cast<const char*>(bytes), count);
        return count;
    }
    std::string text;
};

enum class Form { Xml, JsonIndented, JsonCompact };

inline bool write(Form form, const UINode* root, std::string& text)
{
    StringStream out;
    int32_t level = 0;
    const bool ok = form == Form::Xml ? Detail::writeDescriptionXml(level, out, root)
                                      : Detail::writeDescriptionJson(out, root, form == Form::JsonIndented);
    text = std::move(out.text);
    return ok;
}

inline SharedPointer<UINode> read(Form form, const std::string& text)
{
    MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
    if (form == Form::Xml)
        return Detail::UIXMLParser().readDocument(&provider);
    return Detail::readDescriptionJson(provider);
}

inline std::string compressed(const std::string& text)
{
    StringStream out;
    out.text = "uidescrp";
    ZLibOutputStream zlib;
    check(zlib.open(out, 1));
    check(zlib.writeRaw(text.data(), static_cast<uint32_t>(text.size())) == text.size());
    check(zlib.finish());
    return out.text;
}

// The magic, then either plain form inside, as a compressed description reads it.
inline SharedPointer<UINode> readCompressed(const std::string& bytes)
{
    if (bytes.size() < 8 || bytes.compare(0, 8, "uidescrp") != 0)
        return nullptr;
    MemoryContentProvider source(bytes.data(), static_cast<uint32_t>(bytes.size()));
    char magic[8];
    source.readRaw(magic, 8);
    ZLibInputContentProvider provider(source);
    if (!provider.open())
        return nullptr;
    if (auto root = Detail::readDescriptionJson(provider))
        return root;
    return Detail::UIXMLParser().readDocument(&provider);
}

inline bool hasRootViews(const UINode& root)
{
    for (const UINode* child : root.children())
        if (child->name() == "view")
            return true;
    return false;
}

// The tree written as JSON, read, written as XML, read and written as JSON again;
// false when a writer refuses the tree or a text is past the readers' bound.
inline bool throughBothForms(const SharedPointer<UINode>& tree, std::string& json)
{
    std::string first;
    if (!write(Form::JsonIndented, tree.get(), first) || first.size() > Detail::kMaxDocumentBytes)
        return false;
    auto fromJson = read(Form::JsonIndented, first);
    check(fromJson != nullptr);
    std::string xml;
    if (!write(Form::Xml, fromJson.get(), xml) || xml.size() > Detail::kMaxDocumentBytes)
        return false;
    auto fromXml = read(Form::Xml, xml);
    check(fromXml != nullptr);
    return write(Form::JsonIndented, fromXml.get(), json) && json.size() <= Detail::kMaxDocumentBytes;
}

inline void checkRoundTrips(const SharedPointer<UINode>& tree)
{
    if (!tree)
        return;
    for (Form form : {Form::Xml, Form::JsonIndented, Form::JsonCompact}) {
        std::string first;
        if (!write(form, tree.get(), first) || first.size() > Detail::kMaxDocumentBytes)
            continue;
        auto again = read(form, first);
        check(again != nullptr);
        std::string second;
        check(write(form, again.get(), second));
        if (form != Form::Xml && hasRootViews(*tree)) {
            // Root views are read back as templates: the second writing is the fixed one.
            auto third = read(form, second);
            check(third != nullptr);
            std::string text;
            check(write(form, third.get(), text));
            check(text == second);
            first = second;
        } else {
            check(second == first);
        }
        auto inflated = readCompressed(compressed(first));
        check(inflated != nullptr);
        std::string fromCompressed;
        check(write(form, inflated.get(), fromCompressed));
        check(fromCompressed == first);
    }
    // Through the other form and back: after one pass, which drops what each form
    // drops (empty values in XML, for one), a second changes nothing.
    std::string once;
    if (!throughBothForms(tree, once))
        return;
    auto onceTree = read(Form::JsonIndented, once);
    check(onceTree != nullptr);
    std::string twice;
    check(throughBothForms(onceTree, twice));
    check(twice == once);
}

// The GUI library on the tests' recording platform, started once for the process.
inline void startTestPlatform()
{
    static const bool started = [] {
        setPlatformFactoryCreator(&TestPlatform::TestPlatformFactory::create);
        initGuiLibrary(nullptr);
        return true;
    }();
    (void)started;
}

// The description's template names, copied: a build may edit the document.
inline std::vector<std::string> templateNames(const UIDescription& description)
{
    UIDescriptionNameList names;
    description.collectTemplateNames(names);
    std::vector<std::string> templates;
    for (const std::string* name : names)
        templates.push_back(*name);
    return templates;
}

// The creators see the fuzzed attributes: the tree, loaded as a description, builds
// each of its templates, which are drawn once.
inline void buildEveryTemplate(const SharedPointer<UINode>& tree)
{
    if (!tree)
        return;
    startTestPlatform();
    std::string text;
    if (!write(Form::Xml, tree.get(), text) || text.size() > Detail::kMaxDocumentBytes)
        return;
    MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
    auto description = adoptNew<UIDescription>(&provider);
    if (!description->load())
        return;
    description->setContentProvider(nullptr);
    const std::vector<std::string> templates = templateNames(*description);
    auto& platform = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
    for (const std::string& name : templates) {
        auto view = SharedPointer<CView>::adopt(description->createView(name, nullptr));
        if (!view)
            continue;
        auto device = platform.makeDeviceContext();
        CDrawContext context(device, CRect(0, 0, 400, 400), 1.);
        view->draw(&context);
    }
}

} // namespace UIDescFuzz
