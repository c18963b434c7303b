/*
 * Answers a name table's questions from the library it points to and turns row drags and drops
 * into changes of that library's collection. A drag writes the chosen elements twice, as library
 * rows carrying the library's identity and as plain graphics. When a drop comes back, moveOwnRows
 * compares that identity: a match reorders the existing elements by name, and anything else goes
 * to the palette's current presentation view to be pasted. Edits need a host palette, because
 * renames and moves end by marking it changed and then syncing it.
 */
#include "library/VLDLibNameDataSource.h"

#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "library/BrushListDragHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"

#include "platform/ArchiveStream.h"
#include "platform/DraggingSession.h"
#include "platform/HookSlot.h"
#include "platform/Pasteboard.h"

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;

namespace {

// The path and elements keys are written by writeRowsWithIndexes and read back by moveOwnRows, so
// both sides have to change together. The name key is looked up inside each element's own property
// list.
constexpr std::string_view kNameRowsPathKey = "Library Path";
constexpr std::string_view kNameRowsElementsKey = "Library Elements";
constexpr std::string_view kNameRowsGraphicsKey = "GraphicsList";
constexpr std::string_view kNameRowsElementNameKey = "NameElement";

HookSlot<BrushListDragHooks> brushListDragHooksSlot;

} // namespace

VLDLibNameDataSource::~VLDLibNameDataSource() {
    lib = nullptr;
}

std::size_t VLDLibNameDataSource::numberOfRows() const {
    return lib ? lib->libCollectionElement().count() : 0;
}

// Two kinds of blank differ here: a row without an element shows "Empty", while an element that
// has no name shows an empty string.
std::string VLDLibNameDataSource::objectValueForRow(std::size_t row) const {
    if (!lib || !lib->hostPalette() || row >= numberOfRows())
        return std::string(kEmptyRowText);
    const VLDLibElement* element = lib->libCollectionElement().libElementAtIndex(row);
    return element ? element->nameElement().value_or(std::string()) : std::string(kEmptyRowText);
}

void VLDLibNameDataSource::setObjectValueForRow(const std::string& text, std::size_t row) {
    VLDLibPalette* palette = lib ? lib->hostPalette() : nullptr;
    if (!palette || row >= numberOfRows())
        return;
    VLDLibElement* element = lib->libCollectionElement().libElementAtIndex(row);
    // An element without a name equals no text, not even an empty one, so typing into it goes on
    // to the library's naming. Leaving an existing name as it was stops here and does not mark the
    // palette changed.
    if (!element || element->nameElement() == text)
        return;
    const std::string name = lib->acceptableElementNameWithinNameStr(text);
    if (name.empty())
        return;
    element->setNameElement(name);
    palette->updateChangeCount();
    palette->syncPalette();
}

const std::vector<std::string>& VLDLibNameDataSource::libPasteboardTypes() {
    static const std::vector<std::string> types = {
        std::string(kCopyPasteboardType), std::string(VLDLibPresentationView::kLibraryRowsPasteboardType)};
    return types;
}

bool VLDLibNameDataSource::writeRowsWithIndexes(const IndexSet& rows,
                                                platform::Pasteboard& pasteboard) const {
    if (!lib)
        return false;
    const VLDLibCollectionElement& elements = lib->libCollectionElement();
    PlistArray graphics;
    PlistArray written;
    // Walking the collection rather than the index set keeps both lists in collection order and
    // passes over indices beyond the end. With 5 elements and rows {1, 3, 9}, where 3 is an
    // arrange tool, only element 1 is written.
    for (std::size_t index = 0; index < elements.count(); ++index) {
        if (rows.count(index) == 0)
            continue;
        const VLDLibElement* element = elements.libElementAtIndex(index);
        const auto* graphicElement = dynamic_cast<const VLDLibGraphicElement*>(element);
        const VLDGraphic* graphic = graphicElement ? graphicElement->graphicElement() : nullptr;
        // Arrange tools have no graphic: a drawing could do nothing with them.
        if (!graphic)
            continue;
        graphics.push_back(graphic->propertyListRepresentation());
        written.push_back(element->propertyListRepresentation());
    }
    if (written.empty())
        return false;
    // A library without an identity leaves the path key out. moveOwnRows then refuses the rows,
    // and a drop between rows pastes them instead of moving them.
    PlistValue library = PlistValue::dictionary();
    if (const std::optional<std::string> identity = lib->libIDString())
        library.set(std::string(kNameRowsPathKey), PlistValue::string(*identity));
    library.set(std::string(kNameRowsElementsKey), PlistValue::array(std::move(written)));
    // Both archives are finished before the pasteboard is cleared, so a failure to archive leaves
    // its earlier contents in place.
    PlistData rowsData;
    PlistData graphicsData;
    if (!platform::archivedDataWithValue(library, &rowsData, nullptr) ||
        !platform::archivedDataWithValue(PlistValue::dictionary({{std::string(kNameRowsGraphicsKey),
                                                                  PlistValue::array(std::move(graphics))}}),
                                         &graphicsData, nullptr))
        return false;
    pasteboard.clearContents();
    return pasteboard.setData(rowsData, VLDLibPresentationView::kLibraryRowsPasteboardType) &&
           pasteboard.setData(graphicsData, kCopyPasteboardType);
}

platform::DragOperation VLDLibNameDataSource::validateDrop(platform::Pasteboard& pasteboard) {
    return pasteboard.availableTypeFromArray(VLDLibPresentationView::dragTypesAllowedLibPresentationView())
               ? platform::DragOperation::copy
               : platform::DragOperation::none;
}

// Relies on acceptDrop having checked that the library and its palette exist, since both are used
// here without a test.
bool VLDLibNameDataSource::moveOwnRows(platform::Pasteboard& pasteboard, std::size_t row) const {
    const std::optional<PlistData> data =
        pasteboard.dataForType(VLDLibPresentationView::kLibraryRowsPasteboardType);
    PlistValue rows;
    if (!data || !platform::unarchiveValue(*data, &rows, nullptr) || !rows.isDictionary())
        return false;
    const std::optional<std::string> identity = lib->libIDString();
    const PlistValue& path = rows[kNameRowsPathKey];
    const PlistArray* stored = rows[kNameRowsElementsKey].asArray();
    // An absent identity on either side counts as a foreign library, so rows are moved only on a
    // positive match.
    if (!identity || !path.isString() || path.stringValue() != *identity || !stored || stored->empty())
        return false;
    // Elements are found again by name, not by index, so the move depends on names being unique
    // within the library. Stored elements without a name string are passed over, and if none has
    // one the move is refused.
    std::vector<std::string> names;
    for (const PlistValue& element : *stored)
        if (const PlistValue& name = element[kNameRowsElementNameKey]; name.isString())
            names.emplace_back(name.stringValue());
    if (names.empty())
        return false;
    VLDLibPalette* palette = lib->hostPalette();
    lib->libCollectionElement().moveElementsWithNames(names, row);
    // The moved rows are selected again only if the palette is showing the name presentation;
    // under another presentation the move still happens.
    if (auto* view = dynamic_cast<VLDLibNameView*>(&palette->currentPresentationLibView()))
        view->selectLibElementsWithName(names);
    palette->updateChangeCount();
    palette->syncPalette();
    return true;
}

bool VLDLibNameDataSource::acceptDrop(platform::Pasteboard& pasteboard, std::size_t row, bool onRow,
                                      bool fromBrushList) const {
    VLDLibPalette* palette = lib ? lib->hostPalette() : nullptr;
    if (!palette || validateDrop(pasteboard) == platform::DragOperation::none)
        return false;
    // Own rows are tried before the onRow test, so they may land on a row as well as between rows.
    // Dropped on row 2, they move to position 2, while a foreign graphic dropped there is refused.
    if (moveOwnRows(pasteboard, row))
        return true;
    // Rows of another library, graphics, values and tools go between rows only.
    if (onRow)
        return false;
    VLDLibPresentationView& view = palette->currentPresentationLibView();
    // A drag from the brush list that carries no brush data falls through to the ordinary paste
    // below.
    if (fromBrushList) {
        const std::optional<PlistData> brush = pasteboard.dataForType(kBrushPasteboardType);
        if (brush) {
            view.pasteBrushWithData(*brush, row);
            return true;
        }
    }
    view.pasteGraphicsWithPasteboard(pasteboard, row);
    palette->updateChangeCount();
    palette->syncPalette();
    return true;
}

void installBrushListDragHooks(BrushListDragHooks* hooks) {
    brushListDragHooksSlot.install(hooks);
}

bool VLDLibNameDataSource::isBrushListSource(const void* dragSource) {
    BrushListDragHooks* hooks = brushListDragHooksSlot.installed();
    return dragSource && hooks && hooks->isBrushListSource(dragSource);
}
