// Dimensions and their settings read from damaged stored values: a number that is no number, far beyond any
// drawing, outside what it can mean or of the wrong type takes its field's legal value, and the repair is
// counted so that the reader of the drawing tells the user; an infinite number is read as none, as it always
// was, and a sound value is taken as stored (angles brought into one turn).

#include "StoredRepairCases.h"

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDExternalDimension.h"

#include <functional>

using platform::PlistValue;
using platform::Ref;

TEST(StoredAnnotationRepairs, AngleDimensionNumbersTakeTheirFieldsLegalValues) {
    const Ref<VLDAngleDimension> dimension = platform::make<VLDAngleDimension>();
    dimension->setArcRadiusFraction(0.5);
    const PlistValue good = dimension->propertyListRepresentation();
    // What a new dimension has, taken for a number that is none.
    const Ref<VLDAngleDimension> fresh = platform::make<VLDAngleDimension>();

    using Read = std::function<double(const VLDAngleDimension&)>;
    const Read spinner = &VLDAngleDimension::clockwiseSpinnerAngle;
    const Read arc = &VLDAngleDimension::arcRadiusFraction;
    const Read attach = &VLDAngleDimension::attachSpinnerRadiusFraction;
    const Read attachAngle = &VLDAngleDimension::attachSpinnerAngle;
    const Read start = &VLDAngleDimension::startAngle;
    const Read end = &VLDAngleDimension::endAngle;
    const StoredRepairCase<VLDAngleDimension> cases[] = {
        {"ClockwiseSpinnerAngle", PlistValue::string("30"), spinner, 30, false},
        {"ClockwiseSpinnerAngle", PlistValue::string("400"), spinner, 40, false},
        {"ClockwiseSpinnerAngle", PlistValue::string("1e999"), spinner, fresh->clockwiseSpinnerAngle(), true},
        // 1e9 degrees, the largest stored, is 280 degrees past a whole number of turns.
        {"ClockwiseSpinnerAngle", PlistValue::string("1e308"), spinner, 280, true},
        {"ArcRadiusFraction", PlistValue::string("0.6"), arc, 0.6, false},
        {"ArcRadiusFraction", PlistValue::string("-1"), arc, 0, true},
        {"ArcRadiusFraction", PlistValue::string("1e308"), arc, 1000, true},
        {"ArcRadiusFraction", PlistValue::string("nan"), arc, fresh->arcRadiusFraction(), true},
        {"ArcRadiusFraction", PlistValue::array(), arc, fresh->arcRadiusFraction(), true},
        {"AttachSpinnerRadiusFraction", PlistValue::string("inf"), attach,
         fresh->attachSpinnerRadiusFraction(), true},
        {"AttachSpinnerAngle", PlistValue::dictionary(), attachAngle, fresh->attachSpinnerAngle(), true},
        {"StartAngle", PlistValue::string("1"), start, 1, false},
        {"StartAngle", PlistValue::string("nan"), start, 0, true},
        {"EndAngle", PlistValue::string("-inf"), end, 0, true},
    };
    expectStoredRepairs<VLDAngleDimension>(good, cases, [](const PlistValue& list) {
        const Ref<VLDAngleDimension> read = platform::make<VLDAngleDimension>();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}

// A dimension's settings and its annotation's, read as defaults for new items read them: every group of
// lengths taken.
TEST(StoredAnnotationRepairs, DimensionSettingsTakeTheirFieldsLegalValues) {
    const Ref<VLDDimension> fresh = VLDDimension::initDefaultDefault();
    constexpr double kLargest = 1e6;
    using Read = std::function<double(const VLDDimension&)>;
    const Read size = &VLDDimension::dimensionSize;
    const Read faint = &VLDDimension::faintLineStandoff;
    const Read gap = &VLDDimension::dimensionVoid;
    const Read standoff = &VLDDimension::reportStandoff;
    const Read mark = &VLDDimension::centerMarkLength;
    const Read arm = &VLDDimension::reportArmLength;
    const Read digits = [](const VLDDimension& read) {
        return static_cast<double>(read.dimensionPrecision());
    };
    const Read variables = [](const VLDDimension& read) {
        return static_cast<double>(read.dimensionVariablesInUse());
    };
    const Read position = &VLDAnnotation::annotatePosition;
    const Read width = &VLDAnnotation::annotateWidth;
    const Read angle = &VLDAnnotation::annotateAngle;
    const Read shift = &VLDAnnotation::annotateShift;
    const StoredRepairCase<VLDDimension> cases[] = {
        // The annotation's own settings, which a dimension has too.
        {"AnnotatePosition", PlistValue::string("75"), position, 75, false},
        {"AnnotatePosition", PlistValue::string("1e5"), position, 1e4, true},
        {"AnnotatePosition", PlistValue::string("nan"), position, fresh->annotatePosition(), true},
        {"AnnotateWidth", PlistValue::string("-5"), width, 0, true},
        {"AnnotateAngle", PlistValue::string("inf"), angle, fresh->annotateAngle(), true},
        {"AnnotateShift", PlistValue::string("-1e308"), shift, -kLargest, true},
        {"VLDDimensionSize", PlistValue::string("150"), size, 150, false},
        {"VLDDimensionSize", PlistValue::string("1e308"), size, kLargest, true},
        {"VLDDimensionSize", PlistValue::string("-1e999"), size, fresh->dimensionSize(), true},
        {"VLDDimensionSize", PlistValue::string("nan"), size, fresh->dimensionSize(), true},
        {"VLDDimensionSize", PlistValue::array(), size, fresh->dimensionSize(), true},
        // Standoffs and the centre mark are never below zero; the report arm points either way.
        {"VLDFaintLineStandoff", PlistValue::string("2.5"), faint, 2.5, false},
        {"VLDFaintLineStandoff", PlistValue::string("-3"), faint, 0, true},
        {"VLDReportStandoff", PlistValue::string("-4"), standoff, 0, true},
        {"VLDCenterMarkLength", PlistValue::string("-1e308"), mark, 0, true},
        {"VLDReportArmLength", PlistValue::string("-25.5"), arm, -25.5, false},
        {"DimensionVoid", PlistValue::string("2"), gap, 2, false},
        {"DimensionVoid", PlistValue::string("inf"), gap, fresh->dimensionVoid(), true},
        {"DimensionVoid", PlistValue::string("-1e7"), gap, -kLargest, true},
        {"DimensionPrecision", PlistValue::string("5"), digits, 5, false},
        {"DimensionPrecision", PlistValue::string("-2"), digits, 0, true},
        {"DimensionPrecision", PlistValue::string("99"), digits, VLDDimension::kMaxDecimalPrecision, true},
        {"DimensionPrecision", PlistValue::string("nan"), digits,
         static_cast<double>(fresh->dimensionPrecision()), true},
        {"DimensionVariablesInUse", PlistValue::string("5"), variables, 5, false},
        {"DimensionVariablesInUse", PlistValue::string("-1"), variables, 0, true},
        {"DimensionVariablesInUse", PlistValue::string("12"), variables, 7, true},
    };
    expectStoredRepairs<VLDDimension>(PlistValue::dictionary(), cases, [](const PlistValue& list) {
        const Ref<VLDDimension> read = VLDDimension::initDefaultDefault();
        read->loadPropertyListRepresentation(list, VLDDimension::kVariablesFull |
                                                       VLDDimension::kVariablesReport |
                                                       VLDDimension::kVariablesCenterMark);
        return read;
    });
}

// A leader longer than any stored length is refused as one that is no number: the length stays.
TEST(StoredAnnotationRepairs, ExternalDimensionLeadersOutsideTheStoredLengthsKeepTheirLength) {
    const Ref<VLDExternalDimension> dimension = platform::make<VLDExternalDimension>();
    dimension->setArrowLengthExternalDimension(-12.5);
    const PlistValue good = dimension->propertyListRepresentation();
    const double kept = platform::make<VLDExternalDimension>()->arrowLengthExternalDimension();
    const std::function<double(const VLDExternalDimension&)> leader =
        &VLDExternalDimension::arrowLengthExternalDimension;
    const StoredRepairCase<VLDExternalDimension> cases[] = {
        {VLDExternalDimension::kArrowLengthKey, PlistValue::string("30"), leader, 30, false},
        {VLDExternalDimension::kArrowLengthKey, PlistValue::string("1e300"), leader, kept, true},
        {VLDExternalDimension::kArrowLengthKey, PlistValue::string("-2e6"), leader, kept, true},
        {VLDExternalDimension::kArrowLengthKey, PlistValue::string("inf"), leader, kept, true},
        {VLDExternalDimension::kArrowLengthKey, PlistValue::array(), leader, kept, true},
    };
    expectStoredRepairs<VLDExternalDimension>(good, cases, [](const PlistValue& list) {
        const Ref<VLDExternalDimension> read = platform::make<VLDExternalDimension>();
        read->loadPropertyListRepresentation(list);
        return read;
    });
}
