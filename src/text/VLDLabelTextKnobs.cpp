/*
 * Gives a label graphic its handles, its control string box and its mouse-driven creation,
 * measured on a line from start to end. The knob points and pointer paths are computed from start,
 * end, interval and the orientation fraction; hit testing, drawing and the selected bounds share
 * them, so a change there shows in all three. Dragging a knob writes those values back and
 * invalidates the label sequence. The box beside the interval knob also places the in-place
 * editor. Creation runs its own event loop and passes one CreationState through the handlers until
 * done is set or the events run out.
 */
#include "text/VLDLabelText.h"

#include "model/GraphicController.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicTablet.h"
#include "model/GraphicView.h"
#include "shapes/PathCreationKeys.h"
#include "shapes/PathNumericInput.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDBezier.h"
#include "text/TextEditingHooks.h"
#include "text/VLDEditTextView.h"

#include "attributes/VLDGraphicStyle.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"
#include "platform/TextContainer.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>
#include <memory>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Half a handle's side when no window says otherwise.
constexpr double kLabelTextKnobsFallbackHalfHandleWidth = 3;
// Intervals at or below this have no room to place the orientation along.
constexpr double kSmallestOrientInterval = 0.0001;
// The creation loop receives just these kinds. Periodic events blink the input's cursor, and flag
// changes apply Shift while the pointer rests.
constexpr platform::EventMask kCreationEventMask = platform::kLeftMouseDownMask | platform::kLeftMouseUpMask |
                                                   platform::kMouseMovedMask |
                                                   platform::kLeftMouseDraggedMask | platform::kKeyDownMask |
                                                   platform::kFlagsChangedMask | platform::kPeriodicMask;
// The typing cursor of the input blinks at this period, in seconds.
constexpr double kInputCursorPeriod = 0.5;
// The box's margin around the control string, in half handles.
constexpr double kBoxMargin = 0.75;
// How far off the line the box stands, in half handles.
constexpr double kBoxOffset = 4;
// Half a point of slack around the box for a press.
constexpr double kBoxHitSlack = 0.5;
// The in-place editor is this much wider and taller than the box's hit area.
constexpr double kEditorWidthFactor = 1.8;
constexpr double kEditorHeightFactor = 2;
// Text colours this dark (sum of components) get the light box, this light the dark one.
constexpr double kDarkTextSum = 1;
constexpr double kLightTextSum = 2;
constexpr double kBlendTowardBlackSum = 1.5;
constexpr double kContrastBlend = 0.7;
constexpr double kBoxAlpha = 0.75;

Ref<const platform::Color> lightBoxColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(235.0 / 255, 235.0 / 255, 225.0 / 255);
    return color;
}

Ref<const platform::Color> darkBoxColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(110.0 / 255, 110.0 / 255, 95.0 / 255);
    return color;
}

Point add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

Point scaled(Point u, double s) {
    return {u.x * s, u.y * s};
}

Point unitAt(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// A pointer of five corners with its tip at tip, opening along n.
Ref<BezierPath> pointerPath(Point tip, Point u, Point n, double d) {
    // With the tip at (0, 0), u = (1, 0), n = (0, 1) and d = 3 the corners are (0, 0), (3, 3), (3,
    // 9), (-3, 9) and (-3, 3).
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo(tip);
    path->lineTo(add(tip, add(scaled(u, d), scaled(n, d))));
    path->lineTo(add(tip, add(scaled(u, d), scaled(n, 3 * d))));
    path->lineTo(add(tip, add(scaled(u, -d), scaled(n, 3 * d))));
    path->lineTo(add(tip, add(scaled(u, -d), scaled(n, d))));
    path->closePath();
    return path;
}

} // namespace

double VLDLabelText::halfHandleWidth() const {
    const GraphicController* controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : kLabelTextKnobsFallbackHalfHandleWidth;
}

Point VLDLabelText::intervalKnobPoint() const {
    return add(start, scaled(unitAt(angleFromPointToPoint(start, end)), interval));
}

// The fraction counts along the interval, not the whole line: 0.25 with an interval of 40 stands
// 10 from start.
Point VLDLabelText::orientKnobPoint() const {
    return add(start, scaled(unitAt(angleFromPointToPoint(start, end)), orientFraction() * interval));
}

Point VLDLabelText::pointForKnob(std::int64_t knob) const {
    switch (knob) {
    case kStartKnob:
        return start;
    case kEndKnob:
        return end;
    case kOrientKnob:
        return orientKnobPoint();
    case kIntervalKnob:
        return intervalKnobPoint();
    default:
        return VLDTextArea::pointForKnob(knob);
    }
}

Ref<BezierPath> VLDLabelText::intervalHandlePath() const {
    const double a = angleFromPointToPoint(start, end);
    return pointerPath(intervalKnobPoint(), unitAt(a), unitAt(a + M_PI / 2), halfHandleWidth());
}

Ref<BezierPath> VLDLabelText::orientHandlePath() const {
    // Across the line from the interval handle, so the two never cover each other.
    const double a = angleFromPointToPoint(start, end);
    const double d = halfHandleWidth();
    const Point n = unitAt(a + M_PI / 2);
    // The tip stands d off the line. With d = 3 this pointer covers distances 3 to 12 on its side,
    // while the interval pointer covers 0 to 9 on the other.
    return pointerPath(add(orientKnobPoint(), scaled(n, -d)), unitAt(a), scaled(n, -1), d);
}

// The first match wins, so the order decides overlaps: at a fraction of 0 the orientation pointer
// stands by start and, being tested earlier, can still be grabbed. The pointers are tested by
// their bounding rectangles. A return of 0 means no knob was hit.
std::int64_t VLDLabelText::knobUnderPoint(Point point) const {
    if (pointInRect(point, intervalHandlePath()->bounds()))
        return kIntervalKnob;
    if (pointInRect(point, orientHandlePath()->bounds()))
        return kOrientKnob;
    if (pointInRect(point, handleHitRectAtPoint(start)))
        return kStartKnob;
    if (pointInRect(point, handleHitRectAtPoint(end)))
        return kEndKnob;
    return 0;
}

// The vector comes in as the wished movement and leaves as the one the knob really made after
// clamping or snapping. Knobs not handled here leave it unchanged.
std::int64_t VLDLabelText::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    const double a = angleFromPointToPoint(start, end);
    // The drag projected onto the line, negative when it runs back toward start. On a line
    // pointing right, (3, 4) has length 5 and cosine 0.6, which gives 3.
    const double along = std::hypot(vector->x, vector->y) *
                         std::cos(normalizedAngleDifference(angleOfVector(vector->x, vector->y), a));
    if (knob == kIntervalKnob) {
        const Point before = intervalKnobPoint();
        // Half a handle is the lower limit: with an interval of 10, a half handle of 3 and a drag
        // of -20, the interval becomes 3 and the vector reports 7 back.
        interval = std::max(halfHandleWidth(), interval + along);
        const Point after = intervalKnobPoint();
        *vector = {after.x - before.x, after.y - before.y};
    } else if (knob == kOrientKnob) {
        // The fraction below is divided by interval, so a zero or tiny one has to leave here,
        // before the label or the vector changes.
        if (interval <= kSmallestOrientInterval)
            return knob;
        const Point before = orientKnobPoint();
        // The knob's new distance from start as a share of the interval. With an interval of 40, a
        // fraction of 0.25 and 20 along, (20 + 10) / 40 gives 0.75.
        const double fraction = std::clamp((along + orientFraction() * interval) / interval, 0.0, 1.0);
        setOrientFraction(fraction, modifierFlags);
        const Point after = orientKnobPoint();
        *vector = {after.x - before.x, after.y - before.y};
    } else if (knob == kStartKnob || knob == kEndKnob) {
        resizeEndByMovingKnob(knob, vector, modifierFlags);
    } else {
        return knob;
    }
    invalidateLabelSequence();
    return knob;
}

std::int64_t VLDLabelText::resizeEndByMovingKnob(std::int64_t knob, Point* vector,
                                                 std::uint64_t modifierFlags) {
    // A reference into the label, so the assignment at the end moves the real point; the opposite
    // end is a copy and stays put.
    Point& moved = knob == kStartKnob ? start : end;
    const Point other = knob == kStartKnob ? end : start;
    Point wanted = add(moved, *vector);
    if (modifierFlags & platform::kShiftKeyFlag) {
        wanted = snapPointToFifteenDegrees(wanted, other);
    } else if (GraphicDocument* document = graphicDocument(); document && document->gridPair()) {
        wanted = document->gridPair()->snapVectorPointer(vector, moved, *this, modifierFlags);
    }
    *vector = {wanted.x - moved.x, wanted.y - moved.y};
    // Stored last, because the vector above is measured from the old position.
    moved = wanted;
    return knob;
}

// Picks a box colour the text stands out from. A null colour counts as black, and one that cannot
// be converted to calibrated RGB gets the light box, as its components cannot be read.
Ref<const platform::Color> VLDLabelText::contrastColorForText(const platform::Color* textColor) {
    const Ref<const platform::Color> rgb =
        (textColor ? Ref<const platform::Color>::retaining(textColor) : platform::Color::black())
            ->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
    if (!rgb)
        return lightBoxColor();
    const double r = rgb->redComponent();
    const double g = rgb->greenComponent();
    const double b = rgb->blueComponent();
    const double sum = r + g + b;
    // Both limits are inclusive: red (1, 0, 0) sums to 1 and gets the light box, yellow (1, 1, 0)
    // sums to 2 and gets the dark one.
    if (sum <= kDarkTextSum)
        return lightBoxColor();
    if (sum >= kLightTextSum)
        return darkBoxColor();
    // Inverting alone fails near the middle, where a grey of 0.5 inverts to itself, so the blend
    // supplies the contrast. A grey of 0.6 sums to 1.8, inverts to 0.4 and is mixed with black.
    const Ref<const platform::Color> inverse = platform::Color::calibratedRGB(1 - r, 1 - g, 1 - b);
    return inverse->blendedColorWithFraction(
        kContrastBlend, sum > kBlendTowardBlackSum ? *platform::Color::black() : *platform::Color::white());
}

// A style that fills lends its fill colour to the box. Otherwise the first character's colour
// stands for the whole text, and an empty text passes null on.
Ref<const platform::Color> VLDLabelText::controlStringBaseColor() const {
    if (const Ref<const VLDGraphicStyle> style = graphicStyle();
        style && style->drawsFill() && style->fillColor())
        return style->fillColor();
    const Ref<const platform::AttributedString> text = vldContents();
    const Ref<const platform::Color> textColor =
        text && text->length() > 0 ? text->attributesAtIndex(0).color(platform::kForegroundColorAttributeName)
                                   : nullptr;
    return contrastColorForText(textColor.get());
}

// The box stays upright at any angle of the line. For a line pointing right from (0, 0), an
// interval of 20, a half handle of 3 and a 50 by 12 text, p is (20, 12) and the box starts at (20,
// 24), measuring 54.5 by 16.5.
Rect VLDLabelText::controlStringBox() const {
    const double d = halfHandleWidth();
    const double a = angleFromPointToPoint(start, end);
    const Point p =
        add(add(start, scaled(unitAt(a), interval)), scaled(unitAt(a + M_PI / 2), kBoxOffset * d));
    const VLDLabelElement label({0, 0}, 0, vldContents());
    const platform::Size size = label.size();
    return {{p.x, p.y + size.height}, {size.width + 2 * kBoxMargin * d, size.height + 2 * kBoxMargin * d}};
}

Rect VLDLabelText::controlStringHitRect() const {
    const Rect box = controlStringBox();
    return {{box.origin.x - kBoxHitSlack, box.origin.y - kBoxHitSlack},
            {box.size.width + 2 * kBoxHitSlack, box.size.height + 2 * kBoxHitSlack}};
}

void VLDLabelText::startEditingWithEvent(const platform::Event* event, GraphicView& view) {
    auto* host = dynamic_cast<TextEditingHooks*>(&view);
    if (!host || host->editingGraphic())
        return;
    // The starting press goes to the editor only once it stands over the box.
    VLDTextArea::startEditingWithEvent(nullptr, view);
    VLDEditTextView* edit = editTextView();
    if (!edit)
        return;
    const Rect hit = controlStringHitRect();
    // The extra room grows from the hit rectangle's origin, so that corner stays on the box: 55.5
    // by 17.5 becomes 99.9 by 35.
    editingRectangle = {hit.origin,
                        {hit.size.width * kEditorWidthFactor, hit.size.height * kEditorHeightFactor}};
    edit->textContainer().setContainerSize(editingRectangle.size);
    edit->setHorizontallyResizable(false);
    edit->setVerticallyResizable(false);
    edit->setFrame(editingRectangle);
    view.invalidateGraphic(*this);
    if (event)
        edit->mouseDown(*event);
}

void VLDLabelText::endEditingInView(GraphicView& view) {
    if (!editTextView())
        return;
    VLDTextArea::endEditingInView(view);
    editingRectangle = {};
    // The edited text set the sequence; the labels and bounds follow it.
    invalidateLabelSequence();
    invalidateBounds();
    view.invalidateGraphic(*this);
}

void VLDLabelText::drawControlStringBox(platform::GraphicsContext& context,
                                        const platform::Color& outline) const {
    // An empty control string paints no box, although the selected bounds still include its hit
    // rectangle.
    const Ref<const platform::AttributedString> text = vldContents();
    if (!text || text->length() == 0)
        return;
    const Rect box = controlStringBox();
    const Ref<const platform::Color> base = controlStringBaseColor();
    context.fillRect(box, *base->colorWithAlphaComponent(kBoxAlpha));
    Ref<BezierPath> frame = BezierPath::pathWithRect(box);
    frame->setLineWidth(1);
    context.strokePath(*frame, outline);
    const double margin = kBoxMargin * halfHandleWidth();
    VLDLabelElement({box.origin.x + margin, box.origin.y + margin}, 0, text)
        .drawLabelElementWithContext(context);
}

void VLDLabelText::drawHandlesInView(platform::GraphicsContext& context) const {
    const Ref<const platform::Color> color = graphicHandleColor();
    drawHandleAtPoint(context, start, *color);
    drawHandleAtPoint(context, end, *color);
    Ref<BezierPath> line = BezierPath::path();
    line->moveTo(start);
    line->lineTo(end);
    context.strokePath(*line, *color);
    context.fillPath(*orientHandlePath(), *color);
    context.fillPath(*intervalHandlePath(), *color);
    drawControlStringBox(context, *color);
}

Rect VLDLabelText::generateVisibleBounds() const {
    return generateHiddenBounds();
}

// Has to enclose what drawHandlesInView paints, or remains could stay on screen after a move. The
// connecting line needs no entry of its own because it runs between the two handle rectangles.
Rect VLDLabelText::generateSelectedBounds() const {
    Rect bounds = generateVisibleBounds();
    for (const Rect& part : {handleRectAtPoint(start), handleRectAtPoint(end), intervalHandlePath()->bounds(),
                             orientHandlePath()->bounds(), controlStringHitRect()})
        bounds = unionRect(bounds, part);
    return bounds;
}

// What one creation holds besides the graphic: the pointer's last point and the typed values.
struct VLDLabelText::CreationState {
    Point last;
    std::unique_ptr<PathNumericInput> input;
    // A two-point stand-in the input places its typed point on.
    Ref<VLDBezier> scratch = platform::make<VLDBezier>();
    bool done = false;
    // Enter or Tab, once pressed: it sets the end again, and Return no longer ends the line.
    char segmentKey = 0;

    // Requires an open input. The scratch path is rebuilt on each call so that the input works
    // from the present start and last.
    Point constrained(Point start) {
        Ref<BezierPath> segment = BezierPath::path();
        segment->moveTo(start);
        segment->lineTo(last);
        scratch->setBezPath(segment);
        return input->constrainWithPoint(start, last, *scratch, 1);
    }
};

// Tracks the line from the first press and tells whether it came out longer than half a handle:
// with a half handle of 3, a length of 3 returns false and 3.5 returns true.
bool VLDLabelText::createWithEvent(const platform::Event& event, GraphicView& creatingView) {
    // Holds a reference for the whole loop, so the label outlives a handler that lets go of it.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = creatingView.eventSource();
    setGraphicDocument(creatingView.graphicDocument());
    GraphicDocument* document = creatingView.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    const Point pressed = creatingView.convertPointFromWindow(event.locationInWindow());
    start = grid ? grid->pointSnap(pressed, *this) : pressed;
    end = start;
    invalidateLabelSequence();
    CreationState state;
    state.last = start;
    // Works out the bounds at the moment of the call, so calling it before and after an event
    // covers both the old outline and the new one, with 2 points to spare on each side.
    const auto redraw = [&] {
        creatingView.setNeedsDisplayInRect(platform::insetRect(generateSelectedBounds(), -2, -2));
    };
    while (!state.done) {
        std::optional<platform::Event> next = events ? events->nextEvent(kCreationEventMask) : std::nullopt;
        if (!next)
            break;
        redraw();
        handleCreationEvent(*next, creatingView, &state);
        invalidateLabelSequence();
        didChange();
        loadDocumentCursorTapePoint(creatingView.graphicDocument(), state.last);
        redraw();
    }
    // Reached whether done was set or the events ran out, so the periodic events started along
    // with the input are stopped either way.
    if (state.input) {
        if (events)
            events->stopPeriodicEvents();
        state.input->close();
    }
    return std::hypot(end.x - start.x, end.y - start.y) > halfHandleWidth();
}

void VLDLabelText::handleCreationEvent(const platform::Event& event, GraphicView& creatingView,
                                       CreationState* state) {
    const platform::EventType type = event.type();
    if (type == platform::EventType::periodic) {
        if (state->input)
            state->input->flashCursor();
        return;
    }
    if (type == platform::EventType::keyDown) {
        handleCreationKey(event, creatingView, state);
        return;
    }
    if (type == platform::EventType::flagsChanged) {
        // Shift pressed or let go where the pointer stands: the end follows at once.
        if (event.modifierFlags() & platform::kShiftKeyFlag)
            state->last = snapPointToFifteenDegrees(state->last, start);
        end = state->last;
        return;
    }
    GraphicDocument* document = creatingView.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    const Point dragged = creatingView.checkEdgesAndGetPointFromEvent(event);
    const bool shift = event.modifierFlags() & platform::kShiftKeyFlag;
    Point point = shift || !grid ? dragged : grid->pointSnap(dragged, *this);
    // Shift holds the line to 15-degree steps through the release too, so it does not jump off them.
    if (shift)
        point = snapPointToFifteenDegrees(point, start);
    if (type == platform::EventType::mouseMoved) {
        // Only typed values move the end while the input is open.
        if (state->input) {
            state->last = point;
            end = state->constrained(start);
        }
        return;
    }
    if (type == platform::EventType::leftMouseUp) {
        // Letting the button go ends the line unless an input is open; then the loop goes on for
        // more typing or a closing press.
        if (!state->input) {
            end = state->last = point;
            state->done = true;
        }
        return;
    }
    if (type == platform::EventType::leftMouseDown) {
        const platform::View* shown = dynamic_cast<const platform::View*>(&creatingView);
        const bool outside = shown && !creatingView.mouseInRect(dragged, shown->bounds());
        // An open input, a double click or a press outside the view ends the line. The outside
        // test uses the point before grid or angle snapping.
        state->done = state->input || event.clickCount() > 1 || outside;
        // With an input open the typed values have already placed the end, so the closing press
        // must not move it.
        if (!state->input)
            end = state->last = point;
        return;
    }
    applyPenPressure(event.pressure());
    end = state->last = point;
}

void VLDLabelText::applyPenPressure(double pressure) {
    GraphicDocument* document = graphicDocument();
    GraphicTablet* tablet = document ? document->vldTablet() : nullptr;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Readings of 0 and 1 keep the line width; only those strictly between them change it. The
    // negated form also turns away a NaN.
    if (!tablet || !style || !(pressure > 0 && pressure < 1))
        return;
    // The width is set on a second style that then replaces the label's own, because the current
    // one is held as const.
    const Ref<VLDMutableGraphicStyle> pressed = VLDMutableGraphicStyle::withGraphicStyle(*style);
    pressed->setLineWidth(tablet->lineWidthWithPressure(pressure));
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*pressed));
}

void VLDLabelText::handleCreationKey(const platform::Event& event, GraphicView& creatingView,
                                     CreationState* state) {
    const std::string& typed = event.charactersIgnoringModifiers();
    if (typed.empty())
        return;
    // An open input takes over the keys, so Delete, Enter, Tab and Return below lose their own
    // meaning. An answer outside the three listed leaves the line as it is.
    if (state->input) {
        const std::int32_t answer = state->input->processInputString(typed, start, state->last);
        if (answer != kNumericInputChanged && answer != kNumericInputPair && answer != kNumericInputReturn)
            return;
        state->last = state->constrained(start);
        end = state->last;
        // A changed value keeps the line open for more typing; a pair or a Return finishes it.
        state->done = answer != kNumericInputChanged;
        return;
    }
    const char key = typed.front();
    if (isNumericInputKey(key)) {
        state->input = openPathNumericInput(state->last, creatingView);
        if (state->input) {
            // The key that opened the input is also its first character, so it is passed on here.
            state->input->processInputString(typed, start, state->last);
            if (platform::EventSource* events = creatingView.eventSource())
                events->startPeriodicEvents(kInputCursorPeriod, kInputCursorPeriod);
        }
        return;
    }
    if (key == pathcreation::kDeleteKey || key == pathcreation::kBackspaceKey) {
        // The line collapses to zero length but last is kept, so a first Enter or Tab afterwards
        // brings the end back.
        end = start;
    } else if ((key == pathcreation::kEnterKey || key == pathcreation::kTabKey) && state->segmentKey == 0) {
        end = state->last;
        // Whichever of the two comes first is remembered; from then on the other one is ignored.
        state->segmentKey = key;
    } else if (state->segmentKey != 0 && key == state->segmentKey) {
        end = state->last;
    } else if (key == pathcreation::kReturnKey && state->segmentKey == 0) {
        state->done = true;
    }
}

void VLDLabelText::snappingLineAtIndex(std::size_t, Point* a, Point* b) const {
    *a = start;
    *b = end;
}

bool VLDLabelText::loadOrientWithIndex(std::size_t, Point* a, Point* b) const {
    *a = start;
    *b = end;
    return true;
}

Point VLDLabelText::guideLinePointWithIndex(std::int64_t index) const {
    // The line itself is what snaps, whatever outline the text box has.
    if (index == 0 || index == 1)
        return index == 0 ? start : end;
    return hiddenBounds().origin;
}

// Changes the query only on a hit. start is tried before end, and a distance equal to the radius
// misses: with a radius of 5, a start 4 away wins over an end 2 away.
void VLDLabelText::tapePoint(TapeQuery& query) const {
    // The negative inset widens the rectangle by the radius, so distant queries leave without a
    // distance being measured.
    const Rect reach = platform::insetRect(hiddenBounds(), -query.radius, -query.radius);
    const Point p = query.point;
    if (p.x < reach.origin.x || p.x > reach.origin.x + reach.size.width || p.y < reach.origin.y ||
        p.y > reach.origin.y + reach.size.height)
        return;
    for (const Point candidate : {start, end}) {
        if (std::hypot(p.x - candidate.x, p.y - candidate.y) < query.radius) {
            query.point = candidate;
            query.found = VLTapeCursorSnapPoint;
            return;
        }
    }
}
