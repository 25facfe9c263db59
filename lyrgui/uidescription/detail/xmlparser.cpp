/*
 * Feeds a document to expat chunk by chunk and forwards its events to an IHandler. parseProvider
 * registers small callbacks that find the Parser through expat's user data, and from there the
 * handler, which is set only while the parse runs. A handler may call halt() from inside a
 * callback, which makes the running XML_ParseBuffer call fail. The expat parser is not reset
 * afterwards, so each object serves one document.
 */
#include "lyrgui/uidescription/detail/xmlparser.h"

#include <expat.h>

#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/icontentprovider.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI::Xml {
namespace {

constexpr int kChunkSize = 0x8000;
constexpr XML_Error kJunkAfterDocumentElement = XML_ERROR_JUNK_AFTER_DOC_ELEMENT;
static_assert(kJunkAfterDocumentElement == 9);

} // namespace

struct Parser::PrivateData {
    XML_Parser parser{nullptr};
    // Borrowed from the caller; every way out of the parse loop sets it back to null so that it
    // cannot dangle.
    IHandler* handler{nullptr};
};

namespace {

Parser* wrapperOf(void* userData) { return static_cast<Parser*>(userData); }

} // namespace

Parser::Parser() : pImpl(std::make_unique<PrivateData>())
{
    // expat's own guard against entity amplification stays on; the handler bounds
    // what it is handed as well.
    pImpl->parser = XML_ParserCreate("UTF-8");
}

Parser::~Parser() noexcept
{
    if (pImpl->parser)
        XML_ParserFree(pImpl->parser);
}

bool Parser::parseProvider(IContentProvider* provider, IHandler* handler)
{
    // The expat parser is null when its creation failed.
    if (!provider || !handler || !pImpl->parser)
        return false;
    pImpl->handler = handler;
    XML_Parser parser = pImpl->parser;
    XML_SetUserData(parser, this);
    // The lambdas capture nothing, as expat takes plain function pointers; the state comes in
    // through data.
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            Parser* self = wrapperOf(data);
            if (IHandler* h = self->pImpl->handler)
                h->startElement(self, name, attributes);
        },
        [](void* data, const XML_Char* name) {
            Parser* self = wrapperOf(data);
            if (IHandler* h = self->pImpl->handler)
                h->endElement(self, name);
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        Parser* self = wrapperOf(data);
        if (IHandler* h = self->pImpl->handler)
            h->characterData(self, text, length);
    });
    XML_SetCommentHandler(parser, [](void* data, const XML_Char* text) {
        Parser* self = wrapperOf(data);
        if (IHandler* h = self->pImpl->handler)
            h->comment(self, text);
    });

    provider->rewind();
    uint64_t total = 0;
    for (;;) {
        // Expat owns the buffer, and a new one must be asked for before each read. Null means that
        // it could not provide one.
        void* buffer = XML_GetBuffer(parser, kChunkSize);
        if (!buffer) {
            pImpl->handler = nullptr;
            return false;
        }
        uint32_t count = provider->readRawData(static_cast<char*>(buffer), kChunkSize);
        // A read error ends the input like a normal end, and expat then judges what it has: a
        // document cut off inside its root fails.
        if (count == streamError || count > static_cast<uint32_t>(kChunkSize))
            count = 0;
        total += count;
        // Tested before the chunk is parsed, so the handler gets nothing from the chunk that
        // exceeds the limit.
        if (total > Detail::kMaxDocumentBytes) {
            pImpl->handler = nullptr;
            return false;
        }
        // An empty chunk is passed on as the final one, which lets expat report unclosed elements.
        if (XML_ParseBuffer(parser, static_cast<int>(count), count == 0) == XML_STATUS_ERROR) {
            pImpl->handler = nullptr;
            // With "<a/>junk" the handler has already seen all of the root element, so this one
            // error counts as success. A halted parse reports a different error and returns false.
            return XML_GetErrorCode(parser) == kJunkAfterDocumentElement;
        }
        XML_ParsingStatus status;
        XML_GetParsingStatus(parser, &status);
        if (count == 0 || status.parsing == XML_SUSPENDED)
            break;
    }
    pImpl->handler = nullptr;
    return true;
}

bool Parser::halt()
{
    // XML_FALSE makes the stop final: the parse ends with an error instead of being suspended for
    // a later resume.
    if (pImpl->parser)
        XML_StopParser(pImpl->parser, XML_FALSE);
    return true;
}

} // namespace LYRGUI::Xml
