/*
 * Shows one parameter of a text bubble's tip in a field and writes typed values back with undo.
 * The drawer holds the code of the parameter shown; loading, editing and undo read it there, so it
 * is set before a reload or a replay. An entry goes through txtSupplimentValueAction to
 * applyEntry, which works out the old value and the change, leaves early when the two hardly
 * differ, and otherwise registers undo before touching the bubble. Across and down entries pass
 * through the edge rules in place, which can move both fractions and switch the parameter shown.
 */
#include "window/VLDGDetailsTextBubbleTab.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDTextBubble.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

using platform::Ref;

namespace {

// title and undoName are keys for localizedAppString, not finished text. The code doubles as the
// popup item's tag, by which showParameter finds the item to select.
struct Parameter {
    std::int32_t code;
    std::string_view title;
    std::string_view undoName;
};

// The popup's items in order.
constexpr std::array<Parameter, 7> kParameters{{
    {VLDTextBubble::kInspectBend, "Bend", "Change Bend"},
    {VLDTextBubble::kInspectAcross, "Across", "Change Across"},
    {VLDTextBubble::kInspectDown, "Down", "Change Down"},
    {VLDTextBubble::kInspectBaseWidth, "Base", "Change Base"},
    {VLDTextBubble::kInspectTipLength, "Tip", "Change Tip"},
    {VLDTextBubble::kInspectTipAngle, "Angle", "Change Tip"},
    {VLDTextBubble::kInspectRadius, "Corner", "Change Radius"},
}};

// Fractions within this much of the current one change nothing.
constexpr double kFractionChangeLimit = 0.0001;
constexpr double kMaxBase = 0.5;
constexpr double kMinTip = -0.6;
constexpr double kMaxTip = 3;
// What too short and too long a tip become.
constexpr double kShortTipFallback = 0.1;
constexpr double kLongTipFallback = 0.8;
// Where a tip carried round a corner lands when the overshoot leaves the edge.
constexpr double kPastEndFallback = 0.9;
constexpr double kBeforeStartFallback = 0.1;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

// The result may refer to the layer's own scale, so use it within the call and don't store it. A
// graphic without a layer, or a layer without a scale, gets one default scale shared by all such
// calls.
const VLDScale& scaleOf(const VLDGraphic& graphic) {
    static const Ref<VLDScale> fallback = platform::make<VLDScale>();
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    return scale ? *scale : *fallback;
}

// Compares the class name exactly, so a subclass that reports another name does not count as
// rounded.
bool isRounded(const VLDTextBubble& bubble) {
    return bubble.className() == VLDRoundedTextBubble::kClassName;
}

double heldOnEdge(double value) {
    if (value > 1)
        return kPastEndFallback;
    return value < 0 ? kBeforeStartFallback : value;
}

// One rule for both directions: along is the fraction typed, across the other one.
VLDBubbleTipPlace place(double typed, double currentAlong, double currentOther) {
    const double tolerance = VLDGDetailsTextBubbleTab::kSnapTolerance;
    VLDBubbleTipPlace result{currentAlong, currentOther, false};
    // A jump from one end of the edge to the other keeps the other fraction. Without this test, 0
    // typed for a tip at 1 would reach the last branch and count as a turned corner.
    if (std::fabs(typed) <= tolerance && std::fabs(currentAlong - 1) <= tolerance) {
        result.across = 0;
    } else if (std::fabs(typed - 1) <= tolerance && std::fabs(currentAlong) <= tolerance) {
        result.across = 1;
    } else if (typed > 0 && typed < 1) {
        // A place strictly inside the edge needs the tip on one of the two parallel edges, so the
        // other fraction goes to the nearer end: 0.3 becomes 0 and 0.7 becomes 1, with exactly 0.5
        // going to 0.
        result.down = currentOther > 0.5 ? 1 : 0;
        result.across = typed;
    } else {
        // Round the corner: the overshoot becomes the place along the side edge.
        result.across = typed < 0.5 ? 0 : 1;
        // The overshoot is measured from the edge the tip was on. Typed 1.2 gives 0.2 when the
        // other fraction was 0, and 0.8 when it was 1; typed -0.3 gives 0.3 and 0.7.
        if (currentOther > 0.5)
            result.down = typed > 1 ? 2 - typed : 1 + typed;
        else
            result.down = typed > 1 ? typed - 1 : -typed;
        // An overshoot longer than the side edge is not wrapped again: 2.5 typed with the other
        // fraction at 0 gives 1.5, which lands at 0.9, and with it at 1 gives -0.5, which lands at
        // 0.1.
        result.down = heldOnEdge(result.down);
        result.turnedCorner = true;
    }
    return result;
}

} // namespace

VLDGDetailsTextBubbleTab::VLDGDetailsTextBubbleTab(VLDGDetailsDrawer& owner) : drawer(owner) {
    // The field starts 6 to the right of the popup, at x = 8 + 90 + 6 = 104. shift moves both by
    // the same amount, so this gap holds.
    field->setFrame(platform::makeRect(popupPlace.origin.x + popupPlace.size.width + 6, 0, 70, 22));
}

VLDBubbleTipPlace VLDGDetailsTextBubbleTab::placeForAcross(double typed, double currentAcross,
                                                           double currentDown) {
    return place(typed, currentAcross, currentDown);
}

VLDBubbleTipPlace VLDGDetailsTextBubbleTab::placeForDown(double typed, double currentAcross, double currentDown) {
    // The rules are symmetric, so the fractions are swapped going in and swapped back coming out.
    // Down 1.2 typed for a tip at across 0, down 0.5 gives across 0.2, down 1.
    const VLDBubbleTipPlace swapped = place(typed, currentDown, currentAcross);
    return {swapped.down, swapped.across, swapped.turnedCorner};
}

double VLDGDetailsTextBubbleTab::heldBend(double value) {
    // applyEntry passes degrees from 0 up to 360, so the upper half turn is read as a negative
    // bend: 350 becomes -10 before the limits apply.
    const double signedDegrees = value > 180 ? value - 360 : value;
    return std::clamp(signedDegrees, -VLDTextBubble::kMaxBendDegrees, VLDTextBubble::kMaxBendDegrees);
}

double VLDGDetailsTextBubbleTab::heldBase(double fraction) {
    return std::clamp(fraction, 0.0, kMaxBase);
}

double VLDGDetailsTextBubbleTab::heldTipLength(double fraction) {
    if (fraction < kMinTip)
        return kShortTipFallback;
    return fraction > kMaxTip ? kLongTipFallback : fraction;
}

void VLDGDetailsTextBubbleTab::loadTxtBubbleInspectPopup() {
    popup->removeAllItems();
    for (const Parameter& parameter : kParameters) {
        popup->addItemWithTitle(localizedAppString(parameter.title));
        popup->itemAtIndex(popup->numberOfItems() - 1)->setTag(parameter.code);
    }
}

// popupPlace and the field move together. The popup's x is also the only record of whether the
// supplement is hidden: 8 - 500 = -492 lies below the threshold of -200.
void VLDGDetailsTextBubbleTab::shift(double dx) {
    popupPlace.origin.x += dx;
    platform::Rect fieldFrame = field->frame();
    fieldFrame.origin.x += dx;
    field->setFrame(fieldFrame);
}

void VLDGDetailsTextBubbleTab::loadTxtBubbleWithText(VLDTextArea& text) {
    auto* bubble = dynamic_cast<VLDTextBubble*>(&text);
    // Each shift is made only when the state differs, so loading several plain texts in a row
    // moves the supplement once, and the next bubble brings it back to exactly its old place.
    if (!bubble) {
        if (!supplementHidden())
            shift(-kHidingShift);
        return;
    }
    if (supplementHidden())
        shift(kHidingShift);
    showParameter(*bubble);
}

void VLDGDetailsTextBubbleTab::showParameter(VLDTextBubble& bubble) {
    VLDDisplayDetails* details = drawer.displayDetails();
    std::int32_t code = drawer.inspectingTxtBubbleIndex();
    // The rebuild code is a request and not a parameter, so the tip length is shown after it.
    // Storing that code further down ends the request; if the details are missing it stays, and
    // the next load rebuilds again.
    if (code == kRebuildPopup) {
        loadTxtBubbleInspectPopup();
        code = VLDTextBubble::kInspectTipLength;
    } else if (code == VLDTextBubble::kInspectRadius && !isRounded(bubble)) {
        code = VLDTextBubble::kInspectTipLength;
    }
    // The test treats the bend's code as the lowest and the radius's as the highest. A code
    // outside them, or missing details, leaves the field and the popup's selection as they were.
    if (code < VLDTextBubble::kInspectBend || code > VLDTextBubble::kInspectRadius || !details)
        return;
    drawer.setInspectingTxtBubbleIndex(code);
    for (std::size_t i = 0; i < popup->numberOfItems(); ++i)
        if (popup->itemAtIndex(i)->tag() == code)
            popup->selectItemAtIndex(i);
    const GraphicLayer* layer = bubble.graphicLayer();
    switch (code) {
    case VLDTextBubble::kInspectBend:
        // The bubble gives its angles in degrees, while reportAngle is handed radians here and for
        // the tip angle.
        details->reportAngle(field.get(), radians(bubble.angleBendDegreesTip()), layer);
        break;
    case VLDTextBubble::kInspectAcross:
        details->reportRatio(field.get(), bubble.positionAcrossFractTip(), layer);
        break;
    case VLDTextBubble::kInspectDown:
        details->reportRatio(field.get(), bubble.positionDownFractTip(), layer);
        break;
    case VLDTextBubble::kInspectBaseWidth:
        details->reportRatio(field.get(), bubble.baseWidthFractTip(), layer);
        break;
    case VLDTextBubble::kInspectTipLength:
        details->reportRatio(field.get(), bubble.lengthFractTip(), layer);
        break;
    case VLDTextBubble::kInspectTipAngle:
        details->reportAngle(field.get(), radians(bubble.angleFromNormalDegreesTip()), layer);
        break;
    default:
        details->reportLength(field.get(), bubble.radiusTextBubble(), layer);
        break;
    }
}

void VLDGDetailsTextBubbleTab::selectParameter(std::int32_t code) {
    // The code is stored first because showParameter takes the parameter to show from the drawer.
    drawer.setInspectingTxtBubbleIndex(code);
    drawer.reloadTab();
}

std::optional<double> VLDGDetailsTextBubbleTab::ratioOfEntry(const VLDFieldEntry& entry) const {
    return VLDFieldEditStep::readRatio(entry, drawer.displayDetails());
}

std::optional<double> VLDGDetailsTextBubbleTab::angleOfEntry(const VLDFieldEntry& entry,
                                                             const VLDTextBubble& bubble) const {
    // A number wins over text. NAN stands for no value, so text without a digit and arithmetic
    // without a finite result both end as an empty optional.
    double value = NAN;
    if (entry.number)
        value = *entry.number;
    else if (entry.text && entryHasDigit(*entry.text))
        value = evaluateArithmeticEntry(*entry.text);
    if (!std::isfinite(value))
        return std::nullopt;
    const double angle = drawer.angleFormat().angleWithValue(value, scaleOf(bubble));
    return std::isfinite(angle) ? std::optional<double>(angle) : std::nullopt;
}

bool VLDGDetailsTextBubbleTab::applyEntry(VLDTextBubble& bubble, const VLDFieldEntry& entry) {
    VLDDocument* drawing = drawer.document();
    VLDDisplayDetails* details = drawer.displayDetails();
    if (!drawing || !details)
        return false;
    const std::int32_t code = drawer.inspectingTxtBubbleIndex();
    const auto* parameter = std::find_if(kParameters.begin(), kParameters.end(),
                                         [code](const Parameter& p) { return p.code == code; });
    // A code without a table entry, such as kRebuildPopup, edits nothing.
    if (parameter == kParameters.end())
        return false;
    const VLDScale& scale = scaleOf(bubble);
    const GraphicLayer* layer = bubble.graphicLayer();
    double undoValue = 0;
    std::function<void()> change;
    if (code == VLDTextBubble::kInspectBend || code == VLDTextBubble::kInspectTipAngle) {
        const std::optional<double> angle = angleOfEntry(entry, bubble);
        const bool bend = code == VLDTextBubble::kInspectBend;
        const double oldDegrees = bend ? bubble.angleBendDegreesTip() : bubble.angleFromNormalDegreesTip();
        // The comparison is written as not greater, so a NaN difference also counts as no change.
        // Every early return comes before undo is registered, so an unchanged entry leaves no undo
        // step.
        if (!angle || !(std::fabs(normalizedAngleDifference(*angle, radians(oldDegrees))) >
                        scale.inputChangeLimitRadians()))
            return false;
        undoValue = drawer.angleFormat().valueWithAngle(radians(oldDegrees), scale);
        // Adding four turns before fmod keeps negative angles positive: -10 becomes 1430 and then
        // 350, which heldBend reads as -10 again. The tip angle skips this and is set as typed.
        const double typed = std::fmod(degrees(*angle) + 360.0 * 4, 360);
        change = [&bubble, bend, typed, angle] {
            if (bend)
                bubble.setAngleBendDegreesTip(heldBend(typed));
            else
                bubble.setAngleFromNormalDegreesTip(degrees(*angle));
        };
    } else if (code == VLDTextBubble::kInspectRadius) {
        const GraphicLayer* active = drawing->activeLayer();
        // The entry is read in the active layer's units, but the conversion to and from native
        // length uses the bubble's own layer. The comparison and the undo value are both document
        // lengths.
        const std::optional<double> typed =
            VLDFieldEditStep::readLength(entry, active ? active->layerUnits() : nullptr);
        const double oldDoc = layer ? layer->docLengthFromNativeLength(bubble.radiusTextBubble())
                                    : bubble.radiusTextBubble();
        if (!typed || !(std::fabs(*typed - oldDoc) > scale.inputChangeLimit()))
            return false;
        undoValue = oldDoc;
        const double native = layer ? layer->nativeLengthFromDocLength(*typed) : *typed;
        change = [&bubble, native] { bubble.setRadiusTextBubble(std::max(native, 0.0)); };
    } else {
        const std::optional<double> ratio = ratioOfEntry(entry);
        double old = bubble.lengthFractTip();
        if (code == VLDTextBubble::kInspectAcross)
            old = bubble.positionAcrossFractTip();
        else if (code == VLDTextBubble::kInspectDown)
            old = bubble.positionDownFractTip();
        else if (code == VLDTextBubble::kInspectBaseWidth)
            old = bubble.baseWidthFractTip();
        if (!ratio || !(std::fabs(*ratio - old) > kFractionChangeLimit))
            return false;
        // Undo replays this as if it were typed, so it is kept in the form the field takes, not as
        // a raw fraction.
        undoValue = details->percentFormat().valueWithRatio(old);
        const double typed = *ratio;
        // The bubble is captured by reference because change runs before applyEntry returns. It
        // must not be stored for later.
        change = [this, &bubble, code, typed] {
            if (code == VLDTextBubble::kInspectBaseWidth) {
                bubble.setBaseWidthFractTip(heldBase(typed));
                return;
            }
            if (code == VLDTextBubble::kInspectTipLength) {
                bubble.setLengthFractTip(heldTipLength(typed));
                return;
            }
            const double across = bubble.positionAcrossFractTip();
            const double down = bubble.positionDownFractTip();
            const bool isAcross = code == VLDTextBubble::kInspectAcross;
            const VLDBubbleTipPlace moved =
                isAcross ? placeForAcross(typed, across, down) : placeForDown(typed, across, down);
            // Both fractions are set before updateEdgeForTip, so the edge is worked out from the
            // finished place and not from a mix of old and new.
            bubble.setPositionAcrossFractTip(moved.across);
            bubble.setPositionDownFractTip(moved.down);
            bubble.updateEdgeForTip();
            bubble.invalidateBubblePath();
            bubble.textBoxPath();
            // The field follows the tip round the corner: across 1.2 typed on the edge at down 0
            // leaves across at 1, and the next reload shows down at 0.2.
            if (moved.turnedCorner)
                drawer.setInspectingTxtBubbleIndex(isAcross ? VLDTextBubble::kInspectDown
                                                            : VLDTextBubble::kInspectAcross);
        };
    }
    const std::int32_t shownCode = code;
    // One replayed number would not be enough. A tip at across 1, down 0.5 with 0.3 typed for
    // across moves to 0.3 and 0, and the old across value says nothing of the lost 0.5.
    if (code == VLDTextBubble::kInspectAcross || code == VLDTextBubble::kInspectDown) {
        // The edge rules may move both fractions: undo puts the tip back where it was.
        registerTipPlaceUndo(bubble, shownCode);
    } else {
        // The replay sets the code first, since the user may have picked another parameter
        // meanwhile and applyEntry would write the old value to that one. Going through applyEntry
        // again also registers the step for redo.
        drawing->undoManager()->registerUndo(&drawer, [this, shownCode, undoValue] {
            drawer.setInspectingTxtBubbleIndex(shownCode);
            txtSupplimentValueAction(VLDFieldEntry::recorded(undoValue));
        });
    }
    drawing->undoManager()->setActionName(localizedAppString(parameter->undoName));
    // Marks the area the bubble covers before the change; refreshOutline marks it again
    // afterwards, so both the old and the new outline are redrawn.
    drawer.invalidateGraphic(bubble);
    change();
    refreshOutline(bubble);
    return true;
}

// Call this after the new values are set. The stale path and bounds are dropped before the
// selected bounds are generated, and didChange comes last, when the bubble is already in its final
// state.
void VLDGDetailsTextBubbleTab::refreshOutline(VLDTextBubble& bubble) {
    bubble.invalidateBubblePath();
    bubble.invalidateBounds();
    bubble.setHiddenBoundsValid(true);
    bubble.generateSelectedBounds();
    drawer.invalidateGraphic(bubble);
    bubble.didChange();
}

void VLDGDetailsTextBubbleTab::registerTipPlaceUndo(VLDTextBubble& bubble, std::int32_t code) {
    VLDDocument* drawing = drawer.document();
    if (!drawing)
        return;
    // The undo step holds a reference of its own, so the bubble lives as long as the step does,
    // even if it leaves the drawing. The fractions are copied now, so this must run before the tip
    // moves.
    const Ref<VLDTextBubble> kept = Ref<VLDTextBubble>::retaining(&bubble);
    const double across = bubble.positionAcrossFractTip();
    const double down = bubble.positionDownFractTip();
    drawing->undoManager()->registerUndo(&drawer, [this, kept, across, down, code] {
        // The place now is what redo brings back.
        registerTipPlaceUndo(*kept, code);
        drawer.invalidateGraphic(*kept);
        kept->setPositionAcrossFractTip(across);
        kept->setPositionDownFractTip(down);
        kept->updateEdgeForTip();
        kept->invalidateBubblePath();
        kept->textBoxPath();
        refreshOutline(*kept);
        // A turned corner may have switched the field to the other parameter, so the one shown at
        // the time of the edit is restored before the reload.
        drawer.setInspectingTxtBubbleIndex(code);
        drawer.reloadTab();
    });
}

void VLDGDetailsTextBubbleTab::txtSupplimentValueAction(const VLDFieldEntry& entry) {
    auto* bubble = drawer.focusGraphicWithClass<VLDTextBubble>();
    if (!bubble)
        return;
    // Keeps the bubble alive until the edit and the reload are done, whatever the change
    // notifications release.
    const Ref<VLDTextBubble> kept = Ref<VLDTextBubble>::retaining(bubble);
    applyEntry(*bubble, entry);
    // Also after nothing changed: the field shows the bubble's value again.
    drawer.reloadTab();
}
