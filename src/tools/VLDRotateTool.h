#pragma once

class VLDDocumentView;
namespace platform {
class Event;
}

// The drawing view's rotate tool. The press sets the pivot and the drag lays a reference line; released
// across a graphic, the graphics to turn follow the mouse with the button up, and the next click turns
// them as one step "Rotate" (with Option a copy stays in place, just above the first of them). A drag
// that crosses nothing, Escape while turning, and a window that loses the focus end the tool unchanged.
// The whole tool runs in one hold-off bracket and gives the palette back its select tool.
void vldRotateWithEvent(VLDDocumentView& view, const platform::Event& event);
// Makes the tool the drawing windows' rotate handler (false takes it out), so the palette offers it.
void installRotateTool(bool install = true);
