// The drawing view's text style commands: while a text is edited in place they act on it alone (its
// selection, or its typing font at a caret); otherwise on the whole text of every selected graphic.

#include "canvas/VLDDocumentView.h"

#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"

#include "platform/Font.h"
#include "platform/TextAttributes.h"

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

void VLDDocumentView::boldText() {
    for (VLDGraphic* graphic : textCommandTargets()) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->boldTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Bold"));
}

void VLDDocumentView::italicText() {
    for (VLDGraphic* graphic : textCommandTargets()) {
        invalidateGraphic(*graphic);
        graphic->textTargetInterface()->italicTextFont();
        invalidateGraphic(*graphic);
    }
    setUndoActionName(localizedAppString("Italic"));
}

namespace {

constexpr std::int32_t kLineKindMask = 0x000F;
constexpr std::int32_t kLinePatternMask = 0x0F00;
constexpr std::int32_t kByWordBit = 0x8000;

} // namespace

void VLDDocumentView::underlineOrStrikeAction(std::int32_t bits, std::int32_t mask, std::string_view key) {
    if (orderedSelected.empty()) {
        prepareMenus();
        return;
    }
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
    underlineOrStrikeAction((textFlags_.underlineBits & kByWordBit) != 0 ? 0 : kByWordBit, kByWordBit,
                            platform::kUnderlineStyleAttributeName);
}

void VLDDocumentView::styleByWordStrike() {
    underlineOrStrikeAction((textFlags_.strikeBits & kByWordBit) != 0 ? 0 : kByWordBit, kByWordBit,
                            platform::kStrikethroughStyleAttributeName);
}

void VLDDocumentView::styleToggleSingleUnderline() {
    prepareValidateText();
    underlineOrStrikeAction((textFlags_.underlineBits & kLineKindMask) != 0 ? 0 : 1, kLineKindMask,
                            platform::kUnderlineStyleAttributeName);
    if (window_ != nullptr)
        window_->syncAttributesBar();
}
