/*
 * Shows and edits the page layout of the inspected drawing, or the shared default layout when none
 * is inspected. A control's edit copies the current layout, changes the copy and hands it to
 * applyPagesSpec, which installs it in the drawing with an undo step or copies its fields into the
 * default. A deferred sync then brings the panel up to date: syncPanel reads the layout back into
 * the panel's state, converted to the panel's units, and holds syncing off while the controls are
 * filled. Edits that alter what the page setup panel shows queue a sync of that panel too.
 */
#include "panels/VLDPagesPanel.h"

#include "document/DocumentHooks.h"
#include "document/LayerHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentController.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "model/GraphicController.h"
#include "model/VLDGraphic.h"
#include "panels/VLDPInfoPanel.h"

#include "platform/Color.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// Not owned; the destructor clears it when the installed panel goes.
VLDPagesPanel* pagesPanelInstalledController = nullptr;

constexpr double kPagesPanelMillimetresPerInch = 25.4;
// Lengths show in whole millimetres or to a tenth of an inch.
constexpr int kPagesPanelMetricPrecision = 0;
constexpr int kPagesPanelInchPrecision = 1;

bool pagesPanelMetricUnits() {
    return platform::Locale::current()->usesMetricSystem();
}

// Makes spec the drawing's layout with an undo step that does the same with the present one (so that it
// redoes in turn), brings the window's rulers and attribute bar in line and tells who listens.
void pagesPanelApplyToDocumentWithUndo(VLDDocument& document, const Ref<VLDPagesSpec>& spec) {
    // The present layout is copied before it is replaced, so later changes to it can't alter the
    // undo step. A drawing without a layout gets a copy of the default as its step back, so
    // undoing its first edit leaves it with a layout of its own.
    if (platform::UndoManager* undo = document.undoManager()) {
        const Ref<VLDPagesSpec> previous =
            (document.pagesSpec() ? document.pagesSpec() : defaultPagesSpec())->copy();
        VLDDocument* target = &document;
        undo->registerUndo(target, [target, previous] { pagesPanelApplyToDocumentWithUndo(*target, previous); });
    }
    document.setPagesSpec(spec);
    if (DocumentWindow* window = document.documentWindow()) {
        LayerWindow* layers = window->layerWindow();
        GraphicController* controller = window->graphicController();
        // A missing layer window or controller counts as agreeing, since there is nothing to bring
        // in line. The calls below take no on or off value, so each is made only when the window
        // differs from the layout.
        const bool rulersAgree = !layers || layers->isRulerOn() == spec->displayRulers();
        const bool barAgrees =
            !controller || controller->attributesBarVisible() == spec->displayAttributesBar();
        if (rulersAgree && barAgrees) {
            window->setViews();
        } else {
            if (!rulersAgree)
                window->setRulerOn();
            if (!barAgrees)
                window->setAttributesBarOn();
        }
    }
    platform::NotificationCenter::defaultCenter().postNotificationName(kPagesSpecDidChangeNotification,
                                                                       &document);
    if (auto* view = dynamic_cast<platform::View*>(document.graphicView()))
        view->setNeedsDisplay(true);
    // Undo and redo come in through this function without passing applyPagesSpec, so the sync has
    // to be queued here for the panel to follow them.
    enqueueDeferredPanelSync(VLDPagesPanel::sharedPanelController(), kSyncPanel);
}

// A colour as a well passes it on: a value copy through its stored form; null when that gives none.
Ref<const platform::Color> wellColor(const platform::Color& color) {
    return colorFromPropertyList(colorToPropertyList(&color));
}

// The panel's state gets its own copy, not the layout's colour object; no colour stays null.
Ref<const platform::Color> shownColor(const Ref<const platform::Color>& color) {
    return color ? copyOfColor(color.get()) : nullptr;
}

} // namespace

VLDPagesPanel::VLDPagesPanel() = default;

VLDPagesPanel::~VLDPagesPanel() {
    // The close handler captures this panel, so it must not outlive it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Another panel may have been installed since; its pointer is left alone.
    if (pagesPanelInstalledController == this)
        pagesPanelInstalledController = nullptr;
}

VLDPagesPanel* VLDPagesPanel::sharedPanelController() {
    return pagesPanelInstalledController;
}

void VLDPagesPanel::setSharedPanelController(VLDPagesPanel* controller) {
    pagesPanelInstalledController = controller;
}

bool VLDPagesPanel::sharedPanelVisible() {
    return pagesPanelInstalledController && pagesPanelInstalledController->isPanelVisible();
}

void VLDPagesPanel::setInspectedDocument(VLDDocument* document) {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Drops the watch on the earlier drawing first. Otherwise its closing would reset the panel
    // while a different drawing is inspected.
    center.removeObserver(this);
    inspected = document;
    if (document) {
        // A drawing that closes is no longer inspected; the panel goes back to the default layout.
        center.addObserver(this, kVLDDocDeallocNotification, document, [this](const platform::Notification&) {
            platform::NotificationCenter::defaultCenter().removeObserver(this);
            // Cleared before the queued sync runs, because pagesTarget and targetPageSize follow
            // this pointer.
            inspected = nullptr;
            enqueueDeferredPanelSync(this, kSyncPanel);
        });
    }
    enqueueDeferredPanelSync(this, kSyncPanel);
}

// A drawing without a layout shows the default. An edit then copies the default and installs the
// copy in the drawing, so the default itself stays as it was.
VLDPagesSpec* VLDPagesPanel::pagesTarget() const {
    if (inspected && inspected->pagesSpec())
        return inspected->pagesSpec().get();
    return defaultPagesSpec().get();
}

platform::Size VLDPagesPanel::targetPageSize() const {
    if (inspected)
        return inspected->pageSize();
    return defaultPrintInfo()->pageSize();
}

double VLDPagesPanel::pageAspect() const {
    VLDPrintInfo* info =
        inspected && inspected->vldPrintInfo() ? inspected->vldPrintInfo().get() : defaultPrintInfo().get();
    const platform::Size page = info->pageSize();
    // Height over width, so letter paper (612 by 792) gives about 1.29. A width of almost nothing
    // gives 1 to avoid dividing by it.
    return page.width <= 1e-5 ? 1 : page.height / page.width;
}

// Null is ignored. Only the drawing's branch makes an undo step; changes to the default can't be
// undone from here.
void VLDPagesPanel::applyPagesSpec(const Ref<VLDPagesSpec>& spec) {
    if (!spec)
        return;
    if (inspected)
        pagesPanelApplyToDocumentWithUndo(*inspected, spec);
    else
        loadDefaultPanelTarget(spec.get());
    enqueueDeferredPanelSync(this, kSyncPanel);
}

// Copies the fields into the existing shared object instead of replacing it, so pointers handed
// out by pagesTarget keep pointing at the default in use.
void VLDPagesPanel::loadDefaultPanelTarget(const VLDPagesSpec* spec) {
    if (spec)
        copyPagesSpecFields(*defaultPagesSpec(), *spec);
}

void VLDPagesPanel::showVLDPagesAction() {
    if (isPanelVisible()) {
        closePanel();
        return;
    }
    // Synced directly, not queued, so the panel doesn't come to the front with old values.
    syncPanel();
    orderFrontPanel();
}

void VLDPagesPanel::performDeferredSync(std::string_view selector) {
    if (selector == kSyncPanel)
        syncPanel();
}

std::string_view VLDPagesPanel::userDefaultKey() const {
    return kPagesSpecDefaultsKey;
}

void VLDPagesPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    loadDefaultPanelTarget(pagesTarget());
    // No flags at all counts as a permanent click. With flags given, the default is stored only if
    // kPermanentDefaultFlag is among them; otherwise it changes just in memory here.
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        platform::UserDefaults::standardUserDefaults().setObject(
            defaultPagesSpec()->propertyListRepresentation(), kPagesSpecDefaultsKey);
}

// Dividing points by this gives panel units and multiplying a typed length by it gives points. At
// 72 points an inch, a millimetre is about 2.83 points.
double VLDPagesPanel::pointsPerPanelUnit() {
    return pagesPanelMetricUnits() ? platform::kPointsPerInch / kPagesPanelMillimetresPerInch : platform::kPointsPerInch;
}

void VLDPagesPanel::helpPagesAction() const {
    openHelpAnchor("pageLayoutWindowVelonmarA");
}

void VLDPagesPanel::syncPanel() {
    // Filling the controls can set off their actions. Those that heed the holdoff are refused by
    // editable until it is lifted below, so a sync doesn't turn into an edit.
    setHoldoffSync(true);
    const VLDPagesSpec* target = pagesTarget();
    const double unit = pointsPerPanelUnit();
    const platform::Size page = targetPageSize();
    state.unitName = pagesPanelMetricUnits() ? "mm" : "in";
    state.precision = pagesPanelMetricUnits() ? kPagesPanelMetricPrecision : kPagesPanelInchPrecision;
    state.backgroundNames = VLDPagesSpec::backgroundDisplayNameStrings();
    state.backgroundName =
        VLDPagesSpec::backgroundDisplayName(target->backgroundDisplay(), true).value_or("");
    state.solidShown = target->backgroundDisplay() == VLDPagesSpec::kBackgroundDisplaySolid;
    state.backgroundColor = shownColor(target->backgroundColor());
    state.backgroundColorTip =
        target->backgroundColor() ? colorDescription(target->backgroundColor().get()) : "";
    state.printBackground = target->printBackground();
    state.aCheckerColor = shownColor(target->aCheckerColor());
    state.bCheckerColor = shownColor(target->bCheckerColor());
    // The slider's limits are converted like the size itself, so all three stay in the same unit.
    state.sizeSliderMin = kMinCheckerSize / unit;
    state.sizeSliderMax = kMaxCheckerSize / unit;
    state.sizeChecker = target->sizeChecker() / unit;
    state.canvasColor = shownColor(target->canvasColor());
    state.canvasBorderColor = shownColor(target->canvasBorderColor());
    state.canvasMargin = target->canvasMargin() / unit;
    state.canvasWellsEnabled = target->canvasMargin() > kCanvasWellsMinMargin;
    state.pagesAcross = target->pagesAcross();
    state.pagesDown = target->pagesDown();
    // In inches a page 612 points wide shows as 8.5, and two such pages across give a total width
    // of 17. The totals leave out the canvas margin.
    state.pageWidth = page.width / unit;
    state.pageHeight = page.height / unit;
    state.totalWidth = state.pageWidth * static_cast<double>(state.pagesAcross);
    state.totalHeight = state.pageHeight * static_cast<double>(state.pagesDown);
    // Breaks and numbering order mean nothing on a single page.
    const bool severalPages = target->pagesAcross() > 1 || target->pagesDown() > 1;
    state.pageBreaksEnabled = state.numberAcrossFirstEnabled = severalPages;
    // On a single page the boxes show off, but the layout keeps its stored choices, which show
    // again once there are several pages.
    state.showPageBreaks = severalPages && target->showPageBreaks();
    state.numberAcrossFirst = severalPages && target->numberAcrossFirst();
    state.displayRulers = target->displayRulers();
    state.displayAttributesBar = target->displayAttributesBar();
    showPanelState(state);
    // This only sets a request in the page setup panel; the redraw is armed at that panel's next
    // check.
    if (inspected)
        if (VLDPInfoPanel* pageSetup = VLDPInfoPanel::sharedPanelController())
            pageSetup->setNeedsDrawPageView();
    setHoldoffSync(false);
    redrawPagesView();
}

// Edits are refused while the panel is hidden. With heedHoldoff they are also refused during a
// sync.
bool VLDPagesPanel::editable(bool heedHoldoff) const {
    return isPanelVisible() && pagesTarget() && !(heedHoldoff && holdoffSync());
}

// Runs change on a copy of the layout and applies the copy only if change returns true. A refused
// edit therefore leaves the layout untouched and makes no undo step. The result tells callers
// whether their follow-up work is due.
template <typename Change>
bool VLDPagesPanel::editCopy(bool heedHoldoff, std::string_view undoName, Change change) {
    if (!editable(heedHoldoff))
        return false;
    const Ref<VLDPagesSpec> copy = pagesTarget()->copy();
    if (!change(*copy))
        return false;
    applyPagesSpec(copy);
    // The undo step is registered while the layout is applied, so it can be named only afterwards.
    nameUndo(undoName);
    return true;
}

// Does nothing for the default layout, which has no undo manager.
void VLDPagesPanel::nameUndo(std::string_view undoName) const {
    if (inspected)
        if (platform::UndoManager* undo = inspected->undoManager())
            undo->setActionName(localizedAppString(undoName));
}

void VLDPagesPanel::queuePageSetupSync() const {
    if (VLDPInfoPanel* pageSetup = VLDPInfoPanel::sharedPanelController())
        enqueueDeferredPanelSync(pageSetup, kSyncPanel);
}

void VLDPagesPanel::afterPageCountChange() const {
    if (VLDPInfoPanel* pageSetup = VLDPInfoPanel::sharedPanelController()) {
        // The preview page is checked against the new page count before the queued sync reads it.
        pageSetup->checkInspectingPageNumber();
        enqueueDeferredPanelSync(pageSetup, kSyncPanel);
    }
}

void VLDPagesPanel::backgroundPopupAction(std::string_view title) {
    editCopy(true, "Change Display Background", [title](VLDPagesSpec& copy) {
        // The lookup passes the same flag as syncPanel does when it fetches the name to show, so
        // the title shown is looked up the way it was made.
        copy.setBackgroundDisplay(VLDPagesSpec::backgroundDisplayFromString(title, true));
        return true;
    });
}

void VLDPagesPanel::aCheckerColorWellAction(const platform::Color& color) {
    editCopy(true, "Change Transparency Checkerboard", [&color](VLDPagesSpec& copy) {
        Ref<const platform::Color> value = wellColor(color);
        // A colour that can't be rebuilt from its stored form cancels the edit, as in the other
        // colour wells.
        if (!value)
            return false;
        copy.setACheckerColor(std::move(value));
        return true;
    });
}

void VLDPagesPanel::bCheckerColorWellAction(const platform::Color& color) {
    editCopy(true, "Change Transparency Checkerboard", [&color](VLDPagesSpec& copy) {
        Ref<const platform::Color> value = wellColor(color);
        if (!value)
            return false;
        copy.setBCheckerColor(std::move(value));
        return true;
    });
}

void VLDPagesPanel::sizeCheckerAction(std::string_view entry) {
    // The sign is dropped, so in millimetres "-5" reads as 5, about 14.2 points.
    const double size = std::fabs(numericValueOfFieldText(entry)) * pointsPerPanelUnit();
    editCopy(true, "Change Transparency Checkerboard", [size](VLDPagesSpec& copy) {
        // The minimum itself is refused too. The negated comparison also catches an entry that is
        // not a number, and the second test catches infinity.
        if (!(size > kMinCheckerSize) || !std::isfinite(size))
            return false;
        copy.setSizeChecker(size);
        return true;
    });
}

void VLDPagesPanel::canvasBorderColorWellAction(const platform::Color& color) {
    editCopy(true, "Change Canvas Border Color", [&color](VLDPagesSpec& copy) {
        Ref<const platform::Color> value = wellColor(color);
        if (!value)
            return false;
        copy.setCanvasBorderColor(std::move(value));
        return true;
    });
}

void VLDPagesPanel::canvasColorWellAction(const platform::Color& color) {
    editCopy(true, "Change Canvas Color", [&color](VLDPagesSpec& copy) {
        Ref<const platform::Color> value = wellColor(color);
        if (!value)
            return false;
        copy.setCanvasColor(std::move(value));
        return true;
    });
}

void VLDPagesPanel::canvasMarginTextFieldAction(std::string_view entry) {
    if (!editable(true))
        return;
    double margin = numericValueOfFieldText(entry) * pointsPerPanelUnit();
    // Negative, oversized and not-a-number entries all mean no margin; the negated comparison is
    // what catches the last.
    if (!(margin >= 0) || margin > kMaxCanvasMarginEntry)
        margin = 0;
    // Read before the new layout is applied, because the shift of the layers below needs the old
    // margin.
    const double old = pagesTarget()->canvasMargin();
    // Leaving a field without really changing it makes no undo step and moves nothing.
    if (std::fabs(margin - old) <= kMarginTolerance)
        return;
    const Ref<VLDPagesSpec> copy = pagesTarget()->copy();
    copy->setCanvasMargin(margin);
    // A drawing whose window is missing or of another type, and the default layout, count as not
    // in full screen.
    const auto* controller =
        inspected ? dynamic_cast<const VLDDocumentController*>(inspected->documentWindow()) : nullptr;
    // The margin is also recorded for the window's present mode, and the other mode's margin stays
    // as it is.
    if (controller && controller->areWeInFullScreenMode())
        copy->setFullScreenCanvasMargin(margin);
    else
        copy->setNonFullScreenCanvasMargin(margin);
    applyPagesSpec(copy);
    if (inspected) {
        // Everything keeps its place on the pages: origins and graphics move with the margin.
        const double shift = margin - old;
        // Going from a margin of 36 to 72 shifts by 36, so a layer origin of (0, 0) becomes (36,
        // 36). A smaller margin gives a negative shift.
        for (const Ref<VLDLayer>& layer : inspected->layers()) {
            // Two copies are taken so that the layer's own scale isn't altered before setVLDScale
            // gets both the new scale and the one to move from.
            const Ref<VLDScale> unmoved = layer->vldScale()->copy();
            const Ref<VLDScale> moved = layer->vldScale()->copy();
            moved->setOrigin({moved->origin().x + shift, moved->origin().y + shift});
            layer->setVLDScale(moved, *unmoved, true);
            if (layer->isGuidesLayer())
                for (const Ref<VLDGraphic>& guide : layer->layerGraphics())
                    guide->invalidateBounds();
        }
    }
    nameUndo("Change Canvas Margin");
}

// The page setup panel's preview paints this colour when backgrounds are printed, so that panel is
// synced once the edit has gone through.
void VLDPagesPanel::backgroundColorwellAction(const platform::Color& color) {
    if (editCopy(true, "Change Page Background Color", [&color](VLDPagesSpec& copy) {
            Ref<const platform::Color> value = wellColor(color);
            if (!value)
                return false;
            copy.setBackgroundColor(std::move(value));
            return true;
        }))
        queuePageSetupSync();
}

void VLDPagesPanel::printBackgroundCheckboxAction(bool on) {
    // Unlike the colour wells and pop-up, the checkboxes and page counts don't heed the holdoff
    // and still apply during a sync.
    if (editCopy(false, "Change Print Background", [on](VLDPagesSpec& copy) {
            copy.setPrintBackground(on);
            return true;
        }))
        queuePageSetupSync();
}

namespace {

// A typed page count: its whole part, at least 1 (an entry that is no number reads 0).
std::int64_t typedPageCount(std::string_view entry) {
    const double value = numericValueOfFieldText(entry);
    if (!(value >= 1))
        return 1;
    // "3.7" gives 3. The value is capped before the cast because converting a double beyond the
    // integer's range is undefined.
    return static_cast<std::int64_t>(std::min(value, static_cast<double>(VLDPagesSpec::kMaxPagesPerSide)));
}

} // namespace

void VLDPagesPanel::pagesAcrossAction(std::string_view entry) {
    const std::int64_t count = typedPageCount(entry);
    if (!editCopy(false, "Change Pages Across", [count](VLDPagesSpec& copy) {
            copy.setPagesAcross(count);
            return true;
        }))
        return;
    // The guides are invalidated only after the new count is in the layout, so what is worked out
    // again uses the new count.
    if (inspected)
        inspected->invalidateGuides();
    afterPageCountChange();
}

void VLDPagesPanel::pagesDownAction(std::string_view entry) {
    const std::int64_t count = typedPageCount(entry);
    if (!editCopy(false, "Change Pages Down", [count](VLDPagesSpec& copy) {
            copy.setPagesDown(count);
            return true;
        }))
        return;
    if (inspected)
        inspected->invalidateGuides();
    afterPageCountChange();
}

// The order decides which part of the drawing a page number stands for, so the page setup preview
// must follow. The number of pages stays the same, so the guides are left alone.
void VLDPagesPanel::pagesNumberAcrossFirstAction(bool on) {
    if (editCopy(false, "Change Number Across First", [on](VLDPagesSpec& copy) {
            copy.setNumberAcrossFirst(on);
            return true;
        }))
        afterPageCountChange();
}

void VLDPagesPanel::pagesShowBreaksAction(bool on) {
    editCopy(false, "Change Show Pagebreaks", [on](VLDPagesSpec& copy) {
        copy.setShowPageBreaks(on);
        return true;
    });
}

void VLDPagesPanel::pagesDisplayRulersAction(bool on) {
    // The attribute bar is synced only after an edit that went through and only for a drawing with
    // a graphic controller; the default layout has no window to update.
    if (editCopy(false, "Change Display Rulers",
                 [on](VLDPagesSpec& copy) {
                     copy.setDisplayRulers(on);
                     return true;
                 }) &&
        inspected && inspected->graphicController())
        inspected->graphicController()->syncAttributesBar();
}

// The bar itself is switched in pagesPanelApplyToDocumentWithUndo, which compares the window with
// the new layout; for the default layout the choice is only kept.
void VLDPagesPanel::pagesDisplayAttributesAction(bool on) {
    editCopy(false, "Change Show Attributes", [on](VLDPagesSpec& copy) {
        copy.setDisplayAttributesBar(on);
        return true;
    });
}
