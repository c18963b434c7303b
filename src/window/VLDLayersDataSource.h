#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentWindowController;
class VLDLayer;
namespace platform {
class Pasteboard;
} // namespace platform

// Column identifiers of the layers table.
inline constexpr std::string_view kLayersColumnName = "Name";
inline constexpr std::string_view kLayersColumnActive = "Active";
inline constexpr std::string_view kLayersColumnOn = "On";
inline constexpr std::string_view kLayersColumnGraphics = "NGraphics";
inline constexpr std::string_view kLayersColumnLock = "Lock";

// What a cell of the layers table shows: a text or a check box.
struct VLDLayersCell {
    std::optional<std::string> text;
    std::optional<bool> check;
    // The guides layer's name shows in its own colour.
    bool guidesName = false;
};

// Answers the layers table's questions and takes its edits: cell values, renaming, the active, on and
// lock boxes, new layers and their names, the rows string of dragged rows, and drops. The document is
// reached through the window controller. Main thread only.
class VLDLayersDataSource : public platform::Object {
public:
    void setDocumentController(VLDDocumentWindowController* controller) { graphicController = controller; }
    VLDDocumentWindowController* documentController() const { return graphicController; }

    std::size_t numberOfRows() const;
    // Nothing for a row past the layers or an unknown column.
    VLDLayersCell objectValue(std::string_view column, std::size_t row) const;
    // A new name for the "Name" column; a box's new state for the others. Refused edits beep.
    void setObjectValue(std::string_view column, std::size_t row, const std::string& text);
    void setObjectValue(std::string_view column, std::size_t row, bool checked);

    // "state<TAB>name<LF>" for each row within the layer count.
    std::string rowsAsString(const std::vector<std::size_t>& rows) const;
    static const std::vector<std::string>& layerDataSourcePboardTypes();
    // Declares the rows' types and writes the rows string as tabular and plain text.
    bool writeRows(const std::vector<std::size_t>& rows, platform::Pasteboard& pasteboard) const;
    // Whether a drop at row (above it, or onto it) is taken, as a copy.
    bool validateDrop(platform::Pasteboard& pasteboard, std::int64_t row) const;
    bool acceptDrop(platform::Pasteboard& pasteboard, std::int64_t row, bool above);

    // "Layer--n" for the first free n from the layer count on; nothing when all clash.
    std::optional<std::string> nuLayerName() const;
    // A new active layer at the top with the active layer's scale; no undo.
    void addLayerAction();

private:
    VLDDocument* document() const;
    // The first other layer that is on, else the first layer; the layer itself means there is none.
    static VLDLayer* replacementForActive(const VLDDocument& document, const VLDLayer& layer);
    void setActiveBox(VLDLayer& layer, bool checked);
    void setOnBox(VLDLayer& layer, bool checked);
    // Every edit: the drawing counts a change, the drawer re-reads, the view redraws.
    void afterEdit();

    VLDDocumentWindowController* graphicController = nullptr;
};
