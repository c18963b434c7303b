#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDGraphic;

// What the drawing view asks of some kinds of graphic while it drags the selection. Graphic classes
// that have these traits implement the interface beside VLDGraphic; the view finds it by a dynamic cast,
// so a graphic without it is a plain graphic to the move.

// A group whose members may be dragged one by one.
class GraphicMoveGroup {
public:
    virtual ~GraphicMoveGroup() = default;
    // The graphic a press at point (view coordinates) with flags moves: a member, or the group itself.
    virtual VLDGraphic* moveGraphicWithSelectionPoint(platform::Point point,
                                                      platform::ModifierFlags flags) = 0;
    // The edit mode of the group's members (kGroupEditFree … kGroupEditSolid).
    virtual std::int32_t determineGroupEdit() const = 0;
    // A click inside the group that did not move it steps on to the next member under point.
    virtual void clickTickledWithMousePoint(platform::Point point) = 0;
};

// A graphic that carries connectors, or is one: while a set of graphics moves, the ends glued to
// graphics of the set stop following their glue and move with the set.
class GraphicMoveConnections {
public:
    virtual ~GraphicMoveConnections() = default;
    // Locks the ends glued to graphics of moving; true when it locked any.
    virtual bool setMoveConnectionLocksWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& moving) = 0;
    virtual void clearMoveConnectionLocks() = 0;
};

// A text link path: the two texts its ends are glued to (spot 0 and spot 1), null for an end that is
// glued to nothing.
class GraphicTextLinkEnds {
public:
    virtual ~GraphicTextLinkEnds() = default;
    virtual VLDGraphic* targetGraphicOForSpot(int spot) const = 0;
};
