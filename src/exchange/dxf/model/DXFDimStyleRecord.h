#pragma once

#include "exchange/dxf/model/DXFStyleRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DXFArrow;
class DXFColor;
class DXFFontStyleRecord;
class DXFHeaderSection;
class DXFStyleTable;
class DXFSymbolTable;
class VLDArrowShape;

// One record of the DIMSTYLE table: the dimension variables the program's dimension graphics use, as
// read, and what the cross-link derives from them (lengths in points, the line width, the measurement's
// form and units, the texts around it, the colours, the text style and the arrowheads). Other variables
// are ignored. A dimension that overrides variables for itself works on a copy, so the record itself
// stays as read for the other dimensions naming it.
class DXFDimStyleRecord : public DXFStyleRecord {
public:
    // The program's fit options: how the fit check places what does not fit between the witness lines.
    enum FitOption : std::int32_t {
        kFitNone = 0,
        kFitArrowsFirst = 1,
        kFitTextFirst = 2,
        kFitBoth = 3,
        kFitTextInside = 4,
    };
    // More decimals than this the measurement cannot show.
    static constexpr std::int64_t kMostDecimals = 6;

    // Reads the record at mark (its "DIMSTYLE" pair) and moves mark to the next group-0 pair.
    DXFDimStyleRecord(const DXFLinePairList& pairs, std::size_t* mark);
    // A copy that overrides may change without touching this record.
    platform::Ref<DXFDimStyleRecord> copyDimStyle() const;
    ~DXFDimStyleRecord() override;

    // Reads the variables of the pairs, each overwriting what it names.
    void overlayWithLinePairs(const DXFLinePairList& pairs);
    // A dimension's override list: code pairs and value pairs alternating; an odd last pair is dropped.
    void overrideDimStyleWithLinePairs(const DXFLinePairList& pairs);
    // Derives the converted values and builds the arrow.
    void crosslinkWithHeader(const DXFHeaderSection& header, const DXFSymbolTable* symbols,
                             const DXFStyleTable* styles,
                             const std::vector<platform::Ref<const VLDArrowShape>>& namedShapes);

    const std::optional<std::string>& dimStyleName() const { return name; }
    DXFFontStyleRecord* dimFontStyle() const { return fontStyle.get(); }
    bool lineThicknessSet() const { return raw.lineThicknessSet; }
    double lineThicknessVLD() const { return lineThickness; }
    double dimOverhangVLD() const { return overhang; }
    double dimStandOffVLD() const { return standOff; }
    bool hasTextBoxSpec() const { return raw.hasTextBox; }
    bool hasTextHeight() const { return raw.hasTextHeight; }
    double vldPointSize() const { return pointSize; }
    double dxfTextHeight() const { return raw.textHeight; }
    bool hasPrecision() const { return precisionValid; }
    std::int64_t nDecimalPoints() const { return decimals; }
    bool hasUnitFormat() const { return raw.hasUnitFormat; }
    std::int32_t vldDimensionForm() const { return form; }
    std::int32_t vldDimensionUnits() const { return units; }
    DXFColor* dxfColorDimension() const { return lineColor.get(); }
    DXFColor* dxfTextColorDimension() const { return textColor.get(); }
    DXFArrow* dxfArrow() const { return arrow.get(); }
    const std::optional<std::string>& vldPrefixText() const { return prefix; }
    const std::optional<std::string>& vldSuffixText() const { return suffix; }
    std::int64_t dxfDisplayAlternateUnits() const { return raw.alternateUnits; }
    bool wantsAlongDimension() const { return raw.along; }
    std::int32_t dxfFitOption() const { return raw.fitOption; }
    bool suppressArrowsIfTheyDontFit() const { return raw.suppressArrows; }
    double arrowSizeVLD() const { return arrowSize; }

    // DIMSCALE: the style's own, else the header's; 1 for none or for 0 (scale to a viewport).
    static double styleScale(std::optional<double> overallScale, const DXFHeaderSection& header);
    // The arrowhead size in points: DIMASZ (the style's, else the header's) times the scale.
    static double headerArrowSize(std::optional<double> arrowSize, std::optional<double> overallScale,
                                  const DXFHeaderSection& header);

private:
    DXFDimStyleRecord(const DXFDimStyleRecord& other);
    void readVariable(std::int64_t code, const std::string& text);
    void deriveTexts();

    // The variables as the file gives them, DXF units.
    struct Variables {
        bool placeTextManually = false;
        std::optional<std::string> typedText;
        bool hasUnitFormat = false;
        std::int64_t unitFormat = 0;
        bool hasPrecision = false;
        std::int64_t decimals = 0;
        bool hasTextHeight = false;
        double textHeight = 0;
        bool hasTextBox = false;
        double textBoxBorder = 0;
        double lineWeight = 0;
        bool lineThicknessSet = false;
        std::optional<std::int64_t> color;
        std::optional<std::int64_t> textColor;
        double extendBeyond = 0.18;
        double offsetFromOrigin = 0.0625;
        std::int32_t fitOption = kFitNone;
        bool along = false;
        bool suppressArrows = false;
        std::int64_t alternateUnits = 0;
        std::optional<double> arrowSize;
        // DIMSCALE (40): every size of the style is drawn this many times over.
        std::optional<double> overallScale;
        std::optional<std::uint64_t> firstArrowHandle;
        std::optional<std::uint64_t> secondArrowHandle;
        std::optional<std::uint64_t> textStyleHandle;
    };
    Variables raw;
    std::optional<std::string> name;
    // Derived by the cross-link.
    std::optional<std::string> prefix;
    std::optional<std::string> suffix;
    // The measurement's form and units, as the dimension annotation numbers them; set by the cross-link.
    std::int32_t form = 0;
    std::int32_t units = 0;
    bool precisionValid = false;
    std::int64_t decimals = 0;
    double pointSize = 0;
    double lineThickness = 0;
    double overhang = 0;
    double standOff = 0;
    double arrowSize = 0;
    platform::Ref<DXFColor> lineColor;
    platform::Ref<DXFColor> textColor;
    platform::Ref<DXFArrow> arrow;
    platform::Ref<DXFFontStyleRecord> fontStyle;
};
