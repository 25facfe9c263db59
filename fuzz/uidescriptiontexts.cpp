// The UI description's text readers from arbitrary bytes: attribute texts, control
// tag expressions over defined tags and variables (with cycles and long chains),
// base64, binary stream texts and attribute-set records. Numbers that read back are
// written and read again unchanged.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/detail/base64.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uidescription.h"

namespace {

using namespace LYRGUI;

// Traps instead of using assert, which a build with NDEBUG would compile out.
void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The bits tell 0. from -0. and let a NaN equal itself, neither of which == does.
uint64_t bitsOf(double v)
{
    uint64_t b = 0;
    std::memcpy(&b, &v, 8);
    return b;
}

class FuzzDescription : public UIDescription {
public:
    FuzzDescription() : UIDescription(ResourceDescription("fuzz.uidesc"))
    {
        auto root = adoptNew<Detail::UINode>("lyrgui-ui-description");
        auto* tags = new Detail::UINode("control-tags", nullptr, true);
        auto* variables = new Detail::UINode("variables", nullptr, true);
        root->children().addChild(tags);
        root->children().addChild(variables);
        const auto add = [](Detail::UINode* section, auto* node) { section->children().addChild(node); };
        // Here b works out to 1 + 1, c and d name each other, f divides by zero, and h lies beyond
        // the 32-bit range. The tag i goes to var.loop, whose text leads back to tag.i, so that
        // cycle crosses from tags to variables.
        const std::pair<const char*, const char*> tagList[] = {
            {"a", "1"}, {"b", "tag.a + 1"}, {"c", "tag.d"}, {"d", "tag.c * 2"}, {"e", "var.s"},
            {"f", "1/0"}, {"g", "'abcd'"}, {"h", "1e10"}, {"i", "var.loop"}};
        for (const auto& [name, tag] : tagList) {
            auto set = adoptNew<UIAttributes>();
            set->storeValue("name", name);
            set->storeValue("tag", tag);
            add(tags, new Detail::UIControlTagNode("control-tag", set));
        }
        // A straight chain without a cycle: chain0 names chain1 and so on up to chain299, which
        // holds 5, so resolving chain0 takes 299 links.
        for (int i = 0; i < 300; ++i) {
            auto set = adoptNew<UIAttributes>();
            set->storeValue("name", "chain" + std::to_string(i));
            set->storeValue("tag", i == 299 ? std::string("5") : "tag.chain" + std::to_string(i + 1));
            add(tags, new Detail::UIControlTagNode("control-tag", set));
        }
        const std::pair<const char*, const char*> variableList[] = {
            {"n", "2.5"}, {"s", "tag.a + 3"}, {"loop", "tag.i"}, {"self", "var.self"}};
        for (const auto& [name, value] : variableList) {
            auto set = adoptNew<UIAttributes>();
            set->storeValue("name", name);
            set->storeValue("value", value);
            // Only n goes without a type; the others are declared strings because their values are
            // expressions or names, not plain numbers.
            if (std::string_view(name) != "n")
                set->storeValue("type", "string");
            add(variables, new Detail::UIVariableNode("var", set));
        }
        adoptRootNode(root);
    }
};

// The first five readers only have to return, whatever they make of the text; a number that
// textToDouble accepts is checked further.
void attributeTexts(std::string_view text)
{
    bool b = false;
    int32_t i = 0;
    double d = 0.;
    CPoint p;
    CRect r;
    UIAttributes::StringList list;
    UIAttributes::textToBool(text, b);
    UIAttributes::textToInteger(text, i);
    UIAttributes::textToPoint(text, p);
    UIAttributes::textToRect(text, r);
    UIAttributes::textToStringList(text, list);
    if (UIAttributes::textToDouble(text, d)) {
        // At 5 and 6 the text may round the value, so it only has to parse again; at 40 the same
        // bits have to come back.
        for (int precision : {5, 6, 40}) {
            double again = 0.;
            check(UIAttributes::textToDouble(UIAttributes::doubleToText(d, precision), again));
            if (precision == 40)
                check(bitsOf(again) == bitsOf(d));
        }
    }
    // The arguments follow the length and so vary with the input: 10 bytes give 5 and 3, an empty
    // text gives 0.
    UIAttributes::extractIntegerText(text, text.size() / 2, text.size() / 3);
    UIAttributes::extractNumberText(text, text.size() / 3);
}

void streamTexts(const uint8_t* data, size_t size)
{
    for (StreamByteOrder order : {LittleEndianByteOrder, BigEndianByteOrder}) {
        CMemoryStream in(data, static_cast<uint32_t>(size), true, order);
        std::string text;
        // The body is empty because the read itself is the test; the loop ends at the first string
        // that cannot be read.
        while (in.readString(text)) {
        }
        // A second stream over the same bytes, as the loop above has moved the position of the
        // first.
        CMemoryStream record(data, static_cast<uint32_t>(size), true, order);
        UIAttributes set;
        // Arbitrary bytes may be refused. A set that is accepted has to write, read back and write
        // the same bytes again; the comparison is between the two writings, not with the input.
        if (set.readFromStream(record)) {
            CMemoryStream first(0u, 256, true, order);
            check(set.writeToStream(first));
            CMemoryStream back(first.getBuffer(), first.getSize(), true, order);
            UIAttributes again;
            check(again.readFromStream(back));
            CMemoryStream second(0u, 256, true, order);
            check(again.writeToStream(second));
            // The sizes are compared first, so that memcmp stays within both buffers.
            check(first.getSize() == second.getSize() &&
                  std::memcmp(first.getBuffer(), second.getBuffer(), first.getSize()) == 0);
        }
    }
    CMemoryStream textForm(data, static_cast<uint32_t>(size), false);
    UIAttributes set;
    set.readFromStream(textForm);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bound keeps each run short and lets the sizes fit the uint32_t casts in streamTexts.
    if (size > 4096)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    attributeTexts(text);

    // Built at the first input and kept for the whole process, so the tags and variables are not
    // set up again for each run.
    static FuzzDescription* description = new FuzzDescription;
    double value = 0.;
    description->calculateExpression(text, value);
    description->controlTagByName(text);

    // Compared as decoded bytes, not as text, since different texts can decode to the same bytes.
    const auto decoded = Detail::base64Decode(text);
    check(Detail::base64Decode(Detail::base64Encode(decoded.data(), decoded.size())) == decoded);

    streamTexts(data, size);
    return 0;
}
