#pragma once

#include "library/VLDLibPresentationView.h"

#include "platform/Object.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VLDLib;
namespace platform {
class Pasteboard;
enum class DragOperation : unsigned;
} // namespace platform

// The rows of a library's name table: its elements in collection order, shown by name, renamed in
// place, dragged out as library rows and dropped onto or between. The library owns it; any table that
// shows the library shares it. Main thread only.
class VLDLibNameDataSource : public platform::Object {
public:
    using IndexSet = VLDLibPresentationView::IndexSet;
    // What every row shows while the library is not shown in a palette.
    static constexpr std::string_view kEmptyRowText = "Empty";

    VLDLibNameDataSource() = default;
    ~VLDLibNameDataSource() override;

    VLDLib* hostLib() const { return lib; }
    void setHostLib(VLDLib* value) { lib = value; }

    std::size_t numberOfRows() const;
    // The element's name (every column shows it); "Empty" without a palette or for a row out of range.
    std::string objectValueForRow(std::size_t row) const;
    // A typed name: the library makes it valid and unique; the same name changes nothing.
    void setObjectValueForRow(const std::string& text, std::size_t row);

    // The types a row drag writes, in order.
    static const std::vector<std::string>& libPasteboardTypes();
    // Writes the rows' elements that have a graphic as library rows and as copied graphics; false, and
    // the pasteboard untouched, when none has one (no drag starts).
    bool writeRowsWithIndexes(const IndexSet& rows, platform::Pasteboard& pasteboard) const;
    // Copy for a pasteboard offering anything a library takes.
    static platform::DragOperation validateDrop(platform::Pasteboard& pasteboard);
    // A drop onto row (onRow) or between rows, above row: own rows move there; anything else dropped
    // between rows is pasted there, onto a row it is refused.
    bool acceptDrop(platform::Pasteboard& pasteboard, std::size_t row, bool onRow,
                    bool fromBrushList = false) const;

    // Whether a drag comes from the brushes panel's list, as BrushListDragHooks tells; no while none is
    // installed.
    static bool isBrushListSource(const void* dragSource);

private:
    // Moves own rows when the pasteboard holds rows of this very library; false otherwise.
    bool moveOwnRows(platform::Pasteboard& pasteboard, std::size_t row) const;

    VLDLib* lib = nullptr;
};
