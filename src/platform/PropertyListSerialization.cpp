/*
 * Turns property lists into XML or binary bytes and back, in memory and in files. A read tells the
 * form by its first bytes and tries the program's own one-pass reader; what that reader leaves
 * goes to libplist, whose nodes are then copied into PlistValues. Before libplist sees any data,
 * XML passes a nesting check and binary data a check of its own. A write lays out the form asked
 * for, but a NUL character can turn an XML request into binary output. Functions that fail return
 * false with the reason in error, and the public readers fill in the caller's value only after a
 * whole list was read.
 */
#include "platform/PropertyListSerialization.h"

#include "platform/BinaryPropertyList.h"
#include "platform/LargeBuffer.h"
#include "platform/Operation.h"
#include "platform/SharedLibrary.h"
#include "platform/Utf8Check.h"
#include "platform/XmlPropertyListReader.h"
#include "platform/XmlPropertyListWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <plist/plist.h>

namespace platform {
namespace {

using Error = Ref<const ErrorInfo>;

// Reading picks the binary reader on the first six bytes alone and compares all eight there. Data
// starting with "bplist01" is therefore refused for its version and not mistaken for broken XML.
constexpr std::string_view kPropertyListSerializationBinaryMagic = "bplist00";
// Also the text propertyListFromSpentData looks for at the start of its data, so a changed prolog
// sends lists with the old one down the ordinary path there.
constexpr std::string_view kXmlProlog = kXmlPropertyListProlog;
constexpr std::string_view kXmlEpilog = "</plist>\n";
constexpr const char* kNoPlistLibrary = "The property list library could not be loaded.";

// libplist's functions, from the library opened with the first property list that only it reads (a
// binary one of values our own reader leaves, or XML read through it): the program's own readers take
// every list it writes, so most runs never load it.
struct PlistFunctions {
    // Each type comes from the library's own header, so calls through the table are checked like
    // direct ones without linking the functions. A new function needs a field here and a line in
    // resolve.
    decltype(&plist_array_get_item) arrayGetItem = nullptr;
    decltype(&plist_array_get_size) arrayGetSize = nullptr;
    decltype(&plist_dict_new_iter) dictNewIter = nullptr;
    decltype(&plist_dict_next_item) dictNextItem = nullptr;
    decltype(&plist_free) free = nullptr;
    decltype(&plist_from_bin) fromBin = nullptr;
    decltype(&plist_from_xml) fromXml = nullptr;
    decltype(&plist_get_bool_val) getBoolVal = nullptr;
    decltype(&plist_get_data_ptr) getDataPtr = nullptr;
    decltype(&plist_get_node_type) getNodeType = nullptr;
    decltype(&plist_get_real_val) getRealVal = nullptr;
    decltype(&plist_get_string_ptr) getStringPtr = nullptr;
    decltype(&plist_get_uid_val) getUidVal = nullptr;
    decltype(&plist_get_uint_val) getUintVal = nullptr;
    decltype(&plist_to_bin) toBin = nullptr;

    // True only when every function was found; the chain stops at the first missing name and
    // leaves the later pointers null.
    bool resolve(const SharedLibrary& library) {
        return library.resolve(arrayGetItem, "plist_array_get_item") &&
               library.resolve(arrayGetSize, "plist_array_get_size") &&
               library.resolve(dictNewIter, "plist_dict_new_iter") &&
               library.resolve(dictNextItem, "plist_dict_next_item") && library.resolve(free, "plist_free") &&
               library.resolve(fromBin, "plist_from_bin") && library.resolve(fromXml, "plist_from_xml") &&
               library.resolve(getBoolVal, "plist_get_bool_val") &&
               library.resolve(getDataPtr, "plist_get_data_ptr") &&
               library.resolve(getNodeType, "plist_get_node_type") &&
               library.resolve(getRealVal, "plist_get_real_val") &&
               library.resolve(getStringPtr, "plist_get_string_ptr") &&
               library.resolve(getUidVal, "plist_get_uid_val") &&
               library.resolve(getUintVal, "plist_get_uint_val") && library.resolve(toBin, "plist_to_bin");
    }
};

// Null when the library cannot be loaded.
const PlistFunctions* plistLibrary() {
    return SharedLibrary::functionTable<PlistFunctions>(VELONMAR_PLIST_LIBRARY);
}

// The library's functions once a node is made, which needs them loaded.
const PlistFunctions& plist() {
    // Dereferenced without a test: both readers that use the library check plistLibrary() for null
    // before they make a node, and the conversion code relies on that.
    return *plistLibrary();
}

// Frees a whole tree from its root, so only root nodes belong in a handle; children are borrowed
// from it. unique_ptr skips the deleter for null, so a failed parse makes no call.
struct PlistDeleter {
    void operator()(void* node) const { plist().free(static_cast<plist_t>(node)); }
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
    // Keeps a view of the text, and the open element names are views into it too, so the text must
    // outlive the check.
    XmlNestingCheck(std::string_view text, Error* error) : text(text), error(error) {}

    // Takes one construct per turn, each beginning at "<". Text elements are consumed whole by
    // readTag, so any other character met here lies between elements. The check bounds depth and
    // does not ask for every container to be closed at the end; that is left to the parser.
    bool run() {
        for (;;) {
            skipBlanks();
            if (at == text.size())
                return true;
            if (text[at] != '<')
                return refuse("Text stands outside the elements.");
            // The order matters: comments and the document type also begin with "<!", so they are
            // tested before the general case that refuses such markup. A CDATA section outside a
            // text element ends in that refusal.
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
    // Near the end of the text substr returns fewer characters, so the comparison fails and
    // nothing is read past the end. It needs at to be no greater than the text's size.
    bool startsWith(std::string_view prefix) const { return text.substr(at, prefix.size()) == prefix; }
    void skipBlanks() {
        while (at < text.size() && kBlanks.find(text[at]) != std::string_view::npos)
            ++at;
    }
    // Leaves at just behind the end mark. The search begins at the opening mark itself, so "<!-->"
    // counts as a whole comment.
    bool skipPast(std::string_view end, std::string_view failure) {
        const std::size_t found = text.find(end, at);
        if (found == std::string_view::npos)
            return refuse(failure);
        at = found + end.size();
        return true;
    }
    // The parser skips quoted text while it looks for the end; the first end must lie outside quotes.
    bool endOutsideQuotes(std::size_t end) const {
        // An odd number of quotes before the end means it lies inside one. In <?a "?>" ?> the
        // first "?>" has one quote before it, so the instruction is refused.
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
        // The search starts at 1 to step over the "<" of the document type itself. In <!DOCTYPE
        // plist [<!ENTITY a "b">]> the first ">" closes the entity, and the "[" before it gives
        // the subset away.
        if (text.substr(at, end - at).find_first_of("[<", 1) != std::string_view::npos)
            return refuse("The document type has an internal subset.");
        at = end + 1;
        return true;
    }

    // An element's tag; open containers are counted and text elements read up to their end tag.
    bool readTag() {
        std::size_t end = at + 1;
        bool quoted = false;
        // Looks for the ">" that ends the tag. Since a quoted "<" or ">" is refused at once and
        // not skipped, the loop can only stop at a ">" outside quotes.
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
        // An unclosed quote with no "<" or ">" after it also ends here, because the loop then runs
        // to the end of the text.
        if (end == text.size())
            return refuse("A tag is not closed.");
        std::string_view name = text.substr(at + 1, end - at - 1);
        // Attributes are cut off: <plist version="1.0"> gives "plist". An end tag keeps its slash
        // here, so </dict> gives "/dict".
        name = name.substr(0, name.find_first_of(" \t\r\n"));
        // Both spellings of an empty element are met: <array/> gives the name "array/", which
        // loses its slash below, while <array /> already gave "array" and shows its slash only
        // before the ">".
        const bool empty = text[end - 1] == '/';
        if (empty && !name.empty() && name.back() == '/')
            name.remove_suffix(1);
        // Moved before the branches below, because skipText goes on from just behind the tag.
        at = end + 1;
        if (!name.empty() && name.front() == '/')
            return close(name.substr(1));
        // An empty container is not opened, as no end tag will follow to close it. With kMaxDepth
        // containers open, an empty one inside them still passes, and fromNode accepts it too: it
        // meets it at depth kMaxDepth.
        if (name == "array" || name == "dict" || name == "plist") {
            if (empty)
                return true;
            open.push_back(name);
            // The plist element is matched with its end tag but not counted, since it is no value.
            // The root array thus has depth 1 here and 0 in fromNode, so a value inside kMaxDepth
            // containers passes both limits.
            if (name != "plist" && ++depth > PropertyListSerialization::kMaxDepth)
                return refuse("The property list nests too deeply.");
            return true;
        }
        static constexpr std::string_view kTextElements[] = {"key",  "string", "integer", "real",
                                                             "true", "false",  "data",    "date"};
        if (std::find(std::begin(kTextElements), std::end(kTextElements), name) == std::end(kTextElements))
            return refuse("The XML holds an element a property list does not use.");
        // An empty element such as <true/> has no end tag to look for; any other is read up to its
        // own.
        return empty || skipText(name);
    }

    // An end tag must name the innermost open container, so </plist> is refused while a dict is
    // open. Since plist was not counted on opening, it must not lower the depth either.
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
            // Characters before the next "<" are passed over unread. An escaped "&lt;" holds no
            // "<" and so cannot end the element.
            at = text.find('<', at);
            if (at == std::string_view::npos)
                return refuse("An element is not closed.");
            if (startsWith("<!--")) {
                if (!skipPast("-->", "A comment is not closed."))
                    return false;
            } else if (startsWith("<![CDATA[")) {
                // Skipped as a whole, so in <![CDATA[</string>]]> the end tag inside does not
                // close the element.
                if (!skipPast("]]>", "A CDATA section is not closed."))
                    return false;
            } else if (startsWith("</") && text.substr(at + 2, name.size()) == name) {
                // Only the beginning of the name was compared. For a key element, </keys> also
                // gets this far and fails below, where "s" stands in place of ">".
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
    // Index of the next character to read, never past the end of the text.
    std::size_t at = 0;
    // The number of open arrays and dictionaries, which equals the entries of open other than
    // "plist".
    int depth = 0;
    // Names of the open containers, plist included, with the innermost last.
    std::vector<std::string_view> open;
};

// --- conversion ------------------------------------------------------------------------------------------

// libplist hands dates out as whole seconds and microseconds, cut toward zero and without the sign of
// dates less than a second before the reference date; its binary form holds the number itself.
bool dateSeconds(plist_t node, double* seconds) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist().toBin(node, &bytes, &length);
    const bool found =
        bytes && binaryPropertyListDate({reinterpret_cast<const std::uint8_t*>(bytes), length}, seconds);
    // The bytes belong to the caller and are freed whether or not a date was found; free accepts
    // the null of a failed conversion.
    std::free(bytes);
    return found;
}

// Copies a node and everything below it into *out, calling itself for the children. *out is
// assigned only when the whole subtree converted, so a failure leaves it as it was. The nodes stay
// owned by the caller's root handle. The root has depth 0, and a value at depth kMaxDepth is still
// accepted.
bool fromNode(plist_t node, int depth, PlistValue* out, Error* error) {
    if (depth > PropertyListSerialization::kMaxDepth)
        return setError(error, propertyListReadError("The property list nests too deeply."));
    switch (plist().getNodeType(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist().getBoolVal(node, &b);
        *out = PlistValue::boolean(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back through the two's complement.
        std::uint64_t u = 0;
        // A stored -1 arrives as 0xFFFFFFFFFFFFFFFF, and the cast below turns the same bits back
        // into -1.
        plist().getUintVal(node, &u);
        *out = PlistValue::integer(static_cast<std::int64_t>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist().getRealVal(node, &d);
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
        const char* s = plist().getStringPtr(node, &length);
        // The view is built with the length given, not by looking for a NUL. A null pointer reads
        // as the empty string and is not an error.
        const std::string_view text = s ? std::string_view(s, static_cast<std::size_t>(length)) : "";
        // What is read must also be writable: both forms hold UTF-8 only.
        if (!isValidUtf8(text))
            return setError(error, propertyListReadError("A string is not valid UTF-8."));
        *out = PlistValue::string(text);
        return true;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        // As with strings, a null pointer stands for empty data. The bytes are copied unchecked,
        // since data need not be text.
        const char* d = plist().getDataPtr(node, &length);
        *out =
            PlistValue::data(d ? std::string_view(d, static_cast<std::size_t>(length)) : std::string_view());
        return true;
    }
    case PLIST_UID: {
        // Archive references read as the dictionary that text forms of property lists use for them.
        std::uint64_t uid = 0;
        plist().getUidVal(node, &uid);
        // A reference with number 5 becomes a dictionary whose one key "CF$UID" holds the integer
        // 5.
        PlistDictionary d;
        d.set("CF$UID", PlistValue::integer(static_cast<std::int64_t>(uid)));
        *out = PlistValue::dictionary(std::move(d));
        return true;
    }
    case PLIST_ARRAY: {
        PlistArray items;
        const std::uint32_t n = plist().arrayGetSize(node);
        items.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            plist_t child = plist().arrayGetItem(node, i);
            PlistValue item;
            // Two failures share this branch. A failed conversion has already put its reason in
            // error, which must stay, while a missing child has none yet and gets one here.
            if (!child || !fromNode(child, depth + 1, &item, error))
                return child ? false : setError(error, propertyListReadError("An array element is missing."));
            items.push_back(std::move(item));
        }
        *out = PlistValue::array(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        PlistDictionary entries;
        // The library allocates the iterator and this code must free it. That is why the loop
        // below leaves by break with ok set to false and never returns directly.
        plist_dict_iter iter = nullptr;
        plist().dictNewIter(node, &iter);
        if (!iter)
            return setError(error, propertyListReadError("A dictionary could not be read."));
        bool ok = true;
        for (;;) {
            // Cleared on each turn, because a key still null after the call is what marks the end
            // of the dictionary.
            char* key = nullptr;
            plist_t child = nullptr;
            plist().dictNextItem(node, iter, &key, &child);
            if (!key)
                break;
            // The key is copied and the library's string freed at once, so none of the exits below
            // has to free it.
            std::string keyText(key);
            std::free(key);
            if (!isValidUtf8(keyText)) {
                ok = setError(error, propertyListReadError("A dictionary key is not valid UTF-8."));
                break;
            }
            PlistValue item;
            // Handled as for array elements: only a missing child still needs a reason.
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
    // Refused, not skipped, so a list never comes back with a value silently left out.
    default:
        return setError(error, propertyListReadError("The property list holds a value of an unknown kind."));
    }
}

// Whether the operation running the read was cancelled while the plain reader read: then the full reader
// does not start over on the text, and the error says the read was stopped.
bool readStopped(Ref<const ErrorInfo>* error) {
    // Called for its answer alone: false means the operation was cancelled. Readers ask this after
    // the plain reader failed and before the full one starts, since a cancelled read and text
    // outside the plain form both show up as a failed plain read.
    if (Operation::reportProgress(0, 0))
        return false;
    setError(error, propertyListReadError("The read was stopped."));
    return true;
}

// What a list that the XML form could not hold is written as instead.
bool writeBinaryInsteadOfXml(const PlistValue& value, const PartsLaidOutAhead* ahead, bool stoppedAtNul,
                             Error failure, PlistData* data, Error* error) {
    // XML cannot hold a NUL character, so a list whose strings or keys hold one is written in the binary
    // form, which every reader of property lists recognises by itself. Not one with parts made as they were
    // laid out: the list lacks what they made.
    if (stoppedAtNul && !(ahead && ahead->hasMadeParts()))
        return writeBinaryPropertyList(value, data, error);
    // Reached with a NUL only when made parts rule out the binary form. A reason the layout
    // already gave is kept.
    if (stoppedAtNul && !failure)
        failure = propertyListWriteError("A string holds a NUL character, which the XML form cannot hold.");
    return setError(error, failure);
}

// The binary form: the common kinds in one pass of our own, whatever else through the full reader, which
// reads or refuses it. fileMapped as for checkBinaryPropertyList.
bool readBinaryPropertyList(std::span<const std::uint8_t> data, PlistValue* result, Error* error,
                            bool fileMapped) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (text.substr(0, kPropertyListSerializationBinaryMagic.size()) != kPropertyListSerializationBinaryMagic)
        return setError(error, propertyListReadError("The binary property list has an unsupported version."));
    bool keysHoldNul = false;
    // Runs before either reader and also notes whether a key holds a NUL, which decides below
    // whether libplist may be given the data.
    if (!checkBinaryPropertyList(data, error, &keysHoldNul, fileMapped))
        return false;
    // A false here is no error yet: it only means the list holds something beyond the common
    // kinds, so the full reader gets its turn.
    if (readPlainBinaryPropertyList(data, result, fileMapped))
        return true;
    // libplist cuts keys at a NUL character and asserts on them.
    if (keysHoldNul)
        return setError(error, propertyListReadError("A dictionary key holds a NUL character beside "
                                                     "values only the full reader reads."));
    if (!plistLibrary())
        return setError(error, propertyListReadError(kNoPlistLibrary));
    plist_t node = nullptr;
    // The library takes a 32-bit length; readPropertyList has already held the size to
    // storedFileLimit() before this cast.
    plist().fromBin(text.data(), static_cast<std::uint32_t>(data.size()), &node);
    // Owns the tree from here and frees it on return, after fromNode has copied the values out.
    const PlistHandle root(node);
    if (!root)
        return setError(error, propertyListReadError("The binary property list is malformed."));
    return fromNode(node, 0, result, error);
}

} // namespace

bool PropertyListSerialization::dataFromPropertyList(const PlistValue& value, PropertyListFormat format,
                                                     PlistData* data, Ref<const ErrorInfo>* error,
                                                     const PartsLaidOutAhead* ahead) {
    // The parts in ahead serve the XML layout only; the binary writer is not given them.
    if (format == PropertyListFormat::binary)
        return writeBinaryPropertyList(value, data, error);
    // Kept apart from the caller's error, because an XML layout stopped by a NUL may still end in
    // success as binary. A caller who asked for XML can therefore get true together with binary
    // bytes.
    Error failure;
    bool stoppedAtNul = false;
    if (layOutXmlPropertyList(value, 0, kXmlProlog, kXmlEpilog, ahead, data, &failure, &stoppedAtNul))
        return true;
    return writeBinaryInsteadOfXml(value, ahead, stoppedAtNul, failure, data, error);
}

bool PropertyListSerialization::dataFromPropertyList(const PlistValue& value, PropertyListFormat format,
                                                     std::vector<PlistData>* pieces,
                                                     Ref<const ErrorInfo>* error, PartsLaidOutAhead* ahead) {
    // Collects the XML layout's reason without touching the caller's error, as in the overload
    // above.
    Error failure;
    bool stoppedAtNul = false;
    if (format == PropertyListFormat::xml &&
        layOutXmlPropertyListInPieces(value, kXmlProlog, kXmlEpilog, ahead, pieces, &failure, &stoppedAtNul))
        return true;
    // The binary form is laid out whole, in one piece.
    PlistData data;
    // This point is reached either because binary was asked for or because the XML layout failed,
    // so the format is tested again to tell the two apart.
    const bool written = format == PropertyListFormat::binary
                             ? writeBinaryPropertyList(value, &data, error)
                             : writeBinaryInsteadOfXml(value, ahead, stoppedAtNul, failure, &data, error);
    if (written) {
        // Drops whatever the vector held, including pieces of an abandoned XML layout, so that the
        // binary list stands alone.
        pieces->clear();
        pieces->push_back(std::move(data));
    }
    return written;
}

bool PropertyListSerialization::holdsNulCharacter(const PlistValue& value, bool keysOnly) {
    // A lambda cannot name itself, so it receives itself as its first argument in order to
    // recurse.
    const auto holds = [keysOnly](const auto& self, const PlistValue& item, int depth) -> bool {
        if (depth > kMaxDepth)
            return false; // too deep for either form, which the writers refuse
        // With keysOnly a string value never counts. A dictionary with the key "a" and a value
        // holding a NUL gives false then, and true without it.
        if (const std::string* s = item.asString())
            return !keysOnly && s->find('\0') != std::string::npos;
        if (const PlistArray* items = item.asArray())
            return std::any_of(items->begin(), items->end(),
                               [&](const PlistValue& child) { return self(self, child, depth + 1); });
        if (const PlistDictionary* entries = item.asDictionary())
            return std::any_of(entries->begin(), entries->end(), [&](const auto& entry) {
                // Keys are tested in both modes, and the value is searched only when its key holds
                // no NUL.
                return entry.first.view().find('\0') != std::string_view::npos ||
                       self(self, entry.second, depth + 1);
            });
        // Values that are neither string, array nor dictionary hold no text to search.
        return false;
    };
    return holds(holds, value, 0);
}

namespace {

// Either form, a mapped file's binary form handing its pages back as it is read (see
// checkBinaryPropertyList).
bool readPropertyList(std::span<const std::uint8_t> data, PlistValue* value, PropertyListFormat* format,
                      Ref<const ErrorInfo>* error, bool fileMapped) {
    if (data.empty())
        return setError(error, propertyListReadError("The data is empty."));
    if (data.size() > storedFileLimit())
        return setError(error, propertyListReadError("The data is too large for a property list."));
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    PlistValue result;
    PropertyListFormat found;
    if (text.substr(0, 6) == "bplist") {
        if (!readBinaryPropertyList(data, &result, error, fileMapped))
            return false;
        found = PropertyListFormat::binary;
    } else {
        // A UTF-8 byte order mark takes three bytes. With a mark, a line feed and then "<", the
        // test begins at 3 and finds the "<" at 4.
        std::size_t start = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        start = text.find_first_not_of(" \t\r\n", start);
        if (start == std::string_view::npos || text[start] != '<')
            return setError(error,
                            propertyListReadError("The data is neither an XML nor a binary property list."));
        // The plain form is read in one pass; whatever else the full reader accepts or refuses.
        if (!readPlainXmlPropertyList(text, &result) &&
            (readStopped(error) || !readXmlPropertyListThroughLibrary(text, &result, error)))
            return false;
        found = PropertyListFormat::xml;
    }
    // Both outputs are optional and set only here, after every check has passed.
    if (value)
        *value = std::move(result);
    if (format)
        *format = found;
    return true;
}

} // namespace

bool PropertyListSerialization::propertyListFromData(std::span<const std::uint8_t> data, PlistValue* value,
                                                     PropertyListFormat* format,
                                                     Ref<const ErrorInfo>* error) {
    return readPropertyList(data, value, format, error, false);
}

// Reads text that the plain reader may give up as it goes. If it then fails, the text can no
// longer be given to the full reader, so *readAgain asks the caller to fetch the data anew and
// read it another way. Only a false return can come with *readAgain set.
bool PropertyListSerialization::propertyListFromSpentData(std::span<const std::uint8_t> data,
                                                          PlistValue* value, bool* readAgain,
                                                          Ref<const ErrorInfo>* error, bool fileMapped) {
    *readAgain = false;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // Only the plain reader spends the text, and it reads only what starts so.
    if (data.size() > storedFileLimit() ||
        text.substr(0, kXmlPropertyListProlog.size()) != kXmlPropertyListProlog)
        return readPropertyList(data, value, nullptr, error, fileMapped);
    bool spent = false;
    PlistValue result;
    if (!readPlainXmlPropertyList(text, &result, &spent, fileMapped)) {
        // Asked before spent, so a cancelled read does not tell the caller to start again.
        if (readStopped(error))
            return false;
        if (spent) {
            *readAgain = true;
            return setError(error,
                            propertyListReadError("The text was spent before it left the plain form."));
        }
        // The text was not spent, so the full reader can still take it from the start.
        if (!readXmlPropertyListThroughLibrary(text, &result, error))
            return false;
    }
    if (value)
        *value = std::move(result);
    return true;
}

bool readXmlPropertyListThroughLibrary(std::string_view text, PlistValue* value,
                                       Ref<const ErrorInfo>* error) {
    // This function is also called from outside this code, so it bounds the size itself before the
    // cast to 32 bits below.
    if (text.empty() || text.size() > storedFileLimit())
        return setError(error,
                        propertyListReadError("The data is not an XML property list of a readable size."));
    // Must come before fromXml, which builds its tree without a limit on depth. It also comes
    // before the library is loaded, so text refused here never causes a load.
    if (!XmlNestingCheck(text, error).run())
        return false;
    if (!plistLibrary())
        return setError(error, propertyListReadError(kNoPlistLibrary));
    plist_t node = nullptr;
    plist().fromXml(text.data(), static_cast<std::uint32_t>(text.size()), &node);
    const PlistHandle root(node);
    if (!root)
        return setError(error, propertyListReadError("The XML property list is malformed."));
    PlistValue result;
    if (!fromNode(node, 0, &result, error))
        return false;
    *value = std::move(result);
    return true;
}

// Reads the same bytes in place as unsigned ones, without a copy.
bool PropertyListSerialization::propertyListFromData(std::string_view data, PlistValue* value,
                                                     PropertyListFormat* format,
                                                     Ref<const ErrorInfo>* error) {
    return propertyListFromData(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), value,
        format, error);
}

bool PropertyListSerialization::readFile(const std::string& path, PlistValue* value,
                                         PropertyListFormat* format, Ref<const ErrorInfo>* error) {
    // Reads errno when called, so no call that could change it may come between the failure and
    // this.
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
        // Set by hand, because a file of the wrong kind leaves no error code and close may have
        // changed an earlier one.
        errno = EISDIR;
        return fileError("The file is not a regular file.");
    }
    // Tested before the buffer is made, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(info.st_size) > storedFileLimit()) {
        ::close(fd);
        return setError(error, propertyListReadError("The file is too large for a property list."));
    }
    PlistData data;
    // Reserved first, so that resize grows into memory already set aside.
    reserveLargeBuffer(&data, static_cast<std::size_t>(info.st_size));
    data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // One read may deliver fewer bytes than asked, so each goes on from done. An interrupted call
    // is repeated, and a file that shrank since fstat ends the loop with 0.
    while (done < data.size()) {
        ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Cuts off the part that was never filled, so a file that shrank is parsed by what it really
    // held. An empty file fails later as empty data.
    data.resize(done);
    return propertyListFromData(std::span<const std::uint8_t>(data), value, format, error);
}

// Writes a temporary file beside the target and renames it over the target at the end, so a
// failure on the way leaves an existing file as it was.
bool PropertyListSerialization::writeFile(const std::string& path, const PlistValue& value,
                                          PropertyListFormat format, Ref<const ErrorInfo>* error) {
    PlistData data;
    // Done before any file is made, so a list that cannot be written leaves nothing on disk.
    if (!dataFromPropertyList(value, format, &data, error))
        return false;
    // mkstemp overwrites the six X characters with a unique ending, so the string must be writable
    // and later holds the real name. Sharing the target's directory keeps both in one file system,
    // which rename needs.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    auto fail = [&](std::string_view what) {
        // Saved first, because close and unlink can overwrite errno before the message is built.
        int code = errno;
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite, what,
                                                   fmt::format("{}: {}", path, std::strerror(code))));
    };
    // Does not go through fail, since no temporary file was made that would have to be removed.
    if (fd < 0)
        return setError(error,
                        ErrorInfo::platform(PlatformErrorCode::fileWrite, "The file could not be created.",
                                            fmt::format("{}: {}", path, std::strerror(errno))));
    std::size_t done = 0;
    while (done < data.size()) {
        // A write may take only part of the data, so the next one starts at done.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("The file could not be written.");
        done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file readable by its owner only, so the mode is widened here. The sync
    // comes before the rename, so the new name is not given to contents that have yet to reach the
    // disk.
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0)
        return fail("The file could not be written.");
    if (::close(fd) != 0) {
        // After a failed close the descriptor must not be closed again, as its number may already
        // belong to another file; -1 makes fail skip that step.
        fd = -1;
        return fail("The file could not be written.");
    }
    fd = -1;
    // Replaces an existing file in one step, so others who open the path find either the old list
    // or the new one, whole.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail("The file could not be put in place.");
    return true;
}

} // namespace platform
