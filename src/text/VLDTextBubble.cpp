/*
 * Gives a text area an outline with a tip on one edge, and derives the outline, the drag handles,
 * the stored form and the conversion to a plain path from one set of tip values. Two position
 * fractions pick the edge, and the tip's length and base are shares of the box's mean side, so
 * they grow with the box. The outline is cached in the unturned box's coordinates, and the
 * rotation is put on copies for drawing or on the converted group. Code that changes a tip value
 * has to drop the cached outline, and after a change of position also derive the edge again,
 * before any geometry is read.
 */
#include "text/VLDTextBubble.h"
#include "text/VLDTextAreaTurn.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicView.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "text/TextBubbleDefaultsHooks.h"
#include "text/VLDCloudTextBubble.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDShoutTextBubble.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <span>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The flank controls sit at these shares of the tip's length and half base; the bend tilts them by this
// factor of its tangent. Kept as stored drawings were drawn with them, not as exact thirds.
constexpr double kNearShare = 0.3333;
constexpr double kFarShare = 0.6666;
constexpr double kBendFactor = 1.6;

// Stored values are brought into these ranges, so a damaged file cannot make an outline grow without
// bound, and the repair is counted; the drags keep the values well inside them. An infinite number is
// taken as none, as these readers always took it.
constexpr double kMaxLengthFract = 20;
// A share of the box's mean side: for a 200 by 100 box that side is 150, so the base may be 150
// wide and, by the limit above, the tip 3000 long.
constexpr double kMaxBaseWidthFract = 1;
constexpr double kMaxAngleDegrees = 360;
// A plain length in the box's units, unlike the shares above; it does not grow with the box.
constexpr double kMaxRadius = 10000;

Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point times(double s, Point a) {
    return {s * a.x, s * a.y};
}

} // namespace

// Adds two cubic curves, base to tip and tip to base. The path must already stand at shape.first,
// because the first curve starts at the current point and shape.first is not read here.
void appendTextBubbleTip(BezierPath& path, const TextBubbleTipShape& shape) {
    const Point u{std::cos(shape.direction), std::sin(shape.direction)};
    const Point v{std::cos(shape.direction - std::numbers::pi / 2),
                  std::sin(shape.direction - std::numbers::pi / 2)};
    // The bend moves both flanks' controls the same way while the tip and the base ends stay. With
    // a tangent of 0.25 the bend is 0.4, so k1 is 0.6 and k2 is 1.4: one flank draws in as the
    // other swells. Without a bend both are 1 and the flanks mirror each other.
    const double bend = kBendFactor * std::tan(shape.bendRadians);
    const double k1 = 1 - bend;
    const double k2 = 1 + bend;
    const double half = shape.baseWidth / 2;
    const double length = shape.length;
    const Point c = shape.center;
    const Point tip = plus(c, times(length, u));
    // For an unbent tip 30 long and 18 wide, standing square to its edge, the controls lie about
    // 10 out and 6 aside, then 20 out and 3 aside. That is on the line from base to tip, so the
    // flank is practically straight.
    path.curveTo(tip, plus(plus(c, times(kNearShare * length, u)), times(kFarShare * half * k1, v)),
                 plus(plus(c, times(kFarShare * length, u)), times(kNearShare * half * k1, v)));
    // This flank runs back from the tip, so the far control comes first, and the sideways shares
    // are negative to put it on the other side of the axis.
    path.curveTo(shape.second, plus(plus(c, times(kFarShare * length, u)), times(-kNearShare * half * k2, v)),
                 plus(plus(c, times(kNearShare * length, u)), times(-kFarShare * half * k2, v)));
}

// The seven parameters' stored form.
struct TextBubbleStoredForm {
    // Writing and reading both go through this one table, so a key or range changed here changes
    // for both.
    static std::span<const VLDStoredField<TextBubbleTip>> fields() {
        using Field = VLDStoredField<TextBubbleTip>;
        // Static because the returned span points into the table; a local one would be gone when
        // the caller reads it.
        static constexpr Field table[] = {
            Field::real("PositionAcrossFract", &TextBubbleTip::positionAcrossFractTip)
                .inRange(0, 1, VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
            // The down fraction's key reads "FractDown", as drawings have always stored it.
            Field::real("PositionFractDown", &TextBubbleTip::positionDownFractTip)
                .inRange(0, 1, VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
            Field::real("BaseWidthFract", &TextBubbleTip::baseWidthFractTip)
                .inRange(0, kMaxBaseWidthFract, VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
            Field::real("LengthFractTip", &TextBubbleTip::lengthFractTip)
                .inRange(0, kMaxLengthFract, VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
            Field::real("AngleFromNormal", &TextBubbleTip::angleFromNormalDegreesTip)
                .inRange(-kMaxAngleDegrees, kMaxAngleDegrees, VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
            Field::real("AngleBendDegrees", &TextBubbleTip::angleBendDegreesTip)
                .inRange(-VLDTextBubble::kMaxBendDegrees, VLDTextBubble::kMaxBendDegrees,
                         VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
            Field::real("RadiusTextBubble", &TextBubbleTip::radiusTextBubble)
                .inRange(0, kMaxRadius, VLDOutOfRange::repaired)
                .infiniteAsNoNumber(),
        };
        return table;
    }
};

// Must have run before a bubble is looked up by its class name. Later calls do nothing, and a
// concurrent call waits until the first has finished registering.
void registerTextBubbleClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDRectangleTextBubble>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDRoundedTextBubble>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDOvalTextBubble>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDShoutTextBubble>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDCloudTextBubble>();
    });
}

// Derives the edge from the initial tip values, so the two agree even if no property list is
// loaded afterwards.
VLDTextBubble::VLDTextBubble() : textBubblePath(BezierPath::path()), bendArc(BezierPath::path()) {
    updateEdgeForTip();
}

VLDTextBubble::~VLDTextBubble() = default;

// Without hooks the result is an empty value, which the caller tells from real defaults by testing
// for a dictionary.
PlistValue VLDTextBubble::defaultTxtBubbleProperties() {
    const TextBubbleDefaultsHooks* hooks = textBubbleDefaultsHooks();
    return hooks ? hooks->defaultTxtBubbleProperties() : PlistValue();
}

Ref<VLDTextBubble> VLDTextBubble::defaultGraphicWithBounds(std::string_view kind, const Rect& bounds) {
    registerTextBubbleClasses();
    Ref<VLDTextBubble> bubble =
        platform::refCast<VLDTextBubble>(VLDArchiveClassRegistry::newObjectOfGraphicClass(kind));
    // A kind that yields no bubble ends here with null, so callers have to test the result.
    if (!bubble)
        return nullptr;
    const PlistValue defaults = defaultTxtBubbleProperties();
    if (defaults.isDictionary())
        bubble->loadPropertyListRepresentation(defaults);
    Rect box = bounds;
    // The width alone decides: a box 0 wide and 50 high gets both default sizes at its own origin,
    // while a box 80 wide keeps the height it came with.
    if (bounds.size.width == 0)
        box.size = {kDefaultWidth, kDefaultHeight};
    // Set after the defaults are loaded, so the requested box replaces whatever bounds the bubble
    // has by then.
    bubble->setHiddenBounds(box);
    bubble->setVisibleBoundsValid(false);
    bubble->setSelectedBoundsValid(false);
    bubble->invalidateBubblePath();
    return bubble;
}

void VLDTextBubble::copyBubbleValues(VLDTextBubble& copied) const {
    copied.setPositionAcrossFractTip(positionAcrossFractTip());
    copied.setPositionDownFractTip(positionDownFractTip());
    copied.setBaseWidthFractTip(baseWidthFractTip());
    copied.setLengthFractTip(lengthFractTip());
    copied.setAngleFromNormalDegreesTip(angleFromNormalDegreesTip());
    copied.setAngleBendDegreesTip(angleBendDegreesTip());
    copied.setRadiusTextBubble(radiusTextBubble());
    // The edge is not copied but derived, which needs both position fractions in place first.
    copied.updateEdgeForTip();
    copied.invalidateBubblePath();
}

Ref<VLDGraphic> VLDTextBubble::copy() const {
    Ref<VLDGraphic> copied = VLDTextArea::copy();
    // The cast is unchecked: it relies on the base class making the copy as a bubble, not as a
    // plain text area.
    copyBubbleValues(static_cast<VLDTextBubble&>(*copied));
    return copied;
}

// The base makes this copy by a separate route, so the tip values have to be added here as well as
// in copy().
Ref<VLDGraphic> VLDTextBubble::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDTextArea::copyIncludingConnections();
    copyBubbleValues(static_cast<VLDTextBubble&>(*copied));
    return copied;
}

void VLDTextBubble::loadNullProperties() {
    VLDTextArea::loadNullProperties();
    setDashPattern(VLDDashPattern::sharedDefaultDefault());
    // The changes are made on a mutable copy and set as a new style, which leaves the style object
    // held until now unchanged.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphicStyle());
    style->setDrawsLine(true);
    style->setLineCapStyle(static_cast<unsigned>(platform::LineCapStyle::round));
    style->setLineJoinStyle(static_cast<unsigned>(platform::LineJoinStyle::round));
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

// The comparisons are exact and the down fraction is tested first, so corners belong to the top or
// bottom. Across 0 with down 0 is the top, and across 0 with down 0.4 is the left. Any other
// across value with down strictly between 0 and 1 counts as the right edge, even 0.5.
void VLDTextBubble::updateEdgeForTip() {
    if (tipValues.positionDownFractTip == 0)
        edge = kEdgeTop;
    else if (tipValues.positionDownFractTip == 1)
        edge = kEdgeBottom;
    else if (tipValues.positionAcrossFractTip != 0)
        edge = kEdgeRight;
    else
        edge = kEdgeLeft;
}

// The mean of the two sides: 150 for a 200 by 100 box, where a length share of 0.4 gives a tip 60
// long.
double VLDTextBubble::referenceLength() const {
    const Rect r = hiddenBounds();
    return (r.size.width + r.size.height) / 2;
}

double VLDTextBubble::tipHeight() const {
    return tipValues.lengthFractTip * referenceLength();
}

double VLDTextBubble::tipBase() const {
    return tipValues.baseWidthFractTip * referenceLength();
}

// The outward normal where y grows downwards: the top edge lies at the smallest y, and 3π/2 has a
// sine of -1, so its tip points to smaller y.
double VLDTextBubble::edgeNormalAngle() const {
    switch (edge) {
    case kEdgeLeft:
        return std::numbers::pi;
    case kEdgeTop:
        return 3 * std::numbers::pi / 2;
    case kEdgeRight:
        return 0;
    default:
        return std::numbers::pi / 2;
    }
}

Point VLDTextBubble::baseHandlePoint() const {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (edge) {
    case kEdgeLeft:
        return {x, y + tipValues.positionDownFractTip * h};
    case kEdgeTop:
        return {x + tipValues.positionAcrossFractTip * w, y};
    case kEdgeRight:
        return {x + w, y + tipValues.positionDownFractTip * h};
    case kEdgeBottom:
        return {x + tipValues.positionAcrossFractTip * w, y + h};
    // An edge value outside the four falls back to the box's origin.
    default:
        return {x, y};
    }
}

Point VLDTextBubble::tipHandlePointWithLength(double length, double degrees) const {
    const Point base = baseHandlePoint();
    // This test relies on the bottom having the highest value of the four edges; anything above it
    // gets no tip, and the handle stays on the base point.
    if (edge > kEdgeBottom)
        return base;
    // The angle counts from the edge's normal. On the right edge, where the normal is 0, a length
    // of 60 at 30 degrees lands about 52 to the right of the base and 30 down.
    const double phi = normalizedAngle(degreesToRadians(degrees) + edgeNormalAngle());
    return {base.x + length * std::cos(phi), base.y + length * std::sin(phi)};
}

Point VLDTextBubble::tipHandlePoint() const {
    return tipHandlePointWithLength(tipHeight(), tipValues.angleFromNormalDegreesTip);
}

// Sits halfway out, turned from the tip's line by the bend: for a tip 60 long at 10 degrees with a
// bend of 15, it is 30 out at 25 degrees. A positive bend moves the flanks to the same side, so
// the handle shows which way the tip bows.
Point VLDTextBubble::bendHandlePoint() const {
    return tipHandlePointWithLength(tipHeight() / 2,
                                    tipValues.angleFromNormalDegreesTip + tipValues.angleBendDegreesTip);
}

Point VLDTextBubble::baseWidthHandlePoint() const {
    const Point base = baseHandlePoint();
    // The half handle width puts the handle just past the end of the base: a base of 40 and a half
    // handle of 3 give 23. The signs below choose the side where boxTipShape puts shape.second.
    const double d = tipBase() / 2 + graphicHalfHandleWidth();
    switch (edge) {
    case kEdgeLeft:
        return {base.x, base.y - d};
    case kEdgeTop:
        return {base.x + d, base.y};
    case kEdgeRight:
        return {base.x, base.y + d};
    case kEdgeBottom:
        return {base.x - d, base.y};
    default:
        return base;
    }
}

// Inset by the radius from the left side and from the side with the largest y: a 100 by 60 box at
// (0, 0) with radius 10 gives (10, 50).
Point VLDTextBubble::radiusHandlePoint() const {
    const Rect r = hiddenBounds();
    const double radius = tipValues.radiusTextBubble;
    return {r.origin.x + radius, r.origin.y + r.size.height - radius};
}

// Computed anew on each call, so it needs no invalidation. The reference is to a member that the
// next call overwrites; copy the transform to keep it longer.
const platform::AffineTransform& VLDTextBubble::loadBubbleTransform() const {
    const Rect r = hiddenBounds();
    const Point c{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    platform::AffineTransform t = platform::AffineTransform::translation(-c.x, -c.y);
    t.appendTransform(platform::AffineTransform::rotationByRadians(rotateRadiansText()));
    t.appendTransform(platform::AffineTransform::translation(c.x, c.y));
    combinedBubbleTrans = t;
    return combinedBubbleTrans;
}

Point VLDTextBubble::turned(Point point) const {
    return loadBubbleTransform().transformPoint(point);
}

TextBubbleTipShape VLDTextBubble::boxTipShape(Point center) const {
    TextBubbleTipShape shape;
    const double n = edgeNormalAngle();
    shape.center = center;
    shape.baseWidth = tipBase();
    shape.length = tipHeight();
    shape.direction = normalizedAngle(degreesToRadians(tipValues.angleFromNormalDegreesTip) + n);
    shape.bendRadians = degreesToRadians(tipValues.angleBendDegreesTip);
    // The base runs along the edge, whatever the tip's angle. On the right edge with the centre at
    // (200, 50) and a base of 40, first is (200, 30) and second (200, 70), so an outline that
    // meets first before second runs clockwise on screen.
    const Point along{std::cos(n - std::numbers::pi / 2), std::sin(n - std::numbers::pi / 2)};
    shape.first = plus(center, times(shape.baseWidth / 2, along));
    shape.second = plus(center, times(-shape.baseWidth / 2, along));
    return shape;
}

// Returns the cached path itself, in unturned coordinates. Callers that transform it or hand it on
// take a copy first.
Ref<BezierPath> VLDTextBubble::textBoxPath() const {
    const Rect box = hiddenBounds();
    if (textBubblePathValid && box != outlineBox) {
        // A box moved behind the outline's back (its bounds set directly) carries the outline along; a
        // resized one rebuilds it.
        if (box.size.width == outlineBox.size.width && box.size.height == outlineBox.size.height)
            translateBubbleCaches({box.origin.x - outlineBox.origin.x, box.origin.y - outlineBox.origin.y});
        else
            textBubblePathValid = false;
    }
    if (!textBubblePathValid) {
        // The same path object is emptied and refilled, so a reference taken earlier changes with
        // it.
        textBubblePath->removeAllPoints();
        buildTextBubblePath(*textBubblePath);
        // Remembers which box the outline was built for; the comparison above depends on it to
        // notice a later move or resize.
        outlineBox = box;
        textBubblePathValid = true;
        invalidateBezPathForRubberbandSelect();
    }
    return textBubblePath;
}

// The path and its recorded box must move together. If the box stayed behind, textBoxPath would
// see a difference and move the path a second time.
void VLDTextBubble::translateBubbleCaches(Point vector) const {
    const platform::AffineTransform move = platform::AffineTransform::translation(vector.x, vector.y);
    textBubblePath->transformUsing(move);
    outlineBox = platform::offsetRect(outlineBox, vector.x, vector.y);
}

Ref<BezierPath> VLDTextBubble::coreTextBoxPath() const {
    return BezierPath::pathWithRect(hiddenBounds());
}

// Includes the tip but not the rotation, since it measures the unturned outline.
Rect VLDTextBubble::coreTextBubbleRect() const {
    const Ref<BezierPath> outline = textBoxPath();
    if (!outline || outline->isEmpty())
        return {};
    return outline->bounds();
}

Ref<BezierPath> VLDTextBubble::bezPathForDrawing() const {
    // The copy keeps the turn out of the cache; otherwise each drawing would turn the outline
    // further.
    Ref<BezierPath> outline = textBoxPath()->copy();
    if (VLDTextAreaTurn(*this).isTurned())
        outline->transformUsing(loadBubbleTransform());
    return outline;
}

void VLDTextBubble::didChange() {
    // Cleared before the base call, so an outline requested while the base handles the change is
    // built afresh.
    textBubblePathValid = false;
    VLDTextArea::didChange();
}

void VLDTextBubble::moveBoundsWithVector(Point vector) {
    VLDTextArea::moveBoundsWithVector(vector);
    // A move leaves the shape as it was, so a valid outline is shifted instead of rebuilt. One
    // that is no longer valid is left for textBoxPath to build at the new place.
    if (textBubblePathValid)
        translateBubbleCaches(vector);
}

// The outline and both bounds depend on the tip. The edge is not derived again here, so a change
// of position also needs updateEdgeForTip.
void VLDTextBubble::tipChanged() {
    textBubblePathValid = false;
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
}

// ---- Conversion

bool VLDTextBubble::acceptsConvertToClass(std::string_view className) const {
    // convertToClass does not test for editing itself, so this has to be asked before converting.
    return className == VLDBezier::kClassName && !isBeingEdited();
}

// The text half of a conversion. It first takes over the bubble's attributes, then drops line,
// fill, pattern and gradient, because the outline graphic carries those and the text's box would
// otherwise paint them again.
Ref<VLDTextArea> VLDTextBubble::bareTextArea() const {
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->loadWithVLDGraphic(*this);
    text->setHiddenBounds(hiddenBounds());
    text->setVLDContentsWithAttributedString(vldContents());
    const Ref<VLDMutableGraphicStyle> bare = VLDMutableGraphicStyle::withGraphicStyle(*graphicStyle());
    bare->setDrawsLine(false);
    bare->setDrawsFill(false);
    text->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*bare));
    text->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    text->setGradientFill(VLDGradientFill::sharedDefaultDefault());
    return text;
}

std::vector<Ref<VLDGraphic>> VLDTextBubble::convertToClass(std::string_view className) const {
    if (className != VLDBezier::kClassName)
        return {};
    const Ref<VLDBezier> outline = platform::make<VLDBezier>();
    outline->loadWithVLDGraphic(*this);
    // A copy, because the cached outline is later emptied, refilled and moved in place.
    outline->setBezPath(textBoxPath()->copy());
    return groupPaths({outline, bareTextArea()});
}

std::vector<Ref<VLDGraphic>> VLDTextBubble::groupPaths(const std::vector<Ref<VLDGraphic>>& graphics) const {
    std::vector<Ref<VLDGraphic>> grouped = VLDGroup::groupPaths(graphics);
    // Relies on the grouping returning at least one graphic. If the first is not a group, the
    // result goes back without the stretch and turn below.
    auto* group = dynamic_cast<VLDGroup*>(grouped.front().get());
    if (!group)
        return grouped;
    group->setGraphicDocument(graphicDocument());
    // The stretch comes before the turn: stretching unevenly after a rotation would skew the
    // shapes.
    if (const std::optional<platform::AffineTransform> stretch = combinedTransforms()) {
        group->scaleGroupGraphics(*stretch, visibleBounds().origin, false);
        group->generateAllBounds();
    }
    // The same limit as isTurned, so a bubble drawn upright also converts upright.
    if (std::fabs(rotateRadiansText()) > VLDTextAreaTurn::kTurnedAngle) {
        VLDAffineTrans spin(loadBubbleTransform());
        spin.setPurePivotRotation(true);
        // Invalidated before the transform, while the group still covers its old area. A bubble
        // outside any view has nothing to redraw.
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*group);
        group->transformGraphicAndGradientFill(spin, true);
        group->didChange();
    }
    return grouped;
}

// One surrogate is made on first use and given the current document and outline on each call. The
// bubble owns it, so a caller's reference shows the newer outline after the next call.
VLDBezier& VLDTextBubble::fillSurrogateBezierGraphic() const {
    if (!fillSurrogate)
        fillSurrogate = platform::make<VLDBezier>();
    fillSurrogate->setGraphicDocument(graphicDocument());
    fillSurrogate->setBezPath(textBoxPath()->copy());
    return *fillSurrogate;
}

// ---- Stored form

PlistValue VLDTextBubble::propertyListRepresentation() const {
    PlistValue list = VLDTextArea::propertyListRepresentation();
    // The tip's values join the base class's entries in the same dictionary; if the base gave no
    // dictionary, its value is returned as it is.
    if (platform::PlistDictionary* dictionary = list.mutableDictionary())
        writeStoredFields(TextBubbleStoredForm::fields(), tipValues, *dictionary);
    return list;
}

void VLDTextBubble::loadPropertyListRepresentation(const PlistValue& list) {
    VLDTextArea::loadPropertyListRepresentation(list);
    // The values go straight into tipValues without the setters, so the edge, the outline and the
    // bounds all have to be brought up to date below.
    readStoredFields(TextBubbleStoredForm::fields(), list, tipValues);
    updateEdgeForTip();
    textBubblePathValid = false;
    invalidateBounds();
}
