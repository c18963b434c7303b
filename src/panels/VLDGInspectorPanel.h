#pragma once

#include "model/GraphicDocument.h"
#include "model/GraphicInspector.h"
#include "model/GraphicLayer.h"
#include "panels/VLDPanel.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
namespace platform {
class Pasteboard;
}
class VLDGNameChange;
class VLDGRecord;
class VLDGraphic;
class VLDLayer;

// What the inspector's window shows of the panel: the outline of records with its selection and
// expanded rows, the preview of the selected rows and the title. The window implements it; tests use a
// fake.
class VLDGInspectorOutline {
public:
    virtual ~VLDGInspectorOutline() = default;
    // Shows the rows again from the root record; rows whose records were rebuilt are made anew.
    virtual void reloadData() = 0;
    // Shows record's own texts again (its children are unchanged).
    virtual void reloadItem(VLDGRecord& record) = 0;
    virtual void deselectAll() = 0;
    // The records of the selected rows, in row order.
    virtual std::vector<VLDGRecord*> selectedRecords() const = 0;
    virtual void selectRecords(const std::vector<VLDGRecord*>& records) = 0;
    virtual void expandRecord(VLDGRecord& record) = 0;
    virtual void setPanelTitle(const std::string& title) = 0;
    virtual void redisplayPreview() = 0;
    // The marker around a row while the preview points at its graphic; null clears it.
    virtual void highlightRecord(VLDGRecord* record) = 0;
    // Shows or closes the panel's window.
    virtual void setWindowShown(bool shown) = 0;
};

// The graphic inspector: the front drawing, or one picked in the chooser, as an outline of document,
// layers, graphics and group members. Each drawing inspected keeps its root record, so a drawing shown
// again keeps its cached texts and expanded rows. The model reports changes through
// invalidateGRecWithDocument, and only the records concerned are read again. Main thread only.
class VLDGInspectorPanel : public VLDPanel, public GraphicInspector {
public:
    // The drawings the chooser lists, in window order.
    using DrawingsSource = std::function<std::vector<VLDDocument*>()>;

    VLDGInspectorPanel();
    ~VLDGInspectorPanel() override;
    VLDGInspectorPanel(const VLDGInspectorPanel&) = delete;
    VLDGInspectorPanel& operator=(const VLDGInspectorPanel&) = delete;

    // The panel's state key and its title's prefix.
    static constexpr std::string_view kPanelName = "Groups";
    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;

    // The shared panel, installed by its window when the application starts; null until then.
    static VLDGInspectorPanel* sharedPanelController();
    static void setSharedPanelController(VLDGInspectorPanel* panel);
    // The menu command: closes the panel when it shows, else shows it.
    void showVLDGInspectorPanelAction();

    void setOutline(VLDGInspectorOutline* outline) { view = outline; }
    void setDrawingsSource(DrawingsSource source) { drawings = std::move(source); }
    void setPanelVisible(bool visible);
    bool sharedPanelVisible() const override { return visible; }

    // The drawing whose window is main (null for none); while the panel follows the front drawing its
    // outline shows it.
    void setInspectingDocument(VLDDocument* document);
    VLDDocument* inspectingDocument() const { return inspecting; }
    // The inspected document changed: its active layer's rows are read again.
    void changeInTargetDocument();

    VLDGRecord* rootGRecord() const { return root; }
    // The record of the selected row; null unless exactly one row is selected.
    VLDGRecord* focusGRecord() const;
    void syncRootRecord();
    // Lets go of every drawing's records (before the drawings close for good).
    void clearWatchRecords();
    void syncGInspectorPanel();
    // Shows the window as every panel does; then the chooser starts at "Top Drawing" and every record is
    // read again.
    void showWindow(const void* sender) override;

    // The chooser: "Top Drawing", then the drawings by file name (full paths where two share a name), or
    // "--" when there is none; and the index of the item to select.
    std::vector<std::string> drawingChooserTitles() const;
    std::size_t drawingChooserSelection() const;
    // The chooser's width beside a preview of previewWidth with the chooser at originX: what the preview
    // leaves, but 55 when that is below 65, and at most 280.
    static double sizeWindowGInspectorPopup(double previewWidth, double originX);
    void inspectTopWindowAction();
    // Pins the panel to the drawing of a chooser item's title.
    void inspectSelectWindowAction(const std::string& title);
    bool alwaysTopDrawing() const { return alwaysTop; }

    // The editor of names and image links, made on first use.
    VLDGNameChange& getNameChangeController();

    void outlineItemDidExpand(VLDGRecord& record);
    void outlineItemDidCollapse(VLDGRecord& record);

    void invalidateGRecWithDocument(GraphicDocument* document, GraphicLayer* layer, Target target,
                                    std::string_view property, bool clearSelection) override;
    // The same with the target as an object (null for none): what the panel's own commands use.
    void invalidateRecords(VLDDocument* document, VLDLayer* layer, const platform::Object* target,
                           std::string_view property, bool clearSelection);
    // While the preview draws, invalidations from the model are ignored.
    void holdOffClearSelection(bool holdOff) { holdOffClear = holdOff; }

    // Marks graphic in its drawing and record's row while the preview's square is pressed.
    void requestGInspectHighlightWithGraphic(VLDGraphic& graphic, VLDGRecord* record);
    void clearGInspectHighlight();

    // Selection between outline and drawing; mode 0 replaces, 1 adds, -1 removes.
    // The row that stands for a selected row in the drawing: a top-level graphic's own row, the group
    // row above a member; null for other rows.
    static VLDGRecord* selectionAtomForGRecord(VLDGRecord* record);
    bool anyGraphicsSelectedInTableView() const;
    // Which of the three "From Drawing" items may run: select whenever the drawing has a selection; add
    // and deselect from comparing it with the selected rows, or both at once for a large selection.
    struct FromDrawingFlags {
        bool select = false, add = false, deselect = false;
    };
    FromDrawingFlags checkGraphicsFromDrawingToSelect() const;
    void selectionToDrawing(int mode);
    void selectionFromDrawingAdd(int mode);

    // The gear menu's commands on the selected rows.
    enum class SendCommand { front, back, forward, backward, swap, above, below };
    struct SendFlags {
        bool front = false, back = false, forward = false, backward = false;
        bool swap = false, above = false, below = false;
    };
    // The first selected row and the selected rows beside it under the same parent, which parent
    // receives (the root record for layer rows).
    std::vector<VLDGRecord*> sendObjectsParent(VLDGRecord** parent) const;
    SendFlags cheeckEnableSent() const;
    // Restacks the rows sent among their parent's children (layers, a layer's graphics or a group's
    // members) with undo, and selects their rows again.
    void sendGInspector(SendCommand command);
    bool enableGroupGInspect() const;
    bool enableUngroupGInspect() const;
    void groupGInspectAction();
    void ungroupGInspectAction();
    // Copies the selected rows' graphics (members included) to the general pasteboard; with layer rows
    // alone, the whole layers, their graphics and a PDF of them.
    void copyGInspectAction();
    // The layer copy: the layers' graphics, the whole layers and a PDF of their graphics, replacing what
    // the pasteboard held; false when the layers cannot be written.
    static bool copyLayersToPasteboard(VLDDocument& document,
                                       const std::vector<platform::Ref<VLDLayer>>& layers,
                                       platform::Pasteboard& pasteboard);
    // Centres the drawing on the selected rows' graphics; mode 1 zooms to them, -1 zooms tight.
    void centerSelectionGInspectWithZoom(int mode);
    // The zoom that shows bounds in the visible part of the drawing, seen at zoomPercent: the current
    // zoom for centring (mode 0) or for a selection 3 points or less across.
    static double zoomPercentForSelection(const platform::Rect& bounds, const platform::Rect& visible,
                                          double zoomPercent, int mode);

private:
    VLDGRecord* watchedRecordForDocument(const VLDDocument& document);
    VLDGRecord* watchedRecordWithTag(const std::string& tag) const;
    VLDGRecord* addWatchedRecord(VLDDocument* document);
    void dropClosedDrawings();
    void nestedRestoreExpanedStatesWithRecord(VLDGRecord& record);
    VLDDocument* rootDocument() const;

    VLDGInspectorOutline* view = nullptr;
    DrawingsSource drawings;
    VLDDocument* inspecting = nullptr;
    bool visible = false;
    bool alwaysTop = true;
    bool holdOffClear = false;
    bool syncing = false;
    VLDGRecord* root = nullptr;
    std::vector<platform::Ref<VLDGRecord>> watchRootRecords;
    std::optional<std::string> nullRecordTag;
    std::unique_ptr<VLDGNameChange> nameChangeController;
};
