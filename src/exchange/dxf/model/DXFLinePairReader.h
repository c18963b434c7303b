#pragma once

#include "exchange/dxf/model/DXFLinePair.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

class DXFHandleRegistry;
class DXFTextDecoder;

// Cuts DXF text into typed line pairs: a group code line, then a value line. Lines end at LF, CR or CR LF;
// blanks in a code line are passed over; values are kept byte for byte. Reading stops after an "EOF" pair.
class DXFLinePairReader {
public:
    // Longest code line and value line, in bytes before their line end.
    static constexpr std::size_t kMaxCodeLineBytes = 253;
    static constexpr std::size_t kMaxValueLineBytes = 4093;
    // Lines past this many are not read: a file that large is refused.
    static constexpr std::size_t kMaxLines = std::size_t(64) << 20;

    enum class Failure {
        none,
        // The code line holds something other than a whole number.
        codeNotANumber,
        tooLong,
        tooManyLines,
        // No encoding reads the value line.
        undecodable,
    };

    struct Result {
        DXFLinePairList pairs;
        // Every pair read, those a sink took included.
        std::size_t pairsRead = 0;
        Failure failure = Failure::none;
        // 1-based line of the failure, or of the code line whose value line is missing.
        std::size_t line = 0;
        bool sawEndOfFile = false;
        // The text ended inside a code line or right after it, with no value line.
        bool endedInsidePair = false;
    };

    // Handle texts register into registry when it is given and active: only the export reading its own
    // template passes one.
    // Value lines are decoded into UTF-8 by decoder when one is given, and kept as bytes otherwise.
    // A sink is offered every pair as it is read; a pair it answers true for is its own and stays out of
    // the result's list.
    using PairSink = std::function<bool(platform::Ref<DXFLinePair>&)>;
    static Result read(std::span<const std::uint8_t> data, DXFHandleRegistry* registry,
                       DXFTextDecoder* decoder = nullptr, const PairSink& sink = nullptr);

    // The pair of the class that holds values of the code: separators for group 0 (by their keyword),
    // text, handles, reals, integers and comments; a plain pair for any other code.
    static platform::Ref<DXFLinePair> linePairWithCode(std::int64_t code, std::string value,
                                                       std::uint64_t length, DXFHandleRegistry* registry);
};
