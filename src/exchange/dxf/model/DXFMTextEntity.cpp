#include "exchange/dxf/model/DXFMTextEntity.h"

#include "exchange/VLDImportReport.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFExportColorTable.h"
#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFMTextCodes.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "exchange/dxf/model/DXFStyleRecord.h"
#include "exchange/dxf/model/DXFTextMeasures.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "platform/AttributedString.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

using platform::Ref;

namespace {

enum : std::int64_t {
    kMTextTextCode = 1,
    kTextPieceCode = 3,
    kMTextStyleNameCode = 7,
    kDirectionXCode = 11,
    kDirectionYCode = 21,
    kMTextHeightCode = 40,
    kWidthCode = 41,
    kMaskBorderCode = 45,
    kMaskColorCode = 63,
    kAttachmentCode = 71,
    kDirectionCode = 72,
    kMaskFlagsCode = 90,
};

enum : std::int64_t {
    kAttachTopLeft = 1,
    kDrawingDirectionByStyle = 5,
    kMaskOn = 1,
};

// Sizes at or below these are none: the box keeps the size the text measures.
constexpr double kNoWidth = 0.01;
constexpr double kNoBoxHeight = 0.01;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// For each byte, whether a cut before it would split a formatting code.
std::vector<bool> insideCodes(const std::string& value) {
    std::vector<bool> inside(value.size() + 1, false);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 >= value.size())
            continue;
        std::size_t end = i + 2;
        const char letter = value[i + 1];
        if ((letter == 'U' || letter == 'u') && i + 7 <= value.size() && value[i + 2] == '+') {
            end = i + 7;
        } else if (std::string_view("\\{}PLlOoKkNX~").find(letter) == std::string_view::npos) {
            std::size_t semicolon = i + 2;
            while (semicolon < value.size() && value[semicolon] != ';' && value[semicolon] != '\\' &&
                   value[semicolon] != '{' && value[semicolon] != '}')
                ++semicolon;
            if (semicolon < value.size() && value[semicolon] == ';')
                end = semicolon + 1;
        }
        for (std::size_t k = i + 1; k < end && k < inside.size(); ++k)
            inside[k] = true;
        i = end - 1;
    }
    return inside;
}

// Where MTEXT may start a new line: at its spaces, tabs and line ends; never at a non-breaking space.
bool breaksLine(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The width (points) of the widest run of the text that no line may break, so that a box at least
// this wide never cuts a word, or words joined by non-breaking spaces.
double widestUnbreakable(const platform::AttributedString& text) {
    const std::u16string& characters = text.string();
    double widest = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= characters.size(); ++i) {
        if (i < characters.size() && !breaksLine(characters[i]))
            continue;
        if (i > start)
            widest = std::max(widest, DXFTextMeasures::measured(text.attributedSubstringFromRange(
                                                                    platform::makeRange(start, i - start)))
                                          .width);
        start = i + 1;
    }
    return widest;
}

Ref<DXFLinePair> sharedMarker() {
    static const Ref<DXFLinePair> marker = [] {
        Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(100, "AcDbMText");
        made->keepForProgramLife();
        return made;
    }();
    return marker;
}

} // namespace

DXFMTextEntity::DXFMTextEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFTextEntity(pairs, mark, true) {
    loadValue(&refWidth, kWidthCode, false);
    loadSignedInteger(&attachment, kAttachmentCode, false);
    std::string joined;
    for (const Ref<DXFLinePair>& pair : linePairsBase())
        if (pair->codeLinePair() == kTextPieceCode && joined.size() <= kMaxTextBytes)
            joined += pair->stringLinePair();
    std::u16string last = textTextEntity();
    if (joined.size() + platform::utf8FromUtf16(last).size() > kMaxTextBytes) {
        // The pieces' own start is kept; the cut falls between characters.
        std::size_t cut = std::min(joined.size(), kMaxTextBytes);
        while (cut > 0 && cut < joined.size() && isContinuationByte(joined[cut]))
            --cut;
        joined.resize(cut);
        last.clear();
        VLDImportReport::leaveOutInCurrent(cutTextKind());
    }
    std::u16string whole = platform::utf16FromUtf8(joined) + last;
    // MTEXT takes %% codes too; its underline and overline switches become its own codes, so that
    // they stay with the characters whatever the other codes do to the text's indexes.
    if (whole.find(u"%%") != std::u16string::npos)
        whole = decodeSpecialCharacters(whole, nullptr, nullptr);
    setText(std::move(whole));
}

DXFMTextEntity::DXFMTextEntity(VLDGraphic& graphic, double x, double y, double textBoxWidth, double angle,
                               Ref<DXFAttributedString> text, Ref<const platform::Color> maskColor,
                               double baseTextHeight, DXFHandleRegistry& registry,
                               const DXFExportColorTable* colours)
    : DXFTextEntity(graphic, x, y, registry), boxWidth(textBoxWidth), mask(std::move(maskColor)),
      exportColours(colours) {
    setTextRect(platform::makeRect(x, y, textBoxWidth, 0));
    setAttributed(std::move(text));
    setRotationTextEntityAngle(angle);
    setHeightTextEntity(baseTextHeight);
}

DXFMTextEntity::~DXFMTextEntity() = default;

std::string DXFMTextEntity::cutTextKind() {
    return "MTEXT texts cut to their first " + std::to_string(kMaxTextBytes) + " bytes";
}

platform::Rect DXFMTextEntity::dxfBounds() const {
    // The reference box hangs from its attachment point: below it for the top row, around it for the
    // middle one, above it for the bottom one (DXF's y grows upward).
    const double width = refWidth;
    const double height = heightTextEntity();
    const std::int64_t point = attachment >= 1 && attachment <= 9 ? attachment : 1;
    const double column = static_cast<double>((point - 1) % 3);
    const double row = static_cast<double>((point - 1) / 3);
    return turnedBounds(platform::makeRect(-width * column / 2, -height + height * row / 2, width, height));
}

void DXFMTextEntity::crosslinkTextAttributes(const DXFHeaderSection& header,
                                             const DXFStyleTable* styleTable) {
    DXFTextEntity::crosslinkTextAttributes(header, styleTable);
    platform::Rect box = vldTextRect();
    box.origin = positionPt();
    if (refWidth > kNoWidth)
        box.size.width = header.vldLengthWithDXFLength(refWidth);
    // A word wider than the box runs past it, as in CAD, instead of being cut.
    if (dxfAttributedString())
        box.size.width =
            std::max(box.size.width, widestUnbreakable(*dxfAttributedString()->attributedString()));
    if (heightTextEntity() > kNoBoxHeight)
        box.size.height = header.vldLengthWithDXFLength(heightTextEntity());
    setTextRect(box);
}

platform::Rect DXFMTextEntity::anchoredBounds(VLDTextArea& area, const platform::Rect& bounds) const {
    // The attachment point says which point of the text stands at the insertion point: 1 to 9 row by row
    // from the top left. As CAD programs lay MTEXT out, the text's top is the top of the first line's
    // capitals, the text height above its baseline, and its bottom the last line's baseline; the export
    // hangs its texts by the same top.
    const std::int64_t point = attachment >= 1 && attachment <= 9 ? attachment : 1;
    const std::int64_t column = (point - 1) % 3;
    const std::int64_t row = (point - 1) / 3;
    area.setHiddenBounds(bounds);
    platform::Point glyph;
    platform::Size firstLine;
    VLDTextAreaGlyphMeasures(area).firstGlyphLocation(&glyph, &firstLine, nullptr);
    const double capitals = dxfAttributedString() ? dxfAttributedString()->baseTextHeight() : 0;
    const double capitalsTop = area.layoutBounds().origin.y - bounds.origin.y + glyph.y - capitals;
    // Lines of one pitch: the last baseline lies the used height less one line below the first.
    const double span =
        capitals + std::max(0.0, VLDTextAreaGlyphMeasures(area).importDetermineHeight() - firstLine.height);
    platform::Rect moved = bounds;
    moved.origin.x -= bounds.size.width * static_cast<double>(column) / 2;
    moved.origin.y = positionPt().y - capitalsTop - span * static_cast<double>(row) / 2;
    return moved;
}

std::vector<std::string> DXFMTextEntity::mtextPieces(const std::string& value, std::size_t maxBytes) {
    std::vector<std::string> pieces;
    const std::vector<bool> inside = insideCodes(value);
    std::size_t start = 0;
    while (maxBytes > 0 && value.size() - start > maxBytes) {
        std::size_t cut = start + maxBytes;
        while (cut > start && (inside[cut] || isContinuationByte(value[cut])))
            --cut;
        if (cut == start) {
            // A code longer than a piece is cut, but never inside a character.
            cut = start + maxBytes;
            while (cut > start + 1 && isContinuationByte(value[cut]))
                --cut;
        }
        pieces.push_back(value.substr(start, cut - start));
        start = cut;
    }
    pieces.push_back(value.substr(start));
    return pieces;
}

void DXFMTextEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    appendPair(sharedMarker());
    loadEntityPositionLinePairs();
    if (heightTextEntity() > kNoHeight)
        appendPair(platform::make<DXFFloatLinePair>(kMTextHeightCode, heightTextEntity()));
    appendPair(platform::make<DXFFloatLinePair>(kWidthCode, boxWidth));
    DXFAttributedString* text = dxfAttributedString();
    if (text && text->baseStyleRecord()) {
        const std::optional<std::string>& style = text->baseStyleRecord()->nameStyleRecord();
        if (style && !style->empty() && strcasecmp(style->c_str(), "Standard") != 0)
            appendPair(platform::make<DXFStringLinePair>(kMTextStyleNameCode, *style));
    }
    appendPair(platform::make<DXFIntegerLinePair>(kAttachmentCode, kAttachTopLeft));
    appendPair(platform::make<DXFIntegerLinePair>(kDirectionCode, kDrawingDirectionByStyle));
    const std::string value =
        text ? mtextValueForRevision(text->string(), dxfExportRevision()) : std::string();
    const std::vector<std::string> pieces = mtextPieces(value);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        appendPair(platform::make<DXFStringLinePair>(i + 1 < pieces.size() ? kTextPieceCode : kMTextTextCode,
                                                     pieces[i]));
    if (const double angle = rotationTextEntityAngle(); angle != 0) {
        appendPair(platform::make<DXFFloatLinePair>(kDirectionXCode, std::cos(angle)));
        appendPair(platform::make<DXFFloatLinePair>(kDirectionYCode, std::sin(angle)));
    }
    if (mask) {
        appendPair(platform::make<DXFIntegerLinePair>(kMaskFlagsCode, kMaskOn));
        // Without the export's colour list, white and black still get their numbers.
        const DXFExportColorTable noList;
        const std::int64_t index = (exportColours ? *exportColours : noList).dxfExportColorIndex(*mask, true);
        appendPair(platform::make<DXFIntegerLinePair>(kMaskColorCode, index));
        appendPair(platform::make<DXFFloatLinePair>(kMaskBorderCode, kMaskBorder));
    }
}
