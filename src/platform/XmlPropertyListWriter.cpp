#include "platform/XmlPropertyListWriter.h"

#include "platform/Base64.h"
#include "platform/BinaryPropertyList.h"
#include "platform/LargeBuffer.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Stretches.h"
#include "platform/Utf8Check.h"
#include "platform/XmlPropertyListReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <map>

namespace platform {

namespace {

using Error = Ref<const ErrorInfo>;

// libplist's date accessors hold whole seconds in 32 bits.
constexpr double kLargestDateSeconds = 2147483647.0;
// What "&", and "<" or ">", become in XML text.
constexpr std::string_view kAmpersandEscape = "&amp;";
constexpr std::string_view kAngleEscape = "&lt;";

// Where the XML form goes. A first pass only counts its bytes and checks the values; a second copies
// them into a buffer of exactly that size, so a large drawing is laid out without the buffer growing and
// being copied again and again on the way.
class XmlByteCount {
public:
    static constexpr bool kChecks = true;
    static constexpr bool kCopies = false;
    void put(std::string_view text) { size += text.size(); }
    void put(char) { ++size; }
    void putPart(const PartsLaidOutAhead::Part& part) { size += part.size(); }
    void indent(int depth) { size += static_cast<std::size_t>(depth); }
    void skip(std::size_t bytes) { size += bytes; }
    std::size_t size = 0;
};

class XmlByteCopy {
public:
    static constexpr bool kChecks = false;
    static constexpr bool kCopies = true;
    // Where a large text goes, copied later.
    struct LaterCopy {
        std::uint8_t* to;
        std::string_view text;
    };

    explicit XmlByteCopy(std::uint8_t* start, std::vector<LaterCopy>* later = nullptr)
        : at(start), later(later) {}
    // A copy that keeps its own, for a stretch laid out by another thread.
    XmlByteCopy stretchCopy() const { return XmlByteCopy(at); }
    void put(std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    // The text of a part laid out ahead: large parts are copied in together at the end, shared out
    // among a few threads.
    void putPart(const PartsLaidOutAhead::Part& part) {
        for (const PlistData& piece : part.pieces)
            putLarge(piece);
        putLarge(part.bytes);
    }
    void put(char c) { *at++ = static_cast<std::uint8_t>(c); }
    void indent(int depth) {
        std::memset(at, '\t', static_cast<std::size_t>(depth));
        at += depth;
    }
    std::uint8_t* at;

private:
    void putLarge(const PlistData& bytes) {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (later && text.size() >= kStretchedRunBytes)
            later->push_back({at, text});
        else if (!text.empty())
            std::memcpy(at, text.data(), text.size());
        at += text.size();
    }

    std::vector<LaterCopy>* later;
};

// A part laid out ahead is laid out in one pass: its values are checked as its bytes are written into a
// buffer that grows. Its size is not needed ahead, as the whole copies it in, and a second walk over a
// layer's values would cost as much as the first. A whole written in pieces is laid out so too, the parts
// standing among its pieces.
class XmlByteAppend {
public:
    static constexpr bool kChecks = true;
    static constexpr bool kCopies = true;
    // Nothing is copied from or to an empty view, which may point nowhere.
    void put(std::string_view text) {
        if (!text.empty())
            std::memcpy(room(text.size()), text.data(), text.size());
    }
    void put(char c) { *room(1) = static_cast<std::uint8_t>(c); }
    // A part laid out ahead stands among the pieces, its bytes taken over once the whole is laid out.
    void putPart(const PartsLaidOutAhead::Part& part) {
        endPiece();
        pieces.add(part);
    }
    void indent(int depth) {
        if (depth > 0)
            std::memset(room(static_cast<std::size_t>(depth)), '\t', static_cast<std::size_t>(depth));
    }
    // Takes what another wrote as pieces after its own, without copying them.
    void takeBytesOf(XmlByteAppend& other) {
        endPiece();
        other.endPiece();
        pieces.add(std::move(other.pieces));
    }
    // The bytes written, as the part's pieces and then its bytes; the buffers are then given up.
    void handOver(PartsLaidOutAhead::Part* part) {
        bytes.resize(used);
        part->pieces = pieces.takePieces();
        part->bytes = std::move(bytes);
        used = 0;
    }
    // The bytes written, with those of the parts of ahead that stand among them.
    std::vector<PlistData> takeWhole(PartsLaidOutAhead* ahead) {
        endPiece();
        return ahead ? ahead->takeBytes(std::move(pieces)) : pieces.takePieces();
    }
    std::size_t size() const { return pieces.size() + used; }

private:
    static constexpr std::size_t kFirstRoom = 64 * 1024;
    // The bytes are written into room made ahead, used bytes of the buffer holding what is written: the
    // buffer is sized (and so cleared) a stretch of this many bytes at a time, not once for every value
    // copied in, which cost more than copying the bytes themselves.
    static constexpr std::size_t kRoomStretch = 16 * 1024;
    std::uint8_t* room(std::size_t count) {
        if (count > bytes.size() - used)
            makeRoom(count);
        std::uint8_t* const at = bytes.data() + used;
        used += count;
        return at;
    }
    // The buffer grows by reserving, so that the room past what is written stays untouched: the parts of
    // a large drawing are laid out side by side, and buffers doubled by resizing would hold up to twice
    // their bytes in memory at once. Past a piece's size the full buffer becomes a piece and the next
    // begins.
    void makeRoom(std::size_t count) {
        if (used + count > bytes.capacity()) {
            bytes.resize(used);
            pieces.endPieceIfFull(&bytes, count);
            used = bytes.size();
            if (used + count > bytes.capacity())
                bytes.reserve(std::max({kFirstRoom, 2 * bytes.capacity(), used + count}));
        }
        bytes.resize(std::min(bytes.capacity(), used + std::max(count, kRoomStretch)));
    }
    void endPiece() {
        bytes.resize(used);
        pieces.endPiece(&bytes);
        used = 0;
    }
    PartsLaidOutAhead::WholeInPieces pieces;
    PlistData bytes;
    // How many of the buffer's bytes are written; those past it are room.
    std::size_t used = 0;
};

// The bytes of each stretch of the long arrays, as the counting pass found them, by array and depth: the
// copying pass lays the stretches out side by side at the places these give.
using StretchBytes = std::map<std::pair<const PlistArray*, int>, std::vector<std::size_t>>;

// The XML form byte for byte as libplist lays it out, so files keep their bytes without a node tree per
// value.
template <class Sink> class XmlPlistWriter {
public:
    XmlPlistWriter(Sink* sink, StretchBytes* stretchBytes, const PartsLaidOutAhead* ahead)
        : out(*sink), stretchBytes(stretchBytes), ahead(ahead) {}

    bool write(const PlistValue& value, int depth, Error* error) {
        if (depth > PropertyListSerialization::kMaxDepth)
            return setError(error, propertyListWriteError("The property list nests too deeply."));
        if (const PartsLaidOutAhead::Part* part = ahead ? ahead->finishedPart(value, depth) : nullptr)
            return writePart(*part, error);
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

    // The dictionary value at depth with one more entry after its own: key with the count items that make
    // makes as they are written, as write lays out the dictionary holding them.
    bool writeDictionaryWithItemsMade(const PlistValue& value, int depth, std::string_view key,
                                      std::size_t count, const ItemsMaker& make, Error* error) {
        const PlistDictionary* entries = value.asDictionary();
        if (!entries)
            return setError(error,
                            propertyListWriteError("A part made as it is written is not a dictionary."));
        // The dictionary and its list, as write checks each.
        if (depth + 1 > PropertyListSerialization::kMaxDepth)
            return setError(error, propertyListWriteError("The property list nests too deeply."));
        out.indent(depth);
        out.put("<dict>\n");
        for (const auto& [entryKey, item] : *entries)
            if (!writeText("key", entryKey, depth + 1, error) || !write(item, depth + 1, error))
                return false;
        if (!writeText("key", key, depth + 1, error))
            return false;
        out.indent(depth + 1);
        if (count == 0) {
            out.put("<array/>\n");
        } else {
            out.put("<array>\n");
            bool itemFailed = false;
            const bool made = writeItemsMadeInBatches(count, make, [&](const PlistValue& item) {
                itemFailed = !write(item, depth + 2, error);
                return !itemFailed;
            });
            if (itemFailed)
                return false;
            if (!made)
                return setError(error, propertyListWriteError(
                                           "A list made as it was written has another count of items."));
            out.indent(depth + 1);
            out.put("</array>\n");
        }
        out.indent(depth);
        out.put("</dict>\n");
        return true;
    }

    // Set when the checking pass stopped at a string or key holding a NUL character, which XML cannot hold.
    bool stoppedAtNul = false;

private:
    // A part laid out ahead: its text, or the fault that stopped it.
    bool writePart(const PartsLaidOutAhead::Part& part, Error* error) {
        if (!part.laidOut) {
            stoppedAtNul = part.stoppedAtNul;
            return part.failure ? setError(error, part.failure) : false;
        }
        part.written = true;
        out.putPart(part);
        return true;
    }

    // A long array's items, each stretch laid out by a thread of its own. Sets written when it did so;
    // false when a stretch met a fault, which is then the first a single pass would have met.
    bool writeItemsInStretches(const PlistArray& items, int depth, Error* error, bool* written) {
        if (!stretchBytes || items.size() < kStretchedRunItems || stretchesForThisMachine() < 2)
            return true;
        const std::size_t count = stretchesForThisMachine();
        const auto writeStretch = [&](Sink* sink, std::size_t first, std::size_t last, Error* failure) {
            XmlPlistWriter stretchWriter(sink, nullptr, ahead);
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
            runOnStretchesOfItems(items.size(), count,
                                  [&](std::size_t k, std::size_t first, std::size_t last) {
                                      outcomes[k] = writeStretch(&sinks[k], first, last, &failures[k]);
                                  });
            for (std::size_t k = 0; k < count; ++k)
                if (outcomes[k] != 1) {
                    stoppedAtNul = outcomes[k] < 0;
                    return failures[k] ? setError(error, failures[k]) : false;
                }
            if constexpr (Sink::kCopies) {
                for (Sink& sink : sinks)
                    out.takeBytesOf(sink);
            } else {
                std::vector<std::size_t>& bytes = (*stretchBytes)[place];
                bytes.clear();
                for (const Sink& sink : sinks) {
                    bytes.push_back(sink.size);
                    out.size += sink.size;
                }
            }
        } else {
            // The counting pass split this array the same way and recorded each stretch's bytes.
            std::vector<Sink> sinks;
            for (const std::size_t bytes : stretchBytes->at(place)) {
                sinks.push_back(out.stretchCopy());
                out.at += bytes;
            }
            runOnStretchesOfItems(items.size(), count,
                                  [&](std::size_t k, std::size_t first, std::size_t last) {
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
        std::size_t escapedLength = 0;
        if constexpr (Sink::kChecks)
            if (!checkedLength(text, error, &escapedLength))
                return false;
        if constexpr (!Sink::kCopies) {
            out.skip(escapedLength);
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
    bool checkedLength(std::string_view text, Error* error, std::size_t* escapedLength) {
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
        if (nul) {
            stoppedAtNul = true;
            return false;
        }
        if (beyondAscii && !isValidUtf8(text))
            return setError(error, propertyListWriteError("A string is not valid UTF-8."));
        *escapedLength = length;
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
        if (!std::isfinite(t) || std::fabs(t) > kLargestDateSeconds)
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
                out.put(kBase64Alphabet[(group >> 18) & 63]);
                out.put(kBase64Alphabet[(group >> 12) & 63]);
                out.put(i + 1 < end ? kBase64Alphabet[(group >> 6) & 63] : '=');
                out.put(i + 2 < end ? kBase64Alphabet[group & 63] : '=');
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
    const PartsLaidOutAhead* ahead;
};

// The checks of a whole laid out in size bytes.
bool wholeCanBeWritten(const PartsLaidOutAhead* ahead, std::size_t size, Error* failure) {
    // A part made as it was laid out that the list does not hold where it was laid out would leave out
    // what was made for it.
    if (ahead && !ahead->everyMadePartWritten())
        return setError(failure,
                        propertyListWriteError("A part made as it was laid out stands nowhere in the list."));
    // No reader of ours would take it back.
    if (size > storedFileLimit())
        return setError(failure, propertyListWriteError("The property list is too large to be read back."));
    return true;
}

// Whether a write that failed would have met a string holding a NUL character: the check may have stopped
// at another fault before it came to such a string.
template <class Sink> bool metNulCharacter(const XmlPlistWriter<Sink>& writer, const PlistValue& value) {
    return writer.stoppedAtNul || PropertyListSerialization::holdsNulCharacter(value);
}

// A part laid out hands its bytes over; one that failed notes whether a NUL character was the cause.
void finishPart(PartsLaidOutAhead::Part& part, XmlByteAppend& sink,
                const XmlPlistWriter<XmlByteAppend>& writer) {
    if (part.laidOut)
        sink.handOver(&part);
    else
        part.stoppedAtNul = metNulCharacter(writer, part.value);
}

} // namespace

bool layOutXmlPropertyList(const PlistValue& value, int depth, std::string_view prefix,
                           std::string_view suffix, const PartsLaidOutAhead* ahead, PlistData* text,
                           Error* failure, bool* stoppedAtNul) {
    XmlByteCount count;
    StretchBytes stretchBytes;
    XmlPlistWriter<XmlByteCount> checker(&count, &stretchBytes, ahead);
    if (!checker.write(value, depth, failure)) {
        *stoppedAtNul = metNulCharacter(checker, value);
        return false;
    }
    const std::size_t size = prefix.size() + count.size + suffix.size();
    // Refused before a byte is laid out.
    if (!wholeCanBeWritten(ahead, size, failure))
        return false;
    if (!text)
        return true;
    PlistData laidOut;
    reserveLargeBuffer(&laidOut, size);
    laidOut.resize(size);
    std::vector<XmlByteCopy::LaterCopy> later;
    XmlByteCopy copy(laidOut.data(), &later);
    // A part has neither (and an empty view may point nowhere, which copying may not be given).
    if (!prefix.empty())
        copy.put(prefix);
    XmlPlistWriter<XmlByteCopy>(&copy, &stretchBytes, ahead).write(value, depth, nullptr);
    if (!suffix.empty())
        copy.put(suffix);
    runOnStretchesOfItems(later.size(), std::min(later.size(), stretchesForThisMachine()),
                          [&](std::size_t, std::size_t first, std::size_t last) {
                              for (std::size_t k = first; k < last; ++k)
                                  std::memcpy(later[k].to, later[k].text.data(), later[k].text.size());
                          });
    *text = std::move(laidOut);
    return true;
}

bool layOutXmlPropertyListInPieces(const PlistValue& value, std::string_view prefix, std::string_view suffix,
                                   PartsLaidOutAhead* ahead, std::vector<PlistData>* pieces, Error* failure,
                                   bool* stoppedAtNul) {
    XmlByteAppend sink;
    StretchBytes stretchBytes;
    XmlPlistWriter<XmlByteAppend> writer(&sink, &stretchBytes, ahead);
    sink.put(prefix);
    if (!writer.write(value, 0, failure)) {
        *stoppedAtNul = metNulCharacter(writer, value);
        return false;
    }
    sink.put(suffix);
    if (!wholeCanBeWritten(ahead, sink.size(), failure))
        return false;
    *pieces = sink.takeWhole(ahead);
    return true;
}

void layOutXmlPart(PartsLaidOutAhead::Part& part) {
    XmlByteAppend sink;
    StretchBytes stretchBytes;
    XmlPlistWriter<XmlByteAppend> writer(&sink, &stretchBytes, nullptr);
    part.laidOut = writer.write(part.value, part.depth, &part.failure);
    finishPart(part, sink, writer);
}

void layOutXmlPartWithItemsMade(PartsLaidOutAhead::Part& part, std::string_view key, std::size_t count,
                                const ItemsMaker& make) {
    XmlByteAppend sink;
    XmlPlistWriter<XmlByteAppend> writer(&sink, nullptr, nullptr);
    part.laidOut =
        writer.writeDictionaryWithItemsMade(part.value, part.depth, key, count, make, &part.failure);
    finishPart(part, sink, writer);
}

} // namespace platform
