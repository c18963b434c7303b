// Rows strings of the layers table ("state<TAB>name<LF>" per dragged row) as drops from other windows
// carry them: a move only reorders the drawing's own layers, and one undo puts the order back.
#include "FuzzTarget.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "window/VLDLayersTableView.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <string_view>

// Moves layers inside a small drawing by a rows string and then undoes the move. The first input
// byte picks the drop row and the remaining bytes are the rows string. The layer list is held
// against a copy taken before the move, once after the move and once after the undo.
VELONMAR_FUZZ_TARGET(layer_rows) {
    if (data.empty())
        return;
    const platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->undoManager()->setGroupsByEvent(false);
    std::vector<platform::Ref<VLDLayer>> layers = document->layers();
    // Some names contain a tab or a line feed, the separators of the rows string itself, so
    // splitting at separators alone cannot recover them.
    for (const char* name : {"one", "two\tthree", "four\nfive", "On", "Active\tOff"}) {
        platform::Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName(std::string(name));
        layers.push_back(layer);
    }
    document->setLayers(layers);
    const std::vector<platform::Ref<VLDLayer>> before = document->layers();
    const platform::Ref<VLDLayersTableView> table = platform::make<VLDLayersTableView>();
    table->setLayersDoc(document.get());
    // The remainder runs from 0 to size + 1. With six layers, 6 drops after the last row and 7
    // lies one past that.
    const std::size_t row = data[0] % (before.size() + 2);
    const std::string_view rows(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    document->undoManager()->beginUndoGrouping();
    table->moveLayersInRowsString(rows, row);
    document->undoManager()->endUndoGrouping();
    std::vector<platform::Ref<VLDLayer>> after = document->layers();
    fuzz::check(after.size() == before.size(), "a move keeps every layer");
    fuzz::check(std::is_permutation(after.begin(), after.end(), before.begin()), "a move only reorders");
    for (const std::size_t selected : table->selectedRows())
        fuzz::check(selected < after.size(), "the selection stays within the rows");
    // A string that moves nothing may leave nothing to undo; the order must then still match.
    if (document->undoManager()->canUndo())
        document->undoManager()->undo();
    fuzz::check(document->layers() == before, "one undo puts the order back");
}
