#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GraphicDocument;
class VLDGraphic;
namespace platform {
class Event;
class EventSource;
} // namespace platform

// The drawing view (y grows downward).
class GraphicView {
public:
    virtual ~GraphicView() = default;
    virtual void setNeedsDisplayInRect(const platform::Rect& rect) = 0;
    // Marks what the graphic covers on screen, and what hangs on it, for redrawing.
    virtual void invalidateGraphic(VLDGraphic& graphic) = 0;
    // While group tells its members of a change, the areas they cover wait for the group's own, which
    // covers them all: in a nest of groups each level would otherwise look over everything below it again.
    // True when this call began the wait, which the caller then ends.
    virtual bool beginMembersChange(const VLDGraphic& group) {
        (void)group;
        return false;
    }
    virtual void endMembersChange() {}
    // The document is about to take the graphic out (a delete, or undoing its creation): nothing that
    // is no longer in the drawing may stay selected.
    virtual void graphicWillLeaveDocument(VLDGraphic&) {}
    // The same for many graphics leaving at once: a large selection is let go of in one pass, not one
    // graphic at a time.
    virtual void graphicsWillLeaveDocument(const std::vector<platform::Ref<VLDGraphic>>& graphics) {
        for (const platform::Ref<VLDGraphic>& graphic : graphics)
            graphicWillLeaveDocument(*graphic);
    }
    // The view's lists of graphics on screen are out of date; they are rebuilt on next use.
    virtual void queueUpdateOnScreenGraphics() = 0;
    // Whether a node selected for node editing belongs to the graphic with this tag.
    virtual bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const = 0;
    // False when no node at all is selected, so that a pass over many graphics need not read each one's
    // tag to ask; a view that cannot tell answers true.
    virtual bool mayHaveSelectedNodes() const { return true; }
    // Whether the rulers follow the selection: exactly one master graphic is selected, or a graphic is
    // being created.
    virtual bool shouldCheckRuler() const = 0;
    // The text areas on screen that flow around other graphics.
    virtual std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const = 0;
    // Whether point lies in rect as the view's flipped coordinates have it.
    virtual bool mouseInRect(platform::Point point, const platform::Rect& rect) const = 0;

    // Mouse tracking.
    // The view's document; null when it has none.
    virtual GraphicDocument* graphicDocument() const = 0;
    // Where tracking loops in the view take their events; null while the view is shown nowhere.
    virtual platform::EventSource* eventSource() const = 0;
    // A point of the window in the view's coordinates.
    virtual platform::Point convertPointFromWindow(platform::Point point) const = 0;
    // The event's location in the view; the view scrolls when the pointer is at an edge of what shows.
    virtual platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) = 0;
    // rect with its edges on whole device pixels at the current zoom.
    virtual platform::Rect centerScanRect(const platform::Rect& rect) const = 0;
    // Shows cross-hair slot (0 at the mouse, 1 to 7 secondary) at point while the view has a cursor mode.
    virtual void checkAndUpdateCursor(std::size_t slot, platform::Point point) = 0;
    // Hides cross-hair slot while the view has a cursor mode.
    virtual void clearCursor(std::size_t slot) = 0;
    // Moves graphic by to − from unless it is move-locked, registering the move's undo.
    virtual void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) = 0;
    // The part of the drawing the view shows; an empty rect for a view that shows no window.
    virtual platform::Rect graphicVisibleRect() const { return {}; }
    // What guides reach across: the canvas, which the view may outgrow for graphics drawn off it, so that
    // a guide keeps its ends however the view grows. An empty rect: the view's bounds.
    virtual platform::Rect guideSpanRect() const { return {}; }
    // Whether the view hides the knobs of the selection for now.
    virtual bool knobsHidden() const { return false; }
    // Exports hide the knobs while they draw and give them back afterwards.
    virtual void setKnobsHidden(bool) {}
    // Selection: adds graphic; deselects everything.
    virtual void selectGraphic(const platform::Ref<VLDGraphic>&) {}
    virtual void clearSelection() {}
};
