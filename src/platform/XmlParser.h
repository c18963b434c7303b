#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class ErrorInfo;

// What an XML parser tells as it reads: elements with their attributes in document order, and text.
// Names keep their prefixes ("xlink:href"); no namespace processing, no external entities, no DTD loading.
class XmlParserDelegate {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    virtual ~XmlParserDelegate() = default;
    virtual void didStartElement(std::string_view name, const Attributes& attributes) = 0;
    // What the parser calls: the attributes are the delegate's to keep, taken over rather than copied. By
    // default passed on to didStartElement.
    virtual void didStartElementTaking(std::string_view name, Attributes&& attributes) {
        didStartElement(name, attributes);
    }
    virtual void didEndElement(std::string_view name) = 0;
    virtual void foundCharacters(std::string_view) {}
    virtual void foundComment(std::string_view) {}
    // The whole text of one CDATA section; its characters do not also arrive as foundCharacters.
    virtual void foundCDATA(std::string_view) {}
};

// An event-driven XML reader over the bytes of one document. A delegate may stop it with abortParsing;
// the parse then fails with the abort error.
class XmlParser : public Object {
public:
    static constexpr std::string_view kErrorDomain = "XmlParser";
    static constexpr std::int64_t kAbortedCode = 512;
    // Elements nested deeper than this end the parse with an error: no delegate has to recurse on them.
    static constexpr std::size_t kMaxDepth = 1024;

    XmlParser(std::vector<std::uint8_t>&& data, XmlParserDelegate* delegate);
    // Over bytes the caller keeps until the parser is gone: a drawing's file is not copied for its parse.
    XmlParser(std::span<const std::uint8_t> data, XmlParserDelegate* delegate);
    ~XmlParser() override;

    // True when the whole document was read without error or abort.
    bool parse();
    void abortParsing();
    // The line the parser stood on when it stopped (1 for the first); 0 before a parse. Counted when first
    // asked, as counting goes through the whole document again.
    std::int64_t lineNumber() const;
    // Null after a successful parse.
    const Ref<const ErrorInfo>& parserError() const { return error; }

private:
    struct Callbacks;

    // The bytes the parser was given to keep; bytes views them or the caller's.
    std::vector<std::uint8_t> owned;
    std::span<const std::uint8_t> bytes;
    XmlParserDelegate* target;
    void* parser = nullptr;
    std::size_t depth = 0;
    // Elements started, so that the share read is told every so many.
    std::size_t elementsStarted = 0;
    // The line number once counted; -1 until then.
    mutable std::int64_t line = -1;
    bool aborted = false;
    // The CDATA section being read; null outside one.
    std::string* cdata = nullptr;
    std::string cdataText;
    Ref<const ErrorInfo> error;
};

} // namespace platform
