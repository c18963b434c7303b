// Text of path graphics: every text request goes to the annotation laid along the path while it is
// active, otherwise to the text area inside the shape.

#include "shapes/VLDBezier.h"

#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDRange.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDHighlightRange.h"
#include "shapes/PathAnnotation.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

using platform::AttributedString;
using platform::Ref;

namespace {

VLDTextTarget* containedTarget(const VLDGraphic& graphic) {
    VLDGraphic* text = graphic.textContained();
    return text ? text->textTargetInterface() : nullptr;
}

// An annotation in use that takes the text commands itself, with or without a text target of its own.
bool annotationTakesText(const VLDBezier& path) {
    const PathAnnotation* annotation = path.annotation().get();
    return annotation && annotation->annotationInUse() && annotation->hasTextTarget();
}

// The annotation takes the text commands but has no text target of its own: it gets the variants that
// carry the path.
bool annotationTakesTextWithPath(const VLDBezier& path) {
    return annotationTakesText(path) && !path.annotationIsActive();
}

// A change with the path handed on: to the annotation while it takes text, else to the contained text.
template <typename Annotated, typename Contained>
void forwardChange(VLDBezier& path, Annotated onAnnotation, Contained onText) {
    if (annotationTakesText(path))
        onAnnotation(*path.annotation());
    else if (VLDTextTarget* contained = containedTarget(path))
        onText(*contained);
}

} // namespace

bool VLDBezier::annotationIsActive() const {
    return annotationValue && annotationValue->hasTextTarget() && annotationValue->annotationInUse() &&
           annotationValue->annotationTextTarget();
}

platform::Ref<const VLDShadow> VLDBezier::annotationShadow() const {
    return annotationValue ? annotationValue->annotationShadow() : nullptr;
}

void VLDBezier::setAnnotationShadow(platform::Ref<const VLDShadow> shadow) {
    if (annotationValue)
        annotationValue->setAnnotationShadow(std::move(shadow));
}

platform::PlistValue VLDBezier::annotationPropertyListForCopy() const {
    if (!annotationValue)
        return {};
    const Ref<const AttributedString> text = annotationValue->annotateText();
    return text && text->length() > 0 ? annotationValue->propertyListRepresentation()
                                      : platform::PlistValue();
}

bool VLDBezier::hasTextTarget() const {
    return annotationTakesText(*this) || graphicContainsText();
}

// The annotation while it is active, else the contained text; null with neither.
VLDTextTarget* VLDBezier::forwardedTextTarget() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget();
    return containedTarget(*this);
}

std::optional<std::u16string> VLDBezier::textTarget() const {
    if (!hasTextTarget())
        return std::nullopt;
    const VLDTextTarget* target = forwardedTextTarget();
    return target ? target->textTarget() : std::nullopt;
}

Ref<const AttributedString> VLDBezier::textContents() const {
    if (annotationIsActive()) {
        if (Ref<const AttributedString> contents = annotationValue->annotationTextTarget()->textContents())
            return contents;
    }
    const VLDTextTarget* contained = containedTarget(*this);
    return contained ? contained->textContents() : nullptr;
}

void VLDBezier::setTextContents(const Ref<const AttributedString>& contents) {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.setTextContents(contents, *this); },
        [&](VLDTextTarget& text) { text.setTextContents(contents); });
}

Ref<const platform::Font> VLDBezier::selectionFont() const {
    if (annotationTakesText(*this)) {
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
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.setSelectionFont(font, *this); },
        [&](VLDTextTarget& text) { text.setSelectionFont(font); });
}

std::int32_t VLDBezier::paragraphAlignment() const {
    if (annotationTakesTextWithPath(*this))
        return annotationValue->annotationParagraphAlignment();
    const VLDTextTarget* target = forwardedTextTarget();
    return target ? target->paragraphAlignment() : kNoParagraphAlignment;
}

void VLDBezier::setParagraphAlignment(std::int32_t alignment) {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.setParagraphAlignment(alignment, *this); },
        [&](VLDTextTarget& text) { text.setParagraphAlignment(alignment); });
}

void VLDBezier::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                            std::int32_t* strikeBits) const {
    *acceptsUnderline = false;
    *underlineBits = 0;
    *strikeBits = 0;
    if (const VLDTextTarget* target = forwardedTextTarget())
        target->checkTraitsAcceptsUnderline(acceptsUnderline, underlineBits, strikeBits);
}

void VLDBezier::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                       bool* isOblique, bool* isOverline, bool* acceptsOverline) const {
    *acceptsBold = *acceptsItalic = *isBold = *isItalic = *isOblique = false;
    if (annotationTakesText(*this) && !annotationIsActive()) {
        // The annotation's whole text: its traits are those of its first character.
        *acceptsBold = *acceptsItalic = true;
        const Ref<const platform::Font> font = selectionFont();
        *isBold = font && (font->traits() & platform::kBoldFontMask);
        *isItalic = font && (font->traits() & platform::kItalicFontMask);
        return;
    }
    if (const VLDTextTarget* target = forwardedTextTarget())
        target->checkTraitsAcceptsBold(acceptsBold, acceptsItalic, isBold, isItalic, isOblique, isOverline,
                                       acceptsOverline);
}

void VLDBezier::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) {
    forwardChange(
        *this,
        [&](PathAnnotation& annotation) { annotation.applyUnderlineOrStrike(style, mask, key, *this); },
        [&](VLDTextTarget& text) { text.applyUnderlineOrStrike(style, mask, key); });
}

void VLDBezier::boldTextFont() {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.boldTextFont(*this); },
        [&](VLDTextTarget& text) { text.boldTextFont(); });
}

void VLDBezier::italicTextFont() {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.italicTextFont(*this); },
        [&](VLDTextTarget& text) { text.italicTextFont(); });
}

void VLDBezier::obliqueTextFont() {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.obliqueTextFont(*this); },
        [&](VLDTextTarget& text) { text.obliqueTextFont(); });
}

void VLDBezier::changeTextSize(double step) {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.changeTextSize(step, *this); },
        [&](VLDTextTarget& text) { text.changeTextSize(step); });
}

void VLDBezier::changeTextToSize(double pointSize) {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.changeTextToSize(pointSize, *this); },
        [&](VLDTextTarget& text) { text.changeTextToSize(pointSize); });
}

void VLDBezier::scriptText(std::int64_t level) {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.scriptText(level, *this); },
        [&](VLDTextTarget& text) { text.scriptText(level); });
}

void VLDBezier::unscriptText() {
    forwardChange(
        *this, [&](PathAnnotation& annotation) { annotation.unscriptText(*this); },
        [&](VLDTextTarget& text) { text.unscriptText(); });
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
    if (VLDTextTarget* target = forwardedTextTarget())
        target->setSelectionFontFamily(family);
}
void VLDBezier::changeFontFamily(const std::string& family) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->changeFontFamily(family);
}
bool VLDBezier::acceptsParagraphAlignment() const {
    if (annotationTakesTextWithPath(*this))
        return annotationValue->acceptsParagraphAlignment();
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->acceptsParagraphAlignment();
}
void VLDBezier::applyOverline(bool overline) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->applyOverline(overline);
}
void VLDBezier::changeTextWeight(std::int64_t senderTag) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->changeTextWeight(senderTag);
}
bool VLDBezier::canAnyTextChangeWeight(bool heavier) const {
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->canAnyTextChangeWeight(heavier);
}

// Kerning goes to an annotation's own text target when it has one, to the annotation itself (with the
// path) while it takes the text commands without one, else to the contained text.
void VLDBezier::kernOffTextFontAction() {
    if (annotationTakesTextWithPath(*this))
        annotationValue->turnKerningOffWithUndo(*this);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->kernOffTextFontAction();
}
void VLDBezier::kernDefaultTextFontAction() {
    if (annotationTakesTextWithPath(*this))
        annotationValue->useStandardKerningWithUndo(*this);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->kernDefaultTextFontAction();
}
void VLDBezier::loosenKerningWithUndo() {
    if (annotationTakesTextWithPath(*this))
        annotationValue->loosenKerningWithUndo(*this);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->loosenKerningWithUndo();
}
void VLDBezier::tightenKerningWithUndo() {
    if (annotationTakesTextWithPath(*this))
        annotationValue->tightenKerningWithUndo(*this);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->tightenKerningWithUndo();
}
bool VLDBezier::anyTextWithKerningOn() const {
    if (annotationTakesTextWithPath(*this))
        return annotationValue->anyTextWithKerningOn();
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->anyTextWithKerningOn();
}
bool VLDBezier::anyTextWithKerningNotDefault() const {
    if (annotationTakesTextWithPath(*this))
        return annotationValue->anyTextWithKerningNotDefault();
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->anyTextWithKerningNotDefault();
}
void VLDBezier::copyFontTextFontAction() {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->copyFontTextFontAction();
}
void VLDBezier::pasteFontTextFontAction() {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->pasteFontTextFontAction();
}
void VLDBezier::clearAllHighlights() {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->clearAllHighlights();
}
bool VLDBezier::anyHighlights() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget()->highlightRanges()->count() > 0;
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
    if (VLDTextTarget* target = forwardedTextTarget())
        target->addHighlightRange(range);
}
void VLDBezier::clearSpellSelectedRange(platform::Range range) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->clearSpellSelectedRange(range);
}
Ref<VLDRangeArray> VLDBezier::highlightRanges() const {
    if (const VLDTextTarget* target = forwardedTextTarget())
        return target->highlightRanges();
    return platform::make<VLDRangeArray>();
}
Ref<const AttributedString> VLDBezier::mirrorTextContent() const {
    if (annotationIsActive())
        return annotationValue->annotationTextTarget()->textContents();
    const VLDGraphic* contained = textContained();
    return contained ? contained->mirrorTextContent() : nullptr;
}

// Tabs, paragraphs and export text belong to the annotation alone.
bool VLDBezier::anyTabs() const {
    return annotationIsActive() && annotationValue->annotationTextTarget()->anyTabs();
}
std::optional<platform::PlistData> VLDBezier::tabsData() const {
    return annotationIsActive() ? annotationValue->annotationTextTarget()->tabsData() : std::nullopt;
}
bool VLDBezier::anyParagraph() const {
    return annotationIsActive() && annotationValue->annotationTextTarget()->anyParagraph();
}
std::optional<platform::PlistData> VLDBezier::paragraphData() const {
    return annotationIsActive() ? annotationValue->annotationTextTarget()->paragraphData() : std::nullopt;
}
void VLDBezier::loadAttributedStrings(std::vector<Ref<const AttributedString>>* texts) {
    if (annotationIsActive())
        annotationValue->annotationTextTarget()->loadAttributedStrings(texts);
}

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
