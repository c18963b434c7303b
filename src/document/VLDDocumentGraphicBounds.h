#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

class VLDDocument;
class VLDGraphic;

// Where a drawing's graphics lie: the union of their bounds of each kind, clipped to the canvas, and the
// pages that the graphics of the shown or unlocked layers reach. Made for one call; holds nothing of its
// own. Main thread only.
class VLDDocumentGraphicBounds {
public:
    explicit VLDDocumentGraphicBounds(const VLDDocument& document) : document(document) {}

    // The graphics of the visible layers with a visible-bounds corner on the page; none when none has.
    // pageBounds receives the page's rectangle whenever there are visible graphics.
    std::optional<std::vector<platform::Ref<VLDGraphic>>> graphicsForPage(std::size_t index,
                                                                          platform::Rect* pageBounds) const;
    bool moreThanOnePageWithVisibleGraphics() const;
    // The highest page number a graphic of the active or an unlocked layer reaches.
    std::int64_t numberOfPagesWithGraphics() const;

    // Union bounds of graphics (flat graphics count); the zero rectangle for none.
    platform::Rect hiddenBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                                           bool intersectWithDocument) const;
    platform::Rect hiddenBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    platform::Rect visibleBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    platform::Rect selectedBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    platform::Rect exactBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    platform::Rect drawingBoundsForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;

private:
    const VLDDocument& document;
};
