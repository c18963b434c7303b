/*
 * Keeps the selection of a table of element names and derives from it the focus element that the
 * preview pane shows. Selection changes come from the table, from code that selects by index or
 * name, and from elements being added or removed; each path updates the set of rows and asks the
 * pane to redraw. The palette is the link to the rest: it is told of the user's selections and
 * synced after a paste. The view also works out the heights of pane and table, and
 * initialSizePresentationLibView must run before a height is stored in the library.
 */
#include "library/VLDLibNameView.h"

#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameGraphicView.h"
#include "library/VLDLibPalette.h"

#include "platform/NotificationCenter.h"

#include <algorithm>

VLDLibNameView::VLDLibNameView() : preview(platform::make<VLDLibNameGraphicView>()) {}

VLDLibNameView::~VLDLibNameView() {
    // The pane is reference counted and may outlive this view, so its plain pointer back is
    // cleared here.
    preview->setHostNameLibView(nullptr);
}

void VLDLibNameView::setHostLibPalette(VLDLibPalette* value) {
    VLDLibPresentationView::setHostLibPalette(value);
    // The pane knows this view only while there is a palette. Taking the palette away also cuts
    // the pane off.
    preview->setHostNameLibView(value ? this : nullptr);
}

void VLDLibNameView::tableViewSelectionDidChange(IndexSet rows) {
    // Rows reported again without a change cause neither a redraw nor a notification.
    if (rows == selection)
        return;
    selection = std::move(rows);
    preview->setNeedsDisplay(true);
    if (VLDLibPalette* palette = hostLibPalette())
        palette->libraryViewSelectionDidChange();
}

void VLDLibNameView::selectLibElement(std::size_t index) {
    const VLDLibCollectionElement* elements = collection();
    // An index out of range, or a missing collection, leaves nothing selected. Unlike a choice in
    // the table, this does not tell the palette.
    selection.clear();
    if (elements && index < elements->count())
        selection.insert(index);
    preview->setNeedsDisplay(true);
}

void VLDLibNameView::selectLibElementsWithName(const std::vector<std::string>& names) {
    const VLDLibCollectionElement* elements = collection();
    if (!elements)
        return;
    // When the names give no index set, the old selection is dropped rather than kept.
    selection = elements->indexSetForNames(names).value_or(IndexSet{});
    preview->setNeedsDisplay(true);
}

VLDLibElement* VLDLibNameView::focusElement() {
    const VLDLibCollectionElement* elements = collection();
    const std::size_t row = selectedLibElement();
    // Without a selection row is kNoRow, the largest std::size_t, so this one comparison covers
    // both that case and a row past the end.
    if (!elements || row >= elements->count())
        return nullptr;
    return elements->libElementAtIndex(row);
}

void VLDLibNameView::numberOfLibElementsChanged() {
    const VLDLibCollectionElement* elements = collection();
    const std::size_t count = elements ? elements->count() : 0;
    // Rows that went leave the selection.
    std::erase_if(selection, [count](std::size_t row) { return row >= count; });
    preview->setNeedsDisplay(true);
}

void VLDLibNameView::removeSeletedLibraryElements() {
    if (VLDLibCollectionElement* elements = collection(); elements && !selection.empty()) {
        // Read before the removal, because the selection is cleared afterwards.
        const std::size_t first = *selection.begin();
        elements->removeElements(selection);
        // The table allows no empty selection: the row now where the first removed one was.
        selection.clear();
        // Removing rows 3 and 4 of 5 leaves 3 elements, so min(3, 2) selects row 2. The test for a
        // count above 0 also keeps count() - 1 from wrapping round.
        if (elements->count() > 0)
            selection.insert(std::min(first, elements->count() - 1));
        preview->setNeedsDisplay(true);
    }
    // Posted even when nothing was removed, and directly, so the palette is not synced from here.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDLibPalette::kLibraryViewSelectionDidChangeNotification, hostLibPalette());
}

void VLDLibNameView::syncPresentationView(bool hasSelection) {
    VLDLibPresentationView::syncPresentationView(hasSelection);
    preview->setNeedsDisplay(true);
}

void VLDLibNameView::refreshAfterRevert() {
    numberOfLibElementsChanged();
}

void VLDLibNameView::pasteGraphicsWithArrayOfPropertyLists(const platform::PlistArray& lists,
                                                           const platform::PlistArray& icons,
                                                           std::size_t index, VLDArchiveStore* store) {
    const VLDLibCollectionElement* elements = collection();
    // Counted before the base class adds anything: with 5 elements present the target is row 5,
    // the first one past the old end.
    const std::size_t before = elements ? elements->count() : 0;
    VLDLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(lists, icons, index, store);
    scrollTarget = before;
    if (VLDLibPalette* palette = hostLibPalette())
        palette->syncPalette();
}

std::optional<std::size_t> VLDLibNameView::takeRowToScrollTo() {
    std::optional<std::size_t> taken = scrollTarget;
    // Cleared as it is handed out, so one paste scrolls the table once.
    scrollTarget.reset();
    return taken;
}

VLDLibNameView::SplitHeights VLDLibNameView::initialSizePresentationLibView(double splitHeight,
                                                                            double dividerThickness) {
    const VLDLib* lib = library();
    const double stored = lib ? lib->nameGraphicViewHeightLib() : kMinPreviewHeight;
    SplitHeights heights;
    // In a split 400 high with a divider of 1, a stored height of 80 gives a pane of 100 and a
    // table of 400 - 1 - 100 = 299.
    heights.preview = std::max(kMinPreviewHeight, stored);
    heights.table = splitHeight - dividerThickness - heights.preview;
    initialAdjustComplete = true;
    return heights;
}

VLDLibNameView::SplitHeights VLDLibNameView::splitViewDidResizeSubviews(SplitHeights shown) {
    const double available = shown.preview + shown.table;
    SplitHeights heights = shown;
    // What one part gains the other gives up, so the sum stays the same: a pane of 80 over a table
    // of 220 becomes 100 over 200.
    if (shown.preview < kMinPreviewHeight) {
        heights.preview = kMinPreviewHeight;
        heights.table = available - kMinPreviewHeight;
    } else if (shown.table < kMinTableHeight) {
        heights.table = kMinTableHeight;
        heights.preview = available - kMinTableHeight;
    }
    VLDLib* lib = library();
    const VLDLibPalette* palette = hostLibPalette();
    // Resizes during loading or before the first layout are not the user's doing. Storing them
    // would overwrite the saved height before it has been used.
    if (lib && palette && !palette->initialLoadInProcess() && initialAdjustComplete)
        lib->setNameGraphicViewHeightLib(heights.preview);
    return heights;
}
