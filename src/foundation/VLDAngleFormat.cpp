/*
 * Converts model angles in radians to the values a user sees and back, under a format of form
 * (degrees or radians), zero direction and turning sense, and prepares the settings of an angle
 * slider with its snap stepper. valueWithAngle and angleWithValue undo each other and share
 * flipValueWithScale and directionRadians, so a change to one needs its counterpart in the other.
 * The name tables serve storage, summaries and name look-ups alike. Number texts come from
 * formatter, which syncFormatters brings in line with the current precision.
 */
#include "foundation/VLDAngleFormat.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/StoredFieldForms.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace {

// The long English names in these tables are what propertyListRepresentation writes, so their
// spelling is part of the stored format: after a renaming, files holding the old name would read
// as the table's fallback. The short forms go through localization and are for display.
constexpr VLDCodeName kForms[] = {
    {VLDAngleFormat::kAngleFormDegrees, "degrees", "Deg"},
    {VLDAngleFormat::kAngleFormRadians, "radians", "Rdn"},
};
constexpr VLDCodeName kRotations[] = {
    {VLDAngleFormat::kAngleRotationAxisPositive, "Axis Positive", "AP"},
    {VLDAngleFormat::kAngleRotationAxisCompliment, "Axis Compliment", "AC"},
    {VLDAngleFormat::kAngleRotationClockwise, "Clockwise", "CW"},
    {VLDAngleFormat::kAngleRotationCounterClockwise, "Counter Clockwise", "CCW"},
};
constexpr VLDCodeName kDirections[] = {
    {VLDAngleFormat::kAngleDirectionRight, "Right", "R"},
    {VLDAngleFormat::kAngleDirectionDown, "Down", "D"},
    {VLDAngleFormat::kAngleDirectionLeft, "Left", "L"},
    {VLDAngleFormat::kAngleDirectionUp, "Up", "U"},
};
// A name that matches nothing reads as degrees, clockwise and to the right.
constexpr VLDCodeNameTable kFormTable(kForms, VLDAngleFormat::kAngleFormDegrees);
constexpr VLDCodeNameTable kRotationTable(kRotations, VLDAngleFormat::kAngleRotationClockwise);
constexpr VLDCodeNameTable kDirectionTable(kDirections, VLDAngleFormat::kAngleDirectionRight);

// The snap code is the index of its row, so rows must stay in the order of the codes. The step of
// 0 stands for no snapping and must not reach a division.
struct SnapRow {
    const char* name;
    double stepDegrees;
};
// Types 6 and 7 step by 10 and 1 degrees in both forms, as their names say: a snapped angle in the
// model must not depend on the unit the panel happens to show.
// clang-format off
constexpr SnapRow kSnaps[] = {
    {"None", 0}, {"90", 90}, {"60", 60}, {"45", 45}, {"30", 30}, {"15", 15}, {"10", 10}, {"1", 1},
};
// clang-format on

constexpr const char* kDirectionKey = "AngleDirection";
constexpr const char* kFormKey = "AngleForm";
constexpr const char* kRotationKey = "AngleRotation";
constexpr const char* kPrecisionKey = "PrecisionAngles";

constexpr int64_t kDefaultDegreesPrecision = 1;
// 0.001 radian is about 0.057 degrees, so three decimals show radians about as finely as one
// decimal shows degrees.
constexpr int64_t kDefaultRadiansPrecision = 3;
// A form without a remembered precision leaves the formatter's choice to its fallback.
constexpr int64_t kUnknownFormPrecision = -1;
// A little over a whole turn, so that a step dividing 360 exactly counts its last snap.
constexpr double kTurnForSnapCount = 360.001;
// A slider without snaps stops a tenth of a degree short of the full turn, which would read as 0.
constexpr double kUnsnappedSliderEnd = 359.9;
// A zero angle keeps a slider that stands within half a degree of its last step at the upper end.
constexpr double kSliderEndSlack = 0.5;
// Digits of the snap step in the stepper's tool tip: the archive precision.
constexpr int32_t kToolTipDigits = 12;

std::string localizedShortForm(const VLDCodeNameTable& table, int32_t code) {
    // An unknown code gives an empty text, so angleFormSummary keeps its two commas with a gap
    // where the name would be.
    const VLDCodeName* row = table.entry(code);
    return row ? localizedAppString(row->shortForm) : std::string();
}

bool isSnapping(int32_t snapAngle) {
    // Leaves out both None and codes beyond the table, so once this holds, kSnaps can be indexed
    // with the code and its step is not zero.
    return snapAngle > VLDAngleFormat::kSnapAngleNone && snapAngle <= VLDAngleFormat::kSnapAngle1;
}

} // namespace

platform::Ref<VLDAngleFormat> VLDAngleFormat::copy() const {
    // Members are carried over one by one; a new setting has to be added here too, or copies fall
    // back to its default.
    auto duplicate = platform::make<VLDAngleFormat>();
    duplicate->history = history;
    duplicate->direction = direction;
    duplicate->rotation = rotation;
    duplicate->form = form;
    duplicate->precision = precision;
    return duplicate;
}

void VLDAngleFormat::changeAngleForm(int32_t newForm) {
    // Without this return, choosing the form already in use would swap in the other form's
    // precision.
    if (newForm == form)
        return;
    // A history set from outside with fewer than two entries has no slot to read.
    if (history.size() < 2)
        history = defaultAnglePrecisionHistory();
    // history[0] remembers the precision for degrees and history[1] the one for radians. With
    // degrees at 2 decimals and a history of {1, 3}, changing to radians stores 2 in history[0]
    // and takes 3; changing back stores that 3 in history[1] and returns to 2.
    if (form == kAngleFormDegrees) {
        history[0] = precision;
        precision = history[1];
    } else if (form == kAngleFormRadians) {
        history[1] = precision;
        precision = history[0];
    } else {
        precision = kUnknownFormPrecision;
    }
    // Set last, because the branches above must still see the form being left.
    form = newForm;
}

// This and the next three converters test for one form and pass everything else through, so under
// an unknown form code each returns its argument unchanged.
double VLDAngleFormat::scaledAngleWithDegrees(double degrees) const {
    return form == kAngleFormRadians ? degreesToRadians(degrees) : degrees;
}

double VLDAngleFormat::degreesFromScaledAngle(double value) const {
    return form == kAngleFormRadians ? radiansToDegrees(value) : value;
}

double VLDAngleFormat::scaledAngleWithRadians(double radians) const {
    return form == kAngleFormDegrees ? radiansToDegrees(radians) : radians;
}

double VLDAngleFormat::radiansFromScaledAngle(double value) const {
    return form == kAngleFormDegrees ? degreesToRadians(value) : value;
}

// Model angles grow clockwise on screen, with down at π/2 as in directionRadians, so
// counterclockwise is always reflected and clockwise never. The two axis senses depend on which
// way the scale's y axis runs. An unknown code behaves as clockwise.
bool VLDAngleFormat::flipValueWithScale(const VLDScale& scale) const {
    switch (rotation) {
    case kAngleRotationAxisPositive:
        return !scale.plusDown();
    case kAngleRotationAxisCompliment:
        return scale.plusDown();
    case kAngleRotationCounterClockwise:
        return true;
    default:
        return false;
    }
}

// The model angle at which the shown value is zero; an unknown code counts as right.
double VLDAngleFormat::directionRadians() const {
    switch (direction) {
    case kAngleDirectionDown:
        return std::numbers::pi / 2;
    case kAngleDirectionLeft:
        return std::numbers::pi;
    case kAngleDirectionUp:
        return 3 * std::numbers::pi / 2;
    default:
        return 0;
    }
}

double VLDAngleFormat::valueWithAngle(double angle, const VLDScale& scale) const {
    // With zero pointing down and a clockwise sense, the model angle π (left) is shown as π - π/2,
    // or 90 degrees. In the reflected case the offset is added after reflecting, because
    // reflection would reverse its sign.
    const double offset = directionRadians();
    const double shown =
        normalizedAngle(flipValueWithScale(scale) ? reflectedAngle(angle) + offset : angle - offset);
    return form == kAngleFormDegrees ? radiansToDegrees(shown) : shown;
}

double VLDAngleFormat::angleWithValue(double value, const VLDScale& scale) const {
    const double radians = form == kAngleFormDegrees ? degreesToRadians(value) : value;
    const double offset = directionRadians();
    // Takes the steps of valueWithAngle in reverse order: the offset comes off first, then the
    // reflection is undone. In the plain case 90 degrees with zero pointing down becomes π/2 + π/2
    // = π again.
    if (flipValueWithScale(scale))
        return reflectedAngle(normalizedAngle(radians - offset));
    return normalizedAngle(radians + offset);
}

void VLDAngleFormat::syncFormatters() {
    // The precision is held to -1…99 before it is narrowed, so a huge 64-bit count cannot wrap
    // into some other 32-bit one.
    VLDUnits::updateFormatter(formatter, static_cast<int32_t>(vld_stored::heldShownDecimals(precision)));
}

std::span<const VLDStoredField<VLDAngleFormat>> VLDAngleFormat::storedFields() {
    using V = VLDAngleFormat;
    // One table drives both writing and reading, so a field added here gets both. The precision
    // history is not among the fields: only the precision of the current form is stored.
    static constexpr VLDStoredField<V> fields[] = {
        vld_stored::codeOrFallbackName<V, &V::direction, &kDirectionTable>(kDirectionKey),
        vld_stored::codeOrFallbackName<V, &V::form, &kFormTable>(kFormKey),
        vld_stored::codeOrFallbackName<V, &V::rotation, &kRotationTable>(kRotationKey),
        vld_stored::shownDecimals<V, &V::precision>(kPrecisionKey),
    };
    return fields;
}

platform::PlistValue VLDAngleFormat::propertyListRepresentation() const {
    platform::PlistDictionary plist;
    writeStoredFields(storedFields(), *this, plist);
    return platform::PlistValue::dictionary(std::move(plist));
}

void VLDAngleFormat::loadPropertyListRepresentation(const platform::PlistValue& dictionary) {
    // A key that the dictionary lacks leaves its member as it was, so loading into a used format
    // merges with what it holds.
    readStoredFields(storedFields(), dictionary, *this);
}

std::optional<std::string> VLDAngleFormat::angleShortForm() const {
    const VLDCodeName* row = kFormTable.entry(form);
    if (!row)
        return std::nullopt;
    return localizedAppString(row->shortForm);
}

std::string VLDAngleFormat::angleFormSummary() const {
    return localizedShortForm(kFormTable, form) + ", " + localizedShortForm(kRotationTable, rotation) + ", " +
           localizedShortForm(kDirectionTable, direction);
}

double VLDAngleFormat::stepDegreesSnapAngle(int32_t snapAngle) const {
    return isSnapping(snapAngle) ? kSnaps[snapAngle].stepDegrees : 0;
}

void VLDAngleFormat::snap(int32_t snapAngle, double* angle) const {
    // A null angle, None or an unknown code leaves everything untouched.
    if (angle && isSnapping(snapAngle))
        *angle = snapAngleToStep(*angle, stepDegreesSnapAngle(snapAngle));
}

int32_t VLDAngleFormat::countSnapsSnapAngle(int32_t snapAngle) const {
    // Keeps the step of 0 out of the division below. The quotient is truncated: 360.001 / 45 is
    // just over 8 and gives 8, and a step of 1 gives 360.
    if (!isSnapping(snapAngle))
        return 0;
    return static_cast<int32_t>(kTurnForSnapCount / stepDegreesSnapAngle(snapAngle));
}

VLDAngleControlSettings VLDAngleFormat::angleControlSettings(int32_t snapAngle, double angle,
                                                             double sliderValue) const {
    const int32_t count = countSnapsSnapAngle(snapAngle);
    const double step = stepDegreesSnapAngle(snapAngle);

    // angle is in radians, but sliderValue is in the unit of the current form. With 45-degree
    // snaps the limit below is 360 - 0.5 - 45 = 314.5, so a slider on 315 or beyond shows a zero
    // angle as 360; without snaps the limit is 359.5.
    double degrees = radiansToDegrees(angle);
    // A slider standing at its upper end stays there instead of jumping back to 0.
    if (std::fabs(degrees) < kAngleTolerance &&
        degreesFromScaledAngle(sliderValue) > 360 - kSliderEndSlack - step)
        degrees = 360;

    VLDAngleControlSettings settings;
    settings.sliderValue = scaledAngleWithDegrees(degrees);
    settings.text = formatter.stringFromNumber(settings.sliderValue);
    settings.sliderMinimum = scaledAngleWithDegrees(0);
    // One mark more than there are snaps, since 0 and 360 each get their own: 45-degree steps make
    // 9 marks.
    settings.tickMarks = count > 0 ? count + 1 : 0;
    settings.sliderMaximum = scaledAngleWithDegrees(count > 0 ? 360 : kUnsnappedSliderEnd);
    // The stepper runs through the snap codes, not through angles, so its value is the code while
    // the slider's is an angle.
    settings.stepperMinimum = firstSnapAngle();
    settings.stepperMaximum = lastSnapAngle();
    settings.stepperValue = snapAngle;
    if (count > 0) {
        // The step is given in the unit of the current form: the 45-degree snap reads as about
        // 0.785 in radians.
        settings.stepperToolTip = localizedAppString("Snap:") + " " +
                                  decimalStringWithPrecision(kToolTipDigits, scaledAngleWithDegrees(step)) +
                                  " " + angleShortForm().value_or("");
    } else {
        settings.stepperToolTip = localizedAppString("No angle snapping");
    }
    return settings;
}

std::vector<int64_t> VLDAngleFormat::defaultAnglePrecisionHistory() {
    // The order matters: changeAngleForm takes the first entry for degrees and the second for
    // radians.
    return {kDefaultDegreesPrecision, kDefaultRadiansPrecision};
}

std::string VLDAngleFormat::angleFormName() {
    return localizedAppString("Form");
}
std::string VLDAngleFormat::angleRotationName() {
    return localizedAppString("Rotation");
}
std::string VLDAngleFormat::angleDirectionName() {
    return localizedAppString("Direction");
}

std::optional<std::string> VLDAngleFormat::nameWithAngleForm(int32_t code, bool localize) {
    // An unknown code gives no name, here and in the two functions below, so callers must test the
    // answer before using it.
    return kFormTable.name(code, localize);
}

std::optional<std::string> VLDAngleFormat::nameWithAngleRotation(int32_t code, bool localize) {
    return kRotationTable.name(code, localize);
}

std::optional<std::string> VLDAngleFormat::nameWithAngleDirection(int32_t code, bool localize) {
    return kDirectionTable.name(code, localize);
}

int32_t VLDAngleFormat::angleFormWithName(std::string_view name, bool localize) {
    // A name that matches nothing comes back as the table's fallback code, so the answer alone
    // does not tell whether the name was known.
    return static_cast<int32_t>(kFormTable.fromString(name, localize));
}

int32_t VLDAngleFormat::angleRotationWithName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kRotationTable.fromString(name, localize));
}

int32_t VLDAngleFormat::angleDirectionWithName(std::string_view name, bool localize) {
    return static_cast<int32_t>(kDirectionTable.fromString(name, localize));
}

const std::vector<std::string>& VLDAngleFormat::angleFormNames() {
    // Localized once, at the first call, and kept for the life of the program: the returned
    // reference stays valid, but a later change of language does not reach it. The two lists below
    // work the same way.
    static const std::vector<std::string> names = kFormTable.localizedNames();
    return names;
}

const std::vector<std::string>& VLDAngleFormat::angleRotationNames() {
    static const std::vector<std::string> names = kRotationTable.localizedNames();
    return names;
}

const std::vector<std::string>& VLDAngleFormat::angleDirectionNames() {
    static const std::vector<std::string> names = kDirectionTable.localizedNames();
    return names;
}

std::optional<std::string> VLDAngleFormat::snapAngleName(int32_t snapAngle) {
    // The range includes None, unlike isSnapping, so the code for no snapping has a name as well.
    if (snapAngle < firstSnapAngle() || snapAngle > lastSnapAngle())
        return std::nullopt;
    return std::string(kSnaps[snapAngle].name);
}

int32_t VLDAngleFormat::snapAngleFromName(std::string_view name) {
    for (int32_t type = firstSnapAngle(); type <= lastSnapAngle(); ++type) {
        // The comparison is exact, with no localization: "45" finds its code, while "45.0" and an
        // empty name end as None.
        if (name == kSnaps[type].name)
            return type;
    }
    return kSnapAngleNone;
}
