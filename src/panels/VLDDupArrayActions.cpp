// The duplicate-array sheet's actions: typed values, the duplications and the kept settings.
#include "panels/VLDDupArray.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DuplicateCommands.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"

#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

// Picks the conversion in typedLength: by the horizontal scale, by the vertical scale, or for a
// length without an axis.
enum DupArrayAxis { kDupAcross, kDupDown, kDupAlong };

// Held so that its power for the last copy stays a finite number above zero.
double heldDupScaleFraction(double fraction, std::uint64_t copies) {
    // Without copies there is no power to hold, and the division below would have a zero divisor.
    if (copies == 0)
        return fraction;
    // Keeps the fraction's logarithm within 600 / copies, so its power over all copies stays
    // between e^-600 and e^600, inside the range of a double, which ends near e^709. For 100
    // copies the reach is 6, and a fraction of 500 is held to about 403.
    const double reach = 600.0 / static_cast<double>(copies);
    // The magnitude is clamped by itself and the sign put back, so a negative fraction stays
    // negative.
    return std::copysign(std::clamp(std::abs(fraction), std::exp(-reach), std::exp(reach)), fraction);
}

std::int64_t asDupCount(std::uint64_t count) {
    return static_cast<std::int64_t>(count);
}

} // namespace

// ---- Typed values

std::optional<double> VLDDupArray::typedLength(std::string_view entry, int axis) const {
    // Answers nothing for an entry without a digit, a missing layer or a result that is not
    // finite. The callers then leave the setting alone and their sync restores the old text.
    const VLDLayer* layer = focusLayer();
    if (!layer || !entryHasDigit(entry))
        return std::nullopt;
    const VLDUnits* units = layer->layerUnits();
    // A layer without units has its entry evaluated as a bare number.
    const double shown = units ? lengthValueFromEntry(entry, *units) : evaluateArithmeticEntry(entry);
    // The settings keep native lengths, so the value shown is converted through the layer's scale,
    // the reverse of what the sync reports.
    const double native = axis == kDupAcross ? layer->xNativeLengthFromDocLength(shown)
                          : axis == kDupDown ? layer->yNativeLengthFromDocLength(shown)
                                             : layer->nativeLengthFromDocLength(shown);
    return std::isfinite(native) ? std::optional<double>(native) : std::nullopt;
}

// The angle format reads the number against the layer's scale and answers radians, which are
// turned into the degrees the settings keep. The scale is dereferenced, so a layer without one
// gives nothing.
std::optional<double> VLDDupArray::typedDegrees(std::string_view entry) const {
    const VLDLayer* layer = focusLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    if (!scale || !entryHasDigit(entry))
        return std::nullopt;
    const double radians =
        document.displayDetails()->angleFormat().angleWithValue(evaluateArithmeticEntry(entry), *scale);
    return std::isfinite(radians) ? std::optional<double>(radiansToDegrees(radians)) : std::nullopt;
}

std::optional<std::int64_t> VLDDupArray::typedCount(std::string_view entry) const {
    if (!entryHasDigit(entry))
        return std::nullopt;
    const double count = evaluateArithmeticEntry(entry);
    // Clamping does not remove a NaN, and casting one to an integer is undefined, so it must be
    // caught first.
    if (!std::isfinite(count))
        return std::nullopt;
    // Held by the settings; a negative count is none rather than a wrapped enormous one.
    return static_cast<std::int64_t>(std::clamp(count, -1.0, 1e12));
}

// The sync may override the box: if both directions are now off, it turns X on again.
void VLDDupArray::arrayXCheckBoxAction(bool on) {
    values->setArrayXDuplicate(on);
    syncDupArraySheet();
}

void VLDDupArray::arrayYCheckBoxAction(bool on) {
    values->setArrayYDuplicate(on);
    syncDupArraySheet();
}

// The copies, offset, angle and centre actions share this shape: store the entry if it can be
// read, then sync in either case, so that the field shows the value in force instead of the
// rejected text.
void VLDDupArray::arrayXCopiesTextFieldAction(std::string_view entry) {
    if (const std::optional<std::int64_t> count = typedCount(entry))
        values->setArrayXCopies(*count);
    syncDupArraySheet();
}

void VLDDupArray::arrayYCopiesTextFieldAction(std::string_view entry) {
    if (const std::optional<std::int64_t> count = typedCount(entry))
        values->setArrayYCopies(*count);
    syncDupArraySheet();
}

void VLDDupArray::arrayXOffsetTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupAcross))
        values->setArrayXOffset(*length);
    syncDupArraySheet();
}

void VLDDupArray::arrayYOffsetTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupDown))
        values->setArrayYOffset(*length);
    syncDupArraySheet();
}

void VLDDupArray::polarCopiesTextFieldAction(std::string_view entry) {
    if (const std::optional<std::int64_t> count = typedCount(entry))
        values->setPolarCopies(*count);
    syncDupArraySheet();
}

// A radius has no direction, so it is converted with the axis-free length.
void VLDDupArray::polarRadiusTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupAlong))
        values->setPolarRadius(*length);
    syncDupArraySheet();
}

void VLDDupArray::polarStartAngleTextFieldAction(std::string_view entry) {
    if (const std::optional<double> degrees = typedDegrees(entry))
        values->setPolarStartDegrees(*degrees);
    syncDupArraySheet();
}

void VLDDupArray::polarStepAngleTextFieldAction(std::string_view entry) {
    if (const std::optional<double> degrees = typedDegrees(entry))
        values->setPolarStepDegrees(*degrees);
    syncDupArraySheet();
}

// The number is stored as typed, whether the centre is relative or not; the scale's origin is
// added later, in performPolarDup.
void VLDDupArray::polarXCenterTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupAcross))
        values->setPolarXCenter(*length);
    syncDupArraySheet();
}

void VLDDupArray::polarYCenterTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupDown))
        values->setPolarYCenter(*length);
    syncDupArraySheet();
}

void VLDDupArray::polarSpinCheckboxAction(bool on) {
    values->setPolarSpin(on);
    syncDupArraySheet();
}

void VLDDupArray::polarRelativeCheckboxAction(bool on) {
    values->setPolarRelative(on);
    syncDupArraySheet();
}

// A typed 0 is stored and then raised to 2 by the sync, while a typed 1 stays.
void VLDDupArray::linearCopiesTextFieldAction(std::string_view entry) {
    if (const std::optional<std::int64_t> count = typedCount(entry))
        values->setLinearCopies(*count);
    syncDupArraySheet();
}

void VLDDupArray::linearXOffsetTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupAcross))
        values->setLinearXOffset(*length);
    syncDupArraySheet();
}

void VLDDupArray::linearYOffsetTextFieldAction(std::string_view entry) {
    if (const std::optional<double> length = typedLength(entry, kDupDown))
        values->setLinearYOffset(*length);
    syncDupArraySheet();
}

// The percent format parses the text itself, so the digit test is the one check made here. A
// fraction too close to zero is dealt with when the duplication runs.
void VLDDupArray::linearScaleTextFieldAction(std::string_view entry) {
    if (entryHasDigit(entry)) {
        const double ratio = document.displayDetails()->percentFormat().ratioWithValue(entry);
        values->setLinearScaleFraction(ratio);
    }
    syncDupArraySheet();
}

void VLDDupArray::linearRotationTextFieldAction(std::string_view entry) {
    if (const std::optional<double> degrees = typedDegrees(entry))
        values->setLinearRotationDegrees(*degrees);
    syncDupArraySheet();
}

// The choice is stored as given; the sync decides how an unknown one is shown and whether the
// layer popup is usable.
void VLDDupArray::layersDupButtonAction(std::int32_t choice) {
    values->setDupToLayers(choice);
    syncDupArraySheet();
}

// The layer is remembered by name instead of index, so the choice follows it when layers are
// reordered. An index outside the list, such as -1, changes nothing.
void VLDDupArray::layerDupPopupAction(std::int64_t index) {
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    if (index >= 0 && static_cast<std::size_t>(index) < layers.size())
        values->setDupToSelectedLayerName(layers[static_cast<std::size_t>(index)]->layerName());
    syncDupArraySheet();
}

void VLDDupArray::saveWithDrawingAction(bool on) {
    values->setSaveWithDrawing(on);
    syncDupArraySheet();
}

// ---- Duplicating

bool VLDDupArray::withinGraphicsLimit(std::uint64_t copies) const {
    // Dividing the limit avoids an overflow in copies times selection. With a limit of 10,000 and
    // 3 graphics selected, 3,333 copies pass and 3,334 do not. An empty selection returns early,
    // which also keeps the divisor above zero.
    const std::uint64_t selected = view.selectedGraphics().size();
    if (selected == 0 || copies <= VLDDupArrayValues::kMostGraphicsPerDuplication / selected)
        return true;
    // Without hooks the duplication is still refused, just without a message.
    if (hooks)
        hooks->showMessage(
            localizedAppString("One duplication makes at most 10,000 graphics; use fewer copies."));
    return false;
}

bool VLDDupArray::performArrayDup() {
    const VLDDupArrayValues& v = *values;
    // Repeat arrives here without a sync, so settings with both directions off have not been
    // corrected and must be turned away.
    if (!v.arrayXDuplicate() && !v.arrayYDuplicate())
        return false;
    // A direction that is off counts as one row or column with no offset. The floor of 1 keeps a
    // zero count from making the product zero, which would wrap to an enormous number when 1 is
    // subtracted.
    const std::uint64_t xCopies = v.arrayXDuplicate() ? std::max<std::uint64_t>(v.arrayXCopies(), 1) : 1;
    const std::uint64_t yCopies = v.arrayYDuplicate() ? std::max<std::uint64_t>(v.arrayYCopies(), 1) : 1;
    // One place in the grid is the selection itself: 3 by 4 gives 12 places and 11 copies.
    if (!withinGraphicsLimit(xCopies * yCopies - 1))
        return false;
    DuplicateCommands(view).performArrayDup(asDupCount(xCopies), v.arrayXDuplicate() ? v.arrayXOffset() : 0,
                                            asDupCount(yCopies), v.arrayYDuplicate() ? v.arrayYOffset() : 0);
    return true;
}

bool VLDDupArray::performPolarDup() {
    const VLDDupArrayValues& v = *values;
    if (!withinGraphicsLimit(v.polarCopies()))
        return false;
    platform::Point center{v.polarXCenter(), v.polarYCenter()};
    // An absolute centre is typed from the origin of the layer's scale, so the origin is added:
    // (10, 20) with an origin of (100, 50) becomes (110, 70). A relative centre is passed on as it
    // is.
    if (!v.polarRelative())
        if (const VLDLayer* layer = focusLayer(); layer && layer->layerScale())
            center = center + layer->layerScale()->origin();
    DuplicateCommands(view).performPolarDup(asDupCount(v.polarCopies()), v.polarRadius(),
                                            v.polarStartDegrees(), v.polarStepDegrees(), center,
                                            v.polarRelative(), v.polarSpin());
    return true;
}

bool VLDDupArray::performLinearDup() {
    const VLDDupArrayValues& v = *values;
    if (!withinGraphicsLimit(v.linearCopies()))
        return false;
    double scale = v.linearScaleFraction();
    // A fraction near zero means no scaling. This must come before the hold, which would lift a
    // zero to e^-60 for ten copies instead of leaving the size alone.
    if (std::abs(scale) < VLDDupArrayValues::kSmallestScaleFraction)
        scale = 1;
    DuplicateCommands(view).performLinearDup(asDupCount(v.linearCopies()), v.linearXOffset(),
                                             v.linearYOffset(), heldDupScaleFraction(scale, v.linearCopies()),
                                             v.linearRotationDegrees());
    return true;
}

// Each target layer receives one copy of the selection, so the number of targets is what the
// graphics limit is tested with.
bool VLDDupArray::performLayersDup() {
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    if (layers.size() <= 1)
        return false;
    std::vector<Ref<VLDLayer>> targets;
    switch (values->dupToLayers()) {
    case VLDDupArrayValues::kToAllLayers:
        // The active layer is left out of the targets here.
        std::copy_if(layers.begin(), layers.end(), std::back_inserter(targets),
                     [this](const Ref<VLDLayer>& l) { return l.get() != document.activeLayer(); });
        break;
    case VLDDupArrayValues::kToOnLayers:
        std::copy_if(layers.begin(), layers.end(), std::back_inserter(targets),
                     [](const Ref<VLDLayer>& l) { return l->layerIsOn(); });
        break;
    default: {
        // Repeat runs without a showing: the popup's choice is worked out as a showing would.
        if (sheet.layerItems.size() != layers.size())
            syncLayersDupArraySheet();
        const std::int64_t index = sheet.layerSelected;
        // The selected index is -1 when no layer could be chosen, and then no target is added.
        if (index >= 0 && static_cast<std::size_t>(index) < layers.size())
            targets.push_back(layers[static_cast<std::size_t>(index)]);
        break;
    }
    }
    // Answering false for an empty target list keeps a duplication that did nothing from being
    // recorded for Repeat.
    if (targets.empty() || !withinGraphicsLimit(targets.size()))
        return false;
    DuplicateCommands(view).performLayerDupToLayers(targets);
    return true;
}

// The answer tells duplicateDuplicateAction whether there is anything to hand to Repeat.
bool VLDDupArray::performTab(std::int64_t tab) {
    switch (tab) {
    case VLDDupArrayValues::kTabArray:
        return performArrayDup();
    case VLDDupArrayValues::kTabPolar:
        return performPolarDup();
    case VLDDupArrayValues::kTabLayers:
        return performLayersDup();
    case VLDDupArrayValues::kTabLinear:
        return performLinearDup();
    case VLDDupArrayValues::kTabManage:
        platform::Sound::beep();
        return false;
    default:
        return false;
    }
}

void VLDDupArray::duplicateDuplicateAction() {
    // Cleared before the attempt, so a refused or failed duplication leaves nothing to repeat, not
    // even the one before it.
    if (hooks)
        hooks->clearLastDuplicate();
    const std::int64_t tab = sheet.tab;
    if (!performTab(tab))
        return;
    // Repeat gets a copy, so later edits in the sheet do not change what it will perform.
    const Ref<VLDDupArrayValues> last = values->copy();
    last->setDupArrayTab(tab);
    if (hooks)
        hooks->didDuplicate(*last, tabLabel(tab));
}

// The perform methods read the member settings, so the given ones are swapped in for the run. They
// are copied because working out the layer choice can write a layer name into them. The hook is
// not told of the run, so the recorded duplication stays as it was.
void VLDDupArray::performWithDupArrayValues(const VLDDupArrayValues& given) {
    const Ref<VLDDupArrayValues> own = values;
    const SheetState shown = sheet;
    values = given.copy();
    // An empty list differs in length from the document's layers, which makes performLayersDup
    // work out its target from the given settings rather than from the sheet's last selection.
    sheet.layerItems.clear();
    performTab(values->dupArrayTab());
    // Both go back together; the sheet state may have been rebuilt from the swapped settings.
    values = own;
    sheet = shown;
}

// ---- Kept settings

PlistValue VLDDupArray::storedSettings() const {
    // The settings are shared with the document, so the tab is swapped just long enough to write
    // the list and then put back. Saving from the management tab after using the polar tab
    // therefore stores polar.
    const std::int64_t tab = values->dupArrayTab();
    values->setDupArrayTab(lastNonManageTab);
    PlistValue list = values->propertyListRepresentation();
    values->setDupArrayTab(tab);
    return list;
}

std::optional<std::string> VLDDupArray::saveToFile(const std::string& path) {
    Ref<const platform::ErrorInfo> error;
    // Written as XML whatever extension the path has.
    if (platform::PropertyListSerialization::writeFile(path, storedSettings(),
                                                       platform::PropertyListFormat::xml, &error))
        return std::nullopt;
    return localizedAppString("The duplicate array settings could not be saved.");
}

std::optional<std::string> VLDDupArray::readFromFile(const std::string& path) {
    // The refusal test comes first, so a bad file leaves the current settings untouched.
    if (std::optional<std::string> refusal = settingsFileRefusal(path))
        return refusal;
    PlistValue list;
    // The file is read a second time and may have changed since the test, so the result is checked
    // again.
    if (!platform::PropertyListSerialization::readFile(path, &list, nullptr, nullptr) || !list.isDictionary())
        return localizedAppString("The file does not hold duplicate array settings.");
    values->loadPropertyListRepresentation(list);
    // The sheet's tab must be set before the sync, which writes it back into the settings. If the
    // file names the management tab or an unknown one, the tab now shown is kept.
    const std::int64_t tab = values->dupArrayTab();
    if (tab >= VLDDupArrayValues::kTabArray && tab < VLDDupArrayValues::kTabManage)
        sheet.tab = tab;
    syncDupArraySheet();
    return std::nullopt;
}

// One list goes both to the stored user defaults and to the shared defaults in memory, so the two
// agree without a restart.
void VLDDupArray::setAsDefault() {
    const PlistValue list = storedSettings();
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject(list, kDupArrayDefaultsKey);
    defaults.synchronize();
    VLDDupArrayValues::sharedDefaults().loadPropertyListRepresentation(list);
}

// Removing the key drops the stored defaults, and the shared defaults and this drawing then both
// take the factory values.
void VLDDupArray::restoreFactoryDefaults() {
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kDupArrayDefaultsKey);
    const Ref<VLDDupArrayValues> factory = VLDDupArrayValues::initDefaultDefault();
    VLDDupArrayValues::sharedDefaults().takeValuesFrom(*factory);
    // Values are taken into the existing object instead of replacing it, because the document
    // holds the same one.
    values->takeValuesFrom(*factory);
    const std::int64_t tab = values->dupArrayTab();
    if (tab >= VLDDupArrayValues::kTabArray && tab < VLDDupArrayValues::kTabManage)
        sheet.tab = tab;
    syncDupArraySheet();
}
