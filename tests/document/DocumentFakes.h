/*
 * Stands in for the services a document calls on, so that tests can run one without a user
 * interface. While a FakeDocumentAppHooks lives it is the installed provider, and the window, grid
 * pair and tape it makes are kept as the last ones made, for the test to reach. Calls are counted
 * or stored in public fields, and answers are read from public fields that a test can set
 * beforehand. The window and the hooks also share one event list, which shows the order of the
 * steps when a document goes away.
 */
#pragma once

#include "document/DocumentHooks.h"
#include "document/LayerFakes.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

#include "platform/Alert.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

// A window controller, grid pair, cursor readout and application as a document sees them, recording what the
// document asks of them; and a way to build a document from a list of layers.

class FakeDocumentWindow : public DocumentWindow {
public:
    FakeDocumentWindow();
    ~FakeDocumentWindow() override;
    // The getter is const but the caller needs a controller it can change, hence the cast. The
    // pointer leads into this window, so it is good only as long as the window lives.
    GraphicController* graphicController() const override { return const_cast<FakeController*>(&controller); }
    LayerWindow* layerWindow() const override { return const_cast<FakeLayerWindow*>(&window); }
    bool creatingGraphic() const override { return creating; }
    void clearSelection() override { ++selectionClears; }
    void refreshViewMenuAction() override { ++viewRefreshes; }
    void providePasteboardPendingData() override { ++pasteboardHandovers; }
    platform::UndoManager* viewUndoManager() const override { return viewUndo.get(); }
    void setViews() override { ++viewLayouts; }
    void syncLayersMenu() override {
        ++layersMenuSyncs;
        // The layer count is taken at the moment of the call, so a test can tell whether the menu
        // was synced before or after a layer came or went. Without a shown document the sync is
        // still counted but no layer count is added, so the two can differ.
        if (shown)
            menuLayerCounts.push_back(shown->layers().size());
    }
    void syncLayersDrawer() override { ++layersDrawerSyncs; }
    bool highlightersOn() const override { return highlighters; }
    bool isWindowLoaded() const override { return windowLoaded; }
    bool isToolbarVisible() const override { return toolbarVisible; }
    void setToolbarVisible(bool visible) override { toolbarVisible = visible; }
    void removeToolbar() override { ++toolbarRemovals; }
    bool displayAttributesBar() const override { return attributesBarDisplayed; }
    void setDisplayAttributesBar(bool display) override { attributesBarDisplayed = display; }
    // Copies the wanted state into the shown one. Until this is called, a change made by
    // setDisplayAttributesBar shows only in attributesBarDisplayed, so a test can see whether the
    // document applied it.
    void setAttributesBarOn() override { attributesBarShown = attributesBarDisplayed; }
    void setRulerOn() override { ++rulerApplications; }
    platform::PlistValue docWindowConfiguratonDictionary() const override { return configuration; }
    platform::Rect windowFrame() const override { return frame; }
    // The configuration is only recorded: frame and configuration keep their values, so reading
    // them afterwards does not show what was restored.
    void restoreZoomAndCenter(const platform::PlistValue& restored) override {
        restoredConfigurations.push_back(restored);
    }
    // Goes into events rather than a counter, because the order relative to documentDeallocating
    // and hangDeallocatingDocument matters here.
    void cleanControllerTriad() override { events.push_back("cleanControllerTriad"); }
    void documentDeallocating() override { events.push_back("documentDeallocating"); }
    // Kept and not answered, so a test that needs an answer has to give it through the stored
    // alert.
    void beginSheetWithAlert(const platform::Ref<platform::Alert>& alert) override {
        alerts.push_back(alert);
    }

    FakeController controller;
    FakeLayerWindow window;
    platform::Ref<platform::UndoManager> viewUndo;
    bool creating = false;
    bool highlighters = false;
    bool windowLoaded = true;
    bool toolbarVisible = true;
    bool attributesBarDisplayed = true;
    bool attributesBarShown = true;
    platform::PlistValue configuration =
        platform::PlistValue::dictionary({{"Zoom", platform::PlistValue::real(150)}});
    platform::Rect frame = platform::makeRect(10, 20, 300, 200);
    int selectionClears = 0;
    int viewRefreshes = 0;
    int pasteboardHandovers = 0;
    int viewLayouts = 0;
    int layersMenuSyncs = 0;
    // The document the window shows, and how many layers it held at each menu sync.
    const VLDDocument* shown = nullptr;
    std::vector<std::size_t> menuLayerCounts;
    int layersDrawerSyncs = 0;
    int toolbarRemovals = 0;
    int rulerApplications = 0;
    std::vector<platform::PlistValue> restoredConfigurations;
    std::vector<std::string> events;
    std::vector<platform::Ref<platform::Alert>> alerts;
};

// Snaps nothing.
class FakeDocumentGridPair : public DocumentGridPair {
public:
    bool snapsToGrid() const override { return false; }
    bool snappingGuidesLayer() const override { return snapsToGuidesLayer; }
    bool snappingEnds() const override { return false; }
    bool snappingGuidelines() const override { return snapsToGuidelines; }
    platform::Point pointSnap(platform::Point point, const VLDGraphic&) override { return point; }
    // Gives the unsnapped end point, the start plus the vector, and leaves the vector itself as it
    // was: from (10, 10) with a vector of (5, 0) the result is (15, 10).
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint, VLDGraphic&,
                                      std::uint64_t) override {
        return fromPoint + *vector;
    }
    double snapRadius() const override { return 0; }
    std::uint64_t returnAndClearSnapState() override { return 0; }
    void restoreSnapState(std::uint64_t) override {}
    platform::Point snapExtendAngleConstrainedToPath(platform::Point* vector, platform::Point fromPoint,
                                                     platform::Point, platform::Point, VLDGraphic&) override {
        return fromPoint + *vector;
    }
    // Separate from snapsToGuidesLayer: setGuidesLayer changes what this returns but not what
    // snappingGuidesLayer returns, so a test that needs both sets both.
    bool guidesLayer() const override { return wantsGuidesLayer; }
    void setGuidesLayer(bool wanted) override { wantsGuidesLayer = wanted; }
    void setSnapGuidelines(bool snap) override { snapsToGuidelines = snap; }

    bool wantsGuidesLayer = false;
    bool snapsToGuidesLayer = false;
    bool snapsToGuidelines = false;
};

class FakeDocumentTape : public DocumentCursorTape {
public:
    bool showCursorTape() const override { return false; }
    void loadCursorTapePoint(platform::Point) override {}
};

// Installed for its lifetime; each document gets a new fake window controller and grid pair.
class FakeDocumentAppHooks : public DocumentAppHooks {
public:
    // The hooks are installed by plain pointer and the destructor installs null, not whatever was
    // there before. Two of these should therefore not overlap, as the end of either leaves no
    // hooks installed.
    FakeDocumentAppHooks() { installDocumentAppHooks(this); }
    ~FakeDocumentAppHooks() override { installDocumentAppHooks(nullptr); }

    NewDocumentSettings newDocumentSettings() override { return settings; }
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        // Replaced for each document, so after a second document is made the first one's window
        // has to have been saved by the test if it is still needed.
        lastWindow = platform::make<FakeDocumentWindow>();
        lastWindow->controller.doc = &document;
        // A plain pointer that does not keep the document alive, so it must not be followed by a
        // menu sync once the document is gone.
        lastWindow->shown = &document;
        return lastWindow;
    }
    platform::Ref<DocumentGridPair> makeGridPair(VLDDocument&) override {
        lastGridPair = platform::make<FakeDocumentGridPair>();
        return lastGridPair;
    }
    platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument&) override {
        lastTape = platform::make<FakeDocumentTape>();
        return lastTape;
    }
    VLDDeferredSyncTarget* gridPanel() override { return &gridPanelTarget; }
    void hangDeallocatingDocument(const platform::Ref<DocumentWindow>& controller) override {
        // The reference held here keeps the controller alive after its document lets go, so its
        // recorded events can still be read.
        hungControllers.push_back(controller);
        // The event is noted only on the window made last. An earlier document's controller is
        // kept in hungControllers but gets no entry in its events.
        if (lastWindow.get() == controller.get())
            lastWindow->events.push_back("hangDeallocatingDocument");
    }
    platform::PlistValue panelStatesLayout() override { return panelLayout; }
    void restorePanelStatesLayout(const platform::PlistValue& layout) override {
        restoredLayouts.push_back(layout);
    }
    void duplicateDocument(VLDDocument&, std::function<void(bool)> completion) override {
        // Stored without being called: the duplication stays pending until the test calls the
        // completion with the outcome it wants.
        duplicateCompletions.push_back(std::move(completion));
    }
    void restoreMainWindowAfterDuplicate(const platform::PlistValue& configuration) override {
        duplicateRestores.push_back(configuration);
    }
    // A read is waited for as the application waits, unless the user is to stop it.
    bool waitWhileReading(const DocumentReadWait& wait) override {
        // Counted before the stop is considered, so a stopped read counts as a wait too.
        ++readWaits;
        if (stopsReads)
            return false;
        // Gives up the processor between checks without running an event loop, so the read has to
        // finish on another thread or this never returns.
        while (!wait.finished())
            std::this_thread::yield();
        // Taken only after the read has finished. A stopped read leaves the earlier value, which
        // is -1 if no wait has yet run to its end.
        lastShareRead = wait.shareRead();
        return true;
    }
    // Tags counted up from the first, so tests can hold a tag before the generator hands it out.
    std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) override {
        // The number is taken before the counter moves on: the first call gives 100 and "T100",
        // the next 101 and "T101". The pointer may be null when only the string is wanted.
        const std::uint32_t made = nextTag++;
        if (tag)
            *tag = made;
        return "T" + std::to_string(made);
    }

    NewDocumentSettings settings;
    platform::Ref<FakeDocumentWindow> lastWindow;
    platform::Ref<FakeDocumentGridPair> lastGridPair;
    platform::Ref<FakeDocumentTape> lastTape;
    FakeSyncTarget gridPanelTarget;
    std::vector<platform::Ref<DocumentWindow>> hungControllers;
    platform::PlistValue panelLayout = platform::PlistValue::array({platform::PlistValue::string("Tools")});
    std::vector<platform::PlistValue> restoredLayouts;
    std::vector<std::function<void(bool)>> duplicateCompletions;
    std::vector<platform::PlistValue> duplicateRestores;
    std::uint32_t nextTag = 100;
    bool stopsReads = false;
    int readWaits = 0;
    double lastShareRead = -1;
};

// A layer of the given name and state holding shapes labelled by their tags.
platform::Ref<VLDLayer> namedLayer(std::string name, std::int32_t state = VLDLayer::kLayerStateOn,
                                   const std::vector<std::string>& shapes = {});

// The names of layers, in order.
inline std::vector<std::string> layerNames(const std::vector<platform::Ref<VLDLayer>>& layers) {
    std::vector<std::string> names;
    for (const platform::Ref<VLDLayer>& layer : layers)
        names.push_back(layer->layerName().value_or("(none)"));
    return names;
}

// The tags of graphics, in order.
std::vector<std::string> graphicTags(const std::vector<platform::Ref<VLDGraphic>>& graphics);

// A loaded document (its window made, when services are installed) holding layers.
platform::Ref<VLDDocument> documentWithLayers(std::vector<platform::Ref<VLDLayer>> layers);

// Makes the document's undo groups close when a test ends them rather than with each event, as a test
// runs outside the event loop.
void groupUndoByCall(VLDDocument& document);
