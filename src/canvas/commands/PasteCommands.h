#pragma once

#include "canvas/VLDDocumentView.h"

// Paste of the view it acts on: the types it takes, the program's own graphics and library elements placed at
// the last click or the middle of the window, with new tags. Holds nothing but the view: make one where a
// command runs.
class PasteCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit PasteCommands(VLDDocumentView& view) : view(view) {}

    // A paste or a drop of this many graphics holds the panels off until it ends, so they catch up once.
    static constexpr std::size_t kHoldOffCount = 6;

    // The pasteboard types the view takes, the preferred first.
    static std::vector<std::string> typesWeCanPaste(const VLDDocumentView& view);
    // Whether the general pasteboard offers one of them.
    static bool canPaste(const VLDDocumentView& view);
    // The first type of typesWeCanPaste on the general pasteboard goes into the drawing; a beep when
    // there is none.
    void paste();
    // Whole layers from the pasteboard, through the window's layers table; without one they go in as an
    // inserted drawing's would.
    void pasteLayersFromPasteboard(platform::Pasteboard& pasteboard);
    // Paste without offset and without aiming at the last click; the next paste starts a new cascade.
    void pasteSpecialInplace();
    // The program's own graphics (the "com.tobrenn.velonmar.copy" record) with new tags, offset by the
    // paste cascade or centred on the last click; named "Paste ".
    void pasteGraphicsWithData(const std::vector<std::uint8_t>& data, std::int64_t changeCount);
    // Graphics handed over by a library palette in the form of the program's pasteboard record: placed at
    // the last click or the middle of the window and named "Paste "; an arrange-tool element in place of
    // graphics runs its arrange tool instead.
    void addGraphicsWithArrayOfPropertyLists(const platform::PlistValue& dictionary);
    // New tags for the graphics and their members; references among them follow, others are dropped.
    void newPasteIDsWithArray(const Graphics& graphics);
    // Each graphic whose transfer settings are in force replaced by what they make of it; position is
    // true for a paste and false for a drop.
    static Graphics transferredGraphics(const Graphics& graphics, TransferDrawing& drawing, bool position);
    static void cleanDanglingConnectionsWithGraphics(const Graphics& graphics,
                                                     std::vector<std::string> tagStrings);
    // Where foreign content lands: the last click while it shows, else the middle of what shows.
    static platform::Point pastePoint(const VLDDocumentView& view);

private:
    // The end of a paste: connectors snap, the graphics redraw, and unless a hold-off is on the panels hear.
    void finishPaste(const Graphics& graphics);
    void moveGraphicsToTarget(const Graphics& graphics, platform::Point target, bool withGuides);
    // Paste helpers: where pasted graphics aim (the last click while it shows, else the middle of the
    // window), and moving them there by their reference point, guide lines left out unless withGuides.
    platform::Point pasteTarget();
    VLDDocumentView& view;
};
