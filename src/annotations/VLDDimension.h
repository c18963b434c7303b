#pragma once

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDReportInfo.h"

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GraphicLayer;
class VLDArrow;
class VLDGraphicStyle;
class VLDScale;
class VLDUnits;
template <typename Owner> struct VLDStoredField;
namespace platform {
class Menu;
} // namespace platform

// The annotation whose text is a measure of its host: a typed prefix, the measured part (the dimension
// range) and a typed suffix. Each rebuild writes the host's current measure into the range through the
// layer's drawing scale, in the dimension's form, precision and units text. It also carries the box drawn
// around the text and the lengths the dimension graphics draw their witness lines with.
class VLDDimension : public VLDAnnotation {
public:
    // Units texts: what follows the number.
    enum Units : std::int32_t {
        kUnitsNothing = 432,
        kUnitsFull = 433,
        kUnitsAbbreviate = 434,
        kUnitsPunctuation = 435
    };
    // Forms of the number.
    enum Form : std::int32_t {
        kFormDecimal = 853,
        kFormFractions = 854,
        kFormFeetInches = 855,
        kFormFractionFeetInches = 856,
        kFormYardsFeet = 857,
        kFormAlternate = 858,
        kFormDegMinSec = 859,
        kFormNothing = 860,
    };
    // Area forms 932 (the square of the layer's units) to 948.
    enum AreaForm : std::int32_t {
        kAreaNatural = 932,
        kAreaSquareInches = 933,
        kAreaSquareFeet = 934,
        kAreaSquareYards = 935,
        kAreaSquareMiles = 936,
        kAreaSquareCentimeters = 937,
        kAreaSquareMeters = 938,
        kAreaSquareKilometers = 939,
        kAreaAre = 940,
        kAreaSquareRods = 941,
        kAreaAcres = 942,
        kAreaHectares = 943,
        kAreaTsubo = 944,
        kAreaBu = 945,
        kAreaSe = 946,
        kAreaTan = 947,
        kAreaCho = 948,
    };
    // Precision pop-up codes: 832 whole units, 833-846 one to fourteen decimals, 847-852 halves to
    // sixty-fourths.
    static constexpr std::int32_t kPrecisionNone = 832;
    static constexpr std::int32_t kPrecisionDecimalLast = 846;
    static constexpr std::int32_t kPrecisionHalf = 847;
    static constexpr std::int32_t kPrecisionSixtyFourth = 852;
    // The finest fraction the pop-up offers: sixty-fourths.
    static constexpr std::int64_t kMaxFractionPrecision = 6;
    static constexpr std::int64_t kMaxDecimalPrecision = 14;
    // Witness-line variable bits.
    static constexpr std::int32_t kVariablesFull = 1;
    static constexpr std::int32_t kVariablesReport = 2;
    static constexpr std::int32_t kVariablesCenterMark = 4;

    // A copy of the default dimension for new graphics.
    VLDDimension();
    ~VLDDimension() override;
    // The factory dimension: "0.0" shown in a Dimension box at the middle of the path.
    static platform::Ref<VLDDimension> initDefaultDefault();
    platform::Ref<VLDAnnotation> copy() const override;
    bool isDimensionAnnotation() const override { return true; }

    platform::Range dimensionRange() const { return range; }
    void setDimensionRange(platform::Range value) { range = value; }
    const platform::Ref<const VLDGraphicStyle>& dimensionBoxStyle() const { return boxStyle; }
    void setDimensionBoxStyle(platform::Ref<const VLDGraphicStyle> value);
    const platform::Ref<const VLDGraphicStyle>& dimensionLineStyle() const { return lineStyle; }
    void setDimensionLineStyle(platform::Ref<const VLDGraphicStyle> value);
    const platform::Ref<const VLDArrow>& dimensionArrow() const { return arrow; }
    void setDimensionArrow(platform::Ref<const VLDArrow> value);
    std::int32_t dimensionUnits() const { return units; }
    void setDimensionUnits(std::int32_t value) { units = value; }
    std::int32_t dimensionForm() const { return form; }
    void setDimensionForm(std::int32_t value) { form = value; }
    std::int32_t dimensionAreaForm() const { return areaForm; }
    void setDimensionAreaForm(std::int32_t value) { areaForm = value; }
    std::int64_t dimensionPrecision() const { return precision; }
    void setDimensionPrecision(std::int64_t value) { precision = value; }
    bool leadingZero() const { return leadZero; }
    void setLeadingZero(bool value) { leadZero = value; }
    std::int32_t dimensionReport() const { return report; }
    void setDimensionReport(std::int32_t value) { report = value; }
    double dimensionVoid() const { return voidSpace; }
    void setDimensionVoid(double value) { voidSpace = value; }
    double dimensionStandoff() const { return standoff; }
    void setDimensionStandoff(double value) { standoff = value; }
    double dimensionOverhang() const { return overhang; }
    void setDimensionOverhang(double value) { overhang = value; }
    double dimensionSize() const { return size; }
    void setDimensionSize(double value) { size = value; }
    double reportStandoff() const { return reportStandoffValue; }
    void setReportStandoff(double value) { reportStandoffValue = value; }
    double reportArmLength() const { return armLength; }
    void setReportArmLength(double value) { armLength = value; }
    double centerMarkLength() const { return centerMark; }
    void setCenterMarkLength(double value) { centerMark = value; }
    double faintLineStandoff() const { return faintLine; }
    void setFaintLineStandoff(double value) { faintLine = value; }
    std::int32_t dimensionVariablesInUse() const { return variablesInUse; }
    void setDimensionVariablesInUse(std::int32_t value) { variablesInUse = value; }

    // Always in use and always holding text: a dimension shows its box even while it measures nothing.
    bool annotationInUse() const override { return true; }
    bool hasAnnotation() const override { return true; }
    bool followsLayerScale() const override { return true; }

    // Names of the codes; nothing for an unknown code. Unlocalised names are the stored ones.
    static std::optional<std::string> dimensionUnitsName(std::int32_t code, bool localize);
    static std::optional<std::string> dimensionFormName(std::int32_t code, bool localize);
    static std::optional<std::string> dimensionAreaFormName(std::int32_t code, bool localize);
    static std::optional<std::string> dimensionReportName(std::int32_t code, bool localize);
    // The first code whose name matches; unknown names give Nothing, Decimal, Natural and Length.
    static std::int32_t dimensionUnitsFromString(std::string_view name, bool localize);
    static std::int32_t dimensionFormFromString(std::string_view name, bool localize);
    static std::int32_t dimensionAreaFormFromString(std::string_view name, bool localize);
    static std::int32_t dimensionReportFromString(std::string_view name, bool localize);
    static std::optional<std::string> dimensionPrecisionName(std::int32_t code);
    // 0 for a name that matches no precision.
    static std::int32_t dimensionPrecisionFromString(std::string_view name);
    // The pop-up lists, localised, in pop-up order.
    static const std::vector<std::string>& dimensionUnitsNameStrings();
    static const std::vector<std::string>& dimensionFormNameStrings();
    static const std::vector<std::string>& dimensionAreaFormNameStrings();
    static const std::vector<std::string>& dimensionReportNameStrings();
    static const std::vector<std::string>& fractionDimensionPrecisionNameStrings();
    static const std::vector<std::string>& decimalDimensionPrecisionNameStrings();
    // Enabling of a units-text or form pop-up's items, found by their shown titles: what a unit of the
    // English, metric or angle kind can write. The two by units pick the kind from the units; the form's
    // does nothing for an unknown unit.
    static void enableEnglishDimensionUnitsPopup(platform::Menu& popup);
    static void enableMetricDimensionUnitsPopup(platform::Menu& popup);
    static void enableAnglesDimensionUnitsPopup(platform::Menu& popup);
    static void enableEnglishDimensionFormPopup(platform::Menu& popup);
    static void enableMetricDimensionFormPopup(platform::Menu& popup);
    static void enableAnglesDimensionFormPopup(platform::Menu& popup);
    static void enableDimensionUnitsPopup(platform::Menu& popup, const VLDUnits& units);
    static void enableDimensionFormPopup(platform::Menu& popup, const VLDUnits& units);
    // Precision index to pop-up code for a form, and back.
    static std::int32_t dimensionPrecisionCode(std::int64_t index, std::int32_t form);
    static std::int64_t dimensionPrecisionIndex(std::int32_t code, std::int32_t form);
    static bool isFractionForm(std::int32_t form) {
        return form == kFormFractions || form == kFormFractionFeetInches;
    }

    // Formatting of measured values (one report, or one value already in the scale's units).
    // The full text of one report: prefix, the value converted through the layer's scale and written in
    // this dimension's form, suffix.
    std::string stringForReportInfo(const VLDReportInfo& info, const GraphicLayer* layer) const;
    // By form; nothing for an unknown form, a single space for the form Nothing.
    std::optional<std::string> dimStringForValue(double value, const VLDScale& scale,
                                                 const VLDReportInfo& info) const;
    std::string dimDecimalStringForValue(double value, const VLDScale& scale,
                                         const VLDReportInfo& info) const;
    std::string dimFractionStringForValue(double value, const VLDScale& scale, const VLDReportInfo& info,
                                          bool appendUnits) const;
    std::string dimFeetInchesStringForValue(double value, const VLDScale& scale,
                                            const VLDReportInfo& info) const;
    std::string dimFeetInchesFractionStringForValue(double value, const VLDScale& scale,
                                                    const VLDReportInfo& info) const;
    std::string dimYardsFeetStringForValue(double value, const VLDScale& scale,
                                           const VLDReportInfo& info) const;
    std::optional<std::string> dimDegMinSecStringForValue(double value, const VLDScale& scale,
                                                          const VLDReportInfo& info) const;
    std::string dimAlternateStringForValue(double value, const VLDScale& scale,
                                           const VLDReportInfo& info) const;
    // The units text to append; nothing when none is asked for or the unit has none.
    std::optional<std::string> unitsStringForScale(const VLDScale& scale, const VLDReportInfo& info) const;
    // printf format of a decimal with the precision; two decimals for a precision past twelve.
    std::string dimFormatStr() const;

    // The measured texts of infos joined by single spaces, "" for the form Nothing, "NA" without infos.
    std::string dimensionForReportInfos(const std::vector<VLDReportInfo>& infos,
                                        const GraphicLayer* layer) const;
    // Writes the host's measure into the range; the prefix and the suffix stay.
    void updateDimensionForPath(VLDBezier& host);
    void rebuildAnnotationForPath(VLDBezier& host, const VLDColorModification& modification) override;
    // Lays the text out again without measuring.
    void rebuildForExportAnnotationForPath(VLDBezier& host, const VLDColorModification& modification);
    platform::Rect annotationBoundsForPath(const VLDBezier& host) const override;
    void drawAnnotationForPath(VLDBezier& host, platform::GraphicsContext& context,
                               const VLDColorModification& modification, bool toImage) override;
    // While the dimension panel shows this dimension, the text commands change the part selected in its
    // text view (when something is); otherwise the whole text.
    platform::Range analyzeRange() const override;
    // The swap, the measured part keeping its place (cut to the new text); Undo brings back the text with
    // its range, and the attribute bar shows the new text.
    void swapOldTextContents(const platform::Ref<const platform::AttributedString>& oldContents,
                             const platform::Ref<const platform::AttributedString>& newContents,
                             VLDBezier& path) override;
    // The colours a colour-space conversion changes: the text's, the box style's and the line style's.
    struct ColorSettings {
        platform::Ref<const platform::AttributedString> text;
        platform::Ref<const VLDGraphicStyle> boxStyle;
        platform::Ref<const VLDGraphicStyle> lineStyle;
    };
    // Copies with every colour in the named space (a colour that cannot be converted stays).
    ColorSettings mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const;
    ColorSettings unmappedColorDictionaries() const;
    // Takes the settings over; a missing one leaves its own as it is.
    void mapWithColorDictionaries(const ColorSettings& settings);
    // The colour space text, box (only while it is drawn round text) and line style share, else "Various".
    std::string vldColorSpaceName() const;
    // Scales the arrow size, void, overhang, size and standoff with the host; the report and centre-mark
    // lengths stay.
    void transformAnnotation(double scalar);
    // Takes back the lengths transformAnnotation scales from other. A non-uniform scaling scales them by
    // its mean stretch, which its inverse does not undo.
    void takeScaledLengthsFrom(const VLDDimension& other);

    // Stored form.
    std::string_view className() const override { return "VLDDimension"; }
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;
    // Takes a stored dimension over as the default for new items: the witness-line lengths only of the
    // groups in variablesMask, styles only when stored whole, the arrow only when stored.
    void loadPropertyListRepresentation(const platform::PlistValue& list, std::int32_t variablesMask);
    // Bins by form, units text, precision and format.
    unsigned hashIndex() const override;
    // The annotation's match, equal codes, the void within 0.1 and the witness lengths within 0.05, and
    // matching styles and arrow.
    bool settingsMatch(const VLDAnnotation& other) const override;

protected:
    // The annotation's per-use keys, and the range when it is not the whole text.
    void addDynamicProperties(platform::PlistDictionary* list) const override;

public:
    // Every setting of source, sharing its styles and arrow.
    friend void copyDimensionSettings(VLDDimension& destination, const VLDDimension& source);

private:
    struct FactoryTag {};
    explicit VLDDimension(FactoryTag);
    class StoredForm;

    void swapTextAndRange(const platform::Ref<const platform::AttributedString>& oldContents,
                          platform::Range oldRange,
                          const platform::Ref<const platform::AttributedString>& newContents,
                          platform::Range newRange, VLDBezier& path);
    static std::span<const VLDStoredField<VLDDimension>> storedFields();
    void readCodes(const platform::PlistValue& list);
    void readLengths(const platform::PlistValue& list, std::int32_t variablesMask);
    void readRange(const platform::PlistValue& list);
    std::string formatted(std::string_view english, std::initializer_list<std::string> arguments) const;
    double valueThroughLayer(const VLDReportInfo& info, const GraphicLayer* layer,
                             const VLDScale& scale) const;
    platform::Rect boxRect() const;
    bool boxDraws() const;

    platform::Range range{0, 3};
    platform::Ref<const VLDGraphicStyle> boxStyle;
    platform::Ref<const VLDGraphicStyle> lineStyle;
    platform::Ref<const VLDArrow> arrow;
    std::int32_t units = kUnitsNothing;
    std::int32_t form = kFormDecimal;
    std::int32_t areaForm = kAreaNatural;
    std::int64_t precision = 3;
    bool leadZero = true;
    std::int32_t report = 538;
    double voidSpace = 4;
    double standoff = 4;
    double overhang = 8;
    double size = 100;
    double reportStandoffValue = 8;
    double armLength = 40;
    double centerMark = 10;
    double faintLine = 0;
    std::int32_t variablesInUse = 0;
};

// The default dimension for new graphics: the factory dimension overlaid with "Dimension.Tobrenn", made on
// first use and kept.
platform::Ref<VLDDimension> defaultDimension();
