/*
 * Lets layouts and the window-shade commands handle panels of different kinds through common
 * interfaces. A panel id is turned into a controller, after the chosen form has been read from the
 * stored states where the panel has two, and the controller is wrapped in an adapter cached by its
 * address. The font, colour and spelling panels get adapters of their own instead. The shade
 * commands go past the adapters: they receive VLDPanel addresses as ids and hand them back for
 * each operation.
 */
#include "app/ui/VLDLivePanels.h"

#include "app/VLDAppDelegate.h"
#include "app/ui/VLDQtWindowServer.h"
#include "panels/VLDAnnotatePanel.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDDimensionPanel.h"
#include "panels/VLDFineScalePalette.h"
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDGInspectorPanel.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDPInfoPanel.h"
#include "panels/VLDPagesPanel.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDRulerPanel.h"
#include "panels/VLDScalePanel.h"
#include "panels/VLDShadowPanel.h"
#include "panels/VLDTabletPanel.h"
#include "panels/VLDTransMorphPanel.h"
#include "panels/VLDTransferMini.h"
#include "panels/VLDTransferPalette.h"
#include "tools/VLDChartPanel.h"
#include "tools/VLDMathPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDStellatePanel.h"
#include "tools/VLDTechPanel.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "platform/ColorPanel.h"
#include "platform/FontPanel.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

using Record = VLDPanelStates;
using platform::Point;
using platform::Rect;

namespace {

// The family of a panel with two forms and its stored form key; kFormPanelCount for the others.
struct FormFamily {
    Record::Panel panel;
    VLDPanelForms::FormPanel family;
    const char* formKey;
};

constexpr FormFamily kFamilies[] = {
    {Record::kTabPanel, VLDPanelForms::kTab, "tabPanelForm"},
    {Record::kParagraphPanel, VLDPanelForms::kParagraph, "paragraphPanelForm"},
    {Record::kStylePanel, VLDPanelForms::kStyle, "stylePanelForm"},
    {Record::kFreeTransformPanel, VLDPanelForms::kFreeTransform, "freeTransformPanelForm"},
    {Record::kGradientFillPanel, VLDPanelForms::kGradientFill, "gradientFillPanelForm"},
    {Record::kWallsPanel, VLDPanelForms::kWalls, "wallsPanelForm"},
    {Record::kDashesPanel, VLDPanelForms::kDashes, "dashesPanelForm"},
    {Record::kCrossOverPanel, VLDPanelForms::kCrossOver, "crossOverPanelForm"},
    {Record::kTransferPanel, VLDPanelForms::kTransfer, "transferPanelForm"},
    {Record::kArrowsPanel, VLDPanelForms::kArrows, "arrowPanelForm"},
    {Record::kGridRefPanel, VLDPanelForms::kGridRef, "gridRefPanelForm"},
    {Record::kShadowPanel, VLDPanelForms::kShadow, "shadowPanelForm"},
};

// Null means the panel is not in the table, which callers take as having the full form only. The
// pointer leads into the constant table and stays valid for the whole run.
const FormFamily* familyOf(Record::Panel panel) {
    const auto found = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                    [panel](const FormFamily& family) { return family.panel == panel; });
    return found == std::end(kFamilies) ? nullptr : found;
}

// The form the stored panel states hold under the key; the full form when they hold none.
std::int32_t storedForm(const char* formKey) {
    const platform::PlistValue states = VLDAppDelegate::stateDefaults().objectForKey(kPanelStatesKey);
    const platform::PlistValue& name = states[formKey];
    // A missing entry or one that is not a string counts as the full form.
    return name.isString() ? VLDPanel::panelFormWithName(name.stringValue()) : VLDPanel::kPanelFormFull;
}

// The frame moved onto the main screen's visible area when no screen would show it.
Rect onAScreen(Rect frame) {
    if (VLDWindowController::rectOnAScreen(frame))
        return frame;
    // The fitting is done against the main screen alone. With no main screen to ask, the frame is
    // returned as it came.
    if (const std::optional<Rect> area = platform::Screen::mainScreenVisibleFrame())
        return platform::frameFittedInside(frame, *area);
    return frame;
}

} // namespace

// Adapts a window controller. Controllers that are also a VLDPanel get the full treatment; for the
// others the panel pointer is null, and height, tab, form and rollup calls either do nothing or
// answer with a neutral value: 0, tab 0, the full form.
class VLDLivePanels::ControllerPanel : public VLDArrangedPanel {
public:
    ControllerPanel(VLDWindowController& controller, VLDQtWindowServer& server)
        : controller(controller), panel(dynamic_cast<VLDPanel*>(&controller)), server(server) {}

    bool windowHasLoaded() const override { return controller.windowHasLoaded(); }
    // A panel the preferences window hosts is kept as it will be when handed back: open only when it was
    // open before, where it stood then.
    bool isVisible() const override {
        return panel && panel->hijacked() ? panel->visibleWhenHijacked() : controller.isWindowVisible();
    }
    Point frameOrigin() const override {
        if (panel && panel->hijacked())
            return panel->restoreFrame().origin;
        // Before the window is loaded the controller's own panel origin stands in for the frame,
        // so a layout captured then still gets a position.
        return controller.window() ? controller.window()->frame().origin : controller.panelOrigin();
    }
    void setPanelOrigin(Point origin) override { controller.setPanelOrigin(origin); }
    double grabPanelHeight() const override { return panel ? panel->grabPanelHeight() : 0; }
    void setPanelHeight(double height) override {
        if (panel)
            panel->setPanelHeight(height);
    }
    std::int64_t panelTabSelection() const override {
        // The controller side uses an unsigned index with kNotFound for no selection, the record a
        // signed one. Both a missing panel and kNotFound come out as 0, the first tab.
        const std::uint64_t tab = panel ? panel->panelTabSelection() : VLDWindowController::kNotFound;
        return tab == VLDWindowController::kNotFound ? 0 : static_cast<std::int64_t>(tab);
    }
    void setPanelTabSelection(std::int64_t index) override {
        // A negative index is dropped here, because the cast to unsigned would turn -1 into a huge
        // tab number.
        if (panel && index >= 0)
            panel->setPanelTabSelection(static_cast<std::uint64_t>(index));
    }
    std::int32_t panelForm() const override { return panel ? panel->panelForm() : VLDPanel::kPanelFormFull; }
    void changeForm() override {
        if (panel)
            panel->changeForm();
    }
    void showWindow() override {
        controller.showWindow(nullptr);
        // The flag is set after showWindow(), which may be what loads the window; a panel whose
        // window still has not loaded is left without it.
        if (panel && panel->windowHasLoaded())
            panel->setShowPanelForWindowOpen(true);
    }
    void loadWindow() override { controller.loadWindow(); }
    void close() override {
        if (panel) {
            // A VLDPanel closes itself. Other controllers take the branch below, where the
            // visibility test keeps a second close from running windowWillClose() again on a
            // hidden window.
            panel->closePanelWindow();
        } else if (controller.window() && controller.isWindowVisible()) {
            // The palettes uncheck their menu items as their windows close.
            controller.windowWillClose();
            controller.window()->orderOut();
        }
    }
    void rollupWithHeight(double height) override {
        if (panel)
            panel->rollupWithHeight(height);
    }
    void moveFrameOrigin(Point origin) override {
        if (VLDPaletteWindow* window = controller.window()) {
            Rect frame = window->frame();
            // Only the origin changes; the size is the window's current one, so the fitting onto a
            // screen works with the real extent. Without a window there is nothing to move.
            frame.origin = origin;
            window->setFrame(onAScreen(frame), false);
        }
    }
    VLDOrderedWindow* orderedWindow() const override {
        // The server looks windows up by QWidget, so the palette window is cross-cast to its
        // widget side.
        return controller.window() ? server.orderedWindowFor(dynamic_cast<QWidget*>(controller.window()))
                                   : nullptr;
    }

    VLDWindowController& controller;
    VLDPanel* panel;
    VLDQtWindowServer& server;
};

// The shared font or colour panel, made when first shown.
class VLDLivePanels::SystemPanel : public VLDArrangedPanel {
public:
    SystemPanel(bool font, VLDQtWindowServer& server) : font(font), server(server) {}

    // Tested before the shared panel is touched in each method except showWindow(), so that asking
    // about, moving or closing a panel nobody has opened does not bring it into being.
    bool exists() const override {
        return font ? platform::FontPanel::sharedFontPanelExists()
                    : platform::ColorPanel::sharedColorPanelExists();
    }
    bool windowHasLoaded() const override { return exists(); }
    bool isVisible() const override {
        if (!exists())
            return false;
        return font ? platform::FontPanel::sharedFontPanel()->isVisible()
                    : platform::ColorPanel::sharedColorPanel()->isVisible();
    }
    Point frameOrigin() const override {
        if (!exists())
            return {};
        return font ? platform::FontPanel::sharedFontPanel()->frameOrigin()
                    : platform::ColorPanel::sharedColorPanel()->frameOrigin();
    }
    // Drops the origin: this adapter has nowhere to keep one for later, and moveFrameOrigin() is
    // the call that moves the shared panel.
    void setPanelOrigin(Point) override {}
    void showWindow() override {
        if (font)
            platform::FontPanel::sharedFontPanel()->orderFront();
        else
            platform::ColorPanel::sharedColorPanel()->orderFront();
    }
    void close() override {
        if (!exists())
            return;
        if (font)
            platform::FontPanel::sharedFontPanel()->close();
        else
            platform::ColorPanel::sharedColorPanel()->close();
    }
    void moveFrameOrigin(Point origin) override {
        if (!exists())
            return;
        if (font)
            platform::FontPanel::sharedFontPanel()->setFrameOrigin(origin);
        else
            platform::ColorPanel::sharedColorPanel()->setFrameOrigin(origin);
    }
    VLDOrderedWindow* orderedWindow() const override {
        if (!exists())
            return nullptr;
        const VLDOrderedWindow::Kind kind =
            font ? VLDOrderedWindow::Kind::fontPanel : VLDOrderedWindow::Kind::colorPanel;
        // The shared panels are not looked up by widget here but by their kind in the server's
        // list; the first match is taken, and null is returned when the list holds none.
        for (VLDOrderedWindow* window : server.applicationWindows())
            if (window->kind() == kind)
                return window;
        return nullptr;
    }

    bool font;
    VLDQtWindowServer& server;
};

// The spelling panel: captured with its visibility and origin, put back at its origin and brought to the
// front at launch when it was open.
class VLDLivePanels::SpellingPanel : public VLDArrangedPanel {
public:
    SpellingPanel(std::function<QWidget*()> window, std::function<void()> front, VLDQtWindowServer& server)
        : window(std::move(window)), front(std::move(front)), server(server) {}

    bool exists() const override { return widget() != nullptr; }
    bool windowHasLoaded() const override { return exists(); }
    bool isVisible() const override { return widget() && widget()->isVisible(); }
    Point frameOrigin() const override {
        // Read from the server's frame, the same coordinates moveFrameOrigin() takes, so a
        // captured origin can be put back unchanged. A panel the server does not list reports the
        // zero point.
        const VLDOrderedWindow* ordered = orderedWindow();
        return ordered ? ordered->frame().origin : Point();
    }
    // The panel's window exists from the start, so a stored origin moves it at once.
    void setPanelOrigin(Point origin) override { moveFrameOrigin(origin); }
    void showWindow() override {
        if (front)
            front();
    }
    void close() override {
        if (QWidget* shown = widget())
            shown->close();
    }
    // Origins are the window server's frame origins, the top left of the window's frame.
    void moveFrameOrigin(Point origin) override {
        // Rounds to the nearest pixel: 99.6 becomes 100, where a plain cast would cut it to 99 and
        // let a panel creep with repeated restores.
        if (QWidget* shown = widget())
            shown->move(static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)));
    }
    VLDOrderedWindow* orderedWindow() const override { return server.orderedWindowFor(widget()); }

private:
    // Asks the supplied function on each call and keeps no pointer, so a panel made after this
    // adapter is found as soon as it exists.
    QWidget* widget() const { return window ? window() : nullptr; }

    std::function<QWidget*()> window;
    std::function<void()> front;
    VLDQtWindowServer& server;
};

void VLDLivePanels::setupFontPanel() {
    VLDFontPanelAccy::sharedFontPanelAccyView().setupFontPanel();
}

void VLDLivePanels::syncFontPanel() {
    VLDFontPanelAccy::sharedFontPanelAccyView().syncPanel();
}

// The lists receive a lookup rather than controllers, so each query resolves the panel afresh and
// follows a form switched in the meantime. A controller that is not a VLDPanel reaches them as
// null.
VLDLivePanels::VLDLivePanels(VLDQtWindowServer& server, VLDPaletteOrder& order)
    : server(server), order(order), fontPanel(std::make_unique<SystemPanel>(true, server)),
      colorPanel(std::make_unique<SystemPanel>(false, server)),
      lists([this](Panel which) { return dynamic_cast<VLDPanel*>(controllerFor(which)); }) {}

// Replacing or resetting the adapter destroys the old one, so a pointer obtained earlier from
// panel() for the spelling panel must not be kept across this call. After a reset panel() returns
// null for it.
void VLDLivePanels::setSpellingPanel(std::function<QWidget*()> window, std::function<void()> orderFront) {
    if (!window) {
        spellingPanel.reset();
        return;
    }
    spellingPanel = std::make_unique<SpellingPanel>(std::move(window), std::move(orderFront), server);
}

VLDLivePanels::~VLDLivePanels() = default;

std::int32_t VLDLivePanels::form(Panel which) const {
    const FormFamily* family = familyOf(which);
    if (!family)
        return VLDPanel::kPanelFormFull;
    // A panel switched to its other form by hand records the choice in the stored states.
    forms.setForm(family->family, storedForm(family->formKey));
    return forms.form(family->family);
}

void VLDLivePanels::setForm(Panel which, std::int32_t value) {
    const FormFamily* family = familyOf(which);
    // form() refreshes from the stored states first, so the comparison is with what is stored, and
    // setting the same form again writes nothing.
    if (!family || form(which) == value)
        return;
    forms.setForm(family->family, value);
    // The panels find their form in the stored states: both keep to the same choice.
    if (const std::optional<std::string> name = VLDPanel::nameWithPanelForm(value))
        VLDAppDelegate::recordPanelState(platform::PlistValue::string(*name), family->formKey);
}

// Finds the controller behind a panel id. Two-form panels go through forms; the rest are listed
// one by one. Null is returned for ids not listed, among them the font, colour and spelling
// panels, which panel() answers before it gets here.
VLDWindowController* VLDLivePanels::controllerFor(Panel which) const {
    if (const FormFamily* family = familyOf(which)) {
        // Called for its effect, not its result: it brings forms in line with the stored states,
        // without which the next line could pick the controller of the form used before.
        form(which);
        return forms.controller(family->family);
    }
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    switch (which) {
    case Record::kPagesPanel:
        return VLDPagesPanel::sharedPanelController();
    case Record::kGridPanel:
        return &VLDGridPanel::sharedPanelController();
    case Record::kGInspectorPanel:
        return VLDGInspectorPanel::sharedPanelController();
    case Record::kRulerPanel:
        return &VLDRulerPanel::sharedPanelController();
    case Record::kScalePanel:
        return &VLDScalePanel::sharedPanelController();
    case Record::kFineScalePalette:
        return &VLDFineScalePalette::sharedPanelController();
    case Record::kPrintInfoPanel:
        return VLDPInfoPanel::sharedPanelController();
    case Record::kTabletPanel:
        return &VLDTabletPanel::sharedPanelController();
    case Record::kBlendPanel:
        return &VLDBlendPanel::sharedPanelController();
    case Record::kPatternPanel:
        return &VLDPatternPanel::sharedPanelController();
    case Record::kAnnotatePanel:
        return &VLDAnnotatePanel::sharedPanelController();
    case Record::kDimensionPanel:
        return &VLDDimensionPanel::sharedPanelController();
    case Record::kSelectionTools:
        return &palettes.selectionTools();
    case Record::kToolPanel:
        return &palettes.toolPanel();
    case Record::kZoomPanel:
        return &palettes.zoomPanel();
    case Record::kChartPanel:
        return &VLDChartPanel::sharedVLDChartPanel();
    case Record::kMathPanel:
        return &VLDMathPanel::sharedVLDMathPanel();
    case Record::kStellatePanel:
        return &VLDStellatePanel::sharedVLDStellatePanel();
    case Record::kTechPanel:
        return &VLDTechPanel::sharedVLDTechPanel();
    default:
        return nullptr;
    }
}

// Keeps one adapter per controller, so repeated calls for the same controller return the same
// pointer, valid as long as this object. When a two-form panel switches to another controller,
// that one gets its own adapter and the earlier adapter stays. Adapters hold a plain reference, so
// controllers must outlive them.
VLDArrangedPanel* VLDLivePanels::adapterFor(VLDWindowController* controller) {
    if (!controller)
        return nullptr;
    // The lookup inserts an empty entry for a controller seen for the first time; the reference
    // then fills it in place.
    std::unique_ptr<ControllerPanel>& adapter = adapters[controller];
    if (!adapter)
        adapter = std::make_unique<ControllerPanel>(*controller, server);
    return adapter.get();
}

VLDArrangedPanel* VLDLivePanels::panel(Panel which) {
    if (which == Record::kFontPanel)
        return fontPanel.get();
    if (which == Record::kColorPanel)
        return colorPanel.get();
    if (which == Record::kSpellingPanel)
        return spellingPanel.get();
    return adapterFor(controllerFor(which));
}

// At launch the shadow panel is taken from VLDShadowPanel's shared controller whatever form is
// stored; the other ids resolve as in panel().
VLDArrangedPanel* VLDLivePanels::tabPanelAtLaunch(Panel which) {
    if (which == Record::kShadowPanel)
        return adapterFor(&VLDShadowPanel::sharedPanelController());
    return panel(which);
}

// Records state that belongs to single panels and has no place in the common adapter interface.
// applyExtras() restores the same three values, so one added here needs its counterpart there.
void VLDLivePanels::captureExtras(VLDPanelStates& record) {
    record.setInspectingTransfer(VLDTransferPalette::sharedPanelController().inspectingTransfer());
    record.setStellatePanelSides(
        static_cast<std::int32_t>(VLDStellatePanel::sharedVLDStellatePanel().panelStellateSides()));
    record.setDiscloseStateTransMorphPanel(VLDTransMorphPanel::sharedPanelController().disclosureState());
}

void VLDLivePanels::applyExtras(const VLDPanelStates& record) {
    // The flag is captured from one transfer palette but applied to both, so they agree after a
    // restore. The cast gives the two list elements the same pointer type, which the braced list
    // needs.
    for (VLDTransferPalette* transfer :
         {&VLDTransferPalette::sharedPanelController(),
          static_cast<VLDTransferPalette*>(&VLDTransferMini::sharedPanelController())})
        transfer->setInspectingTransfer(record.inspectingTransfer());
    VLDStellatePanel::sharedVLDStellatePanel().setPanelStellateSides(record.stellatePanelSides());
    VLDTransMorphPanel::sharedPanelController().setDisclosureState(record.discloseStateTransMorphPanel());
}

// ---- Window shades

std::vector<VLDShadePanels::PanelId> VLDLivePanels::visibleRollupPanels() const {
    // Gathers panels that are showing and have a rollup view. The search in add() keeps a panel
    // reached through two ids from being listed, and later shaded, twice.
    std::vector<VLDPanel*> shown;
    const auto add = [&shown](VLDPanel* panel) {
        if (panel && panel->windowShows() && panel->rollupView() &&
            std::find(shown.begin(), shown.end(), panel) == shown.end())
            shown.push_back(panel);
    };
    for (int i = 0; i < Record::kPanelCount; ++i) {
        const auto which = static_cast<Panel>(i);
        if (const FormFamily* family = familyOf(which)) {
            // Both forms are tried, whichever is chosen, because the window that is showing
            // decides and not the stored form.
            add(VLDPanelForms::controllerOfForm(family->family, VLDPanel::kPanelFormFull));
            add(VLDPanelForms::controllerOfForm(family->family, VLDPanel::kPanelFormMini));
        } else {
            add(dynamic_cast<VLDPanel*>(controllerFor(which)));
        }
    }
    // In the application's window-list order.
    std::sort(shown.begin(), shown.end(), [this](VLDPanel* a, VLDPanel* b) {
        return server.orderedWindowFor(dynamic_cast<QWidget*>(a->window()))->windowNumber() <
               server.orderedWindowFor(dynamic_cast<QWidget*>(b->window()))->windowNumber();
    });
    // Each id is the address of a VLDPanel. The methods below cast it back without a check, so
    // they must be given ids that came from here.
    return {shown.begin(), shown.end()};
}

double VLDLivePanels::frameHeight(PanelId id) const {
    const auto* panel = static_cast<const VLDPanel*>(id);
    return panel->window() ? panel->window()->frame().size.height : 0;
}

std::int64_t VLDLivePanels::windowOrder(PanelId id) const {
    const auto* panel = static_cast<const VLDPanel*>(id);
    const VLDOrderedWindow* window = server.orderedWindowFor(dynamic_cast<QWidget*>(panel->window()));
    // A panel whose window the server does not list gets -1 and never reaches the palette order.
    return window ? order.windowOrder(*window) : -1;
}

void VLDLivePanels::updateWindowList() {
    order.updateWindowList();
}

void VLDLivePanels::shade(PanelId id, VLDShadeOperation operation) {
    // Ids are const, while shading changes the panel; the const is taken off here and in
    // rollupWithHeight().
    auto* panel = const_cast<VLDPanel*>(static_cast<const VLDPanel*>(id));
    switch (operation) {
    case VLDShadeOperation::setToMinHeight:
        panel->setToMinHeight();
        break;
    case VLDShadeOperation::setToMidHeight:
        panel->setToMidHeight();
        break;
    case VLDShadeOperation::setToMaxHeight:
        panel->setToMaxHeight();
        break;
    case VLDShadeOperation::setToFullHeight:
        panel->setToFullHeight();
        break;
    }
}

void VLDLivePanels::rollupWithHeight(PanelId id, double height) {
    const_cast<VLDPanel*>(static_cast<const VLDPanel*>(id))->rollupWithHeight(height);
}
