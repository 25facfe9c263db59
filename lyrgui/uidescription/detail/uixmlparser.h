#pragma once
// Builds a description's node tree from XML text: the root element, its sections
// and their entries, and any elements below them. One object reads one document.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/xmlparser.h"

namespace LYRGUI {
class IContentProvider;
}

namespace LYRGUI::Detail {

inline constexpr char kDescriptionRootName[] = "lyrgui-ui-description";
inline constexpr char kViewListRootName[] = "lyrgui-ui-description-view-list";

class UIXMLParser : public Xml::IHandler {
public:
    UIXMLParser();
    ~UIXMLParser() noexcept override;
    UIXMLParser(const UIXMLParser&) = delete;
    UIXMLParser& operator=(const UIXMLParser&) = delete;

    // The root, or none when the text is not a readable document or has no root.
    SharedPointer<UINode> readDocument(IContentProvider* provider);

    void startElement(Xml::Parser* parser, const char* elementName, const char** attributes) override;
    void endElement(Xml::Parser* parser, const char* elementName) override;
    void characterData(Xml::Parser* parser, const char* text, int32_t length) override;
    void comment(Xml::Parser* parser, const char* text) override;

private:
    UINode* makeNode(Xml::Parser* parser, const char* elementName, const char** attributes);
    void stop(Xml::Parser* parser);

    SharedPointer<UINode> root;
    std::deque<UINode*> nodeStack;
    bool viewList{false};
    bool halted{false};
    // Open elements that made no node: around the root, or after it closed.
    size_t ignoredDepth{0};
    size_t nodeCount{0};
    // Names, values and text handed over, entities expanded.
    uint64_t deliveredBytes{0};
};

} // namespace LYRGUI::Detail
