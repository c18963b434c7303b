/*
 * Works out how many buttons a library palette shows per line, fits the window and the button
 * matrix to that, and carries out what the buttons do. The count per line is stored in the
 * library: buttonLayout turns it and the number of elements into lines, and
 * sizePresentationLibView applies the result. Resizing by the user comes in through
 * resizePresentationLibView instead, which stretches the buttons or turns the grid over. A clicked
 * element either acts at once on the front drawing or stays selected as the creation tool, and
 * hold keeps that tool selected when the selection is cleared in the ordinary way.
 */
#include "library/VLDLibIconView.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDTransfer.h"
#include "canvas/commands/PasteCommands.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibCreateGraphic.h"
#include "library/VLDLibCreateUniformGraphic.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibGraphicPlacement.h"
#include "library/VLDLibIconMatrix.h"
#include "library/VLDLibPalette.h"
#include "model/VLDGraphic.h"
#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"

#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"
#include "platform/Sound.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// From this many elements on, a count that makes lines far longer than their number, or the other way
// round, gives way to the square root.
constexpr std::size_t kSquareLayoutElements = 51;
constexpr std::uint64_t kLopsidedFactor = 4;
// The least side of the view.
constexpr double kLeastViewSide = 60;
// Buttons of a fallback layout, and the smaller ones when that would make the palette too tall.
constexpr double kButtonSide = 48;
constexpr double kSmallButtonSide = 34;
constexpr double kTallestFallback = 600;
// The stepper may go this many counts beyond the stored one looking for lines no longer than their number.
constexpr std::uint64_t kStepperReach = 10;

// Used when the stored count is beyond kMostButtonsPerLine. The steps fall at 20, 40 and 100
// elements: 19 give 2 per line, 20 give 4, 40 give 5 and 100 give 7.
std::uint64_t fallbackPerLine(std::size_t elements) {
    if (elements < 20)
        return 2;
    if (elements < 40)
        return 4;
    if (elements <= 99)
        return 5;
    return 7;
}

} // namespace

// Works on numbers alone and changes nothing: store is filled when the library should take over a
// new count, and viewSize only when the fallback also dictates the size of the view.
VLDLibIconView::ButtonLayout VLDLibIconView::buttonLayout(std::size_t elements, std::uint64_t stored) {
    ButtonLayout layout;
    std::uint64_t n = stored == 0 ? kDefaultButtonsPerLine : stored;
    const auto count = static_cast<std::uint64_t>(elements);
    if (elements >= kSquareLayoutElements && n >= 1 && n <= kMostButtonsPerLine) {
        const std::uint64_t q = count / n;
        // With 60 elements and 2 per line q is 30, more than 4 times 2, so n becomes 7, the whole
        // part of the square root of 60. The second test catches the opposite shape, such as 20
        // per line, where q is 3.
        if (q > kLopsidedFactor * n || n > kLopsidedFactor * q) {
            n = static_cast<std::uint64_t>(std::floor(std::sqrt(static_cast<double>(count))));
            layout.store = n;
        }
    }
    if (n >= 1 && n <= kMostButtonsPerLine) {
        // A line never holds more cells than there are buttons.
        n = std::min(n, count + 1);
        layout.perLine = n;
        // The added line leaves room for the return button even when the elements fill their lines
        // exactly: 8 elements at 4 per line make 3 lines, 12 cells.
        layout.lines = count / n + 1;
        return layout;
    }
    n = fallbackPerLine(elements);
    layout.perLine = n;
    layout.store = n;
    layout.lines = count / n + 1;
    // 60 elements fall back to 5 per line and 13 lines. At 48 each that is 624 high, above 600, so
    // the side becomes 34 and the view 170 by 442.
    const double side =
        kButtonSide * static_cast<double>(layout.lines) > kTallestFallback ? kSmallButtonSide : kButtonSide;
    layout.viewSize = platform::Size{static_cast<double>(n) * side, static_cast<double>(layout.lines) * side};
    return layout;
}

// The bound is exclusive: columnsMatrixConfig refuses a count equal to it. With 9 elements and 3
// stored it is 4, so 3 is the most. With 30 elements and 3 stored, 30 / 8 is the first quotient
// down to 3, so the bound is 9 and 8 is still allowed.
std::uint64_t VLDLibIconView::stepperUpperBound(std::size_t elements, std::uint64_t stored) {
    const std::uint64_t c = stored == 0 ? kDefaultButtonsPerLine : stored;
    const auto count = static_cast<std::uint64_t>(elements);
    if (count / c <= c)
        return c + 1;
    for (std::uint64_t k = 1; k <= kStepperReach; ++k)
        if (count / (c + k) <= c)
            return c + k + 1;
    return c + kStepperReach + 1;
}

VLDLibIconView::VLDLibIconView() : matrix(platform::make<VLDLibIconMatrix>()) {}

// The timer's callback holds a plain pointer to this view, and the matrix is reference counted and
// may outlive it, so both links are cut here.
VLDLibIconView::~VLDLibIconView() {
    if (configTimer)
        configTimer->invalidate();
    matrix->setHostIconLibView(nullptr);
}

// The matrix learns its host here and not in the constructor; until then it sees no elements.
void VLDLibIconView::setHostLibPalette(VLDLibPalette* value) {
    VLDLibPresentationView::setHostLibPalette(value);
    matrix->setHostIconLibView(this);
}

// Lays out from the stored count and then sizes window and matrix. Only when programSettingFrame
// is set does the window change; otherwise the matrix is fitted to the window as it stands, or to
// the fallback's view size. The flag is used up by each full run, so a caller has to set it just
// before.
void VLDLibIconView::sizePresentationLibView() {
    VLDLib* lib = library();
    VLDLibPalette* palette = hostLibPalette();
    if (!lib || !palette)
        return;
    const Rect window = palette->windowFrame().value_or(lib->paletteFrameLib());
    const std::size_t elements = collection() ? collection()->count() : 0;
    const ButtonLayout layout = buttonLayout(elements, lib->nByLibButtons());
    if (layout.store)
        lib->setNByLibButtons(*layout.store);
    // While this is set resizePresentationLibView returns at once, so a resize reported during the
    // layout does not start another.
    holdOffViewResize = true;
    double width = window.size.width;
    double height = window.size.height - kTitleBarHeight;
    if (layout.viewSize) {
        width = layout.viewSize->width;
        height = layout.viewSize->height;
        lib->setVerticalLibButtons(true);
    }
    const auto n = static_cast<std::int64_t>(layout.perLine);
    const auto m = static_cast<std::int64_t>(layout.lines);
    const bool vertical = lib->verticalLibButtons();
    width = std::max(width, kLeastViewSide);
    height = std::max(height, kLeastViewSide);
    if (programSettingFrame) {
        // Keeps the top edge in place, as y runs upward: a window at y 100, 300 high, that needs
        // 340 in all moves to y 60, and its top stays at 400.
        requestedFrame = platform::makeRect(window.origin.x,
                                            window.origin.y + window.size.height - (kTitleBarHeight + height),
                                            width, kTitleBarHeight + height);
        // The window takes the frame at once, so a layout the matrix asks for from here sees it.
        palette->setWindowFrame(*requestedFrame);
    }
    frame = platform::makeRect(0, 0, width, height);
    // perLine means columns in a vertical palette and rows in a horizontal one: 4 per line on 3
    // lines is 4 columns by 3 rows, or 3 columns by 4 rows. A change of counts makes the matrix
    // call forceMatrixRebuildWithNewNColumns, which runs this method once more before the call
    // returns.
    matrix->sizeLibIconMatrix(frame, vertical ? n : m, vertical ? m : n);
    holdOffViewResize = false;
    programSettingFrame = false;
}

void VLDLibIconView::sizePresentationLibViewSettingFrame() {
    programSettingFrame = true;
    sizePresentationLibView();
}

void VLDLibIconView::resizePresentationLibView(platform::Size windowSize) {
    VLDLib* lib = library();
    if (holdOffViewResize || !lib)
        return;
    const double width = windowSize.width;
    const double height = windowSize.height - kTitleBarHeight;
    std::int64_t columns = matrix->numberOfColumns();
    std::int64_t rows = matrix->numberOfRows();
    // The palette turns over with the window's shape.
    if ((lib->verticalLibButtons() && width > height) || (!lib->verticalLibButtons() && height > width)) {
        // The orientation must be switched before the matrix is sized, because the matrix reads it
        // to tell which count is the one per line. A vertical grid of 4 columns by 3 rows becomes
        // 3 by 4 and reports its 4 rows, so the stored count stays 4. A square window turns
        // nothing.
        lib->setVerticalLibButtons(!lib->verticalLibButtons());
        std::swap(columns, rows);
    }
    frame = platform::makeRect(frame.origin.x, frame.origin.y, width, height);
    matrix->sizeLibIconMatrix(frame, columns, rows);
    if (!configShowing)
        armConfigTimer();
}

// Each resize pushes the date of a waiting timer back, so the configuration appears once the
// resizing has paused for kShowConfigDelay, not during it.
void VLDLibIconView::armConfigTimer() {
    const double due = platform::RunLoop::main().clock().now() + kShowConfigDelay;
    if (configTimer && configTimer->isValid()) {
        configTimer->setFireDate(due);
        return;
    }
    configTimer = platform::Timer::scheduledTimer(kShowConfigDelay, false,
                                                  [this](platform::Timer&) { showMatrixConfig(); });
}

// Hands the frame over once; a second call gives nothing until another layout asks for a frame.
std::optional<Rect> VLDLibIconView::takeRequestedWindowFrame() {
    std::optional<Rect> taken = requestedFrame;
    requestedFrame.reset();
    return taken;
}

// False means either that there is no library or that the count was refused; only a refusal beeps.
bool VLDLibIconView::columnsMatrixConfig(std::int64_t count) {
    VLDLib* lib = library();
    const std::size_t elements = collection() ? collection()->count() : 0;
    if (!lib)
        return false;
    const std::uint64_t bound = stepperUpperBound(elements, lib->nByLibButtons());
    if (count <= 0 || static_cast<std::uint64_t>(count) >= bound) {
        platform::Sound::beep();
        return false;
    }
    forceMatrixRebuildWithNewNColumns(count);
    return true;
}

// The count is stored first because the layout reads it from the library. It is a request:
// buttonLayout may still replace a lopsided one, and the library then keeps the replacement. A
// count below 1 stands for the matrix's present number of columns.
void VLDLibIconView::forceMatrixRebuildWithNewNColumns(std::int64_t count) {
    VLDLib* lib = library();
    if (!lib)
        return;
    if (count < 1)
        count = matrix->numberOfColumns();
    lib->setNByLibButtons(static_cast<std::uint64_t>(count < 1 ? 2 : count));
    programSettingFrame = true;
    sizePresentationLibView();
    if (hostLibPalette())
        hostLibPalette()->libraryChanged();
}

void VLDLibIconView::reloadAfterMatrixChange() {
    matrix->loadCells();
}

std::string VLDLibIconView::matrixConfigText() const {
    const VLDLib* lib = library();
    return std::to_string(lib ? lib->nByLibButtons() : 0) + " x";
}

// While configShowing is set, further resizes do not arm the timer; okMatrixConfig and
// cleanForClose clear it.
void VLDLibIconView::showMatrixConfig() {
    configShowing = true;
    if (configTimer)
        configTimer->invalidate();
    configTimer = nullptr;
    if (hostLibPalette())
        hostLibPalette()->libraryChanged();
}

void VLDLibIconView::okMatrixConfig() {
    configShowing = false;
    programSettingFrame = true;
    sizePresentationLibView();
    if (hostLibPalette())
        hostLibPalette()->libraryChanged();
}

void VLDLibIconView::cleanForClose() {
    if (configTimer)
        configTimer->invalidate();
    configTimer = nullptr;
    configShowing = false;
}

// Does nothing without a front drawing, or when the element yields an empty dictionary.
void VLDLibIconView::sendToFrontDrawing(std::size_t index) {
    VLDDocumentView* view = VLDLibPalette::frontDrawingView();
    if (!view)
        return;
    const PlistValue dictionary = dictionaryWithIndexSet({index});
    if (dictionary.count() > 0)
        PasteCommands(*view).addGraphicsWithArrayOfPropertyLists(dictionary);
}

// Arrange buttons and elements that only hand attributes over act once and give up their
// selection. The others clear the tools of other palettes and stay selected, which is what
// currentGraphicClass reads when something is to be created.
void VLDLibIconView::elementButtonAction(std::size_t index) {
    VLDLibCollectionElement* elements = collection();
    VLDLibElement* element = elements ? elements->libElementAtIndex(index) : nullptr;
    if (!element)
        return;
    if (dynamic_cast<VLDLibArrangeToolElement*>(element)) {
        sendToFrontDrawing(index);
        hold = false;
        matrix->deselectAllCells();
        queueSyncPalette();
        return;
    }
    if (element->propertiesOnlyTransfer()) {
        sendToFrontDrawing(index);
        matrix->deselectAllCells();
        return;
    }
    libButtonClearOthers();
    if (auto* graphicElement = dynamic_cast<VLDLibGraphicElement*>(element)) {
        if (VLDGraphic* graphic = graphicElement->graphicElement()) {
            // The name has to be set before the property list is taken, so that the list waiting
            // to be placed is made from the graphic under its library name.
            graphic->setNameGraphic(element->nameElement());
            VLDLibGraphicPlacement::setCreatingLibGraphic(graphic->propertyListRepresentation());
        }
        hold = false;
        allButtonsToNormalSelectState();
    }
    matrix->selectCellAtIndex(index);
}

// Works on the selection left by the first click. Buttons that act once have already given theirs
// up, so a double click on them holds nothing. The smaller picture is made from the plain one, so
// repeated clicks do not shrink it further.
void VLDLibIconView::doubleClickToolAction() {
    const std::optional<std::size_t> index = matrix->selectedIndex();
    if (!matrix->activeLibraryButton(index))
        return;
    // A held button shows a smaller picture, as if pressed in.
    if (const Ref<platform::Image>& image = matrix->cellAtIndex(*index).image)
        matrix->setCellAlternateImage(*index, toolAlternateImage(*image));
    hold = true;
    matrix->setCellShowsHeld(*index, true);
}

void VLDLibIconView::returnToLibraryMode() {
    libButtonClearOthers();
    hold = false;
    matrix->deselectAllCells();
    if (VLDToolPanel* tools = VLDToolPalettes::current().existingToolPanel())
        tools->setToolPaletteToolToArrowSelectTool();
    if (VLDLibPalette* palette = hostLibPalette())
        palette->returnToLibraryMode();
}

// Leaves this palette out, since its callers set or clear their own selection. Other library
// palettes are cleared by force, which also ends a hold there.
void VLDLibIconView::libButtonClearOthers() {
    for (VLDLibPalette* other : VLDLibPalette::openLibraryPalettes())
        if (other != hostLibPalette())
            other->forceClearSelection();
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    for (const VLDToolPalettes::CreationPalette which :
         {VLDToolPalettes::technical, VLDToolPalettes::chart, VLDToolPalettes::mathematical,
          VLDToolPalettes::stellate})
        if (VLDToolController* palette = palettes.creationPalette(which))
            palette->forceClearSelection();
    if (VLDSelectionTools* selection = palettes.existingSelectionTools())
        selection->setSelectionTool(VLDSelectionTools::kNoSelectionTool);
    if (VLDZoomPanel* zoom = palettes.existingZoomPanel()) {
        zoom->clearZoomButtons();
        zoom->setZoomDrag(false);
    }
    if (VLDToolPanel* tools = palettes.existingToolPanel())
        tools->anotherToolButtonHit();
}

void VLDLibIconView::allButtonsToNormalSelectState() {
    matrix->allCellsToNormalState();
}

// A held button stays selected and only the tool panel is cleared. forceClearSelection drops the
// hold first, so it reaches the lines below.
void VLDLibIconView::clearToolSelection() {
    if (hold) {
        if (VLDToolPanel* tools = VLDToolPalettes::current().existingToolPanel())
            tools->deselectAll();
        return;
    }
    allButtonsToNormalSelectState();
    matrix->deselectAllCells();
}

void VLDLibIconView::forceClearSelection() {
    hold = false;
    clearToolSelection();
}

// An empty string means that no button is selected or that it creates no graphic. A library
// graphic gives one of two placement classes, not its own: the uniform one when its transfer
// scales uniformly or is frozen, the other one otherwise, including when it has no transfer.
std::string VLDLibIconView::currentGraphicClass() const {
    const std::optional<std::size_t> index = matrix->selectedIndex();
    if (!matrix->activeLibraryButton(index))
        return {};
    // The collection needs no null test here: activeLibraryButton accepts an index only below the
    // element count, which is 0 without a collection.
    const VLDLibElement* element = collection()->libElementAtIndex(*index);
    if (const auto* graphicElement = dynamic_cast<const VLDLibGraphicElement*>(element)) {
        const VLDGraphic* graphic = graphicElement->graphicElement();
        const VLDTransfer* transfer = graphic ? graphic->vldTransfer().get() : nullptr;
        const std::int32_t interaction = transfer ? transfer->settings().interactionTransfer : 0;
        const bool uniform =
            interaction == kTransferInteractionUniformScale || interaction == kTransferInteractionFrozen;
        return std::string(uniform ? VLDLibCreateUniformGraphic::kClassName
                                   : VLDLibCreateGraphic::kClassName);
    }
    if (const auto* tool = dynamic_cast<const VLDLibCreateToolElement*>(element)) {
        const std::optional<std::string>& name = tool->classStringLibCreateToolElement();
        if (name && VLDArchiveClassRegistry::isGraphicClass(*name))
            return *name;
    }
    return {};
}

VLDLibPresentationView::IndexSet VLDLibIconView::selectedCollectionIndices() const {
    const std::optional<std::size_t> index = matrix->selectedIndex();
    return matrix->activeLibraryButton(index) ? IndexSet{*index} : IndexSet{};
}

void VLDLibIconView::syncPresentationView(bool hasSelection) {
    matrix->syncPresentationView(hasSelection);
    VLDLibPresentationView::syncPresentationView(hasSelection);
}

// The palette is synchronised within this call; nothing is put off until later.
void VLDLibIconView::queueSyncPalette() {
    if (VLDLibPalette* palette = hostLibPalette())
        palette->syncPalette();
}
