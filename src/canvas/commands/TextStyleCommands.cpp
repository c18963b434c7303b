// The drawing view's text style commands: while a text is edited in place they act on it alone (its
// selection, or its typing font at a caret); otherwise on the whole text of every selected graphic.

#include "canvas/commands/TextStyleCommands.h"

#include "canvas/TextLineMenuCommands.h"

#include "canvas/CanvasAppHooks.h"
#include "canvas/CanvasNewTextStyle.h"
#include "canvas/commands/ConversionPlacement.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDJoin.h"
#include "model/VLDTextTarget.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextAreaStretch.h"
#include "text/VLDTextAreaStylize.h"

#include "platform/Font.h"
#include "platform/NotificationCenter.h"
#include "platform/TextAttributes.h"
#include "platform/TextView.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>

namespace {

// The style for new text, which the trait and line commands change while nothing is selected or edited.
CanvasNewTextStyle* styleForNewText() {
    // Null when there are no app hooks, so callers test the result before using it.
    CanvasAppHooks* app = canvasAppHooks();
    return app ? app->changeableTextStyleForNew() : nullptr;
}

} // namespace

void TextStyleCommands::boldText() {
    const std::vector<VLDGraphic*> targets = view.textCommandTargets();
    // The new-text style changes only if there is neither a selection nor an edited graphic. A
    // selection without any text gives empty targets too, but must not alter the style for new
    // text, hence the two further tests.
    if (targets.empty() && view.orderedSelectedGraphics().empty() && view.editingGraphic() == nullptr) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->boldTextFont();
        view.prepareMenus();
        return;
    }
    // Each graphic is invalidated before and after the change because a new font can alter the
    // room the text takes: the old area and the new one both need redrawing. The target is used
    // without a null test, so textCommandTargets must hand out only graphics that have one.
    for (VLDGraphic* graphic : targets) {
        view.invalidateGraphic(*graphic);
        graphic->textTargetInterface()->boldTextFont();
        view.invalidateGraphic(*graphic);
    }
    view.setUndoActionName(localizedAppString("Bold Text"));
}

void TextStyleCommands::italicText() {
    const std::vector<VLDGraphic*> targets = view.textCommandTargets();
    // Same rule as in boldText: the style for new text is touched only when nothing is selected
    // and nothing is edited.
    if (targets.empty() && view.orderedSelectedGraphics().empty() && view.editingGraphic() == nullptr) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->italicTextFont();
        view.prepareMenus();
        return;
    }
    for (VLDGraphic* graphic : targets) {
        view.invalidateGraphic(*graphic);
        graphic->textTargetInterface()->italicTextFont();
        view.invalidateGraphic(*graphic);
    }
    view.setUndoActionName(localizedAppString("Italic Text"));
}

// Follows the same path as italicText but calls the separate oblique methods, so the two must be
// kept in step when the choice of targets changes.
void TextStyleCommands::obliqueText() {
    const std::vector<VLDGraphic*> targets = view.textCommandTargets();
    if (targets.empty() && view.orderedSelectedGraphics().empty() && view.editingGraphic() == nullptr) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->obliqueTextFont();
        view.prepareMenus();
        return;
    }
    for (VLDGraphic* graphic : targets) {
        view.invalidateGraphic(*graphic);
        graphic->textTargetInterface()->obliqueTextFont();
        view.invalidateGraphic(*graphic);
    }
    view.setUndoActionName(localizedAppString("Oblique Text"));
}

void TextStyleCommands::styleOverline() {
    // Overline has no counterpart in the style for new text here, so without a selection or an
    // edited text there is nothing to switch.
    if (view.orderedSelectedGraphics().empty() && view.editingGraphic() == nullptr)
        return;
    // Decided once from the menu state, before any text changes. If the menu shows overline as on,
    // each target gets false, so texts that differed end up alike instead of each flipping its own
    // state.
    const bool overline = !view.menuState().textFlags().isOverline;
    const std::vector<VLDGraphic*> targets = view.textCommandTargets();
    if (CanvasWindow* window = view.canvasWindow())
        window->pushHoldOffSync(3);
    for (VLDGraphic* graphic : targets) {
        view.invalidateGraphic(*graphic);
        graphic->textTargetInterface()->applyOverline(overline);
        view.invalidateGraphic(*graphic);
    }
    // The hold-off pushed before the loop has to be popped on the same window, and before the
    // attributes bar is synced, so that the bar is brought up to date once for the whole selection
    // and not per text.
    if (CanvasWindow* window = view.canvasWindow()) {
        window->popHoldOffSync();
        window->syncAttributesBar();
    }
    view.menuState().callMenuPrepare();
}

namespace {

// The three fields share one integer without overlapping: kind in bits 0 to 3, pattern in bits 8
// to 11, by-word in bit 15. In 0x8102 the kind is 2, the pattern 0x0100 and by-word is set. A
// command passes its bits together with the mask of its field, which is how one field can change
// while the others stay.
constexpr std::int32_t kLineKindMask = 0x000F;
constexpr std::int32_t kLinePatternMask = 0x0F00;
constexpr std::int32_t kByWordBit = 0x8000;

} // namespace

// Common path of the underline and strike commands: key names the attribute, mask the field and
// bits its new value. Bits should lie inside mask. An empty selection sends the same three values
// to the style for new text.
void TextStyleCommands::underlineOrStrikeAction(std::int32_t bits, std::int32_t mask, std::string_view key) {
    if (view.orderedSelectedGraphics().empty()) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->applyUnderlineOrStrike(bits, mask, key);
        view.prepareMenus();
        return;
    }
    // An owned copy of the name, so the loop does not depend on the storage behind the caller's
    // string_view.
    const std::string name(key);
    // A copy: a graphic redrawn while its text changes must not shift the walk.
    const VLDDocumentView::Graphics graphics = view.orderedSelectedGraphics();
    if (CanvasWindow* window = view.canvasWindow())
        window->pushHoldOffSync(3);
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        VLDTextTarget* target = graphic->textTargetInterface();
        // Selected graphics need not hold text; those without a target are passed over and not
        // redrawn.
        if (target == nullptr)
            continue;
        view.invalidateGraphic(*graphic);
        target->applyUnderlineOrStrike(bits, mask, name);
        view.invalidateGraphic(*graphic);
    }
    // Balances the push before the loop. No path leaves the function between the two, and an added
    // early return would have to pop as well.
    if (CanvasWindow* window = view.canvasWindow())
        window->popHoldOffSync();
    view.menuState().callMenuPrepare();
}

// The value is expected in place already, not shifted: kinds fit in the low four bits.
void TextStyleCommands::styleUnderlineKind(std::int32_t kind) {
    underlineOrStrikeAction(kind, kLineKindMask, platform::kUnderlineStyleAttributeName);
}

// Pattern values come already shifted into bits 8 to 11, for example 0x0200 and not 2; a plain 2
// would fall outside the mask.
void TextStyleCommands::styleUnderlinePattern(std::int32_t pattern) {
    underlineOrStrikeAction(pattern, kLinePatternMask, platform::kUnderlineStyleAttributeName);
}

void TextStyleCommands::styleStrikeKind(std::int32_t kind) {
    underlineOrStrikeAction(kind, kLineKindMask, platform::kStrikethroughStyleAttributeName);
}

void TextStyleCommands::styleStrikePattern(std::int32_t pattern) {
    underlineOrStrikeAction(pattern, kLinePatternMask, platform::kStrikethroughStyleAttributeName);
}

// Toggles from the menu state. Underline bits 0x8001 have the by-word bit, so 0 is passed under
// mask 0x8000 to clear it; 0x0001 lacks it, so 0x8000 is passed. The kind in the low bits is not
// covered by the mask either way.
void TextStyleCommands::styleByWordUnderline() {
    underlineOrStrikeAction((view.menuState().textFlags().underlineBits & kByWordBit) != 0 ? 0 : kByWordBit,
                            kByWordBit, platform::kUnderlineStyleAttributeName);
}

// Reads the strike bits and not the underline bits, so by-word can be on for one kind of line and
// off for the other.
void TextStyleCommands::styleByWordStrike() {
    underlineOrStrikeAction((view.menuState().textFlags().strikeBits & kByWordBit) != 0 ? 0 : kByWordBit,
                            kByWordBit, platform::kStrikethroughStyleAttributeName);
}

// Turns a line menu entry into the matching command. For kind and pattern the entry's value is the
// new setting; for by-word the value is not used, as that command toggles from the current state.
void TextStyleCommands::styleLine(const TextLineMenuCommand& command, bool strike) {
    switch (command.field) {
    case TextLineField::kind:
        strike ? styleStrikeKind(command.value) : styleUnderlineKind(command.value);
        break;
    case TextLineField::pattern:
        strike ? styleStrikePattern(command.value) : styleUnderlinePattern(command.value);
        break;
    case TextLineField::byWord:
        strike ? styleByWordStrike() : styleByWordUnderline();
        break;
    }
}

void TextStyleCommands::styleToggleSingleUnderline() {
    // The flags are refreshed first, because the toggle below depends on them and this command may
    // run without a menu having been validated just before.
    view.menuState().prepareValidateText();
    // Any kind of underline counts as on. Bits 0x0002 give 2 under the kind mask, so the kind is
    // cleared to 0; bits 0x0100 give 0, so the kind becomes 1 and the pattern lies outside the
    // mask.
    underlineOrStrikeAction((view.menuState().textFlags().underlineBits & kLineKindMask) != 0 ? 0 : 1,
                            kLineKindMask, platform::kUnderlineStyleAttributeName);
    if (CanvasWindow* window = view.canvasWindow())
        window->syncAttributesBar();
}

namespace {

// The edited text takes the script in its editor; otherwise every selected text takes it whole, each naming
// its step.
void scriptText(VLDDocumentView& view, void (VLDEditTextView::*editorCommand)(),
                const std::function<void(VLDTextTarget&)>& textCommand) {
    // An editor without a delegate does not count as editing, and the command falls through to the
    // selected texts.
    if (VLDEditTextView* editor = view.activeEditTextView(); editor && editor->delegate()) {
        (editor->*editorCommand)();
        // The script changes how glyphs are placed, so the layout is dropped. The selection
        // notification is then posted by hand: the selection has not moved, but observers that
        // show its attributes have to read them again.
        editor->invalidateLayout();
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::kTextViewDidChangeSelectionNotification, editor);
        return;
    }
    // Unlike the font traits, scripts leave the style for new text alone: no targets means no
    // effect.
    const std::vector<VLDGraphic*> targets = view.textCommandTargets();
    if (targets.empty())
        return;
    if (CanvasWindow* window = view.canvasWindow())
        window->pushHoldOffSync(3);
    for (VLDGraphic* graphic : targets) {
        view.invalidateGraphic(*graphic);
        textCommand(*graphic->textTargetInterface());
        view.invalidateGraphic(*graphic);
    }
    if (CanvasWindow* window = view.canvasWindow())
        window->popHoldOffSync();
    view.menuState().callMenuPrepare();
}

} // namespace

// The editor gets its own command, while a whole text gets a signed step: 1 here, -1 in
// subscriptText.
void TextStyleCommands::superscriptText() {
    scriptText(view, &VLDEditTextView::superscript, [](VLDTextTarget& text) { text.scriptText(1); });
}

void TextStyleCommands::subscriptText() {
    scriptText(view, &VLDEditTextView::subscript, [](VLDTextTarget& text) { text.scriptText(-1); });
}

void TextStyleCommands::unscriptText() {
    scriptText(view, &VLDEditTextView::unscript, [](VLDTextTarget& text) { text.unscriptText(); });
}

namespace {

// Factors closer than this count as the same; a factor this small cannot be divided out of the bounds.
constexpr double kTextStyleStretchTolerance = 0.001;

// Takes only graphics that are themselves text areas; a shape with a text inside it is left out.
// The returned pointers do not retain the texts, so use them at once and do not store them.
std::vector<VLDTextArea*> selectedTextAreas(const VLDDocumentView::Graphics& graphics) {
    std::vector<VLDTextArea*> areas;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()))
            areas.push_back(area);
    return areas;
}

// Sets the text's stretch and rotation, registering the swap back for undo.
void swapStretchAndRotation(platform::UndoManager& undo, const platform::Ref<VLDTextArea>& text,
                            std::optional<platform::AffineTransform> stretch, double rotation) {
    // Both old values are read before anything is set, since the undo closure below needs the
    // state from before the change. An empty stretch stands for a text without a transform and is
    // restored as such.
    const std::optional<platform::AffineTransform> oldStretch = text->combinedTransforms();
    const double oldRotation = text->rotateRadiansText();
    text->willChange();
    text->setCombinedTransforms(std::move(stretch));
    text->setRotateRadiansText(rotation);
    // The bounds and the layout depend on the transform, so both are marked stale after the new
    // values are in and before the chain reflows. Reflowing earlier would lay the text out with
    // the old stretch.
    text->invalidateBounds();
    text->setNeedsReflow(true);
    text->textChain().reflowText();
    text->didChange();
    // Undo calls this function again with the old values, which registers the way back for redo.
    // The Ref keeps the text alive; undo is captured by reference, so the manager must outlive the
    // closure, which it does by holding it.
    undo.registerUndo(text.get(), [&undo, text, oldStretch, oldRotation] {
        swapStretchAndRotation(undo, text, oldStretch, oldRotation);
    });
}

} // namespace

// Sets one or both stretch factors and scales the box to match. An empty factor means that axis
// keeps its present value, which is how the across and down commands clear one axis alone.
void TextStyleCommands::setTextStretch(VLDTextArea& area, std::optional<double> xStretch,
                                       std::optional<double> yStretch) {
    const double x0 = VLDTextAreaStretch(area).xStretch();
    const double y0 = VLDTextAreaStretch(area).yStretch();
    const double x = xStretch.value_or(x0);
    const double y = yStretch.value_or(y0);
    // The old factors are divisors below. One near zero would blow the box up to a huge or
    // infinite size, so such a text is left as it is.
    if (std::abs(x0) <= kTextStyleStretchTolerance || std::abs(y0) <= kTextStyleStretchTolerance)
        return;
    // A change within the tolerance on both axes registers no undo step and leaves the name of the
    // current one alone.
    if (std::abs(x0 - x) <= kTextStyleStretchTolerance && std::abs(y0 - y) <= kTextStyleStretchTolerance)
        return;
    // Records the factors and not the box: the reverse call scales the box back by the inverse
    // ratio and registers the redo in turn. The closure retains the text and works on the view it
    // is handed.
    view.registerViewUndo(
        [kept = platform::Ref<VLDTextArea>::retaining(&area), x0, y0](VLDDocumentView& target) {
            TextStyleCommands(target).setTextStretch(*kept, x0, y0);
        });
    view.invalidateGraphic(area);
    // Dividing by the old factor gives the unstretched size, and the new factor is then applied. A
    // width of 200 at stretch 2 going to 1 becomes 200 / 2 * 1 = 100; undo gives 100 / 1 * 2 =
    // 200. The origin stays put.
    const platform::Rect bounds = area.hiddenBounds();
    area.setHiddenBounds(platform::makeRect(bounds.origin.x, bounds.origin.y, bounds.size.width / x0 * x,
                                            bounds.size.height / y0 * y));
    area.setYStretch(y);
    area.setXStretch(x);
    area.didChange();
    view.setUndoActionName(localizedAppString("Change Text Stretch"));
}

void TextStyleCommands::setTextRotation(VLDTextArea& area, double radians) {
    const double old = area.rotateRadiansText();
    // The tolerance is in radians here: an angle within 0.001 of the present one changes nothing,
    // so clearing an unrotated text adds no undo step.
    if (std::abs(old - radians) <= kTextStyleStretchTolerance)
        return;
    // The old angle goes back through this same method, which registers the redo.
    view.registerViewUndo(
        [kept = platform::Ref<VLDTextArea>::retaining(&area), old](VLDDocumentView& target) {
            TextStyleCommands(target).setTextRotation(*kept, old);
        });
    view.invalidateGraphic(area);
    area.setRotateRadiansText(radians);
    area.didChange();
    view.setUndoActionName(localizedAppString("Change Text Rotation"));
}

void TextStyleCommands::clearStretchText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        if (VLDTextAreaStretch(*area).textXStretched() || VLDTextAreaStretch(*area).textYStretched())
            setTextStretch(*area, 1.0, 1.0);
    // Set after the loop on purpose, since each setTextStretch call names the step "Change Text
    // Stretch" and the last name given is the one that stands.
    view.setUndoActionName(localizedAppString("Clear Stretch Text"));
}

// Resets the horizontal factor to 1 and passes an empty vertical one. A text stretched 2 across
// and 3 down ends at 1 and 3.
void TextStyleCommands::acrossClearStretchText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        if (VLDTextAreaStretch(*area).textXStretched())
            setTextStretch(*area, 1.0, std::nullopt);
    view.setUndoActionName(localizedAppString("Clear Across Stretch"));
}

// The mirror case: only the vertical factor goes to 1, so 2 across and 3 down ends at 2 and 1.
void TextStyleCommands::downClearStretchText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        if (VLDTextAreaStretch(*area).textYStretched())
            setTextStretch(*area, std::nullopt, 1.0);
    view.setUndoActionName(localizedAppString("Clear Down Stretch"));
}

// Gives no name of its own, so the step keeps "Change Text Rotation" from setTextRotation.
void TextStyleCommands::clearRotationText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        setTextRotation(*area, 0.0);
}

void TextStyleCommands::clearStretchOrRotationOfKnob(std::int64_t knob) {
    GraphicDocument* document = view.graphicDocument();
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    // The swap registers its reverse without a null test, so without an undo manager nothing may
    // be changed.
    if (!undo)
        return;
    for (const platform::Ref<VLDGraphic>& graphic : view.selectedGraphics()) {
        auto* text = dynamic_cast<VLDTextArea*>(graphic.get());
        if (!text)
            continue;
        // Starts from the whole existing transform, so that resetting one factor keeps the
        // remaining entries. A text without a transform starts from the default struct.
        platform::AffineTransformStruct m = text->combinedTransforms()
                                                ? text->combinedTransforms()->transformStruct()
                                                : platform::AffineTransformStruct{};
        double rotation = text->rotateRadiansText();
        // The corner knob takes part in this test and the next, so it resets both factors, while a
        // side knob resets one and the rotation knob leaves the matrix alone.
        if (knob == VLDTextAreaHandles::kKnobStretchX || knob == VLDTextAreaHandles::kKnobStretchCorner)
            m.m11 = 1;
        if (knob == VLDTextAreaHandles::kKnobStretchY || knob == VLDTextAreaHandles::kKnobStretchCorner)
            m.m22 = 1;
        if (knob == VLDTextAreaHandles::kKnobRotate)
            rotation = 0;
        // A matrix equal to the default one is stored as no transform at all, so a text cleared
        // completely matches one that was never stretched.
        std::optional<platform::AffineTransform> stretch;
        if (m != platform::AffineTransformStruct{}) {
            stretch = platform::AffineTransform();
            stretch->setTransformStruct(m);
        }
        swapStretchAndRotation(*undo, platform::Ref<VLDTextArea>::retaining(text), std::move(stretch),
                               rotation);
    }
}

void TextStyleCommands::reverseText() {
    const VLDDocumentView::Graphics graphics = view.orderedSelectedGraphics();
    // The originals are about to leave their layers, so they are deselected first; the selection
    // is rebuilt from the copies at the end.
    view.deselectGraphics(graphics);
    VLDDocumentView::Graphics reversed;
    ConversionPlacement placement(view, graphics.size());
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
        if (area == nullptr)
            continue;
        const platform::Ref<VLDGraphic> copy = VLDTextAreaStylize(*area).reverseText();
        reversed.push_back(copy);
        // A text standing on its own takes its place in its layer's one pass: replaced one by one, each
        // would move every graphic above it in the list.
        if (!placement.gather(graphic, {copy}))
            view.replaceGraphic(graphic, copy);
    }
    // Copies that were gathered reach their layers here, so this has to come before they are
    // selected.
    placement.finish();
    view.selectGraphics(reversed);
    view.setUndoActionName(localizedAppString("Reverse Text"));
}

void TextStyleCommands::punchText() {
    const VLDDocumentView::Graphics graphics = view.orderedSelectedGraphics();
    view.deselectGraphics(graphics);
    VLDDocumentView::Graphics punched;
    // Each text gives way to its paths in its layer's one pass where it can: one by one, each would move
    // every graphic above it in the list.
    ConversionPlacement placement(view);
    // Collects the layer states altered while switching from text to text, so that one restore
    // after the loop can put them back.
    VLDDocumentView::LayerSwitches switches;
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
        if (area == nullptr || view.document() == nullptr)
            continue;
        const std::size_t index = area->graphicLayerIndex();
        auto* layer = dynamic_cast<VLDLayer*>(area->graphicLayer());
        // A text that stands in no layer, or whose container is not a VLDLayer, has no position
        // its paths could take over.
        if (index == platform::kNotFound || layer == nullptr)
            continue;
        // The paths come from a reversed copy converted to joins; the text itself is not changed
        // by this and serves as the original to be replaced.
        const VLDDocumentView::Graphics paths =
            VLDTextAreaStylize(*area).reverseText()->convertToClass(VLDJoin::kClassName);
        // Without paths there is nothing to put in the text's place, so it stays in the drawing.
        if (paths.empty())
            continue;
        // The placement is told of the layer before the view switches to it, and the paths are
        // placed only once that layer is the current one. Keep this order.
        placement.beforeLayer(layer);
        view.switchToLayerOfGraphic(*graphic, &switches);
        placement.place(graphic, nullptr, paths);
        punched.insert(punched.end(), paths.begin(), paths.end());
    }
    // Pending placements are completed while the switched layers are still in effect; only then
    // are the layer states restored and the new paths selected.
    placement.finish();
    view.restoreLayerStates(switches);
    view.selectGraphics(punched);
    view.setUndoActionName(localizedAppString("Punch Text"));
}

// Undo is left to the stylize call of each text, so no step is registered or named here; the
// outline and stroke commands work the same way.
void TextStyleCommands::normalStylizeText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        VLDTextAreaStylize(*area).normalStylizeTextWithUndo();
}

void TextStyleCommands::outlineStylizeText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        VLDTextAreaStylize(*area).outlineStylizeTextWithUndo();
}

void TextStyleCommands::strokeStylizeText() {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        VLDTextAreaStylize(*area).strokeStylizeTextWithUndo();
}

// Sends an argumentless command to each selected text. Redrawing is handled here, while undo is up
// to the message, which is why the kerning commands pass the WithUndo methods.
void TextStyleCommands::messageTextWithSelector(void (VLDTextTarget::*message)()) {
    // A copy: a graphic redrawn while its text changes must not shift the walk.
    const VLDDocumentView::Graphics graphics = view.orderedSelectedGraphics();
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        VLDTextTarget* target = graphic->hasTextTarget() ? graphic->textTargetInterface() : nullptr;
        if (target == nullptr)
            continue;
        view.invalidateGraphic(*graphic);
        (target->*message)();
        view.invalidateGraphic(*graphic);
    }
}

namespace {

// One point per step of the size commands.
constexpr double kTextSizeStep = 1;

} // namespace

void TextStyleCommands::stepTextSize(double step, std::string_view undoName) {
    const VLDDocumentView::Graphics graphics = view.orderedSelectedGraphics();
    // The sign of step gives the direction. Each text gets the step relative to its own size, so
    // texts of different sizes keep their differences.
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        if (VLDTextTarget* target = graphic->hasTextTarget() ? graphic->textTargetInterface() : nullptr) {
            view.invalidateGraphic(*graphic);
            target->changeTextSize(step);
            view.invalidateGraphic(*graphic);
        }
    // With nothing selected the name of the last undo step must not be overwritten.
    if (!graphics.empty())
        view.setUndoActionName(undoName);
}

void TextStyleCommands::biggerText() {
    stepTextSize(kTextSizeStep, "Bigger Font");
}

void TextStyleCommands::smallerText() {
    stepTextSize(-kTextSizeStep, "Smaller Font");
}

namespace {

// The editor of a text edited in place takes the kerning commands for its selection.
VLDEditTextView* kerningEditor(VLDEditTextView* editor) {
    // An editor without a delegate is treated as no editor, the same test scriptText uses.
    return editor && editor->delegate() ? editor : nullptr;
}

// While a text is edited its editor answers the kerning items, for its own selection.
const VLDTextTarget* editedTextTarget(const VLDGraphic* editing) {
    return editing ? editing->textTargetInterface() : nullptr;
}

} // namespace

void TextStyleCommands::turnOffKerning() {
    // The return matters: while a text is edited the kerning goes to its editor alone, and the
    // selected graphics must not get the command as well.
    if (VLDEditTextView* editor = kerningEditor(view.activeEditTextView()))
        return editor->turnOffKerning();
    messageTextWithSelector(&VLDTextTarget::turnKerningOffWithUndo);
}

// Same split as turnOffKerning: the active editor first, the selected texts otherwise.
void TextStyleCommands::useStandardKerning() {
    if (VLDEditTextView* editor = kerningEditor(view.activeEditTextView()))
        return editor->useStandardKerning();
    messageTextWithSelector(&VLDTextTarget::useStandardKerningWithUndo);
}

void TextStyleCommands::tightenKerning() {
    if (VLDEditTextView* editor = kerningEditor(view.activeEditTextView()))
        return editor->tightenKerning();
    messageTextWithSelector(&VLDTextTarget::tightenKerningWithUndo);
}

void TextStyleCommands::loosenKerning() {
    if (VLDEditTextView* editor = kerningEditor(view.activeEditTextView()))
        return editor->loosenKerning();
    messageTextWithSelector(&VLDTextTarget::loosenKerningWithUndo);
}

bool TextStyleCommands::anyTextWithKerningOn(const VLDDocumentView& view) {
    // While editing, the edited text alone gives the answer, and one without a text target gives
    // false. The selection is not consulted then, matching where the kerning commands go.
    if (view.editingGraphic())
        return editedTextTarget(view.editingGraphic()) &&
               editedTextTarget(view.editingGraphic())->anyTextWithKerningOn();
    // One text with kerning on is enough, so the walk stops at the first; no texts at all gives
    // false.
    for (const platform::Ref<VLDGraphic>& graphic : view.menuState().textTargetsForMenuValidation())
        if (const VLDTextTarget* target = graphic->textTargetInterface();
            target && target->anyTextWithKerningOn())
            return true;
    return false;
}

bool TextStyleCommands::anyTextWithKerningNotDefault(const VLDDocumentView& view) {
    // The same order of sources as anyTextWithKerningOn, asking for a departure from the default
    // instead.
    if (view.editingGraphic())
        return editedTextTarget(view.editingGraphic()) &&
               editedTextTarget(view.editingGraphic())->anyTextWithKerningNotDefault();
    for (const platform::Ref<VLDGraphic>& graphic : view.menuState().textTargetsForMenuValidation())
        if (const VLDTextTarget* target = graphic->textTargetInterface();
            target && target->anyTextWithKerningNotDefault())
            return true;
    return false;
}

// Looks at selected text areas only, the same set the stylize commands act on, so the answer is
// true when normalStylizeText would find a text that is not normal yet.
bool TextStyleCommands::anyTextNotNormal(const VLDDocumentView& view) {
    for (VLDTextArea* area : selectedTextAreas(view.orderedSelectedGraphics()))
        if (!VLDTextAreaStylize(*area).textStyleNormal())
            return true;
    return false;
}
