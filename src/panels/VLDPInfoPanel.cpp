/*
 * Backs the page setup panel, which shows and edits the print settings of the inspected drawing
 * or, without one, the shared defaults. An edit takes a copy of panelTarget, changes it and hands
 * it to applyVLDPrintInfo, which installs it in the drawing with an undo step or copies its fields
 * into the defaults. Either way a deferred sync follows, and syncPanel fills the state from the
 * settings and shows it. The page preview is redrawn apart from that, on a short timer that
 * graphic changes restart.
 */
#include "panels/VLDPInfoPanel.h"

#include "document/DocumentHooks.h"
#include "document/LayerHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/Alert.h"
#include "platform/Color.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// Not owned: set through setSharedPanelController and cleared by the destructor of the controller
// it points to.
VLDPInfoPanel* installedController = nullptr;
// Shared by all panels, so the paper size caution shows once until resetPageSizeWarningShown.
bool warningShown = false;

constexpr double kMillimetresPerInch = 25.4;
// Lengths show to a tenth of a millimetre or a hundredth of an inch.
constexpr int kMetricPrecision = 1;
constexpr int kInchPrecision = 2;

bool metricUnits() {
    return platform::Locale::current()->usesMetricSystem();
}

// Makes info the drawing's settings, with an undo step that does the same with the present ones (so that
// it redoes in turn), and re-lays the drawing's views, whose size follows the page size.
void applyToDocumentWithUndo(VLDDocument& document, const Ref<VLDPrintInfo>& info,
                             std::string_view undoName) {
    // A copy, so that later changes to the settings object cannot alter what undo brings back. A
    // drawing without settings of its own goes back to the values the defaults had at this moment.
    Ref<VLDPrintInfo> previous =
        (document.vldPrintInfo() ? document.vldPrintInfo() : defaultPrintInfo())->copy();
    info->loadPaperSize();
    if (platform::UndoManager* undo = document.undoManager()) {
        VLDDocument* target = &document;
        undo->registerUndo(target, [target, previous] { applyToDocumentWithUndo(*target, previous, {}); });
        // The undo step passes an empty name, which leaves the action name alone while undoing and
        // redoing.
        if (!undoName.empty())
            undo->setActionName(localizedAppString(undoName));
    }
    document.setVLDPrintInfo(info);
    if (DocumentWindow* window = document.documentWindow())
        window->setViews();
    // An undo step can run this with no panel method calling, so the sync is asked of the
    // installed controller.
    enqueueDeferredPanelSync(VLDPInfoPanel::sharedPanelController(), kSyncPanel);
}

} // namespace

VLDPInfoPanel::VLDPInfoPanel(platform::RunLoop& runLoop) : runLoop(runLoop) {}

// The observers and the timer hold callbacks that use this object, so both are withdrawn before it
// goes.
VLDPInfoPanel::~VLDPInfoPanel() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (drawPageViewTimer)
        drawPageViewTimer->invalidate();
    // A controller that goes while installed is no longer answered.
    if (installedController == this)
        installedController = nullptr;
}

VLDPInfoPanel* VLDPInfoPanel::sharedPanelController() {
    return installedController;
}

void VLDPInfoPanel::setSharedPanelController(VLDPInfoPanel* controller) {
    installedController = controller;
}

// Earlier observers are removed first, so inspecting another drawing, or the same one again, does
// not redraw twice for one change. The graphic observers name no sender, so a change in another
// drawing also asks for a redraw. The closing observer is tied to this document, whose pointer is
// not owned and must be dropped when it goes.
void VLDPInfoPanel::setInspectedDocument(VLDDocument* document) {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this);
    inspected = document;
    if (document) {
        // Any graphic's change may show in the preview.
        for (const std::string_view name :
             {kGraphicDidChangeNotification, kGraphicAttributeDidChangeNotification})
            center.addObserver(this, name, nullptr,
                               [this](const platform::Notification&) { updatePageView(); });
        // A drawing that closes is no longer inspected; the panel goes back to the default settings.
        center.addObserver(this, kVLDDocDeallocNotification, document, [this](const platform::Notification&) {
            platform::NotificationCenter::defaultCenter().removeObserver(this);
            inspected = nullptr;
            enqueueDeferredPanelSync(this, kSyncPanel);
        });
    }
    enqueueDeferredPanelSync(this, kSyncPanel);
}

// The pointer is borrowed and may be the shared defaults themselves, so the editing actions copy
// it before changing anything. A drawing without settings shows the defaults, but an edit is still
// installed in the drawing and leaves the defaults as they were.
VLDPrintInfo* VLDPInfoPanel::panelTarget() const {
    if (inspected && inspected->vldPrintInfo())
        return inspected->vldPrintInfo().get();
    return defaultPrintInfo().get();
}

// Takes up a redraw that updatePageView put off while the layer window was holding off syncs.
// However many changes came in meanwhile, one timer is started, and the request is cleared even if
// no drawing is inspected any more.
void VLDPInfoPanel::checkDrawPageView() {
    if (isInspectingDocument() && drawPageViewRequested)
        restartDrawPageViewTimer();
    drawPageViewRequested = false;
}

// Chooses when the preview is redrawn: at once without a layer window, later through
// checkDrawPageView while syncs are held off, and otherwise after the timer's delay.
void VLDPInfoPanel::updatePageView() {
    if (!inspected)
        return;
    LayerWindow* window = inspected->layerWindow();
    if (!window) {
        callDrawPageView();
        return;
    }
    if (window->anyHoldOffSync()) {
        drawPageViewRequested = true;
        return;
    }
    restartDrawPageViewTimer();
}

// Each call drops the pending timer and starts the delay afresh, so a run of quick changes leads
// to one redraw after the last of them.
void VLDPInfoPanel::restartDrawPageViewTimer() {
    if (drawPageViewTimer)
        drawPageViewTimer->invalidate();
    drawPageViewTimer =
        platform::Timer::timerWithTimeInterval(kDrawPageViewDelay, false, [this](platform::Timer&) {
            // A timer kept here stands for a redraw still to come, so it is let go once it has
            // fired.
            drawPageViewTimer.reset();
            callDrawPageView();
        });
    runLoop.addTimer(drawPageViewTimer);
}

// Pages laid 3 across and 2 down give 6; without a drawing or a pages spec the answer is 0, which
// callers take as "no pages".
std::int64_t VLDPInfoPanel::numPagesPInfoPanel() const {
    if (!inspected || !inspected->pagesSpec())
        return 0;
    return inspected->pagesSpec()->pagesAcross() * inspected->pagesSpec()->pagesDown();
}

// Brings the preview page back into range after the page count has changed. With 6 pages, page 7
// becomes 1, page 0 becomes 6 and page 4 stays; with no pages it becomes 1. A page already right
// returns early, so no needless undo step is made.
void VLDPInfoPanel::checkInspectingPageNumber() {
    VLDPrintInfo* target = panelTarget();
    const std::int64_t count = numPagesPInfoPanel();
    const std::int64_t page = target ? target->previewPageNumber() : 0;
    std::int64_t wanted = page;
    if (count == 0 || !target || page > count)
        wanted = 1;
    else if (page <= 0)
        wanted = count;
    if (!target || wanted == page)
        return;
    Ref<VLDPrintInfo> copy = target->copy();
    copy->setPreviewPageNumber(wanted);
    applyVLDPrintInfo(copy);
}

// For a drawing, info itself becomes its settings, so callers pass a fresh copy and do not change
// it afterwards. The defaults are filled field by field instead, which keeps the shared object in
// place, and that change has no undo step.
void VLDPInfoPanel::applyVLDPrintInfo(const Ref<VLDPrintInfo>& info, std::string_view undoName) {
    if (!info)
        return;
    if (inspected)
        applyToDocumentWithUndo(*inspected, info, undoName);
    else
        copyPrintInfoFields(*defaultPrintInfo(), *info);
    // Asked for this panel too, which need not be the installed controller that
    // applyToDocumentWithUndo syncs.
    enqueueDeferredPanelSync(this, kSyncPanel);
}

void VLDPInfoPanel::helpPinfoAction() {
    openHelpAnchor("pageSetupWindowVelonmarA");
}

void VLDPInfoPanel::showVLDPInfoAction() {
    if (isPanelVisible()) {
        closePanel();
        return;
    }
    syncPanel();
    orderFrontPanel();
}

void VLDPInfoPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    VLDPrintInfo* current = panelTarget();
    const Ref<VLDPrintInfo> shared = defaultPrintInfo();
    // Skipped when the panel already shows the defaults, as source and destination would be one
    // object.
    if (current && current != shared.get())
        copyPrintInfoFields(*shared, *current);
    // Without the permanent flag the new defaults live in the shared object but are not written to
    // the user defaults. A call that passes no flags at all counts as permanent.
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        platform::UserDefaults::standardUserDefaults().setObject(
            shared->propertyListRepresentation(), kPrintInfoDefaultsKey);
}

std::string_view VLDPInfoPanel::userDefaultKey() const {
    return kPrintInfoDefaultsKey;
}

void VLDPInfoPanel::performDeferredSync(std::string_view selector) {
    if (selector == kSyncPanel)
        syncPanel();
}

double VLDPInfoPanel::pointsPerPanelUnit() {
    return metricUnits() ? platform::kPointsPerInch / kMillimetresPerInch : platform::kPointsPerInch;
}

const Ref<const platform::Color>& VLDPInfoPanel::okEditHintColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(170.0 / 255, 230.0 / 255, 110.0 / 255);
    return color;
}

const Ref<const platform::Color>& VLDPInfoPanel::notokEditHintColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(220.0 / 255, 180.0 / 255, 180.0 / 255);
    return color;
}

bool VLDPInfoPanel::pageSizeWarningShown() {
    return warningShown;
}

void VLDPInfoPanel::resetPageSizeWarningShown() {
    warningShown = false;
}

void VLDPInfoPanel::syncPanel() {
    VLDPrintInfo* target = panelTarget();
    if (!target)
        return;
    const double unit = pointsPerPanelUnit();
    state.unitName = metricUnits() ? "mm" : "in";
    state.precision = metricUnits() ? kMetricPrecision : kInchPrecision;
    // The lists wait on the printing system: they are built again only when the printer changes.
    const std::string printer = target->printerName().value_or(std::string());
    // listsLoaded forces the first build: settings with no printer name give an empty string, and
    // comparing names alone could then find nothing changed.
    if (!listsLoaded || printer != loadedPrinterName) {
        loadedPrinterName = printer;
        state.printerNames.clear();
        state.paperNames.clear();
        listPrintersAndPapers(target->printerName(), &state.printerNames, &state.paperNames, nullptr,
                              nullptr);
        // The result is not used, so the call matters for what it does to the target; it comes
        // before the paper name is read below.
        target->resolveAndReturnPaperNameWithPaperNames(state.paperNames);
        listsLoaded = true;
    }
    state.paperName = target->paperName().value_or(std::string());
    // The printer the settings resolve to is the one shown. "Any Printer", which stands in when the
    // system has no printers, is not among the listed ones: it is listed last so the pop-up does not
    // show another printer than the one in force.
    const std::string resolved = target->resolveAndReturnPrinterName().value_or(std::string());
    if (!resolved.empty() &&
        std::find(state.printerNames.begin(), state.printerNames.end(), resolved) == state.printerNames.end())
        state.printerNames.push_back(resolved);
    state.printerName = resolved;
    state.orientationNames = VLDPrintInfo::orientationNameStrings();
    state.orientation = target->orientation();
    state.scalePercent = target->printScalingFactor() * 100;
    // A virtual printer has no margins to edit: the fields show 0 whatever the settings hold.
    state.marginsEnabled = !target->virtualPrinter();
    state.leftMargin = state.marginsEnabled ? target->leftMargin() / unit : 0;
    state.rightMargin = state.marginsEnabled ? target->rightMargin() / unit : 0;
    state.topMargin = state.marginsEnabled ? target->topMargin() / unit : 0;
    state.bottomMargin = state.marginsEnabled ? target->bottomMargin() / unit : 0;
    const platform::Size page = target->pageSize();
    state.pageWidth = page.width / unit;
    state.pageHeight = page.height / unit;
    // The same localized word that applyPageSize stores as the paper name; the two must stay
    // alike.
    state.customPaper = target->paperName() == localizedAppString("Custom");
    // The defaults (no drawing) are for a new drawing, which has its one page: never "of 0".
    state.pageCount = std::max<std::int64_t>(1, numPagesPInfoPanel());
    state.stepperEnabled = state.pageCount >= 2;
    state.previewPage = target->previewPageNumber();
    // This sync draws the preview itself at its end, so a put-off request or a waiting timer would
    // just draw it again.
    drawPageViewRequested = false;
    if (drawPageViewTimer) {
        drawPageViewTimer->invalidate();
        drawPageViewTimer.reset();
    }
    showPanelState(state);
    callDrawPageView();
}

// Setting the name is enough to refresh the lists: the sync that follows finds it different from
// loadedPrinterName and builds both again.
void VLDPInfoPanel::printerNamePopupAction(const std::string& name) {
    Ref<VLDPrintInfo> copy = panelTarget()->copy();
    copy->setPrinterName(name);
    applyVLDPrintInfo(copy, "Change Printer");
}

void VLDPInfoPanel::paperNamePopupAction(const std::string& name) {
    Ref<VLDPrintInfo> copy = panelTarget()->copy();
    // Read before the new name is set, so that the two kinds can be compared. Changing between
    // papers of the same kind keeps the margins and orientation the user has.
    const bool wasElectronic = copy->electronicPageSize();
    copy->setPaperName(name);
    // Margins and orientation suit the kind of paper: none on a screen size, room for the printer's grip
    // on paper.
    if (wasElectronic != copy->electronicPageSize()) {
        copy->setLeftMargin(copy->defaultLeftMargin());
        copy->setRightMargin(copy->defaultRightMargin());
        copy->setBottomMargin(copy->defaultBottomMargin());
        copy->setTopMargin(copy->defaultTopMargin());
        copy->loadPaperSize();
        copy->setOrientation(copy->defaultOrientation());
    }
    // The icon set paper comes with the template image set to draw on.
    if (copy->electronicPageSize() && copy->osxIconsetPaper() && inspected)
        inspected->loadTemplateIconSet();
    applyVLDPrintInfo(copy, "Change Paper");
}

void VLDPInfoPanel::orientationPopupAction(const std::string& title) {
    Ref<VLDPrintInfo> copy = panelTarget()->copy();
    copy->setOrientation(VLDPrintInfo::orientationFromString(title, true));
    applyVLDPrintInfo(copy, "Change Orientation");
}

void VLDPInfoPanel::scaleFactorAction(double percent) {
    Ref<VLDPrintInfo> copy = panelTarget()->copy();
    // The sign is ignored, so -50 gives a factor of 0.5. An entry outside the allowed range gives
    // 1, that is 100 percent, rather than the nearest limit.
    const double entry = std::fabs(percent);
    copy->setPrintScalingFactor(entry > kMaxScaleEntry || entry < kMinScaleEntry ? 1 : entry / 100);
    applyVLDPrintInfo(copy, "Change Print Scale Factor");
    // Runs the pending sync now, so the field shows the accepted percentage at once.
    flushDeferredPanelSync();
}

void VLDPInfoPanel::marginAction(MarginSide side, double length) {
    struct Side {
        double (VLDPrintInfo::*fallback)() const;
        void (VLDPrintInfo::*set)(double);
        bool acrossWidth;
        std::string_view undoName;
    };
    // Indexed by the numeric value of MarginSide, so the rows must keep the order of its
    // enumerators.
    static constexpr Side kSides[] = {
        {&VLDPrintInfo::defaultLeftMargin, &VLDPrintInfo::setLeftMargin, true, "Change Left Margin"},
        {&VLDPrintInfo::defaultRightMargin, &VLDPrintInfo::setRightMargin, true, "Change Right Margin"},
        {&VLDPrintInfo::defaultTopMargin, &VLDPrintInfo::setTopMargin, false, "Change Top Margin"},
        {&VLDPrintInfo::defaultBottomMargin, &VLDPrintInfo::setBottomMargin, false, "Change Bottom Margin"}};
    const Side& edited = kSides[static_cast<int>(side)];
    Ref<VLDPrintInfo> copy = panelTarget()->copy();
    double margin = length * pointsPerPanelUnit();
    // The room a margin may take is measured on the page at full size without that margin.
    const double scale = copy->printScalingFactor();
    // The scale and the edited margin are changed for the measuring alone and on the copy, so the
    // drawing does not see them; both are set again before it is applied.
    copy->setPrintScalingFactor(1);
    (copy.get()->*edited.set)(0);
    const platform::Size page = copy->pageSize();
    // A margin may take up to half of that length. If the page measures 576 points across, 288 is
    // kept, while 300 or a negative entry falls back to the default margin.
    const double limit = (edited.acrossWidth ? page.width : page.height) / 2;
    if (margin < 0 || margin > limit)
        margin = (copy.get()->*edited.fallback)();
    copy->setPrintScalingFactor(scale);
    (copy.get()->*edited.set)(margin);
    applyVLDPrintInfo(copy, edited.undoName);
}

void VLDPInfoPanel::widthPageSizeAction(double length) {
    applyPageSize(length, true);
}

void VLDPInfoPanel::heightPageSizeAction(double length) {
    applyPageSize(length, false);
}

// Turns a page side into a paper side and stores the result as custom paper. The caution is shown
// for a real printer whose paper is not yet custom; it does not stop the edit.
void VLDPInfoPanel::applyPageSize(double length, bool width) {
    VLDPrintInfo* target = panelTarget();
    const double entry = length * pointsPerPanelUnit();
    const std::string custom = localizedAppString("Custom");
    if (target->paperName() != custom && !target->virtualPrinter() && !warningShown)
        showPageSizeWarning();
    Ref<VLDPrintInfo> copy = target->copy();
    const bool system = !copy->virtualPrinter();
    const platform::Size paper = copy->paperSize();
    const double scale = copy->printScalingFactor();
    const bool landscape = copy->orientation() == 1;
    if (width) {
        // The page is the paper less its margins, divided by the scale, and this works backwards.
        // A 500 point page at scale 0.5 with 36 point margins needs 250 + 72 = 322 points of
        // paper; a virtual printer adds no margins and needs 250.
        double side = (entry < 0 ? kNegativeWidthStandIn : entry) * scale;
        if (system)
            side += copy->leftMargin() + copy->rightMargin();
        // Orientation follows the longer side. Portrait paper 612 by 792 given a width of 900
        // turns landscape, and landscape paper 612 high given a width of 322 turns portrait; equal
        // sides leave it as it was.
        if (landscape && paper.height > side)
            copy->setOrientation(0);
        else if (!landscape && paper.height < side)
            copy->setOrientation(1);
        // The height is the one read before the orientation was touched, so the edit changes one
        // side.
        copy->setPaperSize({side, paper.height});
    } else {
        double side = (entry < 0 ? kNegativeHeightStandIn : entry) * scale;
        if (system)
            side += copy->topMargin() + copy->bottomMargin();
        // The same rule seen from the height, so the comparisons are the other way round.
        if (landscape && paper.width < side)
            copy->setOrientation(0);
        else if (!landscape && paper.width > side)
            copy->setOrientation(1);
        copy->setPaperSize({paper.width, side});
    }
    copy->setPaperName(custom);
    applyVLDPrintInfo(copy, width ? "Change Page Width" : "Change Page Height");
}

void VLDPInfoPanel::showPageSizeWarning() {
    // Set before the modal alert runs, so a size entry that arrives while it is up does not bring
    // a second one.
    warningShown = true;
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::warning);
    alert->setMessageText(localizedAppString("Caution Setting Paper Size"));
    alert->setInformativeText(localizedAppString(
        "Caution, setting the paper size might not work, the printer will expect the exact paper size you "
        "are defining.  Normally you choose a different paper size with the popup menu provided, or adjust "
        "the margins to define a specific page size.  Note the distinction between page size and paper "
        "size."));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}

// With 6 pages, stepping to 7 shows page 1 and stepping to 0 shows page 6. Without pages, as when
// no drawing is inspected, the step is ignored. In a drawing the page number is part of the print
// settings, so each step can be undone.
void VLDPInfoPanel::previewPageNumberStepperAction(std::int64_t value) {
    const std::int64_t count = numPagesPInfoPanel();
    if (count <= 0)
        return;
    // One step past either end wraps round.
    const std::int64_t page = value > count ? 1 : value < 1 ? count : value;
    Ref<VLDPrintInfo> copy = panelTarget()->copy();
    copy->setPreviewPageNumber(page);
    applyVLDPrintInfo(copy, "Change Preview Page Number");
}
