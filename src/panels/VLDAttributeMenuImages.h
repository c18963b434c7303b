#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

class VLDDashPattern;
class VLDFineScale;
namespace platform {
class BezierPath;
class Image;
} // namespace platform

// The little line and arrow pictures of the attribute bar's stroke and arrow menus, and its line-weight
// titles; the text-bubble preferences build their own dash and line-weight menus from the same.

// A 55 × 8 picture of a solid line 40 points long.
platform::Ref<platform::Image> solidLineMenuImage();
// The same line dashed 3 on, 3 off.
platform::Ref<platform::Image> dottedLineMenuImage();
// A 40 × 8 picture of the pattern scaled so that longestLength spans the picture once; null when
// longestLength is 0.01 or less. A pattern whose lengths add up to nothing shows no dash.
platform::Ref<platform::Image> dashPatternMenuImage(const VLDDashPattern& pattern, double longestLength);
// The line-weight titles for the fine scale's units: inches, millimetres, or points for any other
// units (also without a fine scale or units). Made once; callers share them.
const std::vector<std::string>& lineWeightTitlesForFineScale(const VLDFineScale* fineScale);

// The stroke menu's "None": two upright strokes, 55 × 8.
platform::Ref<platform::Image> noStrokeMenuImage();
// The arrow menu's pictures, 23 × 11: a line with no head, a head at the start, at the end, at both, and
// a larger generic head at the end.
platform::Ref<platform::Image> noArrowMenuImage();
platform::Ref<platform::Image> startArrowMenuImage();
platform::Ref<platform::Image> endArrowMenuImage();
platform::Ref<platform::Image> bothArrowMenuImage();
platform::Ref<platform::Image> genericArrowMenuImage();
// An arrowhead outline scaled into the picture, its right edge at x = 15, behind a line; null for a
// missing or empty outline. The outline itself is scaled and moved.
platform::Ref<platform::Image> menuImageWithArrowPath(const platform::Ref<platform::BezierPath>& path);
