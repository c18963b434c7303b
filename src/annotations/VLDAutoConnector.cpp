/*
 * Keeps a measuring dimension attached to two kinds of graphic, a connector and a line, and draws
 * their path with a gap where the dimension's text sits. The overrides that edit a graphic run the
 * base class first and then lay the dimension out again, which also marks the cached drawing path
 * stale; the next request for that path rebuilds it from the current path and text. A pure move is
 * cheaper and shifts a valid cached path instead. Once a graphic has a view, a controller and a
 * layer, it listens for that layer's scale changes and rebuilds on each one while it is shown.
 * Both classes share the same helpers for measuring, gap building, observing and converting.
 */
#include "annotations/VLDAutoConnector.h"

#include "annotations/ShownGraphicsHooks.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDBezExtensions.h"
#include "model/GraphicDocument.h"
#include "model/GraphicLayer.h"
#include "model/GraphicReports.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"
#include "platform/HookSlot.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Posted by a layer, with itself as sender, whenever its drawing scale changes.
constexpr std::string_view kScaleChangedNotification = "VLDScaleChangedNotification";

// Gives the neutral modification when own is false, when the graphic has no layer or when the
// layer has none, so callers get a usable reference and need no null check.
const VLDColorModification& layerModificationOf(const VLDGraphic& graphic, bool own) {
    if (!own)
        return VLDColorModification::noColorMod();
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDColorModification* modification = layer ? layer->layerColorModification() : nullptr;
    return modification ? *modification : VLDColorModification::noColorMod();
}

// A new dimension from the user's defaults, the annotation every auto graphic starts with.
Ref<VLDAnnotation> newDimension() {
    // The copy lets one graphic's dimension be edited without changing the defaults or the
    // dimension of another graphic.
    return defaultDimension()->copy();
}

// The annotation laid out again for host and its drawing path dropped.
void rebuildFor(VLDBezier& host, bool own) {
    const Ref<PathAnnotation> kept = host.annotation();
    // Layout needs a start and an end, so a path with fewer than two elements keeps its annotation
    // as it was.
    if (kept && kept->annotationInUse() && host.bezPath()->elementCount() >= 2)
        kept->rebuildAnnotationForPath(host, layerModificationOf(host, own));
    // Dropped even when nothing was laid out: the gap depends on the text's rectangle and on the
    // path, and either may have changed.
    host.setBezPathForDrawingValid(false);
}

// Whether graphic, in a document, may hear of its layer's scale: only graphics of visible layers do.
HookSlot<ShownGraphicsHooks> shownGraphicsHooksSlot;

// A graphic without a document is not shown. With a document but no hooks installed it counts as
// shown, so scale changes still reach it.
bool shownForScaleChange(const VLDGraphic& graphic) {
    const GraphicDocument* document = graphic.graphicDocument();
    if (!document)
        return false;
    ShownGraphicsHooks* hooks = shownGraphicsHooksSlot.installed();
    if (!hooks)
        return true;
    // The match is by identity, so an equal copy of the graphic in the shown list does not count.
    const std::vector<Ref<VLDGraphic>> shown = hooks->shownGraphics(*document);
    return std::any_of(shown.begin(), shown.end(),
                       [&graphic](const Ref<VLDGraphic>& each) { return each.get() == &graphic; });
}

// The conversion's answer with every graphic that takes an annotation given a hidden plain one.
std::vector<Ref<VLDGraphic>> withHiddenAnnotations(std::vector<Ref<VLDGraphic>> graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        auto* path = dynamic_cast<VLDBezier*>(graphic.get());
        if (!path || !path->acceptsAnnotation())
            continue;
        // Made inside the loop so that each graphic owns its annotation; showing or editing one
        // later leaves the others hidden.
        const Ref<VLDAnnotation> hidden = platform::make<VLDAnnotation>();
        hidden->setAnnotationShow(VLDAnnotation::kShowHide);
        path->setAnnotation(hidden);
        path->invalidateBounds();
    }
    return graphics;
}

// Into a plain line: one new line with this graphic's attributes, or the base's conversion.
template <class Self, class Base>
std::vector<Ref<VLDGraphic>> convertAuto(const Self& self, std::string_view className) {
    std::vector<Ref<VLDGraphic>> made;
    // The one-line shortcut is only for a graphic that is not already a plain line; other requests
    // go to the base conversion.
    if (className == VLDLine::kClassName && self.className() != VLDLine::kClassName) {
        const Ref<VLDLine> line = platform::make<VLDLine>();
        line->vldinitWithVLDBez(self);
        // The arrow the graphic shows is its dimension's.
        line->setArrow(self.arrow());
        line->setGraphicDocument(self.graphicDocument());
        made.push_back(line);
    } else {
        // The qualified call bypasses virtual dispatch. A plain self.convertToClass would land in
        // the override that called this function and recurse without end.
        made = self.Base::convertToClass(className);
    }
    return withHiddenAnnotations(std::move(made));
}

} // namespace

void installShownGraphicsHooks(ShownGraphicsHooks* hooks) {
    shownGraphicsHooksSlot.install(hooks);
}

// Shared measuring

bool autoDimensionSupportsReport(std::int32_t code) {
    switch (code) {
    case kReportAuto:
    case kReportLength:
    case kReportDeltaX:
    case kReportDeltaY:
    case kReportDeltaXY:
    case kReportSlope:
    case kReportDegrees:
    case kReportRadians:
        return true;
    default:
        return false;
    }
}

// Takes the two ends in order and answers with no entries for a code it does not measure. From
// (10, 20) to (40, 60) the length is 50, delta x is 30 and delta y is 40. The codes handled here
// must stay the same as those autoDimensionSupportsReport accepts, or a supported report would
// come back empty.
std::vector<VLDReportInfo> autoDimensionReport(Point p0, Point p1, std::int32_t code) {
    switch (code) {
    case kReportAuto:
    case kReportLength:
        return {VLDReportInfo::reportWithValue(distanceBetweenPoints(p0, p1))};
    case kReportDeltaX:
        return {VLDReportInfo::reportWithDeltaX(std::fabs(p0.x - p1.x))};
    case kReportDeltaY:
        return {VLDReportInfo::reportWithDeltaY(std::fabs(p0.y - p1.y))};
    case kReportDeltaXY:
        // Two entries, x before y.
        return {VLDReportInfo::reportWithDeltaX(std::fabs(p0.x - p1.x)),
                VLDReportInfo::reportWithDeltaY(std::fabs(p0.y - p1.y))};
    // The y difference is first minus second and the x difference second minus first, so a line
    // whose y grows along with x has a negative slope: (10, 20) to (40, 60) gives -40 / 30, about
    // -1.33.
    case kReportSlope:
        // A vertical line's slope is infinite and coincident points give no number: the dimension
        // writes its text for a missing value for both.
        return {VLDReportInfo::reportWithSlope((p0.y - p1.y) / (p1.x - p0.x))};
    case kReportDegrees:
    case kReportRadians: {
        // The unit follows the code asked for, so the text and its label always agree.
        const double angle = normalizedAngle(angleFromPointToPoint(p0, p1));
        if (code == kReportRadians)
            return {VLDReportInfo::reportWithAngleRadians(angle)};
        return {VLDReportInfo::reportWithAngleDegrees(radiansToDegrees(angle))};
    }
    default:
        return {};
    }
}

// Refills drawing in place from path. The old points go first, so a path with fewer than two
// elements leaves drawing empty rather than showing a former shape.
void buildAutoGapPath(BezierPath& drawing, const BezierPath& path, const VLDDimension* dimension) {
    drawing.removeAllPoints();
    const int count = path.elementCount();
    if (count < 2)
        return;
    const Rect text = dimension ? dimension->exactEnclosingRect() : Rect{};
    // A null dimension has an empty text rectangle and fails the size tests, which is why the
    // later conditions and the block below can use the pointer unchecked.
    if (text.size.width > 0 && text.size.height > 0 &&
        dimension->annotationFormat() == VLDAnnotation::kFormatDimension && dimension->dimensionVoid() > 0) {
        // The void is the clearance on each side of the text, doubled when a box is stroked around
        // it. With a void of 4 and a drawn box the pad is 8, so a 40 by 12 text clears a 56 by 28
        // area.
        double pad = dimension->dimensionVoid();
        if (dimension->dimensionBoxStyle() && dimension->dimensionBoxStyle()->drawsLine())
            pad *= 2;
        const Rect grown = platform::insetRect(text, -pad, -pad);
        Point first;
        Point second;
        const int found = pathRectIntersections(path, &first, &second, grown);
        drawing.moveTo(pointAtBezierIndex(path, 0));
        // Only a line that both enters and leaves the grown rectangle is broken. With no crossing,
        // or one because an end lies under the text, it is drawn whole. The two pieces rely on
        // first being the crossing nearer the start; swapped points would make them overlap
        // instead of leaving a gap.
        if (found == 2) {
            drawing.lineTo(first);
            drawing.moveTo(second);
        }
        drawing.lineTo(pointAtBezierIndex(path, 1));
        return;
    }
    drawing.moveTo(pointAtBezierIndex(path, 0));
    drawing.lineTo(pointAtBezierIndex(path, count - 1));
}

// Scale observation

bool AutoScaleObservation::follow(VLDGraphic& graphic) {
    // The old registration ends before anything is checked, so repeated calls never leave two
    // observers, and a false answer means that nothing is being observed.
    stop();
    GraphicLayer* layer = graphic.graphicLayer();
    if (!graphic.graphicView() || !graphic.graphicController() || !layer)
        return false;
    // Only this layer's notices: another layer's scale does not touch this graphic's text.
    const auto* sender = dynamic_cast<const platform::Object*>(layer);
    if (!sender)
        return false;
    // The callback holds the graphic by plain reference and does not keep it alive, so the
    // observation has to end before the graphic does; the destructors of both classes call stop
    // for this.
    observer = platform::NotificationCenter::defaultCenter().addObserver(
        this, kScaleChangedNotification, sender,
        [&graphic](const platform::Notification&) { graphic.notifyGraphicScaleChanged(); });
    return true;
}

// May be called at any time and any number of times: clearing the handle makes a second call do
// nothing.
void AutoScaleObservation::stop() {
    if (observer)
        platform::NotificationCenter::defaultCenter().removeObserver(*observer);
    observer.reset();
}

// VLDAutoConnector

VLDAutoConnector::VLDAutoConnector() {
    setAnnotation(newDimension());
}

VLDAutoConnector::~VLDAutoConnector() {
    scale.stop();
}

Ref<VLDGraphic> VLDAutoConnector::makeGraphicOfSameClass() const {
    return platform::make<VLDAutoConnector>();
}

std::string VLDAutoConnector::typeNameForMenu() {
    return localizedAppString("Auto Connector");
}

// Null when there is no annotation or it is not a dimension, so callers must test it. The pointer
// is borrowed from the annotation the graphic holds.
VLDDimension* VLDAutoConnector::dimension() const {
    return dynamic_cast<VLDDimension*>(annotation().get());
}

bool VLDAutoConnector::supportsDimensionReport(std::int32_t code) const {
    return autoDimensionSupportsReport(code);
}

std::vector<VLDReportInfo> VLDAutoConnector::dimensionReportInfos(std::int32_t reportCode) const {
    if (bezPath()->elementCount() < 2)
        return {};
    return autoDimensionReport(firstPoint(), secondPoint(), reportCode);
}

// With false the dimension is laid out without the layer's colour modification, as after edits;
// with true it takes the layer's, as after snapping and after document or scale changes.
void VLDAutoConnector::rebuildAutoDimension(bool ownModification) {
    rebuildFor(*this, ownModification);
}

void VLDAutoConnector::didChange() {
    VLDConnector::didChange();
    rebuildAutoDimension(false);
}

void VLDAutoConnector::createWithPoint(Point point, VLDMouseTrail& trail) {
    VLDConnector::createWithPoint(point, trail);
    rebuildAutoDimension(false);
}

bool VLDAutoConnector::createWithEvent(const platform::Event& event, GraphicView& view) {
    // Holds this graphic through the base call, so the rebuild below still has a living object if
    // other references are let go meanwhile.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    const bool made = VLDConnector::createWithEvent(event, view);
    // Runs whether or not creation succeeded; made is only passed on to the caller.
    rebuildAutoDimension(false);
    invalidateBounds();
    return made;
}

void VLDAutoConnector::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    VLDConnector::movePointAtIndex(index, vector, modifierFlags);
    rebuildAutoDimension(false);
}

// While the hidden bounds are not valid the whole step is skipped, the base class's part included.
void VLDAutoConnector::didMoveWithVector(Point vector) {
    if (!hiddenBoundsValid())
        return;
    VLDConnector::didMoveWithVector(vector);
    rebuildAutoDimension(false);
}

void VLDAutoConnector::moveBoundsWithVector(Point vector) {
    // Read before the base call, which may clear the flag. A valid drawing path is then shifted by
    // the same vector and marked valid again, saving a rebuild; a stale one stays stale, since
    // shifting it would present an outdated gap as current.
    const bool wasValid = bezPathForDrawingValid();
    VLDConnector::moveBoundsWithVector(vector);
    if (wasValid) {
        setBezPathForDrawingValid(true);
        moveBezPathForDrawingWithVector(vector);
    }
}

void VLDAutoConnector::snapConnectorEnds() {
    // The ends must be snapped first, or the dimension would measure and sit on their former
    // positions.
    VLDConnector::snapConnectorEnds();
    rebuildAutoDimension(true);
}

void VLDAutoConnector::setGraphicDocument(GraphicDocument* document) {
    VLDConnector::setGraphicDocument(document);
    // Comes after the base call because follow reads the view, controller and layer from the
    // graphic. If one is missing, the dimension is left as it was.
    if (!scale.follow(*this))
        return;
    if (bezPath()->elementCount() >= 2)
        rebuildAutoDimension(true);
}

void VLDAutoConnector::setGraphicLayer(GraphicLayer* layer) {
    VLDConnector::setGraphicLayer(layer);
    // Moves the observation to the new layer. Without a document it is left to setGraphicDocument.
    if (graphicDocument())
        scale.follow(*this);
}

void VLDAutoConnector::notifyGraphicScaleChanged() {
    if (!shownForScaleChange(*this))
        return;
    // The layout comes before the bounds are dropped, so bounds computed afterwards are based on
    // the new text.
    rebuildAutoDimension(true);
    invalidateBounds();
    VLDGraphic::notifyGraphicScaleChanged();
}

// Builds the path on first use after a change. The answer is the cached object itself, refilled in
// place later, so a caller who wants a lasting or altered path needs a copy.
Ref<BezierPath> VLDAutoConnector::bezPathForDrawing() const {
    const Ref<BezierPath>& drawing = cachedBezPathForDrawing();
    if (bezPathForDrawingValid())
        return drawing;
    buildAutoGapPath(*drawing, *bezPath(), dimension());
    const_cast<VLDAutoConnector&>(*this).setBezPathForDrawingValid(true);
    return drawing;
}

// The dimension owns the arrow when there is one. The setter makes the same choice, so a value set
// is read back from the same place.
Ref<const VLDArrow> VLDAutoConnector::arrow() const {
    const VLDDimension* own = dimension();
    return own ? own->dimensionArrow() : VLDConnector::arrow();
}

void VLDAutoConnector::setArrow(Ref<const VLDArrow> value) {
    if (VLDDimension* own = dimension())
        own->setDimensionArrow(std::move(value));
    else
        VLDConnector::setArrow(std::move(value));
}

// Unlike the arrow, the style belongs to the dimension only while the annotation is in use. Getter
// and setter must share this test; when use is switched on or off, the answer changes to the style
// stored in the other place.
Ref<const VLDGraphicStyle> VLDAutoConnector::graphicStyle() const {
    const VLDDimension* own = dimension();
    return own && own->annotationInUse() ? own->dimensionLineStyle() : VLDConnector::graphicStyle();
}

void VLDAutoConnector::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    VLDDimension* own = dimension();
    if (own && own->annotationInUse())
        own->setDimensionLineStyle(std::move(value));
    else
        VLDConnector::setGraphicStyle(std::move(value));
}

std::vector<Ref<VLDGraphic>> VLDAutoConnector::convertToClass(std::string_view className) const {
    return convertAuto<VLDAutoConnector, VLDConnector>(*this, className);
}

void VLDAutoConnector::loadPropertyListRepresentation(const PlistValue& list) {
    VLDConnector::loadPropertyListRepresentation(list);
    // Loading may leave no annotation or one that is not a dimension; a fresh default then
    // restores what the constructor set up.
    if (!dimension())
        setAnnotation(newDimension());
    // The cached drawing path may still show the path from before loading.
    setBezPathForDrawingValid(false);
}

// VLDAutoLine

VLDAutoLine::VLDAutoLine() {
    setAnnotation(newDimension());
}

VLDAutoLine::~VLDAutoLine() {
    scale.stop();
}

Ref<VLDGraphic> VLDAutoLine::makeGraphicOfSameClass() const {
    return platform::make<VLDAutoLine>();
}

std::string VLDAutoLine::typeNameForMenu() {
    return localizedAppString("Auto Line");
}

// Makes a stand-alone sample line from (0, 25) to (90, 0), with its stroke on and its fill off, to
// carry properties without belonging to a document.
Ref<VLDAutoLine> VLDAutoLine::propertyHolderAutoLine() {
    const Ref<VLDAutoLine> holder = platform::make<VLDAutoLine>();
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo({0, 25});
    line->lineTo({90, 0});
    holder->setBezPath(line);
    holder->loadNullProperties();
    // Taken after loadNullProperties so that the two switches below are applied on top of the
    // loaded style. The edits go to a mutable copy, and the line receives a new constant style
    // made from it.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*holder->graphicStyle());
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    holder->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    return holder;
}

VLDDimension* VLDAutoLine::dimension() const {
    return dynamic_cast<VLDDimension*>(annotation().get());
}

bool VLDAutoLine::supportsDimensionReport(std::int32_t code) const {
    return autoDimensionSupportsReport(code);
}

std::vector<VLDReportInfo> VLDAutoLine::dimensionReportInfos(std::int32_t reportCode) const {
    if (bezPath()->elementCount() < 2)
        return {};
    // Measured between the line's screen points, where the connector uses its first and second
    // point.
    return autoDimensionReport(screenPointAtIndex(0), screenPointAtIndex(1), reportCode);
}

void VLDAutoLine::rebuildAutoDimension(bool ownModification) {
    rebuildFor(*this, ownModification);
}

void VLDAutoLine::didChange() {
    VLDLine::didChange();
    rebuildAutoDimension(false);
}

void VLDAutoLine::createWithPoint(Point point, VLDMouseTrail& trail) {
    VLDLine::createWithPoint(point, trail);
    rebuildAutoDimension(false);
}

bool VLDAutoLine::createWithEvent(const platform::Event& event, GraphicView& view) {
    // As for the connector, the graphic must outlive the base call for the steps after it.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    const bool made = VLDLine::createWithEvent(event, view);
    rebuildAutoDimension(false);
    invalidateBounds();
    return made;
}

void VLDAutoLine::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    VLDLine::movePointAtIndex(index, vector, modifierFlags);
    rebuildAutoDimension(false);
}

void VLDAutoLine::moveBoundsWithVector(Point vector) {
    // The flag has to be saved before the base moves the line, for the same reason as in the
    // connector.
    const bool wasValid = bezPathForDrawingValid();
    VLDLine::moveBoundsWithVector(vector);
    if (wasValid) {
        setBezPathForDrawingValid(true);
        moveBezPathForDrawingWithVector(vector);
    }
}

void VLDAutoLine::setGraphicDocument(GraphicDocument* document) {
    VLDLine::setGraphicDocument(document);
    if (!scale.follow(*this))
        return;
    // Checked here as well as in rebuildFor, because that helper drops the cached drawing path
    // even for a path too short to lay out.
    if (bezPath()->elementCount() >= 2)
        rebuildAutoDimension(true);
}

void VLDAutoLine::setGraphicLayer(GraphicLayer* layer) {
    VLDLine::setGraphicLayer(layer);
    if (graphicDocument())
        scale.follow(*this);
}

void VLDAutoLine::notifyGraphicScaleChanged() {
    if (!shownForScaleChange(*this))
        return;
    rebuildAutoDimension(true);
    invalidateBounds();
    VLDGraphic::notifyGraphicScaleChanged();
}

Ref<BezierPath> VLDAutoLine::bezPathForDrawing() const {
    const Ref<BezierPath>& drawing = cachedBezPathForDrawing();
    if (bezPathForDrawingValid())
        return drawing;
    // The gap follows the dimension's current text rectangle, so a change to the text shows only
    // after the valid flag has been cleared.
    buildAutoGapPath(*drawing, *bezPath(), dimension());
    const_cast<VLDAutoLine&>(*this).setBezPathForDrawingValid(true);
    return drawing;
}

Ref<const VLDArrow> VLDAutoLine::arrow() const {
    const VLDDimension* own = dimension();
    return own ? own->dimensionArrow() : VLDLine::arrow();
}

void VLDAutoLine::setArrow(Ref<const VLDArrow> value) {
    if (VLDDimension* own = dimension())
        own->setDimensionArrow(std::move(value));
}

std::vector<Ref<VLDGraphic>> VLDAutoLine::convertToClass(std::string_view className) const {
    return convertAuto<VLDAutoLine, VLDLine>(*this, className);
}

std::vector<Ref<VLDGraphic>> VLDAutoLine::cutWithKnife(const PathKnifeCut& knife) const {
    return cutToHeadClass(kClassName, kClassName, knife);
}

void VLDAutoLine::loadPropertyListRepresentation(const PlistValue& list) {
    VLDLine::loadPropertyListRepresentation(list);
    // Only a missing or different kind of annotation is replaced; a dimension that was loaded
    // keeps its settings.
    if (!dimension())
        setAnnotation(newDimension());
    setBezPathForDrawingValid(false);
}
