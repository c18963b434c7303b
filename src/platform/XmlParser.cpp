#include "platform/XmlParser.h"

#include "platform/ErrorInfo.h"
#include "platform/Operation.h"
#include "platform/XmlForeignEncoding.h"

#include <expat.h>

namespace platform {

namespace {

constexpr std::int64_t kTooDeepCode = 513;
// Elements between reports of the share read: often enough for a progress bar, rare beside the parse.
constexpr std::size_t kElementsPerReport = 1024;
// The parser copies what it is given into a buffer of its own, grown to the next power of two: given a
// whole file at once it would hold a second copy of it (4 MB for a drawing of 2.3 MB). Given in pieces of
// this size, it holds a piece and the token that runs past its end.
constexpr std::size_t kParsePieceBytes = 256 << 10;

} // namespace

struct XmlParser::Callbacks {
    static void start(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<XmlParser*>(data);
        // A read run by an operation tells how far it is, and stops once the operation is cancelled.
        if (++self->elementsStarted % kElementsPerReport == 0 &&
            !Operation::reportProgress(
                static_cast<std::size_t>(XML_GetCurrentByteIndex(static_cast<XML_Parser>(self->parser))),
                self->bytes.size())) {
            self->abortParsing();
            return;
        }
        if (++self->depth > kMaxDepth) {
            self->error =
                ErrorInfo::make(kErrorDomain, kTooDeepCode, "The XML document is nested too deeply.",
                                "Elements are nested too deeply.");
            XML_StopParser(static_cast<XML_Parser>(self->parser), XML_FALSE);
            return;
        }
        std::size_t count = 0;
        for (const XML_Char** a = attributes; a && a[0] && a[1]; a += 2)
            ++count;
        XmlParserDelegate::Attributes list;
        list.reserve(count);
        for (const XML_Char** a = attributes; a && a[0] && a[1]; a += 2)
            list.emplace_back(a[0], a[1]);
        self->target->didStartElementTaking(name, std::move(list));
    }
    static void end(void* data, const XML_Char* name) {
        auto* self = static_cast<XmlParser*>(data);
        --self->depth;
        self->target->didEndElement(name);
    }
    static void text(void* data, const XML_Char* s, int length) {
        auto* self = static_cast<XmlParser*>(data);
        const std::string_view piece(s, static_cast<std::size_t>(length));
        if (self->cdata)
            self->cdata->append(piece);
        else
            self->target->foundCharacters(piece);
    }
    static void comment(void* data, const XML_Char* text) {
        static_cast<XmlParser*>(data)->target->foundComment(text);
    }
    static void startCDATA(void* data) {
        auto* self = static_cast<XmlParser*>(data);
        self->cdataText.clear();
        self->cdata = &self->cdataText;
    }
    static void endCDATA(void* data) {
        auto* self = static_cast<XmlParser*>(data);
        self->cdata = nullptr;
        self->target->foundCDATA(self->cdataText);
        self->cdataText.clear();
    }
};

XmlParser::XmlParser(std::vector<std::uint8_t>&& data, XmlParserDelegate* delegate)
    : owned(std::move(data)), bytes(owned), target(delegate) {}

XmlParser::XmlParser(std::span<const std::uint8_t> data, XmlParserDelegate* delegate)
    : bytes(data), target(delegate) {}

XmlParser::~XmlParser() {
    if (parser)
        XML_ParserFree(static_cast<XML_Parser>(parser));
}

bool XmlParser::parse() {
    if (parser || target == nullptr)
        return false;
    XML_Parser p = XML_ParserCreate(nullptr);
    if (p == nullptr) {
        error = ErrorInfo::make(kErrorDomain, 1, "The XML parser could not be made.");
        return false;
    }
    parser = p;
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, &Callbacks::start, &Callbacks::end);
    XML_SetCharacterDataHandler(p, &Callbacks::text);
    XML_SetCommentHandler(p, &Callbacks::comment);
    XML_SetCdataSectionHandler(p, &Callbacks::startCDATA, &Callbacks::endCDATA);
    readForeignXmlEncodings(p);
    // Entities defined outside the document are never fetched.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    // Pieces cut anywhere, even within a character or a token, parse as the whole would.
    XML_Status status = XML_STATUS_OK;
    std::size_t done = 0;
    do {
        const std::size_t piece = std::min(kParsePieceBytes, bytes.size() - done);
        const bool last = done + piece == bytes.size();
        status = XML_Parse(p, reinterpret_cast<const char*>(bytes.data() + done), static_cast<int>(piece),
                           last ? XML_TRUE : XML_FALSE);
        done += piece;
    } while (status == XML_STATUS_OK && done < bytes.size() && !aborted && !error);
    if (status == XML_STATUS_OK && !aborted && !error)
        return true;
    if (!error) {
        if (aborted) {
            error = ErrorInfo::make(kErrorDomain, kAbortedCode, "The XML parse was stopped.");
        } else {
            const XML_Error code = XML_GetErrorCode(p);
            error = ErrorInfo::make(kErrorDomain, static_cast<std::int64_t>(code),
                                    "The XML document is not well formed.", XML_ErrorString(code));
        }
    }
    return false;
}

std::int64_t XmlParser::lineNumber() const {
    if (!parser)
        return 0;
    if (line < 0)
        line = static_cast<std::int64_t>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(parser)));
    return line;
}

void XmlParser::abortParsing() {
    aborted = true;
    if (parser)
        XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
}

} // namespace platform
