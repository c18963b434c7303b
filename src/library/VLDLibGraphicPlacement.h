#pragma once

#include "platform/Geometry.h"
#include "platform/PlistValue.h"

class GraphicView;
class TransferDrawing;
class VLDGroup;
namespace platform {
class Event;
class GraphicsContext;
} // namespace platform

// Placing a library graphic picked as the creation tool: the graphic waiting to be placed, and the
// placement both placement groups perform. The graphic is taken when a placement starts, never when a
// placement group is made, so reading a drawing that holds placement groups (on any thread) leaves it
// alone; and it stays waiting until another is picked, so a button held for repeated use places the
// same graphic at every click. Main thread only.
class VLDLibGraphicPlacement {
public:
    // The graphic's property list that the next placements put down; a null value clears it.
    static void setCreatingLibGraphic(platform::PlistValue graphic);
    static const platform::PlistValue& creatingLibGraphic();

    // The drawing that view shows, as placing asks of it; null for a view that shows no drawing window.
    static TransferDrawing* transferDrawingOfView(GraphicView& view);

    // The part of the drawing that shows, in drawing coordinates, rulers taken off.
    static platform::Rect screenReferenceTransferWithDrawing(const TransferDrawing& drawing);

    // Fills an empty group with the waiting graphic (with fresh values for what its transfer does not
    // carry), sizes it to 5 % of the visible drawing, puts its far corner on the snapped press and lets
    // the mouse drag that corner until the button goes up. True when the result has a width or a height;
    // false, placing nothing, without a drawing or a graphic to place.
    static bool placeWithEvent(VLDGroup& group, const platform::Event& event, GraphicView& view,
                               TransferDrawing* drawing);

    // The frame shown while a group is being placed: its visible bounds outlined a little outside and
    // lightly filled, in its handle colour.
    static void drawPlacementFrame(const VLDGroup& group, platform::GraphicsContext& context);
};

// Registers both placement classes by their stored names (once).
void registerLibraryGraphicClasses();
