#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/TextContainer.h"

#include <optional>
#include <vector>

class VLDColorModification;
namespace platform {
class AttributedString;
class BezierPath;
class Color;
class GraphicsContext;
class LayoutManager;
class TextStorage;
} // namespace platform

// What the shadow of a text graphic reads of the text and asks it to draw. The text graphic answers it;
// while its shadow draws overlines and tab leaders, the text is lent the shadow's own layout (its
// contents and bounds are swapped for the call and given back after).
class VLDTextShadowHooks {
public:
    virtual ~VLDTextShadowHooks() = default;

    virtual platform::Ref<const platform::AttributedString> vldContents() const = 0;
    virtual void setVLDContents(platform::Ref<const platform::AttributedString> contents) = 0;
    // The text's geometric bounds in the drawing.
    virtual platform::Rect hiddenBounds() const = 0;
    virtual void setHiddenBounds(const platform::Rect& bounds) = 0;
    // The transform the text is drawn scaled in; nothing when it is drawn at its own size.
    virtual std::optional<platform::AffineTransform> combinedTransforms() const = 0;
    // The character ranges drawn with an overline; empty when none.
    virtual std::vector<platform::Range> overlines() const = 0;
    // Whether some tab stop of the text has a leader that is on.
    virtual bool anyTabLeaders() const = 0;
    // Draws the overlines of fullRange as laid out by layoutManager in container; with loadPaths, their
    // paths are collected there instead.
    virtual void
    drawOverlinesWithLayoutManager(platform::GraphicsContext& context, platform::LayoutManager& layoutManager,
                                   platform::Range fullRange, platform::TextContainer& container,
                                   std::vector<platform::Ref<platform::BezierPath>>* loadPaths) = 0;
    // Draws the tab leaders of range as laid out by layoutManager in container.
    virtual void drawLeadersWithLayoutManager(platform::GraphicsContext& context,
                                              platform::LayoutManager& layoutManager, platform::Range range,
                                              platform::TextContainer& container,
                                              const VLDColorModification& colorModification) = 0;
    // The document's zoom in per cent; nothing while the text belongs to no document.
    virtual std::optional<double> zoomPercent() const { return std::nullopt; }
};

// The container of one text run an annotation lays along its path: placed at its rect's origin, turned
// by its angle, drawing its glyphs itself. The annotation's layout manager holds it as its first
// container.
class VLDTextShadowRunContainer : public platform::TextContainer {
public:
    using platform::TextContainer::TextContainer;

    // The run's rect, its origin where the run is placed along the path.
    virtual platform::Rect containerRect() const = 0;
    // The run's rotation along the path, in degrees.
    virtual double containerDegrees() const = 0;
    // Whether the run draws its glyphs from a cache, colouring them with the shadow colour itself.
    virtual bool canCache() const = 0;
    virtual void drawGlyphsForGlyphRange(platform::GraphicsContext& context, platform::Range glyphRange,
                                         platform::Point point, platform::TextStorage& storage,
                                         const platform::Ref<const platform::Color>& shadowColor) = 0;
};
