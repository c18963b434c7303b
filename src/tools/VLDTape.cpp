/*
 * Shows measurements next to the cursor in a floating window, and the cursor's position in two
 * further windows at the edge or in a corner of the visible drawing. loadCursorTapePoint stores
 * the point, the state code and its mark values, then fills and places the floating window;
 * appendCursorMarkWithPath later draws the matching mark from those stored values. It does nothing
 * while the tape is off. The edge readouts work separately: showReadOutsWithCursorPoint builds
 * their windows on first use, rebuilds them when the colour settings change, and moves them only
 * as far as needed to keep them steady.
 */
#include "tools/VLDTape.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "shapes/TapeSearch.h"
#include "tools/TapeWindowHooks.h"
#include "tools/VLDTapeCursorView.h"
#include "tools/VLDTapeCursorWindow.h"
#include "tools/VLDTapeSpec.h"
#include "tools/VLDTapeValueText.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// The readout sits this far right of and above the cursor; text gets this much room around it.
constexpr Point kReadoutOffset{8, 8};
// Edge readouts move or resize only for changes larger than this, in screen points.
constexpr double kReadOutSlack = 1.5;
// The marks' reach from the point, in tape-view points.
constexpr double kCrossOuter = 12;
// The middle dash ends at 3 and the outer ones start at 5, which leaves a gap of 2 on either side.
constexpr double kCrossGapOuter = 5;
constexpr double kCrossInner = 3;
// Half the side: the square is 7 by 7.
constexpr double kSquareHalf = 3.5;
// Measured from the point in both directions, so the tangent line is 48 long.
constexpr double kTangentReach = 24;
// Measured to either side of the line's end, so the bar is 21 long.
constexpr double kBarHalf = 10.5;

// The format must take exactly one double. Text beyond 63 characters is cut off, never written
// past the buffer.
std::string tapeNumber(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string tapeLabel(const char* key) {
    return localizedAppString(key);
}

// Takes a value already in percent: 12.34 gives 12.3%. Callers holding a ratio multiply it by 100
// first.
std::string tapePercent(double value) {
    return tapeNumber("%3.1f", value) + "%";
}

void appendTapeLine(platform::BezierPath& path, Point a, Point b) {
    path.moveTo(a);
    path.lineTo(b);
}

// Adds one arm of the cross as three dashes along one axis, from -12 to -5, -3 to 3 and 5 to 12
// around c. Calling it once for each axis makes the full cross.
void appendTapeDashes(platform::BezierPath& path, Point c, bool horizontal) {
    const double spans[3][2] = {
        {-kCrossOuter, -kCrossGapOuter}, {-kCrossInner, kCrossInner}, {kCrossGapOuter, kCrossOuter}};
    for (const auto& span : spans) {
        if (horizontal)
            appendTapeLine(path, {c.x + span[0], c.y}, {c.x + span[1], c.y});
        else
            appendTapeLine(path, {c.x, c.y + span[0]}, {c.x, c.y + span[1]});
    }
}

// A line from c to d with a bar across it at d.
void appendLineAndBar(platform::BezierPath& path, Point c, Point d) {
    appendTapeLine(path, c, d);
    // A quarter turn from the line's direction makes the bar perpendicular. For a line from (0, 0)
    // to (10, 0), n is (0, 10.5) and the bar runs from (10, 10.5) to (10, -10.5).
    const double turned = angleFromPointToPoint(c, d) + M_PI / 2;
    const Point n{std::cos(turned) * kBarHalf, std::sin(turned) * kBarHalf};
    appendTapeLine(path, d + n, d - n);
}

// Null when the application has installed no hooks, so each caller needs its own fallback.
Ref<VLDCursorSettings> tapeCursorSettings() {
    VLDAppHooks* hooks = appHooks();
    return hooks ? hooks->cursorSettings() : nullptr;
}

} // namespace

// Made on the first call and then shared by all tapes, as are the three colours below.
const Ref<const Color>& VLDTape::freeYellow() {
    static const Ref<const Color> color = Color::calibratedRGB(240 / 255.0, 235 / 255.0, 129 / 255.0);
    return color;
}

const Ref<const Color>& VLDTape::pointRed() {
    static const Ref<const Color> color = Color::calibratedRGB(240 / 255.0, 150 / 255.0, 150 / 255.0);
    return color;
}

const Ref<const Color>& VLDTape::edgeGreen() {
    static const Ref<const Color> color = Color::calibratedRGB(160 / 255.0, 235 / 255.0, 160 / 255.0);
    return color;
}

const Ref<const Color>& VLDTape::valueBlue() {
    static const Ref<const Color> color = Color::calibratedRGB(160 / 255.0, 160 / 255.0, 235 / 255.0);
    return color;
}

// The cursor window is made with the tape and kept for its lifetime, so the methods here use it
// without a null test. The two edge windows are made only on demand.
VLDTape::VLDTape(VLDDocument* document)
    : graphicDocument(document), cursorWindow(platform::make<VLDTapeCursorWindow>(true)) {
    cursorWindow->setBackgroundColor(freeYellow());
    cursorWindow->contentView().setCursorTapeAttributes(VLDTapeSpec().tapeCusorStringAttributes());
}

VLDTape::~VLDTape() = default;

VLDTapeCursorView& VLDTape::tapeCursorView() const {
    return cursorWindow->contentView();
}

bool VLDTape::onPathTapeCursorState(std::int32_t state) {
    // The leading :: is essential: without it the method would call itself without end.
    return ::onPathTapeCursorState(state);
}

// Null when there is no document or its window has another kind of controller. Callers then use
// points unconverted or fall back to the origin.
VLDDocumentView* VLDTape::drawingView() const {
    auto* controller = graphicDocument
                           ? dynamic_cast<VLDDocumentWindowController*>(graphicDocument->documentWindow())
                           : nullptr;
    return controller ? controller->documentView() : nullptr;
}

const VLDLayer* VLDTape::layer() const {
    return graphicDocument ? graphicDocument->activeLayer() : nullptr;
}

void VLDTape::setShowCursorTape(bool on) {
    show = on;
    auto* controller = graphicDocument
                           ? dynamic_cast<VLDDocumentWindowController*>(graphicDocument->documentWindow())
                           : nullptr;
    if (on) {
        // Turning the tape on shows the window only if it already has a point; otherwise the next
        // loadCursorTapePoint brings it up.
        if (pointValid)
            cursorWindow->orderFront();
    } else {
        cursorWindow->orderOut();
        // Forgetting the point makes the first load after the tape is turned on again order the
        // window front.
        pointValid = false;
    }
    if (controller)
        controller->showTapeView(on);
}

// Plain numbers with two decimals, without the document's units: 1 and 2.5 give "x: 1.00  y:
// 2.50".
std::string VLDTape::formattedTapeCursorStringWithX(double x, double y) {
    return tapeNumber("x: %3.2f", x) + tapeNumber("  y: %3.2f", y);
}

// This and the three methods below build the formatter anew from the document on each call, so no
// formatting state is kept in the tape.
std::string VLDTape::lengthStringWithDistance(double distance) const {
    return VLDTapeValueText(graphicDocument).length(distance);
}

std::string VLDTape::xPositionStringWithPoint(Point p) const {
    return VLDTapeValueText(graphicDocument).across(p.x);
}

std::string VLDTape::yPositionStringWithPoint(Point p) const {
    return VLDTapeValueText(graphicDocument).down(p.y);
}

std::string VLDTape::angleStringWithRadians(double radians) const {
    return VLDTapeValueText(graphicDocument).angle(radians);
}

// Turns a state code and its mark values into text, background and a plain flag. A null background
// leaves the window's present colour, and the plain flag selects the ordinary text attributes
// instead of the snapped ones.
VLDTape::Readout VLDTape::readoutFor(std::int32_t code, Point p, const VLDGraphic::TapeMarkInfo& m) {
    const VLDLayer* active = layer();
    const VLDTapeValueText values(graphicDocument);
    auto across = [&](double v) { return values.across(v); };
    auto down = [&](double v) { return values.down(v); };
    auto length = [&](double v) { return values.length(v); };
    auto angleText = [&](double a) {
        // Formatting an angle also stores it in the member, so codes that show no angle leave the
        // former value in place.
        angle = a;
        return values.angle(a);
    };
    // Without an active layer the native length is used as it is.
    auto doc = [&](double v) { return active ? active->docLengthFromNativeLength(v) : v; };
    // The same two slots carry different quantities by code: a size, a vector, or a single number
    // such as the cycles in h or the minimum in w.
    const double w = m[kTapeMarkWidth], h = m[kTapeMarkHeight];
    const std::string position =
        tapeLabel("x") + ": " + across(p.x) + "  " + tapeLabel("y") + ": " + down(p.y);
    switch (code) {
    case VLTapeCursorFree:
        return {position, freeYellow(), true};
    case VLTapeCursorSnapPoint:
        return {position, pointRed()};
    case VLTapeCursorHorizontalEdge:
        return {tapeLabel("w") + ": " + length(w) + " @ " + tapeLabel("y") + "= " + down(p.y), edgeGreen()};
    case VLTapeCursorVerticalEdge:
        return {tapeLabel("h") + ": " + length(h) + " @ " + tapeLabel("x") + "= " + across(p.x), edgeGreen()};
    case VLTapeCursorSize:
        return {tapeLabel("W") + ": " + length(w) + " " + tapeLabel("H") + ": " + length(h), valueBlue()};
    case VLTapeCursorSizeAngle:
        // The mark value is in degrees while the formatter takes radians.
        return {tapeLabel("W") + ": " + length(w) + " " + tapeLabel("H") + ": " + length(h) + " " +
                    tapeLabel("A") + ": " + angleText(degreesToRadians(m[kTapeMarkAngleDegrees])),
                valueBlue()};
    case VLTapeCursorAngle:
        return {tapeLabel("A") + ": " + angleText(degreesToRadians(m[kTapeMarkAngleDegrees])), edgeGreen()};
    // Width and height are the components of a vector: 30 and 40 read as a length of 50, with the
    // angle of that vector.
    case VLTapeCursorLengthAngle:
        return {tapeLabel("L") + ": " + length(std::hypot(w, h)) + " " + tapeLabel("A") + ": " +
                    angleText(angleOfVector(w, h)),
                edgeGreen()};
    // Both tangents share one text and differ only in colour.
    case VLTapeCursorTangent:
    case VLTapeCursorControlTangent:
        return {position + " " + tapeLabel("A") + ": " + angleText(angleOfVector(w, h)),
                code == VLTapeCursorTangent ? edgeGreen() : pointRed()};
    case VLTapeCursorRadius:
        return {tapeLabel("R") + ": " + length(std::hypot(w, h)) + "  " + tapeLabel("A") + ": " +
                    angleText(angleOfVector(w, h)),
                valueBlue()};
    // Cycles and phase are plain numbers and stay unconverted, unlike amplitude, sigma, shift and
    // knee below, which are lengths and pass through doc.
    case VLTapeCursorCycles:
        return {tapeLabel("Cycles") + ": " + tapeNumber("%3.3f", h), valueBlue()};
    case VLTapeCursorPhase:
        return {tapeLabel("Phase:") + " " + tapeNumber("%3.3f", h), valueBlue()};
    case VLTapeCursorAmplitude:
        // A base of zero means that no percentage is wanted, and testing it also avoids the
        // division. A height of 25 over a base of 200 reads 12.5%.
        if (m[kTapeMarkYPercentBase] != 0)
            return {tapeLabel("Amplitude") + ": " + tapePercent(h / m[kTapeMarkYPercentBase] * 100), valueBlue()};
        return {tapeLabel("Amplitude") + ": " + tapeNumber("%3.3f", doc(h)), valueBlue()};
    case VLTapeCursorSigma:
        return {tapeLabel("Sigma") + ": " + tapeNumber("%3.3f", doc(w)), valueBlue()};
    case VLTapeCursorShift:
        return {tapeLabel("Shift:") + " " + tapeNumber("%3.3f", doc(h)), valueBlue()};
    case VLTapeCursorXMin:
        return {tapeLabel("X Min:") + " " + tapeNumber("%3.3f", w), valueBlue()};
    case VLTapeCursorXMax:
        return {tapeLabel("X Max:") + " " + tapeNumber("%3.3f", h), valueBlue()};
    case VLTapeCursorKnee:
        return {tapeLabel("Knee") + ": " + tapeNumber("%3.3f", doc(w)), valueBlue()};
    case VLTapeCursorValuesXY:
        // The Y base decides for both values, so a mark that sets it must supply a nonzero X base
        // too.
        if (m[kTapeMarkYPercentBase] != 0)
            return {tapeLabel("Y") + ": " + tapePercent(h / m[kTapeMarkYPercentBase] * 100) + " " +
                        tapeLabel("X") + ": " + tapePercent(w / m[kTapeMarkXPercentBase] * 100),
                    valueBlue()};
        return {tapeLabel("Y") + ": " + tapeNumber("%3.3f", doc(h)) + " " + tapeLabel("X") + ": " +
                    tapeNumber("%3.3f", doc(w)),
                valueBlue()};
    case VLTapeCursorPercentXY:
        // Here the bases are themselves the values, as fractions: 0.25 and 0.5 read "25.0% :
        // 50.0%".
        return {tapePercent(m[kTapeMarkXPercentBase] * 100) + " : " + tapePercent(m[kTapeMarkYPercentBase] * 100),
                nullptr, true};
    default: {
        // Looked up once, on the first unknown code, and reused afterwards.
        static const std::string unknown = localizedAppString("???");
        return {unknown, nullptr, true};
    }
    }
}

void VLDTape::loadCursorTapePoint(Point p) {
    loadCursorTapePoint(p, VLTapeCursorFree, {});
}

void VLDTape::loadCursorTapePoint(Point p, std::int32_t code, const VLDGraphic::TapeMarkInfo& m) {
    if (!show)
        return;
    const VLDDocumentView* view = drawingView();
    // Without a view the readout is placed from the screen's origin.
    const Point screen =
        view ? tapeScreenPointFromWindow(*view, view->convertPointToView(p, nullptr)) : Point{};
    const VLDTapeSpec spec;
    // Kept for appendCursorMarkWithPath, which draws the mark later without being passed these
    // values.
    mark = m;
    point = p;
    const Readout readout = readoutFor(code, p, m);
    const platform::TextAttributes& attributes =
        readout.plain ? spec.tapeCusorStringAttributes() : spec.snappedTapeCusorStringAttributes();
    if (readout.background)
        cursorWindow->setBackgroundColor(readout.background);
    VLDTapeCursorView& content = cursorWindow->contentView();
    content.setCursorTapeString(readout.text);
    content.setMouseScreenPoint(screen);
    content.setCursorTapeAttributes(attributes);
    // Measured with the same attributes the view was just given; with others the frame would not
    // fit the text.
    const Size text = tapeTextSize(readout.text, attributes);
    // A cursor at (100, 200) puts the window's origin at (108, 208), so the readout does not cover
    // the point.
    cursorWindow->setFrame({screen + kReadoutOffset,
                            {text.width + VLDTapeCursorWindow::kTextMargin.width,
                             text.height + VLDTapeCursorWindow::kTextMargin.height}});
    // Only the first point after the tape was off orders the window front; later ones just move
    // and refill it.
    if (!pointValid)
        cursorWindow->orderFront();
    pointValid = true;
    state = code;
    cursorWindow->contentChanged();
}

void VLDTape::appendCursorMarkWithPath(platform::BezierPath& path, const platform::View& tapeView) const {
    const VLDDocumentView* view = drawingView();
    // The stored points are in the drawing view's coordinates, so they are converted before
    // anything is added. The marks' own sizes are added after that and do not grow with the zoom.
    auto inTape = [&](Point p) { return view ? tapeView.convertPointFromView(p, view) : p; };
    const Point c = inTape(point);
    const double w = mark[kTapeMarkWidth], h = mark[kTapeMarkHeight];
    switch (state) {
    case VLTapeCursorSnapPoint:
    case VLTapeCursorSize:
        appendTapeDashes(path, c, true);
        appendTapeDashes(path, c, false);
        break;
    case VLTapeCursorSizeAngle:
    case VLTapeCursorCycles:
    case VLTapeCursorPhase:
    case VLTapeCursorSigma:
    case VLTapeCursorShift:
    case VLTapeCursorXMin:
    case VLTapeCursorXMax:
    case VLTapeCursorKnee: {
        // The outline returns to its first corner with an explicit line, which gives four full
        // sides.
        const Point corner{c.x - kSquareHalf, c.y - kSquareHalf};
        path.moveTo(corner);
        path.lineTo({c.x + kSquareHalf, c.y - kSquareHalf});
        path.lineTo({c.x + kSquareHalf, c.y + kSquareHalf});
        path.lineTo({c.x - kSquareHalf, c.y + kSquareHalf});
        path.lineTo(corner);
        break;
    }
    case VLTapeCursorTangent:
    case VLTapeCursorControlTangent: {
        const double theta = angleOfVector(w, h);
        const int octant = octantOfAngle(theta);
        // One arm only, chosen by the tangent's direction. Octants 1 and 5, and likewise 2 and 6,
        // lie opposite each other, so reversing the tangent keeps the same dashes.
        appendTapeDashes(path, c, octant == 1 || octant == 2 || octant == 5 || octant == 6);
        const Point reach{std::cos(theta) * kTangentReach, std::sin(theta) * kTangentReach};
        appendTapeLine(path, c - reach, c + reach);
        break;
    }
    case VLTapeCursorRadius: {
        // The point is already in tape-view coordinates, but the radius vector is not, so it is
        // scaled here. At 200 percent a width of 30 reaches 60 back from the point. Without a
        // document the scale is 1.
        const double zoom = graphicDocument ? graphicDocument->zoomPercent() * 0.01 : 1;
        appendTapeLine(path, c, c - Point{w * zoom, h * zoom});
        break;
    }
    case VLTapeCursorAmplitude:
        // The far end is a position in the drawing, not an offset, so it goes through the same
        // conversion as the point.
        appendLineAndBar(path, c, inTape({mark[kTapeMarkXPoint], mark[kTapeMarkYPoint]}));
        break;
    case VLTapeCursorValuesXY:
        appendLineAndBar(path, c, inTape({mark[kTapeMarkXPoint], mark[kTapeMarkYPoint]}));
        appendLineAndBar(path, c, inTape({mark[kTapeMarkXPoint2], mark[kTapeMarkYPoint2]}));
        break;
    // The remaining states, such as free, the edges and the plain angle, add no mark.
    default:
        break;
    }
}

void VLDTape::buildReadOutWindows() {
    const Ref<VLDCursorSettings> settings = tapeCursorSettings();
    // These record the colours the windows are built with, so that showReadOutsWithCursorPoint can
    // tell when the settings have moved on.
    builtTextColor = settings ? settings->readOutTextColor() : nullptr;
    builtBackgroundColor = settings ? settings->readOutBackgroundColor() : nullptr;
    platform::TextAttributes attributes = VLDTapeSpec().tapeCusorStringAttributes();
    // The colour from the settings replaces the one in the tape's standard attributes; without
    // settings the standard one stays.
    if (settings && settings->readOutTextColor())
        attributes.set(platform::kForegroundColorAttributeName, settings->readOutTextColor());
    // The loop goes over the addresses of the members, so that the assignment fills the members
    // themselves.
    for (Ref<VLDTapeCursorWindow>* slot : {&horizontalWindow, &verticalWindow}) {
        *slot = platform::make<VLDTapeCursorWindow>(false);
        if (settings)
            (*slot)->setBackgroundColor(settings->readOutBackgroundColor());
        VLDTapeCursorView& content = (*slot)->contentView();
        content.setCursorTapeAttributes(attributes);
        content.setBorderColor(settings ? settings->readOutTextColor() : nullptr);
    }
}

void VLDTape::turnOffReadOuts() {
    // The flag is set only after both windows exist, so it also guards these two calls against
    // null.
    if (readOutsOn) {
        horizontalWindow->orderOut();
        verticalWindow->orderOut();
    }
    readOutsOn = false;
}

void VLDTape::invalidateReadOuts() {
    // This must come before the windows are released, because it still calls them.
    turnOffReadOuts();
    horizontalWindow = nullptr;
    verticalWindow = nullptr;
    lastHorizontalText.reset();
    lastVerticalText.reset();
}

// Keeps a readout still through tiny changes. The comparison is with the window's actual frame, so
// small steps add up: a first move of 1 point is held, and a second one makes 2, beyond the slack
// of 1.5, and moves it. Only the axis the readout travels along is watched, besides the width.
void VLDTape::placeReadOut(VLDTapeCursorWindow& window, const Rect& frame, const std::string& text,
                           std::optional<std::string>& lastText, double& holdWidth, bool moveOnX) {
    const Rect current = window.frame();
    const double along = moveOnX ? frame.origin.x - current.origin.x : frame.origin.y - current.origin.y;
    // The text is updated even when the frame is held, so the number shown never lags behind the
    // cursor.
    window.contentView().setCursorTapeString(text);
    if (!readOutsOn || std::fabs(along) > kReadOutSlack ||
        std::fabs(frame.size.width - current.size.width) > kReadOutSlack) {
        window.setFrame(frame);
        // Remembered as the least width for the next call while the readouts stay on.
        holdWidth = frame.size.width;
    }
    // A readout already showing is redrawn only when its text differs from the last one.
    if (!readOutsOn || (lastText && *lastText != text)) {
        window.contentChanged();
        lastText = text;
    }
}

void VLDTape::showReadOutsWithCursorPoint(Point cursor) {
    const platform::TextAttributes measuring = VLDTapeSpec().tapeCusorStringAttributes();
    const VLDDocumentView* view = drawingView();
    const Rect v = view ? view->visibleRect() : Rect{};
    const Ref<VLDCursorSettings> settings = tapeCursorSettings();
    const std::int32_t position = settings ? settings->readOutPosition() : kReadOutAlongEdge;
    // The settings sheet replaces the colours; the readouts follow at once.
    auto same = [](const Ref<const Color>& a, const Ref<const Color>& b) {
        // Equal when both are the same object, both null, or of equal colour; null and a colour
        // count as different.
        return a == b || (a && b && a->isEqual(*b));
    };
    // Invalidating drops both windows and clears the on flag, so the steps below build new ones
    // and treat this call as a first showing.
    if (horizontalWindow && settings &&
        (!same(builtTextColor, settings->readOutTextColor()) ||
         !same(builtBackgroundColor, settings->readOutBackgroundColor())))
        invalidateReadOuts();
    if (!horizontalWindow)
        buildReadOutWindows();
    const std::string x = xPositionStringWithPoint(cursor);
    const std::string y = yPositionStringWithPoint(cursor);
    const Size xSize = tapeTextSize(x, measuring), ySize = tapeTextSize(y, measuring);
    double wx = xSize.width + VLDTapeCursorWindow::kTextMargin.width,
           wy = ySize.width + VLDTapeCursorWindow::kTextMargin.width;
    // While on, a readout may grow but not shrink: after a width of 52, text needing 47 still gets
    // 52. This keeps it from jittering as the digits change, and turning the readouts off ends the
    // hold.
    if (readOutsOn) {
        wx = std::max(wx, holdHorizontalWidth);
        wy = std::max(wy, holdVerticalWidth);
    }
    const double hx = xSize.height + VLDTapeCursorWindow::kTextMargin.height,
                 hy = ySize.height + VLDTapeCursorWindow::kTextMargin.height;
    const double minX = platform::minX(v), maxX = platform::maxX(v);
    const double minY = platform::minY(v), maxY = platform::maxY(v);
    Point xAnchor, yAnchor, xOffset, yOffset;
    // Anchors are points of the drawing; offsets are in screen points and are added after
    // conversion. In the corners the two readouts are stacked with 3 points between them. With
    // both heights 16 at the top, x spans -20 to -4 and y spans -39 to -23 from the anchor.
    switch (position) {
    case kReadOutTopLeft:
        xAnchor = yAnchor = {minX, minY};
        xOffset = {12, -4};
        yOffset = {5, -hx - hy - 7};
        break;
    case kReadOutTopRight:
        xAnchor = yAnchor = {maxX, minY};
        // At the right corners the width is subtracted, which keeps the right edge at a fixed
        // inset however wide the text is.
        xOffset = {-12 - wx, -4};
        yOffset = {-5 - wy, -hx - hy - 7};
        break;
    case kReadOutBottomRight:
        xAnchor = yAnchor = {maxX, maxY};
        // The hx here cancels the one subtracted when the window is placed, so at the bottom
        // corners the x readout starts 4 above the anchor.
        xOffset = {-12 - wx, 4 + hx};
        yOffset = {-5 - wy, 7 + hx};
        break;
    case kReadOutBottomLeft:
        xAnchor = yAnchor = {minX, maxY};
        xOffset = {12, 4 + hx};
        yOffset = {5, 7 + hx};
        break;
    default:
        // Along the edge, the x readout follows the cursor across the top and the y readout
        // follows it down the left side. A position with no case of its own lands here too.
        xAnchor = {cursor.x, minY};
        yAnchor = {minX, cursor.y};
        xOffset = {6, -4};
        yOffset = {6, 5};
        break;
    }
    auto screen = [&](Point anchor) {
        return view ? tapeScreenPointFromWindow(*view, view->convertPointToView(anchor, nullptr)) : anchor;
    };
    const Point sx = screen(xAnchor), sy = screen(yAnchor);
    placeReadOut(*horizontalWindow, {{sx.x + xOffset.x, sx.y - hx + xOffset.y}, {wx, hx}}, x,
                 lastHorizontalText, holdHorizontalWidth, true);
    placeReadOut(*verticalWindow, {{sy.x + yOffset.x, sy.y + yOffset.y}, {wy, hy}}, y, lastVerticalText,
                 holdVerticalWidth, false);
    // Shown only after they have been placed, so they do not flash up at an old frame.
    if (!readOutsOn) {
        horizontalWindow->orderFront();
        verticalWindow->orderFront();
    }
    // Set last, because placeReadOut reads the flag to force the frame and the redraw on a first
    // showing.
    readOutsOn = true;
}
