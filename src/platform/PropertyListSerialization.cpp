#include "platform/PropertyListSerialization.h"

#include "platform/BinaryPropertyList.h"
#include "platform/LargeBuffer.h"
#include "platform/Stretches.h"
#include "platform/Utf8Check.h"
#include "platform/XmlPropertyListReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <plist/plist.h>

namespace platform {
namespace {

using Error = Ref<const ErrorInfo>;

constexpr std::string_view kBinaryMagic = "bplist00";
// libplist's date accessors hold whole seconds in 32 bits.
constexpr double kMaxDateSeconds = 2147483647.0;
constexpr std::string_view kXmlProlog = kXmlPropertyListProlog;
constexpr std::string_view kXmlEpilog = "</plist>\n";
// What "&", and "<" or ">", become in XML text.
constexpr std::string_view kAmpersandEscape = "&amp;";
constexpr std::string_view kAngleEscape = "&lt;";

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

// --- the nesting of XML before libplist reads it ---------------------------------------------------------

// libplist builds a tree of any depth and frees it recursively, so the nesting is counted first, reading
// the text as its parser does: the count must never come out lower than the parser's. Whatever the two
// could read differently is refused: a quote holding "<" or ">", an unfinished comment, CDATA section,
// processing instruction, tag or quote, a document type with an internal subset, and markup or text
// the parser does not accept.
class XmlNestingCheck {
public:
    XmlNestingCheck(std::string_view text, Error* error) : text(text), error(error) {}

    bool run() {
        for (;;) {
            skipBlanks();
            if (at == text.size())
                return true;
            if (text[at] != '<')
                return refuse("Text stands outside the elements.");
            bool ok = startsWith("<?")          ? skipInstruction()
                      : startsWith("<!--")      ? skipPast("-->", "A comment is not closed.")
                      : startsWith("<!DOCTYPE") ? skipDocumentType()
                      : startsWith("<!")        ? refuse("The XML holds markup a property list does not use.")
                                                : readTag();
            if (!ok)
                return false;
        }
    }

private:
    static constexpr std::string_view kBlanks = " \t\r\n";

    bool refuse(std::string_view reason) { return setError(error, propertyListReadError(reason)); }
    bool startsWith(std::string_view prefix) const { return text.substr(at, prefix.size()) == prefix; }
    void skipBlanks() {
        while (at < text.size() && kBlanks.find(text[at]) != std::string_view::npos)
            ++at;
    }
    bool skipPast(std::string_view end, std::string_view failure) {
        const std::size_t found = text.find(end, at);
        if (found == std::string_view::npos)
            return refuse(failure);
        at = found + end.size();
        return true;
    }
    // The parser skips quoted text while it looks for the end; the first end must lie outside quotes.
    bool endOutsideQuotes(std::size_t end) const {
        return std::count(text.begin() + at, text.begin() + end, '"') % 2 == 0;
    }
    bool skipInstruction() {
        const std::size_t end = text.find("?>", at);
        if (end == std::string_view::npos || !endOutsideQuotes(end))
            return refuse("A processing instruction is not closed.");
        at = end + 2;
        return true;
    }
    bool skipDocumentType() {
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos || !endOutsideQuotes(end))
            return refuse("The document type is not closed.");
        if (text.substr(at, end - at).find_first_of("[<", 1) != std::string_view::npos)
            return refuse("The document type has an internal subset.");
        at = end + 1;
        return true;
    }

    // An element's tag; open containers are counted and text elements read up to their end tag.
    bool readTag() {
        std::size_t end = at + 1;
        bool quoted = false;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '"')
                quoted = !quoted;
            else if ((c == '<' || c == '>') && quoted)
                return refuse("A quoted attribute value holds \"<\" or \">\".");
            else if (c == '<')
                return refuse("A tag is not closed.");
            else if (c == '>')
                break;
        }
        if (end == text.size())
            return refuse("A tag is not closed.");
        std::string_view name = text.substr(at + 1, end - at - 1);
        name = name.substr(0, name.find_first_of(" \t\r\n"));
        const bool empty = text[end - 1] == '/';
        if (empty && !name.empty() && name.back() == '/')
            name.remove_suffix(1);
        at = end + 1;
        if (!name.empty() && name.front() == '/')
            return close(name.substr(1));
        if (name == "array" || name == "dict" || name == "plist") {
            if (empty)
                return true;
            open.push_back(name);
            if (name != "plist" && ++depth > PropertyListSerialization::kMaxDepth)
                return refuse("The property list nests too deeply.");
            return true;
        }
        static constexpr std::string_view kTextElements[] = {"key",  "string", "integer", "real",
                                                             "true", "false",  "data",    "date"};
        if (std::find(std::begin(kTextElements), std::end(kTextElements), name) == std::end(kTextElements))
            return refuse("The XML holds an element a property list does not use.");
        return empty || skipText(name);
    }

    bool close(std::string_view name) {
        if (open.empty() || open.back() != name)
            return refuse("An end tag does not match its element.");
        if (name != "plist")
            --depth;
        open.pop_back();
        return true;
    }

    // Text, comments and CDATA sections up to the element's end tag.
    bool skipText(std::string_view name) {
        for (;;) {
            at = text.find('<', at);
            if (at == std::string_view::npos)
                return refuse("An element is not closed.");
            if (startsWith("<!--")) {
                if (!skipPast("-->", "A comment is not closed."))
                    return false;
            } else if (startsWith("<![CDATA[")) {
                if (!skipPast("]]>", "A CDATA section is not closed."))
                    return false;
            } else if (startsWith("</") && text.substr(at + 2, name.size()) == name) {
                at += 2 + name.size();
                skipBlanks();
                if (at == text.size() || text[at] != '>')
                    return refuse("An end tag does not match its element.");
                ++at;
                return true;
            } else {
                return refuse("An element holds markup where text belongs.");
            }
        }
    }

    std::string_view text;
    Error* error;
    std::size_t at = 0;
    int depth = 0;
    std::vector<std::string_view> open;
};

// --- conversion ------------------------------------------------------------------------------------------

bool checkText(std::string_view s, Error* error) {
    if (s.find('\0') != std::string_view::npos)
        return setError(error, propertyListWriteError("A string holds a NUL character."));
    if (!isValidUtf8(s))
        return setError(error, propertyListWriteError("A string is not valid UTF-8."));
    return true;
}

// Whether a string value (not a key) holds a NUL character; the nesting is the writers' to refuse.
bool holdsNulInString(const PlistValue& value, int depth = 0) {
    if (depth > PropertyListSerialization::kMaxDepth)
        return false;
    if (const std::string* s = value.asString())
        return s->find('\0') != std::string::npos;
    if (const PlistArray* items = value.asArray())
        return std::any_of(items->begin(), items->end(),
                           [&](const PlistValue& item) { return holdsNulInString(item, depth + 1); });
    if (const PlistDictionary* entries = value.asDictionary())
        return std::any_of(entries->begin(), entries->end(),
                           [&](const auto& entry) { return holdsNulInString(entry.second, depth + 1); });
    return false;
}

// Where the XML form goes. A first pass only counts its bytes and checks the values; a second copies
// them into a buffer of exactly that size, so a large drawing is laid out without the buffer growing and
// being copied again and again on the way.
class XmlByteCount {
public:
    static constexpr bool kChecks = true;
    void put(std::string_view text) { size += text.size(); }
    void put(char) { ++size; }
    void indent(int depth) { size += static_cast<std::size_t>(depth); }
    std::size_t size = 0;
};

class XmlByteCopy {
public:
    static constexpr bool kChecks = false;
    explicit XmlByteCopy(std::uint8_t* start) : at(start) {}
    void put(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    void put(char c) { *at++ = static_cast<std::uint8_t>(c); }
    void indent(int depth) {
        std::memset(at, '\t', static_cast<std::size_t>(depth));
        at += depth;
    }
    std::uint8_t* at;
};

// The bytes of each stretch of the long arrays, as the counting pass found them, by array and depth: the
// copying pass lays the stretches out side by side at the places these give.
using StretchBytes = std::map<std::pair<const PlistArray*, int>, std::vector<std::size_t>>;

// The XML form byte for byte as libplist lays it out (tabs for the nesting, "&", "<" and ">" escaped,
// reals as "%.17g" with "0.0", "nan" and "±infinity" spelled out, data in base64 lines that narrow with
// the nesting), so files keep their bytes without a node tree per value.
template <class Sink> class XmlPlistWriter {
public:
    XmlPlistWriter(Sink* sink, StretchBytes* stretchBytes) : out(*sink), stretchBytes(stretchBytes) {}

    bool write(const PlistValue& value, int depth, Error* error) {
        if (depth > PropertyListSerialization::kMaxDepth)
            return setError(error, propertyListWriteError("The property list nests too deeply."));
        switch (value.type()) {
        case PlistValue::Type::null:
            return setError(error, propertyListWriteError("A property list cannot hold an empty value."));
        case PlistValue::Type::boolean:
            out.indent(depth);
            out.put(*value.asBoolean() ? "<true/>\n" : "<false/>\n");
            return true;
        case PlistValue::Type::integer: {
            out.indent(depth);
            out.put("<integer>");
            appendNumber(*value.asInteger());
            out.put("</integer>\n");
            return true;
        }
        case PlistValue::Type::real:
            out.indent(depth);
            out.put("<real>");
            appendReal(*value.asReal());
            out.put("</real>\n");
            return true;
        case PlistValue::Type::date:
            return writeDate(value.asDate()->secondsSinceReferenceDate, depth, error);
        case PlistValue::Type::string:
            return writeText("string", *value.asString(), depth, error);
        case PlistValue::Type::data:
            writeData(*value.asData(), depth);
            return true;
        case PlistValue::Type::array: {
            const PlistArray& items = *value.asArray();
            if (items.empty()) {
                out.indent(depth);
                out.put("<array/>\n");
                return true;
            }
            out.indent(depth);
            out.put("<array>\n");
            bool written = false;
            if (!writeItemsInStretches(items, depth + 1, error, &written))
                return false;
            for (std::size_t i = 0; !written && i < items.size(); ++i)
                if (!write(items[i], depth + 1, error))
                    return false;
            out.indent(depth);
            out.put("</array>\n");
            return true;
        }
        case PlistValue::Type::dictionary: {
            const PlistDictionary& entries = *value.asDictionary();
            if (entries.empty()) {
                out.indent(depth);
                out.put("<dict/>\n");
                return true;
            }
            out.indent(depth);
            out.put("<dict>\n");
            for (const auto& [key, item] : entries)
                if (!writeText("key", key, depth + 1, error) || !write(item, depth + 1, error))
                    return false;
            out.indent(depth);
            out.put("</dict>\n");
            return true;
        }
        }
        return setError(error, propertyListWriteError("The property list holds a value of an unknown kind."));
    }

    // Set when the checking pass stopped at a string value holding a NUL character, which XML cannot hold.
    bool stoppedAtNul = false;

private:
    // A long array's items, each stretch laid out by a thread of its own. Sets written when it did so;
    // false when a stretch met a fault, which is then the first a single pass would have met.
    bool writeItemsInStretches(const PlistArray& items, int depth, Error* error, bool* written) {
        if (!stretchBytes || items.size() < kStretchedRunItems || stretchesForThisMachine() < 2)
            return true;
        const std::size_t count = stretchesForThisMachine();
        const auto writeStretch = [&](Sink* sink, std::size_t first, std::size_t last, Error* failure) {
            XmlPlistWriter stretchWriter(sink, nullptr);
            for (std::size_t i = first; i < last; ++i)
                if (!stretchWriter.write(items[i], depth, failure))
                    return stretchWriter.stoppedAtNul ? -1 : 0;
            return 1;
        };
        const std::pair<const PlistArray*, int> place{&items, depth};
        if constexpr (Sink::kChecks) {
            std::vector<Sink> sinks(count);
            std::vector<Error> failures(count);
            std::vector<int> outcomes(count);
            runOnStretchesOfItems(items.size(), count, [&](std::size_t k, std::size_t first, std::size_t last) {
                outcomes[k] = writeStretch(&sinks[k], first, last, &failures[k]);
            });
            for (std::size_t k = 0; k < count; ++k)
                if (outcomes[k] != 1) {
                    stoppedAtNul = outcomes[k] < 0;
                    return failures[k] ? setError(error, failures[k]) : false;
                }
            std::vector<std::size_t>& bytes = (*stretchBytes)[place];
            bytes.clear();
            for (const Sink& sink : sinks) {
                bytes.push_back(sink.size);
                out.size += sink.size;
            }
        } else {
            // The counting pass split this array the same way and recorded each stretch's bytes.
            std::vector<Sink> sinks;
            for (const std::size_t bytes : stretchBytes->at(place)) {
                sinks.push_back(out);
                out.at += bytes;
            }
            runOnStretchesOfItems(items.size(), count, [&](std::size_t k, std::size_t first, std::size_t last) {
                writeStretch(&sinks[k], first, last, nullptr);
            });
        }
        *written = true;
        return true;
    }

    void appendNumber(std::int64_t number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        out.put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void appendReal(double real) {
        if (std::isnan(real)) {
            out.put("nan");
        } else if (std::isinf(real)) {
            out.put(real > 0 ? "+infinity" : "-infinity");
        } else if (real == 0.0) {
            out.put("0.0");
        } else {
            // to_chars with this precision is "%.17g" without the locale's decimal separator.
            char digits[32];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, real, std::chars_format::general, 17).ptr;
            out.put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        }
    }

    bool writeText(std::string_view tag, std::string_view text, int depth, Error* error) {
        out.indent(depth);
        out.put('<');
        out.put(tag);
        out.put('>');
        if constexpr (Sink::kChecks) {
            if (!countText(tag, text, error))
                return false;
        } else {
            std::size_t from = 0;
            for (std::size_t at = findMarkup(text, 0); at != std::string_view::npos;
                 from = at + 1, at = findMarkup(text, from)) {
                out.put(text.substr(from, at - from));
                out.put(text[at] == '&' ? kAmpersandEscape : text[at] == '<' ? kAngleEscape : "&gt;");
            }
            out.put(text.substr(from));
        }
        out.put("</");
        out.put(tag);
        out.put(">\n");
        return true;
    }

    // The checking pass's share of a text: its escaped length, found in the same sweep that looks for NUL
    // characters and for bytes beyond ASCII, which alone need the full UTF-8 check.
    bool countText(std::string_view tag, std::string_view text, Error* error) {
        std::size_t length = text.size();
        bool nul = false, beyondAscii = false;
        for (const char c : text) {
            switch (c) {
            case '&':
                length += kAmpersandEscape.size() - 1;
                break;
            case '<':
            case '>':
                length += kAngleEscape.size() - 1;
                break;
            case '\0':
                nul = true;
                break;
            default:
                beyondAscii |= static_cast<unsigned char>(c) >= 0x80;
            }
        }
        if (nul && tag == "string") {
            stoppedAtNul = true;
            return false;
        }
        if (nul || (beyondAscii && !isValidUtf8(text)))
            return checkText(text, error);
        out.size += length;
        return true;
    }

    // The first "&", "<" or ">" from `from` on; find_first_of would search the set once per character.
    static std::size_t findMarkup(std::string_view text, std::size_t from) {
        for (; from < text.size(); ++from)
            if (text[from] == '&' || text[from] == '<' || text[from] == '>')
                return from;
        return std::string_view::npos;
    }

    bool writeDate(double t, int depth, Error* error) {
        if (!std::isfinite(t) || std::fabs(t) > kMaxDateSeconds)
            return setError(error,
                            propertyListWriteError("A date lies outside the range property lists can hold."));
        // libplist keeps whole seconds and microseconds and writes the sum cut toward zero.
        double seconds = std::floor(t);
        auto micro = static_cast<std::int32_t>(std::lround((t - seconds) * 1e6));
        if (micro >= 1000000) {
            seconds += 1;
            micro -= 1000000;
        }
        const double held = static_cast<double>(static_cast<std::int32_t>(seconds)) + micro / 1000000.0;
        const std::time_t unix = static_cast<std::time_t>(held) + kReferenceDateUnixSeconds;
        std::tm parts{};
        char text[64];
        const std::size_t length =
            ::gmtime_r(&unix, &parts) ? std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts) : 0;
        out.indent(depth);
        out.put("<date>");
        out.put(std::string_view(text, length));
        out.put("</date>\n");
        return true;
    }

    void writeData(const PlistData& bytes, int depth) {
        static constexpr char kAlphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        out.indent(depth);
        out.put("<data>\n");
        // Lines of 76 characters less 8 for each level, but never under 12.
        const int lineDepth = std::min(depth, 8);
        const std::size_t bytesPerLine = static_cast<std::size_t>((76 - 8 * lineDepth) / 4 * 3);
        for (std::size_t line = 0; line < bytes.size(); line += bytesPerLine) {
            out.indent(lineDepth);
            const std::size_t end = std::min(bytes.size(), line + bytesPerLine);
            for (std::size_t i = line; i < end; i += 3) {
                const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                            (i + 1 < end ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                            (i + 2 < end ? std::uint32_t{bytes[i + 2]} : 0);
                out.put(kAlphabet[(group >> 18) & 63]);
                out.put(kAlphabet[(group >> 12) & 63]);
                out.put(i + 1 < end ? kAlphabet[(group >> 6) & 63] : '=');
                out.put(i + 2 < end ? kAlphabet[group & 63] : '=');
            }
            out.put('\n');
        }
        out.indent(depth);
        out.put("</data>\n");
    }

    static constexpr std::time_t kReferenceDateUnixSeconds = 978307200;
    Sink& out;
    // Null within a stretch: one level of threads is enough.
    StretchBytes* stretchBytes;
};

// libplist hands dates out as whole seconds and microseconds, cut toward zero and without the sign of
// dates less than a second before the reference date; its binary form holds the number itself.
bool dateSeconds(plist_t node, double* seconds) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    const bool found =
        bytes && binaryPropertyListDate({reinterpret_cast<const std::uint8_t*>(bytes), length}, seconds);
    std::free(bytes);
    return found;
}

bool fromNode(plist_t node, int depth, PlistValue* out, Error* error) {
    if (depth > PropertyListSerialization::kMaxDepth)
        return setError(error, propertyListReadError("The property list nests too deeply."));
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        *out = PlistValue::boolean(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back through the two's complement.
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        *out = PlistValue::integer(static_cast<std::int64_t>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        *out = PlistValue::real(d);
        return true;
    }
    case PLIST_DATE: {
        double seconds = 0;
        if (!dateSeconds(node, &seconds))
            return setError(error, propertyListReadError("A date could not be read."));
        *out = PlistValue::date({seconds});
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        const std::string_view text = s ? std::string_view(s, static_cast<std::size_t>(length)) : "";
        // What is read must also be writable: both forms hold UTF-8 only.
        if (!isValidUtf8(text))
            return setError(error, propertyListReadError("A string is not valid UTF-8."));
        *out = PlistValue::string(text);
        return true;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* d = plist_get_data_ptr(node, &length);
        *out =
            PlistValue::data(d ? std::string_view(d, static_cast<std::size_t>(length)) : std::string_view());
        return true;
    }
    case PLIST_UID: {
        // Archive references read as the dictionary that text forms of property lists use for them.
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        PlistDictionary d;
        d.set("CF$UID", PlistValue::integer(static_cast<std::int64_t>(uid)));
        *out = PlistValue::dictionary(std::move(d));
        return true;
    }
    case PLIST_ARRAY: {
        PlistArray items;
        const std::uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            plist_t child = plist_array_get_item(node, i);
            PlistValue item;
            if (!child || !fromNode(child, depth + 1, &item, error))
                return child ? false : setError(error, propertyListReadError("An array element is missing."));
            items.push_back(std::move(item));
        }
        *out = PlistValue::array(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        PlistDictionary entries;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter)
            return setError(error, propertyListReadError("A dictionary could not be read."));
        bool ok = true;
        for (;;) {
            char* key = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, iter, &key, &child);
            if (!key)
                break;
            std::string keyText(key);
            std::free(key);
            if (!isValidUtf8(keyText)) {
                ok = setError(error, propertyListReadError("A dictionary key is not valid UTF-8."));
                break;
            }
            PlistValue item;
            if (!child || !fromNode(child, depth + 1, &item, error)) {
                ok = child ? false : setError(error, propertyListReadError("A dictionary value is missing."));
                break;
            }
            entries.set(std::move(keyText), std::move(item));
        }
        std::free(iter);
        if (!ok)
            return false;
        *out = PlistValue::dictionary(std::move(entries));
        return true;
    }
    default:
        return setError(error, propertyListReadError("The property list holds a value of an unknown kind."));
    }
}

} // namespace

bool PropertyListSerialization::dataFromPropertyList(const PlistValue& value, PropertyListFormat format,
                                                     PlistData* data, Ref<const ErrorInfo>* error) {
    if (format == PropertyListFormat::binary)
        return writeBinaryPropertyList(value, data, error);
    XmlByteCount count;
    StretchBytes stretchBytes;
    XmlPlistWriter<XmlByteCount> checker(&count, &stretchBytes);
    Error failure;
    if (!checker.write(value, 0, &failure)) {
        // XML cannot hold a NUL character, so a list whose strings hold one is written in the binary
        // form, which every reader of property lists recognises by itself; that holds too when the check
        // stopped at another fault before it came to such a string.
        if (checker.stoppedAtNul || holdsNulInString(value))
            return writeBinaryPropertyList(value, data, error);
        return setError(error, failure);
    }
    if (!data)
        return true;
    PlistData text;
    reserveLargeBuffer(&text, kXmlProlog.size() + count.size + kXmlEpilog.size());
    text.resize(kXmlProlog.size() + count.size + kXmlEpilog.size());
    XmlByteCopy copy(text.data());
    copy.put(kXmlProlog);
    XmlPlistWriter<XmlByteCopy>(&copy, &stretchBytes).write(value, 0, nullptr);
    copy.put(kXmlEpilog);
    *data = std::move(text);
    return true;
}

bool PropertyListSerialization::propertyListFromData(std::span<const std::uint8_t> data, PlistValue* value,
                                                     PropertyListFormat* format,
                                                     Ref<const ErrorInfo>* error) {
    if (data.empty())
        return setError(error, propertyListReadError("The data is empty."));
    if (data.size() > kMaxDataSize)
        return setError(error, propertyListReadError("The data is too large for a property list."));
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    PlistValue result;
    PropertyListFormat found;
    if (text.substr(0, 6) == "bplist") {
        if (text.substr(0, kBinaryMagic.size()) != kBinaryMagic)
            return setError(error,
                            propertyListReadError("The binary property list has an unsupported version."));
        if (!checkBinaryPropertyList(data, error))
            return false;
        found = PropertyListFormat::binary;
        // The common kinds are read in one pass; whatever else the full reader reads or refuses.
        if (readPlainBinaryPropertyList(data, &result)) {
            if (value)
                *value = std::move(result);
            if (format)
                *format = found;
            return true;
        }
        plist_t node = nullptr;
        plist_from_bin(text.data(), static_cast<std::uint32_t>(data.size()), &node);
        const PlistHandle root(node);
        if (!root)
            return setError(error, propertyListReadError("The binary property list is malformed."));
        if (!fromNode(node, 0, &result, error))
            return false;
        found = PropertyListFormat::binary;
    } else {
        std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        start = text.find_first_not_of(" \t\r\n", start);
        if (start == std::string_view::npos || text[start] != '<')
            return setError(error,
                            propertyListReadError("The data is neither an XML nor a binary property list."));
        // The plain form is read in one pass; whatever else the full reader accepts or refuses.
        if (!readPlainXmlPropertyList(text, &result) &&
            !readXmlPropertyListThroughLibrary(text, &result, error))
            return false;
        found = PropertyListFormat::xml;
    }
    if (value)
        *value = std::move(result);
    if (format)
        *format = found;
    return true;
}

bool readXmlPropertyListThroughLibrary(std::string_view text, PlistValue* value,
                                       Ref<const ErrorInfo>* error) {
    if (text.empty() || text.size() > PropertyListSerialization::kMaxDataSize)
        return setError(error,
                        propertyListReadError("The data is not an XML property list of a readable size."));
    if (!XmlNestingCheck(text, error).run())
        return false;
    plist_t node = nullptr;
    plist_from_xml(text.data(), static_cast<std::uint32_t>(text.size()), &node);
    const PlistHandle root(node);
    if (!root)
        return setError(error, propertyListReadError("The XML property list is malformed."));
    PlistValue result;
    if (!fromNode(node, 0, &result, error))
        return false;
    *value = std::move(result);
    return true;
}

bool PropertyListSerialization::propertyListFromData(std::string_view data, PlistValue* value,
                                                     PropertyListFormat* format,
                                                     Ref<const ErrorInfo>* error) {
    return propertyListFromData(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), value,
        format, error);
}

bool PropertyListSerialization::readFile(const std::string& path, PlistValue* value,
                                         PropertyListFormat* format, Ref<const ErrorInfo>* error) {
    auto fileError = [&](std::string_view what) {
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileRead, what,
                                                   fmt::format("{}: {}", path, std::strerror(errno))));
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fileError("The file could not be opened.");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return fileError("The file is not a regular file.");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxDataSize) {
        ::close(fd);
        return setError(error, propertyListReadError("The file is too large for a property list."));
    }
    PlistData data;
    reserveLargeBuffer(&data, static_cast<std::size_t>(info.st_size));
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return propertyListFromData(std::span<const std::uint8_t>(data), value, format, error);
}

bool PropertyListSerialization::writeFile(const std::string& path, const PlistValue& value,
                                          PropertyListFormat format, Ref<const ErrorInfo>* error) {
    PlistData data;
    if (!dataFromPropertyList(value, format, &data, error))
        return false;
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    auto fail = [&](std::string_view what) {
        int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite, what,
                                                   fmt::format("{}: {}", path, std::strerror(code))));
    };
    if (fd < 0)
        return setError(error,
                        ErrorInfo::platform(PlatformErrorCode::fileWrite, "The file could not be created.",
                                            fmt::format("{}: {}", path, std::strerror(errno))));
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("The file could not be written.");
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        return fail("The file could not be written.");
    if (::close(fd) != 0) {
        fd = -1;
        return fail("The file could not be written.");
    }
    fd = -1;
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("The file could not be put in place.");
    return true;
}

} // namespace platform
