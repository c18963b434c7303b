/*
 * Draws a group and its editing handles, and answers the knob and node questions that go with
 * them. Normal drawing puts the shadow down first and then the members from bottom to top, but a
 * cached picture replaces all of that while it is set. The edit mode from determineGroupEdit
 * decides the frame, the strength of the highlight, which knobs appear and whether members show
 * handles too. Modes are compared as ordered numbers, so their order must be kept. The cached
 * resize changes only the bounds that the picture follows, and reports the corner's real movement
 * back through vector.
 */
#include "model/VLDGroup.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"
#include "model/VLDGroupShadow.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Shadow.h"

#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The translucent highlight of a selected group, as a fraction of the handle colour's alpha.
constexpr double kHighlightFree = 0.1;
constexpr double kHighlightOther = 0.11;
// The uniform cached resize refuses sides below this.
constexpr double kUniformCacheMinimumSize = 5;
constexpr double kHighlightKnobsHidden = 0.2;
// Below this extent the side knobs of an axis are not drawn.
constexpr double kFlatGroupExtent = 0.05;

// The move-lock frame of a Solid group.
const Ref<const Color>& moveLockFrameColor() {
    // Built on the first call and shared by later ones.
    static const Ref<const Color> color = Color::calibratedRGB(170.0 / 255, 60.0 / 255, 60.0 / 255, 0.8);
    return color;
}

void strokeRect(GraphicsContext& context, const Rect& rect, double width, const Color& color) {
    const Ref<BezierPath> frame = BezierPath::pathWithRect(rect);
    frame->setLineWidth(width);
    context.strokePath(*frame, color);
}

} // namespace

// The shadow outline

Ref<BezierPath> VLDGroup::groupShadowBezier() const {
    return VLDGroupShadow(*this).membersOutline();
}

// Drawing

void VLDGroup::drawWithRect(GraphicsContext& context, const Rect& rect,
                            const VLDColorModification& colorModification, bool toImage) const {
    // While a knob drag resizes the group through its picture, the picture stands for the members.
    if (graphicCacheImage()) {
        cacheDrawWithRect(context, rect);
        return;
    }
    // The shadow must come before the members, which then paint over it. It is not tested against
    // rect here, whereas members are skipped when their drawing bounds miss rect.
    if (shadowIsOn())
        VLDGroupShadow(*this).groupDrawShadowWithRect(context, rect, colorModification, toImage);
    // The first member lies at the bottom.
    for (const Ref<VLDGraphic>& member : groupArray())
        if (platform::intersectsRect(member->drawingBounds(), rect))
            member->drawWithRect(context, rect, colorModification, toImage);
}

// Makes a separate path graphic that looks like the shadow, and returns it for the caller to
// place. The list is empty when the shadow is off or no path graphic can be made. The group's own
// shadow setting is not changed here.
std::vector<Ref<VLDGraphic>> VLDGroup::separateShadow() {
    if (!shadowIsOn())
        return {};
    const VLDGroupShadow shadow(*this);
    const Ref<BezierPath> outline = shadow.groupShadowPath();
    // The shadow path may be null, in which case an empty path is used below.
    const Ref<BezierPath> clip = graphicShadow()->shadowClipPathFromBezierPath(shadow.shadowHost(*outline));
    const Ref<VLDGraphic> separated = pathGraphicWithPath(clip ? clip : BezierPath::path());
    if (!separated)
        return {};
    separated->setGraphicDocument(graphicDocument());
    // The style is edited as a mutable copy and then set as a new one, so the graphic's current
    // style, or the shared default used when it has none, is not altered. The shape is filled with
    // the shadow colour and has no line.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(
        separated->graphicStyle() ? *separated->graphicStyle() : *VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(false);
    style->setDrawsFill(true);
    style->setFillColor(graphicShadow()->shadowColor());
    separated->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    separated->didChange();
    return {separated};
}

// Handles

bool VLDGroup::anyBitmapShadows() const {
    // The group's own shadow is asked about first, then the members until one says yes.
    if (VLDGraphic::anyBitmapShadows())
        return true;
    for (const Ref<VLDGraphic>& member : groupArray())
        if (member->anyBitmapShadows())
            return true;
    return false;
}

void VLDGroup::scaleBitmapShadow(double factor) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->scaleBitmapShadow(factor);
}

void VLDGroup::restoreBitmapShadow(double factor) {
    for (const Ref<VLDGraphic>& member : groupArray())
        member->restoreBitmapShadow(factor);
}

Ref<const Color> VLDGroup::graphicHandleColor() const {
    const GraphicController* controller = graphicController();
    // A group without a controller is coloured as if its window were the main one.
    return handleThemeColor(kUIColorGroupIndicator, !controller || controller->windowIsMain());
}

// Hidden knobs take precedence over the mode, and the stronger highlight then makes up part of
// what marks the selection.
double VLDGroup::groupHighlightOpacityWithGroupEdit(std::int32_t mode) const {
    const GraphicView* view = graphicView();
    if (view && view->knobsHidden())
        return kHighlightKnobsHidden;
    return mode == kGroupEditFree ? kHighlightFree : kHighlightOther;
}

// The group's handles go down first, then those of the members in the modes up to Rigid, and the
// tracking line last, on top of both.
void VLDGroup::drawHandlesInView(GraphicsContext& context) const {
    const std::int32_t mode = determineGroupEdit();
    groupDrawHandlesInView(context, mode);
    if (mode <= kGroupEditRigid) {
        const std::int64_t tracked = noteTrackingKnob();
        // Member knobs are numbered on from kFirstMemberKnob. If the first member's maxKnobIndex
        // is 8, knob 3 of the second is kFirstMemberKnob + 8 + 3, and subtracting first turns it
        // back into 3.
        std::int64_t first = kFirstMemberKnob;
        for (const Ref<VLDGraphic>& member : groupArrayNoContainedObjects()) {
            const std::int64_t last = first + member->maxKnobIndex();
            if (!member->isTextLinkPath()) {
                // The tracked knob is handed down before the member draws, in the member's own
                // numbering; when the group tracks none, the member is cleared as well.
                if (tracked == kNoKnob)
                    member->setNoteTrackingKnob(kNoKnob);
                else if (tracked >= first && tracked <= last)
                    member->setNoteTrackingKnob(tracked - first);
                member->drawHandlesInView(context);
            }
            // Done for text link paths too: they draw no handles but still use up their range of
            // numbers.
            first = last;
        }
    }
    if (showKnobTrackingLine())
        drawKnobTrackingLine(context);
}

void VLDGroup::groupDrawHandlesInView(GraphicsContext& context, std::int32_t mode) const {
    const Rect visible = visibleBounds();
    const Ref<const Color> color = graphicHandleColor();
    // The negative inset enlarges the rect, so the frame stands outside the visible bounds by the
    // group's border.
    groupDrawFrameInView(context, mode, platform::insetRect(visible, -groupBorder(), -groupBorder()), *color);

    // The fraction multiplies the handle colour's own alpha: with an alpha of 0.5 and Free mode
    // the highlight has 0.5 * 0.1 = 0.05.
    const Ref<const Color> highlight =
        color->colorWithAlphaComponent(color->alphaComponent() * groupHighlightOpacityWithGroupEdit(mode));
    context.fillRect(visible, *highlight);
    const GraphicDocument* document = graphicDocument();
    // The index is compared with the member count before use, so a value past the end means no
    // member is marked. The mark is also left out while the cached picture is shown.
    if (document && document->highlightersOn() && !graphicCacheImage() &&
        lastTickledMember() < groupArray().size()) {
        // The last tickled member shows through a doubled highlight.
        const Rect member = groupArray()[lastTickledMember()]->visibleBounds();
        context.fillRect(platform::intersectionRect(visible, member), *highlight);
    }
    groupDrawKnobsInView(context, mode);
}

void VLDGroup::groupDrawFrameInView(GraphicsContext& context, std::int32_t mode, const Rect& frame,
                                    const Color& color) const {
    const double frameWidth = groupBorderLineWidth() * handleThemeSize(kUISizeRoleGroupBorder);
    strokeRect(context, frame, frameWidth, color);
    // The lock frame lies two line widths inside the first. With a width of 2 the outer stroke
    // reaches 1 inwards and the inner one covers 3 to 5, which leaves a gap of one line width
    // between them.
    if (mode == kGroupEditSolid && moveLock())
        strokeRect(context, platform::insetRect(frame, 2 * frameWidth, 2 * frameWidth), frameWidth,
                   *moveLockFrameColor());
}

void VLDGroup::groupDrawKnobsInView(GraphicsContext& context, std::int32_t mode) const {
    // From Solid upwards the group shows its frame but neither knobs nor the centre lock.
    if (mode >= kGroupEditSolid)
        return;
    const Rect hidden = hiddenBounds();
    const std::uint64_t mask = knobMask();
    for (std::int64_t knob = kKnobTopLeft; knob <= kKnobBottomRight; ++knob) {
        // Bit n of the mask stands for knob n, and a cleared bit hides that knob.
        if ((mask & (1ULL << knob)) == 0)
            continue;
        // At almost no height the top and bottom centre knobs would have nothing to stretch and
        // would nearly coincide. A group 100 wide and 0.02 high keeps its corners and its left and
        // right knobs, as far as the mask allows.
        if ((knob == kKnobTopCenter || knob == kKnobBottomCenter) && hidden.size.height <= kFlatGroupExtent)
            continue;
        if ((knob == kKnobLeftCenter || knob == kKnobRightCenter) && hidden.size.width <= kFlatGroupExtent)
            continue;
        drawHandleAtPoint(context, groupPointForKnob(knob));
    }
    if (vldLock() && vldLock()->centerLock())
        drawCenterLock(context);
}

void VLDGroup::generateBezPathForRubberbandSelect() const {
    // A reference into the cache, so that a path made here is stored there.
    Ref<BezierPath>& path = rubberBandPathCache();
    if (!path)
        path = BezierPath::path();
    // The same path object is emptied and refilled; without this, each call would add the members'
    // outlines to the earlier ones.
    path->removeAllPoints();
    for (const Ref<VLDGraphic>& member : groupArrayNoContainedObjects()) {
        const Ref<BezierPath>& memberPath = member->bezPathForRubberBandSelect();
        // A path of a single element, such as a lone move, has no segment to select by.
        if (memberPath && memberPath->elementCount() > 1)
            path->appendPath(*memberPath);
    }
}

// The cached picture

bool VLDGroup::requiresCacheResize() const {
    if (groupArray().empty())
        return false;
    // The count begins with the base class's figure for the group itself. It stops as soon as it
    // exceeds the limit, since only that comparison matters; a count equal to the limit does not
    // call for the cached picture.
    std::int64_t count = VLDGraphic::graphicCount();
    for (const Ref<VLDGraphic>& member : groupArray()) {
        if (count > static_cast<std::int64_t>(kImageIconMemberLimit))
            break;
        count += member->graphicCount();
    }
    return count > static_cast<std::int64_t>(kImageIconMemberLimit);
}

std::int64_t VLDGroup::cacheResizeByMovingKnob(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    // The uniform path is for groups that can scale only in proportion. Those that accept free
    // scaling, or no scaling at all, go to the base class.
    if (acceptsScalingTransform() || !acceptsUniformScalingTransform())
        return VLDGraphic::cacheResizeByMovingKnob(knob, vector, modifierFlags);
    return groupUniformCacheResizeByMovingKnob(knob, vector, modifierFlags);
}

// Resizes the picture in proportion from a corner. Bounds of 80 by 60 with the bottom right knob
// dragged by (8, 6) give along = 10, so the width becomes 90 and the height 90 * 0.75 = 67.5. The
// vector is rewritten as (10, 7.5), the way the corner really moved.
std::int64_t VLDGroup::groupUniformCacheResizeByMovingKnob(std::int64_t knob, Point* vector,
                                                           std::uint64_t modifierFlags) {
    Rect bounds = hiddenBounds();
    const platform::Size old = bounds.size;
    // Without a vector or a picture, or with a side of 5 or less, the ordinary resize takes over.
    // This also keeps zero sides out of the ratio below.
    if (!vector || !graphicCacheImage() || old.width <= kUniformCacheMinimumSize ||
        old.height <= kUniformCacheMinimumSize)
        return resizeByMovingKnob(knob, vector, modifierFlags);
    // The shorter side follows the longer, which takes the drag projected on the diagonal.
    const bool heightLeads = old.width < old.height;
    const double ratio = heightLeads ? old.width / old.height : old.height / old.width;
    const double angle =
        normalizedAngleDifference(angleOfVector(old.width, old.height), angleOfVector(vector->x, vector->y));
    // The length of the drag along the diagonal: a drag at right angles to it gives 0, and one
    // against it is negative.
    const double along = std::hypot(vector->x, vector->y) * std::cos(angle);
    setSnapRequest(0);
    // Only the two corners on this diagonal resize here. For other knobs the picture follows the
    // unchanged bounds and vector is left as it came.
    if (knob != kKnobTopLeft && knob != kKnobBottomRight) {
        cacheFollowHiddenBounds(bounds);
        return knob;
    }
    const VLDLock& lock = vldLock() ? *vldLock() : *VLDLock::sharedDefaultDefault();
    const bool aboutCentre = lock.centerLockWithModifier(modifierFlags);
    // At the top left a drag up and outwards is negative along the diagonal, so the sign is turned
    // to make it grow the group. About the centre both ends move, hence the factor 2: the 80 by 60
    // example becomes 100 by 75, and the dragged corner still moves by (10, 7.5).
    const double change = (aboutCentre ? 2 : 1) * (knob == kKnobBottomRight ? along : -along);
    const double lead = (heightLeads ? old.height : old.width) + change;
    const platform::Size size =
        heightLeads ? platform::Size{lead * ratio, lead} : platform::Size{lead, lead * ratio};
    // A step that would bring either side under the minimum is refused whole: the vector becomes
    // zero and the bounds stay as they were.
    if (size.width < kUniformCacheMinimumSize || size.height < kUniformCacheMinimumSize) {
        *vector = Point();
    } else {
        // The fixed point differs by case: the centre when locked there, the origin for the bottom
        // right knob, and the opposite corner for the top left one.
        const Rect resized =
            aboutCentre
                ? Rect{{platform::midX(bounds) - size.width / 2, platform::midY(bounds) - size.height / 2},
                       size}
            : knob == kKnobBottomRight
                ? Rect{bounds.origin, size}
                : Rect{{platform::maxX(bounds) - size.width, platform::maxY(bounds) - size.height}, size};
        // The dragged corner's own move.
        *vector = knob == kKnobBottomRight
                      ? Point{platform::maxX(resized) - platform::maxX(bounds),
                              platform::maxY(resized) - platform::maxY(bounds)}
                      : Point{resized.origin.x - bounds.origin.x, resized.origin.y - bounds.origin.y};
        bounds = resized;
    }
    cacheFollowHiddenBounds(bounds);
    return knob;
}

// Node editing

void VLDGroup::selectNodes(std::vector<VLDNode>* nodes, const Rect& rect) {
    if (!nodes)
        return;
    // If the list already holds a node of this group, nothing is added, so a repeated selection
    // does not double its entries.
    for (const VLDNode& node : *nodes)
        if (node.graphicTagNode == graphicTag())
            return;
    rectSelectNodes(nodes, rect);
}

// Tells whether knob may be edited along with the nodes already selected. With none selected, any
// knob may. Outside Free mode the group follows the rule for plain bounds.
bool VLDGroup::editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const {
    if (nodes.empty())
        return true;
    if (determineGroupEdit() != kGroupEditFree)
        return rectBoundsEditKnob(knob, nodes, conflict);
    if (knob <= kKnobBottomRight) {
        // In Free mode the group's own knobs are always allowed, but the first selected node of
        // this group on another of those knobs is reported. Asking for one corner while another is
        // selected returns true and puts the selected one in conflict. If there is no such node,
        // conflict keeps its earlier value.
        if (conflict) {
            for (const VLDNode& node : nodes) {
                if (node.graphicTagNode == graphicTag() && node.knobNode <= kKnobBottomRight &&
                    node.knobNode != knob) {
                    *conflict = node;
                    break;
                }
            }
        }
        return true;
    }
    // Member knobs are judged by their member, after base is subtracted to get the member's own
    // number. A knob that no member claims is allowed.
    std::int64_t base = 0;
    const VLDGraphic* member = knobMemberForKnob(knob, &base);
    return member ? member->editKnob(knob - base, nodes, conflict) : true;
}
