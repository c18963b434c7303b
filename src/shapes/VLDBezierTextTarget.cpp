/*
 * Routes each text request made of a path either to the annotation laid along it or to the text
 * inside it, choosing afresh on every call from the path's present state. There are two routes.
 * Many changes go through forwardChange(), which calls the annotation directly and hands it the
 * path; the other requests go to a text target picked by forwardedTextTarget(). An annotation may
 * take text without having a text target object, and the alignment, kerning and bold queries test
 * for that case first. Replacing a range in the annotation is the one change whose undo step is
 * registered here.
 */
#include "shapes/VLDBezierTextTarget.h"

#include "foundation/VLDRange.h"
#include "model/VLDHighlightRange.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"

using platform::AttributedString;
using platform::Ref;

namespace {

// Takes a const graphic yet answers a target that can be changed, so queries and changes share
// this one lookup. Null when the graphic contains no text.
VLDTextTarget* containedTarget(const VLDGraphic& graphic) {
    VLDGraphic* text = graphic.textContained();
    return text ? text->textTargetInterface() : nullptr;
}

// The annotation takes the text commands but has no text target of its own: it gets the variants that
// carry the path.
bool annotationTakesTextWithPath(const VLDBezier& path) {
    // Since an active annotation is one that takes text and has its own target, this holds exactly
    // when the annotation is in use, reports a text target, but annotationTextTarget() is null. A
    // caller that finds it true may use path.annotation() without a null test.
    return VLDBezierTextTarget::annotationTakesText(path) && !path.annotationIsActive();
}

// A change with the path handed on: to the annotation while it takes text, else to the contained text.
template <typename Annotated, typename Contained>
void forwardChange(VLDBezier& path, Annotated onAnnotation, Contained onText) {
    // The annotation comes first even when it has a text target of its own; that target is
    // bypassed, because the annotation's variants also receive the path. At most one of the two
    // callbacks runs, and neither does when there is no annotation taking text and no contained
    // text.
    if (VLDBezierTextTarget::annotationTakesText(path))
        onAnnotation(*path.annotation());
    else if (VLDTextTarget* contained = containedTarget(path))
        onText(*contained);
}

} // namespace

// Does not ask whether annotationTextTarget() gives an object; annotationIsActive() adds that
// condition. Every active annotation therefore passes this test, but not the other way round.
bool VLDBezierTextTarget::annotationTakesText(const VLDBezier& path) {
    const PathAnnotation* annotation = path.annotation().get();
    return annotation && annotation->annotationInUse() && annotation->hasTextTarget();
}

// The annotation while it is active, else the contained text; null with neither.
VLDTextTarget* VLDBezierTextTarget::forwardedTextTarget() const {
    // An annotation that takes text without a target of its own is not active and falls through to
    // the contained text. Methods that must reach such an annotation have to test
    // annotationTakesTextWithPath() before calling this.
    if (path.annotationIsActive())
        return path.annotation()->annotationTextTarget();
    return containedTarget(path);
}

std::optional<std::u16string> VLDBezierTextTarget::textTarget() const {
    if (!path.hasTextTarget())
        return std::nullopt;
    // Can still be null after the check above: an annotation that takes text without its own
    // target, on a path with no contained text, satisfies hasTextTarget() but leaves nothing to
    // forward to.
    const VLDTextTarget* target = forwardedTextTarget();
    return target ? target->textTarget() : std::nullopt;
}

Ref<const AttributedString> VLDBezierTextTarget::textContents() const {
    if (path.annotationIsActive()) {
        // Only null contents fall through to the contained text; an empty string from the
        // annotation is returned as its answer.
        if (Ref<const AttributedString> contents = path.annotation()->annotationTextTarget()->textContents())
            return contents;
    }
    const VLDTextTarget* contained = containedTarget(path);
    return contained ? contained->textContents() : nullptr;
}

void VLDBezierTextTarget::setTextContents(const Ref<const AttributedString>& contents) {
    // Capturing by reference is sound here and in the similar methods below, because
    // forwardChange() runs the chosen callback before it returns and stores neither.
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.setTextContents(contents, path); },
        [&](VLDTextTarget& text) { text.setTextContents(contents); });
}

void VLDBezierTextTarget::setSelectionFont(const Ref<const platform::Font>& font) {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.setSelectionFont(font, path); },
        [&](VLDTextTarget& text) { text.setSelectionFont(font); });
}

std::int32_t VLDBezierTextTarget::paragraphAlignment() const {
    // The annotation without its own target is asked directly; otherwise the forwarded target
    // answers. acceptsParagraphAlignment() chooses in the same order, so both describe the same
    // text.
    if (annotationTakesTextWithPath(path))
        return path.annotation()->annotationParagraphAlignment();
    const VLDTextTarget* target = forwardedTextTarget();
    return target ? target->paragraphAlignment() : kNoParagraphAlignment;
}

void VLDBezierTextTarget::setParagraphAlignment(std::int32_t alignment) {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.setParagraphAlignment(alignment, path); },
        [&](VLDTextTarget& text) { text.setParagraphAlignment(alignment); });
}

// The three results are cleared first because no target may be there to fill them in. All three
// pointers are written without a test and must not be null.
void VLDBezierTextTarget::checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                                      std::int32_t* strikeBits) const {
    *acceptsUnderline = false;
    *underlineBits = 0;
    *strikeBits = 0;
    if (const VLDTextTarget* target = forwardedTextTarget())
        target->checkTraitsAcceptsUnderline(acceptsUnderline, underlineBits, strikeBits);
}

void VLDBezierTextTarget::checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold,
                                                 bool* isItalic, bool* isOblique, bool* isOverline,
                                                 bool* acceptsOverline) const {
    *acceptsBold = *acceptsItalic = *isBold = *isItalic = *isOblique = false;
    if (annotationTakesText(path) && !path.annotationIsActive()) {
        // The annotation's whole text: its traits are those of its first character.
        *acceptsBold = *acceptsItalic = true;
        // selectionFont() gives null for an annotation with no characters; bold and italic then
        // read as false while both are still accepted. The traits are tested as separate bits, so
        // a bold italic font sets both flags.
        const Ref<const platform::Font> font = path.selectionFont();
        *isBold = font && (font->traits() & platform::kBoldFontMask);
        *isItalic = font && (font->traits() & platform::kItalicFontMask);
        // Without this return the forwarded target, here the contained text, would write its own
        // traits over the annotation's.
        return;
    }
    if (const VLDTextTarget* target = forwardedTextTarget())
        target->checkTraitsAcceptsBold(acceptsBold, acceptsItalic, isBold, isItalic, isOblique, isOverline,
                                       acceptsOverline);
}

void VLDBezierTextTarget::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask,
                                                 const std::string& key) {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.applyUnderlineOrStrike(style, mask, key, path); },
        [&](VLDTextTarget& text) { text.applyUnderlineOrStrike(style, mask, key); });
}

void VLDBezierTextTarget::boldTextFont() {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.boldTextFont(path); },
        [&](VLDTextTarget& text) { text.boldTextFont(); });
}

void VLDBezierTextTarget::italicTextFont() {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.italicTextFont(path); },
        [&](VLDTextTarget& text) { text.italicTextFont(); });
}

void VLDBezierTextTarget::obliqueTextFont() {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.obliqueTextFont(path); },
        [&](VLDTextTarget& text) { text.obliqueTextFont(); });
}

void VLDBezierTextTarget::changeTextSize(double step) {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.changeTextSize(step, path); },
        [&](VLDTextTarget& text) { text.changeTextSize(step); });
}

void VLDBezierTextTarget::changeTextToSize(double pointSize) {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.changeTextToSize(pointSize, path); },
        [&](VLDTextTarget& text) { text.changeTextToSize(pointSize); });
}

void VLDBezierTextTarget::scriptText(std::int64_t level) {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.scriptText(level, path); },
        [&](VLDTextTarget& text) { text.scriptText(level); });
}

void VLDBezierTextTarget::unscriptText() {
    forwardChange(
        path, [&](PathAnnotation& annotation) { annotation.unscriptText(path); },
        [&](VLDTextTarget& text) { text.unscriptText(); });
}

// The requests that go on unchanged to whichever target is active.
void VLDBezierTextTarget::setSelectionFontFamily(const std::string& family) {
    // Goes through the text target, unlike setSelectionFont(), which calls the annotation with the
    // path. The family is passed on as it is, and without a target nothing happens.
    if (VLDTextTarget* target = forwardedTextTarget())
        target->setSelectionFontFamily(family);
}

void VLDBezierTextTarget::changeFontFamily(const std::string& family) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->changeFontFamily(family);
}

bool VLDBezierTextTarget::acceptsParagraphAlignment() const {
    if (annotationTakesTextWithPath(path))
        return path.annotation()->acceptsParagraphAlignment();
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->acceptsParagraphAlignment();
}

void VLDBezierTextTarget::applyOverline(bool overline) {
    // Overline takes the target route, while underline and strike go through forwardChange(); the
    // two reach an active annotation by different calls.
    if (VLDTextTarget* target = forwardedTextTarget())
        target->applyOverline(overline);
}

void VLDBezierTextTarget::changeTextWeight(std::int64_t senderTag) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->changeTextWeight(senderTag);
}

bool VLDBezierTextTarget::canAnyTextChangeWeight(bool heavier) const {
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->canAnyTextChangeWeight(heavier);
}

// Kerning goes to an annotation's own text target when it has one, to the annotation itself (with the
// path) while it takes the text commands without one, else to the contained text.
void VLDBezierTextTarget::kernOffTextFontAction() {
    // The two branches exclude each other: the first is taken only when the annotation has no
    // target of its own. The other three kerning changes follow the same order.
    if (annotationTakesTextWithPath(path))
        path.annotation()->turnKerningOffWithUndo(path);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->kernOffTextFontAction();
}

void VLDBezierTextTarget::kernDefaultTextFontAction() {
    if (annotationTakesTextWithPath(path))
        path.annotation()->useStandardKerningWithUndo(path);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->kernDefaultTextFontAction();
}

void VLDBezierTextTarget::loosenKerningWithUndo() {
    if (annotationTakesTextWithPath(path))
        path.annotation()->loosenKerningWithUndo(path);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->loosenKerningWithUndo();
}

void VLDBezierTextTarget::tightenKerningWithUndo() {
    if (annotationTakesTextWithPath(path))
        path.annotation()->tightenKerningWithUndo(path);
    else if (VLDTextTarget* target = forwardedTextTarget())
        target->tightenKerningWithUndo();
}

bool VLDBezierTextTarget::anyTextWithKerningOn() const {
    // Chooses as the kerning changes do, so the answer describes the text that such a change would
    // reach. With no text at all the answer is false.
    if (annotationTakesTextWithPath(path))
        return path.annotation()->anyTextWithKerningOn();
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->anyTextWithKerningOn();
}

bool VLDBezierTextTarget::anyTextWithKerningNotDefault() const {
    if (annotationTakesTextWithPath(path))
        return path.annotation()->anyTextWithKerningNotDefault();
    const VLDTextTarget* target = forwardedTextTarget();
    return target && target->anyTextWithKerningNotDefault();
}

void VLDBezierTextTarget::copyFontTextFontAction() {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->copyFontTextFontAction();
}

void VLDBezierTextTarget::pasteFontTextFontAction() {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->pasteFontTextFontAction();
}

void VLDBezierTextTarget::clearAllHighlights() {
    // Clears the highlights of the target chosen now. If the annotation has become active since
    // they were added to the contained text, those are not reached.
    if (VLDTextTarget* target = forwardedTextTarget())
        target->clearAllHighlights();
}

void VLDBezierTextTarget::addHighlightRange(const VLDHighlightRange& range) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->addHighlightRange(range);
}

void VLDBezierTextTarget::clearSpellSelectedRange(platform::Range range) {
    if (VLDTextTarget* target = forwardedTextTarget())
        target->clearSpellSelectedRange(range);
}

Ref<VLDRangeArray> VLDBezierTextTarget::highlightRanges() const {
    if (const VLDTextTarget* target = forwardedTextTarget())
        return target->highlightRanges();
    // A new empty array instead of null lets callers count it without a test. It is attached to no
    // text, so ranges added to it mark nothing.
    return platform::make<VLDRangeArray>();
}

// Tabs, paragraphs and export text belong to the annotation alone.
bool VLDBezierTextTarget::anyTabs() const {
    // The order of the test matters: annotationTextTarget() may be null until annotationIsActive()
    // has held. The contained text is not asked, even when it is the only text.
    return path.annotationIsActive() && path.annotation()->annotationTextTarget()->anyTabs();
}

std::optional<platform::PlistData> VLDBezierTextTarget::tabsData() const {
    return path.annotationIsActive() ? path.annotation()->annotationTextTarget()->tabsData() : std::nullopt;
}

bool VLDBezierTextTarget::anyParagraph() const {
    return path.annotationIsActive() && path.annotation()->annotationTextTarget()->anyParagraph();
}

std::optional<platform::PlistData> VLDBezierTextTarget::paragraphData() const {
    return path.annotationIsActive() ? path.annotation()->annotationTextTarget()->paragraphData()
                                     : std::nullopt;
}

void VLDBezierTextTarget::loadAttributedStrings(std::vector<Ref<const AttributedString>>* texts) {
    // Without an active annotation the caller's vector is left as it was, neither cleared nor
    // added to.
    if (path.annotationIsActive())
        path.annotation()->annotationTextTarget()->loadAttributedStrings(texts);
}

void VLDBezierTextTarget::replaceWithString(const std::u16string& string, const VLDRange& range) {
    if (!path.annotationIsActive()) {
        // The contained text gets the request as it stands; the range check and the undo step
        // below apply to the annotation alone.
        if (VLDTextTarget* contained = containedTarget(path))
            contained->replaceWithString(string, range);
        return;
    }
    const Ref<const AttributedString> text = path.annotation()->annotateText();
    const platform::Range r = range.range();
    // Leaving before the undo step is registered keeps a refused request from adding one. It also
    // protects substr() below, which throws when the location lies past the end.
    if (!text || !text->isValidRange(r))
        return;
    const std::u16string old = text->string().substr(r.location, r.length);
    // The range for undo has the new text's length, not the old one's. Replacing {2, 3} in
    // "abcdef" with "xy" gives "abxyf"; old is "cde" and replaced is {2, 2}, so undo puts "cde"
    // over "xy" and restores "abcdef". Lengths count UTF-16 units.
    const Ref<VLDRange> replaced = VLDRange::vldRangeWithRange({r.location, string.size()});
    // Undo runs through this same method, so it registers its own reverse and redo works. The old
    // text and range are captured by value, as the step outlives this call, and the path is
    // reached through the graphic passed in.
    path.registerUndo([old, replaced](VLDGraphic& graphic) {
        graphic.textTargetInterface()->replaceWithString(old, *replaced);
    });
    path.annotation()->replaceWithString(string, r, path);
}
