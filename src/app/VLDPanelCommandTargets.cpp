/*
 * Adapts the program's differing panel controllers to the one interface that the panel commands
 * use. Panels of the framework share a single adapter that is given a lookup function, while the
 * About, font-map, transform, quick-key and undo panels have adapters of their own because their
 * calls differ. A table made on first use owns one adapter for each panel name, and
 * programPanelCommandTarget searches it. The adapters hold no window state: a question or command
 * goes to the controller at the time it is asked.
 */
#include "app/VLDPanelCommandTargets.h"

#include "app/VLDAbout.h"
#include "library/VLDQuickKeyController.h"
#include "panels/VLDAnnotatePanel.h"
#include "panels/VLDArrangePalette.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDConnectorPanel.h"
#include "panels/VLDCrossOverPanel.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDDimensionPanel.h"
#include "panels/VLDFineScalePalette.h"
#include "panels/VLDGradientFillPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDHatchPanel.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDRulerPanel.h"
#include "panels/VLDScalePanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDStylePanel.h"
#include "panels/VLDTabPanel.h"
#include "panels/VLDTabletPanel.h"
#include "panels/VLDTransMorphPanel.h"
#include "panels/VLDTransferPalette.h"
#include "panels/VLDUndoPanel.h"
#include "panels/VLDWallSpecPanel.h"
#include "panels/fontmaps/VLDFontMapController.h"
#include "tools/VLDPaletteWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// A panel of the panel framework, looked up each time (a panel with two forms answers the chosen one).
class FrameworkPanelTarget : public VLDPanelCommandTarget {
public:
    // Keeps a function instead of a reference to the panel. For a panel with two forms the answer
    // can change between two commands, and a stored reference would go on naming the form chosen
    // earlier.
    explicit FrameworkPanelTarget(std::function<VLDPanel&()> controller)
        : controller(std::move(controller)) {}
    bool windowHasLoaded() const override { return controller().windowHasLoaded(); }
    bool isWindowVisible() const override { return controller().windowShows(); }
    void showWindow() override { controller().showVLDPanel(); }
    void close() override { controller().closePanelWindow(); }
    void orderFront() override {
        // A panel may have no window, and then there is nothing to bring forward and the call does
        // nothing.
        if (VLDPaletteWindow* window = controller().window())
            window->orderFront();
    }

private:
    std::function<VLDPanel&()> controller;
};

// Bringing the panel to the front goes through showWindow alone, so the information is loaded
// again only by this adapter's own showWindow, not when a shown panel is merely raised.
class AboutTarget : public VLDPanelCommandTarget {
public:
    bool windowHasLoaded() const override { return VLDAbout::sharedPanelController().windowHasLoaded(); }
    bool isWindowVisible() const override { return VLDAbout::sharedPanelVisible(); }
    void showWindow() override {
        VLDAbout& about = VLDAbout::sharedPanelController();
        about.showWindow();
        // Filled anew each time it opens.
        about.loadAboutInfo();
    }
    void close() override { VLDAbout::sharedPanelController().close(); }
    void orderFront() override { VLDAbout::sharedPanelController().showWindow(); }
};

// The font-map panel, whose window is made when it first shows.
class FontMapTarget : public VLDPanelCommandTarget {
public:
    bool windowHasLoaded() const override {
        // The font-map command is of the toggleLoadedWindow kind, so perform asks this first and
        // goes on to visibility only when it answers true.
        return VLDFontMapController::sharedPanelController().windowHasLoaded();
    }
    bool isWindowVisible() const override { return VLDFontMapController::sharedPanelVisible(); }
    void showWindow() override { VLDFontMapController::sharedPanelController().showWindow(); }
    void close() override { VLDFontMapController::sharedPanelController().closeWindow(); }
    // Raising and showing are the same controller call here; perform picks this one only when the
    // window is already visible.
    void orderFront() override { VLDFontMapController::sharedPanelController().showWindow(); }
};

// The transform/morph panel, a window controller outside the panel framework.
class TransMorphTarget : public VLDPanelCommandTarget {
public:
    bool windowHasLoaded() const override { return panel().windowHasLoaded(); }
    bool isWindowVisible() const override { return panel().isWindowVisible(); }
    // Shown as the user asked for it, at its remembered place.
    void showWindow() override { panel().showWindow(this); }
    // This controller closes through closeWindow, where framework panels use closePanelWindow;
    // hiding such differences is what the adapter is for.
    void close() override { panel().closeWindow(); }
    // The adapter passes itself as the sender, just as showWindow does, so the controller receives
    // the same argument on both paths.
    void orderFront() override { panel().showWindow(this); }

private:
    static VLDTransMorphPanel& panel() { return VLDTransMorphPanel::sharedPanelController(); }
};

// The quick-keys panel, which loads the application's quick keys each time it shows.
class QuickKeyTarget : public VLDPanelCommandTarget {
public:
    bool windowHasLoaded() const override { return panel().windowHasLoaded(); }
    bool isWindowVisible() const override { return VLDQuickKeyController::sharedPanelVisible(); }
    void showWindow() override { panel().showWindow(this); }
    void close() override { panel().closeWindow(); }
    void orderFront() override {
        // Raises the existing window directly instead of calling showWindow, so the quick keys are
        // not loaded again for a panel that already shows.
        if (VLDPaletteWindow* window = panel().window())
            window->orderFront();
    }

private:
    static VLDQuickKeyController& panel() { return VLDQuickKeyController::sharedPanelController(); }
};

// The undo palette, a plain window controller.
class UndoPaletteTarget : public VLDPanelCommandTarget {
public:
    bool windowHasLoaded() const override { return VLDUndoPanel::sharedPanelController().windowHasLoaded(); }
    bool isWindowVisible() const override { return VLDUndoPanel::sharedPanelVisible(); }
    // The controller is asked for showPalette both to show and to raise, so the two commands
    // cannot drift apart.
    void showWindow() override { VLDUndoPanel::sharedPanelController().showPalette(); }
    void close() override { VLDUndoPanel::sharedPanelController().closeWindow(); }
    void orderFront() override { VLDUndoPanel::sharedPanelController().showPalette(); }
};

// For panels with a formController. The lambda captures nothing and calls it again for each
// request, so a change of form takes effect with the next call on the same adapter. Panel must
// derive from VLDPanel for the returned reference to convert.
template <typename Panel> std::unique_ptr<VLDPanelCommandTarget> formTarget() {
    return std::make_unique<FrameworkPanelTarget>([]() -> VLDPanel& { return Panel::formController(); });
}

// The counterpart for framework panels reached through sharedPanelController, with no choice of
// form.
template <typename Panel> std::unique_ptr<VLDPanelCommandTarget> sharedTarget() {
    return std::make_unique<FrameworkPanelTarget>(
        []() -> VLDPanel& { return Panel::sharedPanelController(); });
}

// The table is a function-local static, built by the first call and kept until the program ends.
// Building it only makes adapters and calls no controller, so looking up a name does not touch the
// panel. The std::less<> comparator lets find take a string_view without making a std::string.
const std::map<std::string, std::unique_ptr<VLDPanelCommandTarget>, std::less<>>& targets() {
    static const auto made = [] {
        std::map<std::string, std::unique_ptr<VLDPanelCommandTarget>, std::less<>> table;
        // The keys must match the panel names of the command table. emplace keeps the first entry
        // for a key, so a second one under the same name would be dropped silently.
        table.emplace("VLDArrowPanel", formTarget<VLDArrowPanel>());
        table.emplace("VLDDashesPanel", formTarget<VLDDashesPanel>());
        table.emplace("VLDStylePanel", formTarget<VLDStylePanel>());
        table.emplace("VLDShadowPanel", formTarget<VLDShadowPanel>());
        table.emplace("VLDGradientFillPanel", formTarget<VLDGradientFillPanel>());
        table.emplace("VLDHatchPanel", formTarget<VLDHatchPanel>());
        table.emplace("VLDParagraphPanel", formTarget<VLDParagraphPanel>());
        table.emplace("VLDTabPanel", formTarget<VLDTabPanel>());
        table.emplace("VLDTransferPalette", formTarget<VLDTransferPalette>());
        table.emplace("VLDWallSpecPanel", formTarget<VLDWallSpecPanel>());
        table.emplace("VLDCrossOverPanel", formTarget<VLDCrossOverPanel>());
        table.emplace("VLDBrushesPanel", sharedTarget<VLDBrushesPanel>());
        table.emplace("VLDGridPanel", sharedTarget<VLDGridPanel>());
        table.emplace("VLDGridRefPanel", sharedTarget<VLDGridRefPanel>());
        table.emplace("VLDRulerPanel", sharedTarget<VLDRulerPanel>());
        table.emplace("VLDScalePanel", sharedTarget<VLDScalePanel>());
        table.emplace("VLDFineScalePalette", sharedTarget<VLDFineScalePalette>());
        table.emplace("VLDTabletPanel", sharedTarget<VLDTabletPanel>());
        table.emplace("VLDAnnotatePanel", sharedTarget<VLDAnnotatePanel>());
        table.emplace("VLDDimensionPanel", sharedTarget<VLDDimensionPanel>());
        table.emplace("VLDConnectorPanel", sharedTarget<VLDConnectorPanel>());
        table.emplace("VLDArrangePalette", sharedTarget<VLDArrangePalette>());
        table.emplace("VLDBlendPanel", sharedTarget<VLDBlendPanel>());
        table.emplace("VLDPatternPanel", sharedTarget<VLDPatternPanel>());
        // These controllers are not reached through the framework adapter, so each gets its own
        // class.
        table.emplace("VLDAbout", std::make_unique<AboutTarget>());
        table.emplace("VLDFontMapController", std::make_unique<FontMapTarget>());
        table.emplace("VLDTransMorphPanel", std::make_unique<TransMorphTarget>());
        table.emplace("VLDQuickKeyController", std::make_unique<QuickKeyTarget>());
        table.emplace("VLDUndoPanel", std::make_unique<UndoPaletteTarget>());
        return table;
    }();
    return made;
}

} // namespace

// The match is exact and case-sensitive. For example, "VLDTabPanel" answers the adapter over
// VLDTabPanel::formController, while "VLDToolPanel" has no entry and answers null. The table keeps
// ownership: the caller must not delete the pointer, and repeated lookups of one name give the
// same one.
VLDPanelCommandTarget* programPanelCommandTarget(std::string_view panel) {
    const auto& table = targets();
    const auto found = table.find(panel);
    return found == table.end() ? nullptr : found->second.get();
}
