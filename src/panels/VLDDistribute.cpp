/*
 * Keeps the gaps, direction flags and ordering key of the edge-spacing sheet, and spaces the
 * selection by them. The gaps are held as native lengths; the active layer's scale converts them
 * when text is read or shown. The text, checkbox and pop-up actions change what is kept and then
 * call syncDistributeSheet, which rebuilds the sheet from it. The final action reads the entries
 * once more and hands everything to ArrangeCommands inside one undo group.
 */
#include "panels/VLDDistribute.h"

#include "annotations/VLDDimension.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDisplaySpec.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDScale.h"

#include "platform/Controls.h"
#include "platform/UndoManager.h"

#include <array>
#include <cmath>

namespace {

// Indexed by key code less kKeyLeftEdges, so the order must follow the enum: kKeyTops is 91130 -
// 91126 = 4, "Tops".
constexpr std::array<std::string_view, 8> kDistributeKeyNames = {
    "Left Edges", "Right Edges", "Centers Across", "Centers Down",
    "Tops",       "Bottoms",     "Painting Order", "Selection Order"};

const VLDScale* activeScale(const VLDDocument& document) {
    const VLDLayer* layer = document.activeLayer();
    return layer ? layer->layerScale() : nullptr;
}

} // namespace

// The drawing and the view are held by reference, so both must outlive this object.
VLDDistribute::VLDDistribute(VLDDocument& document, VLDDocumentView& view,
                             std::function<void(VLDDistribute&)> show)
    : document(document), view(view), show(std::move(show)) {}

const std::vector<std::string>& VLDDistribute::namesKeyDistribute() {
    // Built on the first call and then kept, so the names stay in the language in use at that
    // moment.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> localized;
        for (std::string_view name : kDistributeKeyNames)
            localized.push_back(localizedAppString(name));
        return localized;
    }();
    return names;
}

std::optional<std::string> VLDDistribute::nameFromKeyDistribute(std::int32_t code, bool localize) {
    if (code < kKeyLeftEdges || code > kKeySelectionOrder)
        return std::nullopt;
    const std::string_view name = kDistributeKeyNames[static_cast<std::size_t>(code - kKeyLeftEdges)];
    return localize ? localizedAppString(name) : std::string(name);
}

// A pop-up title is already localised, so it must be looked up with localize true. If two names
// were localised alike, the lower code would win.
std::int32_t VLDDistribute::keyDistributeFromName(std::string_view name, bool localize) {
    for (std::int32_t code = kKeyLeftEdges; code <= kKeySelectionOrder; ++code)
        if (nameFromKeyDistribute(code, localize) == name)
            return code;
    return kKeyLeftEdges;
}

void VLDDistribute::spaceEdgesDistribute() {
    syncDistributeSheet();
    if (show)
        show(*this);
}

void VLDDistribute::syncDistributeSheet() {
    VLDDisplayDetails& details = *document.displayDetails();
    VLDDisplaySpec& spec = details.lengthsDisplaySpec();
    // The spec belongs to the drawing, not to the sheet. Its units and width are noted here and
    // put back once both gaps are written.
    const std::int32_t units = spec.unitsDisplaySpec();
    const double width = spec.fieldWidthDisplaySpec();
    // The gaps always show their unit, in a field wide enough for it.
    if (units == VLDDimension::kUnitsNothing)
        spec.setFieldWidthDisplaySpec(width + 16);
    spec.setUnitsDisplaySpec(VLDDimension::kUnitsAbbreviate);
    details.loadDisplayDimensions();
    // One direction must stay on. Clearing across while down is off therefore turns across on
    // again at once.
    if (!acrossOn && !downOn)
        acrossOn = true;
    sheet.rightToLeft = acrossOn;
    sheet.bottomToTop = downOn;
    if (const VLDScale* scale = activeScale(document)) {
        // This field is never shown; it only collects the formatted text. Without a scale the
        // block is skipped and the sheet keeps its earlier gap texts.
        const platform::Ref<platform::TextField> field = platform::make<platform::TextField>();
        details.reportLength(field.get(), across, *scale, true);
        sheet.spaceRightToLeft = field->stringValue();
        details.reportLength(field.get(), down, *scale, true);
        sheet.spaceBottomToTop = field->stringValue();
    }
    spec.setUnitsDisplaySpec(units);
    spec.setFieldWidthDisplaySpec(width);
    details.loadDisplayDimensions();
    sheet.keyNames = namesKeyDistribute();
    sheet.selectedKeyName = nameFromKeyDistribute(key, true).value_or("");
}

// Gives nothing without a scale, without a digit in the entry or when the result is not finite;
// callers then keep the gap they had.
std::optional<double> VLDDistribute::typedGap(std::string_view entry) const {
    const VLDScale* scale = activeScale(document);
    if (!scale || !entryHasDigit(entry))
        return std::nullopt;
    const double shown =
        scale->units() ? lengthValueFromEntry(entry, *scale->units()) : evaluateArithmeticEntry(entry);
    const double native = scale->nativeLengthFromScaleLength(shown);
    return std::isfinite(native) ? std::optional<double>(native) : std::nullopt;
}

void VLDDistribute::spaceRightToLeftTextAction(std::string_view entry) {
    if (const std::optional<double> gap = typedGap(entry))
        across = *gap;
    // Also runs after a refused entry, so that the sheet's text is written again from the kept
    // gap.
    syncDistributeSheet();
}

void VLDDistribute::spaceBottomToTopTextAction(std::string_view entry) {
    if (const std::optional<double> gap = typedGap(entry))
        down = *gap;
    syncDistributeSheet();
}

void VLDDistribute::rightToLeftCheckboxAction() {
    acrossOn = !acrossOn;
    // The key changes only when across becomes the sole direction. With down already on, the
    // chosen key stays.
    if (acrossOn && !downOn)
        key = kKeyLeftEdges;
    syncDistributeSheet();
}

void VLDDistribute::bottomToTopCheckboxAction() {
    downOn = !downOn;
    if (downOn && !acrossOn)
        key = kKeyTops;
    syncDistributeSheet();
}

void VLDDistribute::keyDistributePopupAction(std::string_view title) {
    key = keyDistributeFromName(title, true);
    syncDistributeSheet();
}

void VLDDistribute::distributeDistributeAction(std::string_view acrossEntry, std::string_view downEntry,
                                               std::string_view keyTitle) {
    if (const std::optional<double> gap = typedGap(acrossEntry))
        across = *gap;
    if (const std::optional<double> gap = typedGap(downEntry))
        down = *gap;
    key = keyDistributeFromName(keyTitle, true);
    // The sheet is not synchronised in this action, so the rule of at least one direction is
    // applied again.
    if (!acrossOn && !downOn)
        acrossOn = true;
    platform::UndoManager* undo = document.undoManager();
    // Without an undo manager the graphics are still moved, just not grouped.
    if (undo)
        undo->beginUndoGrouping();
    ArrangeCommands(view).distributeRightToLeft(acrossOn, downOn, {across, down}, key);
    if (undo) {
        // The moves register one by one; grouped and named they undo as one step.
        undo->setActionName(localizedAppString("Distribute"));
        undo->endUndoGrouping();
    }
    view.flushDeferredPanelSync();
}
