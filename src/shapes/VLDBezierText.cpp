// Text of path graphics: every text request goes to the annotation laid along the path while it is
// active, otherwise to the text area inside the shape.

#include "shapes/VLDBezier.h"

#include "foundation/VLDColorModification.h"
#include "foundation/VLDRange.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicLinks.h"
#include "shapes/PathAnnotation.h"
#include "text/VLDHighlightRange.h"

#include "platform/AttributedString.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

using platform::AttributedString;
using platform::Ref;

namespace {

// What paragraphAlignment answers when no text answers it.
constexpr std::int32_t kNoParagraphAlignment = 5000;

VLDTextTarget* containedTarget(const VLDGraphic& graphic) {
    VLDGraphic* text = graphic.textContained();
    return text ? text->textTargetInterface() : nullptr;
}

} // namespace

bool VLDBezier::annotationIsActive() const {
    return annotationValue && annotationValue->hasTextTarget() && annotationValue->annotationInUse();
}

bool VLDBezier::hasTextTarget() const {
    return annotationIsActive() || graphicContainsText();
}

// The target of the requests the annotation takes as they are: the annotation while active, else the
// contained text; null with neither.
#define VLD_TEXT_TARGET()                                                                                    \
    (annotationIsActive() ? &annotationValue->annotationTextTarget() : containedTarget(*this))

std::optional<std::u16string> VLDBezier::textTarget() const {
    if (!hasTextTarget())
        return std::nullopt;
    const VLDTextTarget* target = VLD_TEXT_TARGET();
    return target ? target->textTarget() : std::nullopt;
}

Ref<const AttributedString> VLDBezier::textContents() const {
    if (annotationIsActive()) {
        if (Ref<const AttributedString> contents = annotationValue->annotationTextTarget().textContents())
            return contents;
    }
    const VLDTextTarget* contained = containedTarget(*this);
    return contained ? contained->textContents() : nullptr;
}

void VLDBezier::setTextContents(const Ref<const AttributedString>& contents) {
    if (annotationIsActive())
        annotationValue->setTextContents(contents, *this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->setTextContents(contents);
}

Ref<const platform::Font> VLDBezier::selectionFont() const {
    if (annotationIsActive()) {
        const Ref<const AttributedString> text = annotationValue->annotateText();
        if (!text || text->length() == 0)
            return nullptr;
        const platform::AttributeValue* font = text->attributeAtIndex(platform::kFontAttributeName, 0);
        return font ? font->font() : nullptr;
    }
    VLDGraphic* contained = textContained();
    return contained ? contained->selectionFont() : nullptr;
}

void VLDBezier::setSelectionFont(const Ref<const platform::Font>& font) {
    if (annotationIsActive())
        annotationValue->setSelectionFont(font, *this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->setSelectionFont(font);
}

std::int32_t VLDBezier::paragraphAlignment() const {
    const VLDTextTarget* target = VLD_TEXT_TARGET();
    return target ? target->paragraphAlignment() : kNoParagraphAlignment;
}

void VLDBezier::setParagraphAlignment(std::int32_t alignment) {
    if (annotationIsActive())
        annotationValue->setParagraphAlignment(alignment, *this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->setParagraphAlignment(alignment);
}

void VLDBezier::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                            std::int32_t* strikeBits) const {
    *acceptsUnderline = false;
    *underlineBits = 0;
    *strikeBits = 0;
    if (const VLDTextTarget* target = VLD_TEXT_TARGET())
        target->checkTraitsAcceptsUnderline(acceptsUnderline, underlineBits, strikeBits);
}

void VLDBezier::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                       bool* isOblique, bool* isOverline, bool* acceptsOverline) const {
    *acceptsBold = *acceptsItalic = *isBold = *isItalic = *isOblique = false;
    if (const VLDTextTarget* target = VLD_TEXT_TARGET())
        target->checkTraitsAcceptsBold(acceptsBold, acceptsItalic, isBold, isItalic, isOblique, isOverline,
                                       acceptsOverline);
}

void VLDBezier::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    if (annotationIsActive())
        annotationValue->applyUnderlineOrStrike(style, mask, key, *this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->applyUnderlineOrStrike(style, mask, key);
}

void VLDBezier::boldTextFont() {
    if (annotationIsActive())
        annotationValue->boldTextFont(*this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->boldTextFont();
}

void VLDBezier::italicTextFont() {
    if (annotationIsActive())
        annotationValue->italicTextFont(*this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->italicTextFont();
}

void VLDBezier::obliqueTextFont() {
    if (annotationIsActive())
        annotationValue->obliqueTextFont(*this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->obliqueTextFont();
}

void VLDBezier::changeTextSize(double step) {
    if (annotationIsActive())
        annotationValue->changeTextSize(step, *this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->changeTextSize(step);
}

void VLDBezier::changeTextToSize(double pointSize) {
    if (annotationIsActive())
        annotationValue->changeTextToSize(pointSize, *this);
    else if (VLDTextTarget* contained = containedTarget(*this))
        contained->changeTextToSize(pointSize);
}

void VLDBezier::changeTextColorWithUndo(const Ref<const platform::Color>& color) {
    if (annotationIsActive()) {
        annotationValue->changeTextColorWithUndo(color, *this);
    } else if (VLDGraphic* contained = textContained()) {
        contained->changeTextColorWithUndo(color);
    }
}

// The requests that go on unchanged to whichever target is active.
void VLDBezier::setSelectionFontFamily(const std::string& family) {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->setSelectionFontFamily(family);
}
void VLDBezier::changeFontFamily(const std::string& family) {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->changeFontFamily(family);
}
bool VLDBezier::acceptsParagraphAlignment() const {
    const VLDTextTarget* target = VLD_TEXT_TARGET();
    return target && target->acceptsParagraphAlignment();
}
void VLDBezier::applyOverline(bool overline) {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->applyOverline(overline);
}
void VLDBezier::changeTextWeight(std::int64_t senderTag) {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->changeTextWeight(senderTag);
}
bool VLDBezier::canAnyTextChangeWeight(bool heavier) const {
    const VLDTextTarget* target = VLD_TEXT_TARGET();
    return target && target->canAnyTextChangeWeight(heavier);
}
void VLDBezier::kernOffTextFontAction() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->kernOffTextFontAction();
}
void VLDBezier::kernDefaultTextFontAction() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->kernDefaultTextFontAction();
}
void VLDBezier::loosenKerningWithUndo() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->loosenKerningWithUndo();
}
void VLDBezier::tightenKerningWithUndo() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->tightenKerningWithUndo();
}
bool VLDBezier::anyTextWithKerningOn() const {
    const VLDTextTarget* target = VLD_TEXT_TARGET();
    return target && target->anyTextWithKerningOn();
}
bool VLDBezier::anyTextWithKerningNotDefault() const {
    const VLDTextTarget* target = VLD_TEXT_TARGET();
    return target && target->anyTextWithKerningNotDefault();
}
void VLDBezier::copyFontTextFontAction() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->copyFontTextFontAction();
}
void VLDBezier::pasteFontTextFontAction() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->pasteFontTextFontAction();
}
void VLDBezier::clearAllHighlights() {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->clearAllHighlights();
}
bool VLDBezier::anyHighlights() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget().highlightRanges()->count() > 0;
    const VLDGraphic* contained = textContained();
    return contained && contained->anyHighlights();
}
bool VLDBezier::anySpellingHighlights() const {
    if (annotationIsActive())
        return false;
    const VLDGraphic* contained = textContained();
    return contained && contained->anySpellingHighlights();
}
void VLDBezier::addHighlightRange(const VLDHighlightRange& range) {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->addHighlightRange(range);
}
void VLDBezier::clearSpellSelectedRange(platform::Range range) {
    if (VLDTextTarget* target = VLD_TEXT_TARGET())
        target->clearSpellSelectedRange(range);
}
Ref<VLDRangeArray> VLDBezier::highlightRanges() const {
    if (const VLDTextTarget* target = VLD_TEXT_TARGET())
        return target->highlightRanges();
    return platform::make<VLDRangeArray>();
}
Ref<const AttributedString> VLDBezier::mirrorTextContent() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget().textContents();
    const VLDGraphic* contained = textContained();
    return contained ? contained->mirrorTextContent() : nullptr;
}

// Tabs, paragraphs and export text belong to the annotation alone.
bool VLDBezier::anyTabs() const {
    return annotationIsActive() && annotationValue->annotationTextTarget().anyTabs();
}
std::optional<platform::PlistData> VLDBezier::tabsData() const {
    return annotationIsActive() ? annotationValue->annotationTextTarget().tabsData() : std::nullopt;
}
bool VLDBezier::anyParagraph() const {
    return annotationIsActive() && annotationValue->annotationTextTarget().anyParagraph();
}
std::optional<platform::PlistData> VLDBezier::paragraphData() const {
    return annotationIsActive() ? annotationValue->annotationTextTarget().paragraphData() : std::nullopt;
}
void VLDBezier::loadAttributedStrings(std::vector<Ref<const AttributedString>>* texts) {
    if (annotationIsActive())
        annotationValue->annotationTextTarget().loadAttributedStrings(texts);
}

#undef VLD_TEXT_TARGET

void VLDBezier::replaceWithString(const std::u16string& string, const VLDRange& range) {
    if (!annotationIsActive()) {
        if (VLDTextTarget* contained = containedTarget(*this))
            contained->replaceWithString(string, range);
        return;
    }
    const Ref<const AttributedString> text = annotationValue->annotateText();
    const platform::Range r = range.range();
    if (!text || !text->isValidRange(r))
        return;
    const std::u16string old = text->string().substr(r.location, r.length);
    const Ref<VLDRange> replaced = VLDRange::vldRangeWithRange({r.location, string.size()});
    registerUndo([old, replaced](VLDGraphic& graphic) {
        static_cast<VLDBezier&>(graphic).replaceWithString(old, *replaced);
    });
    annotationValue->replaceWithString(string, r, *this);
}

bool VLDBezier::acceptsTextInsert() const {
    if (graphicContainsText())
        return false;
    const Ref<platform::BezierPath> drawn = bezPathForDrawing();
    return drawn && VLDBezSegment::pathEffectivelyClosed(drawn.get());
}

void VLDBezier::touchBarSetAnnotationTextWithUndo(const Ref<const AttributedString>& text) {
    if (!annotationValue)
        return;
    const Ref<const AttributedString> old = annotationValue->annotateText();
    registerUndo([old](VLDGraphic& graphic) {
        static_cast<VLDBezier&>(graphic).touchBarSetAnnotationTextWithUndo(old);
    });
    annotationValue->setAnnotateText(text);
    annotationValue->buildAnnotationForPath(*this, VLDColorModification::noColorMod());
    if (GraphicView* shown = graphicView())
        shown->setNeedsDisplayInRect(annotationValue->annotationBoundsForPath(*this));
}

void VLDBezier::touchBarSetAnnotationTextColor(const Ref<const platform::Color>& color, bool withUndo) {
    if (!annotationValue)
        return;
    const Ref<const AttributedString> old = annotationValue->annotateText();
    if (!old)
        return;
    const Ref<platform::MutableAttributedString> recoloured = old->mutableCopy();
    for (const AttributedString::Run& run : old->attributeRuns({0, old->length()})) {
        platform::TextAttributes attributes = *run.attributes;
        attributes.set(platform::kForegroundColorAttributeName, color);
        recoloured->setAttributes(attributes, run.range);
    }
    if (withUndo) {
        registerUndo([old](VLDGraphic& graphic) {
            static_cast<VLDBezier&>(graphic).touchBarSetAnnotationTextWithUndo(old);
        });
        if (GraphicDocument* document = graphicDocument())
            if (platform::UndoManager* undo = document->undoManager())
                undo->setActionName("Change Text Color");
    }
    annotationValue->setAnnotateText(recoloured);
    annotationValue->buildAnnotationForPath(*this, VLDColorModification::noColorMod());
    if (GraphicView* shown = graphicView())
        shown->setNeedsDisplayInRect(annotationValue->annotationBoundsForPath(*this));
}
