// MTEXT formatting codes read alone: any text parses into runs whose styled string holds every run's
// characters, with overline ranges inside it; the styled string writes back as codes that read again
// to the same characters, and the written value cuts into pieces that join to it.
#include "FuzzTarget.h"

#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFLinePairList.h"
#include "exchange/dxf/model/DXFLinePairReader.h"
#include "exchange/dxf/model/DXFMTextCodes.h"
#include "exchange/dxf/model/DXFMTextEntity.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStyleTable.h"
#include "exchange/dxf/model/DXFTextEntity.h"
#include "model/VLDHighlightRange.h"

#include <algorithm>
#include <string>

namespace {

// Reads the input as UTF-16 text through DXFAttributedString, writes the styled result back as
// codes and reads those codes again, expecting the same characters. Writing needs a style table,
// so a minimal one is built from literal text for each pass. The written codes are also cut into
// pieces for two DXF revisions. Separately, the input goes through the special-character decoding
// of DXFTextEntity, whose line ranges must fit the decoded text.
platform::Ref<DXFStyleTable> emptyStyleTable() {
    // Lines alternate between a group code and its value; together they give a STYLE table with
    // one record, named Standard.
    const std::string text = "0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nStandard\n0\nENDTAB\n0\nEOF\n";
    const DXFLinePairList pairs =
        DXFLinePairReader::read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                nullptr)
            .pairs;
    std::size_t mark = 0;
    return platform::make<DXFStyleTable>(pairs, &mark);
}

// Adds up the run lengths and compares the total with the styled string, so a dropped or doubled
// run shows. A null overline array means there are no ranges to check.
void checkRead(DXFAttributedString& read) {
    std::size_t characters = 0;
    for (const DXFAttributedString::Run& run : read.dictsAndStrings())
        characters += run.text.size();
    const platform::Ref<const platform::AttributedString> styled = read.attributedString();
    fuzz::check(styled->length() == characters, "the styled string holds every run's characters");
    if (const VLDRangeArray* overlines = read.overlinesRangeArray())
        for (std::size_t i = 0; i < overlines->count(); ++i)
            fuzz::check(styled->isValidRange(overlines->rangeAtIndex(i)), "overlines lie inside the text");
}

} // namespace

VELONMAR_FUZZ_TARGET(mtext) {
    const std::u16string text =
        platform::utf16FromUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // The second pass clears the flag but takes the same steps, so its characters too must survive
    // being written as codes and read back.
    for (bool formatted : {true, false}) {
        const platform::Ref<DXFAttributedString> read =
            platform::make<DXFAttributedString>(text, nullptr, 12, nullptr, nullptr, formatted);
        checkRead(*read);
        const platform::Ref<DXFStyleTable> styles = emptyStyleTable();
        const platform::Ref<const platform::AttributedString> styled = read->attributedString();
        const platform::Ref<DXFAttributedString> written =
            platform::make<DXFAttributedString>(*styled, read->overlinesRangeArray(), *styles);
        const platform::Ref<DXFAttributedString> again =
            platform::make<DXFAttributedString>(written->string(), nullptr, 12, nullptr);
        checkRead(*again);
        // Line ends of either kind are written as paragraph breaks, which read as line feeds.
        std::u16string expected = styled->string();
        // The replacement is made per character, so a carriage return followed by a line feed is
        // expected as two line feeds, not one.
        std::replace(expected.begin(), expected.end(), u'\r', u'\n');
        fuzz::check(again->attributedString()->string() == expected,
                    "written codes read back to the same characters");
        for (std::int32_t revision : {kDXFRevision2004, kDXFRevision2007}) {
            const std::string value = mtextValueForRevision(written->string(), revision);
            std::string joined;
            for (const std::string& piece : DXFMTextEntity::mtextPieces(value)) {
                // The limit counts bytes of the encoded value, not characters.
                fuzz::check(piece.size() <= DXFMTextEntity::kMaxPieceBytes, "pieces fit their pairs");
                joined += piece;
            }
            // An empty value passes whether it gives no pieces or one empty piece.
            fuzz::check(joined == value, "the pieces join to the value");
        }
    }
    std::vector<platform::Range> underlines, overlines;
    // Ranges count UTF-16 units of the decoded text, not of the input. With five units decoded, a
    // range at 3 of length 2 just fits and length 3 fails.
    const std::u16string decoded = DXFTextEntity::decodeSpecialCharacters(text, &underlines, &overlines);
    for (const auto* list : {&underlines, &overlines})
        for (const platform::Range& range : *list)
            fuzz::check(range.location + range.length <= decoded.size(), "line ranges lie inside the text");
}
