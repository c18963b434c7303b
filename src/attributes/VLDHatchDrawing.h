#pragma once

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatch.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContext.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class VLDColorModification;

// What a hatch needs to know of the graphic it fills. The graphic's owner fills it in: attribute values
// know nothing of graphics or documents. Without a graphic every rect stays zero.
struct HatchDrawTarget {
    // The graphic's geometric bounds.
    platform::Rect bounds;
    // The graphic style's rule; even-odd without a graphic or style.
    platform::WindingRule windingRule = platform::WindingRule::evenOdd;
    // The document's drawing bounds, and the bounds of the page under the centre of the graphic.
    platform::Rect drawingBounds;
    platform::Rect pageBounds;
};

// The first and last line index (lines first to last − 1 are drawn) of a family whose line 0 runs
// through anchor at angle, each next line shifted by step, that can cross bounds.
struct HatchWalkRange {
    double first = 0;
    double last = 0;
};
HatchWalkRange hatchWalkRange(platform::Point anchor, double angle, platform::Point step,
                              const platform::Rect& bounds);

// Calls line with the start and end of count lines: the first through anchor, each next one shifted by
// step, all at angle, reaching across bounds. Dashed lines start a whole number of pattern lengths before
// their anchor, so the dashes line up with it.
void walkHatchLines(std::size_t count, const VLDDashPattern* dash, platform::Point anchor, double angle,
                    platform::Point step, const platform::Rect& bounds,
                    const std::function<void(platform::Point start, platform::Point end)>& line);

// One family of a hatch placed on its graphic: the angle of its lines, its first line's anchor, the step
// between lines and their count; refused when bounds would take too many lines of its width.
struct HatchFamilyWalk {
    double angle = 0;
    platform::Point first;
    platform::Point step;
    std::size_t count = 0;
    bool refused = false;
};
HatchFamilyWalk hatchFamilyWalk(const VLDHatch& hatch, const VLDHatchPath& family, platform::Point seed,
                                const platform::Rect& bounds);

// Strokes count lines with path's width and caps in color: the first through anchor, each next one
// shifted by step, all at angle, reaching across bounds. Dashed lines start a whole number of pattern
// lengths before their anchor, so the dashes line up with it.
void strokeHatchLines(platform::GraphicsContext& context, std::size_t count, platform::BezierPath& path,
                      const VLDDashPattern* dash, const platform::Color& color, platform::Point anchor,
                      double angle, platform::Point step, const platform::Rect& bounds);

// The process-wide list of failing families that the hatch panel shows: a pair of the same hatch object
// and a family index, at most 15 pairs, the oldest dropped first. Whether the list changed.
bool recordHatchWalkFailure(std::uint64_t familyIndex, const VLDHatch& hatch, bool failing);
bool hatchWalkFailureListed(const VLDHatch& hatch, std::uint64_t familyIndex);
std::size_t hatchWalkFailureCount();
void clearHatchWalkFailures();

// The message drawn in place of a refused family: "Hatch Fail, Path: n", n counted from 1.
platform::Ref<const platform::AttributedString> failHatchDrawString(std::uint64_t familyIndex);

// Where the hatch's line 0 is anchored: its grid position on the rect its seed code picks.
platform::Point hatchSeedPoint(const VLDHatch& hatch, const HatchDrawTarget* target);

// Draws the hatch into context clipped to path (under the target's winding rule), with its doubled pass.
// Families needing too many lines are refused and their message drawn instead. The answer is whether
// the failure list changed, so that the caller can refresh the hatch panel. The work path and transform
// are local to the call: one hatch may be drawn into several contexts at once.
bool applyHatchWithBezier(const VLDHatch& hatch, platform::GraphicsContext& context,
                          const platform::BezierPath& path, const VLDColorModification* modification,
                          const HatchDrawTarget* target);
