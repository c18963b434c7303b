/*
 * Turns the input of the Edit tab's controls into changed brushes and keeps the placeholder sets.
 * Most brush settings pass through editBrush, whose callback alters a mutable copy and says
 * whether to go on; applyEditedBrush then freezes that copy, hands it to applyBrush and names the
 * undo step. Type changes and artwork taken from a placeholder set build their own copy and join
 * at applyEditedBrush. The placeholder actions work on the current set of placeholderList, and
 * runningSequence links the transform sheet to the transform that applyTransform writes.
 */
#include "panels/VLDBrushesPanel.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "canvas/view/ViewOnScreenCaches.h"
#include "document/VLDPathPasteboardRecord.h"
#include "effects/VLDMutableBrush.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNameChecks.h"
#include "model/VLDGraphic.h"
#include "panels/VLDTransformPanel.h"
#include "shapes/VLDBezier.h"

#include "platform/Alert.h"
#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Ref;

namespace {

// Both ends count, and the test leans on the numeric order of the type constants, so renumbering
// or inserting a type changes which actions accept it.
bool brushTypeIn(const VLDBrush& brush, std::int32_t first, std::int32_t last) {
    return brush.brushType() >= first && brush.brushType() <= last;
}

// Typed percentages this close to the value shown are the value itself, not an edit.
bool samePercent(double fraction, double percent) {
    // A shown fraction of 0.25 equals a typed 25.005 but not a typed 25.02. A NaN never counts as
    // the same, so it goes on to the fraction setters, which refuse it.
    return std::fabs(fraction * 100 - percent) <= 0.01;
}

// The drag rules of the guides: each keeps 0.05 from the other and stays inside its own range.
double limitedStartGuide(double fraction, double endGuide) {
    double v = fraction;
    // The start guide gives way, not the end guide: a drag to 0.7 with the end guide at 0.6 stops
    // at 0.55.
    if (endGuide < v + 0.05)
        v = endGuide - 0.05;
    // The range is applied last and so wins over the gap. The two agree while the end guide is at
    // least 0.1, the lowest value limitedEndGuide gives.
    return std::clamp(v, 0.05, 0.9);
}

// Mirror of limitedStartGuide: a drag to 0.2 with the start guide at 0.3 stops at 0.35. The upper
// limit of 0.95 leaves room for a start guide at its own highest value, 0.9.
double limitedEndGuide(double fraction, double startGuide) {
    double v = fraction;
    if (startGuide > v - 0.05)
        v = startGuide + 0.05;
    return std::clamp(v, 0.1, 0.95);
}

double limitedStartCycle(double fraction, double endCycle) {
    double v = fraction;
    if (v < 0)
        v = 0;
    else if (v > endCycle - 0.05)
        v = endCycle - 0.05;
    return std::min(v, 0.95);
}

// The end cycle may reach 1.0, while the start cycle stops at 0.95, so the gap of 0.05 still fits
// at the top. A drag to 0.1 with the start at 0.3 gives 0.35.
double limitedEndCycle(double fraction, double startCycle) {
    double v = std::max(fraction, 0.0);
    if (v < startCycle + 0.05)
        v = startCycle + 0.05;
    return std::min(v, 1.0);
}

// A phase is cut off, not wrapped: 1.0 becomes 0.99 and -0.2 becomes 0.
double limitedPhase(double fraction) {
    return std::clamp(fraction, 0.0, 0.99);
}

} // namespace

// withBrush makes the brush that is handed out from the edited copy. With sync false the caller
// gets no refresh from here.
void VLDBrushesPanel::applyEditedBrush(const VLDMutableBrush& edited, std::string_view undoName, bool sync) {
    applyBrush(VLDBrush::withBrush(edited));
    // The name comes after applyBrush because that call leaves naming the step to its caller.
    // Without an undo manager the brush is still applied, just with no name set.
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
    if (sync)
        syncPanel();
}

// The callback runs before this method returns, which is why callers may capture their arguments
// by reference. It must answer true for its changes to take effect.
void VLDBrushesPanel::editBrush(const std::function<bool(VLDMutableBrush&)>& change,
                                std::string_view undoName, bool sync) {
    const Ref<VLDMutableBrush> edited = VLDMutableBrush::withBrush(*brushPanelTarget());
    // The change was made to a copy, so stopping here leaves the shown brush as it was and makes
    // no undo step.
    if (!change(*edited))
        return;
    applyEditedBrush(*edited, undoName, sync);
}

void VLDBrushesPanel::typeBrushPopupAction(std::string_view title) {
    const std::int32_t type = VLDBrush::brushTypeFromName(title, true);
    // Type 0 means the title gave no type to switch to, so nothing is applied.
    if (type == 0)
        return;
    // The copy is made with the new type from the start, so there is no callback and no
    // comparison: choosing the type already shown applies a brush again.
    applyEditedBrush(*VLDMutableBrush::withBrushType(*brushPanelTarget(), type), "Change Brush", false);
}

void VLDBrushesPanel::brushStyleAction(std::string_view title) {
    const std::int32_t style = VLDBrush::brushStyleFromName(title, true);
    editBrush(
        [style](VLDMutableBrush& b) {
            // Choosing the current style again must not leave an undo step that changes nothing.
            if (b.brushStyle() == style)
                return false;
            b.setBrushStyle(style);
            return true;
        },
        "Change Brush Style", true);
}

void VLDBrushesPanel::nameInspectingAction(std::string_view text) {
    if (!panelTarget())
        return;
    const std::string name(text);
    // An empty text skips the name check because here it is a valid request to remove the name;
    // renamePathAction, by contrast, refuses an empty name.
    if (!name.empty() && !validateName(name, nullptr)) {
        postBadName(name);
        // The field shows the brush's own name again.
        syncPanel();
        return;
    }
    editBrush(
        [&name](VLDMutableBrush& b) {
            // No name is stored as an absent value, not as an empty string.
            b.setNameBrush(name.empty() ? std::nullopt : std::optional<std::string>(name));
            return true;
        },
        "Change Brush", false);
}

void VLDBrushesPanel::startBetweenAction(double percent) {
    const Ref<const VLDBrush> shown = brushPanelTarget();
    // A cycle brush's start field shows its start cycle fraction, and sets it by the mark's rules.
    if (shown->brushType() == kBrushTypeCycle) {
        if (!samePercent(shown->startCycleFraction(), percent))
            setStartCycleFraction(percent / 100);
        return;
    }
    // Leaving the field without a real edit ends here, before an undo step is made. The percentage
    // becomes a fraction only after this comparison, so 30 is passed on as 0.3.
    if (shown->brushType() != kBrushTypeStretchBetween || samePercent(shown->startGuideFraction(), percent))
        return;
    setStartBetweenFraction(percent / 100);
}

void VLDBrushesPanel::endBetweenAction(double percent) {
    const Ref<const VLDBrush> shown = brushPanelTarget();
    if (shown->brushType() == kBrushTypeCycle) {
        if (!samePercent(shown->endCycleFraction(), percent))
            setEndCycleFraction(percent / 100);
        return;
    }
    if (shown->brushType() != kBrushTypeStretchBetween || samePercent(shown->endGuideFraction(), percent))
        return;
    setEndBetweenFraction(percent / 100);
}

void VLDBrushesPanel::setStartBetweenFraction(double fraction) {
    // A NaN would pass straight through the limits, since comparisons with it are false, and end
    // up in the brush. The other fraction setters refuse it for the same reason.
    if (!std::isfinite(fraction))
        return;
    editBrush(
        [fraction](VLDMutableBrush& b) {
            // The type is tested again here because this setter can be called without going
            // through startBetweenAction.
            if (b.brushType() != kBrushTypeStretchBetween)
                return false;
            // The limit is taken against the end guide of the copy being edited, so the pair stays
            // consistent within this one change.
            b.setStartGuideFraction(limitedStartGuide(fraction, b.endGuideFraction()));
            return true;
        },
        "Change Brush", false);
}

void VLDBrushesPanel::setEndBetweenFraction(double fraction) {
    if (!std::isfinite(fraction))
        return;
    editBrush(
        [fraction](VLDMutableBrush& b) {
            if (b.brushType() != kBrushTypeStretchBetween)
                return false;
            b.setEndGuideFraction(limitedEndGuide(fraction, b.startGuideFraction()));
            return true;
        },
        "Change Brush", false);
}

void VLDBrushesPanel::phaseMarkAction(double percent) {
    const Ref<const VLDBrush> shown = brushPanelTarget();
    // Unlike the start and end fields, the phase has one meaning for the whole range of types from
    // interval to cycle, so a single range test is enough.
    if (!brushTypeIn(*shown, kBrushTypeInterval, kBrushTypeCycle) ||
        samePercent(shown->phaseFractionBrush(), percent))
        return;
    setPhaseFraction(percent / 100);
}

void VLDBrushesPanel::setPhaseFraction(double fraction) {
    if (!std::isfinite(fraction))
        return;
    editBrush(
        [fraction](VLDMutableBrush& b) {
            if (!brushTypeIn(b, kBrushTypeInterval, kBrushTypeCycle))
                return false;
            b.setPhaseFractionBrush(limitedPhase(fraction));
            return true;
        },
        "Change Brush", false);
}

void VLDBrushesPanel::setStartCycleFraction(double fraction) {
    if (!std::isfinite(fraction))
        return;
    editBrush(
        [fraction](VLDMutableBrush& b) {
            if (b.brushType() != kBrushTypeCycle)
                return false;
            b.setStartCycleFraction(limitedStartCycle(fraction, b.endCycleFraction()));
            return true;
        },
        "Change Brush", false);
}

void VLDBrushesPanel::setEndCycleFraction(double fraction) {
    if (!std::isfinite(fraction))
        return;
    editBrush(
        [fraction](VLDMutableBrush& b) {
            if (b.brushType() != kBrushTypeCycle)
                return false;
            b.setEndCycleFraction(limitedEndCycle(fraction, b.startCycleFraction()));
            return true;
        },
        "Change Brush", false);
}

void VLDBrushesPanel::setYSCaleCycleFraction(double fraction) {
    if (!std::isfinite(fraction))
        return;
    editBrush(
        [fraction](VLDMutableBrush& b) {
            if (b.brushType() != kBrushTypeCycle)
                return false;
            // Scales run from a fifth to five times, so a fraction of 0.1 is stored as 0.2.
            b.setYScaleCycle(std::clamp(fraction, 0.2, 5.0));
            return true;
        },
        "Change Brush", false);
}

// The comparison uses the typed percentage, before limiting. The refresh afterwards lets the panel
// show the limited value: a typed 600 is stored as 5.0, which is 500 percent.
void VLDBrushesPanel::xScaleCycleAction(double percent) {
    if (!std::isfinite(percent))
        return;
    editBrush(
        [percent](VLDMutableBrush& b) {
            if (b.brushType() != kBrushTypeCycle || samePercent(b.xScaleCycle(), percent))
                return false;
            b.setXScaleCycle(std::clamp(percent / 100, 0.2, 5.0));
            return true;
        },
        "Change Brush", true);
}

// One field serves two settings: the vertical scale of a cycle brush and the interval of the other
// types in the range.
void VLDBrushesPanel::intervalAction(double value) {
    const Ref<const VLDBrush> shown = brushPanelTarget();
    if (!brushTypeIn(*shown, kBrushTypeInterval, kBrushTypeCycle) || !std::isfinite(value))
        return;
    // A value of 0.1 or less gets a beep and leaves the brush alone, whichever of the two settings
    // the field stands for.
    if (value <= 0.1) {
        platform::Sound::beep();
        return;
    }
    // Converted on every call but used only for an interval; a cycle brush's scale has no unit and
    // takes the typed value directly.
    const double distance = scaleFromTargetUnits(value);
    editBrush(
        [value, distance](VLDMutableBrush& b) {
            // For a cycle brush the value is a percentage, so 150 becomes a scale of 1.5.
            if (b.brushType() == kBrushTypeCycle)
                b.setYScaleCycle(value * 0.01);
            else
                b.setIntervalSequenceBrush(distance);
            return true;
        },
        "Change Brush", true);
}

void VLDBrushesPanel::countAction(std::int64_t count) {
    if (count < 0)
        return;
    editBrush(
        [count](VLDMutableBrush& b) {
            if (!brushTypeIn(b, kBrushTypeSequence, kBrushTypeReflectSequence))
                return false;
            // The cut to 100 is made on the 64-bit value, before the cast, so a huge count can't
            // wrap to a small one: 250 becomes 100. Zero is accepted as it is, and negative counts
            // were refused above.
            b.setCountSequenceBrush(static_cast<unsigned>(std::min<std::int64_t>(count, 100)));
            return true;
        },
        "Change Brush", true);
}

void VLDBrushesPanel::curveLinearAction(bool on) {
    editBrush(
        [on](VLDMutableBrush& b) {
            // There is no comparison with the current setting, so for these types setting the same
            // value again still applies a brush.
            if (!brushTypeIn(b, kBrushTypeArtistic, kBrushTypeProportional))
                return false;
            b.setCurveLinear(on);
            return true;
        },
        "Change Brush", true);
}

void VLDBrushesPanel::syncCycleAction(bool on) {
    editBrush(
        [on](VLDMutableBrush& b) {
            if (b.brushType() != kBrushTypeCycle)
                return false;
            b.setSyncCycle(on);
            return true;
        },
        "Change Brush", true);
}

// Serves both transform sheets. Which transform is replaced depends on how runTransformSheet was
// last called; before any call it is the brush transform. The brush type isn't tested.
void VLDBrushesPanel::applyTransform(const platform::AffineTransformStruct& transform) {
    const bool sequence = runningSequence;
    editBrush(
        [&transform, sequence](VLDMutableBrush& b) {
            if (sequence)
                b.setSequenceBrushTransform(transform);
            else
                b.setBrushTransform(transform);
            return true;
        },
        "Change Brush", false);
}

// One sheet is made on first use and reused for both transforms, so everything that differs
// between them must be set again on each run.
void VLDBrushesPanel::runTransformSheet(bool sequence) {
    if (!transformSheet) {
        transformSheet = platform::make<VLDTransformPanel>();
        transformSheet->setHostPanel(this);
    }
    const Ref<const VLDBrush> shown = brushPanelTarget();
    const std::optional<platform::AffineTransformStruct>& edited =
        sequence ? shown->sequenceBrushTransform() : shown->brushTransform();
    // A brush without this transform starts the sheet from a default-constructed one.
    transformSheet->setTransformTransform(edited.value_or(platform::AffineTransformStruct()));
    // Must be set before the sheet runs, because applyTransform reads it to decide which transform
    // receives the result.
    runningSequence = sequence;
    transformSheet->setFineSliderLimits(sequence);
    transformSheet->setEnableAlong(!sequence);
    transformSheet->setTitleTransformPanel(
        localizedAppString(sequence ? "Brush Sequence Transform" : "Brush Transform"));
    transformSheet->runTransformPanel();
}

void VLDBrushesPanel::transformBrushAction() {
    runTransformSheet(false);
}

void VLDBrushesPanel::sequenceBrushAction() {
    runTransformSheet(true);
}

// ---- Placeholder sets

void VLDBrushesPanel::placeHolderNameAction(std::int64_t tag) {
    const auto count = static_cast<std::int64_t>(placeholderList.nIndexBrushPaths());
    // The rename tag, 999, lies just below the first set's tag, so it can't be mistaken for a set.
    if (tag == kRenamePlaceholderTag) {
        const Ref<const VLDBrushPaths> current = placeholderList.returnBrushPlaceholderPath();
        // The sheet starts with the current set's name, or empty when there is no set or no name.
        // Its answer comes back through renamePathAction, which checks it.
        brushNameInput().runBurstNameInputForController(
            this, [this](const std::string& name) { renamePathAction(name); },
            localizedAppString("Enter new path name."),
            current && current->nameBrushPath() ? *current->nameBrushPath() : std::string());
        return;
    }
    // With three sets the tags 1000 to 1002 are accepted, and 1001 selects index 1. The tag of the
    // item shown while there are no sets falls outside the range and does nothing.
    if (tag >= kFirstPlaceholderTag && tag < kFirstPlaceholderTag + count) {
        placeholderList.setIndexBrushPath(static_cast<std::size_t>(tag - kFirstPlaceholderTag));
        syncPanel();
    }
}

VLDBurstNameInput& VLDBrushesPanel::brushNameInput() {
    if (!nameSheet)
        nameSheet = platform::make<VLDBurstNameInput>();
    return *nameSheet;
}

void VLDBrushesPanel::renamePathAction(const std::string& name) {
    const Ref<const VLDBrushPaths> current = placeholderList.returnBrushPlaceholderPath();
    if (name.empty() || !validateName(name, nullptr)) {
        postBadName(name);
        return;
    }
    // Sets are held as const, so a rename builds a new set with the same artwork and puts it in
    // place of the current one. Without a current set a valid name has no effect.
    if (current)
        placeholderList.replaceBrushPlaceholderPath(
            platform::make<VLDBrushPaths>(current->brushPaths(), name));
}

// The callers only learn that a name was refused, so the check runs once more here to get the
// reason.
void VLDBrushesPanel::postBadName(const std::string& name) {
    std::string reason;
    validateName(name, &reason);
    const std::string text = "..." + name + "... " + reason;
    // The text is captured by value because the caller's name may be gone when the timer fires.
    // The callback doesn't use the panel, so it doesn't matter whether the panel still exists by
    // then.
    const Ref<platform::Timer> timer =
        platform::Timer::timerWithTimeInterval(kBadNameDelay, false, [text](platform::Timer&) {
            const Ref<platform::Alert> alert = platform::make<platform::Alert>();
            alert->setAlertStyle(platform::AlertStyle::informational);
            alert->setMessageText(localizedAppString("Invalid Name"));
            alert->setInformativeText(text);
            alert->addButtonWithTitle(localizedAppString("OK"));
            alert->runModal();
        });
    platform::RunLoop::main().addTimer(timer);
}

void VLDBrushesPanel::placeholderStepperAction(std::int64_t value) {
    // The stepper counts sets from zero, without the offset of the pop-up's tags. The sign is
    // tested before the cast, which would turn a negative value into a huge index. With no sets,
    // every value is refused.
    if (value >= 0 && static_cast<std::size_t>(value) < placeholderList.nIndexBrushPaths()) {
        placeholderList.setIndexBrushPath(static_cast<std::size_t>(value));
        syncPanel();
    }
}

// Makes one set from the whole selection, one member for each path with a non-empty outline; other
// graphics are left out.
void VLDBrushesPanel::placeholderAddAction() {
    std::vector<Ref<const VLDBrushPath>> members;
    const VLDGraphic* last = nullptr;
    for (const Ref<VLDGraphic>& graphic : selectedGraphicsOfDrawing()) {
        // Recorded before the path test, so the set is named after the last selected graphic even
        // if that graphic adds no outline.
        last = graphic.get();
        const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
        if (!path || !path->bezPath() || path->bezPath()->elementCount() == 0)
            continue;
        // The outline is copied into a new path, so later edits of the drawing's path don't reach
        // the stored set.
        Ref<platform::BezierPath> outline = platform::make<platform::BezierPath>();
        outline->appendPath(*path->bezPath());
        members.push_back(platform::make<VLDBrushPath>(outline, path->graphicStyle()));
    }
    if (!last || members.empty())
        return;
    placeholderList.addBrushPlaceholderPath(
        platform::make<VLDBrushPaths>(members, last->graphicTypeNameForMenu()));
    syncPanel();
}

void VLDBrushesPanel::placeholderDeleteAction() {
    placeholderList.removeBrushPath();
    syncPanel();
}

void VLDBrushesPanel::placeholderToInspectorAction() {
    const Ref<const VLDBrushPaths> current = placeholderList.returnBrushPlaceholderPath();
    if (!current)
        return;
    const Ref<const VLDBrush> shown = brushPanelTarget();
    // A brush of type none becomes artistic when it is given artwork; any other type is kept.
    const std::int32_t type = shown->brushType() == kBrushTypeNone ? kBrushTypeArtistic : shown->brushType();
    const Ref<VLDMutableBrush> edited = VLDMutableBrush::withBrushTypeAndPaths(*shown, type, current);
    // The brush also takes over the set's name, and loses its own when the set has none.
    edited->setNameBrush(current->nameBrushPath());
    applyEditedBrush(*edited, "Change Brush", false);
}

// Takes the artwork from the lead graphic's brush or, when the lead isn't a path with such a
// brush, from the default brush.
void VLDBrushesPanel::inspectorToPlaceholderAction() {
    const Ref<VLDGraphic> lead = leadGraphic();
    const auto* path = dynamic_cast<const VLDBezier*>(lead.get());
    const auto* leadBrush = path ? dynamic_cast<const VLDBrush*>(path->brush().get()) : nullptr;
    const Ref<const VLDBrush> brush =
        leadBrush ? Ref<const VLDBrush>::retaining(leadBrush) : defaultPanelTarget();
    const VLDBrushPaths* artwork = brush->brushPaths().get();
    if (!brushTypeIn(*brush, kBrushTypeArtistic, kBrushTypeReflectSequence) || !artwork ||
        artwork->nBrushPaths() == 0)
        return;
    const VLDBrushPlaceholderList::Sets& sets = placeholderList.brushPathSets();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Artwork that is already among the sets selects that set, so repeating the action doesn't
        // pile up duplicates.
        if (sets[i]->targetMatches(*artwork)) {
            placeholderList.setIndexBrushPath(i);
            syncPanel();
            return;
        }
    }
    placeholderList.addBrushPlaceholderPath(
        platform::make<VLDBrushPaths>(artwork->brushPaths(), brush->nameBrush()));
    syncPanel();
}

void VLDBrushesPanel::placeholderEditPathAction() {
    const Ref<const VLDBrushPaths> current = placeholderList.returnBrushPlaceholderPath();
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    // A pasteboard of the panel's own carries the outlines, so the user's clipboard keeps what it holds.
    const Ref<platform::Pasteboard> pasteboard =
        platform::Pasteboard::pasteboardWithName(kEditPathPasteboardName);
    // All conditions are checked before the default brush is touched, so leaving here needs no
    // restoring.
    if (!current || !view || !view->document() || !pasteboard)
        return;
    // New paths take the default brush: while they are made it is none, so they carry no brush.
    const Ref<const VLDBrush> kept = defaultBrush();
    // A default that is already off needs no replacement.
    if (kept->brushIsOn())
        defaultBrushSlot().set(VLDBrush::withBrush(*VLDMutableBrush::withBrushType(*kept, kBrushTypeNone)));
    // The centre is that of the part of the drawing now visible, so the new paths appear in view.
    const platform::Rect visible = view->onScreen().documentVisibleRect();
    const platform::Point centre{platform::midX(visible), platform::midY(visible)};
    const platform::Rect setBounds = current->boundsBrushPaths();
    const platform::Point setMiddle{platform::midX(setBounds), platform::midY(setBounds)};
    for (const Ref<const VLDBrushPath>& member : current->brushPaths()) {
        const Ref<platform::BezierPath>& outline = member->pathBrushPath();
        platform::PlistData pathData;
        // An outline of one element or none, or one that can't be archived, is skipped and the
        // remaining members still go in. The loop must continue here, not return, or the default
        // brush would stay switched off.
        if (!outline || outline->elementCount() <= 1 ||
            !platform::archivedDataWithObject(outline.get(), &pathData, nullptr) || pathData.size() <= 5)
            continue;
        PlistValue record = PlistValue::dictionary();
        record.set(platform::PlistKey::constant(kDraggedPathKey), PlistValue::data(std::move(pathData)));
        // Style and name are optional: their keys are written only when the member has a style or
        // the set has a name.
        if (member->gStyleBrushPath())
            record.set(platform::PlistKey::constant(kDraggedStyleKey),
                       member->gStyleBrushPath()->propertyListRepresentation());
        if (current->nameBrushPath())
            record.set(platform::PlistKey::constant(kDraggedPathNameKey),
                       PlistValue::string(*current->nameBrushPath()));
        platform::PlistData data;
        if (!platform::archivedDataWithValue(record, &data, nullptr))
            continue;
        // Each member makes its own trip through the pasteboard, which is emptied first so that it
        // holds just the outline being placed.
        pasteboard->clearContents();
        pasteboard->setData(data, kBezierPathPasteboardType);
        const platform::Rect bounds = outline->bounds();
        const platform::Point middle{platform::midX(bounds), platform::midY(bounds)};
        const platform::Point origin{centre.x - platform::width(bounds) / 2 - (middle.x - setMiddle.x),
                                     centre.y - platform::height(bounds) / 2 + (middle.y - setMiddle.y)};
        ForeignContentCommands(*view).makeNewBezierFromPasteboard(*pasteboard, origin);
    }
    // Gives new paths their default brush back. Any exit added between the switch to none and this
    // line has to restore it too.
    defaultBrushSlot().set(kept);
}
