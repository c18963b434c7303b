#include "exchange/dxf/model/DXFLaidFlat.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

using platform::AffineTransform;
using platform::Point;
using platform::Ref;

namespace {

// Directions this short seen from above show as a point.
constexpr double kNoDirection = 1e-9;

// Where an area's first baseline starts as drawn: turned about its centre.
Point drawnLineStart(const VLDTextArea& area) {
    return VLDTextAreaTurn(area).rotateTransform().transformPoint(
        VLDTextAreaGlyphMeasures(area).lineStartOrigin());
}

// The turn of the first of the directions that view shows as more than a point; nothing when none does.
bool shownTurn(const AffineTransform& view, std::initializer_list<platform::Size> directions,
               double* radians) {
    for (const platform::Size& d : directions) {
        const platform::Size shown = view.transformSize(d);
        if (std::hypot(shown.width, shown.height) > kNoDirection) {
            *radians = std::atan2(shown.height, shown.width);
            return true;
        }
    }
    return false;
}

// A fill or hatch laid flat has no area to paint: its line shows it, in its fill's colour where it fills.
Ref<const VLDGraphicStyle> lineShowingTheArea(const VLDGraphic& made) {
    const Ref<const VLDGraphicStyle> style = made.graphicStyle();
    if (!style || style->drawsLine() || !(style->drawsFill() || made.graphicHatch()))
        return style;
    const Ref<VLDMutableGraphicStyle> shown = VLDMutableGraphicStyle::withGraphicStyle(*style);
    shown->setDrawsLine(true);
    shown->setDrawsFill(false);
    if (style->drawsFill() && style->fillColor())
        shown->setLineColor(style->fillColor());
    return VLDGraphicStyle::withGraphicStyle(*shown);
}

Ref<VLDGraphic> textStoodFaceUp(const VLDTextArea& area, const AffineTransform& view) {
    const double turn = area.rotationRadians();
    double shown = 0;
    // A text running straight up the plane stands along the plane's own axes' views.
    if (!shownTurn(view, {{std::cos(turn), std::sin(turn)}, {1, 0}, {0, 1}}, &shown))
        return nullptr;
    const Ref<VLDGraphic> copy = area.copy();
    auto* stood = dynamic_cast<VLDTextArea*>(copy.get());
    if (!stood)
        return nullptr;
    const Point to = view.transformPoint(drawnLineStart(area));
    stood->setRotationRadians(shown);
    const Point from = drawnLineStart(*stood);
    platform::Rect box = stood->hiddenBounds();
    box.origin.x += to.x - from.x;
    box.origin.y += to.y - from.y;
    stood->setHiddenBounds(box);
    return copy;
}

// The graphic's outline through view, a path graphic in style and the graphic's dash pattern.
Ref<VLDGraphic> outlineThrough(const VLDGraphic& made, const AffineTransform& view,
                               const Ref<const VLDGraphicStyle>& style) {
    const Ref<platform::BezierPath> outline = made.bezPath();
    if (!outline)
        return nullptr;
    const Ref<platform::BezierPath> path = outline->copy();
    path->transformUsing(view);
    const Ref<VLDBezier> line = platform::make<VLDBezier>();
    line->setGraphicStyle(style);
    line->setDashPattern(made.dashPattern());
    line->setBezPath(path);
    return line;
}

// How a member of a group shows through a view; nothing when it cannot.
using MemberShown = std::function<Ref<VLDGraphic>(const Ref<VLDGraphic>&, const AffineTransform&)>;

// A group of each member of group shown through view by show; nothing when one of them cannot be.
Ref<VLDGraphic> membersThrough(const VLDGroup& group, const AffineTransform& view, const MemberShown& show) {
    // An insert shows its block's members through a transform of its own.
    AffineTransform through = view;
    AffineTransform shown;
    if (const auto* interactive = dynamic_cast<const VLDInteractive*>(&group);
        interactive && interactive->shownMemberTransform(&shown))
        through.prependTransform(shown);
    std::vector<Ref<VLDGraphic>> members;
    for (const Ref<VLDGraphic>& member : group.groupArray()) {
        Ref<VLDGraphic> each = show(member, through);
        if (!each)
            return nullptr;
        members.push_back(std::move(each));
    }
    const Ref<VLDGroup> shownGroup = platform::make<VLDGroup>();
    shownGroup->setGroupArray(std::move(members));
    return shownGroup;
}

} // namespace

Ref<VLDGraphic> dxfShownThrough(const Ref<VLDGraphic>& made, const AffineTransform& view) {
    const Ref<VLDFreeTransformInteractive> shown = platform::make<VLDFreeTransformInteractive>();
    shown->groupAddGraphic(made);
    shown->transformGraphicAndGradientFill(VLDAffineTrans{view});
    shown->makeBoundsValid();
    shown->didChange();
    return shown;
}

Ref<VLDGraphic> dxfOutlineSeenFromAbove(const VLDGraphic& made, const AffineTransform& view) {
    // A member that has no outline to show (a text, a patterned hatch) shows through the view by itself,
    // so that the insert's lines keep their widths.
    if (const auto* group = dynamic_cast<const VLDGroup*>(&made))
        return membersThrough(*group, view,
                              [](const Ref<VLDGraphic>& member, const AffineTransform& through) {
                                  const Ref<VLDGraphic> outline = dxfOutlineSeenFromAbove(*member, through);
                                  return outline ? outline : dxfShownThrough(member, through);
                              });
    const Ref<const VLDHatch> hatch = made.graphicHatch();
    if (dynamic_cast<const VLDTextArea*>(&made) || (hatch && hatch->onHatch()) || made.gradientFillIsOn() ||
        made.patternIsOn())
        return nullptr;
    return outlineThrough(made, view, made.graphicStyle());
}

Ref<VLDGraphic> dxfLaidFlat(const VLDGraphic& made, const AffineTransform& view) {
    if (const auto* area = dynamic_cast<const VLDTextArea*>(&made))
        return textStoodFaceUp(*area, view);
    if (const auto* group = dynamic_cast<const VLDGroup*>(&made))
        return membersThrough(*group, view,
                              [](const Ref<VLDGraphic>& member, const AffineTransform& through) {
                                  return dxfLaidFlat(*member, through);
                              });
    return outlineThrough(made, view, lineShowingTheArea(made));
}
