#pragma once

#include "platform/Geometry.h"

#include <string>

class VLDTextArea;

// Changes of a text area's box that redraw it and register their inverse: the box set from one rect
// string to another, the box set at least as large as the smallest box, and a redisplay of the selected
// bounds that undo and redo repeat. Made for one call; holds nothing of its own. Main thread only.
class VLDTextAreaBoxChanges {
public:
    explicit VLDTextAreaBoxChanges(VLDTextArea& area) : area(area) {}

    // Redisplays the selected bounds before and after, registered again for undo and redo.
    void invalidateWithUndo();
    // Sets the box from old to new, both rect strings, with undo, redisplaying both.
    void swapOldBounds(const std::string& oldBounds, const std::string& newBounds);
    // The hidden bounds at least the smallest box; the undoable form records the bounds before.
    void setBoundsTextArea(const platform::Rect& bounds);
    void undoSetBoundsTextArea(const platform::Rect& bounds);

private:
    VLDTextArea& area;
};
