#pragma once

#include "platform/Geometry.h"

class VLDDocumentView;
class VLDScrollView;
namespace platform {
class Event;
}

// The zoom palette's two tools and the two ways of panning a drawing window, each run on the view from
// its press (or, for the space bar, its key-down) until the gesture ends.

// Drag-zoom: the dragged rectangle is drawn as the band and, when wider and taller than half a handle,
// zoomed to fill the window.
void rubberbandZoomWithEvent(VLDDocumentView& view, const platform::Event& event);
// Interactive zoom: dragging up zooms in, down zooms out, about the middle of what shows. 200 points up
// (or the room above the press when less) reach three times the zoom at the press, or 1.5 times with 100
// points of room or less; downward divides likewise. Sideways moves change nothing. On an edited drawing
// the gesture is one undo step "Zoom".
void interactiveZoomWithEvent(VLDDocumentView& view, const platform::Event& event);
// The hand tool's Option-drag: the drawing follows the pointer, every position reckoned from the press,
// and stops at the drawing's edge.
void panWithEvent(VLDDocumentView& view, const platform::Event& event);
// A space key-down turns the pointer into the hand: drags scroll the drawing until a key-up (or a lost
// focus) gives back the selection tool's cursor. False for any other key.
bool checkForSpacePan(VLDDocumentView& view, const platform::Event& event);
// One step of a pan: scrolls scrollView so that the drawing under anchor (window coordinates) when its
// visible area was start comes under at, as near as the drawing's edges allow, and has view's on-screen
// graphics found again.
void panScrollView(VLDDocumentView& view, VLDScrollView& scrollView, const platform::Rect& start,
                   platform::Point anchor, platform::Point at);
// Makes these the drawing windows' handlers (false takes them out).
void installZoomAndPanTools(bool install = true);
