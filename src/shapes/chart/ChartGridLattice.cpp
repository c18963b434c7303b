/*
 * Draws the inner lines of a grid shape, or turns them into separate line graphics. Both jobs take
 * their look from a derived style with line drawing turned on, so the lattice shows even on a grid
 * whose outline is off. The grid's own style is still the one asked whether the outline or border
 * joins the lattice.
 */
#include "shapes/chart/ChartGridLattice.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGroup.h"
#include "shapes/VLDPath.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Ref;

namespace {

// The flag is set on a separate style because callers go on to ask the grid's own style whether it
// draws its line.
Ref<const VLDGraphicStyle> chartLineDrawingStyle(const VLDGraphicStyle& style) {
    const Ref<VLDMutableGraphicStyle> lined = VLDMutableGraphicStyle::withGraphicStyle(style);
    lined->setDrawsLine(true);
    return VLDGraphicStyle::withGraphicStyle(*lined);
}

} // namespace

void ChartGridLattice::wrapStyleAcceptingLineStyle(VLDGraphic& grid) {
    const Ref<const VLDGraphicStyle> current = grid.graphicStyle();
    // A grid without a style, or one already wrapped, is left alone, so repeated calls set no new
    // style.
    if (!current || current->alwaysAcceptLineStyle())
        return;
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*current);
    style->setAlwaysAcceptLineStyle(true);
    grid.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
}

void ChartGridLattice::strokeLattices(const VLDPath& grid, platform::GraphicsContext& context,
                                      const VLDColorModification& colorModification,
                                      std::initializer_list<const BezierPath*> lattices) {
    const Ref<const VLDGraphicStyle> own = grid.graphicStyle();
    const Ref<const VLDGraphicStyle> style =
        colorModification.modifyGraphicStyle(chartLineDrawingStyle(*own));
    const double minLineWidth = grid.drawingMinLineWidth();
    const auto strokeLines = [&](const BezierPath& lines) {
        if (lines.isEmpty())
            return;
        // The style is applied to a copy, since the caller's lattice is const.
        const Ref<BezierPath> painted = lines.copy();
        style->applyStyleToBezier(*painted, minLineWidth);
        grid.strokePath(context, *painted, *style);
    };
    for (const BezierPath* lattice : lattices)
        strokeLines(*lattice);
    // Asks the grid's own style, as line drawing was forced on in the derived one. The outline
    // comes last so that it covers the lattice ends.
    if (own->drawsLine() && own->strokePosition() != kStrokePositionBack)
        if (const Ref<BezierPath> outline = grid.bezPathForDrawing(); outline && !outline->isEmpty())
            strokeLines(*outline);
}

std::vector<Ref<VLDGraphic>>
ChartGridLattice::convertToLines(const VLDPath& grid, std::initializer_list<const BezierPath*> lattices) {
    const Ref<const VLDGraphicStyle> kept = grid.graphicStyle();
    const Ref<const VLDGraphicStyle> lineStyle = chartLineDrawingStyle(*kept);
    std::vector<Ref<VLDGraphic>> lines;
    for (const BezierPath* path : lattices)
        if (!path->isEmpty())
            for (Ref<VLDGraphic>& line : grid.individualLinesWithBezier(path))
                lines.push_back(std::move(line));
    if (kept->drawsLine())
        for (Ref<VLDGraphic>& line : grid.linesForBorder())
            lines.push_back(std::move(line));
    for (const Ref<VLDGraphic>& line : lines)
        line->setGraphicStyle(lineStyle);
    // Only two or more lines are grouped: lattices giving 3 and 2 lines with the outline off hand
    // five to the group, while a single line is returned bare.
    if (lines.size() <= 1)
        return lines;
    return VLDGroup::groupPaths(lines);
}
