#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDGraphic;
class VLDLayer;
class VLDLayersDrawer;
namespace platform {
class Pasteboard;
} // namespace platform

// The tabular-text type of the rows string that reorders layers, and the plain-text copy of it.
inline constexpr std::string_view kTabularTextPasteboardType = "public.utf8-tab-separated-values-text";
inline constexpr std::string_view kPlainTextPasteboardType = "public.utf8-plain-text";
// The document data of the graphics on copied or dragged layers.
inline constexpr std::string_view kGraphicPasteboardType = "com.tobrenn.velonmar.graphic";
inline constexpr std::string_view kPDFPasteboardType = "com.adobe.pdf";

// The layers table of the layers drawer as a model: one row per layer of the document in its order (row
// i is layer i), the selected rows, reordering by rows strings with undo, and copying, cutting, pasting
// and deleting whole layers. Its face shows it as a Qt table and passes clicks, edits and drags here.
// Main thread only.
class VLDLayersTableView : public platform::Object {
public:
    VLDDocument* layersDoc() const { return document; }
    void setLayersDoc(VLDDocument* value);
    void setDelegate(VLDLayersDrawer* drawer) { delegate = drawer; }
    VLDLayersDrawer* layersDelegate() const { return delegate; }
    void cleanControllerTriad();

    // The selection, as ascending row indexes within the layer count.
    const std::vector<std::size_t>& selectedRows() const { return rows; }
    void setSelectionsFromNumbers(std::vector<std::size_t> selection);
    // The layers at the selected rows, in row order.
    std::vector<platform::Ref<VLDLayer>> selectedLayers() const;
    // Selects the active layer's row alone.
    void setForOpeningDrawer();
    // Selects the layer's row alone; nothing for a layer that is not in the document.
    void selectLayer(const VLDLayer* layer);
    std::vector<platform::Ref<VLDGraphic>> graphicsOnSelectedLayers() const;

    // Moves the layers named by the rows string's lines ("state<TAB>name") to row, in their order, and
    // selects them; one undo step puts the former order and selection back.
    void moveLayersInRowsString(std::string_view rowsString, std::size_t row);
    void revertToLayers(std::vector<platform::Ref<VLDLayer>> layers, std::vector<std::size_t> selection);
    // The table's own row drag: the same move by rows, named "Move layer".
    void moveLayersAtRows(const std::vector<std::size_t>& dragged, std::size_t row);

    // Pasteboard. The types paste reads, in the order they are preferred.
    static const std::vector<std::string>& typesWeCanPaste();
    void copy(platform::Pasteboard& pasteboard);
    void cut(platform::Pasteboard& pasteboard);
    void paste(platform::Pasteboard& pasteboard);
    // At the first selected row, or at the end without a selection.
    void pasteLayersFromPasteboard(platform::Pasteboard& pasteboard);
    // Data that does not read as layers changes nothing.
    void pasteLayersFromPasteboard(platform::Pasteboard& pasteboard, std::size_t index);
    // Writes the selected layers and their graphics' document data; nothing without a selection.
    void addOurLayersToPastboard(platform::Pasteboard& pasteboard);
    // A drag of the selected rows: the layers and their graphics, then the rows string.
    void writeDraggedRows(platform::Pasteboard& pasteboard);
    // A drop from another window or program at row: the data source takes it (layers whose names the
    // dragged rows carry move there, graphics join the row's layer); dragged layers are then pasted as
    // copies. Answers whether the drop was taken; data that does not read changes nothing.
    bool concludeExternalDrop(platform::Pasteboard& pasteboard, std::int64_t row, bool above);

    // Deleting: asks first when the layers hold graphics; "Paper" stays.
    void deleteLayers();
    void performDeleteLayers();
    bool canDelete() const;
    // Whether a command of the table's menu can be chosen now ("copy:", "cut:", "paste:", "delete:").
    bool validateAction(std::string_view action, platform::Pasteboard& general) const;

    // Whether the table has the keyboard in its window, as the face answers, while the drawer is open: the
    // Edit menu's Cut, Copy, Paste and Delete then act on the selected layers instead of the drawing.
    bool isFirstResponder() const;
    void setFirstResponderQuery(std::function<bool()> query) { firstResponder = std::move(query); }

    // Asks the face to show the rows again.
    void setReloadHandler(std::function<void()> handler) { reload = std::move(handler); }
    void reloadData() const;

private:
    void revertableMove(const std::vector<std::string>& names, std::size_t row);

    VLDDocument* document = nullptr;
    VLDLayersDrawer* delegate = nullptr;
    std::vector<std::size_t> rows;
    std::function<void()> reload;
    std::function<bool()> firstResponder;
};
