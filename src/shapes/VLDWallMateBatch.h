#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <vector>

class GraphicDocument;
class VLDGraphic;
class VLDWallMateIndex;

// Many graphics moved or transformed, or letting go of their connections, in one step: while a batch lives,
// the walls that check their mates share one index of their drawing's graphics, filed after the first few
// checks, where each would walk every graphic of the drawing (so moving every wall of a plan grew with the
// square of the plan). The one opening a batch moves each graphic through moving() and keeps the drawing's
// lists, and what its layers show, as they are until the batch ends, but for graphics it adds at the end of
// them (graphicAdded): the index does not hold the graphics.
// Batches nest; the outermost holds the index. Main thread only.
class VLDWallMateBatch {
public:
    VLDWallMateBatch();
    ~VLDWallMateBatch();
    VLDWallMateBatch(const VLDWallMateBatch&) = delete;
    VLDWallMateBatch& operator=(const VLDWallMateBatch&) = delete;

    // While a batch is open, the index of document's graphics, filed from graphics once the batch's first
    // few checks have walked them; null until then, and while none is open.
    static VLDWallMateIndex* indexOf(const GraphicDocument& document,
                                     const std::function<std::vector<platform::Ref<VLDGraphic>>()>& graphics);
    // graphic came into document's list of the graphics its walls mate with, after all of them (the one
    // opening the batch sees to it): the open batch's index of document's graphics, if made, files it.
    static void graphicAdded(const GraphicDocument& document, const platform::Ref<VLDGraphic>& graphic);
    // Runs move, which moves or transforms graphic, and files graphic again where it went. A graphic
    // holding walls (a group) moves its own bounds only after its walls looked for mates, so they look
    // over the whole drawing, as outside a batch.
    static void moving(VLDGraphic& graphic, const std::function<void()>& move);
    // The same for the move most of them are: graphic moved by vector and told of the move.
    static void moveBy(VLDGraphic& graphic, platform::Point vector);
};
