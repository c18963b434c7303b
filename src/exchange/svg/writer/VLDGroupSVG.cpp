/*
 * Turns a group and its special kinds into SVG elements. svgGroupRepresentation picks a branch by
 * the group's dynamic type, and all branches but the join's end in the members' own output. Each
 * member goes back through the general graphic output, so a group inside a group recurses. A crop
 * adds a clip to the plain group, a frame wraps the crop's result, and a free transform puts a
 * matrix on what an interactive group wrote. Filters and clip paths go into the definitions shared
 * through the context, and the elements refer to them by url.
 */
#include "exchange/svg/writer/VLDGroupSVG.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGradientSVG.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "model/VLDJoin.h"

#include "platform/BezierPath.h"

#include <string>

using platform::Ref;

namespace {

// Names and values are two parallel lists, so both grow by one entry together; a value belongs to
// the name at the same index. An existing name is not looked for, so callers must not append one
// the element already has.
void groupSVGAppendAttribute(VLDXMLElement& element, const std::string& name, std::string value) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    names.push_back(name);
    values.push_back(std::move(value));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

// Sets the attribute lists outright, so this has to come before anything is appended; "id" stays
// first.
Ref<VLDXMLElement> elementWithID(const char* name, const std::string& id) {
    auto element = platform::make<VLDXMLElement>(name);
    element->setAttributeNames({"id"});
    element->setAttributeValues({id});
    element->setUseNewlines(true);
    return element;
}

// A missing or empty tag matches no member, so a crop without a path id does not lose its untagged
// members.
bool hasTag(const VLDGraphic& member, const std::optional<std::string>& tag) {
    return tag && !tag->empty() && member.graphicTagString() == *tag;
}

// A group writes no paint of its own; its bitmap shadow is a filter over all its members.
std::optional<std::string> groupFilterStyle(const VLDGroup& group, const SVGGraphicPaint& paint,
                                            const SVGWriteContext& context) {
    const Ref<const VLDShadow> shadow = group.shadowIsOn() ? group.graphicShadow() : nullptr;
    // In a shadow's copy the group gets no filter of its own, or the shadow would cast another
    // one. Any method but the bitmap one yields nothing here either.
    if (paint.withoutShadow || paint.shadowColor || !shadow ||
        shadow->shadowMethod() != kShadowMethodBitmap || !svgProfileAllowsFilters(context.profile))
        return std::nullopt;
    const std::optional<std::string> filter =
        svgShadowStyleLoadDefs(*shadow, context.getSVGDefs(), paint.tag, group.visibleBounds());
    if (!filter)
        return std::nullopt;
    // The filter text goes between the parentheses as it was returned; no "#" is added here,
    // unlike for a clip path's id.
    return "filter:url(" + *filter + ")";
}

// One member's complete output, in the shadow colour when the group is written as a shadow's copy.
Ref<VLDXMLElement> memberRepresentation(VLDGraphic& member, const SVGGraphicPaint& paint,
                                        const SVGWriteContext& context) {
    // Starts from a fresh paint: the group's replacement style and its "without" flags stay with
    // the group, and only the shadow colour is handed down.
    SVGGraphicPaint own;
    own.tag = svgGraphicTag(member, context);
    return paint.shadowColor ? svgRepresentationShadowColor(member, own, paint.shadowColor, context)
                             : svgRepresentationCallTop0(member, own, context);
}

Ref<VLDXMLElement> cropRepresentation(VLDCrop& crop, const SVGGraphicPaint& paint,
                                      const SVGWriteContext& context) {
    // The members are written first and the clip is then put on that same "g". Without a usable
    // outline, or with a profile that rules it out, the group is returned unclipped.
    Ref<VLDXMLElement> group = svgRepresentationGroup(crop, paint, context);
    const VLDGraphic* cropPath = crop.cropPath();
    const Ref<platform::BezierPath> outline = cropPath ? cropPath->bezPathForDrawing() : nullptr;
    if (!outline || outline->isEmpty() || !svgProfileAllowsGradientElements(context.profile))
        return group;
    // The clip has to use the crop path's own winding rule, or holes in that path could open or
    // close; a path without a style counts as non-zero.
    const Ref<const VLDGraphicStyle> style = cropPath->graphicStyle();
    const std::string id = addSVGClipPathDefinition(context.getSVGDefs(), *outline, paint.tag,
                                                    style ? style->vldWindingRule() : kWindingRuleNonZero);
    groupSVGAppendAttribute(*group, "clip-path", "url(#" + id + ")");
    return group;
}

// The frame path's element in a style made from its own: id, style, d.
Ref<VLDXMLElement> framePathElement(VLDGraphic& framePath, const VLDMutableGraphicStyle& style,
                                    const platform::BezierPath& outline, const std::string& id,
                                    const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    Ref<VLDXMLElement> element = elementWithID("path", id);
    SVGGraphicPaint drawn;
    drawn.tag = paint.tag;
    drawn.style = VLDGraphicStyle::withGraphicStyle(style);
    // The frame casts its shadow as a group; its parts cast none of their own.
    drawn.withoutShadow = true;
    if (const std::optional<std::string> text = svgStyle(framePath, drawn, context))
        groupSVGAppendAttribute(*element, "style", *text);
    groupSVGAppendAttribute(*element, "d", svgPathWithPrecision(outline, numberStringPrecision()));
    return element;
}

Ref<VLDXMLElement> frameRepresentation(VLDFrame& frame, const SVGGraphicPaint& paint,
                                       const SVGWriteContext& context) {
    // The crop's clipped group comes first and the frame parts follow as its siblings, since later
    // SVG siblings paint over earlier ones. Put inside the clipped group, the mat would be cut
    // away, as it lies outside the crop path.
    Ref<VLDXMLElement> clipped = cropRepresentation(frame, paint, context);
    VLDGraphic* framePath = frame.framePath();
    const Ref<platform::BezierPath> frameOutline = framePath ? framePath->bezPathForDrawing() : nullptr;
    if (!frameOutline || frameOutline->isEmpty())
        return clipped;
    Ref<VLDXMLElement> outer = elementWithID("g", paint.tag + "_frameGroup");
    outer->children().push_back(clipped);

    // Style by priority: the caller's replacement, then the frame path's own, then the shared
    // default. Changes are made on a mutable copy, because kept is read again below for the line
    // and the winding rule.
    const Ref<const VLDGraphicStyle> kept =
        paint.style ? paint.style
                    : (framePath->graphicStyle() ? framePath->graphicStyle()
                                                 : VLDGraphicStyle::sharedDefaultDefault());
    Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(*kept);
    // The mat: both outlines filled even-odd paint the area between them.
    copy->setDrawsFill(true);
    // With the line on, the mat would also be stroked along the inner outline.
    copy->setDrawsLine(false);
    copy->setVLDWindingRule(kWindingRuleEvenOdd);
    // Take a 100 wide square frame around a 60 wide crop. A ray from a point in the band crosses
    // one outline, which is odd, so it is painted; from the centre it crosses two, so the contents
    // stay visible. Under the non-zero rule two outlines running the same way would fill the
    // centre too.
    Ref<platform::BezierPath> ring = platform::BezierPath::path();
    if (const VLDGraphic* cropPath = frame.cropPath())
        if (const Ref<platform::BezierPath> inner = cropPath->bezPathForDrawing())
            ring->appendPath(*inner);
    ring->appendPath(*frameOutline);
    outer->children().push_back(
        framePathElement(*framePath, *copy, *ring, paint.tag + "_frame", paint, context));

    // Asks kept, not copy, whose line was just switched off. The outline is a separate element
    // with its fill off, so it does not cover the contents.
    if (kept->drawsLine()) {
        copy->setDrawsFill(false);
        copy->setDrawsLine(true);
        copy->setVLDWindingRule(kept->vldWindingRule());
        outer->children().push_back(
            framePathElement(*framePath, *copy, *frameOutline, paint.tag + "_frameOutline", paint, context));
    }
    return outer;
}

Ref<VLDXMLElement> joinRepresentation(VLDJoin& join, const SVGGraphicPaint& paint,
                                      const SVGWriteContext& context) {
    // A join is written as one path from its combined outline, not as its members. A null result
    // for an empty outline is skipped by a parent group's member loop.
    const Ref<platform::BezierPath> outline = join.bezPathForDrawing();
    if (!outline || outline->isEmpty())
        return nullptr;
    Ref<VLDXMLElement> element = elementWithID("path", paint.tag + "_join");
    // The look comes from the lead path, not from the join itself; without a lead the element has
    // no style attribute.
    if (VLDGraphic* lead = join.leadVLDBezier()) {
        SVGGraphicPaint leadPaint = paint;
        if (const std::optional<std::string> style = svgStyle(*lead, leadPaint, context))
            groupSVGAppendAttribute(*element, "style", *style);
    }
    groupSVGAppendAttribute(*element, "d", svgPathWithPrecision(*outline, numberStringPrecision()));
    const Ref<const VLDGradientFill> gradient = join.gradientFill();
    // Only a gradient that SVG cannot express takes this way. It is handed the built element, so
    // id, style and "d" must be in place by now. A shadow's copy has a single colour and skips it.
    if (!paint.withoutGradient && !paint.shadowColor && join.gradientFillIsOn() && gradient &&
        !gradientHasSVGRepresentationForGraphic(*gradient, &join))
        return svgRepresentationVectorGradientWithBuiltElement(*gradient, element, join, paint.tag, context);
    return element;
}

Ref<VLDXMLElement> interactiveRepresentation(VLDInteractive& group, const SVGGraphicPaint& paint,
                                             const SVGWriteContext& context) {
    // A group wrapping one graphic stands for it: the graphic's own tree, ids and style.
    if (group.groupArray().size() == 1)
        return memberRepresentation(*group.groupArray().front(), paint, context);
    // Reached with several members or none; an empty group still gives a "g".
    return svgRepresentationGroup(group, paint, context);
}

Ref<VLDXMLElement> freeTransformRepresentation(VLDFreeTransformInteractive& group,
                                               const SVGGraphicPaint& paint, const SVGWriteContext& context) {
    Ref<VLDXMLElement> element = interactiveRepresentation(group, paint, context);
    const std::optional<platform::AffineTransform> transform = buildSVGFreeTransformTransform(group);
    if (!element || !transform)
        return element;
    // The transform goes onto a group; an element that is none, or has a transform of its own already,
    // is wrapped in one.
    if (element->name() != "g" || element->attributeValueWithName("transform")) {
        // A lone path member comes back as "path" and gets a "g" around it. A lone nested free
        // transform may come back as a "g" with its own matrix; a second "transform" on one
        // element would be invalid XML, and with the wrapper the inner matrix applies first, then
        // this one.
        Ref<VLDXMLElement> wrapper = elementWithID("g", paint.tag + "_transform");
        wrapper->children().push_back(element);
        element = wrapper;
    }
    const platform::AffineTransformStruct matrix = transform->transformStruct();
    groupSVGAppendAttribute(*element, "transform",
                            svgMatrixTransformString(&matrix, numberStringPrecision()));
    return element;
}

} // namespace

// The members to be drawn as contents. A crop's path and a frame's path sit in the same member
// list but serve as clip and frame, so they are left out here by tag; otherwise they would be
// drawn as ordinary shapes as well.
std::vector<Ref<VLDGraphic>> svgGroupArray(const VLDGroup& group) {
    const auto* crop = dynamic_cast<const VLDCrop*>(&group);
    if (!crop)
        return group.groupArray();
    const auto* frame = dynamic_cast<const VLDFrame*>(&group);
    std::vector<Ref<VLDGraphic>> members;
    for (const Ref<VLDGraphic>& member : group.groupArray())
        if (!hasTag(*member, crop->cropPathID()) && !(frame && hasTag(*member, frame->framePathTagString())))
            members.push_back(member);
    return members;
}

Ref<VLDXMLElement> svgRepresentationGroup(VLDGroup& group, const SVGGraphicPaint& paint,
                                          const SVGWriteContext& context) {
    // The root element comes back without a name and, with false passed, without a style, so the
    // "g" and the filter style are added here.
    Ref<VLDXMLElement> element = svgRepresentationRootCall(group, paint, paint.tag, false, context);
    element->setName("g");
    if (const std::optional<std::string> style = groupFilterStyle(group, paint, context))
        groupSVGAppendAttribute(*element, "style", *style);
    // Members keep their order, which in SVG is the stacking order from back to front. One that
    // writes nothing is skipped, and the group is returned even if it stays empty.
    for (const Ref<VLDGraphic>& member : svgGroupArray(group))
        if (const Ref<VLDXMLElement> written = memberRepresentation(*member, paint, context))
            element->children().push_back(written);
    return element;
}

std::optional<platform::AffineTransform>
buildSVGFreeTransformTransform(const VLDFreeTransformInteractive& group) {
    platform::AffineTransform shown;
    // The matrix is read only after the call reported success. An identity counts as no transform,
    // which spares the output an attribute and perhaps a wrapper.
    if (!group.shownMemberTransform(&shown) || !transformIsNotIdentity(shown.transformStruct()))
        return std::nullopt;
    return shown;
}

Ref<VLDXMLElement> svgGroupRepresentation(VLDGroup& group, const SVGGraphicPaint& paint,
                                          const SVGWriteContext& context) {
    // The order of these casts matters: a frame is also a crop, and a free transform is also an
    // interactive group. With the general type tested first, a frame would lose its mat and
    // outline, and a free transform its matrix.
    if (auto* frame = dynamic_cast<VLDFrame*>(&group))
        return frameRepresentation(*frame, paint, context);
    if (auto* crop = dynamic_cast<VLDCrop*>(&group))
        return cropRepresentation(*crop, paint, context);
    if (auto* join = dynamic_cast<VLDJoin*>(&group))
        return joinRepresentation(*join, paint, context);
    if (auto* freeTransform = dynamic_cast<VLDFreeTransformInteractive*>(&group))
        return freeTransformRepresentation(*freeTransform, paint, context);
    if (auto* interactive = dynamic_cast<VLDInteractive*>(&group))
        return interactiveRepresentation(*interactive, paint, context);
    return svgRepresentationGroup(group, paint, context);
}
