#pragma once

#include "platform/Object.h"

#include <vector>

class GraphicDocument;
class VLDGraphic;

// The graphics of a drawing that walls mate with and connector ends glue to: its selectable graphics,
// guides left out, bottom first, as the document layer lists them. While none is installed walls find no
// other wall and connectors no targets.
class SelectableGraphicsHooks {
public:
    virtual ~SelectableGraphicsHooks() = default;
    virtual std::vector<platform::Ref<VLDGraphic>> selectableGraphics(const GraphicDocument& document) = 0;
};

// Main thread only; null uninstalls.
void installSelectableGraphicsHooks(SelectableGraphicsHooks* hooks);
// Null: not installed.
SelectableGraphicsHooks* selectableGraphicsHooks();
