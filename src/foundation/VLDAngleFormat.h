#pragma once

#include "foundation/StoredRepairs.h"

#include "platform/NumberFormatter.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDScale;
template <typename Owner> struct VLDStoredField;

// What the three angle controls of a panel (text field, slider, snap stepper) show for one angle and
// snap type. Values are in the format's unit.
struct VLDAngleControlSettings {
    std::string text;
    double sliderValue = 0;
    double sliderMinimum = 0;
    double sliderMaximum = 0;
    // 0: no tick marks and any value; otherwise the slider takes only its tick-mark values.
    int32_t tickMarks = 0;
    int32_t stepperMinimum = 0;
    int32_t stepperMaximum = 0;
    int32_t stepperValue = 0;
    std::string stepperToolTip;
};

// How angles are shown to the user and read back: degrees or radians, a number of decimals, the sense
// of rotation and the direction of zero. The model's angles are radians in [0, 2π), counter-clockwise
// in the flipped view from +x.
class VLDAngleFormat : public platform::Object {
public:
    enum : int32_t {
        kAngleFormDegrees = 666,
        kAngleFormRadians = 667,
    };
    enum : int32_t {
        kAngleRotationAxisPositive = 1206,
        kAngleRotationAxisCompliment = 1207,
        kAngleRotationClockwise = 1208,
        kAngleRotationCounterClockwise = 1209,
    };
    enum : int32_t {
        kAngleDirectionRight = 1306,
        kAngleDirectionDown = 1307,
        kAngleDirectionLeft = 1308,
        kAngleDirectionUp = 1309,
    };
    // Snap types: none, then steps of 90, 60, 45, 30, 15, 10 and 1 degrees.
    enum : int32_t {
        kSnapAngleNone = 0,
        kSnapAngle90 = 1,
        kSnapAngle60 = 2,
        kSnapAngle45 = 3,
        kSnapAngle30 = 4,
        kSnapAngle15 = 5,
        kSnapAngle10 = 6,
        kSnapAngle1 = 7,
    };

    VLDAngleFormat() = default;
    // Same settings and history; the copy's formatter is fresh and follows only after syncFormatters.
    platform::Ref<VLDAngleFormat> copy() const;

    // Switches the unit, keeping one precision per unit so that switching back restores it.
    void changeAngleForm(int32_t newForm);

    // Values in the format's unit (degrees or radians) from and to degrees and radians.
    double scaledAngleWithDegrees(double degrees) const;
    double degreesFromScaledAngle(double value) const;
    double scaledAngleWithRadians(double radians) const;
    double radiansFromScaledAngle(double value) const;

    // Whether shown angles turn against the model's sense under this scale.
    bool flipValueWithScale(const VLDScale& scale) const;
    // Where the shown zero lies, as a model angle.
    double directionRadians() const;
    // The shown value of a model angle, and the model angle of a shown value; each undoes the other.
    double valueWithAngle(double angle, const VLDScale& scale) const;
    double angleWithValue(double value, const VLDScale& scale) const;

    void syncFormatters();
    const platform::NumberFormatter& angleFormatter() const { return formatter; }

    // Empty until the form first changes; then the precisions of degrees and of radians.
    const std::vector<int64_t>& precisionAngleHistory() const { return history; }
    void setPrecisionAngleHistory(std::vector<int64_t> precisions) { history = std::move(precisions); }
    int64_t precisionAngle() const { return precision; }
    // Within the decimals a formatter takes.
    void setPrecisionAngle(int64_t p) { precision = vld_stored::heldShownDecimals(p); }
    int32_t angleForm() const { return form; }
    void setAngleForm(int32_t f) { form = f; }
    int32_t angleRotation() const { return rotation; }
    void setAngleRotation(int32_t r) { rotation = r; }
    int32_t angleDirection() const { return direction; }
    void setAngleDirection(int32_t d) { direction = d; }

    // A dictionary of strings; the history and the formatter are not stored.
    platform::PlistValue propertyListRepresentation() const;
    // Each key is optional; unknown names read as degrees, clockwise and right.
    void loadPropertyListRepresentation(const platform::PlistValue& dictionary);

    // "Deg" or "Rdn", localised; nothing for another form.
    std::optional<std::string> angleShortForm() const;
    // The short forms of form, rotation and direction, localised and joined by ", ".
    std::string angleFormSummary() const;

    // Snap steps are in degrees; a type outside 1..7 has step 0 and no snaps.
    double stepDegreesSnapAngle(int32_t snapAngle) const;
    // Rounds *angle (radians) to the nearest multiple of the type's step; other types leave it.
    void snap(int32_t snapAngle, double* angle) const;
    int32_t countSnapsSnapAngle(int32_t snapAngle) const;
    // What the angle controls show for an angle (radians) and snap type. The slider's current value
    // decides whether a zero angle shows at the slider's upper end.
    VLDAngleControlSettings angleControlSettings(int32_t snapAngle, double angle, double sliderValue) const;

    static std::vector<int64_t> defaultAnglePrecisionHistory();

    // Labels of the three settings, localised.
    static std::string angleFormName();
    static std::string angleRotationName();
    static std::string angleDirectionName();
    // Names of codes: the stored name, or localised; nothing for an unknown code.
    static std::optional<std::string> nameWithAngleForm(int32_t form, bool localize);
    static std::optional<std::string> nameWithAngleRotation(int32_t rotation, bool localize);
    static std::optional<std::string> nameWithAngleDirection(int32_t direction, bool localize);
    // Codes of names; a text that matches none gives degrees, clockwise and right.
    static int32_t angleFormWithName(std::string_view name, bool localize);
    static int32_t angleRotationWithName(std::string_view name, bool localize);
    static int32_t angleDirectionWithName(std::string_view name, bool localize);
    // The localised names in code order, fixed at the first call.
    static const std::vector<std::string>& angleFormNames();
    static const std::vector<std::string>& angleRotationNames();
    static const std::vector<std::string>& angleDirectionNames();

    static std::optional<std::string> snapAngleName(int32_t snapAngle);
    // The type of that name; kSnapAngleNone when none matches.
    static int32_t snapAngleFromName(std::string_view name);
    static int32_t firstSnapAngle() { return kSnapAngleNone; }
    static int32_t lastSnapAngle() { return kSnapAngle1; }

private:
    static std::span<const VLDStoredField<VLDAngleFormat>> storedFields();

    int32_t form = kAngleFormDegrees;
    int64_t precision = 1;
    int32_t rotation = kAngleRotationCounterClockwise;
    int32_t direction = kAngleDirectionRight;
    std::vector<int64_t> history;
    platform::NumberFormatter formatter;
};
