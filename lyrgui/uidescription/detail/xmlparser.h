#pragma once
// A thin wrapper around one expat parser: it pulls a document from a content
// provider in chunks and hands the callbacks to a handler, which may stop the parse.
#include <cstdint>
#include <memory>

namespace LYRGUI {
class IContentProvider;
}

namespace LYRGUI::Xml {

class Parser;

// Names and texts are zero-terminated UTF-8, except the character data, which is
// a pointer and a length. Attributes alternate name and value, ended by null.
class IHandler {
public:
    virtual ~IHandler() noexcept = default;
    virtual void startElement(Parser* parser, const char* elementName, const char** attributes) = 0;
    virtual void endElement(Parser* parser, const char* elementName) = 0;
    virtual void characterData(Parser* parser, const char* text, int32_t length) = 0;
    virtual void comment(Parser* parser, const char* text) = 0;
};

class Parser {
public:
    // The document is read as UTF-8 whatever its declaration says.
    Parser();
    virtual ~Parser() noexcept;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Text after the root element is tolerated. More text than a document may hold
    // fails the parse.
    bool parseProvider(IContentProvider* provider, IHandler* handler);
    // Stops the running parse for good; the parse then fails.
    bool halt();

private:
    struct PrivateData;
    std::unique_ptr<PrivateData> pImpl;
};

} // namespace LYRGUI::Xml
