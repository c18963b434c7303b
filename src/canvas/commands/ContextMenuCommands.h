#pragma once

#include "canvas/VLDDocumentView.h"

// The context menu of the view it acts on: the items of what lies under the point and the commands they run.
// Holds nothing but the view: make one where a command runs.
class ContextMenuCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit ContextMenuCommands(VLDDocumentView& view) : view(view) {}

    // A new menu for a secondary click or a press held still: the selection's items (one graphic, a vertex
    // of a plain path, or several graphics), the general items added when that gives two items or fewer.
    // Remembers the point, where the items act once the menu has closed.
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event);
    // Paste (only when something on the pasteboard can be pasted), zoom, grid, rulers and Select All.
    void noFocusMenu(platform::Menu& menu);
    // The items of the one selected graphic, with select above and below when several lie under the point.
    void oneSelectGraphicContextMenu(platform::Menu& menu, const platform::Ref<VLDGraphic>& graphic);
    void oneSelectedGraphicContextMenu(platform::Menu& menu, const platform::Ref<VLDGraphic>& graphic);
    void multipleSelectContextMenu(platform::Menu& menu, const VLDGraphic& graphic, const Graphics& under);
    void multipleSelectedGraphicContextMenu(platform::Menu& menu);
    // Edit, the size items, Bold, Italic, Underline, kerning and paragraph alignment of a text area.
    void textContextMenu(platform::Menu& menu, VLDTextArea& text);
    // One item per dimension report kind; choosing one hands its name to the dimension panel, which
    // sets it on the selected dimensions with undo.
    void buildReportDimensionContextMenu(platform::Menu& menu);
    // The favourite font families (text's family put first among them), text's own on; choosing one sets
    // that family. False when there are none.
    bool fontFavoritesContextMenu(platform::Menu& menu, VLDTextArea& text);
    // The standard sizes, the first at least the text's size showing that size, on; none on above 288.
    platform::Ref<platform::Menu> fontSizeContextMenu(VLDTextArea& text);
    // Every selected text area not already at size changes to it, one undo step "Font Size".
    void fontSizeContextMenuAction(std::int64_t size);
    // Replaces the menu by Drop, Remove and Delete of the vertex; only Drop when the vertex can only drop.
    void deleteVertexContextMenu(platform::Menu& menu, bool dropOnly);
    // The selectable graphics (no guides), nearest the menu's point first.
    static Graphics graphicsNearestMenuPoint(const VLDDocumentView& view);
    // List More (and, above four listed, List Fewer) Colors or Gradients, when the list is long enough.
    void addColorListLengthItems(platform::Menu& menu, std::size_t listed, std::size_t wanted, bool pairs);
    // The stroke items of a shape clicked on its outline: No Stroke, Thicker and Thinner while it draws a
    // line, the list length items, then the colours used nearby (its own line colour left out).
    void onCurveContextMenu(platform::Menu& menu, const VLDGraphic& shape);
    // The inside items: No Gradient (or No Fill), the list length items, the colours used nearby (its own
    // fill colour left out) and the gradient pairs of the other graphics.
    void insideCurveContextMenu(platform::Menu& menu, const VLDGraphic& shape);
    // The line and fill colours of the graphics nearest the menu's point, nearest first, until the
    // document's number of colours to list is reached.
    static platform::Ref<VLDColorList> viewColorList(const VLDDocumentView& view);
    // The gradient pairs of the graphics nearest the menu's point other than graphic, likewise.
    static platform::Ref<VLDPairColorList> viewPairColorListExcludingPairFor(const VLDDocumentView& view,
                                                                             const VLDGraphic* graphic);
    // Top-ups from the defaults for new graphics: the style's fill and line colours; the gradient (made a
    // type 2 gradient when it is off).
    static void addUserInterfacePaletteColorsToList(VLDColorList& list);
    static void addUserInterfacePalettePairColorsToList(VLDPairColorList& list);
    // The colour (pair) an item of the last shape menu is titled with, given to the selection.
    void changeStrokeColor(std::string_view title);
    void changeFillColor(std::string_view title);
    // Sets the end of the lead graphic's gradient nearer the menu's point.
    void changeOneGradientFillColor(std::string_view title);
    void changeGradientFill(std::string_view title);
    void turnOffGradientFill();
    // Turn the lead graphic's line (fill) off when it draws one, on otherwise.
    void toggleDrawsLineAction();
    void toggleDrawsFillAction();
    // The number of colours (pairs) to list grows by half, or shrinks by half down to 4.
    void listMoreColorsAction();
    void listFewerColorsAction();
    void listMorePairColorsAction();
    void listFewerPairColorsAction();
    // Zoom in or out by 2 about the menu's point.
    void contextMenuZoomin();
    void contextMenuZoomout();
    // Select the nearest graphic above (below) the first selected one among those under the menu's point,
    // in its place; nothing when none lies there any more.
    void selectToFront();
    void selectToBack();

private:
    void changeVertexUnderHitPoint(int change);
    void selectNeighbourUnderHitPoint(bool above);
    // The context menu's helpers: the grid rows of one grid; the neighbour pick of Select Above and
    // Below; the vertex edits (0 drop, 1 remove, 2 delete) at the menu's point, each checked again.
    void addGridItemsToMenu(platform::Menu& menu, bool major);
    VLDDocumentView& view;
};
