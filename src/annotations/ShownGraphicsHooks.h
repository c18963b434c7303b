#pragma once

#include "platform/Object.h"

#include <vector>

class GraphicDocument;
class VLDGraphic;

// The graphics of a drawing's shown layers, guide layers left out, as the document layer lists them:
// only these write their measures again when a scale changes. While none is installed every graphic
// counts as shown.
class ShownGraphicsHooks {
public:
    virtual ~ShownGraphicsHooks() = default;
    virtual std::vector<platform::Ref<VLDGraphic>> shownGraphics(const GraphicDocument& document) = 0;
};

// Main thread only; null uninstalls.
void installShownGraphicsHooks(ShownGraphicsHooks* hooks);
