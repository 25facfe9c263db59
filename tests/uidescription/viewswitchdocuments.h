#pragma once
// Documents whose view-switch pages or containers nest deep or fan out wide, and a
// measure of the trees they build that needs no recursion of its own.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/cviewcontainer.h"

namespace LYRGUI::TestPlatform {

// Control tag "Gain" (5).
inline std::string switchDocument(const std::string& templates)
{
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>"
           "<control-tags><control-tag name=\"Gain\" tag=\"5\"/></control-tags>" +
           templates + "</lyrgui-ui-description>\n";
}

// Template Ti a view-switch container showing T(i+1), all following the knob of the
// top, "Top"; the last page is the given template body.
inline std::string pageChain(size_t pages, const std::string& last = "class=\"CView\" size=\"10, 10\"/>")
{
    std::string templates = "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                            "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
                            "<view template=\"T0\"/></template>";
    for (size_t i = 0; i < pages; ++i)
        templates += "<template name=\"T" + std::to_string(i) +
                     "\" class=\"UIViewSwitchContainer\" size=\"300, 300\" animation-time=\"0\" "
                     "template-switch-control=\"Gain\" template-names=\"T" + std::to_string(i + 1) + "\"/>";
    templates += "<template name=\"T" + std::to_string(pages) + "\" " + last;
    return switchDocument(templates);
}

// Template `name` one container of `views` views in all, flat.
inline std::string flatTemplate(const std::string& name, size_t views)
{
    std::string text = "<template name=\"" + name + "\" class=\"CViewContainer\" size=\"300, 300\">";
    for (size_t i = 1; i < views; ++i)
        text += "<view class=\"CView\" size=\"1, 1\"/>";
    return text + "</template>";
}

// "Top": a knob tagged Gain and a view-switch container it turns between the named
// pages, then what else Top holds.
inline std::string knobAndPages(const std::string& names, uint32_t animationTime, const std::string& more = "")
{
    return "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
           "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
           "<view class=\"UIViewSwitchContainer\" size=\"300, 300\" animation-time=\"" +
           std::to_string(animationTime) + "\" template-switch-control=\"Gain\" template-names=\"" + names +
           "\"/>" + more + "</template>";
}

// Template Ri a container holding a reference to R(i+1), `references` of them, then the
// container class `levels` deep; a reference counts as a level, so R0 is built 2 *
// references + levels + 1 levels deep.
inline std::string referenceChain(size_t references, const std::string& className, size_t levels)
{
    std::string templates;
    for (size_t i = 0; i < references; ++i)
        templates += "<template name=\"R" + std::to_string(i) + "\" class=\"CViewContainer\" size=\"300, 300\">"
                     "<view template=\"R" + std::to_string(i + 1) + "\"/></template>";
    std::string open, close;
    for (size_t i = 0; i < levels; ++i) {
        open += "<view class=\"" + className + "\" size=\"300, 300\">";
        close += "</view>";
    }
    return templates + "<template name=\"R" + std::to_string(references) +
           "\" class=\"CViewContainer\" size=\"300, 300\">" + open + "<view class=\"CView\" size=\"10, 10\"/>" +
           close + "</template>";
}

// "Top" holding `levels` levels of the container class, each inside the one before.
inline std::string containerChain(const std::string& className, size_t levels)
{
    std::string open, close;
    for (size_t i = 0; i < levels; ++i) {
        open += "<view class=\"" + className + "\" size=\"300, 300\">";
        close += "</view>";
    }
    return switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">" + open +
                          "<view class=\"CView\" size=\"10, 10\"/>" + close + "</template>");
}

// Template Ti a container of a knob and ten view-switch containers showing T(i+1),
// which follow that knob; T`levels` one view. Unbounded, 12 * (10^levels - 1) / 9 +
// 10^levels views.
inline std::string switchFanOut(int levels)
{
    std::string templates;
    for (int i = 0; i < levels; ++i) {
        templates += "<template name=\"T" + std::to_string(i) + "\" class=\"CViewContainer\" size=\"400, 400\">"
                     "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>";
        for (int j = 0; j < 10; ++j)
            templates += "<view class=\"UIViewSwitchContainer\" size=\"30, 30\" animation-time=\"0\" "
                         "template-switch-control=\"Gain\" template-names=\"T" + std::to_string(i + 1) + "\"/>";
        templates += "</template>";
    }
    templates += "<template name=\"T" + std::to_string(levels) + "\" class=\"CView\" size=\"10, 10\"/>";
    return switchDocument(templates);
}

// Templates prefix0 .. prefix`levels`, each but the last holding two references to the
// next; the last is the given template body: 2^levels instances of it.
inline std::string templateFanOut(const std::string& prefix, int levels, const std::string& last)
{
    std::string templates;
    for (int i = 0; i < levels; ++i) {
        const std::string next = prefix + std::to_string(i + 1);
        templates += "<template name=\"" + prefix + std::to_string(i) +
                     "\" class=\"CViewContainer\" size=\"400, 400\"><view template=\"" + next +
                     "\"/><view template=\"" + next + "\"/></template>";
    }
    return templates + "<template name=\"" + prefix + std::to_string(levels) + "\" " + last;
}

// The views of a tree and its levels, the top being the first.
struct TreeSize {
    size_t views{0};
    size_t levels{0};
};

inline TreeSize measureTree(const CView* top)
{
    TreeSize size;
    std::vector<std::pair<const CView*, size_t>> pending{{top, 1}};
    while (!pending.empty()) {
        const auto [view, level] = pending.back();
        pending.pop_back();
        ++size.views;
        size.levels = std::max(size.levels, level);
        if (const auto* container = dynamic_cast<const CViewContainer*>(view))
            for (const auto& child : container->getChildren())
                pending.emplace_back(child.get(), level + 1);
    }
    return size;
}

} // namespace LYRGUI::TestPlatform
