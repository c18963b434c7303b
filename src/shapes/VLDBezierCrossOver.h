#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <optional>
#include <vector>

namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform
class VLDBezier;
class VLDGraphic;
class VLDGraphicStyle;

// Where a path's crossover puts its jumps, and the path drawn with them. Each loader marks the jump
// places as split fractions on the drawing path's segments, stores them in the crossover and answers
// whether it found any; finding none leaves the crossover's last segments as they were.
bool loadPercentFixedPositionCrossOversWithPath(const VLDBezier& bezier, const platform::BezierPath& path);
bool loadXFixedPositionCrossOversWithPath(const VLDBezier& bezier, const platform::BezierPath& path);
bool loadYFixedPositionCrossOversWithPath(const VLDBezier& bezier, const platform::BezierPath& path);
// The crossings with the paths painted before this one.
bool loadAutomaticCrossOversWithPath(const VLDBezier& bezier, const platform::BezierPath& path);

// The paths an automatic crossover is checked against, appended to found: those painted before the
// path whose bounds meet box, group members included. A path outside any layer takes the list given it
// for one rendering.
void beziersToCrossOverCheck(const VLDBezier& bezier, std::vector<platform::Ref<VLDGraphic>>& found,
                             const platform::Rect& box);
// For a copy rendered outside any layer: the paths among graphics before it, kept in its crossover.
void loadOnCopeeGraphicsToCheck(const VLDBezier& bezier,
                                const std::vector<platform::Ref<VLDGraphic>>& graphics);

// What the crossover's jumps make of the drawing path, as the canvas paints them: the path the line is
// stroked along in place of the plain one (null: the plain path), and the marks filled in the line colour
// over the stroke (null: none).
struct CrossOverPaths {
    platform::Ref<platform::BezierPath> stroke;
    platform::Ref<platform::BezierPath> marks;
};
// The jumps' paths of the drawing path; nothing when no jump is found there.
std::optional<CrossOverPaths> crossOverPathsWithPath(const VLDBezier& bezier, platform::BezierPath& path);

// Strokes the drawing path (its line settings on it) with the crossover's jumps, in place of the plain
// stroke, and grows the visible bounds by the jumps, asking the view to redraw jumps that reach beyond
// them once.
void crossOverStrokeWithPath(const VLDBezier& bezier, platform::GraphicsContext& context,
                             platform::BezierPath& path, const VLDGraphicStyle& style);
