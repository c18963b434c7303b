/*
 * Maintains the stored burst shapes and the menu that chooses among them, and turns a menu choice
 * into a change of the gradient shown. The shapes live in a list reached through the attribute
 * panel hooks, so the list must be fetched anew and may be absent. A menu position and a list
 * index differ by kFirstStoredBurstIndex, and which stored shape is current is not remembered but
 * found by comparing paths with the gradient's own. Code that adds, removes or renames a shape
 * marks the menu stale and records the list as well.
 */
#include "panels/VLDGradientFillPanel.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezPolar.h"
#include "geometry/VLDBezWelding.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDBurstShapeView.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <fmt/format.h>

using platform::Ref;

namespace {

// The fixed burst types after "No Burst", in menu order.
constexpr std::int32_t kFixedBurstTypes[] = {kGradientRectBurst, kGradientOvalBurst,
                                             kGradientRoundedRectBurst};
constexpr std::string_view kBurstUndoName = "Change Burst Shape";

// Null for an index past the end and for a stored graphic that is not a VLDBezier; callers pass
// that null on to burstPathOfStoredShape, which accepts it.
const VLDBezier* storedPath(const std::vector<Ref<VLDGraphic>>& shapes, std::size_t index) {
    return index < shapes.size() ? dynamic_cast<const VLDBezier*>(shapes[index].get()) : nullptr;
}

// The burst path choosing a stored shape gives. Compared in this form, because a shape read back from the
// panel states may have rebuilt its outline at its drawn size (the parametric shapes do).
Ref<platform::BezierPath> burstPathOfStoredShape(const VLDBezier* path) {
    const Ref<platform::BezierPath> drawn = path ? path->bezPathForDrawing() : nullptr;
    // Normalising a copy keeps the stored graphic's own drawing path out of the operation.
    return drawn ? normalizeAndCenter(drawn->copy()) : nullptr;
}

// The menu title of stored shape index: its name, else its kind and number.
std::string storedShapeTitle(const VLDGraphic& shape, std::size_t index) {
    if (const std::optional<std::string>& name = shape.nameGraphic(); name && !name->empty())
        return *name;
    // The number is the zero-based list position padded to four digits, so the third shape, when
    // unnamed, ends in "0002". It moves down by one when an earlier shape is removed.
    return fmt::format("{} {:04d}", shape.graphicTypeNameForMenu(), index);
}

} // namespace

// The pointer is to the live list, not a copy: erasing or appending through it changes what later
// calls see.
std::vector<Ref<VLDGraphic>>* VLDGradientFillPanel::storedBurstShapes() {
    VLDAttributePanelHooks* hooks = attributePanelHooks();
    return hooks ? hooks->referenceGraphics() : nullptr;
}

void VLDGradientFillPanel::recordBurstShapes() {
    VLDAttributePanelHooks* hooks = attributePanelHooks();
    const std::vector<Ref<VLDGraphic>>* shapes = storedBurstShapes();
    if (!hooks || !shapes)
        return;
    // List order is kept, since menu positions follow from it. An empty list is recorded too,
    // which is how removing the last shape takes effect.
    platform::PlistArray lists;
    for (const Ref<VLDGraphic>& shape : *shapes)
        lists.push_back(shape->propertyListRepresentation());
    hooks->recordReferenceGraphics(lists);
}

// With three stored shapes, a path equal to the second gives 4 + 1 = 5, and an unmatched or
// missing path gives 4 + 3 - 1 = 6. If two shapes have equal paths, the first is reported.
std::int64_t VLDGradientFillPanel::burstSelectedIndexWithGradient(const VLDGradientFill& gradient) const {
    const std::vector<Ref<VLDGraphic>>* shapes = storedBurstShapes();
    const std::size_t n = shapes ? shapes->size() : 0;
    if (n == 0)
        return kFirstStoredBurstIndex - 1;
    if (const Ref<const platform::BezierPath>& burst = gradient.burstPath())
        for (std::size_t j = 0; j < n; ++j)
            if (const Ref<platform::BezierPath> shape = burstPathOfStoredShape(storedPath(*shapes, j));
                shape && isEqualToPath(*shape, *burst))
                return kFirstStoredBurstIndex + static_cast<std::int64_t>(j);
    return kFirstStoredBurstIndex + static_cast<std::int64_t>(n) - 1;
}

void VLDGradientFillPanel::loadBurstNamePopupWithGradientFill(const VLDGradientFill& gradient,
                                                              VLDGradientFillPanelState& shown) {
    // Stays 0, "No Burst", for a type that is neither one of the fixed bursts nor kGradientBurst.
    std::int64_t selected = 0;
    const std::int32_t type = gradient.gradientFillType();
    for (std::size_t i = 0; i < std::size(kFixedBurstTypes); ++i)
        if (type == kFixedBurstTypes[i])
            selected = static_cast<std::int64_t>(i) + 1;
    if (type == kGradientBurst)
        selected = burstSelectedIndexWithGradient(gradient);
    const std::vector<Ref<VLDGraphic>>* shapes = storedBurstShapes();
    const std::size_t n = shapes ? shapes->size() : 0;
    // Rename follows the last stored shape and Remove follows Rename. With two shapes they are at
    // 6 and 7 in a menu of 8 items; with none they are at 4 and 5, and the hint at 6 makes 7
    // items. The size test below notices only a changed count, so a new name needs
    // invalidateBurstNamePopup().
    const std::size_t rename = static_cast<std::size_t>(kFirstStoredBurstIndex) + n;
    // A list changed behind the menu's back rebuilds it too.
    if (!burstMenuValid || burstMenuItems.size() != rename + (n == 0 ? 3 : 2)) {
        std::vector<VLDGradientFillPanelState::Item> menu;
        menu.push_back({localizedAppString("No Burst"), true, false, nullptr});
        for (const std::int32_t fixed : kFixedBurstTypes)
            menu.push_back({gradientTypeName(fixed, true).value_or(std::string()), true, false, nullptr});
        for (std::size_t j = 0; j < n; ++j)
            menu.push_back({storedShapeTitle(*(*shapes)[j], j), true, false, nullptr});
        menu.push_back({localizedAppString("Rename"), true, false, nullptr});
        menu.push_back({localizedAppString("Remove"), true, false, nullptr});
        // The hint comes last, so it shifts no other position, and it is disabled because it is
        // only text.
        if (n == 0)
            menu.push_back({localizedAppString(kBurstHint), false, false, nullptr});
        burstMenuItems = std::move(menu);
        burstMenuValid = true;
    }
    // Rename and Remove act on a stored shape, so only while one is selected.
    const bool storedSelected = selected >= kFirstStoredBurstIndex;
    // Set on every call, outside the rebuild, because the selection can change while the cached
    // items stay valid.
    burstMenuItems[rename].enabled = storedSelected;
    burstMenuItems[rename + 1].enabled = storedSelected;
    shown.burstMenu = burstMenuItems;
    shown.burstSelection = selected;
}

// Positions are decoded against the list's present size, in the order
// loadBurstNamePopupWithGradientFill lays them out. Branches that assign changed reach the shared
// apply at the end; the others return with the gradient untouched.
void VLDGradientFillPanel::burstNameAction(std::int64_t k) {
    std::vector<Ref<VLDGraphic>>* shapes = storedBurstShapes();
    const auto n = static_cast<std::int64_t>(shapes ? shapes->size() : 0);
    if (k < 0)
        return;
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const auto convertTo = [&](std::int32_t type) {
        return VLDMutableGradientFill::withGradientFill(*target, type);
    };
    Ref<VLDMutableGradientFill> changed;
    if (k == 0) {
        changed = convertTo(kGradientSpot);
    } else if (k < kFirstStoredBurstIndex) {
        // Position 0 is "No Burst", so positions 1 to 3 map to array entries 0 to 2.
        changed = convertTo(kFixedBurstTypes[k - 1]);
    } else if (k < kFirstStoredBurstIndex + n) {
        const Ref<platform::BezierPath> shape =
            burstPathOfStoredShape(storedPath(*shapes, static_cast<std::size_t>(k - kFirstStoredBurstIndex)));
        if (!shape)
            return;
        // The type is converted first and the path set on the result, so the gradient carries the
        // same normalised form that burstSelectedIndexWithGradient later compares.
        changed = convertTo(kGradientBurst);
        changed->setBurstPath(shape);
    } else if (k == kFirstStoredBurstIndex + n) {
        // Only opens the name sheet; the gradient is not changed here, and the renaming happens in
        // the callback once a name arrives.
        burstNameInput().runBurstNameInputForController(
            this, [this](const std::string& name) { renameBurstAction(name); },
            localizedAppString(kRenameBurstPrompt), std::string());
        return;
    } else if (k == kFirstStoredBurstIndex + n + 1) {
        // The shape to remove is the one matching the gradient shown. With an empty list the index
        // is 3, so s becomes -1 and the range test stops it.
        const std::int64_t s = burstSelectedIndexWithGradient(*target) - kFirstStoredBurstIndex;
        // With nothing stored there is nothing to remove.
        if (s < 0 || s >= n)
            return;
        shapes->erase(shapes->begin() + s);
        invalidateBurstNamePopup();
        // Kept at once, so a quit does not bring the shape back.
        recordBurstShapes();
        // The removed shape can no longer be matched in the list, so the gradient moves to a fixed
        // burst type.
        changed = convertTo(kGradientRectBurst);
    } else {
        // Reached by the hint's position and anything beyond it.
        return;
    }
    applyGradientFill(VLDGradientFill::withGradientFill(*changed));
    // Comes after the apply, which is what registers the undo step to be named.
    nameUndoStep(kBurstUndoName);
}

void VLDGradientFillPanel::renameBurstAction(const std::string& name) {
    if (name.empty()) {
        platform::Sound::beep();
        return;
    }
    std::vector<Ref<VLDGraphic>>* shapes = storedBurstShapes();
    const auto n = static_cast<std::int64_t>(shapes ? shapes->size() : 0);
    // Looked up when the name arrives, not when the sheet opened, so the shape renamed is the one
    // matching the gradient shown at that moment.
    const std::int64_t s = burstSelectedIndexWithGradient(*gradientPanelTarget()) - kFirstStoredBurstIndex;
    if (s < 0 || s >= n)
        return;
    (*shapes)[static_cast<std::size_t>(s)]->setNameGraphic(name);
    invalidateBurstNamePopup();
    // Kept at once, so the next run lists the new name.
    recordBurstShapes();
    syncPanel();
}

// Takes only a VLDBezier that has a path, and does nothing while no list is available. The dropped
// graphic itself is changed and stored, not a copy, so the caller must not go on using it as an
// independent drawing object.
void VLDGradientFillPanel::addBurstShape(const Ref<VLDGraphic>& graphic) {
    std::vector<Ref<VLDGraphic>>* shapes = storedBurstShapes();
    auto* path = dynamic_cast<VLDBezier*>(graphic.get());
    if (!shapes || !path || !path->bezPath())
        return;
    path->setBezPath(normalizeAndCenter(path->bezPath()->copy()));
    shapes->push_back(graphic);
    invalidateBurstNamePopup();
    queueSyncPanel();
    recordBurstShapes();
}

// The sheet is made on first use and kept for the panel's life, so later renames reuse it.
VLDBurstNameInput& VLDGradientFillPanel::burstNameInput() {
    if (!renameSheet)
        renameSheet = platform::make<VLDBurstNameInput>();
    return *renameSheet;
}

platform::View* VLDGradientFillPanel::dragTargetView() const {
    return tabIndex == 1 ? burstView.get() : nullptr;
}
