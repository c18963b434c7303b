#pragma once

class VLDGraphic;

// Gives a piece cut out of a path a fresh tag of its document, as the document layer issues them; while
// none is installed the pieces keep no tag.
class PathPieceTagHooks {
public:
    virtual ~PathPieceTagHooks() = default;
    virtual void tagPathPiece(VLDGraphic& piece) = 0;
};

// Main thread only; null uninstalls.
void installPathPieceTagHooks(PathPieceTagHooks* hooks);
