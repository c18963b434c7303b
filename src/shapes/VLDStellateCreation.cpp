// Creation of the star family with the mouse: a drag out from the centre sets the radius and the start
// angle, digits typed during the drag the number of sides.

#include "shapes/VLDStellate.h"

#include "attributes/VLDTablet.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicTablet.h"
#include "model/GraphicView.h"
#include "shapes/StellateHooks.h"

#include "platform/Event.h"
#include "platform/EventSource.h"

#include <optional>

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr platform::EventMask kCreationMask = platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask |
                                              platform::kKeyDownMask | platform::kFlagsChangedMask;
// Command and Control add these to a typed digit, for counts the two-digit entry does not reach.
constexpr std::int64_t kCommandSidesOffset = 30;
constexpr std::int64_t kControlSidesOffset = 40;
// No pending first digit.
constexpr int kNoDigit = -1;
// The cross-hair slots creation uses: the mouse, the hidden bounds' two corners, the tracked point.
constexpr std::size_t kMouseSlot = 0;
constexpr std::size_t kBoundsOriginSlot = 1;
constexpr std::size_t kBoundsFarSlot = 2;
constexpr std::size_t kPointSlot = 3;

} // namespace

void VLDStellate::typeSidesDuringCreation(const Event& event, int* pending) {
    const std::string& typed = event.charactersIgnoringModifiers();
    if (typed.empty())
        return;
    const int c = static_cast<unsigned char>(typed.front());
    const platform::ModifierFlags flags = event.modifierFlags();
    const bool command = (flags & platform::kCommandKeyFlag) != 0;
    const bool control = (flags & platform::kControlKeyFlag) != 0;
    const bool digit = c >= '0' && c <= '9';
    if ((c >= '3' && c <= '9') || command || control || (*pending != kNoDigit && digit)) {
        // With Command or Control any character counts from '0'.
        const std::int64_t d = c - '0';
        std::int64_t count = d;
        if (command)
            count = d + kCommandSidesOffset;
        else if (control)
            count = d + kControlSidesOffset;
        else if (*pending != kNoDigit)
            count = *pending * 10 + d;
        *pending = kNoDigit;
        if (count >= 3) {
            setSidesStellate(count);
            bezCreate();
        }
    } else if (c == '1' || c == '2') {
        *pending = c - '0';
    } else if (c == VLDTablet::resetPressureKey()) {
        GraphicDocument* document = graphicDocument();
        if (GraphicTablet* tablet = document ? document->vldTablet() : nullptr)
            tablet->resetMaxPressure();
    } else {
        *pending = kNoDigit;
    }
}

bool VLDStellate::createWithEvent(const Event& event, GraphicView& view) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    setGraphicDocument(document);

    center = gridSnappedPoint(view.convertPointFromWindow(event.locationInWindow()));
    std::int64_t count = stellatePaletteSides();
    if (count < minCreateNSides())
        count = minCreateNSides();
    setFirstCreateStep(true);
    setHiddenBounds({center, {}});
    setHiddenBoundsValid(true);
    // Without a palette count the shape keeps its own.
    if (count > 0)
        setSidesStellate(count);
    bezCreate();
    view.checkAndUpdateCursor(kMouseSlot, center);

    Point last = center;
    int pending = kNoDigit;
    const auto trackTo = [this, &view](Point point, bool fifteenDegrees) {
        if (fifteenDegrees)
            point = snapPointToFifteenDegrees(point, center);
        view.setNeedsDisplayInRect(visibleBounds());
        radius = distanceBetweenPoints(center, point);
        startAngle = angleOfVector(point.x - center.x, point.y - center.y);
        insideRadius = creationInsideRadiusStellate();
        bezCreate();
        view.checkAndUpdateCursor(kPointSlot, point);
    };
    // A window that loses focus or closes gives no further event, and creation ends as at a release.
    while (const std::optional<Event> next = events ? events->nextEvent(kCreationMask) : std::nullopt) {
        willChange();
        const bool shift = (next->modifierFlags() & platform::kShiftKeyFlag) != 0;
        switch (next->type()) {
        case EventType::leftMouseDragged:
            applyPenPressure(next->pressure());
            last = gridSnappedPoint(view.checkEdgesAndGetPointFromEvent(*next));
            trackTo(last, shift);
            break;
        case EventType::flagsChanged:
            trackTo(last, shift);
            break;
        case EventType::keyDown:
            view.setNeedsDisplayInRect(visibleBounds());
            typeSidesDuringCreation(*next, &pending);
            break;
        default:
            break;
        }
        loadDocumentCursorTapePoint(document, last);
        const Rect bounds = hiddenBounds();
        view.checkAndUpdateCursor(kBoundsOriginSlot, bounds.origin);
        view.checkAndUpdateCursor(kBoundsFarSlot, {platform::maxX(bounds), platform::maxY(bounds)});
        didChange();
        if (next->type() == EventType::leftMouseUp)
            break;
    }

    const bool made = lastTwoPointsDistinct();
    setFirstCreateStep(false);
    view.clearCursor(kBoundsOriginSlot);
    view.clearCursor(kBoundsFarSlot);
    view.clearCursor(kPointSlot);
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    view.checkAndUpdateCursor(kMouseSlot, view.convertPointFromWindow(mouse));
    return made;
}
