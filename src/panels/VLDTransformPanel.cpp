/*
 * Keeps one affine transform in current and lets a set of controls edit it, with state holding
 * what they show. Most edit actions change a copy and pass it to applyEdit, which refuses unusable
 * matrices, hands others to the host, names the undo step and refreshes the controls. Slider
 * ranges are worked out separately, on opening, clearing or request, so an edit does not shift
 * them. Lengths are held in points and angles in degrees, converted through the host on the way in
 * and out. Opening saves a copy of current for cancel to give back.
 */
#include "panels/VLDTransformPanel.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NumberFormatter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::AffineTransformStruct;

namespace {

// The smallest size an edit leaves: a shape never collapses to nothing.
constexpr double kMinSize = 0.01;
// A size this small or less is only nudged toward the wanted one, 5 % per edit.
constexpr double kCollapsedSize = 0.01;
// Factors for a near-zero size, where dividing the wanted size by the present one would give a
// huge or infinite factor.
constexpr double kNudgeUp = 1.05;
constexpr double kNudgeDown = 0.95;
// No entry of an edited transform may pass this magnitude; such edits are refused.
constexpr double kMaxEntry = 1e6;
// Determinants this close to 0 count as not invertible.
constexpr double kMinDeterminant = 1e-12;

// Gatekeeper for applyEdit, covering the translation as well as the matrix.
bool isUsable(const AffineTransformStruct& t) {
    // The finite test is needed beside the magnitude test, because a comparison with NaN is false
    // and would let it through.
    for (const double entry : {t.m11, t.m12, t.m21, t.m22, t.tX, t.tY})
        if (!std::isfinite(entry) || std::fabs(entry) > kMaxEntry)
            return false;
    // The determinant catches matrices that flatten the plane. With all four entries at 1 it is 1
    // * 1 - 1 * 1 = 0, so a shear of 45 degrees in both directions is refused.
    return std::fabs(t.m11 * t.m22 - t.m12 * t.m21) > kMinDeterminant;
}

// The shear slider's limits in degrees for a matrix entry.
std::pair<double, double> shearBand(double m) {
    // The entry is a tangent, and its angle lies inside the band chosen. For example 0.4 is about
    // 21.8 degrees, within -30 to 30, and 1.1 is about 47.7 degrees, within 0 to 50.
    if (std::fabs(m) <= 0.4)
        return {-30, 30};
    if (m > 0.4 && m <= 1.1)
        return {0, 50};
    if (m > 1.1 && m <= 1.65)
        return {30, 60};
    if (m > 1.65)
        return {45, 85};
    if (m >= -1.1)
        return {-50, 0};
    if (m >= -1.65)
        return {-60, -30};
    return {-80, -45};
}

// Wide percent range for m11 or m22, symmetric about 0 so the slider can also reach mirrored
// values. An entry of 1 gives -300 to 300, and 0.5 gives -150 to 150.
std::pair<double, double> diagonalGross(double m) {
    const double d = m > 0.2 ? 3 * m : 1.5;
    return {-100 * d, 100 * d};
}

// Narrow percent range, 20 % to either side of the entry. The factors trade places for negative
// entries to keep the minimum below the maximum: 0.5 gives 40 to 60, and -0.5 gives -60 to -40.
// Near zero such a range would shrink to nothing, so a fixed one is used.
std::pair<double, double> diagonalFine(double m) {
    if (std::fabs(m) <= 0.2)
        return {-20, 20};
    if (m > 0.2)
        return {80 * m, 120 * m};
    return {120 * m, 80 * m};
}

} // namespace

VLDTransformPanel::~VLDTransformPanel() {
    // The host is not owned, so the pointer is merely dropped.
    host = nullptr;
}

void VLDTransformPanel::windowDidLoad() {
    VLDWindowController::windowDidLoad();
}

double VLDTransformPanel::definedScale(double a, double b) {
    // The scales agree when they differ by less than 0.1 or both lie in the same range: above 1,
    // below -1, between 0 and 1, or between -1 and 0. So 2 and 3 give 2.5, while 0.5 and 2 give 2.
    const bool mean = std::fabs(a - b) < 0.1 || (a > 1 && b > 1) || (a < -1 && b < -1) ||
                      (a > 0 && a < 1 && b > 0 && b < 1) || (a > -1 && a < 0 && b > -1 && b < 0);
    if (mean)
        return (a + b) / 2;
    return std::fabs(a) > std::fabs(b) ? a : b;
}

VLDTransformPanel::Decomposition VLDTransformPanel::decompose(const AffineTransformStruct& transform) {
    Decomposition parts;
    transformRotationAndScale(platform::AffineTransform(transform), &parts.xScale, &parts.yScale,
                              &parts.angleDegrees);
    return parts;
}

// Without a host the four conversion helpers return their argument unchanged, so the sheet then
// works in plain points and degrees.
double VLDTransformPanel::toTargetUnits(double points) const {
    return host ? host->scaleToTargetUnits(points) : points;
}

double VLDTransformPanel::fromTargetUnits(double value) const {
    return host ? host->scaleFromTargetUnits(value) : value;
}

// With a host set, its fine scale and angle format must exist, since both are used without a
// check.
double VLDTransformPanel::scaledAngle(double degrees) const {
    return host ? host->fineScale()->angleFormat()->scaledAngleWithDegrees(degrees) : degrees;
}

double VLDTransformPanel::degreesFromScaled(double value) const {
    return host ? host->fineScale()->angleFormat()->degreesFromScaledAngle(value) : value;
}

void VLDTransformPanel::setSliderLimits() {
    if (fine)
        setSliderLimitsFine();
    else
        setSliderLimitsGross();
}

// Ranges are centred on or derived from current, so they describe the transform at the time of the
// call and must be set again to follow later edits.
void VLDTransformPanel::setSliderLimitsGross() {
    using State = VLDTransformPanelState;
    const Decomposition parts = decompose(current);
    const double s = std::fabs(definedScale(parts.xScale, parts.yScale));
    const auto set = [this](int row, double min, double max) {
        state.rows[row].min = min;
        state.rows[row].max = max;
    };
    // Percent range. A size of 1 gives 1 to 150, and a size of 2 gives 50 to 500, so the upper end
    // grows with the shape.
    if (s <= 1)
        set(State::kSize, 1, 150);
    else
        set(State::kSize, 50, 250 * s);
    set(State::kRotation, scaledAngle(parts.angleDegrees - 90), scaledAngle(parts.angleDegrees + 90));
    set(State::kAlong, toTargetUnits(current.tX - 30), toTargetUnits(current.tX + 30));
    set(State::kOffset, toTargetUnits(current.tY - 30), toTargetUnits(current.tY + 30));
    const auto [m11Low, m11High] = diagonalGross(current.m11);
    set(State::kM11, m11Low, m11High);
    const auto [m22Low, m22High] = diagonalGross(current.m22);
    set(State::kM22, m22Low, m22High);
    setShearLimits();
    state.sizeFormat = s > 2 ? "#0.00" : "#0.000";
}

// Bands are chosen from the raw entries in degrees and only then converted, so that the limits are
// in the same angle units as the values syncTransformPanel shows.
void VLDTransformPanel::setShearLimits() {
    const auto [m12Low, m12High] = shearBand(current.m12);
    state.rows[VLDTransformPanelState::kM12].min = scaledAngle(m12Low);
    state.rows[VLDTransformPanelState::kM12].max = scaledAngle(m12High);
    const auto [m21Low, m21High] = shearBand(current.m21);
    state.rows[VLDTransformPanelState::kM21].min = scaledAngle(m21Low);
    state.rows[VLDTransformPanelState::kM21].max = scaledAngle(m21High);
}

void VLDTransformPanel::setSliderLimitsFine() {
    using State = VLDTransformPanelState;
    const Decomposition parts = decompose(current);
    const double s = definedScale(parts.xScale, parts.yScale);
    const auto set = [this](int row, double min, double max) {
        state.rows[row].min = min;
        state.rows[row].max = max;
    };
    // Sizes above 1 get 10 % to either side, so a size of 2 gives 180 to 220.
    if (std::fabs(s) <= 1)
        set(State::kSize, 90, 110);
    else if (s > 1)
        set(State::kSize, 90 * s, 110 * s);
    else
        set(State::kSize, 0, 0);
    set(State::kRotation, scaledAngle(parts.angleDegrees - 15), scaledAngle(parts.angleDegrees + 15));
    // The low end is 5 points below the value unless that falls under zero, when it becomes a
    // small negative margin instead. At tX = 20 it is 15; at tX = 3 it is -0.15 * 3 = -0.45; at tX
    // = 0.5 it is -0.15.
    double alongLow = current.tX - 5;
    if (alongLow < 0)
        alongLow = std::fabs(current.tX) > 1 ? -0.15 * std::fabs(current.tX) : -0.15;
    set(State::kAlong, toTargetUnits(alongLow), toTargetUnits(current.tX + 5));
    set(State::kOffset, toTargetUnits(current.tY - 5), toTargetUnits(current.tY + 5));
    const auto [m11Low, m11High] = diagonalFine(current.m11);
    set(State::kM11, m11Low, m11High);
    const auto [m22Low, m22High] = diagonalFine(current.m22);
    set(State::kM22, m22Low, m22High);
    setShearLimits();
}

// Rewrites each row's value, text and enabled flag from current, but leaves the slider limits
// alone. It is also how a refused entry gets replaced by the value still in force.
void VLDTransformPanel::syncTransformPanel() {
    using State = VLDTransformPanelState;
    // An empty held title does not clear one that was shown earlier.
    if (!heldTitle.empty())
        state.title = heldTitle;
    const Decomposition parts = decompose(current);
    const double size = std::fabs(definedScale(parts.xScale, parts.yScale));
    const auto show = [this](int row, double value, std::string text) {
        state.rows[row].value = value;
        state.rows[row].text = std::move(text);
        state.rows[row].enabled = true;
    };
    const auto length = [this](double points) {
        return host ? host->panelTargetFormatter().stringFromNumber(toTargetUnits(points))
                    : std::to_string(points);
    };
    const auto angle = [this](double degrees) {
        const double value = scaledAngle(degrees);
        return std::pair{value, host ? host->panelTargetAngleFormatter().stringFromNumber(value)
                                     : std::to_string(value)};
    };
    // The formatter takes the fraction itself, while the slider value is in percent: 0.5 gives the
    // formatter 0.5 and the slider 50.
    const auto percent = [this](double fraction) {
        return host ? host->panelTargetPercentFormatter().stringFromNumber(fraction)
                    : std::to_string(fraction * 100);
    };
    show(State::kAlong, toTargetUnits(current.tX), length(current.tX));
    show(State::kOffset, toTargetUnits(current.tY), length(current.tY));
    const auto [rotation, rotationText] = angle(parts.angleDegrees);
    show(State::kRotation, rotation, rotationText);
    show(State::kSize, 100 * size, percent(size));
    show(State::kM11, 100 * current.m11, percent(current.m11));
    // The arctangent undoes the tangent taken in m12TransformAction, so an entry of 1 shows as 45
    // degrees before the host's angle format is applied.
    const auto [m12, m12Text] = angle(radiansToDegrees(std::atan(current.m12)));
    show(State::kM12, m12, m12Text);
    const auto [m21, m21Text] = angle(radiansToDegrees(std::atan(current.m21)));
    show(State::kM21, m21, m21Text);
    show(State::kM22, 100 * current.m22, percent(current.m22));
    // This has to follow the show calls, which have just filled and enabled the row.
    if (!along) {
        state.rows[State::kAlong].enabled = false;
        state.rows[State::kAlong].text = "0.0";
        state.rows[State::kAlong].value = 0;
    }
    if (window())
        window()->controlsDidChange();
}

// Common end of the edit actions. On refusal neither current nor the host changes.
bool VLDTransformPanel::applyEdit(const AffineTransformStruct& changed, std::string_view undoName) {
    if (!isUsable(changed)) {
        // The controls go back to what is kept.
        syncTransformPanel();
        return false;
    }
    if (host)
        host->applyTransform(changed);
    // The name is set after the hand-over, so that it belongs to the undo step the host makes
    // there.
    if (platform::UndoManager* undo = host ? host->undoManager() : nullptr)
        undo->setActionName(localizedAppString(undoName));
    // Updated before the sync, which reads current, and also when no host is set.
    current = changed;
    syncTransformPanel();
    return true;
}

// No finite check is needed here or in the matrix entry actions: a NaN or infinite entry ends up
// in the matrix and applyEdit turns it down.
void VLDTransformPanel::alongTransformAction(double value) {
    AffineTransformStruct changed = current;
    changed.tX = fromTargetUnits(value);
    applyEdit(changed, "Change Arrow Along");
}

void VLDTransformPanel::offTransformAction(double value) {
    AffineTransformStruct changed = current;
    changed.tY = fromTargetUnits(value);
    applyEdit(changed, "Change Arrow Offset");
}

// Turns by the difference between the wanted and present angles. Going from 30 to 45 degrees
// appends a turn of 15, which keeps the scale and shear already in the matrix.
void VLDTransformPanel::rotateTransformAction(double value) {
    if (!std::isfinite(value))
        return syncTransformPanel();
    const double wanted = degreesFromScaled(value);
    const double now = decompose(current).angleDegrees;
    platform::AffineTransform turned(current);
    // Appending the turn can also swing the translation about the origin, which is why tX and tY
    // are restored from current below.
    turned.appendTransform(platform::AffineTransform::rotationByDegrees(wanted - now));
    AffineTransformStruct changed = turned.transformStruct();
    // The matrix part turns; the translation stays.
    changed.tX = current.tX;
    changed.tY = current.tY;
    applyEdit(changed, "Change Arrow Rotation");
}

void VLDTransformPanel::scaleTransformAction(double value) {
    if (!std::isfinite(value))
        return syncTransformPanel();
    // The sign is dropped and the floor applied, so an entry of 0 means 0.01, or 1 %, and -50
    // means 0.5.
    const double wanted = std::max(std::fabs(value) / 100, kMinSize);
    const Decomposition parts = decompose(current);
    const double size = std::fabs(definedScale(parts.xScale, parts.yScale));
    double factor;
    // From size 0.5, an entry of 150 wants 1.5 and gives a factor of 3. All four matrix entries
    // are multiplied alike, so the angle and proportions hold; the translation is not scaled.
    if (size > kCollapsedSize)
        factor = wanted / size;
    else
        factor = size < wanted ? kNudgeUp : kNudgeDown;
    AffineTransformStruct changed = current;
    changed.m11 *= factor;
    changed.m12 *= factor;
    changed.m21 *= factor;
    changed.m22 *= factor;
    applyEdit(changed, "Change Arrow Size");
}

void VLDTransformPanel::m11TransformAction(double value) {
    AffineTransformStruct changed = current;
    changed.m11 = value / 100;
    applyEdit(changed, "Change Arrow m11");
}

// The entry is an angle and the matrix holds its tangent. An angle of 90 degrees gives a value far
// above kMaxEntry, so the edit is refused.
void VLDTransformPanel::m12TransformAction(double value) {
    AffineTransformStruct changed = current;
    changed.m12 = std::tan(degreesToRadians(degreesFromScaled(value)));
    applyEdit(changed, "Change Arrow m12");
}

void VLDTransformPanel::m21TransformAction(double value) {
    AffineTransformStruct changed = current;
    changed.m21 = std::tan(degreesToRadians(degreesFromScaled(value)));
    applyEdit(changed, "Change Arrow m21");
}

void VLDTransformPanel::m22TransformAction(double value) {
    AffineTransformStruct changed = current;
    changed.m22 = value / 100;
    applyEdit(changed, "Change Arrow m22");
}

// Only m11 changes sign; the shear entries, m22 and the translation keep their values.
void VLDTransformPanel::flipTransformAction() {
    AffineTransformStruct changed = current;
    changed.m11 = -changed.m11;
    applyEdit(changed, "Flip Arrow");
}

// The ranges are moved around the present transform without changing it, so nothing goes to the
// host and no undo step is named.
void VLDTransformPanel::rescaleSlidersTransformAction() {
    setSliderLimits();
    syncTransformPanel();
}

// Does not go through applyEdit, since it also resets the ranges to suit the cleared transform.
// Both refresh calls read current, so it must be assigned first.
void VLDTransformPanel::clearTransformAction() {
    const AffineTransformStruct identity;
    if (host)
        host->applyTransform(identity);
    if (platform::UndoManager* undo = host ? host->undoManager() : nullptr)
        undo->setActionName(localizedAppString("Change Clear Arrow Transform"));
    current = identity;
    setSliderLimits();
    syncTransformPanel();
}

// The transform, host, range kind and along flag should be set beforehand, as the limits and rows
// are computed here. The copy for cancel is taken first, ahead of any edit.
void VLDTransformPanel::runTransformPanel() {
    heldForCancel = current;
    setSliderLimits();
    loadWindow();
    syncTransformPanel();
    open = true;
    // The window is a sheet on the host's window: it shows over it and holds the host's input.
    if (window())
        window()->orderFront();
}

void VLDTransformPanel::endSheet() {
    // Dropping the copy means a later cancel without a new opening has nothing to put back.
    heldForCancel.reset();
    open = false;
    if (window())
        window()->orderOut();
}

// Accepted edits reached the host as they were made, so only closing is left to do.
void VLDTransformPanel::doneTransformPanelAction() {
    endSheet();
}

void VLDTransformPanel::cancelTransformPanelAction() {
    // The restore must come before endSheet, which discards the saved transform.
    if (heldForCancel) {
        current = *heldForCancel;
        if (host)
            host->applyTransform(current);
    }
    endSheet();
}
