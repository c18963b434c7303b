#pragma once

#include "canvas/VLDDocumentView.h"

// The text stamps added to the drawing of the view it acts on: file path, page numbers and time stamps.
// Holds nothing but the view: make one where a command runs.
class StampCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit StampCommands(VLDDocumentView& view) : view(view) {}

    // Each adds one stamp of its kind on top of the active layer, placed by postLoadedText and named for
    // undo. While a creation tool draws they add nothing.
    void filePathTextStampMenuAction();
    void pageNumberMenuAction();
    void pageNofNumberMenuAction();
    void timeStampCreate();
    void timeStampLastChange();
    void timeStampLastSave();
    // With exactly one current-time stamp selected it refreshes that one instead of adding another, and
    // runs even while a creation tool draws.
    void timeStampNow();
    // Refreshes the one selected current-time stamp; false when the selection is anything else.
    bool tryReloadNowTimeStamp();
    // Adds stamp through postLoadedText under undoName, unless there is none or a creation tool draws.
    void insertStamp(const platform::Ref<VLDTextArea>& stamp, std::string_view undoName);
    // Sizes an added text's box, moves its origin to landing and announces the change.
    void placeAddedText(VLDTextArea& text, platform::Point landing);
    // Adds text with undo, fills in its text, sizes its box and moves its origin 33 in from the visible
    // left edge at the visible middle, or to the centre of the drawing when that point lies within 32 of
    // an edge of it. The selection ends empty.
    void postLoadedText(VLDTextArea& text);
    // Places a prepared text as postLoadedText does, without filling in its text, offset downward.
    void postVersionString(VLDTextArea& text, double offset);
    // Where postLoadedText puts a new text's origin.
    static platform::Point loadedTextLandingPoint(const VLDDocumentView& view);
    static bool canInsertStamps(const VLDDocumentView& view) { return view.document() != nullptr; }

private:
    VLDDocumentView& view;
};
