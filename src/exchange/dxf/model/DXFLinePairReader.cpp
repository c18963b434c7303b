#include "exchange/dxf/model/DXFLinePairReader.h"

#include "exchange/dxf/model/DXFCommentLinePair.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFTextDecoder.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <strings.h>
#include <typeinfo>

using platform::Ref;

namespace {

enum class PairKind { plain, string, handle, real, integer, comment };

// Group code ranges by the kind of value they hold. Extended data keeps its texts at 1000-1009 and its
// reals at 1010-1059.
PairKind kindOfCode(std::int64_t code) {
    const auto in = [code](std::int64_t low, std::int64_t high) { return code >= low && code <= high; };
    if (code == 5 || code == 105)
        return PairKind::handle;
    if (code == 999)
        return PairKind::comment;
    if (in(1, 4) || in(6, 9) || code == 100 || code == 102 || in(300, 309) || in(320, 369) || in(390, 399) ||
        code == 470 || code == 471 || in(1000, 1009))
        return PairKind::string;
    if (in(10, 59) || in(210, 239) || in(460, 463) || in(1010, 1059))
        return PairKind::real;
    if (in(60, 79) || in(91, 96) || in(370, 389) || in(400, 409) || code == 421 || in(450, 453) ||
        in(1060, 1071))
        return PairKind::integer;
    return PairKind::plain;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

template <typename Separator> Ref<DXFLinePair> separator(std::string value, std::uint64_t length) {
    return platform::make<Separator>(0, std::move(value), length);
}

Ref<DXFLinePair> separatorPair(std::string value, std::uint64_t length) {
    // Every marker starts with E, S, T or B: an entity's name, almost every separator of a file, needs no
    // comparison with them.
    const char first = value.empty() ? '\0' : static_cast<char>(value.front() & ~0x20);
    if (first != 'E' && first != 'S' && first != 'T' && first != 'B')
        return separator<DXFFileSeparatorLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "EOF"))
        return separator<DXFEndOfFileLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "ENDSEC"))
        return separator<DXFEndOfSectionLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "SECTION"))
        return separator<DXFSectionLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "TABLE"))
        return separator<DXFTableLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "ENDTAB"))
        return separator<DXFEndOfTableLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "BLOCK"))
        return separator<DXFBlockLinePair>(std::move(value), length);
    if (equalsIgnoringCase(value, "ENDBLK"))
        return separator<DXFEndBlockLinePair>(std::move(value), length);
    return separator<DXFFileSeparatorLinePair>(std::move(value), length);
}

// One line from at, up to LF, CR or CR LF, which is consumed too. Its bytes stay in the file's data, which
// outlives the read: only a value is copied, once, into its pair.
struct Line {
    std::string_view text;
    std::size_t bytes = 0; // in the file, the line end counted once
    bool ended = false;    // a line end was found before the data ended
    bool tooLong = false;
};

Line readLine(std::span<const std::uint8_t> data, std::size_t* at, std::size_t limit) {
    Line line;
    const std::uint8_t* begin = data.data() + *at;
    const std::size_t scan = std::min(data.size() - *at, limit + 1);
    std::size_t count = 0;
    while (count < scan && begin[count] != '\n' && begin[count] != '\r')
        ++count;
    if (count > limit) {
        line.tooLong = true;
        return line;
    }
    line.text = std::string_view(reinterpret_cast<const char*>(begin), count);
    *at += count;
    line.bytes = count;
    if (*at < data.size()) {
        const std::uint8_t end = data[*at];
        ++*at;
        if (end == '\r' && *at < data.size() && data[*at] == '\n')
            ++*at;
        ++line.bytes;
        line.ended = true;
    }
    return line;
}

bool isLinePairBlank(char c) {
    return c == ' ' || c == '\t';
}

// The code of a code line, whose blanks are passed over wherever they stand.
bool parseCode(std::string_view line, std::int64_t* code) {
    std::string withoutBlanks;
    if (std::any_of(line.begin(), line.end(), isLinePairBlank)) {
        std::copy_if(line.begin(), line.end(), std::back_inserter(withoutBlanks),
                     [](char c) { return !isLinePairBlank(c); });
        line = withoutBlanks;
    }
    const char* first = line.data();
    const char* last = line.data() + line.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, status] = std::from_chars(first, last, *code);
    return !line.empty() && status == std::errc() && end == last;
}

} // namespace

Ref<DXFLinePair> DXFLinePairReader::linePairWithCode(std::int64_t code, std::string value,
                                                     std::uint64_t length, DXFHandleRegistry* registry) {
    if (code == 0)
        return separatorPair(std::move(value), length);
    switch (kindOfCode(code)) {
    case PairKind::string:
        return platform::make<DXFStringLinePair>(code, std::move(value), length);
    case PairKind::handle:
        return platform::make<DXFHandleLinePair>(code, std::move(value), length, registry);
    case PairKind::real:
        return platform::make<DXFFloatLinePair>(code, std::move(value), length);
    case PairKind::integer:
        return platform::make<DXFIntegerLinePair>(code, std::move(value), length);
    case PairKind::comment:
        return platform::make<DXFCommentLinePair>(code, std::move(value), length);
    case PairKind::plain:
        break;
    }
    return platform::make<DXFLinePair>(code, std::move(value), length);
}

DXFLinePairReader::Result DXFLinePairReader::read(std::span<const std::uint8_t> data,
                                                  DXFHandleRegistry* registry, DXFTextDecoder* decoder,
                                                  const PairSink& sink) {
    Result result;
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t codeLineNumber = 2 * result.pairsRead + 1;
        const auto stop = [&](Failure failure, std::size_t line) {
            result.failure = failure;
            result.line = line;
            return result;
        };
        if (codeLineNumber + 1 > kMaxLines)
            return stop(Failure::tooManyLines, codeLineNumber);
        const Line codeLine = readLine(data, &at, kMaxCodeLineBytes);
        if (codeLine.tooLong)
            return stop(Failure::tooLong, codeLineNumber);
        if (!codeLine.ended || at >= data.size()) {
            result.endedInsidePair = true;
            result.line = codeLineNumber;
            return result;
        }
        std::int64_t code = 0;
        if (!parseCode(codeLine.text, &code))
            return stop(Failure::codeNotANumber, codeLineNumber);
        const Line valueLine = readLine(data, &at, kMaxValueLineBytes);
        if (valueLine.tooLong)
            return stop(Failure::tooLong, codeLineNumber + 1);
        std::string value(valueLine.text);
        if (decoder && !decoder->decodeValue(&value))
            return stop(Failure::undecodable, codeLineNumber + 1);
        // Decoded (é is one byte of Windows Latin 1 and two of UTF-8) a value may outgrow a value line:
        // kept, it would be written back as a line no reader takes.
        if (value.size() > kMaxValueLineBytes)
            return stop(Failure::tooLong, codeLineNumber + 1);
        // A last value line without its line end is written with one: counting it keeps the length at
        // least what the pair writes.
        std::uint64_t length = codeLine.bytes + valueLine.bytes + (valueLine.ended ? 0 : 1);
        // A decoded value can take more bytes than it had in the file (é is one byte of Windows Latin 1 and
        // two of UTF-8): the length never falls short of what the pair writes.
        // A value no longer than its bytes writes no more than they took (a value line holds no line end
        // to escape, and the code line holds at least the code's digits): only a longer one is measured.
        if (decoder && value.size() > valueLine.text.size())
            length = std::max(length, DXFLinePair::writtenLength(code, value));
        Ref<DXFLinePair> pair = linePairWithCode(code, std::move(value), length, registry);
        if (decoder)
            decoder->pairRead(code, pair->stringLinePair());
        const DXFLinePair& read = *pair;
        const bool endOfFile = code == 0 && typeid(read) == typeid(DXFEndOfFileLinePair);
        ++result.pairsRead;
        if (!sink || !sink(pair))
            result.pairs.push_back(std::move(pair));
        if (endOfFile) {
            result.sawEndOfFile = true;
            break;
        }
    }
    return result;
}
