/*
 * Turns lengths, angles and ratios into text by the user's display specs, and writes them into
 * text fields with a value, a tool tip and an alignment. Each kind of value has a spec, which is
 * stored, and a VLDDimension formatter, which is made on demand and loaded from the spec. Lengths
 * are converted from native to document units by a layer or scale before formatting. The length
 * formatters follow a changed spec only when loadDisplayDimensions runs again, while the angle
 * methods reload theirs at each call. Some methods alter a shared formatter for a tool tip and
 * must put it back before they return.
 */
#include "document/VLDDisplayDetails.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDReportInfo.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDStoredFields.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicLayer.h"
#include "model/GraphicReports.h"

#include "platform/Controls.h"
#include "platform/Font.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using platform::TextField;

namespace {

// The keys under which storedFields writes and reads each value. A renamed key would leave values
// stored under the old one unread.
constexpr std::string_view kAreaFormKey = "AreaForm";
constexpr std::string_view kLengthsKey = "LengthsDisplaySpec";
constexpr std::string_view kAnglesKey = "AnglesDisplaySpec";
constexpr std::string_view kHelpTipKey = "HelpTipDisplaySpec";
constexpr std::string_view kPercentKey = "PercentDisplaySpec";
constexpr std::string_view kAngleFormatKey = "AngleFormatDisplayDetails";
constexpr std::string_view kPercentFormatKey = "PercentFormatDisplayDetails";
constexpr std::string_view kInspectingKey = "InspectingSpecIndex";

// The default examples: a length in points for lengths and help tips, degrees for angles, a ratio for
// percentages.
constexpr double kLengthExample = 100.01;
constexpr double kRatioExample = 1.01;
constexpr double kDefaultFieldWidth = 62;
constexpr double kPercentFieldWidth = 50;

// Radian tool tips carry two digits more than degrees while that keeps them within the formatter's reach.
constexpr std::int64_t kMostDegreesForWiderTip = 4;
// Percent tool tips carry one digit more below this precision.
constexpr std::int64_t kMostPercentForWiderTip = 4;

// Pairs a value with the code that tells the formatter what kind of quantity it is.
VLDReportInfo reportOf(std::int32_t code, double value) {
    VLDReportInfo info;
    info.dimensionReport = code;
    info.reportValue = value;
    return info;
}

// The scale of a layer-less value: the shared default drawing scale.
const VLDScale& fallbackScale() {
    // Copied once, at the first call, and kept from then on, so the reference handed out stays
    // valid.
    static const Ref<VLDScale> scale = defaultScale()->copy();
    return *scale;
}

// A stored index or code, written as a string with "%ld" (or as a number by another writer).
std::optional<std::int64_t> storedInteger(const PlistValue& value) {
    if (value.isNumber())
        return value.integerValue();
    const std::string* text = value.asString();
    if (!text)
        return std::nullopt;
    std::int64_t number = 0;
    // from_chars skips no leading blanks and stops at the first character that is no digit: "3x"
    // reads as 3, while " 3", an empty text and a number too large for 64 bits read as nothing.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (error != std::errc() || end == text->data())
        return std::nullopt;
    return number;
}

// UTF-8 code points, so that a two-letter title in any script counts as two.
std::size_t characterCount(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx and are left out: "né" is three bytes, 6E C3 A9,
    // and counts as two.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The default font's advances; characters it has no glyph for count as an em each.
double defaultMeasure(std::string_view text, double fontSize) {
    const Ref<const platform::Font> font = platform::Font::defaultFont(fontSize);
    double width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence, and the mask keeps its payload bits:
        // five of a two-byte lead, four of a three-byte one, three of a four-byte one. For C3 A9,
        // C3 gives 3, and 3 shifted by six bits with 29 (hex) added gives E9, the code of é.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition keeps a sequence cut off at the end of the text from being read
        // past it.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const platform::Glyph glyph = font->glyphForCharacter(code);
        width += glyph ? font->advancementForGlyph(glyph).width : fontSize;
        i += length;
    }
    return width;
}

} // namespace

VLDDisplayDetails::VLDDisplayDetails()
    : lengths(platform::make<VLDDisplaySpec>(VLDDimension::kUnitsNothing, VLDDimension::kFormDecimal, 2,
                                             kDefaultFieldWidth, kLengthExample)),
      angles(platform::make<VLDDisplaySpec>(VLDDimension::kUnitsPunctuation, VLDDimension::kFormDecimal, 2,
                                            kDefaultFieldWidth, kLengthExample)),
      helpTips(platform::make<VLDDisplaySpec>(VLDDimension::kUnitsAbbreviate, VLDDimension::kFormDecimal, 3,
                                              kDefaultFieldWidth, kLengthExample)),
      percents(platform::make<VLDDisplaySpec>(VLDDimension::kUnitsPunctuation, VLDDimension::kFormDecimal, 1,
                                              kPercentFieldWidth, kRatioExample)),
      areaForm(VLDDimension::kAreaNatural), angleFormatValue(platform::make<VLDAngleFormat>()),
      percentFormatValue(platform::make<VLDPercentFormat>()) {
    // This precision holds only until an angle is first written: angle and reportAngle replace it
    // with that of the angles spec.
    angleFormatValue->setAngleForm(VLDAngleFormat::kAngleFormDegrees);
    angleFormatValue->setAngleRotation(VLDAngleFormat::kAngleRotationCounterClockwise);
    angleFormatValue->setAngleDirection(VLDAngleFormat::kAngleDirectionRight);
    angleFormatValue->setPrecisionAngle(1);
    percentFormatValue->setPercentForm(VLDPercentFormat::kPercentFormPercent);
    percentFormatValue->setPrecisionPercent(1);
}

VLDDisplayDetails::~VLDDisplayDetails() = default;

// Copies the specs and both formats, so that changing the copy leaves this object alone. The
// formatters are not carried over: the length methods that do not load them give nothing on the
// copy until loadDisplayDimensions has run there.
Ref<VLDDisplayDetails> VLDDisplayDetails::copy() const {
    Ref<VLDDisplayDetails> details = platform::make<VLDDisplayDetails>();
    details->lengths = lengths->copy();
    details->angles = angles->copy();
    details->helpTips = helpTips->copy();
    details->percents = percents->copy();
    details->areaForm = areaForm;
    details->inspectingIndex = inspectingIndex;
    details->angleFormatValue = angleFormatValue->copy();
    details->percentFormatValue = percentFormatValue->copy();
    return details;
}

// ---- Formatters

void VLDDisplayDetails::loadDimension(VLDDimension& dimension, const VLDDisplaySpec& spec) {
    dimension.setDimensionUnits(spec.unitsDisplaySpec());
    dimension.setDimensionForm(spec.formDisplaySpec());
    dimension.setDimensionPrecision(spec.precisionDisplaySpec());
}

void VLDDisplayDetails::loadDisplayDimensions() {
    // The four formatters are made together, so lengthsDimension being set stands for all of them
    // wherever it is tested.
    if (!lengthsDimension) {
        lengthsDimension = platform::make<VLDDimension>();
        angleDimension = platform::make<VLDDimension>();
        percentDimension = platform::make<VLDDimension>();
        helpTipDimension = platform::make<VLDDimension>();
    }
    loadDimension(*lengthsDimension, *lengths);
    loadDimension(*angleDimension, *angles);
    loadDimension(*helpTipDimension, *helpTips);
    loadDimension(*percentDimension, *percents);
    // reportRatio appends its own suffix by the units of the spec, so the formatter must add none,
    // or the text would carry both.
    percentDimension->setDimensionUnits(VLDDimension::kUnitsNothing);
    lengthsDimension->setDimensionAreaForm(areaForm);
}

// Loads only when the formatters do not exist yet; it does not bring existing ones up to date with
// a changed spec.
void VLDDisplayDetails::checkLoadDisplayDimensions() {
    if (!lengthsDimension)
        loadDisplayDimensions();
}

// Forms that split a length into feet and inches or yards and feet are kept for feet and inches
// only; under other units they fall back to decimal. Only the spec changes here: the lengths
// formatter keeps its old form until loadDisplayDimensions runs.
void VLDDisplayDetails::makeConsistentWithUnits(const VLDUnits& units) {
    if (units.units() == VLDUnits::kFeet || units.units() == VLDUnits::kInches)
        return;
    const std::int32_t form = lengths->formDisplaySpec();
    if (form == VLDDimension::kFormFeetInches || form == VLDDimension::kFormFractionFeetInches ||
        form == VLDDimension::kFormYardsFeet)
        lengths->setFormDisplaySpec(VLDDimension::kFormDecimal);
}

// ---- Texts

const VLDScale& VLDDisplayDetails::scaleOf(const GraphicLayer* layer) const {
    // Both a null layer and a layer without a scale get the default scale, so callers may pass
    // null.
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    return scale ? *scale : fallbackScale();
}

std::string VLDDisplayDetails::lengthText(double docLength, const VLDScale& scale, VLDDimension& formatter) {
    return formatter.dimStringForValue(docLength, scale, reportOf(kReportLength, docLength)).value_or("");
}

// Gives nothing until the formatters have been loaded; unlike angle and returnLength, it does not
// load them itself.
std::optional<std::string> VLDDisplayDetails::length(double nativeLength, const GraphicLayer* layer) {
    if (!layer || !lengthsDimension)
        return std::nullopt;
    return lengthText(layer->docLengthFromNativeLength(nativeLength), scaleOf(layer), *lengthsDimension);
}

// The screen position becomes a native one here, and length then turns that into document units.
std::optional<std::string> VLDDisplayDetails::across(double x, const GraphicLayer* layer) {
    return layer ? length(layer->xNativePositionFromXScreenPosition(x), layer) : std::nullopt;
}

std::optional<std::string> VLDDisplayDetails::down(double y, const GraphicLayer* layer) {
    return layer ? length(layer->yNativePositionFromYScreenPosition(y), layer) : std::nullopt;
}

std::optional<std::string> VLDDisplayDetails::angle(double radians, const GraphicLayer* layer) {
    checkLoadDisplayDimensions();
    loadDimension(*angleDimension, *angles);
    // The format rounds by its own precision, so it is set to the spec's along with the
    // formatter's.
    angleFormatValue->setPrecisionAngle(angles->precisionDisplaySpec());
    const std::int32_t form = angleFormatValue->angleForm();
    if (form != VLDAngleFormat::kAngleFormDegrees && form != VLDAngleFormat::kAngleFormRadians)
        return std::nullopt;
    const VLDScale& scale = scaleOf(layer);
    const double value = angleFormatValue->valueWithAngle(radians, scale);
    // The report code has to match the form the value was converted to, since the formatter is
    // told the kind of value by this code.
    const std::int32_t code = form == VLDAngleFormat::kAngleFormDegrees ? kReportDegrees : kReportRadians;
    return angleDimension->dimStringForValue(value, scale, reportOf(code, value));
}

// Serves callers that have a scale but no layer, and loads the formatters itself when needed.
std::string VLDDisplayDetails::returnLength(double nativeLength, const VLDScale& scale) {
    checkLoadDisplayDimensions();
    return lengthText(scale.scaleLengthFromNativeLength(nativeLength), scale, *lengthsDimension);
}

// ---- Writing into fields

void VLDDisplayDetails::resizeField(TextField& field, const VLDDisplaySpec& spec) {
    const platform::Rect frame = field.frame();
    const platform::Rect visible = field.superviewVisibleRect();
    const double wanted = spec.fieldWidthDisplaySpec();
    double width = wanted;
    // A field that sits in no view has no edge to keep clear of: it takes the width it prefers.
    if (visible.size.width > 0 || visible.size.height > 0) {
        // The field gives way only when its preferred width would come within kFieldRightMargin of
        // the visible right edge. A field at x 100 that wants 62 in a view visible up to 150 gets
        // 50 less the margin.
        const double right = visible.origin.x + visible.size.width;
        if (right < wanted + frame.origin.x + kFieldRightMargin)
            width = right - frame.origin.x - kFieldRightMargin;
    }
    // The width would be negative for a field that starts beyond the visible edge, so it stops at
    // zero.
    field.setFrame(
        platform::makeRect(frame.origin.x, frame.origin.y, std::max(0.0, width), frame.size.height));
}

// Callers must have checked that the formatters exist. The text and the tool tip show the same
// length, the tool tip by the help tip spec, which may use other units, form and precision.
void VLDDisplayDetails::writeLength(TextField& field, double docLength, const VLDScale& scale,
                                    bool allowResize) {
    if (allowResize)
        resizeField(field, *lengths);
    field.setStringValue(lengthText(docLength, scale, *lengthsDimension));
    field.setDoubleValue(docLength);
    field.setToolTip(lengthText(docLength, scale, *helpTipDimension));
    field.setAlignment(lengths->textAlignDisplaySpec());
}

void VLDDisplayDetails::reportLength(TextField* field, double nativeLength, const GraphicLayer* layer,
                                     bool allowResize) {
    if (field && layer && lengthsDimension)
        writeLength(*field, layer->docLengthFromNativeLength(nativeLength), scaleOf(layer), allowResize);
}

void VLDDisplayDetails::reportXLength(TextField* field, double nativeLength, const GraphicLayer* layer,
                                      bool allowResize) {
    if (!field || !layer || !lengthsDimension)
        return;
    const VLDScale& scale = scaleOf(layer);
    const double docLength = layer->docLengthFromNativeLength(nativeLength);
    // The sign follows the scale's positive direction: where plus runs to the left, a document
    // length of 3 is written as -3, in the text, the value and the tool tip alike.
    writeLength(*field, scale.plusToRight() ? docLength : -docLength, scale, allowResize);
}

void VLDDisplayDetails::reportYLength(TextField* field, double nativeLength, const GraphicLayer* layer,
                                      bool allowResize) {
    if (!field || !layer || !lengthsDimension)
        return;
    const VLDScale& scale = scaleOf(layer);
    const double docLength = layer->docLengthFromNativeLength(nativeLength);
    writeLength(*field, scale.plusDown() ? docLength : -docLength, scale, allowResize);
}

void VLDDisplayDetails::reportAcross(TextField* field, double x, const GraphicLayer* layer,
                                     bool allowResize) {
    // Goes through reportLength, not reportXLength, so no sign is changed on this path.
    if (field && layer)
        reportLength(field, layer->xNativePositionFromXScreenPosition(x), layer, allowResize);
}

void VLDDisplayDetails::reportDown(TextField* field, double y, const GraphicLayer* layer, bool allowResize) {
    if (field && layer)
        reportLength(field, layer->yNativePositionFromYScreenPosition(y), layer, allowResize);
}

// For values with a scale but no layer. Like the overloads that take a layer, it leaves the field
// untouched until the formatters have been loaded.
void VLDDisplayDetails::reportLength(TextField* field, double nativeLength, const VLDScale& scale,
                                     bool allowResize) {
    if (field && lengthsDimension)
        writeLength(*field, scale.scaleLengthFromNativeLength(nativeLength), scale, allowResize);
}

void VLDDisplayDetails::reportAngle(TextField* field, double radians, const GraphicLayer* layer,
                                    bool allowResize) {
    if (!field)
        return;
    checkLoadDisplayDimensions();
    const std::int64_t precision = angles->precisionDisplaySpec();
    loadDimension(*angleDimension, *angles);
    if (allowResize)
        resizeField(*field, *angles);
    const VLDScale& scale = scaleOf(layer);
    VLDAngleFormat& format = *angleFormatValue;
    // Converts by whatever form the format has at the time of the call, so the caller switches the
    // form first and passes the code that belongs to it.
    const auto write = [&](std::int32_t code) {
        const double value = format.valueWithAngle(radians, scale);
        return angleDimension->dimStringForValue(value, scale, reportOf(code, value)).value_or("");
    };
    const std::int32_t form = format.angleForm();
    // Under another form the text, value and tool tip stay as they were; only the width and
    // alignment are set.
    if (form == VLDAngleFormat::kAngleFormDegrees || form == VLDAngleFormat::kAngleFormRadians) {
        const bool degrees = form == VLDAngleFormat::kAngleFormDegrees;
        const std::int32_t other =
            degrees ? VLDAngleFormat::kAngleFormRadians : VLDAngleFormat::kAngleFormDegrees;
        format.setPrecisionAngle(precision);
        field->setStringValue(write(degrees ? kReportDegrees : kReportRadians));
        field->setDoubleValue(format.valueWithAngle(radians, scale));
        // The tool tip gives the angle in the other form, with the digits that form needs.
        std::int64_t tipPrecision = precision;
        // Degrees at precision 2 get a radian tip at 4, and at 5 they keep 5. Radians at precision
        // 3 get a degree tip at 1, and at 1 they keep 1.
        if (degrees && precision <= kMostDegreesForWiderTip)
            tipPrecision = precision + 2;
        else if (!degrees && precision > 1)
            tipPrecision = precision - 2;
        angleDimension->setDimensionPrecision(tipPrecision);
        angleDimension->setDimensionUnits(helpTips->unitsDisplaySpec());
        angleDimension->setDimensionForm(helpTips->formDisplaySpec());
        // The format is part of the stored settings and is only borrowed for the tip. Without the
        // change back below, every report would flip the user's choice between degrees and
        // radians.
        format.changeAngleForm(other);
        field->setToolTip(write(degrees ? kReportRadians : kReportDegrees));
        format.changeAngleForm(form);
        // The tip gave the formatter the help tip's units and form; the angles spec is loaded
        // again so that they do not linger.
        loadDimension(*angleDimension, *angles);
    }
    angleDimension->setDimensionPrecision(precision);
    field->setAlignment(angles->textAlignDisplaySpec());
}

void VLDDisplayDetails::reportRatio(TextField* field, double ratio, const GraphicLayer* layer,
                                    bool allowResize) {
    if (!field)
        return;
    checkLoadDisplayDimensions();
    const VLDPercentFormat& format = *percentFormatValue;
    const double value = format.valueWithRatio(ratio);
    if (allowResize)
        resizeField(*field, *percents);
    const VLDScale& scale = scaleOf(layer);
    const auto write = [&](double shown) {
        return percentDimension->dimStringForValue(shown, scale, reportOf(kReportLength, shown)).value_or("");
    };
    const bool percent = format.percentForm() == VLDPercentFormat::kPercentFormPercent;
    std::string suffix;
    // The suffix is chosen by both units and form: a percentage gets "%", " Pct" or " Percent", a
    // ratio nothing, " R" or " Ratio". Other units add no suffix.
    switch (percents->unitsDisplaySpec()) {
    case VLDDimension::kUnitsPunctuation:
        suffix = percent ? "%" : "";
        break;
    case VLDDimension::kUnitsAbbreviate:
        suffix = percent ? " Pct" : " R";
        break;
    case VLDDimension::kUnitsFull:
        suffix = percent ? " Percent" : " Ratio";
        break;
    default:
        break;
    }
    // This text relies on the formatter still having the precision of the spec, which is why the
    // end of the method restores it.
    field->setStringValue(write(value) + suffix);
    field->setDoubleValue(value);
    const std::int64_t precision = percents->precisionDisplaySpec();
    if (percent) {
        // Percentages at precision 1 get a tip at 2, while from 4 upwards the precision is kept.
        percentDimension->setDimensionPrecision(precision < kMostPercentForWiderTip ? precision + 1
                                                                                    : precision);
        field->setToolTip(write(value) + "%");
    } else {
        // A ratio's tip shows it as a percentage, so a value of 0.5 reads as 50. It takes one
        // digit less, from precision 2 upwards.
        percentDimension->setDimensionPrecision(precision >= 2 ? precision - 1 : precision);
        field->setToolTip(write(value * 100) + "%");
    }
    percentDimension->setDimensionPrecision(precision);
    field->setAlignment(percents->textAlignDisplaySpec());
}

void VLDDisplayDetails::setStringShrinkingToFit(TextField& field, std::string text,
                                                const TextMeasure& measure) {
    // The choice yields a temporary, which the reference keeps alive to the end of the method.
    const TextMeasure& width = measure ? measure : TextMeasure(defaultMeasure);
    const double room = field.frame().size.width;
    // Counted before the text is moved into the field. Titles of one or two characters are never
    // shrunk.
    const bool shrinkable = characterCount(text) > 2;
    field.setStringValue(std::move(text));
    // Each title starts again from the regular size: a field shrunk for a long title would otherwise
    // show every later title, however short, in the small font.
    field.setFontSize(kRegularTitleSize);
    if (!shrinkable)
        return;
    const std::string& shown = field.stringValue();
    double size = field.fontSize();
    // Goes down a point at a time until the title and kTitleRoom fit. The last step is cut short
    // at kSmallestTitleSize, and a title still too wide there stays at that size.
    while (width(shown, size) + kTitleRoom > room && size > kSmallestTitleSize)
        size = std::max(kSmallestTitleSize, size - 1);
    field.setFontSize(size);
}

// ---- Stored form

bool VLDDisplayDetails::areaFormIsNamed(std::int32_t code) {
    return VLDDimension::dimensionAreaFormName(code, false).has_value();
}

// One table drives both writing and reading, so a field added here is handled in both directions.
// It is static because the returned span only points to it.
std::span<const VLDStoredField<VLDDisplayDetails>> VLDDisplayDetails::storedFields() {
    using V = VLDDisplayDetails;
    using Field = VLDStoredField<V>;
    static constexpr Field fields[] = {
        // Read only from a text that names a form exactly: the name table answers a fallback for others.
        Field::custom(
            kAreaFormKey,
            [](const V& details, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key),
                         PlistValue::string(
                             VLDDimension::dimensionAreaFormName(details.areaForm, false).value_or("")));
            },
            [](V& details, const PlistValue& list, std::string_view key) {
                if (const std::string* name = list[key].asString()) {
                    const std::int32_t code = VLDDimension::dimensionAreaFormFromString(*name, false);
                    // Turning the code back into a name exposes the fallback: its name differs
                    // from the text read, and areaForm keeps its value. A missing key or a value
                    // that is no string leaves it unchanged too.
                    if (VLDDimension::dimensionAreaFormName(code, false) == *name)
                        details.areaForm = code;
                }
            }),
        Field::held<&V::lengths>(kLengthsKey),
        Field::held<&V::angles>(kAnglesKey),
        Field::held<&V::helpTips>(kHelpTipKey),
        Field::held<&V::percents>(kPercentKey),
        Field::held<&V::angleFormatValue, true>(kAngleFormatKey),
        Field::held<&V::percentFormatValue, true>(kPercentFormatKey),
        // Written as "%ld"; read from digits or a number, only an index of the four specs.
        Field::custom(
            kInspectingKey,
            [](const V& details, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(details.inspectingIndex)));
            },
            [](V& details, const PlistValue& list, std::string_view key) {
                // Text that gives no number leaves the index as it was.
                if (const std::optional<std::int64_t> index = storedInteger(list[key]))
                    details.setInspectingSpecIndex(*index);
            }),
    };
    return fields;
}

PlistValue VLDDisplayDetails::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDDisplayDetails::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
