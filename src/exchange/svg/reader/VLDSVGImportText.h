#pragma once

// The text elements of an SVG file while it is read: text, tspan, flowRoot, flowPara, flowSpan and the
// anonymous spans that hold character data between child elements. Each gathers its characters,
// positions, decoration and (when it ends) font and style; inheritance runs up the element tree. A text
// element joins its spans into one string with spaces and line feeds worked out from their positions,
// and splits off the spans that do not stack as rows.

#include "exchange/svg/reader/VLDSVGFont.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"

#include "platform/AttributedString.h"
#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphic;
namespace platform {
class AttributedString;
class MutableAttributedString;
} // namespace platform
class VLDRangeArray;
class VLDRotatedRect;

// Attributes that carry, while a text is read, the gradient or pattern reference its fill or stroke paints
// with ('#id'): the text's glyphs are drawn with it, which a text's colours cannot hold.
inline constexpr std::string_view kSVGFillPaintAttributeName = "VLDSVGFillPaint";
inline constexpr std::string_view kSVGStrokePaintAttributeName = "VLDSVGStrokePaint";
// Whether some run of the text carries those attributes; svgStripTextPaints takes them off a text that
// keeps its colours.
bool svgTextPaintsAnyRun(const platform::AttributedString& text);
void svgStripTextPaints(platform::MutableAttributedString& text);
// Sets the colours and the stroke width (a share of pointSize, negative where the text also fills) that
// style paints a text's characters with.
void svgSetTextPaint(platform::TextAttributes& attributes, const VLDSVGGraphicStyle& style, double pointSize);

// Scales the sizes of a text's fonts, its letter spacing and its baseline shifts.
void svgScaleTextSizes(platform::MutableAttributedString& text, double scale);
// The size of an attributed string as drawn on one line; a shared one is laid out as it is, not copied.
platform::Size svgMeasureAttributedString(const platform::AttributedString& text);
platform::Size svgMeasureAttributedString(const platform::Ref<const platform::AttributedString>& text);
// The characters of a text, each a whole code point.
std::vector<std::u16string> svgCodePoints(std::u16string_view text);

class VLDSVGImportText : public platform::Object {
public:
    enum class Kind { text, tspan, flowRoot, flowPara, flowSpan };
    // White-space codes.
    static constexpr int kWhiteSpaceDefault = 987243;
    static constexpr int kWhiteSpacePreserve = 987244;
    // Characters one element may gather: a file must not fill the memory with one text.
    static constexpr std::size_t kMaxCharacters = std::size_t{1} << 20;

    enum : std::uint32_t {
        kOwnX = 0x1,
        kOwnY = 0x2,
        kOwnDX = 0x4,
        kOwnDY = 0x8,
        kOwnRotate = 0x10,
        kOwnSpace = 0x40,
        kOwnDecoration = 0x80,
        kRowsCounted = 0x100,
        kRowEnd = 0x10000,
        kRowMid = 0x20000,
        kRowStart = 0x40000,
        kDXEm = 0x1000000,
        kDYEm = 0x2000000,
        kDXEx = 0x4000000,
        kDYEx = 0x8000000,
        kOutOfPosition = 0x10000000,
    };
    enum Decoration { kOverline = 1, kUnderline = 2, kLineThrough = 4 };
    // The baselines a span may align to its parent's; unset where the element names none.
    enum class Baseline {
        unset,
        automatic,
        alphabetic,
        ideographic,
        hanging,
        mathematical,
        central,
        middle,
        textBeforeEdge,
        textAfterEdge
    };
    enum class BaselineShift { none, sub, super, length, fontShare };

    VLDSVGImportText(Kind kind, bool preserveAtCreation);
    Kind kind() const { return elementKind; }
    bool isText() const { return elementKind == Kind::text || elementKind == Kind::flowRoot; }

    // A turn that does not read is left out, its attribute's name put in leftOut when given.
    bool loadFromAttributes(const SVGAttributes& attributes, platform::Size reference, double scale,
                            platform::Ref<const platform::ErrorInfo>* error,
                            std::vector<std::string>* leftOut = nullptr);
    // The dominant and alignment baselines as the element's properties name them; null leaves one as
    // the attributes set it.
    void setBaselines(const std::string* dominant, const std::string* alignment);
    // Character data as the parser delivers it, in pieces; requireNonWhiteSpace drops text made of spaces
    // only. preserve is the reader's xml:space state.
    bool acceptRawText(std::string_view text, bool requireNonWhiteSpace, bool preserve,
                       platform::Ref<const platform::ErrorInfo>* error);

    // Inherited values.
    const VLDSVGFont* getSVGFont() const;
    const VLDSVGGraphicStyle* getTextGraphicStyle() const;
    int getWhiteSpaceHandling(bool preserve) const;
    int getSVGTextDecoration() const;
    // The colour the decoration takes from the element that sets it, when that is an element around this
    // one; null where this element's own colour paints it.
    platform::Ref<const platform::Color> decorationPaint() const;
    double getXCoordinate() const;
    double getYCoordinate() const;
    double getXPositionToChild(const VLDSVGImportText* child) const;
    double getYPositionToChild(const VLDSVGImportText* child) const;

    platform::TextAttributes textAttributes() const;
    // How far the span's glyphs rise above the text's baseline, in points: its baseline shifts and those
    // of the spans around it, and the baseline it aligns by in font.
    double baselineRise(const platform::Font& font) const;
    // The element's content; null for none. A text element joins its spans.
    platform::Ref<const platform::AttributedString> textContent(bool preserve);
    platform::Point getTextPosition();
    platform::Rect textBounds(bool preserve);
    void invalidateTextContent();
    // Adds the overline ranges of the content, from offset.
    void loadOverlineRanges(std::vector<platform::Range>* ranges, std::size_t offset, bool preserve);

    // Whether white space stood between the two children at that boundary.
    static bool whiteBetween(const VLDSVGImportText& before, const VLDSVGImportText& after);
    // The given span becomes the last child; own text before it moves into an anonymous span first.
    void pushTSpan(platform::Ref<VLDSVGImportText> span);
    // Own text becomes a trailing anonymous span that takes no part in the bounds.
    void moveTextToTrailingSpan();
    // Own text and raw input given up to a span that holds them, with the space that separates them from
    // what follows; absent for none.
    std::optional<std::string> takeText();

    // Text elements: the pieces that need their own text area; empty when the whole element is one.
    std::vector<platform::Ref<VLDSVGImportText>> loadNeededIndividualTextElements(bool preserve);

    // Flow roots: the graphics of the flow regions, the first one giving the box.
    void pushFlowRegion(platform::Ref<VLDGraphic> region);
    const std::vector<platform::Ref<VLDGraphic>>& flowRegions() const { return regions; }
    // The shapes text keeps out of, in the order their elements ended.
    void pushFlowExclude(platform::Ref<VLDGraphic> exclude);
    const std::vector<platform::Ref<VLDGraphic>>& flowExcludes() const { return excludes; }
    // The single rotated rectangle of the first region, or null.
    const VLDRotatedRect* flowRotatedRect() const;

    bool participateInPositionDefinition() const { return (mask & kOutOfPosition) == 0; }
    void setParticipateInPositionDefinition(bool value) {
        mask = value ? mask & ~kOutOfPosition : mask | kOutOfPosition;
    }

    std::string name;
    VLDSVGImportText* parent = nullptr;
    std::vector<platform::Ref<VLDSVGImportText>> children;
    std::optional<std::string> text;
    std::string rawInputString;
    std::uint32_t mask = 0;
    platform::Point textStartPosition;
    platform::Point textShiftVector;
    int whiteSpaceHandling = kWhiteSpaceDefault;
    int svgTextDecoration = 0;
    // A text in a vertical writing mode.
    bool verticalWriting = false;
    // A textPath: the path its characters follow and where along it they start, a length or a share of
    // the path's length.
    std::optional<std::string> pathReference;
    double pathStartOffset = 0;
    bool pathStartOffsetIsShare = false;
    BaselineShift baselineShift = BaselineShift::none;
    // A length in points, or a share of the element's font size.
    double baselineShiftAmount = 0;
    // How far a span of its text's row stands above the row's baseline, from the shifts (dy) of the spans
    // before it that move it up or down without placing it anew; set by the row analysis.
    double rowRise = 0;
    Baseline dominantBaseline = Baseline::unset;
    Baseline alignmentBaseline = Baseline::unset;
    double textAngle = 0;
    // The advance the element's characters take together (textLength), met by spacing them or, with
    // lengthAdjust="spacingAndGlyphs", by stretching the glyphs too.
    std::optional<double> textLength;
    bool stretchesGlyphs = false;
    std::optional<VLDSVGFont> svgFont;
    platform::Ref<VLDSVGGraphicStyle> textGraphicStyle;
    std::vector<double> xPositions;
    double averageRowAdvance = 0;
    std::optional<std::size_t> nRows;

private:
    platform::Ref<VLDSVGImportText> anonymousSpan(std::string moved);
    platform::Ref<VLDSVGImportText> joinedContent(bool preserve);
    // text with the font's word spacing added after each of its spaces, and no letter spacing between the
    // letters of scripts that join.
    platform::Ref<const platform::AttributedString>
    withSpacingByCharacter(platform::Ref<const platform::AttributedString> text) const;
    // text spread or stretched to the element's textLength.
    platform::Ref<const platform::AttributedString>
    withTextLength(platform::Ref<const platform::AttributedString> text) const;
    void promoteTSpanToText(std::vector<platform::Ref<VLDSVGImportText>>& result, std::size_t index);
    void loadSubText(std::vector<platform::Ref<VLDSVGImportText>>& result, std::size_t from, std::size_t to,
                     std::size_t rows, double advances);

    // Whether the element's character data, in the file, begins or ends with white space: a boundary
    // between two spans with white space at it keeps one space there, one without keeps none.
    bool leadsWithWhite() const;
    bool trailsWithWhite() const;

    // The dx and dy of the children before the child; all of them for one not among them.
    platform::Point shiftsBeforeChild(const VLDSVGImportText* child) const;
    // The element's own dx and dy as lengths: counts of em or ex taken at its font's size.
    platform::Point shiftLengths() const;

    Kind elementKind;
    // Where the element stands among its parent's children.
    std::size_t indexInParent = 0;
    mutable std::vector<platform::Point> shiftSums;
    // The processed text of the raw input so far, kept so that every piece is processed once: for default
    // white space, runs of spaces are one space and a trailing one waits for what follows.
    std::string processed;
    platform::Ref<const platform::AttributedString> content;
    bool contentValid = false;
    bool positionResolved = false;
    platform::Point resolvedPosition;
    bool boundsValid = false;
    platform::Rect bounds;
    std::vector<platform::Ref<VLDGraphic>> regions;
    std::vector<platform::Ref<VLDGraphic>> excludes;
    // Split-off pieces keep the analysed element, from which their spans inherit.
    platform::Ref<VLDSVGImportText> analysed;
    // Character data between child elements, held for its parent.
    bool anonymous = false;
    // White space alone stood in the file before this span, after its previous sibling.
    bool whiteBefore = false;
    // The parent's white space waiting for the next span.
    bool whiteBeforeNextSpan = false;
};
