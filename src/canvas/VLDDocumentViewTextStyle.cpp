// The drawing view's text style commands: while a text is edited in place they act on it alone (its
// selection, or its typing font at a caret); otherwise on the whole text of every selected graphic.

#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDJoin.h"
#include "model/VLDTextTarget.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/Font.h"
#include "platform/NotificationCenter.h"
#include "platform/TextAttributes.h"
#include "platform/TextView.h"
#include "platform/UndoManager.h"

#include <cmath>

// While a graphic is being edited the selection is never consulted, so an edited graphic without a
// text target gives an empty list. The pointers do not own their graphics and are meant for
// immediate use, not for keeping.
std::vector<VLDGraphic*> VLDDocumentView::textCommandTargets() const {
    if (VLDGraphic* edited = editingGraphic())
        return edited->hasTextTarget() && edited->textTargetInterface() ? std::vector<VLDGraphic*>{edited}
                                                                        : std::vector<VLDGraphic*>{};
    std::vector<VLDGraphic*> targets;
    for (const platform::Ref<VLDGraphic>& graphic : selectedGraphics())
        if (graphic->hasTextTarget() && graphic->textTargetInterface())
            targets.push_back(graphic.get());
    return targets;
}

namespace {

// The style for new text, which the trait and line commands change while nothing is selected or edited.
CanvasNewTextStyle* styleForNewText() {
    CanvasAppHooks* app = canvasAppHooks();
    return app ? app->changeableTextStyleForNew() : nullptr;
}

} // namespace

void VLDDocumentView::boldText() {
    const std::vector<VLDGraphic*> targets = textCommandTargets();
    // An empty target list alone does not lead to the style for new text. A selection of graphics
    // without text, or an edit in progress, also gives no targets, and then the defaults for new
    // text must stay as they are.
    if (targets.empty() && orderedSelected.empty() && editingGraphic() == nullptr) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->boldTextFont();
        prepareMenus();
        return;
    }
    for (VLDGraphic* graphic : targets) {
        // Redraw is asked for on both sides of the change because a new font can alter the area
        // the text covers: the first call takes in the old extent, the second the new one.
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->boldTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Bold Text"));
}

void VLDDocumentView::italicText() {
    const std::vector<VLDGraphic*> targets = textCommandTargets();
    if (targets.empty() && orderedSelected.empty() && editingGraphic() == nullptr) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->italicTextFont();
        prepareMenus();
        return;
    }
    for (VLDGraphic* graphic : targets) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->italicTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Italic Text"));
}

void VLDDocumentView::obliqueText() {
    const std::vector<VLDGraphic*> targets = textCommandTargets();
    if (targets.empty() && orderedSelected.empty() && editingGraphic() == nullptr) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->obliqueTextFont();
        prepareMenus();
        return;
    }
    for (VLDGraphic* graphic : targets) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->obliqueTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Oblique Text"));
}

void VLDDocumentView::styleOverline() {
    if (orderedSelected.empty() && editingGraphic() == nullptr)
        return;
    // One value is worked out from textFlags_ and given to every target, so a mixed selection ends
    // up uniform instead of each text flipping its own state.
    const bool overline = !textFlags_.isOverline;
    const std::vector<VLDGraphic*> targets = textCommandTargets();
    // Syncing is held off while the targets change, and each push needs its matching pop below.
    // The attributes bar is then synced once, after the hold has ended.
    if (window_ != nullptr)
        window_->pushHoldOffSync(3);
    for (VLDGraphic* graphic : targets) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->applyOverline(overline);
        invalidateGraphic(*graphic);
    }
    if (window_ != nullptr) {
        window_->popHoldOffSync();
        window_->syncAttributesBar();
    }
    callMenuPrepare();
}

namespace {

// The three masks pick separate fields out of one style value and share no bits. For 0x8102 the
// kind is 0x0002, the pattern is 0x0100 and the by-word bit is set.
constexpr std::int32_t kLineKindMask = 0x000F;
constexpr std::int32_t kLinePatternMask = 0x0F00;
constexpr std::int32_t kByWordBit = 0x8000;

} // namespace

// Common path of the underline and strike commands. The mask names the field being changed, bits
// holds its new value, and key tells underline from strikethrough. With nothing selected the
// change goes to the style for new text and no graphic is touched.
void VLDDocumentView::underlineOrStrikeAction(std::int32_t bits, std::int32_t mask, std::string_view key) {
    if (orderedSelected.empty()) {
        if (CanvasNewTextStyle* style = styleForNewText())
            style->applyUnderlineOrStrike(bits, mask, key);
        prepareMenus();
        return;
    }
    // The string owns its characters, so the name stays valid through the whole walk whatever the
    // caller's view points at.
    const std::string name(key);
    // A copy: a graphic redrawn while its text changes must not shift the walk.
    const Graphics graphics = orderedSelected;
    if (window_ != nullptr)
        window_->pushHoldOffSync(3);
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        VLDTextTarget* target = graphic->textTargetInterface();
        if (target == nullptr)
            continue;
        invalidateGraphic(*graphic);
        target->applyUnderlineOrStrike(bits, mask, name);
        invalidateGraphic(*graphic);
    }
    if (window_ != nullptr)
        window_->popHoldOffSync();
    callMenuPrepare();
}

void VLDDocumentView::styleUnderlineKind(std::int32_t kind) {
    underlineOrStrikeAction(kind, kLineKindMask, platform::kUnderlineStyleAttributeName);
}

void VLDDocumentView::styleUnderlinePattern(std::int32_t pattern) {
    underlineOrStrikeAction(pattern, kLinePatternMask, platform::kUnderlineStyleAttributeName);
}

void VLDDocumentView::styleStrikeKind(std::int32_t kind) {
    underlineOrStrikeAction(kind, kLineKindMask, platform::kStrikethroughStyleAttributeName);
}

void VLDDocumentView::styleStrikePattern(std::int32_t pattern) {
    underlineOrStrikeAction(pattern, kLinePatternMask, platform::kStrikethroughStyleAttributeName);
}

void VLDDocumentView::styleByWordUnderline() {
    // The mask covers the by-word bit in both directions, and only bits changes: underlineBits of
    // 0x8001 sends 0 to clear it, while 0x0001 sends 0x8000 to set it.
    underlineOrStrikeAction((textFlags_.underlineBits & kByWordBit) != 0 ? 0 : kByWordBit, kByWordBit,
                            platform::kUnderlineStyleAttributeName);
}

void VLDDocumentView::styleByWordStrike() {
    underlineOrStrikeAction((textFlags_.strikeBits & kByWordBit) != 0 ? 0 : kByWordBit, kByWordBit,
                            platform::kStrikethroughStyleAttributeName);
}

void VLDDocumentView::styleToggleSingleUnderline() {
    // This must come before textFlags_ is read, since the toggle goes by the state found there
    // after the call.
    prepareValidateText();
    // Any line kind counts as underlined, not just a single one: 0x0102 has kind 2, so 0 is sent
    // and the line goes. With 0x0100 the kind is 0 and 1 is sent, even though a pattern is set.
    underlineOrStrikeAction((textFlags_.underlineBits & kLineKindMask) != 0 ? 0 : 1, kLineKindMask,
                            platform::kUnderlineStyleAttributeName);
    if (window_ != nullptr)
        window_->syncAttributesBar();
}

namespace {

// Runs a script command on the in-place editor only; without an editor that has a delegate nothing
// happens, and selected graphics are not used as a fallback. The selection notification is posted
// by hand after the command, so that observers which read the style at the selection look again
// although the selection itself need not have moved.
void scriptEditedText(VLDEditTextView* editor, void (VLDEditTextView::*command)()) {
    if (!editor || !editor->delegate())
        return;
    (editor->*command)();
    editor->invalidateLayout();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        platform::kTextViewDidChangeSelectionNotification, editor);
}

} // namespace

void VLDDocumentView::superscriptText() {
    scriptEditedText(activeEditTextView(), &VLDEditTextView::superscript);
}

void VLDDocumentView::subscriptText() {
    scriptEditedText(activeEditTextView(), &VLDEditTextView::subscript);
}

void VLDDocumentView::unscriptText() {
    scriptEditedText(activeEditTextView(), &VLDEditTextView::unscript);
}

namespace {

// Factors closer than this count as the same; a factor this small cannot be divided out of the bounds.
constexpr double kStretchTolerance = 0.001;

// Keeps the order of the selection and passes over graphics that are not text areas. The list
// holds bare pointers, so it relies on the selection to keep the areas alive while a command walks
// it.
std::vector<VLDTextArea*> selectedTextAreas(const VLDDocumentView::Graphics& graphics) {
    std::vector<VLDTextArea*> areas;
    for (const platform::Ref<VLDGraphic>& graphic : graphics)
        if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()))
            areas.push_back(area);
    return areas;
}

} // namespace

// Sets one or both stretch factors and scales the bounds to match. An axis passed as nullopt keeps
// its present factor, which lets the across and down commands share this method with the one that
// clears both.
void VLDDocumentView::setTextStretch(VLDTextArea& area, std::optional<double> xStretch,
                                     std::optional<double> yStretch) {
    const double x0 = area.xStretch();
    const double y0 = area.yStretch();
    const double x = xStretch.value_or(x0);
    const double y = yStretch.value_or(y0);
    // Both present factors are divisors below, so a factor near zero on either axis stops the
    // change, even if only the other axis was to be altered.
    if (std::abs(x0) <= kStretchTolerance || std::abs(y0) <= kStretchTolerance)
        return;
    // Leaving before the undo registration keeps a change that alters nothing from adding an undo
    // step.
    if (std::abs(x0 - x) <= kStretchTolerance && std::abs(y0 - y) <= kStretchTolerance)
        return;
    // The undo step puts both old factors back through this method, which registers the reverse
    // step as it runs and so provides redo. The captured Ref keeps the area alive even if it has
    // left the document by then.
    if (document_ != nullptr)
        document_->undoManager()->registerUndo(this,
                                               [this, kept = platform::Ref<VLDTextArea>::retaining(&area), x0,
                                                y0] { setTextStretch(*kept, x0, y0); });
    // Called before the bounds change, so that the area the text covered until now is redrawn.
    invalidateGraphic(area);
    const platform::Rect bounds = area.hiddenBounds();
    // Dividing by the old factor gives the unstretched size, and multiplying by the new one
    // stretches it again. A width of 200 at factor 2.0 going to 1.0 becomes 200 / 2.0 * 1.0 = 100.
    // The origin stays where it was.
    area.setHiddenBounds(platform::makeRect(bounds.origin.x, bounds.origin.y, bounds.size.width / x0 * x,
                                            bounds.size.height / y0 * y));
    area.setYStretch(y);
    area.setXStretch(x);
    area.didChange();
    setUndoActionName(localizedAppString("Change Text Stretch"));
}

void VLDDocumentView::setTextRotation(VLDTextArea& area, double radians) {
    const double old = area.rotateRadiansText();
    // The stretch tolerance serves here as an angle in radians, so a turn of 0.001 or less is
    // ignored and leaves no undo step.
    if (std::abs(old - radians) <= kStretchTolerance)
        return;
    // Follows the pattern of setTextStretch: the old angle goes back through the same method, and
    // the Ref holds the area for as long as the undo step exists.
    if (document_ != nullptr)
        document_->undoManager()->registerUndo(this,
                                               [this, kept = platform::Ref<VLDTextArea>::retaining(&area),
                                                old] { setTextRotation(*kept, old); });
    invalidateGraphic(area);
    area.setRotateRadiansText(radians);
    area.didChange();
    setUndoActionName(localizedAppString("Change Text Rotation"));
}

void VLDDocumentView::clearStretchText() {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        if (area->textXStretched() || area->textYStretched())
            setTextStretch(*area, 1.0, 1.0);
    // Set after the loop because setTextStretch sets a name of its own for each area it changes;
    // the last name given is the one for the whole command.
    setUndoActionName(localizedAppString("Clear Stretch Text"));
}

void VLDDocumentView::acrossClearStretchText() {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        if (area->textXStretched())
            setTextStretch(*area, 1.0, std::nullopt);
    setUndoActionName(localizedAppString("Clear Across Stretch"));
}

void VLDDocumentView::downClearStretchText() {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        if (area->textYStretched())
            setTextStretch(*area, std::nullopt, 1.0);
    setUndoActionName(localizedAppString("Clear Down Stretch"));
}

void VLDDocumentView::clearRotationText() {
    // Areas already within the tolerance of zero return early inside setTextRotation, which also
    // sets the undo name, so no test or name is needed here.
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        setTextRotation(*area, 0.0);
}

void VLDDocumentView::reverseText() {
    // The copy is needed because deselecting empties the list being walked, and its Refs keep the
    // originals alive while they are replaced.
    const Graphics graphics = orderedSelected;
    // Deselecting comes first so that the selection does not go on holding graphics that are about
    // to be replaced. The final selection is made of the reversed copies alone; other graphics
    // that were selected stay in the document but end up deselected.
    deselectGraphics(graphics);
    Graphics reversed;
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
        if (area == nullptr)
            continue;
        const platform::Ref<VLDGraphic> copy = area->reverseText();
        replaceGraphic(graphic, copy);
        reversed.push_back(copy);
    }
    selectGraphics(reversed);
    setUndoActionName(localizedAppString("Reverse Text"));
}

void VLDDocumentView::punchText() {
    const Graphics graphics = orderedSelected;
    deselectGraphics(graphics);
    Graphics punched;
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
        if (area == nullptr || document_ == nullptr)
            continue;
        // The layer and the index must be read while the area is still in its layer. Once it has
        // been removed there would be no place to take them from.
        const std::size_t index = area->graphicLayerIndex();
        auto* layer = dynamic_cast<VLDLayer*>(area->graphicLayer());
        if (index == platform::kNotFound || layer == nullptr)
            continue;
        // The reversed text is only a step on the way and is never put in the document; just the
        // paths made from it are. If none result, the original is left in place, because removal
        // comes after this test.
        const Graphics paths = area->reverseText()->convertToClass(VLDJoin::kClassName);
        if (paths.empty())
            continue;
        document_->removeGraphic(graphic);
        // The paths go in at the index the text had, so they take over its place in the stacking
        // order.
        insertGraphics(paths, index, layer);
        punched.insert(punched.end(), paths.begin(), paths.end());
    }
    selectGraphics(punched);
    setUndoActionName(localizedAppString("Punch Text"));
}

void VLDDocumentView::normalStylizeText() {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        area->normalStylizeTextWithUndo();
}

void VLDDocumentView::outlineStylizeText() {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        area->outlineStylizeTextWithUndo();
}

void VLDDocumentView::strokeStylizeText() {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        area->strokeStylizeTextWithUndo();
}

// Sends one undoable command, given as a member function pointer, to the text target of each
// selected graphic. The kerning commands come here when no in-place editor takes them.
void VLDDocumentView::messageTextWithSelector(void (VLDTextTarget::*message)()) {
    // A copy: a graphic redrawn while its text changes must not shift the walk.
    const Graphics graphics = orderedSelected;
    for (const platform::Ref<VLDGraphic>& graphic : graphics) {
        VLDTextTarget* target = graphic->hasTextTarget() ? graphic->textTargetInterface() : nullptr;
        if (target == nullptr)
            continue;
        invalidateGraphic(*graphic);
        (target->*message)();
        invalidateGraphic(*graphic);
    }
}

namespace {

// The editor of a text edited in place takes the kerning commands for its selection.
VLDEditTextView* kerningEditor(VLDEditTextView* editor) {
    // A null result sends the command on to the selected graphics; an editor without a delegate is
    // treated as no editor at all.
    return editor && editor->delegate() ? editor : nullptr;
}

// While a text is edited its editor answers the kerning items, for its own selection.
const VLDTextTarget* editedTextTarget(const VLDGraphic* editing) {
    return editing ? editing->textTargetInterface() : nullptr;
}

} // namespace

void VLDDocumentView::turnOffKerning() {
    // The return ends the command here, so while an editor takes it the kerning of the selected
    // graphics is left alone. The other kerning commands work the same way.
    if (VLDEditTextView* editor = kerningEditor(activeEditTextView()))
        return editor->turnOffKerning();
    messageTextWithSelector(&VLDTextTarget::turnKerningOffWithUndo);
}

void VLDDocumentView::useStandardKerning() {
    if (VLDEditTextView* editor = kerningEditor(activeEditTextView()))
        return editor->useStandardKerning();
    messageTextWithSelector(&VLDTextTarget::useStandardKerningWithUndo);
}

void VLDDocumentView::tightenKerning() {
    if (VLDEditTextView* editor = kerningEditor(activeEditTextView()))
        return editor->tightenKerning();
    messageTextWithSelector(&VLDTextTarget::tightenKerningWithUndo);
}

void VLDDocumentView::loosenKerning() {
    if (VLDEditTextView* editor = kerningEditor(activeEditTextView()))
        return editor->loosenKerning();
    messageTextWithSelector(&VLDTextTarget::loosenKerningWithUndo);
}

bool VLDDocumentView::anyTextWithKerningOn() const {
    // During an edit the answer comes from the edited text alone: if it has no target the result
    // is false, and the other texts are not asked.
    if (editing)
        return editedTextTarget(editing) && editedTextTarget(editing)->anyTextWithKerningOn();
    // The list is read as it stands and not built here, so it has to be up to date before the menu
    // items are validated.
    for (const platform::Ref<VLDGraphic>& graphic : textTargetsForMenuValidate)
        if (const VLDTextTarget* target = graphic->textTargetInterface();
            target && target->anyTextWithKerningOn())
            return true;
    return false;
}

bool VLDDocumentView::anyTextWithKerningNotDefault() const {
    if (editing)
        return editedTextTarget(editing) && editedTextTarget(editing)->anyTextWithKerningNotDefault();
    for (const platform::Ref<VLDGraphic>& graphic : textTargetsForMenuValidate)
        if (const VLDTextTarget* target = graphic->textTargetInterface();
            target && target->anyTextWithKerningNotDefault())
            return true;
    return false;
}

// One text area with a changed style is enough for true. A selection without text areas gives
// false.
bool VLDDocumentView::anyTextNotNormal() const {
    for (VLDTextArea* area : selectedTextAreas(orderedSelected))
        if (!area->textStyleNormal())
            return true;
    return false;
}
