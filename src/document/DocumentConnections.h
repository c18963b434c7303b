#pragma once

#include "platform/Object.h"

#include <vector>

class VLDDocument;
class VLDGraphic;

// Removes a graphic that leaves the drawing for good (a delete): the connectors glued to it let go of it,
// and a connector lets go of its targets, each with undo; undoing puts the graphic back and glues again.
void removeGraphicWithConnections(VLDDocument& document, const platform::Ref<VLDGraphic>& graphic);
// The same for many graphics, which leave their layers together, each list rewritten once: one by one,
// each removal would move every graphic above it.
void removeGraphicsWithConnections(VLDDocument& document,
                                   const std::vector<platform::Ref<VLDGraphic>>& graphics);
