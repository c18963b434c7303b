// Layout of annotations along their host's annotation path: one run per letter placed and turned along
// the path (the contour formats), or one box of the whole text at an anchor of the path (the box formats).

#include "annotations/VLDAnnotation.h"

#include "annotations/VLDAnnoContainer.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezClosure.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GlyphOutline.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::TextStorage;

namespace {

// Room enough for any letter or box while it is typeset.
constexpr double kInitialContainerSide = 1e6;
// Added to a letter's box so that its glyph never touches the box's edge.
constexpr platform::Size kContainerSpareRoom = {1, 1};
// Past the path's ends the text runs on straight along the end segment's direction, taken this far
// inside a curved end so that the direction is the curve's, not its last control's.
constexpr double kEndTangentFraction = 0.98;
constexpr double kStartTangentFraction = 0.02;
// The knob does not slide on paths this short or shorter.
constexpr double kShortestDraggedPath = 0.5;

// What the layout steps read of the host's path. A host without an annotation path leaves the
// defaults: no segments, total 0, open.
struct PathInput {
    SegmentList segments;
    double total = 0;
    bool closed = false;
};

// Reads the host's path afresh at each call, so the caller works on the path as it is now. Lengths
// in the layout are measured along these segments, and position is a percentage of total.
PathInput annotationPath(const VLDBezier& host) {
    PathInput input;
    const Ref<platform::BezierPath> path = host.bezPathForAnnotation();
    if (!path)
        return input;
    input.segments = segmentsOfPath(path.get());
    input.total = totalLengthOfSegments(input.segments);
    input.closed = pathIsClosed(*path);
    return input;
}

// The direction at a fraction of a segment: of the curve when curved, start to end when straight.
double segmentDirection(const VLDBezSegment& segment, double fraction) {
    double angle = 0;
    if (segment.curved())
        segment.tangentAtFractionAlong(fraction, &angle);
    else
        angle = std::atan2(segment.end().y - segment.start().y, segment.end().x - segment.start().x);
    return normalizedAngle(angle);
}

// The first and last segments that have length: moves add none.
const VLDBezSegment* firstDrawnSegment(const SegmentList& segments) {
    // Null comes back only for an empty list; a list of moves alone still answers with its first
    // segment.
    for (const Ref<VLDBezSegment>& segment : segments)
        if (!segment->moveSeg())
            return segment.get();
    return segments.empty() ? nullptr : segments.front().get();
}

const VLDBezSegment* lastDrawnSegment(const SegmentList& segments) {
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        if (!(*it)->moveSeg())
            return it->get();
    return segments.empty() ? nullptr : segments.back().get();
}

double fractionalPart(double x) {
    return x - std::floor(x);
}

// Null when the store lacks a layout manager or container, or when its container is of another
// type. The layout loops skip such runs instead of stopping.
VLDAnnoContainer* containerOfStore(const TextStorage& storage) {
    if (storage.layoutManagers().empty() || storage.layoutManagers().front()->textContainers().empty())
        return nullptr;
    return dynamic_cast<VLDAnnoContainer*>(storage.layoutManagers().front()->textContainers().front().get());
}

// Takes the layout manager without looking for it first: call it for a store whose
// containerOfStore gave a container.
platform::LayoutManager& layoutOfStore(const TextStorage& storage) {
    return *storage.layoutManagers().front();
}

// The width of the glyphs' bounds in the store's one container.
double fullWidthOfContainer(const TextStorage& storage) {
    platform::LayoutManager& layout = layoutOfStore(storage);
    const VLDAnnoContainer* container = containerOfStore(storage);
    if (!container)
        return 0;
    return layout.boundingRectForGlyphRange(layout.glyphRangeForTextContainer(*container), *container)
        .size.width;
}

} // namespace

// The anchor of one run

Point VLDAnnotation::pointOnCurve(const SegmentList& segments, double length, VLDAnnoContainer* container,
                                  bool closed, double total) const {
    // The distance of this run's anchor from the path's start. With position 25 on a path 400 long
    // and a run 30 into the text, d is 100 + 30 = 130. Backwards formats pass negative lengths, so
    // d may fall below 0.
    const double d = position * total / 100 + length;
    double theta = 0;
    Point p;
    if (d >= 0 && d <= total) {
        p = pointAtLengthAlongSegments(segments, &theta, d);
        if (format == kFormatContour || format == kFormatMirror || format == kFormatReverse) {
            // A letter turns with the path at its middle, not at its leading edge.
            const double w = container ? container->containerRect().size.width : 0;
            // Only the direction is read at the middle; p stays at d. A letter 12 wide at d = 50
            // takes its turn from 56 going forwards and from 44 going backwards. The width comes
            // from the container's rect, which must therefore be sized before the runs are placed.
            const double middle = format == kFormatContour ? d + w / 2 : d - w / 2;
            pointAtLengthAlongSegments(segments, &theta, middle);
        }
    } else if (closed && total > 0) {
        // On a closed path, text past one end comes in again at the other. With total 200, a d of
        // 230 becomes 30 and a d of -30 becomes 170.
        const double wrapped =
            d > 0 ? fractionalPart(d / total) * total : (1 - fractionalPart(-d / total)) * total;
        p = pointAtLengthAlongSegments(segments, &theta, wrapped);
    } else if (const VLDBezSegment* end =
                   d > total ? lastDrawnSegment(segments) : firstDrawnSegment(segments)) {
        // An open path runs on straight past its ends.
        if (d > total) {
            theta = segmentDirection(*end, kEndTangentFraction);
            p = end->end() + Point{std::cos(theta), std::sin(theta)} * (d - total);
        } else {
            theta = segmentDirection(*end, kStartTangentFraction);
            // d is negative here, so the product leads backwards from the start: with the path
            // heading along x, a d of -10 lies 10 to the left of its first point.
            p = end->start() + Point{std::cos(theta), std::sin(theta)} * d;
        }
    }
    if (container) {
        // The container is given the direction negated, and the callers negate again when they
        // turn it: a path heading at 30 degrees passes -30 here and the two signs cancel. Changing
        // one sign without the other mirrors the turn. The tag point is the place on the path
        // itself, before shift and slide, and it is where the knob sits.
        container->setPathTangentDegrees(-radiansToDegrees(theta));
        container->setPathTagPoint(p);
    }
    // The shift goes along the direction a quarter turn on from the path's: with theta 0 and shift
    // 5 the anchor moves by (0, 5). The container's tag point is set only in this branch, so code
    // that reads it must make the same test of shift first.
    if (std::fabs(shift) > kSmallestOffset) {
        const double normal = theta + std::numbers::pi / 2;
        p = p + Point{std::cos(normal), std::sin(normal)} * shift;
        if (container)
            container->setContainerTagPoint(p);
    }
    // The slide follows the straight tangent at the anchor, not the curve. It comes after both tag
    // points are stored, so neither of them includes it.
    if (usesBoxLayout() && std::fabs(slide) > kSmallestOffset)
        p = p + Point{std::cos(theta), std::sin(theta)} * slide;
    return p;
}

double VLDAnnotation::useAnnotateAngleRefContainer(const VLDAnnoContainer& container) const {
    // The fixed formats ignore the path. The others depend on the tangent that pointOnCurve stores
    // in the container, so that call must come first.
    if (format == kFormatBox || format == kFormatDimension)
        return angle;
    const double r = container.pathTangentDegrees();
    // Both branches are a half turn and differ by a full one, so the text is turned over either
    // way: a tangent of 30 gives -150.
    if (format == kFormatFlipped || format == kFormatReverse)
        return r > 180 ? r + 180 : r - 180;
    return r;
}

// Runs

void VLDAnnotation::prepTextStores() {
    // A lone run of more than one character is left from a box layout; here each run holds a
    // single letter.
    if (stores.size() == 1 && stores.front()->length() > 1)
        stores.clear();
    const std::size_t length = text->length();
    // Runs are matched to letters by index. Going from "cat" to "cart" with equal attributes keeps
    // runs 0 and 1, puts the r in run 2 and adds a new run for the t.
    for (std::size_t i = 0; i < length && i < stores.size(); ++i) {
        const Ref<platform::AttributedString> letter =
            text->attributedSubstringFromRange(platform::makeRange(i, 1));
        if (!stores[i]->contents()->isEqualToAttributedString(*letter)) {
            stores[i]->setAttributedString(*letter);
            // Without this the run would keep the width of its former letter, as
            // contourAnnotationForPath measures only runs that have no width.
            if (VLDAnnoContainer* container = containerOfStore(*stores[i]))
                container->setLetterWidth(std::nullopt);
        }
    }
    for (std::size_t i = stores.size(); i < length; ++i)
        stores.push_back(
            textStorageWithAttributedString(*text->attributedSubstringFromRange(platform::makeRange(i, 1))));
    // Runs left over from a longer text go, so that run i is letter i and no old letter is drawn
    // after the end.
    if (stores.size() > length)
        stores.resize(length);
}

// Returns the single run holding the whole text, keeping the present one when its contents equal
// the text. The comparison is with the text member, which during a colour modification is the
// recoloured copy, so a change of modification also makes a new run.
Ref<TextStorage> VLDAnnotation::textStorageSimpleBox() {
    if (stores.size() == 1 && stores.front()->contents()->isEqualToAttributedString(*text))
        return stores.front();
    stores.clear();
    const Ref<TextStorage> store = textStorageWithAttributedString(*text);
    stores.push_back(store);
    return store;
}

void VLDAnnotation::contourAnnotationForPath(const VLDBezier& path) {
    prepTextStores();
    // Only new or changed letters are typeset alone again: a drag rebuilds at every mouse step.
    double height = 0;
    // Two passes are needed: the second gives every letter the height of the tallest, which is
    // known only when all have been asked. The first also makes sure that each container has a
    // letter width, which the second reads without a check.
    for (const Ref<TextStorage>& store : stores) {
        VLDAnnoContainer* container = containerOfStore(*store);
        if (!container)
            continue;
        if (!container->letterWidth()) {
            container->setContainerSize({kInitialContainerSide, kInitialContainerSide});
            platform::LayoutManager& layout = layoutOfStore(*store);
            layout.textContainerForGlyphAtIndex(0);
            container->setLetterWidth(
                layout.boundingRectForGlyphRange(platform::makeRange(0, 1), *container).size.width);
        }
        height = std::max(height, container->heightRequested());
    }
    for (const Ref<TextStorage>& store : stores) {
        VLDAnnoContainer* container = containerOfStore(*store);
        if (!container)
            continue;
        const platform::Size size{*container->letterWidth() + kContainerSpareRoom.width,
                                  height + kContainerSpareRoom.height};
        // A container already of this size is left alone, so dragging text whose letters have not
        // changed does not resize them.
        if (container->containerSize() != size)
            container->setContainerSize(size);
        // The size must be in place before the runs are positioned, because pointOnCurve takes
        // half the rect's width to find a letter's middle. The origin is provisional and is
        // replaced there.
        container->setContainerRect({container->containerRect().origin, size});
    }
    positionTextStoresOnPath(path);
}

void VLDAnnotation::boxAnnotationForPath(const VLDBezier& path) {
    const Ref<TextStorage> store = textStorageSimpleBox();
    VLDAnnoContainer* container = containerOfStore(*store);
    if (store->length() == 0 || !container)
        return;
    const PathInput input = annotationPath(path);
    // This also stores the path's tangent in the container, which the turn at the end of this
    // method reads for the Along format.
    Point p = pointOnCurve(input.segments, 0, container, input.closed, input.total);
    // The width limits the lines and the height is as good as unlimited, so the text wraps without
    // running out of room. The height the glyphs then take becomes the box's height.
    container->setContainerSize({width, kInitialContainerSide});
    platform::LayoutManager& layout = layoutOfStore(*store);
    layout.ensureLayout();
    const Rect glyphs =
        layout.boundingRectForGlyphRange(layout.glyphRangeForTextContainer(*container), *container);
    double w = width;
    const double h = glyphs.size.height;
    // The origin moves back by half the glyphs' size: text 40 by 12 anchored at (100, 50) gets its
    // origin at (80, 44).
    if (format == kFormatDimension) {
        w = glyphs.size.width;
        p = p - Point{w / 2, h / 2};
    }
    container->setContainerRect(platform::makeRect(p.x, p.y, w, h));
    container->setContainerDegrees(-useAnnotateAngleRefContainer(*container));
    computeEnclosingRectanglesForPath(path);
}

// Leaves a rect of no size at the anchor, shift and slide included, and marks it valid. It touches
// neither text nor runs, so it also serves when there is nothing to typeset.
void VLDAnnotation::buildNullBoundsBoxAnnotationForPath(const VLDBezier& path) {
    const PathInput input = annotationPath(path);
    const Point anchor = pointOnCurve(input.segments, 0, nullptr, input.closed, input.total);
    enclosing = exactEnclosing = platform::makeRect(anchor.x, anchor.y, 0, 0);
    valid = true;
}

// Placement

void VLDAnnotation::setLocationForPath(const VLDBezier& path, double maxDescender) {
    const PathInput input = annotationPath(path);
    const bool backwards = format == kFormatMirror || format == kFormatReverse;
    // Distance of the current run from the anchor, growing run by run. The backwards formats count
    // it down, so later letters lie nearer the path's start.
    double length = 0;
    for (const Ref<TextStorage>& store : stores) {
        VLDAnnoContainer* container = containerOfStore(*store);
        if (!container)
            continue;
        Rect rect = container->containerRect();
        rect.origin = pointOnCurve(input.segments, length, container, input.closed, input.total);
        const double degrees = useAnnotateAngleRefContainer(*container);
        // pointOnCurve must already have run for this container, since the angle of the
        // path-following formats is taken from the tangent it stored.
        container->setContainerDegrees(-degrees);
        platform::LayoutManager& layout = layoutOfStore(*store);
        if (usesBoxLayout()) {
            rect.size = layout.usedRectForTextContainer(*container).size;
            if (format == kFormatDimension) {
                rect.size.width = fullWidthOfContainer(*store);
                rect.origin = rect.origin - Point{rect.size.width / 2, rect.size.height / 2};
            } else {
                // The box keeps the full wrapping width even when its lines are shorter; only its
                // height follows the text.
                rect.size.width = width;
            }
        } else {
            // Letters of smaller line height or shallower descender move across the path, so that every
            // baseline lies at one distance from it.
            rect.size = container->containerSize();
            // Example: the tallest line is 20, so the box is 21 with the spare point; the deepest
            // descender is -5. A letter of line height 14 and descender -3 gets t = (21 - 1 - 14)
            // + (-5 + 3) = 4. Its baseline is 11 below its top against 15 for the tallest, so the
            // move of 4 brings them level.
            const double t = (rect.size.height - kContainerSpareRoom.height - container->heightRequested()) +
                             (maxDescender - container->descender());
            // This is the y axis of the letter's own turned box: with degrees of 0 the move is (0,
            // t), and for a letter turned over it points the opposite way.
            const double a = normalizedAngle(degreesToRadians(90 - degrees));
            rect.origin = rect.origin + Point{std::cos(a), std::sin(a)} * t;
            // The origin moved by t, so the height gives up as much and the far edge stays put: in
            // the example above 21 becomes 17.
            rect.size.height -= t;
        }
        container->setContainerRect(rect);
        // The width includes the spare point: a letter measuring 8 with spacing 2 puts the next
        // one 8 + 1 + 2 = 11 further on.
        const double advance = rect.size.width + spacing;
        length += backwards ? -advance : advance;
    }
}

// Finds the deepest descender of all runs before placing any, because each letter's move depends
// on it. Text and container sizes are taken as they are: after a change of text, rebuild instead.
void VLDAnnotation::positionTextStoresOnPath(const VLDBezier& path) {
    // Descenders below the baseline are negative, so the deepest is the minimum. Starting from 0,
    // runs without a font do not affect it.
    double deepest = 0;
    for (const Ref<TextStorage>& store : stores) {
        VLDAnnoContainer* container = containerOfStore(*store);
        if (!container || store->length() == 0)
            continue;
        // The font of the first character stands for the whole run. That is exact for one-letter
        // runs, and the box formats do not use the descender in placement.
        const platform::AttributeValue* font =
            store->contents()->attributeAtIndex(platform::kFontAttributeName, 0);
        container->setDescender(font && font->font() ? font->font()->descender() : 0);
        deepest = std::min(deepest, container->descender());
    }
    setLocationForPath(path, deepest);
    computeEnclosingRectanglesForPath(path);
}

void VLDAnnotation::computeEnclosingRectanglesForPath(const VLDBezier& path) {
    enclosing = Rect{};
    exactEnclosing = Rect{};
    // The first run's rect replaces the zero rect instead of being joined to it, so the drawing's
    // origin does not get into the bounds.
    bool first = true;
    for (const Ref<TextStorage>& store : stores) {
        VLDAnnoContainer* container = containerOfStore(*store);
        if (!container)
            continue;
        container->computeEnclosingRectangles();
        enclosing = first ? container->enclosingRect()
                          : unionRectAllowingEmpty(enclosing, container->enclosingRect());
        // The test of shift matches the one in pointOnCurve, so the container's tag point has been
        // set for the present layout. Each end adds a square of 2 by 2 around itself. The result
        // depends on whether the host is selected at this moment.
        if (first && path.selected() && std::fabs(shift) > kSmallestOffset && format != kFormatDimension) {
            // The hookup line's ends.
            for (const Point end : {container->containerTagPoint(), container->pathTagPoint()})
                enclosing = unionRectAllowingEmpty(enclosing, platform::makeRect(end.x - 1, end.y - 1, 2, 2));
        }
        first = false;
    }
    // The size is that of the glyphs before any turn, at the origin of the turned bounds. With
    // several runs the exact rect stays zero.
    if (stores.size() == 1) {
        if (const VLDAnnoContainer* container = containerOfStore(*stores.front())) {
            platform::LayoutManager& layout = layoutOfStore(*stores.front());
            const Rect glyphs =
                layout.boundingRectForGlyphRange(layout.glyphRangeForTextContainer(*container), *container);
            exactEnclosing = platform::makeRect(enclosing.origin.x, enclosing.origin.y, glyphs.size.width,
                                                glyphs.size.height);
        }
    }
    // Joined last, so that the shadow's reach does not move the origin already taken for the exact
    // rect.
    if (shadowIsOn() && !stores.empty())
        enclosing = unionRectAllowingEmpty(enclosing, annotationBounds());
    valid = true;
}

// Rebuilding, drawing, bounds

void VLDAnnotation::layOutAlongPath(VLDBezier& path, const VLDColorModification& modification) {
    // The host is recorded even when nothing is laid out, since the knob and dragging reach the
    // path through it.
    host = &path;
    if (!annotationInUse()) {
        // Nothing is laid out and the old bounds stay; marking them valid keeps later calls from
        // trying again while the annotation is out of use.
        valid = true;
        return;
    }
    valid = false;
    if (!(annotationPath(path).total > 0)) {
        // A path without length has no places along it (and a closed one would divide by its length).
        stores.clear();
        enclosing = exactEnclosing = Rect{};
        valid = true;
        return;
    }
    // The layout steps read the text member, so the recoloured copy takes its place while they run
    // and the real text is put back afterwards. The runs keep the modified colours until a later
    // layout finds them unequal to the text and replaces them.
    const Ref<const platform::AttributedString> real = text;
    if (modification.onColorMod()) {
        const Ref<platform::MutableAttributedString> modified = real->mutableCopy();
        modification.modifyAttributedString(*modified);
        text = modified;
    }
    if (usesBoxLayout())
        boxAnnotationForPath(path);
    else
        contourAnnotationForPath(path);
    text = real;
}

// The nearest place is looked for in the layout as it stands; nothing is laid out here. The result
// lies between 0 and the text's length, and is the length when no run can be used.
std::size_t VLDAnnotation::characterIndexAtPoint(platform::Point point) const {
    const std::size_t length = text ? text->length() : 0;
    // Each run's container is turned about its rect's origin; the point is read in the run's own frame.
    const auto local = [point](const VLDAnnoContainer& container) {
        // The same turn and move as in drawing, inverted. For an unturned run at (100, 50), the
        // point (112, 54) becomes (12, 4). A transform without an inverse gives NaN.
        platform::AffineTransform place =
            platform::AffineTransform::rotationByDegrees(container.containerDegrees());
        place.appendTransform(platform::AffineTransform::translation(container.containerRect().origin.x,
                                                                     container.containerRect().origin.y));
        return place.invert() ? place.transformPoint(point) : platform::Point{NAN, NAN};
    };
    if (stores.size() == 1 && length > 1) {
        // A box layout: one run holds the whole text.
        const VLDAnnoContainer* container = containerOfStore(*stores.front());
        if (!container)
            return length;
        const platform::Point at = local(*container);
        if (!platform::isFinite(at))
            return length;
        platform::LayoutManager& layout = layoutOfStore(*stores.front());
        double fraction = 0;
        const std::size_t glyph = layout.glyphIndexForPoint(at, *container, &fraction);
        // Past the middle of a glyph the place is after its character, otherwise before it.
        const std::size_t index = layout.characterIndexForGlyphAtIndex(glyph) + (fraction > 0.5 ? 1 : 0);
        return std::min(index, length);
    }
    // One letter per run: the letter whose box lies nearest, and the side of its middle the point is on.
    std::size_t best = length;
    double bestDistance = INFINITY;
    bool after = true;
    for (std::size_t i = 0; i < stores.size() && i < length; ++i) {
        const VLDAnnoContainer* container = containerOfStore(*stores[i]);
        if (!container)
            continue;
        const platform::Point at = local(*container);
        const platform::Size size = container->containerRect().size;
        // Distance to the box, zero inside it: for a width of 10, an x of -3 gives 3, an x of 14
        // gives 4 and an x of 5 gives 0.
        const double dx = std::max({0.0, -at.x, at.x - size.width});
        const double dy = std::max({0.0, -at.y, at.y - size.height});
        const double distance = std::hypot(dx, dy);
        // Strictly less, so of equally near letters the earlier in the text wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            after = at.x > size.width / 2;
        }
    }
    if (best >= length)
        return length;
    return after ? best + 1 : best;
}

void VLDAnnotation::rebuildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) {
    layOutAlongPath(path, modification);
}

// Dropping the runs first leaves nothing to reuse, so every letter or box is typeset anew.
void VLDAnnotation::buildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) {
    stores.clear();
    valid = false;
    rebuildAnnotationForPath(path, modification);
}

void VLDAnnotation::drawLaidOutText(VLDBezier& path, platform::GraphicsContext& context,
                                    const VLDColorModification& modification, bool toImage) {
    host = &path;
    if (!annotationInUse())
        return;
    // The modification reaches the layout only when there are no runs yet; runs already laid out
    // keep the colours they have.
    if (stores.empty())
        rebuildAnnotationForPath(path, modification);
    // Asked again because a path without length leaves no runs even after a rebuild.
    if (stores.empty())
        return;
    // Stale bounds with runs present mean that only the placement is renewed, without typesetting.
    if (!valid)
        positionTextStoresOnPath(path);
    displayTextStores(context, modification, toImage);
}

void VLDAnnotation::drawAnnotationForPath(VLDBezier& path, platform::GraphicsContext& context,
                                          const VLDColorModification& modification, bool toImage) {
    drawLaidOutText(path, context, modification, toImage);
}

Rect VLDAnnotation::laidOutBounds(const VLDBezier& path) const {
    // The layout is a cache of the host's path: bringing it up to date does not change the annotation.
    auto& self = const_cast<VLDAnnotation&>(*this);
    auto& host = const_cast<VLDBezier&>(path);
    self.host = &host;
    if (annotationInUse() && !valid) {
        // Runs with bounds of some height have been placed before, so placing them again is
        // enough; otherwise the text is laid out from scratch. An annotation not in use skips both
        // and answers with the bounds it last had.
        if (enclosing.size.height != 0 && !stores.empty()) {
            self.positionTextStoresOnPath(path);
        } else {
            self.buildAnnotationForPath(host, VLDColorModification::noColorMod());
            if (enclosing.size.height > 0 && !valid)
                self.positionTextStoresOnPath(path);
        }
    }
    return enclosing;
}

Rect VLDAnnotation::annotationBoundsForPath(const VLDBezier& path) const {
    return laidOutBounds(path);
}

// Moves the finished layout without placing it again, and leaves the valid mark as it is. This
// agrees with a new layout only if the host's path moves by the same vector.
void VLDAnnotation::moveAnnotationWithVector(Point vector) {
    for (const Ref<TextStorage>& store : stores)
        if (VLDAnnoContainer* container = containerOfStore(*store))
            container->moveContainer(vector);
    enclosing.origin = enclosing.origin + vector;
    exactEnclosing.origin = exactEnclosing.origin + vector;
}

// The knob

Point VLDAnnotation::cursorPointForAnnotate() const {
    // The first run's point on the path itself, so the knob stays on the path when the text is
    // shifted or slid away. Without runs it is the zero point.
    const VLDAnnoContainer* container = stores.empty() ? nullptr : containerOfStore(*stores.front());
    return container ? container->pathTagPoint() : Point{};
}

std::int64_t VLDAnnotation::knobUnderPoint(Point point) const {
    if (stores.empty() || !host)
        return 0;
    return platform::pointInRect(point, host->handleHitRectAtPoint(cursorPointForAnnotate()))
               ? kAnnotationKnob
               : 0;
}

std::int64_t VLDAnnotation::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t,
                                               const SegmentList& segments, double total, bool closed) {
    // The vector is left as it came on this return, and the position does not change.
    if (!(total > kShortestDraggedPath) || stores.empty())
        return knob;
    const double p0 = position;
    double theta = 0;
    const Point a0 = pointAtLengthAlongSegments(segments, &theta, p0 * total / 100);
    // The part of the drag along the path's direction at the old position. On a path heading along
    // x, a drag of (30, 40) has length 50 and counts as 30; on a path 200 long that is 15 percent,
    // so position 20 becomes 35.
    const double along = platform::length(*vector) *
                         std::cos(normalizedAngleDifference(theta, std::atan2(vector->y, vector->x)));
    double p = along / total * 100 + p0;
    // One turn at most is taken off or added: 110 becomes 10, while 250 becomes 150 and is then
    // clamped to 100.
    if (closed) {
        if (p < 0)
            p += 100;
        else if (p > 100)
            p -= 100;
    }
    position = std::clamp(p, 0.0, 100.0);
    if (host)
        rebuildAnnotationForPath(*host, VLDColorModification::noColorMod());
    *vector = pointAtLengthAlongSegments(segments, nullptr, position * total / 100) - a0;
    return knob;
}

std::int64_t VLDAnnotation::dragAnnotationKnob(std::int64_t knob, Point* vector, std::uint64_t modifiers,
                                               VLDBezier& path) {
    // Set before the drag, because resizeByMovingKnob lays the text out again through the host and
    // skips that without one.
    host = &path;
    const PathInput input = annotationPath(path);
    return resizeByMovingKnob(knob, vector, modifiers, input.segments, input.total, input.closed);
}

void VLDAnnotation::setAnnotationKnobPosition(double value, VLDBezier& path) {
    // Not clamped, unlike a drag. On a path 200 long, 110 puts the anchor 20 past the end of an
    // open path, or 20 from the start of a closed one.
    position = value;
    rebuildAnnotationForPath(path, VLDColorModification::noColorMod());
}

// Gives one filled graphic for each run that has any outline, placed as the text is drawn. A text
// shown by its shadow alone gives none.
std::vector<Ref<VLDBezier>> VLDAnnotation::annotationOutlineGraphics(VLDBezier& path) {
    std::vector<Ref<VLDBezier>> graphics;
    host = &path;
    if (!annotationInUse() || show == kShowShadowOnly)
        return graphics;
    if (stores.empty())
        rebuildAnnotationForPath(path, VLDColorModification::noColorMod());
    if (!valid)
        positionTextStoresOnPath(path);
    for (const Ref<platform::TextStorage>& storage : stores) {
        VLDAnnoContainer* container = containerOf(*storage);
        if (!container || storage->layoutManagers().empty())
            continue;
        platform::LayoutManager& layout = *storage->layoutManagers().front();
        const platform::Range glyphs = layout.glyphRangeForTextContainer(*container);
        // As the text is drawn: turned by the container's angle, then moved to its place.
        platform::AffineTransform place =
            platform::AffineTransform::rotationByDegrees(container->containerDegrees());
        place.appendTransform(platform::AffineTransform::translation(container->containerRect().origin.x,
                                                                     container->containerRect().origin.y));
        const std::vector<platform::LineFragment>& lines = layout.lineFragments();
        const Ref<platform::BezierPath> outlines = platform::BezierPath::path();
        // One colour fills the whole run's graphic: the first found at a glyph with an outline, or
        // black if there is none. In a box of several colours the first one therefore applies to
        // all the text.
        Ref<const platform::Color> color;
        for (std::size_t g = glyphs.location; g < platform::maxRange(glyphs); ++g) {
            const platform::PlacedGlyph& placed = layout.glyphAtIndex(g);
            if ((!placed.glyph && !placed.missing) || !placed.font ||
                placed.lineFragmentIndex >= lines.size())
                continue;
            const Ref<platform::BezierPath> outline = platform::placedGlyphOutline(placed);
            if (!outline || outline->isEmpty())
                continue;
            if (!color)
                if (const platform::AttributeValue* value = storage->contents()->attributeAtIndex(
                        platform::kForegroundColorAttributeName, placed.characterIndex))
                    color = value->color();
            // Glyph locations are relative to their line, so the line's origin is added to get the
            // place in the container.
            const Rect& line = lines[placed.lineFragmentIndex].rect;
            platform::AffineTransform glyph = platform::AffineTransform::translation(
                line.origin.x + placed.location.x, line.origin.y + placed.location.y);
            // Glyph outlines have y pointing up and the container has it pointing down, hence the
            // flip. The run's own turn and move are appended last, so they act on the glyph
            // already standing in its line.
            glyph.scaleBy(1, -1);
            glyph.appendTransform(place);
            outline->transformUsing(glyph);
            outlines->appendPath(*outline);
        }
        // A run of spaces has no outline and adds no graphic, so the result may be shorter than
        // the list of runs.
        if (outlines->isEmpty())
            continue;
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->loadNullProperties();
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
        style->setDrawsFill(true);
        style->setDrawsLine(false);
        style->setFillColor(color ? color : platform::Color::black());
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        graphic->setBezPath(outlines);
        graphic->setGraphicDocument(path.graphicDocument());
        graphics.push_back(graphic);
    }
    return graphics;
}
