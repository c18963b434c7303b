/*
 * Translates between the extractor's JSON messages and the program's own values. A request passes
 * through RequestParser, a small one-pass reader that accepts one flat object of strings and gives
 * up at the first thing it does not expect. The answer goes the other way: gathered attributes are
 * renamed through kPropertyNames, wrapped with a status and turned into text by
 * jsonFromPlistValue. The two directions share no state.
 */
#include "plugins/metadata/ExternalExtractorProtocol.h"

#include "plugins/metadata/MetadataJson.h"
#include "plugins/metadata/VLDMetadataImporter.h"

#include "platform/AttributedString.h"

#include <cctype>

using platform::PlistValue;

namespace {

// Our attributes under the framework's property names; the others it has no name for.
struct PropertyName {
    std::string_view attribute;
    std::string_view property;
};
// An attribute missing from this table is left out of the answer, so a new one needs a row here to
// be reported.
constexpr PropertyName kPropertyNames[] = {
    {kMetadataTextContentKey, "text"},
    {"title", "title"},
    {"authors", "author"},
    {"keywords", "keywords"},
    {"description", "description"},
    {"comment", "comment"},
    {"copyright", "copyright"},
    {kMetadataNumberOfPagesKey, "pageCount"},
};

// Reads forward through text with the single position at, which never passes the end. A failed
// step may leave at anywhere, so a parser is good for one parse. It holds only a view: the JSON
// must outlive it.
class RequestParser {
public:
    explicit RequestParser(std::string_view text) : text(text) {}

    bool parse(ExternalExtractorRequest* request) {
        skipSpace();
        if (!take('{'))
            return false;
        skipSpace();
        // An empty object is valid JSON but has no path, so it is refused at once.
        if (take('}'))
            return false;
        // Each round needs a full pair, so a comma before the closing brace fails at the next key.
        do {
            std::string key, value;
            skipSpace();
            if (!readString(&key))
                return false;
            skipSpace();
            if (!take(':'))
                return false;
            skipSpace();
            if (!readString(&value))
                return false;
            // Other keys are dropped after their string value has been checked. When a key is
            // repeated, the last value wins.
            if (key == "path")
                request->path = std::move(value);
            else if (key == "mimetype")
                request->mimeType = std::move(value);
            skipSpace();
        } while (take(','));
        if (!take('}'))
            return false;
        skipSpace();
        // Text after the closing brace spoils the request, as does a missing or empty path. A
        // missing mimetype is accepted and stays empty.
        return at == text.size() && !request->path.empty();
    }

private:
    bool take(char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }

    bool readHex4(char16_t* unit) {
        if (text.size() - at < 4)
            return false;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at++];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 14, and then
            // 14 * 16 + 9 = 233.
            value = value * 16 +
                    static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                              ? c - '0'
                                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        *unit = static_cast<char16_t>(value);
        return true;
    }

    bool readEscape(std::u16string* units) {
        if (at >= text.size())
            return false;
        const char c = text[at++];
        // The two strings are matched by position and must stay in step: 'n' is at index 5 in the
        // first, and the newline is at index 5 in the second.
        static constexpr std::string_view kSimple = "\"\\/bfnrt";
        static constexpr std::u16string_view kMeaning = u"\"\\/\b\f\n\r\t";
        if (const std::size_t simple = kSimple.find(c); simple != std::string_view::npos) {
            units->push_back(kMeaning[simple]);
            return true;
        }
        char16_t unit = 0;
        if (c != 'u' || !readHex4(&unit))
            return false;
        // A surrogate half is stored as it comes; its partner arrives with the next escape.
        units->push_back(unit);
        return true;
    }

    bool readString(std::string* out) {
        if (!take('"'))
            return false;
        // Gathered as UTF-16 so that escaped surrogate pairs join; lone halves become replacement characters.
        std::u16string units;
        while (at < text.size() && text[at] != '"') {
            if (static_cast<unsigned char>(text[at]) < 0x20)
                return false;
            if (text[at] == '\\') {
                ++at;
                if (!readEscape(&units))
                    return false;
                continue;
            }
            const std::size_t start = at;
            // A run ends only at an ASCII character, so a multi-byte UTF-8 sequence is never split
            // before conversion. A control character also ends it, and the outer loop then refuses
            // the string.
            while (at < text.size() && text[at] != '"' && text[at] != '\\' &&
                   static_cast<unsigned char>(text[at]) >= 0x20)
                ++at;
            units += platform::utf16FromUtf8(text.substr(start, at - start));
        }
        // Fails when the text ran out before the closing quote.
        if (!take('"'))
            return false;
        *out = platform::utf8FromUtf16(units);
        return true;
    }

    std::string_view text;
    std::size_t at = 0;
};

} // namespace

bool parseExternalExtractorRequest(std::string_view json, ExternalExtractorRequest* request) {
    // Parsed into a local first, so a refused text leaves the caller's request unchanged.
    ExternalExtractorRequest read;
    if (!RequestParser(json).parse(&read))
        return false;
    *request = std::move(read);
    return true;
}

std::string externalExtractorAnswer(const PlistValue& attributes, bool gathered, std::string_view error) {
    PlistValue properties = PlistValue::dictionary();
    // Null attributes are skipped, so the framework gets no empty properties. This runs for
    // failures too, which then carry whatever was gathered.
    for (const PropertyName& name : kPropertyNames)
        if (const PlistValue& value = attributes[name.attribute]; !value.isNull())
            properties.set(name.property, value);
    PlistValue answer = PlistValue::dictionary();
    answer.set("status", PlistValue::string(gathered ? "OK" : "Failed"));
    answer.set("properties", std::move(properties));
    // The error text is ignored on success. That matters because the command's message starts out
    // as "The request is not understood." and still says so after a good run.
    if (!gathered)
        answer.set("error", PlistValue::string(error));
    return jsonFromPlistValue(answer);
}
