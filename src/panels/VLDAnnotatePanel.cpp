/*
 * Edits the annotation of the selected graphics, or the default for new ones when nothing is
 * selected. A field, pop-up or typed text copies the annotation shown, changes the copy and sends
 * it through the applyAnnotate overloads to applyAnnotateToBezier, which puts it on a path and
 * registers the undo. Applying queues a sync, which rebuilds the control state from the lead
 * graphic's annotation; the field and text actions flush that sync before they return. During the
 * sync, justTyped protects the text being typed from being overwritten, and synced picks the
 * spacing slider's range.
 */
#include "panels/VLDAnnotatePanel.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDShadow.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicView.h"
#include "model/LayerColorModification.h"
#include "model/VLDGroup.h"
#include "panels/VLDFontPanelAccy.h"
#include "panels/VLDShadowPanel.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontPanel.h"
#include "platform/NumberFormatter.h"
#include "platform/Sound.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

using platform::Ref;

namespace {

// The text view's background turns grey behind text brighter than this, so that light text stays legible.
constexpr double kLightTextBrightness = 0.78;
// The text view's size before the window lays it out.
constexpr double kTextViewWidth = 220;
constexpr double kTextViewHeight = 60;
constexpr double kTypedTextSize = 12;
// The size of the small system font the reason for a disabled panel is written in.
constexpr double kSmallSystemFontSize = 11;

// typeid compares the object's dynamic type, so a VLDDimension does not pass for a VLDAnnotation
// here, although a dynamic_cast to the base would accept it.
bool isExactly(const VLDAnnotation& annotation, const std::type_info& type) {
    return typeid(annotation) == type;
}

// Covers the ranges below 0x20 and from 0x7f to 0x9f, plus the Unicode line and paragraph
// separators. Tab, return and newline fall in the first range and therefore count as control
// characters.
bool isControlCharacter(char16_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

} // namespace

namespace {

// The annotation panels alive; the one showing an annotation lends its selection to the text commands.
std::vector<const VLDAnnotatePanel*>& livePanels() {
    // A function-local static is built on first use, so it exists whenever the first panel
    // registers. The pointers own nothing: the constructor adds a panel and the destructor must
    // take it out again.
    static std::vector<const VLDAnnotatePanel*> panels;
    return panels;
}

} // namespace

// Matches by object identity, not by equal settings: a copy of the annotation finds no panel. The
// first visible panel whose lead graphic carries this very object supplies the range, and nullopt
// means that no panel shows it.
std::optional<platform::Range> VLDAnnotatePanel::selectionShowing(const VLDAnnotation& annotation) {
    for (const VLDAnnotatePanel* panel : livePanels()) {
        // The dimension panel edits the measured text through its own fields, not a selection.
        if (panel->controllerClassName() != "VLDAnnotatePanel" || !panel->windowShows())
            continue;
        const Ref<VLDGraphic> lead = panel->leadGraphic();
        if (lead && lead->acceptsAnnotation() && annotationOf(*lead) == &annotation)
            return panel->textView->selectedRange();
    }
    return std::nullopt;
}

VLDAnnotatePanel& VLDAnnotatePanel::sharedPanelController() {
    return sharedPanelInstance<VLDAnnotatePanel>();
}

bool VLDAnnotatePanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

Ref<VLDAnnotation> VLDAnnotatePanel::defaultDefault() {
    return VLDAnnotation::initDefaultDefault();
}

VLDAnnotatePanel::VLDAnnotatePanel()
    : textView(platform::make<VLDAnnoTextView>(platform::makeRect(0, 0, kTextViewWidth, kTextViewHeight))) {
    // The units and the scale are set up before setupSlidersAndText below, which converts the
    // slider limits through them.
    useLocaleLengthUnits(2, 2);
    VLDFineScale& scale = *fineScale();
    scale.setPrecisionPercent(0);
    scale.setPercentUsed(true);
    scale.setAngleUsed(true);
    textView->setDelegate(this);
    textView->setDrawsBackground(true);
    textView->setBackgroundColor(platform::Color::white());
    setupSlidersAndText();
    // From here on selectionShowing can find this panel. The query is a static function, so a
    // further panel merely installs the same one again.
    livePanels().push_back(this);
    VLDAnnotation::setPanelSelectionQuery(&VLDAnnotatePanel::selectionShowing);
}

// The panel leaves the list before its members go, so selectionShowing cannot reach a dead panel.
// The text view is reference counted and may outlive the panel, hence the cleared delegate.
VLDAnnotatePanel::~VLDAnnotatePanel() {
    std::erase(livePanels(), this);
    textView->setDelegate(nullptr);
}

std::string VLDAnnotatePanel::panelNameForMenu() const {
    return localizedAppString(panelName());
}

bool VLDAnnotatePanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsAnnotation();
}

// Offers nothing to drag when the panel target is no annotation or its annotation is not in use.
std::optional<platform::PlistValue> VLDAnnotatePanel::propertyDragData() const {
    const VLDAnnotation* shown = annotationPanelTarget();
    if (!shown || !shown->annotationInUse())
        return std::nullopt;
    return shown->propertyListRepresentation();
}

Ref<VLDAnnotation> VLDAnnotatePanel::defaultPanelTarget() const {
    return sharedDefaultAnnotation();
}

// Copies the settings into the existing default object instead of replacing it, so whoever holds
// that object sees the new values. Null changes nothing.
void VLDAnnotatePanel::loadDefaultPanelTarget(const Ref<VLDAnnotation>& annotation) {
    if (annotation)
        copyAnnotationSettings(*defaultPanelTarget(), *annotation);
}

// Gives null when the panel's target is some other kind of object, so callers must check. The
// actions copy the result before changing it, because it may be the annotation a graphic is using.
VLDAnnotation* VLDAnnotatePanel::annotationPanelTarget() const {
    return dynamic_cast<VLDAnnotation*>(const_cast<platform::Object*>(panelTarget().get()));
}

// Annotations are looked up on VLDBezier alone; any other graphic, a group included unless it is
// also a VLDBezier, gives null.
VLDAnnotation* VLDAnnotatePanel::annotationOf(const VLDGraphic& graphic) {
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    return path ? dynamic_cast<VLDAnnotation*>(path->annotation().get()) : nullptr;
}

// Falls back to the default annotation both when nothing is selected and when the lead graphic has
// no annotation, so the sync has something to show in either case.
Ref<VLDAnnotation> VLDAnnotatePanel::leadAnnotation() const {
    const Ref<VLDGraphic> lead = leadGraphic();
    if (VLDAnnotation* annotation = lead ? annotationOf(*lead) : nullptr)
        return Ref<VLDAnnotation>::retaining(annotation);
    return defaultPanelTarget();
}

// Slider limits are kept in the units the user sees, so they must be computed again whenever the
// units or the angle scale change; each sync does so. Position is a percentage and needs no
// conversion.
void VLDAnnotatePanel::setupSlidersAndText() {
    const VLDAngleFormat& angles = *fineScale()->angleFormat();
    state.position.low = kPositionLow;
    state.position.high = kPositionHigh;
    state.angle.low = angles.scaledAngleWithDegrees(-kAngleLimit);
    state.angle.high = angles.scaledAngleWithDegrees(kAngleLimit);
    state.width.low = scaleToTargetUnits(kMinWidth);
    state.width.high = scaleToTargetUnits(kMaxWidthSlider);
    state.slide.low = state.shift.low = scaleToTargetUnits(-kOffsetSliderLimit);
    state.slide.high = state.shift.high = scaleToTargetUnits(kOffsetSliderLimit);
    state.spacing.low = 0;
    // The constructor gets here with synced still unset and uses the limit for that state;
    // syncAnnotationContentForDimension sets it before calling, so later calls use the other one.
    state.spacing.high = scaleToTargetUnits(synced ? kSpacingSliderHigh : kSpacingSliderHighBeforeSync);
}

void VLDAnnotatePanel::fillField(VLDAnnotatePanelState::Field& field, double value, double low, double high,
                                 const std::string& text) const {
    field.value = value;
    field.low = low;
    field.high = high;
    field.text = text;
}

// Rebuilds everything the panel displays from the lead annotation. With dimension set, an
// annotation of any type fills the controls; otherwise it must be exactly a VLDAnnotation, and a
// derived type gets disabled controls and a written reason.
void VLDAnnotatePanel::syncAnnotationContentForDimension(bool dimension) {
    VLDFineScale& scale = *fineScale();
    // The formatters are refreshed first because the limits and the field texts below are made in
    // the current units.
    scale.syncFormatters();
    synced = true;
    setupSlidersAndText();
    const Ref<VLDAnnotation> target = leadAnnotation();
    setPanelTarget(target);

    // The new state is put together in a copy, which already holds the limits just computed, and
    // replaces the old state in one move before the window is told to redraw its controls.
    VLDAnnotatePanelState shown = state;
    if (dimension || isExactly(*target, typeid(VLDAnnotation))) {
        const std::int32_t format = target->annotationFormat();
        const bool box = format == VLDAnnotation::kFormatBox;
        // A box enables angle, width and slide; the along format enables width and slide but not
        // angle. The other formats enable spacing instead, so spacing is never enabled together
        // with width or slide.
        const bool boxLike = box || format == VLDAnnotation::kFormatAlong;
        shown.position.enabled = shown.shift.enabled = true;
        shown.angle.enabled = box;
        shown.width.enabled = shown.slide.enabled = boxLike;
        shown.spacing.enabled = !boxLike;
        shown.showEnabled = shown.formatEnabled = shown.textEnabled = true;
        // Without a shadow there is nothing to show alone: the pop-up says Show, and the annotation itself
        // is left as it is (a refresh changes nothing that Undo would have to know of).
        shown.shadowOnlyEnabled = target->shadowIsOn();
        shown.show = target->annotationShow();
        if (!shown.shadowOnlyEnabled && shown.show == VLDAnnotation::kShowShadowOnly)
            shown.show = VLDAnnotation::kShowShow;
        shown.format = format;

        const platform::NumberFormatter& lengths = panelTargetFormatter();
        const auto length = [&](VLDAnnotatePanelState::Field& field, double points) {
            const double value = scaleToTargetUnits(points);
            fillField(field, value, field.low, field.high, lengths.stringFromNumber(value));
        };
        length(shown.slide, target->annotateSlide());
        length(shown.spacing, target->annotateSpacing());
        length(shown.width, target->annotateWidth());
        length(shown.shift, target->annotateShift());
        // The annotation stores degrees, while the field and its limits use the scaled angle, so
        // the value is converted before it is shown.
        const double angle = scale.angleFormat()->scaledAngleWithDegrees(target->annotateAngle());
        fillField(shown.angle, angle, shown.angle.low, shown.angle.high,
                  panelTargetAngleFormatter().stringFromNumber(angle));
        // The stored position is a percentage but the percent formatter takes a fraction: 50 is
        // passed as 0.5, while the slider keeps 50.
        fillField(shown.position, target->annotatePosition(), shown.position.low, shown.position.high,
                  panelTargetPercentFormatter().stringFromNumber(target->annotatePosition() * 0.01));
        // After typing, the view already holds the text that the annotation was given, so it is
        // not loaded a second time under the user's cursor.
        if (!justTyped)
            showTextOf(*target);
    } else {
        for (VLDAnnotatePanelState::Field* field :
             {&shown.position, &shown.angle, &shown.width, &shown.slide, &shown.shift, &shown.spacing})
            field->enabled = false;
        shown.showEnabled = shown.formatEnabled = shown.textEnabled = shown.shadowOnlyEnabled = false;
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kSmallSystemFontSize));
        textView->setTypingAttributes(attributes);
        // The reason is written into the text storage as ordinary text. It does not reach an
        // annotation from here, and the next sync with a suitable target goes through showTextOf,
        // which replaces or clears it.
        const platform::AttributedString reason(localizedAppString(noTargetAnnotationString()), attributes);
        textView->textStorage()->setAttributedString(reason);
        textView->setSelectedRange(platform::makeRange(0, 0));
        textView->setNeedsDisplay(true);
    }
    shown.unitName = scale.unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(scale.precisionFineScale());
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
}

// Loads the annotation's text into the view and picks a background that contrasts with it. The
// colour of the first character decides for the whole text.
void VLDAnnotatePanel::showTextOf(const VLDAnnotation& annotation) {
    const Ref<const platform::AttributedString> text = annotation.annotateText();
    platform::TextStorage& storage = *textView->textStorage();
    if (text && text->length() > 0) {
        storage.setAttributedString(*text);
    } else if (storage.length() > 0) {
        storage.setAttributedString(platform::AttributedString());
        // Once the text is gone there are no characters to take a font from, so a default font is
        // supplied unless the view still has typing attributes.
        if (textView->typingAttributes().empty()) {
            platform::TextAttributes attributes;
            attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kTypedTextSize));
            textView->setTypingAttributes(attributes);
        }
    }
    textView->setSelectedRange(textView->selectedRange());
    // Light text on white cannot be read.
    const platform::AttributeValue* colour =
        storage.length() > 0
            ? storage.contents()->attributeAtIndex(platform::kForegroundColorAttributeName, 0)
            : nullptr;
    const Ref<const platform::Color> textColor = colour ? colour->color() : nullptr;
    const Ref<const platform::Color> rgb =
        textColor ? textColor->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace) : nullptr;
    // A colour with no RGB form (a pattern) leaves the background as it is; no colour is black.
    if (!textColor || rgb) {
        // Brightness stays 0 when there is no colour, which gives a white background. A brightness
        // of 0.9 is above 0.78 and gives light grey; exactly 0.78 still gives white.
        double hue = 0, saturation = 0, brightness = 0, alpha = 0;
        if (rgb)
            rgb->getHSB(&hue, &saturation, &brightness, &alpha);
        textView->setBackgroundColor(brightness > kLightTextBrightness ? platform::Color::lightGray()
                                                                       : platform::Color::white());
    }
    textView->setNeedsDisplay(true);
}

// Puts a copy of the annotation on one path and registers the way back. The path keeps its own
// kind of annotation, plain or dimension, whichever kind is given. The level decides how much is
// rebuilt: everything, a normal build, or nothing for kChangeLevelDraw.
void VLDAnnotatePanel::applyAnnotateToBezier(const Ref<VLDAnnotation>& annotation, std::int32_t level,
                                             const Ref<VLDBezier>& path) {
    if (!annotation || !path)
        return;
    // A path without an annotation borrows the panel's as its earlier state, so that Undo has
    // something to apply.
    VLDAnnotation* current = annotationOf(*path);
    if (!current)
        current = annotationPanelTarget();
    if (!current)
        return;
    const Ref<VLDAnnotation> old = current->copy();
    Ref<VLDAnnotation> made;
    const VLDAnnotation& given = *annotation;
    const VLDAnnotation& before = *old;
    // The path gets a copy of its own, so several paths given the same annotation never share one
    // object.
    if (typeid(given) == typeid(before)) {
        made = annotation->copy();
    } else if (isExactly(*annotation, typeid(VLDAnnotation)) && isExactly(*old, typeid(VLDDimension))) {
        // A plain annotation given to a dimension keeps what the dimension measures and how.
        const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
        // The order matters: the given annotation's settings are copied last and win wherever both
        // calls write the same setting.
        copyDimensionSettings(*dimension, static_cast<const VLDDimension&>(*old));
        copyAnnotationSettings(*dimension, *annotation);
        made = dimension;
    } else if (isExactly(*annotation, typeid(VLDDimension)) && isExactly(*old, typeid(VLDAnnotation))) {
        // A dimension given to a plain annotation hands over just its annotation settings, and the
        // path's annotation stays plain.
        made = VLDAnnotation::initDefaultDefault();
        copyAnnotationSettings(*made, *annotation);
    } else {
        // Any other pair of types is refused before the undo is registered, so no step is left
        // behind that would change nothing.
        return;
    }
    // Undo calls this same method with the old copy, and that call registers the redo. If the
    // position goes from 50 to 80, undoing applies 50 and registers a step that applies 80. The
    // captured references keep the old annotation and the path alive until then.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, old, level, path] { applyAnnotateToBezier(old, level, path); });
    path->willChange();
    path->setAnnotation(made);
    // The bounds cached on the path were worked out with the previous annotation, so all three are
    // marked stale before the new one is built and the path is invalidated.
    path->setHiddenBoundsValid(false);
    path->setVisibleBoundsValid(false);
    path->setSelectedBoundsValid(false);
    const VLDColorModification& modification = layerColorModificationOf(*path);
    if (level == kChangeLevelRebuild)
        made->rebuildAnnotationForPath(*path, modification);
    else if (level != kChangeLevelDraw)
        made->buildAnnotationForPath(*path, modification);
    path->invalidateBounds();
    path->didChangeAttribute();
    // Undo and redo come back here: the panel shows what they put back.
    queueSyncPanel();
}

// Gives the whole annotation, every setting of it, to the selected paths; graphics that are not a
// VLDBezier are skipped. With nothing selected it becomes the default for new items.
void VLDAnnotatePanel::applyAnnotate(const Ref<VLDAnnotation>& annotation, std::int32_t level) {
    if (!annotation)
        return;
    const Graphics graphics = graphicsForProcessing();
    if (!graphics.empty()) {
        for (const Ref<VLDGraphic>& graphic : graphics) {
            if (auto* path = dynamic_cast<VLDBezier*>(graphic.get())) {
                applyAnnotateToBezier(annotation, level, Ref<VLDBezier>::retaining(path));
                path->setBezPathForDrawingValid(false);
            }
        }
        // The sync is merely queued, so the target is set now: a further change made before it
        // runs then starts from the new settings and not from the old ones.
        setPanelTarget(annotation);
        VLDShadowPanel::sharedPanelController().queueSyncPanel();
    } else {
        loadDefaultPanelTarget(annotation);
    }
    queueSyncPanel();
}

// Changes one setting on one graphic's own annotation and leaves its other settings alone. Unlike
// applyAnnotateToBezier, it does not fall back to the panel's annotation: a graphic without one is
// left out.
void VLDAnnotatePanel::applyAnnotateToGraphic(const Ref<VLDGraphic>& graphic, const Parameter& parameter,
                                              bool settingShow, bool settingDimension) {
    auto* path = dynamic_cast<VLDBezier*>(graphic.get());
    VLDAnnotation* current = path ? annotationOf(*path) : nullptr;
    if (!current)
        return;
    // A show mode means something to an annotation with text; any other setting to one in use.
    if (settingDimension ? !isExactly(*current, typeid(VLDDimension))
                         : (settingShow ? !current->hasAnnotation() : !current->annotationInUse()))
        return;
    const Ref<VLDAnnotation> changed = current->copy();
    // The parameter works on a copy, because applyAnnotateToBezier still has to read the old
    // values from the path for its undo.
    parameter(*changed);
    applyAnnotateToBezier(changed, kChangeLevelRebuild, Ref<VLDBezier>::retaining(path));
}

void VLDAnnotatePanel::applyAnnotate(const Ref<VLDAnnotation>& annotation, const Parameter& parameter,
                                     std::int32_t level, bool settingShow, bool settingDimension,
                                     std::int32_t code) {
    if (!annotation || !parameter)
        return;
    const Graphics graphics = graphicsForProcessing();
    // With fewer than two graphics the whole annotation can be applied. With more, that would make
    // them all alike, so just the changed setting is applied to each: paths at positions 20 and 60
    // keep them when the width changes. kApplyBoxStyle takes the second way for any number.
    if (code != kApplyBoxStyle && graphics.size() < 2) {
        applyAnnotate(annotation, level);
        return;
    }
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (auto* group = dynamic_cast<VLDGroup*>(graphic.get())) {
            // A group has its annotated members changed one by one, and is then itself invalidated
            // in its view so that it is drawn again.
            for (const Ref<VLDGraphic>& member : group->expandedAnnotationGraphics())
                applyAnnotateToGraphic(member, parameter, settingShow, settingDimension);
            if (GraphicView* view = group->graphicView())
                view->invalidateGraphic(*group);
        } else {
            applyAnnotateToGraphic(graphic, parameter, settingShow, settingDimension);
        }
    }
    VLDShadowPanel::sharedPanelController().queueSyncPanel();
    queueSyncPanel();
}

void VLDAnnotatePanel::nameUndoStep(std::string_view name) const {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}

std::optional<double> VLDAnnotatePanel::typedLength(double value) const {
    return typedLengthFromTargetUnits(value);
}

// Common path of the fields and pop-ups. The parameter is run here on a copy of the shown
// annotation and may be run again for each selected graphic, so it must do no more than set a
// value on the annotation it is given.
void VLDAnnotatePanel::changeAnnotation(const Parameter& parameter, bool settingShow,
                                        std::string_view undoName) {
    const VLDAnnotation* shown = annotationPanelTarget();
    if (!shown)
        return;
    const Ref<VLDAnnotation> changed = shown->copy();
    parameter(*changed);
    applyAnnotate(changed, parameter, kChangeLevelRebuild, settingShow, false, kApplyAnnotation);
    // The name is given after the change, when the step it belongs to has been registered.
    nameUndoStep(undoName);
}

void VLDAnnotatePanel::annotatePositionTextFieldAction(double value) {
    if (std::isfinite(value)) {
        // A typed position is held between minus and plus kPositionTypedLimit, a separate bound
        // from the slider's low and high ends.
        const double position = std::clamp(value, -kPositionTypedLimit, kPositionTypedLimit);
        changeAnnotation([position](VLDAnnotation& a) { a.setAnnotatePosition(position); }, false,
                         "Change Annotation Position");
    }
    flushDeferredPanelSync();
}

void VLDAnnotatePanel::annotateAngleTextFieldAction(double value) {
    if (std::isfinite(value)) {
        // The result is checked again after the conversion, since a finite typed number need not
        // give finite degrees.
        const double degrees = fineScale()->angleFormat()->degreesFromScaledAngle(value);
        if (std::isfinite(degrees))
            changeAnnotation([degrees](VLDAnnotation& a) { a.setAnnotateAngle(degrees); }, false,
                             "Change Annotation Angle");
    }
    flushDeferredPanelSync();
}

void VLDAnnotatePanel::annotateWidthTextFieldAction(double value) {
    if (const std::optional<double> points = typedLength(value)) {
        // The minimum is applied in points, after conversion, so it is the same width whatever
        // unit was typed. The slider's maximum does not limit a typed width.
        const double width = std::max(*points, kMinWidth);
        changeAnnotation([width](VLDAnnotation& a) { a.setAnnotateWidth(width); }, false,
                         "Change Annotation Width");
    }
    flushDeferredPanelSync();
}

void VLDAnnotatePanel::annotateSlideTextFieldAction(double value) {
    // An empty result from typedLength leaves the annotation unchanged. The slider's offset limit
    // is not applied to a typed slide, nor to a typed shift below.
    if (const std::optional<double> points = typedLength(value))
        changeAnnotation([slide = *points](VLDAnnotation& a) { a.setAnnotateSlide(slide); }, false,
                         "Change Annotation Slide");
    flushDeferredPanelSync();
}

void VLDAnnotatePanel::annotateShiftTextFieldAction(double value) {
    if (const std::optional<double> points = typedLength(value))
        changeAnnotation([shift = *points](VLDAnnotation& a) { a.setAnnotateShift(shift); }, false,
                         "Change Annotation Shift");
    flushDeferredPanelSync();
}

void VLDAnnotatePanel::annotateSpacingTextFieldAction(double value) {
    if (const std::optional<double> points = typedLength(value))
        changeAnnotation([spacing = *points](VLDAnnotation& a) { a.setAnnotateSpacing(spacing); }, false,
                         "Change Annotation Spacing");
    flushDeferredPanelSync();
}

void VLDAnnotatePanel::showAnnotatePopupAction(std::string_view title) {
    const std::int32_t show = VLDAnnotation::annotationShowFromName(title, true);
    // Passing true for settingShow makes applyAnnotateToGraphic ask hasAnnotation instead of
    // annotationInUse when several graphics are selected.
    changeAnnotation([show](VLDAnnotation& a) { a.setAnnotationShow(show); }, true, "Change Show Annotation");
}

void VLDAnnotatePanel::annotationFormatPopupAction(std::string_view title) {
    const std::int32_t format = VLDAnnotation::annotationFormatFromString(title, true);
    changeAnnotation([format](VLDAnnotation& a) { a.setAnnotationFormat(format); }, false,
                     "Change Annotation Foramt");
}

void VLDAnnotatePanel::annotateShowFontAction() {
    VLDFontPanelAccy& accessory = VLDFontPanelAccy::sharedFontPanelAccyView();
    // The accessory is set up before the font panel comes to the front and synced after it, even
    // if there is no shared font panel.
    accessory.setupFontPanel();
    if (platform::FontPanel* fonts = platform::FontPanel::sharedFontPanel())
        fonts->orderFront();
    accessory.syncPanel();
}

void VLDAnnotatePanel::helpAnnotationAction() const {
    openHelpAnchor(std::string(helpAnchor()));
}

// A single control character makes the text unclean. Empty text is clean, so deleting everything
// is an accepted edit in textDidChange.
bool VLDAnnotatePanel::isItACleanAttributedString(const platform::AttributedString& text) {
    return std::none_of(text.string().begin(), text.string().end(), isControlCharacter);
}

// Selects newRange and registers the opposite swap, so that Undo and Redo keep alternating between
// the two selections.
void VLDAnnotatePanel::swapSelectedAnnotationRange(platform::Range newRange, platform::Range oldRange) {
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this,
                           [this, newRange, oldRange] { swapSelectedAnnotationRange(oldRange, newRange); });
    // The view first takes the text that Undo or Redo just put back, so that the range is read in it.
    flushDeferredPanelSync();
    const std::size_t length = textView->textLength();
    // The test subtracts instead of adding location and length, which could overflow. In a text of
    // 5, the range at 3 with length 4 exceeds the 2 characters left, so the cursor goes to the
    // end, at 5.
    if (newRange.location > length || newRange.length > length - newRange.location)
        newRange = platform::makeRange(length, 0);
    textView->setSelectedRange(newRange);
}

// Registers the swap without moving the selection now; newRange is what Undo will select.
void VLDAnnotatePanel::registerSelectionSwap(platform::Range newRange, platform::Range oldRange) {
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this,
                           [this, newRange, oldRange] { swapSelectedAnnotationRange(newRange, oldRange); });
}

// Keeps the selection from the start of editing, which textDidChange registers as the one Undo
// brings back.
void VLDAnnotatePanel::textDidBeginEditing(VLDAnnoTextView& view) {
    holdRange = view.selectedRange();
}

void VLDAnnotatePanel::replaceSelectedAnnotationText(const platform::AttributedString& text) {
    textView->replaceCharactersInRange(textView->selectedRange(), text);
    // The replacement is reported by hand so that it reaches the annotation as typing does; with
    // the window hidden, just the view's text changes.
    if (windowShows())
        textDidChange(*textView);
}

void VLDAnnotatePanel::textDidChange(VLDAnnoTextView& view) {
    const VLDAnnotation* shown = annotationPanelTarget();
    if (&view != textView.get() || !shown)
        return;
    const Ref<VLDAnnotation> changed = shown->copy();
    // The annotation gets a copy, since the storage itself goes on changing with the next
    // keystroke.
    const Ref<const platform::AttributedString> typed = textView->textStorage()->contents()->mutableCopy();
    const platform::Range selection = textView->selectedRange();
    const platform::Range empty = platform::makeRange(0, 0);
    const bool visible = windowShows();
    // Undo runs its steps in reverse, so one selection swap goes on either side of the text
    // change. On Undo the last swap selects the empty range, the old text returns, and this one
    // then selects holdRange, which fits that text. Redo likewise ends on the selection after
    // typing.
    if (visible)
        registerSelectionSwap(holdRange, empty);
    if (isItACleanAttributedString(*typed)) {
        // The first text typed into an empty annotation makes it visible; emptying it hides it
        // again further down.
        if (typed->length() > 0 && changed->annotateText()->length() == 0)
            changed->setAnnotationShow(VLDAnnotation::kShowShow);
        changed->setAnnotateText(typed);
        justTyped = true;
    } else {
        // Refused text is not stored and justTyped stays unset, so the sync below loads the
        // annotation's own text back into the view.
        platform::Sound::beep();
    }
    if (changed->annotateText()->length() == 0)
        changed->setAnnotationShow(VLDAnnotation::kShowHide);
    applyAnnotate(changed, kChangeLevelRebuild);
    if (visible)
        registerSelectionSwap(empty, selection);
    nameUndoStep("Change Annotation Text");
    // The sync has to run while justTyped is still set; clearing the flag first would let it
    // reload the text that was just typed.
    flushDeferredPanelSync();
    justTyped = false;
}

void VLDAnnotatePanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    Ref<VLDAnnotation> current;
    if (const Ref<VLDGraphic> lead = leadGraphic()) {
        // A lead graphic without an annotation leaves current null and the method does nothing;
        // the default is used just when there is no lead graphic.
        if (VLDAnnotation* annotation = annotationOf(*lead))
            current = Ref<VLDAnnotation>::retaining(annotation);
    } else {
        current = defaultPanelTarget();
    }
    if (!current)
        return;
    const platform::PlistValue stored = current->propertyListRepresentation();
    // Without flags, or with kPermanentDefaultFlag among them, the settings are also written to
    // the user defaults. With other flags only the panel's default object changes.
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        platform::UserDefaults::standardUserDefaults().setObject(stored, userDefaultKey());
    loadDefaultPanelTarget(current);
    queueSyncPanel();
}

Ref<VLDAnnotation> VLDAnnotatePanel::factoryPanelTarget() const {
    return defaultDefault();
}

// Resets the default for new items. A permanent reset drops the stored settings and starts from
// the factory ones; otherwise the stored settings, if there are any, are loaded over the factory
// ones.
void VLDAnnotatePanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // The removal comes before the read below, which would otherwise bring the stored settings
    // straight back.
    if (!optionFlags || (*optionFlags & kPermanentDefaultFlag) != 0)
        defaults.removeObjectForKey(userDefaultKey());
    const Ref<VLDAnnotation> fresh = factoryPanelTarget();
    // A missing value, or one that is not a dictionary, leaves the factory settings as they are.
    if (const platform::PlistValue stored = defaults.objectForKey(userDefaultKey()); stored.isDictionary())
        fresh->loadPropertyListRepresentation(stored);
    loadDefaultPanelTarget(fresh);
    queueSyncPanel();
}

void VLDAnnotatePanel::windowDidLoad() {
    VLDGraphicPanel::windowDidLoad();
    textView->setDelegate(this);
}
