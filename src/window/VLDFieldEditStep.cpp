/*
 * Carries an entry in a numeric field through to a change of a graphic, with undo. The entry is
 * read as a finite number, converted through the graphic's layer to native units, compared with
 * the current value and only then applied. The pin functions reduce a pin to a column and a row
 * from 0 to 2, and the rectangle functions use these to find the origin that keeps the pinned
 * place still. The last functions bring a graphic to such a rectangle by resizing it at its old
 * origin first and moving it second.
 */
#include "window/VLDFieldEditStep.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "model/GraphicLayer.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// The change limit of a graphic without a layer: the default scale's.
constexpr double kLayerlessChangeLimit = 5e-5;

// Used for a difference in native units; a layer without a scale gets the same limit as no layer.
double changeLimitOf(const GraphicLayer* layer) {
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    return scale ? scale->inputChangeLimit() : kLayerlessChangeLimit;
}

// Native values and what the field shows, through the graphic's layer (unchanged without one).
double nativeOfShown(VLDFieldEditStep::Kind kind, double shown, const GraphicLayer* layer) {
    if (!layer)
        return shown;
    const double native = layer->nativeLengthFromDocLength(shown);
    switch (kind) {
    case VLDFieldEditStep::Kind::xPosition:
        return layer->xScreenPositionFromXNativePosition(native);
    case VLDFieldEditStep::Kind::yPosition:
        return layer->yScreenPositionFromYNativePosition(native);
    default:
        return native;
    }
}

double shownOfNative(VLDFieldEditStep::Kind kind, double native, const GraphicLayer* layer) {
    if (!layer)
        return native;
    // Undoes nativeOfShown step by step in the opposite order: the position mapping comes off
    // first, then the length is converted.
    switch (kind) {
    case VLDFieldEditStep::Kind::xPosition:
        return layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(native));
    case VLDFieldEditStep::Kind::yPosition:
        return layer->docLengthFromNativeLength(layer->yNativePositionFromYScreenPosition(native));
    default:
        return layer->docLengthFromNativeLength(native);
    }
}

// Where an edge lands when a size changes keeping one place (0 start, 1 middle, 2 end).
double keptOrigin(double origin, double size, double newSize, int place) {
    // With origin 10, size 40 and new size 20, the result is 10 for the start, 20 for the middle
    // and 30 for the end.
    switch (place) {
    case 1:
        return origin + (size - newSize) / 2;
    case 2:
        return origin + size - newSize;
    default:
        return origin;
    }
}

} // namespace

// A number in the entry wins over its text. Text without a digit is turned away before evaluation,
// and a result that is infinite or not a number counts as no entry.
std::optional<double> VLDFieldEditStep::readLength(const VLDFieldEntry& entry, const VLDUnits* units) {
    if (entry.number)
        return std::isfinite(*entry.number) ? entry.number : std::nullopt;
    if (!entry.text || !entryHasDigit(*entry.text) || entryHasUnreadableNumber(*entry.text))
        return std::nullopt;
    const double value =
        units ? lengthValueFromEntry(*entry.text, *units) : evaluateArithmeticEntry(*entry.text);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> VLDFieldEditStep::readRatio(const VLDFieldEntry& entry, const VLDDisplayDetails* details) {
    if (!details)
        return std::nullopt;
    const VLDPercentFormat& format = details->percentFormat();
    // Starting from NaN lets an unreadable entry fail the same finite test as a bad division. A
    // number is divided by what the format gives for ratio 1: if that is 100, an entry of 50
    // becomes 0.5.
    double ratio = NAN;
    if (entry.number)
        ratio = *entry.number / format.valueWithRatio(1);
    else if (entry.text && entryHasDigit(*entry.text) && !entryHasUnreadableNumber(*entry.text))
        ratio = format.ratioWithValue(*entry.text);
    return std::isfinite(ratio) ? std::optional<double>(ratio) : std::nullopt;
}

// Returns true only when the graphic was changed. Unreadable entries and changes within the limit
// return false after a reload, without registering undo.
bool VLDFieldEditStep::run(const Context& context, const Field& field, const VLDFieldEntry& entry,
                           const std::function<void(const VLDFieldEntry&)>& replay) {
    VLDGraphic* graphic = context.graphic;
    if (!graphic)
        return false;
    const std::optional<double> shown = readLength(entry, context.entryUnits);
    if (!shown) {
        // Text that holds no number changes nothing; the field shows the current value again.
        if (context.reload)
            context.reload();
        return false;
    }
    const GraphicLayer* layer = graphic->graphicLayer();
    double value = nativeOfShown(field.kind, *shown, layer);
    // Only sizes are held to this minimum, so positions may be negative. With a half handle width
    // of 4, an entered size of 1, 0 or -5 becomes 2.
    const double minimum = context.graphicHalfHandleWidth / 2;
    if (field.isSize && value < minimum)
        value = minimum;
    const double current = field.current(*graphic);
    // Compared after the minimum is applied, so a too small entry for a graphic already at the
    // minimum adds no undo step. The negated test also treats a NaN difference as no change.
    if (!(std::fabs(value - current) > changeLimitOf(layer))) {
        if (context.reload)
            context.reload();
        return false;
    }
    // The old value is stored as the field shows it, because replay takes an entry and not a
    // native value. The closure holds copies, since it runs after this call has returned.
    if (context.undoManager) {
        const double old = shownOfNative(field.kind, current, layer);
        context.undoManager->registerUndo(context.undoTarget,
                                          [replay, old] { replay(VLDFieldEntry::recorded(old)); });
        context.undoManager->setActionName(localizedAppString(field.undoName));
    }
    // Called before the change, while the graphic still has its old geometry.
    if (context.invalidateGraphic)
        context.invalidateGraphic(*graphic);
    field.apply(*graphic, value);
    graphic->didChange();
    // The change's own announcement reaches the drawer later; the field shows the new value at once.
    if (context.reload)
        context.reload();
    return true;
}

// ---- The numeric pin

int VLDFieldEditStep::pinColumn(std::int32_t pin) {
    // Left pins and unlisted values fall to column 0, which keeps the left edge in place.
    switch (pin) {
    case kGridRefTopCenter:
    case kGridRefCenter:
    case kGridRefBottomCenter:
        return 1;
    case kGridRefTopRight:
    case kGridRefRightCenter:
    case kGridRefBottomRight:
        return 2;
    default:
        return 0;
    }
}

// Top pins and unlisted values fall to row 0, which keeps the smaller y in place.
int VLDFieldEditStep::pinRow(std::int32_t pin) {
    switch (pin) {
    case kGridRefLeftCenter:
    case kGridRefCenter:
    case kGridRefRightCenter:
        return 1;
    case kGridRefBottomLeft:
    case kGridRefBottomCenter:
    case kGridRefBottomRight:
        return 2;
    default:
        return 0;
    }
}

// A centre lock overrides the numeric pin; without a lock the top left corner is held.
std::int32_t VLDFieldEditStep::graphicPin(const VLDGraphic& graphic) {
    const VLDLock* lock = graphic.vldLock().get();
    if (!lock)
        return kGridRefTopLeft;
    return lock->centerLock() ? kGridRefCenter : lock->numericPin();
}

platform::Rect VLDFieldEditStep::rectWithWidth(const platform::Rect& bounds, double width, std::int32_t pin) {
    const double x = keptOrigin(bounds.origin.x, bounds.size.width, width, pinColumn(pin));
    return platform::makeRect(x, bounds.origin.y, width, bounds.size.height);
}

platform::Rect VLDFieldEditStep::rectWithHeight(const platform::Rect& bounds, double height,
                                                std::int32_t pin) {
    const double y = keptOrigin(bounds.origin.y, bounds.size.height, height, pinRow(pin));
    return platform::makeRect(bounds.origin.x, y, bounds.size.width, height);
}

// Width and height both become twice the radius. A 40 by 20 rectangle at 0, 0 with radius 30 and
// the centre pin becomes a 60 by 60 square at -10, -20, still centred on 20, 10.
platform::Rect VLDFieldEditStep::squareWithRadius(const platform::Rect& bounds, double radius,
                                                  std::int32_t pin) {
    const double side = 2 * radius;
    return platform::makeRect(keptOrigin(bounds.origin.x, bounds.size.width, side, pinColumn(pin)),
                              keptOrigin(bounds.origin.y, bounds.size.height, side, pinRow(pin)), side, side);
}

platform::Point VLDFieldEditStep::pinPoint(const platform::Rect& bounds, std::int32_t pin) {
    return {bounds.origin.x + bounds.size.width * pinColumn(pin) / 2,
            bounds.origin.y + bounds.size.height * pinRow(pin) / 2};
}

// The bounds are made valid before the move because callers here may have just marked them
// invalid. A zero vector returns early and leaves them as they were.
void VLDFieldEditStep::moveGraphic(VLDGraphic& graphic, platform::Point vector) {
    if (vector.x == 0 && vector.y == 0)
        return;
    graphic.makeBoundsValid();
    graphic.moveBy(vector);
    graphic.didMoveWithVector(vector);
}

void VLDFieldEditStep::resizeGraphicToRect(VLDGraphic& graphic, const platform::Rect& rect) {
    // A copy of the old bounds, needed after the graphic has been rebuilt or scaled to work out
    // the remaining move.
    const platform::Rect bounds = graphic.hiddenBounds();
    if (auto* path = dynamic_cast<VLDBezier*>(&graphic)) {
        // The path gets its new size at the old origin, so that the shift goes through moveGraphic
        // and its move notification.
        path->bezCreateWithRect(
            platform::makeRect(bounds.origin.x, bounds.origin.y, rect.size.width, rect.size.height));
        graphic.setHiddenBoundsValid(false);
        moveGraphic(graphic, {rect.origin.x - bounds.origin.x, rect.origin.y - bounds.origin.y});
        return;
    }
    // Graphics that are not built from a rectangle follow a scaling of their bounds.
    if (bounds.size.width > 0 && bounds.size.height > 0)
        scaleGraphics({platform::Ref<VLDGraphic>::retaining(&graphic)}, bounds.origin,
                      rect.size.width / bounds.size.width, rect.size.height / bounds.size.height);
    // A graphic with zero width or height skips the scaling, which would divide by zero, but is
    // still moved.
    moveGraphic(graphic, {rect.origin.x - bounds.origin.x, rect.origin.y - bounds.origin.y});
}

void VLDFieldEditStep::scaleGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                     platform::Point hold, double xScale, double yScale) {
    platform::AffineTransformStruct matrix;
    matrix.m11 = xScale;
    matrix.m22 = yScale;
    // The translation keeps the hold point fixed: with hold 10 and scale 2 it is -10, so 10 stays
    // at 10 and 15 goes to 20.
    matrix.tX = hold.x - xScale * hold.x;
    matrix.tY = hold.y - yScale * hold.y;
    VLDAffineTrans transform;
    transform.setTransformStruct(matrix);
    transform.setPureScaling(true);
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        graphic->transformGraphicAndGradientFill(transform, true);
        graphic->setHiddenBoundsValid(false);
    }
}
