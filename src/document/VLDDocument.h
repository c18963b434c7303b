#pragma once

#include "document/DocumentHooks.h"
#include "document/DocumentTablet.h"
#include "document/GraphicReplacement.h"
#include "document/LayerHooks.h"
#include "document/LayerPositions.h"
#include "document/TagCounts.h"
#include "document/VLDDocumentGraphicBounds.h"
#include "document/VLDDocumentLayerGraphics.h"
#include "document/VLDDocumentPasteData.h"
#include "document/VLDDocumentPreview.h"
#include "document/VLDDocumentPrinting.h"
#include "document/VLDDocumentSettings.h"
#include "document/VLDDocumentSharedData.h"
#include "foundation/StoredExtraKeys.h"
#include "model/GraphicController.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicDocument.h"
#include "model/GraphicLayer.h"
#include "model/GraphicTablet.h"
#include "model/GraphicView.h"
#include "model/TagStringIndex.h"

#include "platform/AddressMap.h"
#include "platform/Calendar.h"
#include "platform/Document.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class DocumentExportController;
class DocumentGrids;
struct DocumentSaveSettings;
class DocumentZoomWindow;
class VLDArchiveStore;
class VLDBezier;
class VLDDocDataPacket;
class VLDRenderingView;
class VLDBezSegment;
class VLDGraphic;
class VLDLayer;
struct VLDLayerColorTarget;
struct VLDLayerColors;
class VLDLayersConfiguration;
class VLDPagesSpec;
class VLDTablet;
class VLDPrintInfo;
class VLDProperties;
class VLDDisplayDetails;
class VLDNumerate;
class VLDTimeFormat;
namespace platform {
class BezierPath;
class Color;
class FileWrapper;
class MenuItem;
class OperationQueue;
class Timer;
struct PrintInfo;
struct PrintJobOptions;
} // namespace platform

// The notification posted with the document as object when a document starts to go away. It is posted
// from the destructor: observers may compare the object, never keep it.
inline constexpr std::string_view kVLDDocDeallocNotification = "VLDDocDeallocNotification";

// One open drawing: its layer stack with the active layer and the rules for which layers are shown and
// selectable, the graphics of those layers, the drawing's settings and time stamps, and the window
// controller that shows it. Layers and graphics hold the document through the interfaces it implements;
// it clears those links when it reverts or goes away. The plain settings no graphic depends on, the
// previews and the printing and export commands are concerns of their own (VLDDocumentSettings,
// VLDDocumentPreview, VLDDocumentPrinting), as are the shared data records (VLDDocumentSharedData, owned),
// the graphics of chosen layers (VLDDocumentLayerGraphics), copy and paste data (VLDDocumentPasteData),
// tag and link repair after a load (VLDDocumentTagRepair), drops on the inspector's outline
// (VLDDocumentInspectorDrops), inserting another drawing (VLDDocumentFileInsertion), layer names
// (VLDDocumentLayerNames), bounds of graphics and the pages they reach (VLDDocumentGraphicBounds), what
// the window shows (VLDDocumentOnScreen) and the zoom commands (VLDDocumentZoomCommands).
//
// Layers: index 0 of the list is the topmost layer, drawn last; "above" a layer means at a lower index.
// Exactly one layer, the active one, is in state Active. Operations on the list register their exact
// inverse on the document's undo manager; the caller names the undo action unless said otherwise. An
// index that is platform::kNotFound, or past the list, is refused (inserting appends instead). Main
// thread only.
class VLDDocument : public platform::Document,
                    public GraphicDocument,
                    public LayerDocument,
                    public VLDDocumentSettings,
                    public VLDDocumentPreview,
                    public VLDDocumentPrinting {
public:
    // Phases of loading a drawing.
    static constexpr std::int32_t kDocLoadPhaseNew = 0;
    static constexpr std::int32_t kDocLoadPhaseRevert = 1;
    static constexpr std::int32_t kDocLoadPhaseReading = 2;
    static constexpr std::int32_t kDocLoadPhaseInstantiationQueued = 3;
    static constexpr std::int32_t kDocLoadPhaseWaitingForLayers = 4;
    static constexpr std::int32_t kDocLoadPhaseSkeletonInstalled = 5;
    static constexpr std::int32_t kDocLoadPhaseHiddenLayersPending = 7;
    static constexpr std::int32_t kDocLoadPhaseCleanupPending = 8;
    static constexpr std::int32_t kDocLoadPhaseLoaded = 9;

    // The paper layer alone, Active and loaded; the settings the application gives new documents; zoom
    // 100 about (0, 0); created and changed now. Colour panels offer opacity from now on.
    VLDDocument();
    ~VLDDocument() override;

    // Window

    // Makes the window controller, completes the loading of a drawing that reads no file, and keeps the
    // controller as the document's window. A drawing whose file or visible layer files did not read is
    // told in an alert and closed instead, and keeps no window (isClosed answers true).
    void makeWindowControllers();
    // Prints without a window or panel: reads the drawing in full, renders its pages and sends them as
    // one PDF job to the printer the settings name under "NSPrinter" (the drawing's own system printer,
    // or the default one, when they name none). The controller is made but never kept as the window.
    // False with the reason in error when there is no drawing read from a file or nothing was printed.
    bool facelessPrint(const platform::PlistDictionary& printSettings,
                       platform::Ref<const platform::ErrorInfo>* error = nullptr);
    // Null while the document has no window controller.
    DocumentWindow* documentWindow() const { return controller.get(); }
    // Whether the controller was kept as the document's window (a faceless print keeps none).
    bool hasWindowController() const { return controllerAdded; }
    // The controller's drawing view; null without one.
    GraphicView* graphicView() const;

    platform::OperationQueue& docOperationQueue() const { return *operationQueue; }
    std::int32_t docLoadPhase() const { return loadPhase; }
    // Why the last load did not read the whole drawing (its file, or a layer file of a package, could
    // not be read at some phase); null after a whole read. Such a load ends too, in kDocLoadPhaseLoaded.
    const platform::Ref<const platform::ErrorInfo>& docLoadError() const { return loadError; }

    // Platform document
    // The view first hands over what it still owes the pasteboard; the document stops observing.
    void close() override;
    // Reads the file again: once its settings read, the drawing goes back to the paper layer alone and
    // its layers follow, as when it was opened. A file that does not read leaves the drawing, its load
    // state and its file as they were.
    bool revertToContentsOfURL(const std::string& fileURL, const std::string& fileType,
                               platform::Ref<const platform::ErrorInfo>* error) override;
    // Nothing is enabled while a graphic is being created; "Save" is enabled exactly when there are
    // unsaved changes.
    bool validateMenuItem(const platform::MenuItem& item) override;
    // Every change also stamps the change time.
    void updateChangeCount(platform::DocumentChange change) override;
    bool autosavesInPlace() const override { return true; }

    // Version browser: the window's state is kept on entering and put back on leaving.
    void willEnterVersionBrowser();
    void didExitVersionBrowser();
    // The record kept on entering; null before the first entry.
    const platform::PlistValue& revertRestoreDict() const { return revertRestore; }

    // Duplication: the platform saves and opens a copy, and the main window takes this window's layout.
    void duplicateDocument();
    void documentDidDuplicate(bool didDuplicate, const platform::PlistValue& context);

    // Page layout, print settings and document properties; null until joined to the document (a drawing
    // read from a file gets those it stores).
    const platform::Ref<VLDPagesSpec>& pagesSpec() const { return pages; }
    void setPagesSpec(platform::Ref<VLDPagesSpec> value);
    const platform::Ref<VLDPrintInfo>& vldPrintInfo() const { return printSettings; }
    void setVLDPrintInfo(platform::Ref<VLDPrintInfo> value);
    const platform::Ref<VLDProperties>& docProperties() const { return properties; }
    void setDocProperties(platform::Ref<VLDProperties> value);
    // The drawing's numbering settings; stored with it once a numbering has run.
    const platform::Ref<VLDNumerate>& vldNumerate() const { return numerate; }
    void setVLDNumerate(platform::Ref<VLDNumerate> value);

    // Time stamps
    platform::Date createTimeStamp() const { return created; }
    platform::Date changeTimeStamp() const { return changed; }
    const std::optional<platform::Date>& saveTimeStamp() const { return saved; }
    void setCreateTimeStamp(platform::Date date) { created = date; }
    // These two redraw the graphics that show the date.
    void setChangeTimeStamp(platform::Date date);
    void setSaveTimeStamp(platform::Date date);
    // Redraws every graphic of every layer, guides included, that isOfClass answers true for.
    void invalidateGraphicsOfClass(bool (VLDGraphic::*isOfClass)() const);

    // Settings
    DocumentGridPair* gridPair() const override { return grids.get(); }
    void setGridPair(platform::Ref<DocumentGridPair> value) { grids = std::move(value); }
    DocumentCursorTape* vldTape() const override { return tape.get(); }
    void setVLDTape(platform::Ref<DocumentCursorTape> value) { tape = std::move(value); }
    std::int32_t groupEdit() const override { return groupEditMode; }
    void setGroupEdit(std::int32_t value) { groupEditMode = value; }
    // Makes the display details fit the units of the active layer's scale.
    void checkDisplayDetailsSettings();
    bool outlineDrawing() const override { return outlines; }
    void setOutlineDrawing(bool value) { outlines = value; }
    double outlineLinewidthFraction() const override { return outlineFraction; }
    void setOutlineLinewidthFraction(double value) { outlineFraction = value; }
    bool shuttingDown() const { return goingAway; }
    // Whether the window shows find and spelling highlights; no without a window.
    bool highlightersOn() const override;
    GraphicLayer* activeGraphicLayer() const override;
    // The pen-tablet settings, stored under "VLDTablet" of the drawing.
    GraphicTablet* vldTablet() const override { return &tablet; }
    const platform::Ref<VLDTablet>& vldTabletSettings() const { return tablet.tablet(); }
    void setVLDTabletSettings(const platform::Ref<VLDTablet>& value) { tablet.setTablet(value); }
    double zoomPercent() const override { return zoom; }
    platform::Point zoomCenter() const { return center; }
    // Store the zoom, and the centre for the next display, without side effects.
    void setStoredZoomPercent(double percent) { zoom = percent; }
    void setZoomCenter(platform::Point point) { center = point; }

    // Layer list

    const std::vector<platform::Ref<VLDLayer>>& layers() const override { return layerList; }
    // Installs a new list: every layer gets this document; the first Active layer (else the first layer)
    // becomes active and later Active layers go On. An empty list is refused: a drawing always has a layer.
    void setLayers(std::vector<platform::Ref<VLDLayer>> layers) override;
    // Installs newLayers with undo back to oldLayers, named "Re-order Layers".
    void swapWithUndoNewLayers(std::vector<platform::Ref<VLDLayer>> newLayers,
                               std::vector<platform::Ref<VLDLayer>> oldLayers);
    VLDLayer* activeLayer() const { return active; }
    // The old active layer goes On, the new one Active; the view drops its selection. Null, or a layer
    // that is not in the list, is ignored.
    void setActiveLayer(VLDLayer* layer);
    // In list order: the layers On or Active; the layers Off.
    std::vector<platform::Ref<VLDLayer>> onLayers() const;
    std::vector<platform::Ref<VLDLayer>> offLayers() const;
    // Searching from the bottom, so the bottom-most of several namesakes wins; kNotFound when none.
    std::size_t indexOfLayerWithName(const std::optional<std::string>& name) const;
    VLDLayer* layerWithName(const std::optional<std::string>& name) const;
    // By identity; kNotFound when the layer is not in the list.
    std::size_t indexForLayer(const VLDLayer* layer) const;

    // Inserts without undo and without renaming.
    void rawInsertLayer(const platform::Ref<VLDLayer>& layer, std::size_t index);
    // Renames the layer to a distinct name first.
    void insertLayer(const platform::Ref<VLDLayer>& layer, std::size_t index);
    // At the bottom of the stack; an Active layer goes On first.
    void addLayer(const platform::Ref<VLDLayer>& layer);
    void addLayers(const std::vector<platform::Ref<VLDLayer>>& layers);
    // Neither the last layer nor the paper layer can be removed. Removing the active layer makes the one
    // above it active (the one below, for the top layer).
    void removeLayerAtIndex(std::size_t index);
    void removeLayer(const VLDLayer* layer);
    // index counts in the list without the layer.
    void moveLayer(const platform::Ref<VLDLayer>& layer, std::size_t index);

    // Which layers are shown and selectable

    // Appends the layers to draw, the topmost first (callers draw from the last to the first). Nothing
    // until the skeleton layers are installed; a single layer is always drawn.
    void loadVisibleLayers(std::vector<platform::Ref<VLDLayer>>* visible) const;
    // Whether the mode shows, or lets select from, the layer, by the mode alone.
    bool visibleLayer(const VLDLayer* layer) const;
    bool selectableLayer(const VLDLayer* layer) const;
    std::int32_t layerSelect() const override { return selectMode; }
    void setLayerSelect(std::int32_t mode) override { selectMode = mode; }
    bool layerShowActiveAbove() const { return activeAbove; }
    void setLayerShowActiveAbove(bool value) { activeAbove = value; }

    // Guides layer
    // The first guides layer of a list of two or more layers; null otherwise.
    VLDLayer* guidesLayer() const;
    // Shows, hides or creates the guides layer as the grid pair wants; the active layer keeps its state.
    void syncGuidesLayer();
    // The guide lines of the guides layer recompute their bounds.
    void invalidateGuides();

    // Undo records of layer states: four entries per layer, in list order: name, state, colour
    // modification and hide-dimensions flag.
    static platform::PlistArray recordLayerStates(const std::vector<platform::Ref<VLDLayer>>& layers);
    // Restores a record with undo back to the current states: the recorded Active layer becomes active
    // and every named layer takes its recorded values. Groups naming no layer, and a trailing partial
    // group, are skipped.
    void setValuesForLayersWithRecordArray(const platform::PlistArray& record);
    // The way back from making a layer active: the layer active before, and the states of the two layers
    // the switch changes (a layer may be missing).
    struct LayerSwitchBack {
        platform::Ref<VLDLayer> active;
        std::pair<platform::Ref<VLDLayer>, std::int32_t> states[2];
    };
    // Makes layer active, answering the way back: a command switching layers graphic by graphic keeps
    // the two layers each switch changes, not a record of every layer.
    LayerSwitchBack switchActiveLayer(VLDLayer& layer);
    // Takes a switch back with undo to the states before: its layer active again, its layers' states as
    // they were; layers no longer in the drawing are left alone.
    void returnFromLayerSwitch(const LayerSwitchBack& back);
    // Converts every colour on the layer (and, for the paper layer, the page background and the grids)
    // to the colour space as one undo step, "Map Layer Color Space".
    void mapLayerToColorSpace(VLDLayer& layer, std::string_view colorSpaceName);
    // The undoable step: target i takes colours i; targets past the colours keep theirs.
    void mapLayerColorTargets(const std::vector<VLDLayerColorTarget>& targets,
                              const std::vector<VLDLayerColors>& colors,
                              const std::vector<VLDLayerColors>& redoColors);

    const std::vector<platform::Ref<VLDLayersConfiguration>>& layersConfigurations() const {
        return configurations;
    }
    void setLayersConfigurations(std::vector<platform::Ref<VLDLayersConfiguration>> value);
    // The entries of the read document dictionary that no part of the program knows, written back.
    const StoredExtraKeys& storedExtraKeys() const { return storedExtras; }
    void setStoredExtraKeys(StoredExtraKeys extras) { storedExtras = std::move(extras); }

    // The graphics of chosen layers (VLDDocumentLayerGraphics).
    VLDDocumentLayerGraphics layerGraphics() const { return VLDDocumentLayerGraphics(*this); }

    // Every graphic leaves its layer, the document and its window (no undo); the layers forget the document.
    void removeAllGraphics();
    void cleanLayers();
    // Every layer fits the text boxes of its graphics to their text.
    void fitTextBox();

    // Inserting, removing and moving graphics. Each registers its inverse on the undo manager; the
    // caller names the action. Absent graphics, the not-found index and absent layers do nothing.

    // Tags the graphic and puts it into the active layer at index, clamped to the layer's count.
    void insertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) override;
    // The same; answers the graphic in the layer, a replacement when fitting the layer's scale made one.
    platform::Ref<VLDGraphic> insertGraphicAllowSwap(const platform::Ref<VLDGraphic>& graphic,
                                                     std::size_t index);
    // On top of the active layer; a guide line goes to the guides layer, made when needed, without undo.
    void addGraphic(const platform::Ref<VLDGraphic>& graphic);
    platform::Ref<VLDGraphic> addGraphicAllowSwap(const platform::Ref<VLDGraphic>& graphic);
    // Puts a graphic leaving a group into the active layer: no tag, no broadcast.
    void insertUngroupGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    // Graphics placed as they stand, the array's first lowest, at one index of the active layer.
    void insertPreparedGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, std::size_t index);
    void removePreparedGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, std::size_t index);
    // Each run of layer's graphics gives way to the graphics put in its place, as removePreparedGraphics
    // and insertPreparedGraphics take them (tags as they stand, no graphic leaving the drawing: a group's
    // members taking its place), the list rewritten once and one undo for all, which replaces them back.
    void replacePreparedGraphics(VLDLayer& layer, GraphicReplacementRuns runs);
    // A graphic carrying a text leaves with it; a stale index is repaired, never a wrong graphic removed.
    void removeGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    // Many graphics as removeGraphic takes them, one undo for all; layers renumbered, lists rebuilt once.
    void removeGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // Each run of layer's graphics gives way to the graphics put in its place, each as removeGraphic and
    // insertGraphicIntoLayer take it (tags kept counted, redraws, document links), but the list rewritten
    // once and one undo for all, which replaces them back. A shape's text goes only as a graphic of a run; a
    // layer that has left the document is left alone.
    void replaceGraphics(VLDLayer& layer, const std::vector<GraphicReplacement>& replacements);
    /// Inserts with undo into the given layer (the active one when it has left the document).
    void insertGraphicIntoLayer(const platform::Ref<VLDGraphic>& graphic, std::size_t index, VLDLayer* layer);
    // Removes a graphic from its layer, active or not; undo puts it back into that same layer.
    void removeGraphic(const platform::Ref<VLDGraphic>& graphic) override;
    void recoverRemoveGraphicWithIndex(std::size_t index, VLDLayer* layer);
    // A graphic and its contained text: the first ends directly below the second, or the second at
    // upperIndex when that lies above index (the places a removal of the pair found them at).
    // Into the active layer, or into when one is given.
    void insertConnectedGraphicPair(const std::vector<platform::Ref<VLDGraphic>>& pair, std::size_t index,
                                    std::size_t upperIndex = platform::kNotFound, VLDLayer* into = nullptr);
    void removeConnectedGraphicPair(const std::vector<platform::Ref<VLDGraphic>>& pair);
    // Puts a graphic leaving a group into a layer, refitted from the source layer's scale when the
    // layers keep their own scales.
    void placeGraphic(const platform::Ref<VLDGraphic>& graphic, VLDLayer* toLayer, std::int64_t index,
                      VLDLayer* fromLayer);
    // index -1, or past the target's count, puts the graphic on the target's side nearest its old layer.
    void moveGraphic(const platform::Ref<VLDGraphic>& graphic, VLDLayer* toLayer, std::int64_t index);
    // Each graphic as moveGraphic(graphic, toLayer, -1) takes it, one after another, but each layer's list
    // rewritten once and one undo for all, so that moving a large selection stays linear. Whether any moved.
    bool moveGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics, VLDLayer* toLayer);
    // A graphic going from its layer to another, at the place it takes there once all of a batch are in.
    struct LayerMove {
        platform::Ref<VLDGraphic> graphic;
        VLDLayer* from = nullptr;
        VLDLayer* to = nullptr;
        std::size_t toPlace = 0;
    };
    // Changes the painting order within the graphic's layer, never splitting a host from its text; undo
    // puts back the layer's order as it was.
    void sendGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    // Each graphic as sendGraphic(graphic, index) takes it, one after another, but each layer's order
    // changed once, as one undo step: sending many graphics stays near-linear.
    void sendGraphicsInTurn(const std::vector<platform::Ref<VLDGraphic>>& graphics, std::size_t index);
    // Puts layer's graphics into order, which holds the same graphics, as one step: one undo back to the
    // old order, one redraw and one notice. For commands that move many graphics at once.
    void reorderLayerGraphics(VLDLayer& layer, std::vector<platform::Ref<VLDGraphic>> order);
    // A text graphic left empty and unlinked waits for a check 2 seconds later, which removes it when it
    // is still so, named "Delete Empty Text". One check serves every text marked before it runs.
    void markEmptyTextForRemoval(const platform::Ref<VLDGraphic>& text);
    void checkForEmptyText();
    bool emptyTextCheckPending() const { return checkEmptyTextTimer != nullptr; }
    // "GraphicDidChange" then "GraphicViewSelectionDidChange", unless the window holds off syncing; the
    // open layers drawer is queued for a sync when withDrawer.
    void graphicChangeBroadcast(bool withDrawer = true);

    // Document-wide edits with undo; the caller names the action unless said otherwise.
    // Sets the group-edit mode, named "Change Group Edit"; the current mode registers nothing.
    void changeGroupEdit(std::int32_t mode);
    // Replaces the graphic's path, or one segment of it, redrawing the old and the new outline.
    void swapWithUndoVLDBezier(VLDBezier& graphic, const platform::Ref<platform::BezierPath>& newBezier,
                               const platform::Ref<platform::BezierPath>& oldBezier);
    void swapWithUndoVLDBezier(VLDBezier& graphic, const platform::Ref<VLDBezSegment>& newBezSeg,
                               const platform::Ref<VLDBezSegment>& oldBezSeg, std::size_t index);

    // The inspector's outline. An item path holds tag strings from the document down to the item; a drop
    // target is the path of a container with the outline row dropped on (-1 counts as 0). Rows list
    // layers in list order and graphics from the topmost down.

    // Whether the item with the tag was found; its path is then inserted where tree ended.
    bool buildItemTagTree(std::vector<std::string>* tree, const std::string& tag);
    // The document's row: its file name without folder and extension (the display name without a file),
    // tag, type "Drawing" and layer count; nothing for another key. Its children are its layers.
    std::optional<std::string> gPropertyForKey(std::string_view key);
    std::size_t gPropertyChildrenCount() const { return layerList.size(); }
    VLDLayer* gPropertyChildAtIndex(std::size_t index) const;
    // Marks the graphic in the drawing view while the inspector points at it; clearing removes the mark.
    void requestGInspectHighlightWithGraphic(VLDGraphic* graphic);
    void clearGInspectHighlight();

    // Graphic tags and shared data

    // Gives a graphic entering the drawing a tag no other graphic of the drawing has.
    bool createTagForGraphic(VLDGraphic& graphic) override;
    // The unset tag, which no graphic holds: a graphic given it takes a fresh tag when its tag is checked.
    static constexpr std::uint32_t kUnsetGraphicTag = 0;
    // Tags 0 and all bits set are never unique.
    bool isUniqueTag(std::uint32_t tag, const VLDGraphic* skippingGraphic) const;
    // The graphic and its members enter or leave the count of a census in force (nothing without one), as
    // graphics coming back or leaving in a batch do.
    void countTags(const VLDGraphic& graphic);
    void uncountTags(const VLDGraphic& graphic);
    // The graphic gets the tag and string, or fresh ones while the tag is taken.
    void setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString) override;
    // Within a census when more than kCheckedWithoutCensus graphics take fresh tags.
    void withTagsCounted(std::size_t graphics, const std::function<void()>& work) override;
    // While one lives, the drawing's tags are counted once and kept counted as graphics are inserted and
    // removed one by one, so a command putting many graphics in checks each new tag in constant time
    // instead of against the whole drawing. A tag still counted is checked against the drawing as before;
    // a batch insertion drops the count. Nested scopes share the outermost one's count.
    class TagCensus {
    public:
        // How long the count serves: as long as the census lives, each graphic recorded, counted as the
        // census is made; or one replacement alone, in which only graphics counted leave, recording none.
        // The replacement counts the drawing itself as it goes over it (when the census is its own).
        enum class Span { lasting, oneReplacement };
        // With room for what is coming in besides the drawing's graphics, made along with the count.
        explicit TagCensus(VLDDocument& document, TagCounts::Room coming = {}, Span span = Span::lasting);
        ~TagCensus();
        TagCensus(const TagCensus&) = delete;
        TagCensus& operator=(const TagCensus&) = delete;
        // Whether the count is this census's own, not an outer one's.
        bool ownsCount() const { return owns; }

    private:
        VLDDocument& document;
        bool owns = false;
    };
    // A command putting back many graphics one by one when undone calls this before its steps and again
    // after them, with the same holder: while those steps run as undo or redo, the drawing's tags are
    // counted once for them (a census held from the first mark run to the second), and each mark registers
    // itself again for the next run.
    using HeldTagCensus = std::shared_ptr<std::optional<TagCensus>>;
    // Up to this many graphics put in at once, checking each one's tag against the drawing costs less than
    // counting the drawing's tags once.
    static constexpr std::size_t kCheckedWithoutCensus = 16;
    void registerTagCensusForUndo(const HeldTagCensus& held);
    VLDGraphic* graphicWithTag(std::uint64_t tag) const;
    // What graphicWithTag answers for each of tags, found in one walk over the drawing: for the many
    // nodes of a selection, which a search each would make grow with the drawing times the nodes.
    std::vector<VLDGraphic*> graphicsWithTags(const std::vector<std::uint64_t>& tags) const;
    static VLDGraphic* graphicWithTag(std::uint64_t tag,
                                      const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // What graphicWithTag(tag, graphics) answers for each of tags, found in one walk over graphics.
    static std::vector<VLDGraphic*> graphicsWithTags(const std::vector<std::uint64_t>& tags,
                                                     const std::vector<platform::Ref<VLDGraphic>>& graphics);
    VLDGraphic* graphicWithTagString(const std::string& tagString) const override;
    // The drawing's tag lookups, which a batch of them answers from an index of the drawing's tags:
    // VLDDocument::TagLookupBatch batch(document.tagLookups()).
    const TagLookups& tagLookups() const { return lookups; }
    using TagLookupBatch = TagLookups::Batch;
    std::vector<platform::Ref<VLDGraphic>>
    flowAroundGraphicsForText(const VLDGraphic& text, const GraphicLayer* layer,
                              const platform::Rect& bounds) const override;
    static VLDGraphic* graphicWithTagString(const std::string& tagString,
                                            const std::vector<platform::Ref<VLDGraphic>>& graphics);
    const std::optional<std::string>& documentTagString() const { return docTagString; }
    void setDocumentTagString(std::optional<std::string> value) { docTagString = std::move(value); }
    // Made on first use.
    std::string getDocumentTagString();
    // The drawing's shared data records (VLDDocumentSharedData).
    VLDDocumentSharedData& sharedData() { return sharedRecords; }
    const VLDDocumentSharedData& sharedData() const { return sharedRecords; }

    // Reading a drawing and loading its layers in stages

    // Reads the file or package handed over: refused during the launch when the user asked so, and
    // outside load phases 0, 1 and 9. Sets up the background reads; a file of another format becomes an
    // untitled drawing named after the file. On failure false with the catalogue's error in an empty slot.
    bool readFromFileWrapper(const platform::Ref<platform::FileWrapper>& fileWrapper,
                             const std::string& typeName, platform::Ref<const platform::ErrorInfo>* error);
    // The file or package at fileURL, through readFromFileWrapper; the document takes the URL when it has
    // none yet.
    bool readFromURL(const std::string& fileURL, const std::string& fileType,
                     platform::Ref<const platform::ErrorInfo>* error) override;
    // The program's three drawing formats.
    static bool isNativeType(std::string_view typeName);
    // The primary read's dictionary and error, waiting for the read; null without one.
    platform::PlistValue documentDictionary() const;
    platform::Ref<const platform::ErrorInfo> documentReadError() const;

    // The window has loaded: the layer check starts.
    void prepareLayers();
    // Installs the layers whose builds have finished and moves the load phase on.
    void checkLayersReady();
    // The view must draw layer, which is not loaded: builds it now and waits for it. A layer that cannot
    // be built is installed empty and listed among the skipped ones.
    void checkNeedLayer(VLDLayer* layer);
    // The named layer's dictionary as the packets of the load read it (the hidden layer files of a
    // package are read for it); null when none has it.
    platform::PlistValue readLayerDictionaryWithLayerName(const std::optional<std::string>& name) const;
    // Layers of the file that could not be read or built and stand empty in the drawing.
    const std::vector<std::string>& skippedLayerNames() const { return skippedLayers; }

    VLDDocDataPacket* primaryDataPacket() const { return primaryPacket.get(); }
    const std::vector<platform::Ref<VLDDocDataPacket>>& visibleDataPackets() const { return visiblePackets; }
    const std::vector<platform::Ref<VLDDocDataPacket>>& otherDataPackets() const { return otherPackets; }
    // The DXF analysis sheet shown after a DXF file was read; forgetting it ends the import, and the
    // attribute bar, when the page layout shows it, shows the settings the sheet may have changed.
    void setDXFAnalysisSheet(platform::Ref<platform::Object> sheet) { dxfAnalysisSheet = std::move(sheet); }
    void clearDXFAnalysis();
    const std::vector<platform::Ref<VLDLayer>>& skeletonLayers() const { return skeletons; }

    // Copy-paste data (VLDDocumentPasteData).
    VLDDocumentPasteData pasteData() const { return VLDDocumentPasteData(*this); }
    bool anyHighlights() const;
    bool anySpellingHighlights() const;

    // GraphicDocument
    platform::Object* documentObject() const override { return const_cast<VLDDocument*>(this); }
    platform::UndoManager* undoManager() const override { return platform::Document::undoManager(); }
    GraphicController* graphicController() const override;
    std::size_t layerCount() const override { return layerList.size(); }
    std::size_t indexOfLayer(const GraphicLayer* layer) const override;
    // The page layout keeps the pages; until it is joined to the document, the drawing is the default
    // layout's single page, numbered across first.
    std::int64_t pageNumberOfPoint(platform::Point point) const override;
    bool numberAcrossFirst() const override;

    // LayerDocument
    GraphicDocument* graphicDocument() const override { return const_cast<VLDDocument*>(this); }
    VLDArchiveStore* docLoadingArchiveStore() const override { return loadingStore.get(); }
    void setDocLoadingArchiveStore(VLDArchiveStore* store) override;
    bool snappingGuidesLayer() const override;
    // None until the page layout is joined to the document: layers draw on white.
    platform::Ref<const platform::Color> pageBackgroundColor() const override { return nullptr; }
    LayerWindow* layerWindow() const override;

    // ---- Zoom, visibility, pages and bounds ----
    // Canvas coordinates are the drawing view's: points at zoom 100, y downward; the canvas is the grid of
    // pages with the canvas margin on every side.

    // Without a percentage only the window redraws. A zoom change is undoable, as "Zoom", only while the
    // document has unsaved changes; given both centre numbers, the undo goes back to the present centre.
    void setZoomPercent(std::optional<double> percent, std::optional<double> xCenter,
                        std::optional<double> yCenter, bool withUndo);
    void setZoomPercent(std::optional<double> percent, std::optional<double> xCenter,
                        std::optional<double> yCenter);
    void setZoomPercent(double percent);
    double screenLengthFromZoomLength(double length) const { return length / (zoom / 100); }
    double zoomLengthFromScreenLength(double length) const { return zoom / 100 * length; }
    // How closely curves are flattened when drawn at the present zoom.
    double flatnessFromZoom() const;

    // Sizes in points: a page of the print settings, the pages together, and the canvas.
    platform::Size pageSize() const;
    platform::Size documentSize() const;
    platform::Size canvasSize() const;
    // Makes the page one page exactly as large as the content, on the web printer, and moves the content
    // to the page's corner; for a drawing made from the clipboard, so without undo. A drawing without
    // content keeps its page.
    void sizeToFitContent();
    // The same in the units of the active layer's drawing scale.
    platform::Size pageSizeInDocumentUnits() const;
    platform::Size documentSizeInDocumentUnits() const;
    // The pages' area of the canvas.
    platform::Rect boundsOfDrawing() const;
    // The canvas rectangle of a page, counted from 0.
    platform::Rect boundsOfPage(std::size_t index) const;
    // Bounds of graphics and the pages they reach (VLDDocumentGraphicBounds).
    VLDDocumentGraphicBounds graphicBounds() const { return VLDDocumentGraphicBounds(*this); }

    // Inserts the application's template layer "iconset" at the bottom of the stack, shows the other
    // layers, makes it the export's image-set layer with all its images and zooms to the drawing; nothing
    // when a layer "iconset" is there already or the template cannot be read.
    void loadTemplateIconSet();
    // The layer "iconset" of the template drawing "iconsetTemplate", loaded and On; null without one.
    platform::Ref<VLDLayer> loadTemplateIconSetLayer();

    // ---- Writing a drawing ----

    // Makes sure a layer named "Paper" exists: the only layer is renamed, else one is added at the bottom.
    void checkPaperLayer();
    // The dictionary a layer not yet built was read with, kept so that saving writes it unchanged.
    void setLayerDictionaryWithLayerName(const std::string& name, platform::PlistValue dictionary);
    const platform::PlistValue* layerDictionaryWithLayerName(const std::string& name) const;
    std::optional<platform::PlistData> layerDataWithLayerName(const std::string& name) const;
    // The drawing in a type: the document dictionary (XML or typed archive), a package, SVG (plain or
    // gzip) or an export type. Null with an error for a type that cannot be written.
    platform::Ref<platform::FileWrapper>
    fileWrapperOfType(const std::string& typeName, platform::Ref<const platform::ErrorInfo>* error) override;
    // Fills in what a save takes from the application and the window; without one a save takes the defaults.
    void setSaveSettingsSource(std::function<void(DocumentSaveSettings*)> source);

private:
    friend class VLDDocumentInspectorDrops;
    friend class VLDDocumentLayerGraphics;
    friend class VLDDocumentPasteData;
    friend class VLDDocumentTagRepair;
    // The tags of the drawing's graphics, group members included, while a TagCensus lives: each counted
    // graphic with the tag it was counted under, and how many counted graphics hold each tag.
    std::optional<TagCounts> tagCounts;
    // The tag checks made against the whole drawing by the undo or redo step running, and the count of the
    // drawing's tags they open for the rest of the step once they are many: an undo putting back many
    // graphics one by one would otherwise check each against the whole drawing.
    struct StepTagChecks;
    std::weak_ptr<StepTagChecks> stepTagChecks;
    void countTagsForStepWhenChecksPileUp();
    // In a pass over list at index that counts or uncounts tags: the graphics ahead start loading, and what
    // counting them will probe in the count, if there is one.
    // bytes: how much of each graphic ahead starts loading, what the pass reads of it.
    void prefetchForCounting(const std::vector<platform::Ref<VLDGraphic>>& list, std::size_t index,
                             std::size_t bytes) const;
    // Starts loading the count's slot of graphic's tag, when there is a count.
    void prefetchTagSlot(const VLDGraphic& graphic) const;
    // The graphics a replacement takes out and puts in, each counted on its own: those leaving as the layer
    // lets go of them (and uncounted once out), those coming as they are placed, once their tags are
    // checked. A shape leaves its text to that when the text is among them: counted with the shape too, a
    // text leaving would keep its tag held (its uncounting, or its group's, takes it out once), or a text
    // coming would hold its own, in a count that cannot say who holds a tag, and the check of the graphic
    // coming would go over the whole drawing.
    using CountedApart = platform::AddressMap<VLDGraphic, char>;
    void countTagsBeside(const VLDGraphic& graphic, const CountedApart* apart);
    // Counts list's graphics from begin up to end.
    void countTagsOfRange(const std::vector<platform::Ref<VLDGraphic>>& list, std::size_t begin,
                          std::size_t end, const CountedApart* apart = nullptr);
    // Counts the drawing's graphics but those placed in layer by the replacement that answered placed,
    // leaving the texts in apart (when not null) to be counted on their own.
    void countTagsBesidePlaced(const VLDLayer& layer, const GraphicReplacementRuns& placed,
                               const CountedApart* apart);
    // replaceGraphics over runs kept flat, as its undo and redo keep them.
    void replaceGraphicRuns(VLDLayer& layer, GraphicReplacementRuns runs);
    // After the painting order changed: the shown graphics (and where moved was) redraw, the details drawer
    // resyncs and "GraphicPaintingOrderDidChange" goes out.
    void paintingOrderChanged(const VLDGraphic* moved);
    // Sends of layer's graphics one after another, worked out on the layer's order, which then changes
    // once, with one undo back to the order before; whether it changed.
    bool replaySends(VLDLayer& layer, const std::vector<platform::Ref<VLDGraphic>>& sent, std::size_t index);
    platform::Ref<platform::FileWrapper>
    makeFileWrapperOfType(const std::string& typeName, platform::Ref<const platform::ErrorInfo>* error);
    // Reading and loading
    // Loads the read dictionary's settings, waiting as the application waits; false: not read, or stopped.
    bool loadReadDocumentProperties();
    // The read error of the first visible layer file of a package that gave no layer; null when all read.
    platform::Ref<const platform::ErrorInfo> visibleLayerReadError() const;
    // Shows why the file cannot be opened (a generic read error for none) and closes the document, which
    // then gets no window.
    void refuseUnreadFile(platform::Ref<const platform::ErrorInfo> error);
    // Ends the load with error (the catalogue's read error when null): the builds queued for it are
    // cancelled and no check waits for layers that will not come.
    void endLoadWithError(platform::Ref<const platform::ErrorInfo> error);
    // A revert whose file reads: back to the paper layer alone before the file's layers are built.
    void clearDrawingForRevert();
    // Whether the primary read has ended without a drawing; waits for the read.
    bool primaryReadFailed() const;
    // The archive store, primary and controller properties of the drawing's document dictionary.
    void loadDocumentProperties(const platform::PlistValue& dictionary);
    bool launchRefusesRead(platform::Ref<const platform::ErrorInfo>* error) const;
    bool readBundle(const platform::FileWrapper& bundle);
    void instantiateGraphics();
    void timerCheckLayersReady();
    void checkLayersReadyBundle();
    void checkLayersReadySingleFile();
    void checkReadNonVisibleLayers();
    void cleanupAfterLoad();
    void scheduleLoadStep(std::string_view name, double delay, void (VLDDocument::*step)());
    // Installs a copy of the layer list into which finished builds were overlaid.
    void installOverlaidLayers(std::vector<platform::Ref<VLDLayer>> layers);
    // Marks loaded the layers that no packet can build.
    void markUnbuildableLayersLoaded(const std::vector<VLDDocDataPacket*>& packets);
    void skipUnloadedLayer(VLDLayer& layer);
    void dropHiddenPacketsOfLoadedLayers();
    // Phase 9: a layer still not loaded is installed empty, so nothing waits for it.
    void finishLoad();
    void letGoOfReadPackets();
    // Read packets hold trees that take tens of milliseconds to free: the document's worker frees them.
    void freeOnWorker(std::vector<platform::Ref<VLDDocDataPacket>> packets);
    bool loadNeedsLayerFromBundle(VLDLayer* layer);
    // Reads a hidden layer file and builds its layer now; a file that does not read lets go of the
    // drawing's file.
    void buildLayerFromHiddenPacket(VLDDocDataPacket& packet);
    // Looks, until the package's hidden layer files are read, for one that gave no layer.
    void checkHiddenLayerFiles();
    // A layer file that did not read would be saved back empty over the one on disk: the drawing lets go
    // of its file (a save asks for one) and counts as changed, and the error is shown.
    void letGoOfFileAfterUnreadLayer(platform::Ref<const platform::ErrorInfo> error);
    // A read whose shared entries expanded past their bound lets go of its file, as an unread layer does.
    void checkStoredEntryExpansion();
    void waitForBuildsAndOverlay(VLDDocDataPacket& packet);

    // Makes layer the active layer, in the list or not (a list being installed).
    void activate(VLDLayer& layer);
    void addWindowController();
    void installPaperLayer();
    void refreshView() const;
    void invalidateInspectorRecords();
    void invalidateInspectorRecordsForLayer(VLDLayer* layer);
    void queueLayersDrawerSync() const;
    GraphicDetailsDrawer* detailsDrawer() const;
    // The steps both path swaps share around the swap itself.
    void swapPathOf(VLDBezier& graphic, const std::function<void()>& swap, std::function<void()> inverse);
    // The layer of the list that holds graphic; null when none does.
    VLDLayer* layerOfGraphic(const VLDGraphic& graphic) const;
    void queueOnScreenUpdate() const;
    // Where the layers keep their own scales, the graphic carries from's scale so the target refits it.
    void carryScaleFrom(VLDGraphic& graphic, const VLDLayer& from) const;
    // Puts a graphic that left its layer into toLayer at index at, linked to this document and its window.
    void placeInLayer(const platform::Ref<VLDGraphic>& graphic, VLDLayer* toLayer, std::size_t at);
    // Carries out a batch of such moves, each layer gone over once, and registers the batch that puts
    // them back.
    void applyLayerMoves(const std::vector<LayerMove>& moves);
    std::string newGraphicTagString(std::uint32_t* tag) const;
    // Whether the mode shows the layer at index, the active layer being at activeIndex.
    bool modeShowsLayerAt(std::size_t index, std::size_t activeIndex) const;

    std::vector<platform::Ref<VLDLayer>> layerList;
    // Told of every change to layerList.
    LayerPositions layerPositions;
    VLDLayer* active = nullptr;
    platform::Ref<DocumentWindow> controller;
    bool controllerAdded = false;
    platform::Ref<DocumentGridPair> grids;
    platform::Ref<DocumentCursorTape> tape;
    double zoom = 100;
    platform::Point center;
    platform::Date created;
    platform::Date changed;
    std::optional<platform::Date> saved;
    std::int32_t selectMode = 1;
    bool activeAbove = false;
    std::int32_t groupEditMode = kGroupEditFixed;
    platform::PlistValue heldDuplicateConfig;
    std::vector<platform::Ref<VLDLayersConfiguration>> configurations;
    bool goingAway = false;
    bool outlines = false;
    double outlineFraction = 1.0;
    platform::PlistValue revertRestore;
    platform::Ref<platform::OperationQueue> operationQueue;
    std::int32_t loadPhase = kDocLoadPhaseNew;
    platform::Ref<const platform::ErrorInfo> loadError;
    platform::Ref<VLDArchiveStore> loadingStore;
    std::optional<std::string> docTagString;
    std::vector<platform::Ref<VLDGraphic>> emptyTextCheck;
    platform::Ref<platform::Timer> checkEmptyTextTimer;
    VLDDocumentSharedData sharedRecords;
    platform::Ref<VLDPagesSpec> pages;
    platform::Ref<VLDPrintInfo> printSettings;
    platform::Ref<VLDProperties> properties;
    platform::Ref<VLDNumerate> numerate;
    mutable DocumentTablet tablet;
    TagLookups lookups;

    // Printing and saving
    // Also a cache of the dictionaries the load's packets give when a save asks for them.
    mutable std::map<std::string, platform::PlistValue, std::less<>> unloadedLayerDictionaries;
    std::function<void(DocumentSaveSettings*)> saveSettingsSource;
    // Reading and loading
    platform::Ref<VLDDocDataPacket> primaryPacket;
    platform::Ref<platform::Object> dxfAnalysisSheet;
    std::vector<platform::Ref<VLDDocDataPacket>> visiblePackets;
    std::vector<platform::Ref<VLDDocDataPacket>> otherPackets;
    std::vector<platform::Ref<VLDLayer>> skeletons;
    std::vector<std::string> skippedLayers;
    // Set once a revert has let go of the drawing it replaces.
    bool drawingClearedForRevert = false;
    // A layer file of the package did not read and the drawing let go of the package: told once.
    bool unreadLayerTold = false;
    StoredExtraKeys storedExtras;
};

// The drawing's page layout; the default layout until one is joined to the drawing.
const VLDPagesSpec& drawingPagesSpec(const VLDDocument& document);
