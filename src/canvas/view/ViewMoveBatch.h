#pragma once

#include "canvas/view/ViewSelectionDrag.h"
#include "shapes/VLDWallMateBatch.h"

// Brackets the moves of one command that moves many graphics one by one, for as long as it lives: the
// document hears of the change once, at the end (ViewSelectionDrag::beginMoveBatch), and the walls moved
// look for mates in one index of the drawing's graphics.
class ViewMoveBatch {
public:
    explicit ViewMoveBatch(ViewSelectionDrag& moves) : moves(moves) { moves.beginMoveBatch(); }
    ~ViewMoveBatch() { moves.endMoveBatch(); }
    ViewMoveBatch(const ViewMoveBatch&) = delete;
    ViewMoveBatch& operator=(const ViewMoveBatch&) = delete;

private:
    ViewSelectionDrag& moves;
    VLDWallMateBatch mates;
};
