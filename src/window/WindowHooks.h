#pragma once

#include "platform/Object.h"
#include "platform/View.h"

#include <string_view>

class VLDDocumentView;
class VLDDocumentWindowController;
struct CanvasGraphicClass;
namespace platform {
class Cursor;
} // namespace platform

// What a drawing window asks of the parts of the program above it: the main menu, the tool palettes, the
// attribute bar, the text panels and the tools of the drawing view built apart from it. Each part
// implements its interface and installs it; tests install fakes. A step whose interface is not
// installed is skipped. Main thread only; null uninstalls.

// An in-place text editor's selection changed; the object is the editor's view.
inline constexpr std::string_view kTextViewDidChangeSelectionNotification = "TextViewDidChangeSelection";

// The application's main menu: its items that show the main window's drawers, rulers, toolbar and
// attribute bar, and the drawing view's own items.
class WindowMenuBar {
public:
    virtual ~WindowMenuBar() = default;
    // Check marks and titles of the window's items follow controller's window.
    virtual void fixMainMenu(const VLDDocumentWindowController& controller) = 0;
    // The drawing view's items are validated and prepared again.
    virtual void callMenuPrepare(VLDDocumentWindowController& controller) = 0;
};

void installWindowMenuBar(WindowMenuBar* menuBar);
WindowMenuBar* windowMenuBar();

// The tool palettes, as a drawing window becoming main or a change of tool asks them.
class WindowToolPalettes {
public:
    virtual ~WindowToolPalettes() = default;
    // The main tool palette back to the arrow, or to the tape while the main drawing's tape cursor is on.
    virtual void setToolPaletteToolToArrowSelectTool() = 0;
    // Every open user tool palette enables the tools that controller's drawing can take.
    virtual void reloadUserToolEnables(VLDDocumentWindowController& controller) = 0;
    // The action tool in force: a user tool palette's arrow or tape pick, else the main palette's tool.
    virtual int checkForArrowAndTape() const = 0;
    // The cursor of the selection tool in force, or of the main palette's action tool; null for the arrow.
    virtual platform::Ref<const platform::Cursor> selectionToolCursor() = 0;
    // The zoom palette shows the main drawing's zoom again.
    virtual void zoomPercentChanged() = 0;
    // The main tool palette's current tool; 0 while there is none.
    virtual int toolPalletTool() const { return 0; }
};

void installWindowToolPalettes(WindowToolPalettes* palettes);
WindowToolPalettes* windowToolPalettes();

// What follows the choice of a creation tool and of the tape tool in the drawing view: the watch for snap
// targets under the pointer, and the tape tool's tracking.
class WindowCanvasTools {
public:
    virtual ~WindowCanvasTools() = default;
    // Connectors find their ends themselves; every other class, orthogonal paths included, watches.
    virtual bool watchesSnapTargets(const CanvasGraphicClass& graphicClass) const = 0;
    virtual void startSnapWatch(VLDDocumentView& view) = 0;
    virtual void stopSnapWatch(VLDDocumentView& view) = 0;
    virtual void onTapeTool(VLDDocumentView& view) = 0;
    virtual void offTapeTool(VLDDocumentView& view) = 0;
};

void installWindowCanvasTools(WindowCanvasTools* tools);
WindowCanvasTools* windowCanvasTools();

// The attribute bar along the top of a drawing window, one per window, made by its part.
class WindowAttributeBar : public platform::Object {
public:
    virtual double heightAttributesBar() const = 0;
    virtual bool attributesBarVisible() const = 0;
    virtual void setAttributesBarVisible(bool visible) = 0;
    virtual void resizeAttributeView() = 0;
    // Re-reads the selection's attributes.
    virtual void syncAttributesBar() = 0;
    virtual void setWindowIsMain(bool isMain) = 0;
};

// Makes the attribute bar of a window; the window has none while no maker is installed.
class WindowAttributeBarMaker {
public:
    virtual ~WindowAttributeBarMaker() = default;
    virtual platform::Ref<WindowAttributeBar> makeAttributeBar(VLDDocumentWindowController& controller) = 0;
};

void installWindowAttributeBarMaker(WindowAttributeBarMaker* maker);
WindowAttributeBarMaker* windowAttributeBarMaker();

// The text panels: the in-place editor's typing hold-off and the font panel's accessory.
class WindowTextPanels {
public:
    virtual ~WindowTextPanels() = default;
    // Whether textView is an in-place text editor (of any drawing) that takes selection changes now: not
    // while it holds off updates because the user types.
    virtual bool inPlaceEditorTakesSelectionChange(const platform::View& textView) const = 0;
    virtual bool fontPanelVisible() const = 0;
    // The font panel's accessory follows the editor's selection.
    virtual void selectionChangedTextView(platform::View& editor) = 0;
};

void installWindowTextPanels(WindowTextPanels* panels);
WindowTextPanels* windowTextPanels();

// The measuring tape's transparent overlay over a window's drawing view, made by the tape tool's part for
// each window. It draws the tape's snap mark and the tape being dragged, and takes no clicks.
class WindowTapeView : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return false; }
    platform::View* hitTest(platform::Point) override { return nullptr; }

    bool tapeViewOnScreen() const { return onScreen; }
    void setTapeViewOnScreen(bool on) { onScreen = on; }
    // Rebuilds the graphics it inspects and its mark from the selection.
    virtual void syncTapeView() = 0;
    // Forgets the inspected graphics and the mark.
    virtual void clearTapeView() = 0;
    // Marks the mark's area of the drawing view for redisplay.
    virtual void invalidateTapeView() = 0;
    // Drops the window controller, the document and the drawing view.
    virtual void cleanControllerTriad() = 0;

private:
    bool onScreen = false;
};

// Makes the tape overlay of a window; the window has none while no maker is installed.
class WindowTapeViewMaker {
public:
    virtual ~WindowTapeViewMaker() = default;
    virtual platform::Ref<WindowTapeView> makeTapeView(VLDDocumentWindowController& controller) = 0;
};

void installWindowTapeViewMaker(WindowTapeViewMaker* maker);
WindowTapeViewMaker* windowTapeViewMaker();

// The panels the rulers reach: a double click on a ruler shows or hides the ruler style panel; the tick
// stepper and a guide pulled out of a ruler re-sync the ruler and grid panels.
class WindowRulerPanels {
public:
    virtual ~WindowRulerPanels() = default;
    virtual void toggleRulerStylePanel() = 0;
    // Queued on the deferred sync queue.
    virtual void queueRulerAndGridPanelSync() = 0;
    virtual void queueGridPanelSync() = 0;
};

void installWindowRulerPanels(WindowRulerPanels* panels);
WindowRulerPanels* windowRulerPanels();
