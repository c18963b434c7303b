/*
 * Keeps track of which family of a hatch the panel inspects, edits that family or the whole hatch,
 * and fills the panel state that shows it. A control's action builds a new hatch from the target,
 * records the inspected index for it, passes it to applyHatch and then names the undo step. The
 * indexes live in one store shared by the whole process, not in the hatch, so each newly built
 * hatch needs its own record. On a refresh syncFamilies has to run before syncPathTab and
 * syncLineTab, because both use the index it leaves in the state.
 */
#include "panels/VLDHatchPanel.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "attributes/VLDHatchPath.h"
#include "canvas/VLDDocumentView.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDRecentValueIndexes.h"

#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <numbers>
#include <optional>

using platform::PlistValue;
using platform::Ref;

namespace {

// The pairs tie a hatch to the index inspected in it. lastFound is the answer for a hatch that has
// no pair, and it moves only when a lookup succeeds, not when a pair is recorded.
struct InspectedLines {
    VLDRecentValueIndexes<VLDHatch, std::size_t> pairs{VLDHatchPanel::kInspectedHatchLineLimit};
    std::size_t lastFound = 0;
};

// The function-local static is built on first use and is shared by every caller, so the indexes
// outlast a single panel action.
InspectedLines& inspectedLines() {
    static InspectedLines lines;
    return lines;
}

constexpr std::string_view kScopeLineName = "Line";
constexpr std::string_view kScopeHatchName = "Hatch";

double radiansFromDegrees(double degrees) {
    return degrees * std::numbers::pi / 180;
}

} // namespace

// ---- The inspected family

std::size_t VLDHatchPanel::inspectedHatchLineIndex(const VLDHatch* hatch) {
    // The result is not checked against the hatch's family count. After a hatch was found with
    // index 2, an unrecorded hatch with two families also gets 2, so callers have to test the
    // range themselves.
    InspectedLines& lines = inspectedLines();
    if (const std::optional<std::size_t> index = lines.pairs.find(hatch))
        lines.lastFound = *index;
    return lines.lastFound;
}

// A null hatch is ignored, which lets inspectingPathHatch pass on a missing target without a test
// of its own.
void VLDHatchPanel::setInspectedHatchLineIndex(std::size_t index, const Ref<const VLDHatch>& hatch) {
    if (hatch)
        inspectedLines().pairs.record(index, hatch);
}

bool VLDHatchPanel::hatchWalkFailedForLine(std::size_t index, const VLDHatch& hatch) {
    return hatchWalkFailureListed(hatch, index);
}

// Falls back to the first family when the remembered index is past the end: index 2 in a hatch of
// two families gives 0. It also gives 0 with no target or no families, so the result is a valid
// subscript only when there is at least one family.
std::size_t VLDHatchPanel::inspectedFamily() const {
    const Ref<const VLDHatch> hatch = hatchPanelTarget();
    const std::size_t count = hatch ? hatch->pathsHatch().size() : 0;
    const std::size_t index = inspectedHatchLineIndex(hatch.get());
    return index < count ? index : 0;
}

// An index outside the families, negative ones included, selects family 0 instead of being
// refused. Only the record and the display change here; the hatch stays as it is and no undo step
// is named.
void VLDHatchPanel::inspectingPathHatch(std::int64_t index) {
    if (holdoffSync())
        return;
    const Ref<const VLDHatch> hatch = hatchPanelTarget();
    const auto count = static_cast<std::int64_t>(hatch ? hatch->pathsHatch().size() : 0);
    setInspectedHatchLineIndex(index >= 0 && index < count ? static_cast<std::size_t>(index) : 0, hatch);
    syncPanel();
}

// Wraps round at both ends before handing over to inspectingPathHatch, which would turn either
// overshoot into 0. With three families, -1 becomes 2 and 3 becomes 0.
void VLDHatchPanel::pathStepperHatchAction(std::int64_t index) {
    const Ref<const VLDHatch> hatch = hatchPanelTarget();
    const auto count = static_cast<std::int64_t>(hatch ? hatch->pathsHatch().size() : 0);
    if (count == 0)
        return;
    inspectingPathHatch(index < 0 ? count - 1 : index >= count ? 0 : index);
}

// Titles count from 1 while tags count from 0, so the second of three families reads "Path 2 Of 3"
// before localisation and carries tag 1. Without families the menu still gets one item, so the
// pop-up has something to show.
VLDHatchMenu VLDHatchPanel::buildPathHatchPopupWithHatchPaths(std::size_t families) {
    VLDHatchMenu menu;
    using Kind = VLDHatchMenuItem::Kind;
    if (families == 0) {
        menu.items.push_back({Kind::family, localizedAppString("Not Applicable"), 0, true, nullptr});
        return menu;
    }
    const std::string path = localizedAppString("Path");
    const std::string of = localizedAppString("Of");
    for (std::size_t i = 0; i < families; ++i)
        menu.items.push_back({Kind::family,
                              path + " " + std::to_string(i + 1) + " " + of + " " + std::to_string(families),
                              static_cast<std::int64_t>(i), true, nullptr});
    return menu;
}

// ---- Scope

std::string VLDHatchPanel::applyHatchScopeName(std::int32_t scope, bool localize) {
    const std::string_view name = scope == kScopeHatch ? kScopeHatchName : kScopeLineName;
    return localize ? localizedAppString(name) : std::string(name);
}

// The inverse of applyHatchScopeName. The localize flag must be the one the name was made with,
// because a title that does not match the hatch name exactly is read as the line scope.
std::int32_t VLDHatchPanel::applyHatchScopeFromString(std::string_view name, bool localize) {
    return name == applyHatchScopeName(kScopeHatch, localize) ? kScopeHatch : kScopeLine;
}

void VLDHatchPanel::applyHatchScopePopupAction(std::string_view title) {
    hatchApplyScope = applyHatchScopeFromString(title, true);
    queueSyncPanel();
}

// ---- Changing one family

bool VLDHatchPanel::changeInspectedFamily(const std::function<void(VLDMutableHatchPath&)>& change) {
    const Ref<const VLDHatch> target = hatchPanelTarget();
    if (!target)
        return false;
    const std::size_t index = inspectedHatchLineIndex(target.get());
    // This copies the list, so replacing one entry below does not alter the target's own list; the
    // other entries are carried over as they are.
    VLDHatch::Families families = target->pathsHatch();
    if (index >= families.size())
        return false;
    const Ref<VLDMutableHatchPath> family = VLDMutableHatchPath::withHatchPath(*families[index]);
    change(*family);
    families[index] = VLDHatchPath::withHatchPath(*family);
    const Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*target);
    copy->setPathsHatch(std::move(families));
    const Ref<const VLDHatch> changed = VLDHatch::withHatch(*copy);
    // Recorded before applyHatch, so that a lookup made while the new hatch is being applied
    // already finds the right family.
    setInspectedHatchLineIndex(index, changed);
    applyHatch(changed);
    return true;
}

// Shared last step of adding, duplicating and removing. The target is dereferenced unchecked, so
// callers must have made sure there is one, and inspect must be an index into the new list, not
// the old one.
void VLDHatchPanel::applyFamilies(VLDHatch::Families families, std::size_t inspect,
                                  std::string_view undoName) {
    const Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*hatchPanelTarget());
    copy->setPathsHatch(std::move(families));
    const Ref<const VLDHatch> changed = VLDHatch::withHatch(*copy);
    setInspectedHatchLineIndex(inspect, changed);
    applyHatch(changed);
    nameUndo(undoName, false);
}

void VLDHatchPanel::xSeedPathAction(double value) {
    // The field's value is in the panel's units and is converted before it is stored. The finite
    // test comes after the conversion, so it also stops a conversion that overflows or yields NaN.
    const double points = scaleFromTargetUnits(value);
    if (holdoffSync() || !std::isfinite(points))
        return;
    if (changeInspectedFamily([points](VLDMutableHatchPath& f) {
            // The setter takes both coordinates, so y is read back from the family to keep it
            // while x changes.
            f.setSeedVectorHatchPath({points, f.seedVectorHatchPath().y});
        }))
        nameUndo("X Seed Hatch Change", false);
}

void VLDHatchPanel::ySeedPathAction(double value) {
    const double points = scaleFromTargetUnits(value);
    if (holdoffSync() || !std::isfinite(points))
        return;
    if (changeInspectedFamily([points](VLDMutableHatchPath& f) {
            f.setSeedVectorHatchPath({f.seedVectorHatchPath().x, points});
        }))
        nameUndo("Y Seed Hatch Change", false);
}

void VLDHatchPanel::xOffsetPathAction(double value) {
    const double points = scaleFromTargetUnits(value);
    if (holdoffSync() || !std::isfinite(points))
        return;
    if (changeInspectedFamily([points](VLDMutableHatchPath& f) {
            f.setOffsetVectorHatchPath({points, f.offsetVectorHatchPath().y});
        }))
        nameUndo("X Offset Hatch Change", false);
}

void VLDHatchPanel::yOffsetPathAction(double value) {
    const double points = scaleFromTargetUnits(value);
    if (holdoffSync() || !std::isfinite(points))
        return;
    if (changeInspectedFamily([points](VLDMutableHatchPath& f) {
            f.setOffsetVectorHatchPath({f.offsetVectorHatchPath().x, points});
        }))
        nameUndo("Y Offset Hatch Change", false);
}

void VLDHatchPanel::anglePathHatchAction(double angle) {
    // The entered angle passes through two conversions: from the panel's angle format to degrees,
    // then to the radians the family stores. An entry that means 90 degrees is stored as about
    // 1.571. syncPathTab goes the opposite way.
    const double degrees = fineScale()->angleFormat()->degreesFromScaledAngle(angle);
    if (holdoffSync() || !std::isfinite(degrees))
        return;
    if (changeInspectedFamily(
            [degrees](VLDMutableHatchPath& f) { f.setAngleHatchPath(radiansFromDegrees(degrees)); }))
        nameUndo("Angle Path Hatch Change", false);
}

// Gives the inspected family the shared default dash pattern; the family and the rest of its
// settings stay in the hatch.
void VLDHatchPanel::noneHatchAction() {
    if (holdoffSync())
        return;
    if (changeInspectedFamily([](VLDMutableHatchPath& f) {
            f.setDashPatternHatchPath(VLDDashPattern::sharedDefaultDefault());
        }))
        nameUndo("Hatch Dash Off", false);
}

// ---- Colour, width and cap, by scope

void VLDHatchPanel::applyToScope(const std::function<void(VLDMutableHatchPath&)>& line, const PlistValue& all,
                                 const HatchParameter& parameter) {
    if (hatchApplyScope == kScopeHatch) {
        applyGraphicHatchParameter(all, parameter);
        return;
    }
    changeInspectedFamily(line);
}

void VLDHatchPanel::lineHatchColorWellAction(const Ref<const platform::Color>& color) {
    if (holdoffSync() || !color)
        return;
    // The lambda can hold color by reference because changeInspectedFamily runs the change before
    // it returns.
    applyToScope([&color](VLDMutableHatchPath& f) { f.setColorHatchPath(color); },
                 PlistValue::array({colorToPropertyList(color.get())}),
                 {[](const VLDHatch& h) { return PlistValue::array(h.lineColorsHatch()); },
                  [](VLDMutableHatch& h, const PlistValue& v) { h.setLineColorsHatch(*v.asArray()); }});
    nameUndo("Color Hatch Path Change", false);
    // Posted after the change has gone through, with the inspected document as the sender, so that
    // observers can tell which document it concerns.
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       inspectingDocument());
}

void VLDHatchPanel::lineWidthHatchAction(double value) {
    // The sign is dropped, so an entry of -2 gives the same width as 2; zero is accepted.
    const double width = std::fabs(scaleFromTargetUnits(value));
    if (holdoffSync() || !std::isfinite(width))
        return;
    applyToScope([width](VLDMutableHatchPath& f) { f.setLinewidthHatchPath(width); },
                 PlistValue::array({PlistValue::real(width)}),
                 {[](const VLDHatch& h) { return PlistValue::array(h.widthsHatch()); },
                  [](VLDMutableHatch& h, const PlistValue& v) { h.setWidthsHatch(*v.asArray()); }});
    nameUndo("Linewidth Hatch Change", false);
}

void VLDHatchPanel::lineCapHatchPopupAction(std::string_view title) {
    if (holdoffSync() || title.empty())
        return;
    // The line scope stores this numeric style, while the hatch scope is handed the title itself,
    // so both forms have to come from the same title.
    const unsigned cap = VLDGraphicStyle::lineCapFromString(title, true);
    applyToScope([cap](VLDMutableHatchPath& f) { f.setLineCapStyleHatchPath(cap); },
                 PlistValue::array({PlistValue::string(title)}),
                 {[](const VLDHatch& h) { return PlistValue::array(h.capStylesHatch()); },
                  [](VLDMutableHatch& h, const PlistValue& v) { h.setCapStylesHatch(*v.asArray()); }});
    nameUndo("Line Cap Hatch Change", false);
}

// ---- Adding, duplicating, removing

void VLDHatchPanel::addPathHatchAction() {
    const Ref<const VLDHatch> target = hatchPanelTarget();
    if (holdoffSync() || !target)
        return;
    VLDHatch::Families families = target->pathsHatch();
    const std::size_t count = families.size();
    if (inspectedHatchLineIndex(target.get()) >= count || count >= VLDHatch::kMaxFamilies)
        return;
    families.push_back(VLDHatchPath::sharedDefaultDefault());
    applyFamilies(std::move(families), count, "Add Path Hatch");
}

void VLDHatchPanel::duplicatePathHatchAction() {
    const Ref<const VLDHatch> target = hatchPanelTarget();
    if (holdoffSync() || !target)
        return;
    VLDHatch::Families families = target->pathsHatch();
    const std::size_t index = inspectedHatchLineIndex(target.get());
    if (index >= families.size() || families.size() >= VLDHatch::kMaxFamilies)
        return;
    // The copy goes in front of the original, which moves up by one. Duplicating index 1 puts the
    // copy at 1 and leaves the original at 2, which index + 1 keeps inspected.
    families.insert(families.begin() + static_cast<std::ptrdiff_t>(index),
                    VLDHatchPath::withHatchPath(*families[index]));
    applyFamilies(std::move(families), index + 1, "Duplicate Path Hatch");
}

void VLDHatchPanel::removePathHatchAction() {
    const Ref<const VLDHatch> target = hatchPanelTarget();
    if (holdoffSync() || !target)
        return;
    VLDHatch::Families families = target->pathsHatch();
    const std::size_t count = families.size();
    const std::size_t index = inspectedHatchLineIndex(target.get());
    // The last remaining family cannot be removed, so a removal never leaves an empty list.
    if (index >= count || count < 2)
        return;
    families.erase(families.begin() + static_cast<std::ptrdiff_t>(index));
    // The same index now holds the family that followed the removed one. If the last was removed,
    // the new last is taken: from three families, removing index 1 inspects 1, and removing index
    // 2 also inspects 1.
    applyFamilies(std::move(families), index < count - 1 ? index : count - 2, "Remove Path Hatch");
}

// ---- Sync of the family controls and tabs 1 and 3

void VLDHatchPanel::syncFamilies(const VLDHatch& hatch) {
    const std::size_t count = hatch.pathsHatch().size();
    const std::size_t index = inspectedFamily();
    // Writes the corrected index back, because the editing methods use the remembered one without
    // a fallback and would otherwise refuse a family that is shown as inspected.
    setInspectedHatchLineIndex(index, Ref<const VLDHatch>::retaining(&hatch));
    state.families = count;
    state.inspectedFamily = index;
    state.familyMenu = buildPathHatchPopupWithHatchPaths(count);
    state.familyMenu.selected = static_cast<std::int64_t>(count == 0 ? 0 : index);
    state.familyMenu.enabled = count > 1;
    state.familyStepperEnabled = count > 1;
    state.notApplicable = localizedAppString("Not Applicable");
}

void VLDHatchPanel::syncPathTab(const VLDHatch& hatch) {
    const VLDHatch::Families& families = hatch.pathsHatch();
    state.familyFieldsEnabled = !families.empty();
    // One family cannot be removed: the button is off rather than doing nothing.
    state.removeFamilyEnabled = families.size() > 1;
    // The same conditions as in addPathHatchAction, so the button is off whenever the action would
    // refuse for the number of families.
    state.addFamilyEnabled = !families.empty() && families.size() < VLDHatch::kMaxFamilies;
    // Cleared before the early return, so a hatch without families does not keep the failure of
    // the one shown before. The number fields do keep their old values then, but are disabled.
    state.walkFailed = false;
    if (families.empty())
        return;
    const VLDHatchPath& family = *families[state.inspectedFamily];
    state.seedX = scaleToTargetUnits(family.seedVectorHatchPath().x);
    state.seedY = scaleToTargetUnits(family.seedVectorHatchPath().y);
    state.offsetX = scaleToTargetUnits(family.offsetVectorHatchPath().x);
    state.offsetY = scaleToTargetUnits(family.offsetVectorHatchPath().y);
    state.familyAngle =
        fineScale()->angleFormat()->scaledAngleWithDegrees(family.angleHatchPath() * 180 / std::numbers::pi);
    state.walkFailed = hatchWalkFailedForLine(state.inspectedFamily, hatch);
}

void VLDHatchPanel::syncLineTab(const VLDHatch& hatch) {
    const VLDHatch::Families& families = hatch.pathsHatch();
    const std::size_t count = families.size();
    state.scopeEnabled = count >= 2;
    // With fewer than two families the name shown is the line scope, but hatchApplyScope itself is
    // left alone, so the user's choice shows again once there are more.
    state.scopeName = applyHatchScopeName(count < 2 ? kScopeLine : hatchApplyScope, true);
    state.lineEnabled = count > 0;
    state.capEnabled = false;
    if (count == 0) {
        state.lineColor = platform::Color::calibratedWhite(1);
        state.lineColorTooltip.clear();
        state.lineWidth = 0;
        state.capName.clear();
        return;
    }
    const VLDHatchPath& family = *families[state.inspectedFamily];
    // A family without a colour is shown as black; the white above stands for having no family at
    // all.
    state.lineColor = family.colorHatchPath() ? family.colorHatchPath() : platform::Color::calibratedWhite(0);
    state.lineColorTooltip = colorDescription(state.lineColor.get());
    state.lineWidth = scaleToTargetUnits(family.linewidthHatchPath());
    state.capName = VLDGraphicStyle::lineCapName(static_cast<unsigned>(family.lineCapStyleHatchPath()), true)
                        .value_or(std::string());
    // A family counts as dashed only if it has a pattern and that pattern is switched on. With a
    // solid family inspected beside a dashed one, the cap control is off in the line scope but on
    // in the hatch scope, where a single dashed family is enough.
    const auto dashed = [](const Ref<const VLDHatchPath>& f) {
        return f->dashPatternHatchPath() && f->dashPatternHatchPath()->dash();
    };
    // Caps show only on dashed lines.
    if (hatchApplyScope == kScopeLine || count == 1)
        state.capEnabled = dashed(families[state.inspectedFamily]);
    else
        state.capEnabled = std::any_of(families.begin(), families.end(), dashed);
}
