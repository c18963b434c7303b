#pragma once

#include "attributes/VLDGridRef.h"
#include "document/VLDNumerate.h"
#include "foundation/VLDTimeFormat.h"
#include "model/GraphicController.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicTagGenerator.h"
#include "model/VLDGroupEdit.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DocumentExportController;
class DocumentGrids;
class DocumentZoomWindow;
class VLDDisplayDetails;
class LayerWindow;
class VLDDeferredSyncTarget;
class VLDDocument;
namespace platform {
class Alert;
class UndoManager;
} // namespace platform

// What a document asks of its window controller, of its grid pair and of the application. The
// document holds its controller and grid pair; the window, grid and application classes implement
// these, and tests implement them with fakes.

// A window that shows alerts as sheets.
class SheetWindow {
public:
    virtual ~SheetWindow() = default;
    // Shows the alert on the window and returns; dismissing it does nothing more.
    virtual void beginSheetWithAlert(const platform::Ref<platform::Alert>& alert) = 0;
};

// The window controller of a document's drawing window, with the window's parts a document reaches.
class DocumentWindow : public platform::Object, public SheetWindow {
public:
    // The same controller as graphics and layers see it.
    virtual GraphicController* graphicController() const = 0;
    virtual LayerWindow* layerWindow() const = 0;

    // The drawing view
    // Whether a creation tool is making a graphic right now.
    virtual bool creatingGraphic() const = 0;
    virtual void clearSelection() = 0;
    // The Refresh View action: redraws every graphic and re-reads the drawers.
    virtual void refreshViewMenuAction() = 0;
    // Writes what the view promised the pasteboard and has not yet supplied.
    virtual void providePasteboardPendingData() = 0;
    // The view's own undo manager; null when it has none.
    virtual platform::UndoManager* viewUndoManager() const = 0;

    // The window's parts
    // Lays the drawing view and its rulers out again, after the page size changed.
    virtual void setViews() = 0;
    // The zoom bar rebuilds its menu of layers; the layers drawer re-reads the layers.
    virtual void syncLayersMenu() = 0;
    virtual void syncLayersDrawer() = 0;
    // Whether find and spelling highlights are shown.
    virtual bool highlightersOn() const = 0;
    virtual bool isWindowLoaded() const = 0;
    // Opens the layers drawer at the drawing's preferred edge.
    virtual void openLayersDrawer() {}
    virtual bool isToolbarVisible() const = 0;
    virtual void setToolbarVisible(bool visible) = 0;
    virtual void removeToolbar() = 0;
    // Whether the page layout shows the attribute bar; the controller shows it or not when told to apply
    // the page layout's rulers and attribute bar.
    virtual bool displayAttributesBar() const = 0;
    virtual void setDisplayAttributesBar(bool display) = 0;
    virtual void setAttributesBarOn() = 0;
    virtual void setRulerOn() = 0;
    // The window's configuration (frame, drawers, zoom and centre, cursor mode) as a dictionary; the
    // window's frame.
    virtual platform::PlistValue docWindowConfiguratonDictionary() const = 0;
    // The toolbar's remembered choices, saved with the drawing; null when there are none.
    virtual platform::PlistValue scanToolbarSelectedButtonPairs() const { return {}; }
    virtual platform::Rect windowFrame() const = 0;
    // Reads the zoom and centre back from such a configuration and shows the drawing at them.
    virtual void restoreZoomAndCenter(const platform::PlistValue& configuration) = 0;

    // The document is going: the controller drops its references to the window's parts, then lets go of
    // the document.
    virtual void cleanControllerTriad() = 0;
    virtual void documentDeallocating() = 0;

    // Zooming, printing and saving (DocumentOutputHooks.h); null while the window has no such part.
    virtual DocumentZoomWindow* zoomWindow() const { return nullptr; }
    virtual DocumentExportController* exportController() const { return nullptr; }
    // Removes the find and spelling highlights from the drawing.
    virtual void clearHighlights() {}
    // The words ignored by the spelling checker in this drawing, saved with it; and the in-place editing
    // of a text area ended, which resets the spelling walk.
    virtual std::vector<std::u16string> ignoredSpellingWords() const { return {}; }
    virtual void resetSpellingStates() {}
    // The window's ruler style as the drawing stores it; null while the drawing has no style of its own.
    virtual platform::PlistValue storedRulerStyle() const { return {}; }
    // A stored ruler style read with the drawing.
    virtual void loadStoredRulerStyle(const platform::PlistValue&) {}
};

// The grid pair a document owns: the snap engine as its graphics use it, and what the layer list asks of
// it besides.
class DocumentGridPair : public platform::Object, public GraphicGridPair {
public:
    // Whether the drawing wants a guides layer.
    virtual bool guidesLayer() const = 0;
    virtual void setGuidesLayer(bool wanted) = 0;
    // Switches snapping to guide lines on or off.
    virtual void setSnapGuidelines(bool snap) = 0;
    // The major and minor grids; null while the pair draws none.
    virtual DocumentGrids* grids() const { return nullptr; }
    // The pair's settings as the drawing stores them; a pair that stores nothing answers null.
    virtual platform::PlistValue propertyListRepresentation() const { return {}; }
    virtual void loadPropertyListRepresentation(const platform::PlistValue&) {}
    // The grids' colours for a colour-space conversion: as they are, converted to a colour space, and
    // taken back; a pair without grids has none.
    virtual platform::PlistValue unmappedColorDictionaries() const { return {}; }
    virtual platform::PlistValue mappedColorDictionariesWithColorSpaceName(std::string_view) const {
        return {};
    }
    virtual void mapWithColorDictionaries(const platform::PlistValue&) {}
};

// The cursor readout of the measuring tape, which a document owns.
class DocumentCursorTape : public platform::Object, public GraphicCursorTape {};

// Preferred edges of the layers drawer and the graphic details drawer.
inline constexpr std::int32_t kDrawerEdgeAuto = 9332;
inline constexpr std::int32_t kDrawerEdgeLeft = 9333;
inline constexpr std::int32_t kDrawerEdgeRight = 9334;

// Cursor modes of a drawing: the cross-hair cursor shown while the pointer moves.
inline constexpr std::int32_t kCursorModeNothing = 0;
inline constexpr std::int32_t kCursorModeFullScreen = 1;
inline constexpr std::int32_t kCursorModeRulerEdge = 2;
inline constexpr std::int32_t kCursorModeToRuler = 3;

// A drawing's file being read on its document's queue, as whoever waits for it sees it.
struct DocumentReadWait {
    // Whether the read is over; asked on the main thread, it never waits.
    std::function<bool()> finished;
    // The share of the file read, 0 to 1; negative while no share is known.
    std::function<double()> shareRead;
};

// The application's settings a new document takes; the defaults are the application's own before the
// user changes any.
struct NewDocumentSettings {
    std::int32_t groupEdit = kGroupEditFixed;
    std::int32_t cursorMode = kCursorModeNothing;
    std::int32_t pinGridRefPosition = kGridRefTopLeft;
    std::int32_t layersDrawerEdgePreference = kDrawerEdgeAuto;
    std::int32_t gDetailsDrawerEdgePreference = kDrawerEdgeAuto;
    // The application's time format, which the document copies; null for a new default one.
    platform::Ref<const VLDTimeFormat> timeFormat;
    // The application's numbering settings, which the document copies; null for the defaults.
    platform::Ref<const VLDNumerate> numerate;
    // The application's display details for the details drawer, which the document copies; null for the
    // defaults.
    platform::Ref<const VLDDisplayDetails> displayDetails;
};

// What documents ask of the application. The application installs it at start-up; until then a new
// document takes the application's default settings, gets no window controller, grid pair or cursor
// readout, cannot be duplicated and tells no panel.
class DocumentAppHooks {
public:
    virtual ~DocumentAppHooks() = default;
    virtual NewDocumentSettings newDocumentSettings() = 0;
    // A new window controller showing the document; null when none can be made.
    virtual platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) = 0;
    // A new grid pair, and a new cursor readout, that know the document; null when none can be made.
    virtual platform::Ref<DocumentGridPair> makeGridPair(VLDDocument& document) = 0;
    virtual platform::Ref<DocumentCursorTape> makeCursorTape(VLDDocument& document) = 0;
    // The grids panel, which re-reads the main drawing's grids; null while there is none.
    virtual VLDDeferredSyncTarget* gridPanel() = 0;
    // Keeps the window controller of a document being destroyed alive a little longer, for the events
    // its window may still be handling.
    virtual void hangDeallocatingDocument(const platform::Ref<DocumentWindow>& controller) = 0;
    // The arrangement of the application's panels and palettes, and putting one back.
    virtual platform::PlistValue panelStatesLayout() = 0;
    virtual void restorePanelStatesLayout(const platform::PlistValue& layout) = 0;
    // Saves a copy of the document and opens it; completion says whether the copy was made.
    virtual void duplicateDocument(VLDDocument& document, std::function<void(bool)> completion) = 0;
    // The main window takes the place and layout of such a configuration, offset from it.
    virtual void restoreMainWindowAfterDuplicate(const platform::PlistValue& configuration) = 0;
    // The application's tag generator: a new tag, unique within the running application, and its string.
    virtual std::string buildGraphicTagStringSettingTag(std::uint32_t* tag) = 0;

    // Reading drawings. While the application launches, it may refuse to reopen drawings: the user
    // holds Shift, the preferences were just reset, or the launch only prints other files. An
    // application that is not launching refuses nothing.
    virtual bool launchInProgress() { return false; }
    virtual bool shiftKeyDown() { return false; }
    // Whether files were handed over to be printed at launch, and whether path is one of them.
    virtual bool printCheckNeeded() { return false; }
    virtual bool launchLoadCheck(const std::string& /*path*/) { return true; }
    // May wait until the read is finished, the application's windows answering meanwhile, and show how
    // far it is; false when the user stopped it. Answering at once, the document waits for the read unseen.
    virtual bool waitWhileReading(const DocumentReadWait& /*wait*/) { return true; }
    // The SVG pixel-size setting an SVG import starts with: 0 a pixel is a point, 1 it is 0.8 point, 2 a
    // pixel is a point and an inch 96 pixels (the CSS ratio conformance suites draw at).
    virtual std::int32_t svgPixelSizeSetting() { return 0; }
    // Whether SVG text prefers the glyphs a file embeds, and whether each imported text records how its
    // font was found (while the font-map panel shows).
    virtual bool svgPreferEmbeddedGlyphs() { return false; }
    virtual bool svgRecordFontConversions() { return false; }
    // The text encoding DXF files are read in ("DXFImportTextEncoding"); ASCII until the user picks one.
    virtual std::uint64_t dxfImportStringEncoding() { return 1; }
    // The dictionary of the application's template drawing of that name; nothing without it.
    virtual std::optional<platform::PlistValue> templateDrawing(std::string_view /*name*/) {
        return std::nullopt;
    }
    // An open drawing let go of its file because a part of it did not read: its window shows it untitled.
    virtual void documentLostItsFile(VLDDocument& /*document*/) {}
};

// Main thread only; null uninstalls.
void installDocumentAppHooks(DocumentAppHooks* services);
// Null while none is installed.
DocumentAppHooks* documentAppHooks();
