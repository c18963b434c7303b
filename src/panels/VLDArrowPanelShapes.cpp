// The arrows panel's shapes tab: the custom shapes of the start, along and end positions, the custom path
// with its history, the shape views and the transform sheet's two uses.
#include "panels/VLDArrowPanel.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAlongArrowShapeView.h"
#include "panels/VLDArrowShapeView.h"
#include "panels/VLDNamedListFiles.h"
#include "panels/VLDTempArrowShapeView.h"
#include "panels/VLDTransformPanel.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/NumberFormatter.h"
#include "platform/Stepper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

using platform::BezierPath;
using platform::Ref;

namespace {

// The shape views' frame; the custom view's buttons and stepper are placed for this size.
constexpr platform::Rect kShapeViewFrame = {{0, 0}, {150, 120}};
// A new history entry's name: "Shape_" and the count of entries before it, two digits at least.
std::string historyShapeName(std::size_t count) {
    // Seven earlier entries give "Shape_07". The name is a label and not a key: setCustomPath
    // finds entries by their path.
    return fmt::format("Shape_{:02}", count);
}

// The pointer belongs to the arrow, so a caller has to hold its arrow reference while it uses the
// result. The custom tab has no shape on the arrow and gets null.
const VLDArrowShape* shapeOfTab(const VLDArrow& arrow, std::int32_t tab) {
    switch (tab) {
    case VLDArrowPanel::kStartShapeTab:
        return arrow.startArrowShape().get();
    case VLDArrowPanel::kAlongShapeTab:
        return arrow.alongArrowShape().get();
    case VLDArrowPanel::kEndShapeTab:
        return arrow.endArrowShape().get();
    default:
        return nullptr;
    }
}

const platform::BezierPath* pathOf(const VLDArrowShape* shape) {
    return shape ? shape->arrowShapePath().get() : nullptr;
}

// A copy of the arrow whose shape at tab (0 start, 1 along, 2 end) is a copy of its shape there, or a new
// one, changed by change.
Ref<VLDMutableArrow> arrowWithChangedAlong(const VLDArrow& shown,
                                           const std::function<void(VLDMutableAlongArrowShape&)>& change) {
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(shown);
    Ref<VLDMutableAlongArrowShape> along =
        shown.alongArrowShape() ? VLDMutableAlongArrowShape::withAlongArrowShape(*shown.alongArrowShape())
                                : platform::make<VLDMutableAlongArrowShape>();
    change(*along);
    copy->setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*along));
    return copy;
}

// A template, since the callbacks are generic lambdas: they receive a VLDMutableAlongArrowShape
// for the along tab and a VLDMutableArrowShape for the ends, so they may call just what both types
// offer. Any tab other than along and start is taken as the end, so callers have to sort out the
// custom tab first.
template <class Change>
Ref<VLDMutableArrow> arrowWithChangedShape(const VLDArrow& shown, std::int32_t tab, Change&& change) {
    if (tab == VLDArrowPanel::kAlongShapeTab)
        return arrowWithChangedAlong(shown, [&change](VLDMutableAlongArrowShape& along) { change(along); });
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(shown);
    const bool start = tab == VLDArrowPanel::kStartShapeTab;
    const Ref<const VLDArrowShape>& old = start ? shown.startArrowShape() : shown.endArrowShape();
    Ref<VLDMutableArrowShape> shape =
        old ? VLDMutableArrowShape::withArrowShape(*old) : platform::make<VLDMutableArrowShape>();
    change(*shape);
    if (start)
        copy->setStartArrowShape(VLDArrowShape::withArrowShape(*shape));
    else
        copy->setEndArrowShape(VLDArrowShape::withArrowShape(*shape));
    return copy;
}

// Each end has a flag on the arrow itself, and syncArrowShapeViewWithArrow shows the end as off
// without it, whatever its shape says. The along position is governed by its shape's own flag, so
// nothing is done for it here.
void switchEndOn(VLDMutableArrow& arrow, std::int32_t tab) {
    if (tab == VLDArrowPanel::kStartShapeTab)
        arrow.setArrowAtFrontEnd(true);
    else if (tab == VLDArrowPanel::kEndShapeTab)
        arrow.setArrowAtBackEnd(true);
}

} // namespace

// ---- Views

platform::View* VLDArrowPanel::dragTargetView() const {
    // A tab whose view shapeView has not built yet gives null as well.
    if (shapeTab < 0 || shapeTab >= static_cast<std::int32_t>(std::size(views)))
        return nullptr;
    return views[shapeTab].get();
}

VLDArrowShapeView& VLDArrowPanel::shapeView(std::int32_t tab) {
    const std::int32_t index = std::clamp(tab, kStartShapeTab, kCustomShapeTab);
    Ref<VLDArrowShapeView>& view = views[index];
    if (!view) {
        if (index == kAlongShapeTab)
            view = platform::make<VLDAlongArrowShapeView>(kShapeViewFrame);
        else if (index == kCustomShapeTab)
            view = platform::make<VLDTempArrowShapeView>(kShapeViewFrame);
        else
            view = platform::make<VLDArrowShapeView>(kShapeViewFrame);
        view->setShapeViewTabViewIndex(index);
        if (auto* temp = dynamic_cast<VLDTempArrowShapeView*>(view.get()))
            temp->setArrowPanel(this, Ref<platform::Stepper>::retaining(&shapeHistoryStepper()));
        else
            view->setArrowPanel(this);
    }
    return *view;
}

platform::Stepper& VLDArrowPanel::shapeHistoryStepper() {
    if (!stepper) {
        stepper = platform::make<platform::Stepper>();
        // The range reaches beyond the history's indices at both ends. From index 0 a click down
        // can then still report -1, and from the last entry a click up can report one past it,
        // which shapeHistoryStepperAction turns into a wrap.
        stepper->setMinValue(-1);
        stepper->setMaxValue(static_cast<double>(kMaxHistoryCustomShapes) + 1);
        stepper->setAutorepeat(false);
        stepper->setAction(
            [this](platform::Stepper& sender) { shapeHistoryStepperAction(sender.doubleValue()); });
    }
    return *stepper;
}

void VLDArrowPanel::redisplayShapeViews() {
    for (const Ref<VLDArrowShapeView>& view : views)
        if (view)
            view->setNeedsDisplay(true);
}

Ref<const BezierPath> VLDArrowPanel::customShapePathWithArrow(const VLDArrow* arrow,
                                                              std::int32_t index) const {
    // The custom path belongs to the panel, so the arrow is not looked at and may be null.
    if (index == kCustomShapeTab)
        return custom;
    const VLDArrowShape* shape = arrow ? shapeOfTab(*arrow, index) : nullptr;
    return shape ? shape->arrowShapePath() : nullptr;
}

Ref<const BezierPath> VLDArrowPanel::standardHeadPath(const VLDArrow& arrow,
                                                      std::optional<std::int32_t> form) const {
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(arrow);
    if (form)
        copy->setArrowForm(*form);
    // With the back end and the along shape gone, the front head is what remains to be drawn,
    // whichever ends the arrow had switched on.
    copy->setArrowAtFrontEnd(true);
    copy->setArrowAtBackEnd(false);
    copy->setAlongArrowShape(nullptr);
    return copy->drawArrowTo({0, 0}, 0, kArrowPositionFormHead, 1);
}

// ---- Operations on the shown shape

void VLDArrowPanel::applyArrowShapePath(const Ref<const BezierPath>& path) {
    // A missing arrow is tested further down, not here, since the custom tab can take a path
    // without one.
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!path)
        return;
    if (shapeTab == kCustomShapeTab) {
        setCustomPath(path, true);
        return;
    }
    if (!shown)
        return;
    const std::int32_t tab = shapeTab;
    Ref<VLDMutableArrow> copy = arrowWithChangedShape(*shown, tab, [&](auto& shape) {
        // The vector is read before the path is replaced and set again after it, so that it is
        // checked against the new outline. The end shape starts from a zero vector instead.
        const platform::Point kept = tab == kEndShapeTab ? platform::Point{} : shape.referenceVector();
        shape.setOnArrowShape(true);
        shape.setArrowShapePath(path);
        shape.setAndCheckReferenceVector(kept);
    });
    switchEndOn(*copy, tab);
    applyArrow(VLDArrow::withArrow(*copy), tab != kAlongShapeTab);
    nameUndoStep(tab == kStartShapeTab   ? "Paste Start Arrow Shape"
                 : tab == kAlongShapeTab ? "Paste Along Arrow Shape"
                                         : "Paste End Arrow Shape");
}

// Takes each step of a point drag in the shape view, so it can run many times before the button is
// released. Unlike applyArrowShapePath it switches nothing on.
void VLDArrowPanel::updateCustomPath(const Ref<const BezierPath>& path) {
    if (!path)
        return;
    if (shapeTab == kCustomShapeTab) {
        // No history entry here: recording each step would fill the history with the stages of one
        // drag and push older shapes out.
        setCustomPath(path, false);
        shapeView(kCustomShapeTab).setNeedsDisplay(true);
        nameUndoStep("Edit Custom Arrow Shape");
        return;
    }
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    applyArrow(VLDArrow::withArrow(*arrowWithChangedShape(*shown, shapeTab,
                                                          [&](auto& shape) {
                                                              shape.setArrowShapePath(path);
                                                              shape.setAndCheckReferenceVector(
                                                                  shape.referenceVector());
                                                          })),
               false);
    nameUndoStep("Edit Custom Arrow Shape");
}

void VLDArrowPanel::updateReferencePoint(platform::Point vector) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (shown && shapeTab != kCustomShapeTab)
        applyArrow(VLDArrow::withArrow(*arrowWithChangedShape(
                       *shown, shapeTab, [&](auto& shape) { shape.setAndCheckReferenceVector(vector); })),
                   false);
    nameUndoStep("Change Custom Arrow Reference");
}

void VLDArrowPanel::flipCustomArrowShapeByDegrees(double degrees) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (shown && shapeTab != kCustomShapeTab)
        applyArrow(VLDArrow::withArrow(*arrowWithChangedShape(
                       *shown, shapeTab,
                       [&](auto& shape) {
                           // The turn is added to the transform the shape already has, and the
                           // path itself is not touched. Two turns by 90 add up to 180, and 270
                           // after 90 comes back to the start.
                           platform::AffineTransform turned(
                               shape.arrowShapeTransform().value_or(platform::AffineTransformStruct{}));
                           turned.rotateByDegrees(degrees);
                           shape.setArrowShapeTransform(turned.transformStruct());
                       })),
                   false);
    nameUndoStep("Flip Custom Arrow Shape");
}

void VLDArrowPanel::customArrowWithStandardArrow(std::string_view formTitle) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    const Ref<const BezierPath> head =
        standardHeadPath(*shown, VLDArrow::arrowFormFromString(formTitle, true));
    if (!head)
        return;
    if (shapeTab == kCustomShapeTab) {
        setCustomPath(head, true);
        applyArrow(shown, false);
        return;
    }
    const std::int32_t tab = shapeTab;
    Ref<VLDMutableArrow> copy = arrowWithChangedShape(*shown, tab, [&](auto& shape) {
        shape.setArrowShapePath(head);
        shape.setOnArrowShape(true);
        shape.setAndCheckReferenceVector(shape.referenceVector());
    });
    switchEndOn(*copy, tab);
    applyArrow(VLDArrow::withArrow(*copy), false);
}

void VLDArrowPanel::applyCustomPathToTab(std::int32_t tab) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown || !custom)
        return;
    Ref<VLDMutableArrow> copy = arrowWithChangedShape(*shown, tab, [&](auto& shape) {
        // The reference of the shape that was there, checked against the new path.
        const platform::Point kept = shapeOfTab(*shown, tab) ? shape.referenceVector() : platform::Point{};
        shape.setOnArrowShape(true);
        shape.setArrowShapePath(custom);
        shape.setAndCheckReferenceVector(kept);
    });
    switchEndOn(*copy, tab);
    // Changed before the arrow is applied, so whatever reads shapeTab during the apply already
    // sees the position that got the path.
    shapeTab = tab;
    applyArrow(VLDArrow::withArrow(*copy), false);
    nameUndoStep("Change Custom Arrow Shape");
}

void VLDArrowPanel::applyStartAction() {
    applyCustomPathToTab(kStartShapeTab);
}

void VLDArrowPanel::applyAlongAction() {
    applyCustomPathToTab(kAlongShapeTab);
}

void VLDArrowPanel::applyEndAction() {
    applyCustomPathToTab(kEndShapeTab);
}

// Switching off keeps the shape on the arrow and clears its flag; switching on uses the shape that
// is there or makes one from a borrowed path. The tab has to be 0, 1 or 2, as it also picks a row
// of the table below.
void VLDArrowPanel::customShapeCheckbox(std::int32_t tab, bool on) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    const VLDArrowShape* existing = shapeOfTab(*shown, tab);
    // Switching off also hands the shape's path to the custom tab and the history, from where it
    // can be applied to another position.
    if (!on && pathOf(existing))
        setCustomPath(existing->arrowShapePath(), true);
    // Without a shape of its own the position borrows the first path there is, in this order.
    const std::int32_t others[3][2] = {
        {kEndShapeTab, kAlongShapeTab}, {kStartShapeTab, kEndShapeTab}, {kStartShapeTab, kAlongShapeTab}};
    Ref<const BezierPath> borrowed;
    // An existing shape is left with the path it has. For a new start shape the order is the
    // custom path, the end's, the along's, and last the arrow's own standard head.
    if (on && !existing) {
        borrowed = custom;
        for (std::int32_t other : others[tab])
            if (!borrowed)
                if (const BezierPath* path = pathOf(shapeOfTab(*shown, other)))
                    borrowed = Ref<const BezierPath>::retaining(path);
        if (!borrowed)
            borrowed = standardHeadPath(*shown, std::nullopt);
    }
    Ref<VLDMutableArrow> copy = arrowWithChangedShape(*shown, tab, [&](auto& shape) {
        if (borrowed) {
            shape.setArrowShapePath(borrowed);
            shape.setAndCheckReferenceVector(shape.referenceVector());
        }
        shape.setOnArrowShape(on);
    });
    // Switching a custom shape off does not switch its end off; the arrow's end flags keep their
    // values.
    if (on)
        switchEndOn(*copy, tab);
    applyArrow(VLDArrow::withArrow(*copy), false);
    nameUndoStep("Change Custom Arrow Shape");
}

void VLDArrowPanel::customStartCustomAction(bool on) {
    customShapeCheckbox(kStartShapeTab, on);
}

void VLDArrowPanel::customEndCustomAction(bool on) {
    customShapeCheckbox(kEndShapeTab, on);
}

void VLDArrowPanel::customAlongOnAction(bool on) {
    customShapeCheckbox(kAlongShapeTab, on);
}

void VLDArrowPanel::callCustomAlongOnAction() {
    state.shapes.alongOn = !state.shapes.alongOn;
    customAlongOnAction(state.shapes.alongOn);
}

// ---- Along settings

void VLDArrowPanel::alongReferenceMethodAction(std::string_view title) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    const std::int32_t code = alongReferenceFromName(title, true);
    // The test for an along shape matters, because arrowWithChangedAlong would otherwise make a
    // new one just to hold the method. Picking the current method again applies nothing and names
    // no undo step.
    if (!shown || !shown->alongArrowShape() || shown->alongArrowShape()->alongReferenceMethod() == code)
        return;
    applyArrow(VLDArrow::withArrow(*arrowWithChangedAlong(
                   *shown, [&](VLDMutableAlongArrowShape& along) { along.setAlongReferenceMethod(code); })),
               false);
    nameUndoStep("Change Arrow Along Reference Point");
}

void VLDArrowPanel::alongSpecMethodAction(std::string_view title) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    const std::int32_t code = alongSpacingMethodFromName(title, true);
    if (!shown || !shown->alongArrowShape() || shown->alongArrowShape()->alongSpecMethod() == code)
        return;
    // The reference keeps the lead graphic alive while bezier points into it. With no lead
    // graphic, or one that is not a VLDBezier, host is null and the method changes without
    // converting the repeat.
    const Ref<VLDGraphic> lead = leadGraphic();
    const auto* bezier = dynamic_cast<const VLDBezier*>(lead.get());
    const Ref<BezierPath> host = bezier ? bezier->bezPathForDrawing() : nullptr;
    applyArrow(VLDArrow::withArrow(*arrowWithChangedAlong(*shown,
                                                          [&](VLDMutableAlongArrowShape& along) {
                                                              // The repeat is converted for the lead path.
                                                              if (host)
                                                                  along.changeAlongSpecMethod(code, *host);
                                                              else
                                                                  along.setAlongSpecMethod(code);
                                                          })),
               false);
    nameUndoStep("Change Arrow Along Method");
}

void VLDArrowPanel::repeatAlongAction(double value) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (shown && shown->alongArrowShape() && std::isfinite(value)) {
        // A count is a plain number, an interval a length in the target's units that is scaled
        // back before it is stored. The refresh does the reverse.
        const bool count = shown->alongArrowShape()->alongSpecMethod() == kAlongSpacingCount;
        const double repeat = count ? value : scaleFromTargetUnits(value);
        applyArrow(VLDArrow::withArrow(*arrowWithChangedAlong(*shown,
                                                              [&](VLDMutableAlongArrowShape& along) {
                                                                  if (count)
                                                                      along.setCountAlongArrowShape(repeat);
                                                                  else
                                                                      along.setRepeatAlongArrowShape(repeat);
                                                              })),
                   false);
        nameUndoStep("Change Arrow Repeat");
    }
    // Reached on each way through, also when the value was not finite and nothing was applied.
    flushDeferredPanelSync();
}

// ---- The transform sheet

void VLDArrowPanel::sequenceCustomAction() {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown || !shown->alongArrowShape())
        return;
    // Built at the first use and kept, so each run has to set the transform and the limits anew.
    if (!sheet) {
        sheet = platform::make<VLDTransformPanel>();
        sheet->setHostPanel(this);
    }
    sheet->setTransformTransform(
        shown->alongArrowShape()->sequenceAlongTransform().value_or(platform::AffineTransformStruct()));
    // Marks this run as the one for the along sequence and not the sheet's other use, so it is set
    // before the sheet runs.
    runningSequence = true;
    sheet->setFineSliderLimits(true);
    sheet->setEnableAlong(true);
    sheet->runTransformPanel();
}

// ---- History

void VLDArrowPanel::setCustomPath(const Ref<const BezierPath>& path) { custom = path; }

// Makes path the custom path and, if asked, the newest history entry. The history runs from oldest
// to newest: with A, B and C in it, recording A again gives B, C, A and index 2, while a new D
// goes to the back. A null path clears custom and leaves the history alone.
void VLDArrowPanel::setCustomPath(const Ref<const BezierPath>& path, bool recordHistory) {
    if (path && recordHistory) {
        auto found =
            std::find_if(history.begin(), history.end(), [&path](const Ref<const VLDArrowShape>& entry) {
                return entry->arrowShapeName() && entry->matchesArrowShapePath(path.get());
            });
        if (found != history.end()) {
            // Taken before the erase, which drops the vector's reference and makes found invalid.
            Ref<const VLDArrowShape> entry = *found;
            history.erase(found);
            history.push_back(std::move(entry));
        } else {
            std::string name = historyShapeName(history.size());
            // The named shapes are loaded when first needed. A path equal to one of them takes its
            // name instead of the numbered one.
            if (!namedLoaded)
                constructLocalNamedCustomArrows();
            for (const Ref<const VLDArrowShape>& shape : named)
                if (shape->arrowShapeName() && shape->matchesArrowShapePath(path.get())) {
                    name = *shape->arrowShapeName();
                    break;
                }
            history.push_back(VLDArrowShape::withBezierPath(*path, name, false));
        }
        // At most one entry was added, so dropping the oldest one is enough to get back to the
        // limit.
        if (history.size() > kMaxHistoryCustomShapes)
            history.erase(history.begin());
        historyIndex = static_cast<std::int64_t>(history.size()) - 1;
        writeCustomShapeHistory();
    }
    custom = path;
}

// Takes just the direction from value and moves historyIndex by one. With three entries, index 2
// and value 3 go to 3 and wrap to 0; index 0 and value -1 wrap to 2. A value equal to the index
// counts as a step down.
void VLDArrowPanel::shapeHistoryStepperAction(double value) {
    if (history.empty())
        return;
    const auto count = static_cast<std::int64_t>(history.size());
    historyIndex += value > static_cast<double>(historyIndex) ? 1 : -1;
    if (historyIndex < 0)
        historyIndex = count - 1;
    else if (historyIndex >= count)
        historyIndex = 0;
    // The stepper has to follow the wrap. If it still held 3 after the wrap to 0, a click down to
    // 2 would be above the index and count as a step up.
    if (stepper)
        stepper->setDoubleValue(static_cast<double>(historyIndex));
    // Set directly, since a recording setCustomPath would move the entry to the back and reorder
    // the history while it is being stepped through.
    custom = history[static_cast<std::size_t>(historyIndex)]->arrowShapePath();
    shapeView(kCustomShapeTab).setNeedsDisplay(true);
}

void VLDArrowPanel::clearArrowShapeHistory() {
    if (history.empty())
        return;
    history.clear();
    // -1 stands for no current entry. The custom path is kept, so the custom view still has its
    // shape.
    historyIndex = -1;
    queueSyncPanel();
}

void VLDArrowPanel::readCustomShapeHistory() {
    // Set before the read, so a missing or unusable file is not tried again at each refresh.
    historyRead = true;
    const VLDNamedListFile file = readNamedListFile(kShapeHistoryFileName, kMinShapeListBytes);
    if (file.entries.empty())
        return;
    std::vector<Ref<const VLDArrowShape>> read;
    for (const platform::PlistValue& entry : file.entries) {
        if (!entry.isDictionary())
            continue;
        const Ref<const VLDArrowShape> shape = VLDArrowShape::withImmutablePropertyList(entry);
        const BezierPath* path = pathOf(shape.get());
        // An entry without a usable outline would give the custom view nothing to show.
        if (path && path->elementCount() > 1 && path->hasOnlyFinitePoints())
            read.push_back(shape);
    }
    // The newest entries are at the end, so the surplus is cut from the front: a file with two
    // entries too many loses its first two.
    if (read.size() > kMaxHistoryCustomShapes)
        read.erase(read.begin(), read.end() - static_cast<std::ptrdiff_t>(kMaxHistoryCustomShapes));
    if (!read.empty())
        history = std::move(read);
}

void VLDArrowPanel::writeCustomShapeHistory() {
    if (history.empty())
        return;
    platform::PlistArray entries;
    // Written from oldest to newest, the order the reading side relies on when it trims the list
    // and takes the last entry as the custom path.
    for (const Ref<const VLDArrowShape>& shape : history)
        entries.push_back(shape->immutablePropertyList());
    writeNamedListFile(kShapeHistoryFileName, entries);
}

// ---- Refresh

void VLDArrowPanel::syncArrowShapeViewWithArrow(VLDArrowPanelState& shown, const VLDArrow& arrow) {
    VLDArrowPanelState::ShapeTab& tab = shown.shapes;
    // Everything goes back to its defaults first. With the along shape off the block below is
    // skipped, and its texts and enabled flags must not linger from the arrow shown before.
    tab = {};
    tab.startOn = arrow.arrowAtFrontEnd();
    tab.startCustom = arrow.startArrowShape() && arrow.startArrowShape()->onArrowShape();
    // The transform needs an end that is on and a shape to work on; the shape's own custom flag
    // does not count.
    tab.startTransformEnabled = tab.startOn && arrow.startArrowShape();
    tab.endOn = arrow.arrowAtBackEnd();
    tab.endCustom = arrow.endArrowShape() && arrow.endArrowShape()->onArrowShape();
    tab.endTransformEnabled = tab.endOn && arrow.endArrowShape();
    const Ref<const VLDAlongArrowShape>& along = arrow.alongArrowShape();
    if (along && along->onArrowShape()) {
        tab.alongOn = tab.alongPopUpsEnabled = tab.alongButtonsEnabled = true;
        tab.repeat.enabled = true;
        if (along->alongSpecMethod() == kAlongSpacingCount) {
            tab.repeatLabel = localizedAppString("Count");
            tab.repeat.value = along->countAlongArrowShape();
            tab.repeat.text = fmt::format("{:.1f}", along->countAlongArrowShape());
        } else {
            tab.repeatLabel = localizedAppString("Interval");
            tab.repeat.value = scaleToTargetUnits(along->repeatAlongArrowShape());
            tab.repeat.text = panelTargetFormatter().stringFromNumber(tab.repeat.value);
        }
        // The limit grows with the value, so the value is never above it. If units scale by 1, a
        // repeat of 40 gives a limit of 100 and one of 250 gives 250.
        tab.repeat.max = std::max(tab.repeat.value, scaleToTargetUnits(100));
        tab.alongSpacing = alongSpacingMethodName(along->alongSpecMethod(), true).value_or(std::string());
        tab.alongReference = alongReferenceName(along->alongReferenceMethod(), true).value_or(std::string());
    }
    // The history is read at the first refresh, and the shape recorded last becomes the custom
    // path.
    if (!historyRead) {
        readCustomShapeHistory();
        if (!history.empty()) {
            custom = history.back()->arrowShapePath();
            historyIndex = static_cast<std::int64_t>(history.size()) - 1;
        }
    }
    platform::Stepper& historyStepper = shapeHistoryStepper();
    if (!history.empty()) {
        // Replaces the -1 for no entry by the newest entry before the index reaches the stepper.
        if (historyIndex < 0)
            historyIndex = static_cast<std::int64_t>(history.size()) - 1;
        // The stepper itself would wrap at its own limits, which can lie far beyond the number of
        // entries; shapeHistoryStepperAction wraps at the real count.
        historyStepper.setValueWraps(false);
        historyStepper.setDoubleValue(static_cast<double>(historyIndex));
    }
    historyStepper.setHidden(history.empty());
    redisplayShapeViews();
    syncArrowCustomShapeNamePopUpWithArrow(shown, arrow, shapeTab);
}
