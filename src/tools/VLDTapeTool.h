#pragma once

class VLDDocumentView;
namespace platform {
class Event;
}

// The tape tool on a drawing view. While it is on, every mouse move snaps the cursor through the
// window's tape overlay and loads the document's readout, and shows the edge readouts when the cursor
// settings ask for them. A press with Option lays a measuring tape from the snapped cursor to the
// snapped mouse, Shift keeping it on 15° rays; a press without Option selects like the arrow tool.
void onTapeTool(VLDDocumentView& view);
void offTapeTool(VLDDocumentView& view);
void tapeMouseMovedWithEvent(VLDDocumentView& view, const platform::Event& event);
void tapeToolSelectAndTrackMouseWithEvent(VLDDocumentView& view, const platform::Event& event);
void measureTapeAndTrackWithEvent(VLDDocumentView& view, const platform::Event& event);

// Makes the tape tool the drawing windows' (false takes it out): its press, its mouse moves, its turning
// on and off with the tool palettes, and the overlay of every new window.
void installTapeTool(bool install = true);
