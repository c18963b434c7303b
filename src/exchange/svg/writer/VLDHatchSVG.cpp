/*
 * Writes a hatch as SVG line elements, grouped by hatch family inside one clipped group. Control
 * runs from svgHatchElement through svgHatch to writePass, which walks the families and appends a
 * group for each one that is not refused. A doubled hatch runs writePass again on a turned copy,
 * into a scratch element whose children then move into the first result. Both passes add to the
 * caller's defs, so writing a hatch can change the defs as well as the element.
 */
#include "exchange/svg/writer/VLDHatchSVG.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDPathMeasuring.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicHatch.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

// Square points below which an outline holds no hatch line.
constexpr double kSmallestHatchedArea = 1e-6;

// The index starts at 0 in each family group, so a line's id is unique only as far as groupID is.
Ref<VLDXMLElement> hatchSVGLineElement(const std::string& groupID, std::size_t index, Point start,
                                       Point end) {
    auto line = platform::make<VLDXMLElement>("line");
    line->setAttributeNames({"id", "x1", "y1", "x2", "y2"});
    line->setAttributeValues({groupID + "_Line_" + std::to_string(index), svgNumber(start.x),
                              svgNumber(start.y), svgNumber(end.x), svgNumber(end.y)});
    line->setUseNewlines(true);
    return line;
}

// One pass of the hatch (the doubled pass is another call); answers the last family group written.
VLDXMLElement* writePass(const VLDHatch& hatch, VLDXMLElement& element, const platform::BezierPath& path,
                         const VLDColorModification* modification, const VLDGraphic* graphic,
                         const std::string& tag, const SVGWriteContext& context, bool* written) {
    *written = false;
    // Both early returns come before anything is named or added to the defs, so a hatch turned
    // away here leaves no attributes and no clip path behind.
    if (!hatch.verifyWalkHatch())
        return nullptr;
    const VLDHatch::Families families = hatch.scaleHatchToDraw();
    if (families.empty())
        return nullptr;
    *written = true;
    const HatchDrawTarget target = hatchDrawTargetOfGraphic(graphic);
    const platform::Rect bounds = target.bounds;
    const Ref<const VLDGraphicStyle> graphicStyle = graphic ? graphic->graphicStyle() : nullptr;
    // A copy, so that the line settings below leave the graphic's own style alone. It serves the
    // families in turn: width, colour and cap must be set anew in each round, or the previous
    // family's would carry over.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(
        graphicStyle ? *graphicStyle : *VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(false);
    style->setDrawsLine(true);

    element.setName("g");
    const std::string clipID = addSVGClipPathDefinition(context.getSVGDefs(), path, tag,
                                                        graphicStyle ? graphicStyle->vldWindingRule() : 0);
    const Point seed = hatchSeedPoint(hatch, &target);
    // Stays null when every family is refused, although written is already true by then. svgHatch
    // relies on this to tell such a pass from one that never began.
    VLDXMLElement* lastGroup = nullptr;
    for (std::size_t i = 0; i < families.size(); ++i) {
        const VLDHatchPath& family = *families[i];
        const HatchFamilyWalk walk = hatchFamilyWalk(hatch, family, seed, bounds);
        if (walk.refused)
            continue;
        style->setLineWidth(family.linewidthHatchPath());
        style->setLineColor(modification ? modification->modifyColor(family.colorHatchPath())
                                         : family.colorHatchPath());
        // The remainder keeps the cap style within 0 to 2: a stored 4 is used as 1.
        style->setLineCapStyle(static_cast<unsigned>(family.lineCapStyleHatchPath() % 3));
        // The number is the family's place in the list, refused ones included. With tag H and
        // three families of which the second is refused, the groups are H_Path_0 and H_Path_2, and
        // the first line of the latter is H_Path_2_Line_0.
        const std::string groupID = families.size() == 1 ? tag : tag + "_Path_" + std::to_string(i);
        // The lines have no area: the graphic's gradient is not asked for a fill they would not show.
        std::string styleText = svgStyleStringForGraphicStyle(*style, context).value_or("");
        const Ref<const VLDDashPattern>& dash = family.dashPatternHatchPath();
        if (dash && dash->dash())
            if (const std::optional<std::string> dashes = dash->svgDashes())
                styleText += (styleText.empty() ? "" : ";") + *dashes;
        auto group = platform::make<VLDXMLElement>("g");
        group->setUseNewlines(true);
        std::size_t index = 0;
        walkHatchLines(walk.count, dash.get(), walk.first, walk.angle, walk.step, bounds,
                       [&](Point start, Point end) {
                           group->children().push_back(hatchSVGLineElement(groupID, index++, start, end));
                       });
        group->setAttributeNames({"id", "style"});
        group->setAttributeValues({groupID, styleText});
        element.children().push_back(group);
        lastGroup = group.get();
    }
    // Set even when no family was drawn, since svgHatch may still put the second pass's groups in
    // here and they need the clip.
    element.setAttributeNames({"id", "clip-path"});
    element.setAttributeValues({tag, "url(#" + clipID + ")"});
    element.setUseNewlines(true);
    return lastGroup;
}

} // namespace

// The second pass is skipped when the first never began, as the turned copy has the same families.
// The area test is a negated comparison so that a NaN area returns as well.
void svgHatch(const VLDHatch& hatch, VLDXMLElement& element, const platform::BezierPath& path,
              const VLDColorModification* modification, const VLDGraphic* graphic, std::string_view hatchTag,
              const SVGWriteContext& context) {
    // Lines clipped to an outline without area draw nothing, and a clip of no area reads back as no clip.
    if (!(flattenedPathArea(path) > kSmallestHatchedArea))
        return;
    const std::string tag(hatchTag);
    bool written = false;
    VLDXMLElement* lastGroup = writePass(hatch, element, path, modification, graphic, tag, context, &written);
    if (!written || !hatch.doubleHatch())
        return;
    Ref<VLDMutableHatch> turned = VLDMutableHatch::withHatch(hatch);
    turned->rollForDouble(M_PI / 2);
    turned->setDoubleHatch(false);
    // The second pass needs an element of its own, because writePass would overwrite the id and
    // clip-path set by the first. Only the children are taken over; with tag H their ids begin
    // with H_D, which keeps them apart from the first pass's.
    const Ref<VLDXMLElement> second = platform::make<VLDXMLElement>();
    bool secondWritten = false;
    writePass(*turned, *second, path, modification, graphic, tag + "_D", context, &secondWritten);
    if (second->children().empty())
        return;
    // The second pass goes after the first pass's lines; when the first pass wrote no family it goes into
    // the hatch group itself, so that it is not lost.
    std::vector<Ref<VLDXMLElement>>& into = lastGroup ? lastGroup->children() : element.children();
    into.insert(into.end(), second->children().begin(), second->children().end());
}

// The children decide the result, not the element's name: writePass has already turned the host
// into a clipped group before it knows whether any family can be walked.
Ref<VLDXMLElement> svgHatchElement(const VLDHatch& hatch, const platform::BezierPath& path,
                                   const VLDGraphic& graphic, std::string_view hatchTag,
                                   const SVGWriteContext& context) {
    Ref<VLDXMLElement> host = platform::make<VLDXMLElement>();
    svgHatch(hatch, *host, path, context.layerModification, &graphic, hatchTag, context);
    return host->children().empty() ? nullptr : host;
}
