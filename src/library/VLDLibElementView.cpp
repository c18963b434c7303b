/*
 * Holds the selection of the element grid as indices into the library's collection and ties it to
 * the palette and the name field. Index sets are stored unchecked, and focusElement repairs a
 * stale one when it is next asked. Changes to the collection re-size the grid, since its extent
 * follows the element count. A rename is pending while editing holds an element; it is committed
 * or dropped by the name methods, which reach the field through two callbacks that may be unset.
 */
#include "library/VLDLibElementView.h"

#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementGraphicView.h"
#include "library/VLDLibPalette.h"

#include "foundation/VLDLocalization.h"

#include <algorithm>

using platform::Ref;

VLDLibElementView::VLDLibElementView() : grid(platform::make<VLDLibElementGraphicView>()) {}

VLDLibElementView::~VLDLibElementView() {
    // The grid is reference counted and can outlive this object, while its pointer back is a plain
    // one, so it is cleared here.
    grid->setHostElementLibView(nullptr);
}

void VLDLibElementView::setHostLibPalette(VLDLibPalette* value) {
    VLDLibPresentationView::setHostLibPalette(value);
    grid->setHostElementLibView(value ? this : nullptr);
    if (value)
        grid->sizeElementGraphicView();
}

void VLDLibElementView::setSelectedCollectionIndexSet(IndexSet set) {
    selection = std::move(set);
    grid->setNeedsDisplay(true);
    if (VLDLibPalette* palette = hostLibPalette())
        palette->libraryViewSelectionDidChange();
}

// Not a pure query: with three elements and a selection of {5}, the selection itself becomes {0},
// without a redraw or a word to the palette. An empty selection also yields element 0 but stays
// empty.
VLDLibElement* VLDLibElementView::focusElement() {
    const VLDLibCollectionElement* elements = collection();
    if (!elements || elements->count() == 0)
        return nullptr;
    std::size_t first = selection.empty() ? 0 : *selection.begin();
    if (first >= elements->count()) {
        selection = {0};
        first = 0;
    }
    return elements->libElementAtIndex(first);
}

void VLDLibElementView::numberOfLibElementsChanged() {
    grid->sizeElementGraphicView();
}

void VLDLibElementView::removeSeletedLibraryElements() {
    if (VLDLibCollectionElement* elements = collection(); elements && elements->count() > 0) {
        // Taken before the removal, as the indices shift afterwards. Removing {3, 4} from five
        // elements leaves three, so min(3, 2) selects 2; an emptied library leaves {0}, for which
        // focusElement returns null.
        const std::size_t first = selection.empty() ? 0 : *selection.begin();
        elements->removeElements(selection);
        // The selection keeps naming an element: the one now where the first removed one was.
        selection = {std::min(first, elements->count() > 0 ? elements->count() - 1 : 0)};
        grid->sizeElementGraphicView();
        grid->setNeedsDisplay(true);
    }
    if (VLDLibPalette* palette = hostLibPalette())
        palette->libraryViewSelectionDidChange();
}

void VLDLibElementView::syncPresentationView(bool) {
    grid->setNeedsDisplay(true);
    syncElementName();
}

void VLDLibElementView::refreshAfterRevert() {
    grid->sizeElementGraphicView();
    grid->setNeedsDisplay(true);
}

void VLDLibElementView::pasteGraphicsWithArrayOfPropertyLists(const platform::PlistArray& lists,
                                                              const platform::PlistArray& icons,
                                                              std::size_t index, VLDArchiveStore* store) {
    const VLDLibCollectionElement* elements = collection();
    if (!elements)
        return;
    // The grid reports an index past the end for its spare cells, so such a paste appends. With
    // four elements, 9 becomes 4, which then names the first element added.
    index = std::min(index, elements->count());
    VLDLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(lists, icons, index, store);
    if (elements->count() == 0)
        return;
    selection = {std::min(index, elements->count() - 1)};
    grid->sizeElementGraphicView();
    // Scrolling comes after sizing, so that the grid already has room for the new cells.
    grid->fixScroll();
    grid->setNeedsDisplay(true);
}

void VLDLibElementView::setNameField(std::function<std::string()> read,
                                     std::function<void(const std::string&)> show) {
    readNameField = std::move(read);
    showNameField = std::move(show);
}

void VLDLibElementView::controlTextDidChange() {
    if (VLDLibElement* focus = focusElement())
        editing = Ref<VLDLibElement>::retaining(focus);
}

void VLDLibElementView::elementNameTextFieldAction(const std::string& text) {
    VLDLibElement* focus = focusElement();
    if (!focus || text.empty() ||
        (focus->nameElement() && !focus->nameElement()->empty() && *focus->nameElement() == text))
        return;
    const std::string name = library()->acceptableElementNameWithinNameStr(text);
    // Cleared before the palette syncs, so that a sync reaching syncElementName does not commit
    // the field a second time.
    editing = nullptr;
    focus->setNameElement(name);
    if (VLDLibPalette* palette = hostLibPalette())
        palette->syncPalette();
}

void VLDLibElementView::checkNameEditing() {
    VLDLibElement* focus = focusElement();
    if (!focus || !readNameField)
        return;
    const std::string text = readNameField();
    if (text != focus->nameElement().value_or(std::string()))
        focus->setNameElement(text);
    editing = nullptr;
}

void VLDLibElementView::syncElementName() {
    VLDLibElement* focus = focusElement();
    // The name goes to the element that was being typed for, even if the focus has since moved.
    // The field is read before the new focus name overwrites it.
    if (focus && editing && readNameField)
        editing->setNameElement(library()->acceptableElementNameWithinNameStr(readNameField()));
    editing = nullptr;
    if (showNameField)
        showNameField(focus && focus->nameElement() ? *focus->nameElement() : localizedAppString("None"));
}

void VLDLibElementView::useSelectedElements() {
    if (VLDLibPalette* palette = hostLibPalette())
        palette->useLibElementButtonAction();
}
