/*
 * Works out line widths from pen pressure and curve fits from the zoom, and copies, reads and
 * writes the settings behind them. A gesture starts with initForDrawingWithLineWidth, which sets
 * the starting width and forgets the last gesture's highest pressure; each pen event then asks
 * lineWidthWithPressure. Ordinary new tablets begin as a copy of the default tablet, while the
 * default itself is built from the factory values in the class.
 */
#include "attributes/VLDTablet.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDCodeName kPenActionNames[] = {
    {kPenActionOff, "Off"}, {kPenActionPressure, "Pressure"}, {kPenActionMaxPressure, "Max Pressure"}};
constexpr VLDCodeNameTable kPenActionTable(kPenActionNames, kPenActionOff);

constexpr std::string_view kPenActionKey = "PenAction";
constexpr std::string_view kPenMinKey = "PenMin";
constexpr std::string_view kPenMaxKey = "PenMax";
constexpr std::string_view kPenPressureFactorKey = "PenPressureFactor";
constexpr std::string_view kPencilFitKey = "PencilFit";
constexpr std::string_view kBrushFitKey = "BrushFit";
constexpr std::string_view kPencilDynamicKey = "PencilDynamic";
constexpr std::string_view kBrushDynamicKey = "BrushDynamic";

// A dynamic fit follows the zoom only when zoomed beyond this percentage.
constexpr double kDynamicFitMinZoom = 1;

double fitAtZoom(double fit, bool dynamic, double zoomPercent) {
    // A dynamic fit of 7 becomes 3.5 at 200 percent and 14 at 50 percent. The lower bound also
    // keeps a zoom of zero, a negative one or NaN out of the division.
    return dynamic && zoomPercent > kDynamicFitMinZoom ? fit / (zoomPercent / 100) : fit;
}

} // namespace

VLDTablet::VLDTablet() {
    // This asks for the default tablet, so code that builds the default must use the FactoryTag
    // constructor instead, or it would depend on its own result.
    copyTabletSettings(*this, *defaultTablet());
}

Ref<VLDTablet> VLDTablet::initDefaultDefault() {
    return platform::make<VLDTablet>(FactoryTag{});
}

Ref<const VLDTablet> VLDTablet::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDTablet> tablet = initDefaultDefault();
    if (!stored.isNull())
        tablet->loadPropertyListRepresentation(stored);
    return tablet;
}

Ref<VLDTablet> VLDTablet::copy() const {
    // The new tablet first takes the default's settings; the next call overwrites all eight, and
    // the working state stays at 0.
    Ref<VLDTablet> copied = platform::make<VLDTablet>();
    copyTabletSettings(*copied, *this);
    return copied;
}

void VLDTablet::initForDrawingWithLineWidth(double width) {
    startingWidth = width;
    // Without this the max pressure action would carry the previous gesture's peak into the new
    // one.
    resetMaxPressure();
}

double VLDTablet::lineWidthWithPressure(float pressure) {
    // A mouse reports 0 or 1: the width stays as the style has it.
    if (!(pressure > 0 && pressure < 1))
        return startingWidth;
    switch (action) {
    case kPenActionPressure:
        return computeLineWidthWithPressure(pressure);
    case kPenActionMaxPressure:
        // Pressures of 0.3, 0.6 and 0.4 in turn are computed as 0.3, 0.6 and 0.6.
        maxPressureSeen = std::max(maxPressureSeen, pressure);
        return computeLineWidthWithPressure(maxPressureSeen);
    // setPenAction accepts any code, and an unknown one acts like off.
    default:
        return startingWidth;
    }
}

double VLDTablet::computeLineWidthWithPressure(double pressure) const {
    // With the factory factor 0.5 this is 50: a starting width of 1 gives about 10 at pressure
    // 0.2, and at 0.6 about 30, which the upper bound brings down to 25.
    const float factor = pressureFactor * 100.0f;
    const double width = factor * (pressure * startingWidth);
    // The setters do not compare the two bounds, so the minimum may exceed the maximum. std::clamp
    // does not allow that; these two tests still give a defined result, with the minimum checked
    // first.
    if (minWidth > width)
        return minWidth;
    if (width > maxWidth)
        return maxWidth;
    return width;
}

double VLDTablet::pencilFitAtZoom(double zoomPercent) const {
    return fitAtZoom(pencilFitValue, pencilDynamicFlag, zoomPercent);
}

double VLDTablet::brushFitAtZoom(double zoomPercent) const {
    return fitAtZoom(brushFitValue, brushDynamicFlag, zoomPercent);
}

std::optional<std::string> VLDTablet::penActionName(std::int32_t code, bool localize) {
    return kPenActionTable.name(code, localize);
}

std::int32_t VLDTablet::penActionFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPenActionTable.fromString(name, localize));
}

std::vector<std::string> VLDTablet::penActionNameStrings() {
    return kPenActionTable.localizedNames();
}

std::span<const VLDStoredField<VLDTablet>> VLDTablet::storedFields() {
    using Field = VLDStoredField<VLDTablet>;
    // A stored file cannot hand the pen a width, factor or fit outside what it can use.
    static constexpr Field fields[] = {
        Field::code<&VLDTablet::action>(kPenActionKey, kPenActionTable),
        Field::real(kPenMinKey, &VLDTablet::minWidth).inRange(0, kMaxPenWidth, VLDOutOfRange::clamped),
        Field::real(kPenMaxKey, &VLDTablet::maxWidth).inRange(0, kMaxPenWidth, VLDOutOfRange::clamped),
        Field::realOf<&VLDTablet::pressureFactor>(kPenPressureFactorKey)
            .inRange(0, kMaxPenPressureFactor, VLDOutOfRange::clamped),
        Field::real(kPencilFitKey, &VLDTablet::pencilFitValue).inRange(0, kMaxFit, VLDOutOfRange::clamped),
        Field::real(kBrushFitKey, &VLDTablet::brushFitValue).inRange(0, kMaxFit, VLDOutOfRange::clamped),
        Field::flag(kPencilDynamicKey, &VLDTablet::pencilDynamicFlag),
        Field::flag(kBrushDynamicKey, &VLDTablet::brushDynamicFlag),
    };
    return fields;
}

PlistValue VLDTablet::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDTablet::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

void copyTabletSettings(VLDTablet& target, const VLDTablet& source) {
    // Each setter holds its value to a fixed range without looking at the other settings, so the
    // order of these calls is free.
    target.setPenAction(source.penAction());
    target.setPenMin(source.penMin());
    target.setPenMax(source.penMax());
    target.setPenPressureFactor(source.penPressureFactor());
    target.setPencilDynamic(source.pencilDynamic());
    target.setPencilFit(source.pencilFit());
    target.setBrushDynamic(source.brushDynamic());
    target.setBrushFit(source.brushFit());
}

VLDDefaultValueSlot<VLDTablet, VLDSettingsDefaultReader<VLDTablet>>& defaultTabletSlot() {
    // Created on first use, so a tablet made while other static objects are being set up still
    // finds the slot ready.
    static VLDDefaultValueSlot<VLDTablet, VLDSettingsDefaultReader<VLDTablet>> slot(kTabletDefaultsKey);
    return slot;
}

Ref<const VLDTablet> defaultTablet() {
    return defaultTabletSlot().value();
}
