/*
 * Picks the colours of a path's handles and finds the highlight that marks a given vertex. The
 * control handle colours first ask whether the document shows highlights, then search the path's
 * list by vertex index, and fall back to the path's ordinary control handle colour when that
 * control point isn't marked. Theme colours also depend on whether the graphic's window is the
 * main one.
 */
#include "shapes/VLDBezierHighlights.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/NoValue.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "shapes/VLDBezier.h"

#include "platform/Color.h"

#include <algorithm>

using platform::Color;
using platform::Ref;

namespace {

// A path without a controller has no window to ask and takes the main window's colours.
bool highlightsInMainWindow(const GraphicController* controller) {
    return !controller || controller->windowIsMain();
}

} // namespace

Ref<const Color> VLDBezierHighlights::smoothControlHandleColor() const {
    return handleThemeColor(kUIColorSecondControlHandle, highlightsInMainWindow(path.graphicController()));
}

Ref<const Color> VLDBezierHighlights::bezierHandleColor() const {
    return handleThemeColor(kUIColorBezierHandle, highlightsInMainWindow(path.graphicController()));
}

Ref<const Color> VLDBezierHighlights::controlHandleHighlightColor() const {
    return handleThemeColor(kUIColorControlHighlight, highlightsInMainWindow(path.graphicController()));
}

Ref<const Color> VLDBezierHighlights::control1HandleColorForIndex(std::int64_t index) const {
    const VLDHighlighter* highlighter = highlighterForVertex(index, true);
    return highlighter && highlighter->hControl1 ? controlHandleHighlightColor() : path.controlHandleColor();
}

Ref<const Color> VLDBezierHighlights::control2HandleColorForIndex(std::int64_t index) const {
    const VLDHighlighter* highlighter = highlighterForVertex(index, true);
    return highlighter && highlighter->hControl2 ? controlHandleHighlightColor() : path.controlHandleColor();
}

// The result is a reference, so a path without seldomPathValues needs a lasting list from noValue,
// not a temporary one.
const std::vector<VLDHighlighter>& VLDBezierHighlights::highlightVertices() const {
    return path.seldomPathValues ? path.seldomPathValues->highlighters
                                 : noValue<std::vector<VLDHighlighter>>();
}

// The pointer aims into the path's own list and holds only until that list changes. Of two entries
// with the same index, the first wins.
const VLDHighlighter* VLDBezierHighlights::highlighterForVertex(std::int64_t index) const {
    const std::vector<VLDHighlighter>& highlighters = highlightVertices();
    const auto found = std::find_if(highlighters.begin(), highlighters.end(),
                                    [index](const VLDHighlighter& held) { return held.hIndex == index; });
    return found == highlighters.end() ? nullptr : &*found;
}

// A path in no document gets null too, so its control handles keep their ordinary colour.
const VLDHighlighter* VLDBezierHighlights::highlighterForVertex(std::int64_t index, bool) const {
    const GraphicDocument* shownIn = path.graphicDocument();
    if (!shownIn || !shownIn->highlightersOn())
        return nullptr;
    return highlighterForVertex(index);
}
