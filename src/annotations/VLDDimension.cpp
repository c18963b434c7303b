#include "annotations/VLDDimension.h"

#include "annotations/VLDAutoDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDRange.h"
#include "model/GraphicHooks.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <mutex>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kDimensionDefaultsKey = "Dimension.Tobrenn";
// How far apart two dimensions' lengths may lie and still be stored once.
constexpr double kVoidTolerance = 0.1;
constexpr double kLengthTolerance = 0.05;
// The factory text: the measured part of a dimension that has not measured yet.
constexpr std::string_view kUnmeasuredText = "0.0";

Ref<const VLDGraphicStyle> makeStyle(double lineWidth, bool butt) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineColor(platform::Color::black());
    style->setLineWidth(lineWidth);
    style->setLineJoinStyle(kLineJoinBevel);
    if (butt)
        style->setLineCapStyle(kLineCapButt);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

const Ref<const VLDGraphicStyle>& defaultDimensionBoxStyle() {
    static const Ref<const VLDGraphicStyle> style = makeStyle(1.0, false);
    return style;
}

const Ref<const VLDGraphicStyle>& defaultDimensionLineStyle() {
    static const Ref<const VLDGraphicStyle> style = makeStyle(0.5, true);
    return style;
}

Ref<const VLDArrow> arrowAtBothEnds() {
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*defaultArrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowAtBackEnd(true);
    return VLDArrow::withArrow(*arrow);
}

void setStoredText(PlistDictionary& list, std::string_view key, std::string value) {
    list.set(std::string(key), PlistValue::string(std::move(value)));
}

template <typename Value>
Ref<const Value> storedValue(const PlistValue& list, std::string_view key, VLDArchiveStore* store) {
    const PlistValue stored = list[key];
    return stored.isNull() ? nullptr : attributeValueFromPropertyValue<Value>(stored, store);
}

// A number as "%f" writes it.
std::string sixDecimals(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

bool stylesMatch(const Ref<const VLDGraphicStyle>& a, const Ref<const VLDGraphicStyle>& b) {
    return a == b || (a && b && a->targetMatches(*b));
}

} // namespace

VLDDimension::VLDDimension(FactoryTag) : VLDAnnotation(VLDAnnotation::FactoryTag{}) {
    boxStyle = defaultDimensionBoxStyle();
    lineStyle = defaultDimensionLineStyle();
    arrow = arrowAtBothEnds();
    setAnnotateText(platform::make<platform::AttributedString>(kUnmeasuredText));
    setAnnotationFormat(kFormatDimension);
    setAnnotationShow(kShowShow);
    setAnnotatePosition(50);
}

VLDDimension::VLDDimension() : VLDAnnotation() {
    copyDimensionSettings(*this, *defaultDimension());
}

VLDDimension::~VLDDimension() = default;

Ref<VLDDimension> VLDDimension::initDefaultDefault() {
    return Ref<VLDDimension>::adopt(new VLDDimension(FactoryTag{}));
}

Ref<VLDAnnotation> VLDDimension::copy() const {
    const Ref<VLDDimension> made = initDefaultDefault();
    copyDimensionSettings(*made, *this);
    return made;
}

void copyDimensionSettings(VLDDimension& destination, const VLDDimension& source) {
    copyAnnotationSettings(destination, source);
    destination.range = source.range;
    destination.boxStyle = source.boxStyle;
    destination.lineStyle = source.lineStyle;
    destination.arrow = source.arrow;
    destination.units = source.units;
    destination.form = source.form;
    destination.areaForm = source.areaForm;
    destination.precision = source.precision;
    destination.voidSpace = source.voidSpace;
    destination.report = source.report;
    destination.leadZero = source.leadZero;
    destination.variablesInUse = source.variablesInUse;
    destination.standoff = source.standoff;
    destination.overhang = source.overhang;
    destination.size = source.size;
    destination.reportStandoffValue = source.reportStandoffValue;
    destination.armLength = source.armLength;
    destination.centerMark = source.centerMark;
    destination.faintLine = source.faintLine;
}

Ref<VLDDimension> defaultDimension() {
    static std::mutex guard;
    static Ref<VLDDimension> shared;
    std::lock_guard lock(guard);
    if (!shared) {
        shared = VLDDimension::initDefaultDefault();
        const PlistValue stored = storedDefaultsDictionary(kDimensionDefaultsKey);
        if (stored.isDictionary())
            shared->loadPropertyListRepresentation(stored);
    }
    return shared;
}

void VLDDimension::setDimensionBoxStyle(Ref<const VLDGraphicStyle> value) {
    boxStyle = value ? std::move(value) : defaultDimensionBoxStyle();
}

void VLDDimension::setDimensionLineStyle(Ref<const VLDGraphicStyle> value) {
    lineStyle = value ? std::move(value) : defaultDimensionLineStyle();
}

void VLDDimension::setDimensionArrow(Ref<const VLDArrow> value) {
    arrow = value ? std::move(value) : VLDArrow::sharedDefaultDefault();
}

// The measured text

std::string VLDDimension::dimensionForReportInfos(const std::vector<VLDReportInfo>& infos,
                                                  const GraphicLayer* layer) const {
    if (form == kFormNothing)
        return {};
    if (infos.empty())
        return notAvailableString();
    std::string joined;
    for (const VLDReportInfo& info : infos) {
        if (!joined.empty())
            joined += ' ';
        joined += stringForReportInfo(info, layer);
    }
    return joined;
}

void VLDDimension::updateDimensionForPath(VLDBezier& host) {
    const auto* measuring = dynamic_cast<const VLDAutoDimension*>(&host);
    if (!measuring)
        return;
    const std::string measured =
        dimensionForReportInfos(measuring->dimensionReportInfos(report), host.graphicLayer());
    const Ref<const platform::AttributedString> old = annotateText();
    const Ref<platform::MutableAttributedString> changed = old->mutableCopy();
    // The measured part is the range within the text; text typed around it stays.
    const std::size_t length = old->length();
    const std::size_t location = std::min(range.location, length);
    const std::size_t count = std::min(range.length, length - location);
    const platform::TextAttributes attributes =
        length > 0 ? old->attributesAtIndex(std::min(location, length - 1)) : platform::TextAttributes();
    const platform::AttributedString replacement(std::string_view(measured), attributes);
    changed->replaceCharactersInRange(platform::makeRange(location, count), replacement);
    range = platform::makeRange(location, replacement.length());
    const bool contour = annotationFormat() >= kFormatContour && annotationFormat() <= kFormatReverse;
    setAnnotateText(changed);
    if (contour)
        setBoundsValid(false);
}

void VLDDimension::rebuildAnnotationForPath(VLDBezier& host, const VLDColorModification& modification) {
    const bool shown = annotationShow() == kShowShow || (annotationShow() == kShowShadowOnly && shadowIsOn());
    if (!shown)
        return;
    if (form == kFormNothing && annotateText()->length() == 0) {
        if (usesBoxLayout())
            buildNullBoundsBoxAnnotationForPath(host);
        return;
    }
    updateDimensionForPath(host);
    layOutAlongPath(host, modification);
}

void VLDDimension::rebuildForExportAnnotationForPath(VLDBezier& host, const VLDColorModification& modification) {
    layOutAlongPath(host, modification);
}

// The text box

bool VLDDimension::boxDraws() const {
    return annotationFormat() == kFormatDimension && annotateText()->length() > 0 && boxStyle &&
           (boxStyle->drawsFill() || boxStyle->drawsLine());
}

Rect VLDDimension::boxRect() const {
    return platform::insetRect(exactEnclosingRect(), -voidSpace, -voidSpace);
}

Rect VLDDimension::annotationBoundsForPath(const VLDBezier& host) const {
    Rect bounds = laidOutBounds(host);
    if (boxDraws()) {
        const double grow =
            boxStyle->drawsLine() ? 2 * voidSpace + boxStyle->lineWidth() / 2 : voidSpace;
        bounds = unionRectAllowingEmpty(bounds, platform::insetRect(exactEnclosingRect(), -grow, -grow));
    }
    return bounds;
}

void VLDDimension::drawAnnotationForPath(VLDBezier& host, platform::GraphicsContext& context,
                                         const VLDColorModification& modification, bool toImage) {
    laidOutBounds(host);
    if (boxDraws()) {
        const Ref<const VLDGraphicStyle> style = modification.modifyGraphicStyle(boxStyle);
        const Ref<platform::BezierPath> box = platform::BezierPath::pathWithRect(boxRect());
        style->applyStyleToBezier(*box, host.graphicController() ? host.graphicController()->minLineWidth() : 0.5);
        if (style->drawsFill() && style->fillColor())
            context.fillPath(*box, *style->fillColor());
        if (style->drawsLine() && style->lineColor())
            context.strokePath(*box, *style->lineColor());
    }
    drawLaidOutText(host, context, modification, toImage);
}

void VLDDimension::transformAnnotation(double scalar) {
    if (arrow) {
        const Ref<VLDMutableArrow> scaled = VLDMutableArrow::withArrow(*arrow);
        scaled->setArrowSize(arrow->arrowSize() * scalar);
        arrow = VLDArrow::withArrow(*scaled);
    }
    voidSpace *= scalar;
    overhang *= scalar;
    size *= scalar;
    standoff *= scalar;
}

// Stored form

bool VLDDimension::settingsMatch(const VLDAnnotation& other) const {
    const auto* dimension = dynamic_cast<const VLDDimension*>(&other);
    if (!dimension || !VLDAnnotation::settingsMatch(other))
        return false;
    const auto near = [](double a, double b, double within) { return storedValuesMatch(a, b, within); };
    return units == dimension->units && form == dimension->form && areaForm == dimension->areaForm &&
           precision == dimension->precision && leadZero == dimension->leadZero && report == dimension->report &&
           variablesInUse == dimension->variablesInUse && near(voidSpace, dimension->voidSpace, kVoidTolerance) &&
           near(standoff, dimension->standoff, kLengthTolerance) &&
           near(overhang, dimension->overhang, kLengthTolerance) && near(size, dimension->size, kLengthTolerance) &&
           near(reportStandoffValue, dimension->reportStandoffValue, kLengthTolerance) &&
           near(armLength, dimension->armLength, kLengthTolerance) &&
           near(centerMark, dimension->centerMark, kLengthTolerance) &&
           near(faintLine, dimension->faintLine, kLengthTolerance) &&
           stylesMatch(boxStyle, dimension->boxStyle) && stylesMatch(lineStyle, dimension->lineStyle) &&
           (arrow == dimension->arrow || (arrow && dimension->arrow && arrow->targetMatches(*dimension->arrow)));
}

unsigned VLDDimension::hashIndex() const {
    return (form == kFormDecimal ? 1u : 0u) | (units == kUnitsNothing ? 2u : 0u) |
           (precision > 834 ? 4u : 0u) | (annotationFormat() == kFormatDimension ? 8u : 0u);
}

PlistValue VLDDimension::propertyListRepresentation() const {
    PlistDictionary list = sharedPropertyList();
    VLDArchiveStore* store = archiveStoreRef();
    const auto setShared = [&](std::string_view key, const auto& value) {
        if (!value)
            return;
        PlistValue stored = value->propertyListRepresentationWithArchiveStore(store);
        if (!stored.isNull())
            list.set(std::string(key), std::move(stored));
    };
    setShared("DimensionStyle", boxStyle);
    setShared("DimensionLineStyle", lineStyle);
    setShared("DimensionArrow", arrow);
    setStoredText(list, "DimensionUnits", dimensionUnitsName(units, false).value_or("Nothing"));
    setStoredText(list, "DimensionForm", dimensionFormName(form, false).value_or("Decimal"));
    setStoredText(list, "DimensionAreaForm", dimensionAreaFormName(areaForm, false).value_or("Natural"));
    setStoredText(list, "DimensionReport", dimensionReportName(report, false).value_or("Length"));
    setStoredText(list, "DimensionPrecision", std::to_string(precision));
    setStoredText(list, "DimensionVoid", sixDecimals(voidSpace));
    setStoredText(list, "LeadingZero", leadZero ? "YES" : "NO");
    setStoredNumber(list, "VLDDimensionOverhang", overhang);
    setStoredNumber(list, "VLDDimensionStandoff", standoff);
    setStoredNumber(list, "VLDDimensionSize", size);
    setStoredNumber(list, "VLDReportStandoff", reportStandoffValue);
    setStoredNumber(list, "VLDReportArmLength", armLength);
    setStoredNumber(list, "VLDCenterMarkLength", centerMark);
    setStoredNumber(list, "VLDFaintLineStandoff", faintLine);
    setStoredText(list, "DimensionVariablesInUse", std::to_string(variablesInUse));
    return storedReference(std::move(list));
}

void VLDDimension::addDynamicProperties(PlistDictionary* list) const {
    VLDAnnotation::addDynamicProperties(list);
    if (range.location != 0 || range.length != annotateText()->length()) {
        const Ref<VLDRange> stored = VLDRange::vldRangeWithRange(range);
        list->set("DimensionRange", stored->propertyListRepresentation());
    }
}

void VLDDimension::loadPropertyListRepresentation(const PlistValue& reference) {
    const PlistValue list = resolvedList(reference);
    if (!list.isDictionary())
        return;
    readPropertyList(list);
    VLDArchiveStore* store = archiveStoreRef();
    setDimensionLineStyle(storedValue<VLDGraphicStyle>(list, "DimensionLineStyle", store));
    setDimensionBoxStyle(storedValue<VLDGraphicStyle>(list, "DimensionStyle", store));
    setDimensionArrow(storedValue<VLDArrow>(list, "DimensionArrow", store));
    if (const PlistValue stored = list["DimensionUnits"]; stored.isString())
        units = dimensionUnitsFromString(stored.stringValue(), false);
    if (const PlistValue stored = list["DimensionForm"]; stored.isString())
        form = dimensionFormFromString(stored.stringValue(), false);
    if (const PlistValue stored = list["DimensionAreaForm"]; stored.isString())
        areaForm = dimensionAreaFormFromString(stored.stringValue(), false);
    if (const PlistValue stored = list["DimensionReport"]; stored.isString())
        report = dimensionReportFromString(stored.stringValue(), false);
    if (std::optional<double> value = storedNumber(list, "DimensionPrecision", kMaxDecimalPrecision))
        precision = std::clamp<std::int64_t>(static_cast<std::int64_t>(*value), 0,
                                             isFractionForm(form) ? kMaxFractionPrecision : kMaxDecimalPrecision);
    if (std::optional<double> value = storedNumber(list, "DimensionVoid", kLargestStoredLength))
        voidSpace = *value;
    if (const PlistValue stored = list["LeadingZero"]; !stored.isNull())
        leadZero = stored.isString() && stored.stringValue() == "YES";
    const std::pair<std::string_view, double VLDDimension::*> lengths[] = {
        {"VLDDimensionOverhang", &VLDDimension::overhang},   {"VLDDimensionStandoff", &VLDDimension::standoff},
        {"VLDDimensionSize", &VLDDimension::size},           {"VLDReportStandoff", &VLDDimension::reportStandoffValue},
        {"VLDReportArmLength", &VLDDimension::armLength},    {"VLDCenterMarkLength", &VLDDimension::centerMark},
        {"VLDFaintLineStandoff", &VLDDimension::faintLine},
    };
    for (const auto& [key, member] : lengths)
        if (std::optional<double> value = storedNumber(list, key, kLargestStoredLength))
            this->*member = *value;
    if (std::optional<double> value = storedNumber(list, "DimensionVariablesInUse", 7))
        variablesInUse = static_cast<std::int32_t>(*value);
    const std::size_t length = annotateText()->length();
    range = platform::makeRange(0, length);
    if (const PlistValue stored = list["DimensionRange"]; !stored.isNull()) {
        const Ref<VLDRange> read = VLDRange::vldRangeWithRange({});
        read->loadPropertyListRepresentation(stored);
        const platform::Range found = read->range();
        // A range past the text would make every rebuild write outside it: it is cut to the text.
        const std::size_t location = std::min<std::size_t>(found.location, length);
        range = platform::makeRange(location, std::min<std::size_t>(found.length, length - location));
    }
}
