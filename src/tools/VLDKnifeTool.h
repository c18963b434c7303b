#pragma once

class VLDDocumentView;
namespace platform {
class Event;
}

// The drawing view's knife and vertex-insert tools. A press starts a line on the view that follows the
// mouse and marks where it crosses path graphics; at the release every crossed graphic is cut into
// pieces ("Knife Cut"), or gets a vertex at the crossing ("Insert Vertex"), in its own layer and place,
// and the pieces become the selection. A drag that crosses nothing changes nothing and leaves the tool
// chosen; a window that loses the focus or closes meanwhile ends the drag without a cut.
void knifeWithEvent(VLDDocumentView& view, const platform::Event& event);
void bezInsertPointWithEvent(VLDDocumentView& view, const platform::Event& event);
// Makes the two tools the drawing windows' knife and vertex-insert handlers (false takes them out), so
// that the tool palette offers them.
void installKnifeTools(bool install = true);
