#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDBezier;
struct VLDHighlighter;
namespace platform {
class Color;
}

// The vertex highlights of a path graphic (which points of which elements the details drawer marks) and
// the colours they give its handles: a highlighted vertex or control point takes the highlight colour
// while the document shows highlights. Made for one question; holds nothing of its own. Main thread only.
class VLDBezierHighlights {
public:
    explicit VLDBezierHighlights(const VLDBezier& path) : path(path) {}

    const std::vector<VLDHighlighter>& highlightVertices() const;
    const VLDHighlighter* highlighterForVertex(std::int64_t index) const;
    // None while the document hides highlights.
    const VLDHighlighter* highlighterForVertex(std::int64_t index, bool checkWithDocument) const;
    platform::Ref<const platform::Color> smoothControlHandleColor() const;
    // The theme's "Bezier Handle" colour, for this graphic's window.
    platform::Ref<const platform::Color> bezierHandleColor() const;
    platform::Ref<const platform::Color> controlHandleHighlightColor() const;
    platform::Ref<const platform::Color> control1HandleColorForIndex(std::int64_t index) const;
    platform::Ref<const platform::Color> control2HandleColorForIndex(std::int64_t index) const;

private:
    const VLDBezier& path;
};
