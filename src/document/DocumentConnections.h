#pragma once

#include "platform/Object.h"

class VLDDocument;
class VLDGraphic;

// Removes a graphic that leaves the drawing for good (a delete): the connectors glued to it let go of it,
// and a connector lets go of its targets, each with undo; undoing puts the graphic back and glues again.
void removeGraphicWithConnections(VLDDocument& document, const platform::Ref<VLDGraphic>& graphic);
