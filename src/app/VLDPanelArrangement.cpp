/*
 * Copies the state of the panels into a VLDPanelStates record and applies such a record to them
 * again. Grabbing fills the record from the live panels; setPanelStates applies it at launch, and
 * setPalettesLayout applies it to a running application, where panels may also have to be closed
 * or change form. The three walk the panels with forEachPanel and let traitsOf decide which values
 * a panel has. Both applying methods return the windows sorted by stored order and leave the
 * stacking to the caller.
 */
#include "app/VLDPanelArrangement.h"

#include <algorithm>

namespace {

using Record = VLDPanelStates;
using Panel = Record::Panel;
using State = Record::PanelState;

// How a panel is reached and which of the arrangement's values it has.
enum class Category { fontPanel, colorPanel, spelling, controller, palette, toolPanel };

// The initialisers in traitsOf are positional, so the order of these fields matters: {palette,
// false, true} means no height, a tab and no form.
struct PanelTraits {
    Category category;
    bool height = false;
    bool tab = false;
    bool form = false;
};

// A panel not named here is treated as a controller with a height only, so a new panel with a tab,
// a form or another way of being reached needs its own case. Grabbing and applying both read these
// traits, which keeps them in step about the values used.
PanelTraits traitsOf(Panel panel) {
    switch (panel) {
    case Record::kFontPanel:
        return {Category::fontPanel};
    case Record::kColorPanel:
        return {Category::colorPanel};
    case Record::kSpellingPanel:
        return {Category::spelling};
    case Record::kSelectionTools:
    case Record::kZoomPanel:
    case Record::kChartPanel:
    case Record::kMathPanel:
    case Record::kStellatePanel:
    case Record::kTechPanel:
        return {Category::palette};
    case Record::kArrangePalette:
        return {Category::palette, false, true};
    case Record::kToolPanel:
        return {Category::toolPanel};
    case Record::kTransMorphPanel:
        return {Category::controller};
    case Record::kGridPanel:
    case Record::kHatchPanel:
    case Record::kDimensionPanel:
        return {Category::controller, true, true};
    case Record::kGradientFillPanel:
    case Record::kTransferPanel:
    case Record::kWallsPanel:
    case Record::kArrowsPanel:
    case Record::kShadowPanel:
        return {Category::controller, true, true, true};
    case Record::kTabPanel:
    case Record::kParagraphPanel:
    case Record::kStylePanel:
    case Record::kFreeTransformPanel:
    case Record::kDashesPanel:
    case Record::kCrossOverPanel:
    case Record::kGridRefPanel:
        return {Category::controller, true, false, true};
    default:
        return {Category::controller, true};
    }
}

// The index of the panel's window in the palettes, by identity; -1 when it is not there.
std::int32_t orderIn(const VLDArrangedPanel& panel, const VLDPanelArrangement::Windows& palettes) {
    // The result is a position in the given array, 0 for its first window, and not the window
    // system's number.
    const VLDOrderedWindow* window = panel.orderedWindow();
    if (!window)
        return -1;
    const auto found = std::find(palettes.begin(), palettes.end(), window);
    return found == palettes.end() ? -1 : static_cast<std::int32_t>(found - palettes.begin());
}

// The order of every panel: controllers and palettes first, then the system panels.
template <typename Visit> void forEachPanel(Visit visit) {
    // The three system panels are skipped here and visited below, so none is visited twice.
    // Because addWindow puts equal numbers in order of arrival, a system panel also lands behind a
    // controller or palette with the same stored order.
    for (int i = 0; i < Record::kPanelCount; ++i) {
        const auto panel = static_cast<Panel>(i);
        const Category category = traitsOf(panel).category;
        if (category != Category::fontPanel && category != Category::colorPanel && category != Category::spelling)
            visit(panel);
    }
    for (Panel panel : {Record::kSpellingPanel, Record::kFontPanel, Record::kColorPanel})
        visit(panel);
}

} // namespace

// Inserts the window so that windows and numbers stay parallel and numbers stays ascending.
// upper_bound places a new entry after equal ones: with numbers 0, 2, 2 another 2 goes to index 3,
// while a 1 goes to index 1. A null window is ignored and takes no number.
void VLDPanelArrangement::addWindow(VLDOrderedWindow* window, Windows& windows, std::int32_t number,
                                    std::vector<std::int32_t>& numbers) {
    if (!window)
        return;
    const auto at = std::upper_bound(numbers.begin(), numbers.end(), number);
    windows.insert(windows.begin() + (at - numbers.begin()), window);
    numbers.insert(at, number);
}

// The palettes array must be in front-to-back order, since a window's index in it becomes its
// stored order. Panels that cannot be reached are not created for the purpose.
void VLDPanelArrangement::grabPanelStatesWithPanelOrderArray(VLDPanelStates& record, const Windows& palettes) {
    panels.grabAllControlSets(record);
    forEachPanel([&](Panel which) {
        State& state = record.panelState(which);
        const PanelTraits traits = traitsOf(which);
        // Controllers are looked up in grabControllerPanel instead, which has to read the form
        // even when there is no panel.
        VLDArrangedPanel* panel = traits.category == Category::controller ? nullptr : panels.panel(which);
        switch (traits.category) {
        case Category::fontPanel:
        case Category::colorPanel:
            if (panel)
                grabSystemPanel(state, *panel, palettes);
            break;
        case Category::controller:
            grabControllerPanel(which, state, palettes);
            break;
        case Category::palette:
            // A palette that is not shown only gets visible and windowOrder written; its position
            // and tab stay as the record had them.
            if (panel && panel->windowHasLoaded() && panel->isVisible()) {
                state.visible = true;
                state.topLeft = panel->frameOrigin();
                if (traits.tab)
                    state.tab = panel->panelTabSelection();
                state.windowOrder = orderIn(*panel, palettes);
            } else {
                state.visible = false;
                state.windowOrder = -1;
            }
            break;
        case Category::toolPanel:
            if (panel) {
                state.visible = panel->windowHasLoaded() && panel->isVisible();
                state.windowOrder = state.visible ? orderIn(*panel, palettes) : -1;
                // Unlike the other palettes, the tool panel has its position recorded whenever its
                // window is loaded, even while hidden.
                if (panel->windowHasLoaded())
                    state.topLeft = panel->frameOrigin();
            }
            break;
        case Category::spelling:
            // The spelling panel takes no part in the stacking, so its windowOrder is left
            // untouched.
            if (panel && panel->exists()) {
                state.visible = panel->isVisible();
                state.topLeft = panel->frameOrigin();
            }
            break;
        }
    });
    panels.captureExtras(record);
}

void VLDPanelArrangement::grabSystemPanel(State& state, VLDArrangedPanel& panel, const Windows& palettes) {
    if (panel.exists()) {
        state.topLeft = panel.frameOrigin();
        state.visible = panel.isVisible();
    } else {
        state.visible = false;
    }
    // Given the array from panelOrderArray, a hidden panel gets -1 here, since that array holds
    // visible windows only.
    state.windowOrder = orderIn(panel, palettes);
}

void VLDPanelArrangement::grabControllerPanel(Panel which, State& state, const Windows& palettes) {
    const PanelTraits traits = traitsOf(which);
    // The form is asked of the panel set and not of the window, so it is recorded before the check
    // for a loaded window.
    if (traits.form)
        state.form = panels.form(which);
    VLDArrangedPanel* panel = panels.panel(which);
    // Height, position and tab can only be read from a loaded window; otherwise the record keeps
    // the values it already had for them.
    if (!panel || !panel->windowHasLoaded()) {
        state.visible = false;
        state.windowOrder = -1;
        return;
    }
    state.visible = panel->isVisible();
    state.topLeft = panel->frameOrigin();
    if (traits.height)
        state.height = panel->grabPanelHeight();
    if (traits.tab)
        state.tab = panel->panelTabSelection();
    state.windowOrder = state.visible ? orderIn(*panel, palettes) : -1;
}

// Applies the record at launch. Hidden panels are left as they are instead of being closed, and
// their stored values are still handed over for when they open.
VLDPanelArrangement::Windows VLDPanelArrangement::setPanelStates(const VLDPanelStates& record,
                                                                 std::uint64_t nLaunches) {
    Windows windows;
    std::vector<std::int32_t> numbers;
    panels.loadControlSets(record);
    forEachPanel([&](Panel which) {
        const State& state = record.panelState(which);
        const PanelTraits traits = traitsOf(which);
        if (traits.category == Category::fontPanel || traits.category == Category::colorPanel) {
            applySystemPanel(which, state, windows, numbers, false);
            return;
        }
        // The form goes in before the panel is looked up, the same order panelInStoredForm keeps,
        // since the lookup may depend on it.
        if (traits.form)
            panels.setForm(which, state.form);
        VLDArrangedPanel* panel = panels.panel(which);
        if (!panel)
            return;
        // Spelling is only shown again; its stored position is not applied and it joins no
        // stacking.
        if (traits.category == Category::spelling) {
            if (state.visible)
                panel->showWindow();
            return;
        }
        if (traits.height)
            panel->setPanelHeight(state.height);
        panel->setPanelOrigin(state.topLeft);
        // A null answer means the tab is not restored now, while the rest of the panel's state
        // still is.
        if (traits.tab)
            if (VLDArrangedPanel* tabbed = panels.tabPanelAtLaunch(which))
                tabbed->setPanelTabSelection(state.tab);
        // The inspector opens only when the user asks for it.
        if (which == Record::kGInspectorPanel)
            return;
        // During the first kToolPaletteShownLaunches launches the tool panel is shown whatever the
        // record says. After that a hidden one is still loaded, so its window exists without being
        // visible.
        if (traits.category == Category::toolPanel) {
            if (state.visible || nLaunches <= kToolPaletteShownLaunches)
                panel->showWindow();
            else
                panel->loadWindow();
        } else if (state.visible) {
            panel->showWindow();
        }
        if (state.windowOrder != -1)
            addWindow(panel->orderedWindow(), windows, state.windowOrder, numbers);
    });
    panels.applyExtras(record);
    panels.initFineScales(record, false);
    return windows;
}

// closeHidden tells the two callers apart: false at launch, true when a layout is applied. With
// true, a shown panel whose order is -1 is stacked too, and since -1 is below every real position
// it goes ahead of the windows numbered from 0.
void VLDPanelArrangement::applySystemPanel(Panel which, const State& state, Windows& windows,
                                           std::vector<std::int32_t>& numbers, bool closeHidden) {
    VLDArrangedPanel* panel = panels.panel(which);
    if (!panel)
        return;
    if (state.visible) {
        // The font panel needs its setup before it appears and its sync once it is shown and
        // placed; the colour panel needs neither.
        if (which == Record::kFontPanel)
            panels.setupFontPanel();
        panel->showWindow();
        panel->moveFrameOrigin(state.topLeft);
        if (which == Record::kFontPanel)
            panels.syncFontPanel();
    } else if (closeHidden && panel->exists()) {
        panel->close();
    }
    // At launch a panel without an order stays out of the stacking; a layout stacks every shown one.
    if (state.windowOrder != -1 || (closeHidden && state.visible))
        addWindow(panel->orderedWindow(), windows, state.windowOrder, numbers);
}

// Returns the panel in the stored form, or null when there is none. If the form differs, the
// existing panel changes form first, then the stored form is set and the panel is looked up again,
// because the lookup may now give another object. Callers must therefore use the returned pointer
// and not one fetched earlier.
VLDArrangedPanel* VLDPanelArrangement::panelInStoredForm(Panel which, std::int32_t storedForm) {
    VLDArrangedPanel* panel = panels.panel(which);
    if (panel && panel->panelForm() == storedForm)
        return panel;
    if (panel)
        panel->changeForm();
    panels.setForm(which, storedForm);
    return panels.panel(which);
}

// Applies a layout while the application runs. Unlike setPanelStates it loads no control sets, and
// it closes shown panels that the layout has hidden; hiding all palettes works through this path.
// If the record gives one panel order 1 and a later one order 0, the returned array starts with
// the later one.
VLDPanelArrangement::Windows VLDPanelArrangement::setPalettesLayout(const VLDPanelStates& record) {
    Windows windows;
    std::vector<std::int32_t> numbers;
    forEachPanel([&](Panel which) {
        const State& state = record.panelState(which);
        const PanelTraits traits = traitsOf(which);
        switch (traits.category) {
        // A layout leaves the spelling panel as it is, shown or not.
        case Category::spelling:
            return;
        case Category::fontPanel:
        case Category::colorPanel:
            applySystemPanel(which, state, windows, numbers, true);
            return;
        default:
            break;
        }
        VLDArrangedPanel* panel = traits.form ? panelInStoredForm(which, state.form) : panels.panel(which);
        if (!panel)
            return;
        if (traits.height)
            panel->setPanelHeight(state.height);
        panel->setPanelOrigin(state.topLeft);
        if (traits.tab)
            panel->setPanelTabSelection(state.tab);
        if (state.visible) {
            if (!panel->isVisible())
                panel->showWindow();
            // A height of 0 or less is no height to roll up to, so the window keeps the one it
            // has.
            if (traits.height && state.height > 0)
                panel->rollupWithHeight(state.height);
            // The move comes after showing and rolling up, so the stored origin is the last word
            // on where the window stands.
            panel->moveFrameOrigin(state.topLeft);
        } else if (panel->windowHasLoaded() && panel->isVisible()) {
            panel->close();
        }
        // The window is asked for only now, after the panel may have been shown and so had its
        // window made.
        if (state.windowOrder != -1)
            addWindow(panel->orderedWindow(), windows, state.windowOrder, numbers);
    });
    // Runs after the loop, when forms, tabs and visibility are already in place.
    panels.applyExtras(record);
    panels.initFineScales(record, true);
    return windows;
}
