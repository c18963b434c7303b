#pragma once

#include "platform/Object.h"

#include <initializer_list>
#include <vector>

namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform
class VLDColorModification;
class VLDGraphic;
class VLDPath;

// What the grid rectangles share about the lines they fill themselves with.
struct ChartGridLattice {
    // Wraps the grid's style so that it keeps its line colour and width while the outline is off.
    static void wrapStyleAcceptingLineStyle(VLDGraphic& grid);
    // Strokes each lattice (move-and-line pairs) with the grid's line attributes, whether or not the outline
    // draws, under the colour modification; then the outline over them when it draws in front.
    static void strokeLattices(const VLDPath& grid, platform::GraphicsContext& context,
                               const VLDColorModification& colorModification,
                               std::initializer_list<const platform::BezierPath*> lattices);
    // One line per move-and-line pair, then the border when the outline draws, all drawing their line:
    // nothing, the one line, or one Fixed group of them all.
    static std::vector<platform::Ref<VLDGraphic>>
    convertToLines(const VLDPath& grid, std::initializer_list<const platform::BezierPath*> lattices);
};
