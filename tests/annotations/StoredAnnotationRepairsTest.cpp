// Dimensions read from damaged stored values: a number that is no number, far beyond any drawing,
// outside what it can mean or of the wrong type takes its field's legal value, and the repair is counted
// so that the reader of the drawing tells the user; an infinite number is read as none, as it always was,
// and a sound value is taken as stored (angles brought into one turn).

#include "StoredRepairCases.h"

#include "annotations/VLDAngleDimension.h"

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
