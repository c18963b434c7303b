#pragma once

class VLDDocumentView;
namespace platform {
class Event;
}

// Instant alpha on a drawing view: the press on the armed image picks the colour to clear, and dragging
// away from it widens the range of matching colours (the tolerance is the drag distance over the mean
// side of the image's bounds). The mask grows in time slices on periodic events while the mouse rests;
// mouse-up clears the area as one "Clear Color" and disarms. A press outside the image beeps and keeps
// the mode armed.
void instantAlphaTrackWithEvent(VLDDocumentView& view, const platform::Event& press);

// Makes instant alpha the drawing windows' (false takes it out).
void installInstantAlphaTool(bool install = true);

// Makes the drawing views' bucket fill take the press while it is active (false takes it out).
void installBucketFillTool(bool install = true);
