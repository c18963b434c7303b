/*
 * Keeps an axis-aligned rectangle as one defining rect and derives its closed path, bounds, hit
 * areas, flips and conversions from that rect. Knob resizes, reversals, quarter turns and overlaid
 * bounds end in the virtual bezCreateWithRect, so a derived shape redraws its own outline, and
 * here that call also stores the rect as valid and seeds the hidden-bounds cache. A general
 * transform alters the path and marks the rect invalid; the next generation of hidden bounds
 * measures the path and adopts the result. Edits therefore read hiddenBounds first and rebuild
 * from what they read.
 */
#include "shapes/VLDRectangle.h"

#include "model/KnobGeometry.h"
#include "shapes/TapeReadoutStates.h"

#include "shapes/PathClassNames.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "model/GraphicController.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <algorithm>
#include <initializer_list>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Written by naturalProperties and currentNaturalProperties and read back by overlayProperties, so
// the three must share one spelling.
constexpr std::string_view kBoundsKey = "Bounds";
// Flip specs up to this one are accepted without a pattern or gradient.
constexpr std::int32_t kLastAcceptedFlipSpec = 5;
// The corner radius of a radius or rounded rectangle converted from a plain one.
constexpr double kConvertedCornerRadius = 20;
// A creation counts once width and height together pass this many distinct distances.
constexpr double kCreateDistinctFactor = 4;

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

VLDRectangle::VLDRectangle(Ref<const VLDGraphicStyle> style, Ref<const VLDDashPattern> dashPattern,
                           Ref<const VLDArrow> arrow)
    : VLDPolygon(std::move(style), std::move(dashPattern), std::move(arrow)) {}

// A derived shape has to override this, or it would get a plain rectangle here.
Ref<VLDGraphic> VLDRectangle::makeGraphicOfSameClass() const {
    return platform::make<VLDRectangle>();
}

std::string VLDRectangle::typeNameForMenu() {
    return localizedAppString("Rectangle");
}

Ref<VLDGraphic> VLDRectangle::copy() const {
    const Ref<VLDGraphic> copied = VLDPolygon::copy();
    if (auto* rectangle = dynamic_cast<VLDRectangle*>(copied.get())) {
        // An invalid rect is not passed on: the copy gets an empty one with the flag off, and so
        // measures its own path when its hidden bounds are first generated.
        rectangle->defining = definingValid ? defining : Rect{};
        rectangle->definingValid = definingValid;
    }
    return copied;
}

// The sample exists before its rect is worked out because sampleRect takes the graphic itself as
// an input.
Ref<VLDGraphic> VLDRectangle::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDRectangle> sample = platform::make<VLDRectangle>();
    sample->bezCreateWithRect(sampleRect(*sample, bounds, {100, 60}));
    return sample;
}

Ref<VLDRectangle> VLDRectangle::genericRectangle() {
    const Ref<VLDRectangle> carrier = platform::make<VLDRectangle>();
    // The style held by a graphic is const, so the two switches are changed on a mutable one and a
    // new const style is made from it.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*carrier->graphicStyle());
    style->setDrawsFill(false);
    style->setDrawsLine(false);
    carrier->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    carrier->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    carrier->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    return carrier;
}

// Defining rect

void VLDRectangle::setValidDefiningRect(const Rect& rect) {
    defining = rect;
    definingValid = true;
    // The outline was just rebuilt in rect: the hidden bounds are rect, the others follow on demand.
    invalidateBounds();
    // Has to come after the invalidation, which would otherwise discard this entry along with the
    // rest.
    cacheHiddenBounds(rect);
}

// Lists the corners from the origin along the top edge and round, leaving the outline open:
// setClosedOutline decides the direction and adds the closing edge. The defining rect is
// untouched, so a caller must set it too.
void VLDRectangle::loadRectanglePath(const Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    const Ref<BezierPath> outline = BezierPath::path();
    // The move, three lines, the close and the move after it: grown one by one, the list would take room
    // for eight.
    constexpr int kOutlineElements = 6;
    outline->reserve(kOutlineElements);
    outline->moveTo({x, y});
    outline->lineTo({x + w, y});
    outline->lineTo({x + w, y + h});
    outline->lineTo({x, y + h});
    setClosedOutline(outline);
}

// Reversal happens on the open outline and closing comes last in both directions. For a plain
// rectangle the forward path starts at (x, y) and ends at (x, y + h); the reversed one starts at
// (x, y + h) and ends at (x, y), and closePath then supplies the same left edge.
void VLDRectangle::setClosedOutline(const Ref<BezierPath>& outline) {
    if (reversedPath()) {
        const Ref<BezierPath> reversed = outline->reversedPath();
        reversed->closePath();
        setBezPath(reversed);
    } else {
        outline->closePath();
        setBezPath(outline);
    }
}

// The path goes in first; setValidDefiningRect then resets the bounds caches, so they describe the
// new outline and not the one it replaced.
void VLDRectangle::bezCreateWithRect(const Rect& rect) {
    loadRectanglePath(rect);
    setValidDefiningRect(rect);
}

// After a transform this straightens the shape: hiddenBounds measures the changed path, and the
// rebuild fills that box with an upright outline. A 100 by 60 rectangle whose path was stretched
// to twice its width is rebuilt as 200 by 60.
void VLDRectangle::bezCreate() {
    bezCreateWithRect(hiddenBounds());
}

void VLDRectangle::moveBoundsWithVector(Point vector) {
    // The rect moves by the same vector as the path, so a valid rect stays valid without a
    // rebuild. Shifting an invalid one has no lasting effect, since generateHiddenBounds
    // overwrites it.
    defining.origin = defining.origin + vector;
    VLDPolygon::moveBoundsWithVector(vector);
}

void VLDRectangle::transformGraphic(const VLDAffineTrans& transform) {
    // After a general transform the path, not the rect, is the truth until the next rebuild.
    definingValid = false;
    VLDPolygon::transformGraphic(transform);
}

// Bounds

Rect VLDRectangle::generateHiddenBounds() const {
    // A valid rect answers without looking at the path.
    if (definingValid) {
        cacheHiddenBounds(defining);
        return defining;
    }
    // The measured box becomes the valid defining rect, so the path is measured once after a
    // transform and later calls take the short way above. This is why both fields are mutable.
    const Rect rect = VLDPolygon::generateHiddenBounds();
    defining = rect;
    definingValid = true;
    return rect;
}

Rect VLDRectangle::generateVisibleBounds() const {
    if (brushIsOn() || exactBoundsRequired())
        return VLDPolygon::generateVisibleBounds();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Half the stroke lies outside the outline, so a line width of 3 turns a 100 by 60 rect into
    // 103 by 63. Without a style or a drawn line nothing is added.
    const double h = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    // Square corners make the stroke's reach exact for every join.
    const Rect rect = platform::insetRect(hiddenBounds(), -h, -h);
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDRectangle::generateSelectedBounds() const {
    if (brushIsOn() || exactBoundsRequired())
        return VLDPolygon::generateSelectedBounds();
    const GraphicController* controller = graphicController();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double halfLine = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    // The larger reach wins, they are not added: with half handles of 4 and a line width of 3 the
    // margin is 4, with a line width of 12 it is 6. Without a controller only the line counts.
    const double k = std::max(controller ? controller->graphicHalfHandleBoundsWidth() : 0, halfLine);
    const Rect rect = platform::insetRect(hiddenBounds(), -k, -k);
    cacheSelectedBounds(rect);
    return rect;
}

// Knobs

void VLDRectangle::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
}

// Works on a copy of the hidden bounds, which resizeBounds changes according to knob, vector and
// modifiers; the outline is then rebuilt from the result. The returned knob is the one
// resizeBounds reports, which need not be the one passed in.
std::int64_t VLDRectangle::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    Rect rect = hiddenBounds();
    const std::int64_t next = resizeBounds(&rect, knob, vector, modifierFlags);
    bezCreateWithRect(rect);
    // Sent after the rebuild so that whoever is notified finds the new outline. bezCreateWithRect
    // itself stays silent.
    didChange();
    return next;
}

bool VLDRectangle::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const {
    return rectBoundsEditKnob(knob, nodes, conflict);
}

void VLDRectangle::checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) {
    // The line is only switched on here; flags without Command leave the setting as it was.
    if (modifierFlags & platform::kCommandKeyFlag)
        setShowKnobTrackingLine(true);
}

void VLDRectangle::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    const std::uint32_t tag = graphicTag();
    // One node carrying this graphic's tag is enough to stop, so repeated calls with the same list
    // do not add the rectangle's nodes twice.
    if (std::any_of(nodes->begin(), nodes->end(),
                    [tag](const VLDNode& n) { return n.graphicTagNode == tag; }))
        return;
    rectSelectNodes(nodes, rect);
}

// Hit testing

bool VLDRectangle::graphicHitPoint(Point point, double tolerance) const {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Half the thickness of the band that counts as a hit. With a line width of 4 and a tolerance
    // of 3 it is 5, so a rect from 0 to 100 is hit from -5 to 5 and from 95 to 105 across its
    // width. With no line drawn it is half the tolerance, 1.5.
    const double t = style && style->drawsLine() ? style->lineWidth() / 2 + tolerance : tolerance / 2;
    const Rect bounds = hiddenBounds();
    if (!platform::pointInRect(point, platform::insetRect(bounds, -t, -t)))
        return false;
    if (graphicIsOpaque())
        return true;
    // Outside the inner rect the point lies on the band along the outline.
    if (!platform::pointInRect(point, platform::insetRect(bounds, t, t)))
        return true;
    // Inside a shape that is not opaque only the contained text can be hit. Text that is itself a
    // path is tested with the tolerance, other text by its own point test.
    if (const VLDGraphic* text = textContained()) {
        if (const auto* path = dynamic_cast<const VLDBezier*>(text))
            return path->graphicHitPoint(point, tolerance);
        return text->graphicIsUnderPoint(point);
    }
    return false;
}

// Tests run from cheap to costly: the box, the knobs, the text, then the distance to the real
// outline, which matters for shapes whose corners differ from the rect's.
bool VLDRectangle::outlineHitPoint(Point point, double tolerance) const {
    if (!platform::pointInRect(point, platform::insetRect(visibleBounds(), -tolerance, -tolerance)))
        return false;
    if (selected() && knobUnderPoint(point) != kNoKnob)
        return true;
    if (const VLDGraphic* text = textContained()) {
        const auto* path = dynamic_cast<const VLDBezier*>(text);
        if (path ? path->graphicHitPoint(point, tolerance) : text->graphicIsUnderPoint(point))
            return true;
    }
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Unlike graphicHitPoint, this keeps the full tolerance when no line is drawn: a tolerance of
    // 3 reaches 3 without a line and 5 with a line width of 4.
    const double reach = tolerance + (style && style->drawsLine() ? style->lineWidth() / 2 : 0);
    if (nearestDistanceToPoint(point) <= reach)
        return true;
    // The inside is asked of the shape through containsPoint and not of the rect, so a corner cut
    // away from the outline does not count as inside.
    return graphicIsOpaque() && containsPoint(point);
}

double VLDRectangle::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                           const VLDGraphic* callingGraphic) const {
    return boundsBestDistanceFromPoint(p, found, watchBox, callingGraphic);
}

// Reversal and flips

Ref<VLDGraphic> VLDRectangle::reversePath() {
    const VLDArrow& heads = *arrow();
    // Equal ends, both on or both off, look the same after a swap, so a new arrow is made only
    // when exactly one end has a head.
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        setArrow(VLDArrow::withArrow(*swapped));
    }
    // The flag must change before bezCreate, because setClosedOutline reads it to choose the
    // direction of the new path.
    setReversedPath(!reversedPath());
    bezCreate();
    return Ref<VLDGraphic>::retaining(this);
}

bool VLDRectangle::acceptsFlipWithFlipSpec(std::int32_t flipSpec) const {
    // With a pattern or gradient every spec is accepted, even one outside the range below.
    if (patternIsOn() || gradientFillIsOn())
        return true;
    return flipSpec >= kFlipHorizontal && flipSpec <= kLastAcceptedFlipSpec;
}

void VLDRectangle::flipPatternWithFlipSpec(std::int32_t flipSpec) {
    if (patternIsOn())
        setGraphicPattern(graphicPattern()->flipWithFlipSpec(flipSpec));
}

// Changes this graphic in place and returns it. Mirrors and the half turn leave the outline alone,
// since the rect maps onto itself, and affect just the pattern and gradient; quarter turns also
// rebuild the outline. An unknown spec sets no gradient turn but is still handed to the pattern.
Ref<VLDGraphic> VLDRectangle::flipWithFlipSpec(std::int32_t flipSpec) {
    std::optional<platform::AffineTransform> gradientTurn;
    switch (flipSpec) {
    case kFlipHorizontal:
        gradientTurn = platform::AffineTransform::scaling(-1, 1);
        break;
    case kFlipVertical:
        gradientTurn = platform::AffineTransform::scaling(1, -1);
        break;
    case kFlipBoth:
        gradientTurn = platform::AffineTransform::scaling(-1, -1);
        break;
    case kFlipPlus90:
    case kFlipMinus90: {
        const Rect r = hiddenBounds();
        const double cx = r.origin.x + r.size.width / 2, cy = r.origin.y + r.size.height / 2;
        // Swaps the sides about the fixed centre. A rect at (10, 20) sized 100 by 60 has its
        // centre at (60, 50), so the new one starts at (60 - 30, 50 - 50) = (30, 0) and is 60 by
        // 100. Both directions give the same rect and differ only in the turn of the gradient.
        bezCreateWithRect(
            platform::makeRect(cx - r.size.height / 2, cy - r.size.width / 2, r.size.height, r.size.width));
        gradientTurn = platform::AffineTransform::rotationByDegrees(flipSpec == kFlipPlus90 ? 90 : -90);
        break;
    }
    default:
        break;
    }
    flipPatternWithFlipSpec(flipSpec);
    if (gradientTurn && gradientFillIsOn())
        setGradientFill(gradientFill()->applyTransform(*gradientTurn));
    return Ref<VLDGraphic>::retaining(this);
}

std::string_view VLDRectangle::conversionClassForRotation() const {
    return pathclass::kRotatedRect;
}

// Conversions

bool VLDRectangle::acceptsConvertToClass(std::string_view target) const {
    // className is virtual, so a derived shape refuses its own class here but may still be turned
    // into a plain rectangle.
    if (target == className())
        return false;
    if (VLDPolygon::acceptsConvertToClass(target))
        return true;
    return isOneOf(target, {pathclass::kSquare, pathclass::kRectangle, pathclass::kRoundedRectangle,
                            pathclass::kRadiusRectangle, pathclass::kOval, pathclass::kRotatedRect});
}

// Returns a new graphic and leaves this one unchanged. An empty list means no conversion: the
// target is this class, or copyAsClass produced something other than what was asked for.
std::vector<Ref<VLDGraphic>> VLDRectangle::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    const bool rectangular =
        isOneOf(target, {pathclass::kSquare, pathclass::kRectangle, pathclass::kRoundedRectangle,
                         pathclass::kRadiusRectangle, pathclass::kOval});
    if (!rectangular && target != pathclass::kRotatedRect)
        return VLDPolygon::convertToClass(target);
    const Ref<VLDBezier> made = copyAsClass(target);
    if (made->className() != target)
        return {};
    made->setGraphicDocument(graphicDocument());
    const Rect bounds = hiddenBounds();
    if (auto* rotated = dynamic_cast<VLDRotatedRect*>(made.get())) {
        // A rotated rect is described by width, height and centre, so these are set before its own
        // bezCreate builds the path from them.
        rotated->setWidthRotatedRect(bounds.size.width);
        rotated->setHeightRotatedRect(bounds.size.height);
        rotated->setCenterRotatedRect(nativeCenterGraphic());
        rotated->bezCreate();
    } else {
        // Must precede the build, since the outline is drawn from the radii set here.
        prepareConvertedShape(*made);
        made->bezCreateWithRect(bounds);
    }
    made->invalidateBounds();
    return {made};
}

void VLDRectangle::prepareConvertedShape(VLDBezier& made) const {
    // Other classes pass through unchanged. The radius is stored as it is even if it does not fit:
    // on a side 30 long two radii of 20 make 40, and the drawing scales them down while the stored
    // values stay 20.
    if (auto* rounded = dynamic_cast<VLDRadiusRectangle*>(&made))
        for (int c = 0; c < VLDRadiusRectangle::kCornerCount; ++c)
            rounded->setRadius(kConvertedCornerRadius, c);
}

std::vector<Ref<VLDGraphic>> VLDRectangle::filletWithRadius(double radius, std::int32_t type, bool) {
    const Ref<VLDBezier> made =
        copyAsClass(type == 0 ? pathclass::kRoundedRectangle : pathclass::kBiOctagonRect);
    // Both possible classes are handled as rounded rectangles; if the copy is not one, the fillet
    // yields an empty list. The radius is set before the build because the outline depends on it.
    auto* rounded = dynamic_cast<VLDRoundedRectangle*>(made.get());
    if (!rounded)
        return {};
    rounded->setCornerRadius(radius);
    rounded->bezCreateWithRect(hiddenBounds());
    rounded->setGraphicDocument(graphicDocument());
    return {made};
}

bool VLDRectangle::acceptsConvertToFilledShape() const {
    // Arrowheads or a dash pattern rule the conversion out, and so does having no drawn line,
    // since then there is no stroke to turn into a shape.
    const Ref<const VLDDashPattern>& dashes = dashPattern();
    if (arrow()->arrowIsOn() || (dashes && dashes->dash()))
        return false;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    return style && style->drawsLine();
}

// Natural size

PlistValue VLDRectangle::naturalProperties() const {
    Rect natural = hiddenBounds();
    const double side = std::min(natural.size.width, natural.size.height);
    // The origin stays, so the longer side shrinks towards it: (10, 20) with 100 by 60 becomes
    // (10, 20) with 60 by 60.
    natural.size = {side, side};
    PlistValue properties = PlistValue::dictionary();
    properties.mutableDictionary()->set(
        platform::PlistKey::constant(kBoundsKey),
        PlistValue::string(rectStringWithPrecision(numberStringPrecision(), natural)));
    return properties;
}

// Uses the same key and number format as naturalProperties, so overlayProperties can apply either
// result and restore the present rect.
PlistValue VLDRectangle::currentNaturalProperties() const {
    PlistValue properties = PlistValue::dictionary();
    properties.mutableDictionary()->set(
        std::string(kBoundsKey),
        PlistValue::string(rectStringWithPrecision(numberStringPrecision(), hiddenBounds())));
    return properties;
}

void VLDRectangle::overlayProperties(const PlistValue& properties) {
    VLDPolygon::overlayProperties(properties);
    // Properties without a bounds string change nothing beyond what the base class applied, and
    // the outline is not rebuilt.
    const std::string* bounds = properties[kBoundsKey].asString();
    if (!bounds)
        return;
    invalidateBounds();
    Rect rect;
    vld_stored::readRepairedRect(*bounds, &rect);
    setHiddenBounds(rect);
    setHiddenBoundsValid(true);
    // The virtual rebuild brings the path into line with the bounds just set, in the outline of
    // the actual class.
    bezCreateWithRect(rect);
}

// Snapping

// The base graphic's corners and centre, which the path's own points would replace.
Point VLDRectangle::guideLinePointWithIndex(std::int64_t index) const {
    return VLDSnapTarget::guideLinePointWithIndex(index);
}

std::int32_t VLDRectangle::snapFoundWithIndex(std::int64_t index) const {
    return VLDSnapTarget::snapFoundWithIndex(index);
}

void VLDRectangle::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    // An index past the four edges reads as the top edge.
    boundsSnappingLineAtIndex(index < 4 ? index : 0, a, b);
}

Point VLDRectangle::snappingPointAtIndex(std::size_t index) const {
    return boxSnappingPoint(hiddenBounds(), index);
}

void VLDRectangle::tapePoint(TapeQuery& query) const {
    callTapePoint(query, hiddenBounds());
}

std::int32_t VLDRectangle::prepareEditingCursorTapePoint(Point, TapeMarkInfo* markInfo) const {
    if (markInfo) {
        // Clears the slots first, so those after width and height hold 0 and nothing from an
        // earlier query. A null markInfo is allowed; the returned state is the same.
        markInfo->fill(0);
        const Rect r = hiddenBounds();
        (*markInfo)[0] = r.size.width;
        (*markInfo)[1] = r.size.height;
    }
    return kTapeStateWidthAndHeight;
}

// Outline figure

VLDOutlineFigure VLDRectangle::rectFigure() const {
    const Rect r = hiddenBounds();
    VLDOutlineFigure figure;
    figure.kind = VLDOutlineFigure::Kind::rect;
    figure.origin = r.origin;
    figure.size = r.size;
    return figure;
}

VLDOutlineFigure VLDRectangle::polygonFigure() const {
    // Starts from the path figure and changes only its kind and vertices, so whatever else
    // pathFigure filled in is kept.
    VLDOutlineFigure figure = pathFigure();
    if (arrow()->arrowIsOn())
        return figure;
    figure.kind = VLDOutlineFigure::Kind::polygon;
    figure.vertices = bezPath();
    return figure;
}

VLDOutlineFigure VLDRectangle::outlineFigure() const {
    return arrow()->arrowIsOn() ? pathFigure() : rectFigure();
}

bool VLDRectangle::lastTwoPointsDistinct() const {
    // Width and height are summed, so a long flat drag counts too. With a distinct distance of 2
    // the sum must exceed 8: 9 by 0 passes, while 4 by 4 gives exactly 8 and does not.
    const Rect r = hiddenBounds();
    return r.size.width + r.size.height > kCreateDistinctFactor * distinctDistance();
}
