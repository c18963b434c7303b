/*
 * Keeps one annotation's text and settings, edits the text on request and draws it as laid-out
 * runs. The text is immutable: an edit works on a mutable copy that goes in through
 * setAnnotateText, which also empties stores, so buildAnnotationForPath has to run before there is
 * anything to draw or measure again. The undoable commands on a selection take their range from
 * analyzeRange and end in swapOldTextContents, which registers the step, replaces the text,
 * rebuilds the runs and redraws. Drawing and bounds read each run's placement from the container
 * inside its text storage.
 */
#include "annotations/VLDAnnotation.h"

#include "annotations/VLDAnnoContainer.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDHighlightRange.h"
#include "model/VLDTextTarget.h"
#include "shapes/VLDBezier.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDTextArea.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kAnnotationDefaultsKey = "Annotation.Tobrenn";

// A show or format code is an index into its table, so reordering entries changes what an existing
// code means.
constexpr std::array<std::string_view, 3> kShowNames = {"Hide", "Show", "Shadow Only"};
constexpr std::array<std::string_view, 7> kFormatNames = {"Box",     "Along",   "Contour",  "Mirror",
                                                          "Flipped", "Reverse", "Dimension"};
// The format pop-up offers Dimension only on dimensions.
constexpr std::array<std::int32_t, 6> kFormatPopupOrder = {0, 1, 2, 5, 4, 3};

// One shared empty string stands for no text, which keeps the text pointer non-null and lets the
// methods ask for its length directly.
Ref<const AttributedString> emptyText() {
    static const Ref<const AttributedString> empty = platform::make<AttributedString>();
    return empty;
}

} // namespace

// Starts from fixed values and doesn't consult the shared default. The shared default is itself
// made this way: going through the public constructor would enter sharedDefaultAnnotation again
// while its mutex is held.
VLDAnnotation::VLDAnnotation(FactoryTag) : text(emptyText()) {
    loadNullProperties();
}

VLDAnnotation::VLDAnnotation() : VLDAnnotation(FactoryTag{}) {
    copyAnnotationSettings(*this, *sharedDefaultAnnotation());
    // A new annotation starts as a Box, without shadow or highlights, whatever the default holds.
    format = kFormatBox;
    highlights = nullptr;
    shadow = nullptr;
    inspecting = false;
    valid = false;
}

VLDAnnotation::~VLDAnnotation() = default;

Ref<VLDAnnotation> VLDAnnotation::initDefaultDefault() {
    return Ref<VLDAnnotation>::adopt(new VLDAnnotation(FactoryTag{}));
}

// Starts from the factory values and overwrites them with this annotation's settings. The copy
// holds no laid-out runs and isn't given the host; it can be drawn only after it has been built
// for a path.
Ref<VLDAnnotation> VLDAnnotation::copy() const {
    const Ref<VLDAnnotation> made = initDefaultDefault();
    copyAnnotationSettings(*made, *this);
    return made;
}

void VLDAnnotation::loadNullProperties() {
    text = emptyText();
    stores.clear();
    format = kFormatBox;
    show = kShowHide;
    position = 0;
    angle = 0;
    shift = 0;
    width = kDefaultAnnotateWidth;
    slide = 0;
    spacing = 0;
}

void copyAnnotationSettings(VLDAnnotation& destination, const VLDAnnotation& source) {
    // The ranges are copied because addHighlightRange changes the array in place; a shared array
    // would let one annotation's highlights appear in the other.
    destination.highlights = source.highlights ? source.highlights->copy() : nullptr;
    // The text is immutable: sharing it is copying it.
    destination.setAnnotateText(source.text);
    // Has to follow the text, because a bitmap shadow is written into the destination's text as an
    // attribute. The null path means nothing is laid out here.
    destination.setAnnotationShadow(source.shadow, nullptr);
    destination.format = source.format;
    destination.show = source.show;
    destination.position = source.position;
    destination.angle = source.angle;
    destination.shift = source.shift;
    destination.width = source.width;
    destination.slide = source.slide;
    destination.spacing = source.spacing;
    destination.inspecting = source.inspecting;
    destination.valid = source.valid;
}

// Made on first use under the lock, then the same object is returned to every caller. It is not a
// copy, so a change made to it carries over to annotations created later.
Ref<VLDAnnotation> sharedDefaultAnnotation() {
    static std::mutex guard;
    static Ref<VLDAnnotation> shared;
    std::lock_guard lock(guard);
    if (!shared) {
        shared = VLDAnnotation::initDefaultDefault();
        const platform::PlistValue stored = storedDefaultsDictionary(kAnnotationDefaultsKey);
        // Without a stored dictionary the factory values stay as the default.
        if (stored.isDictionary())
            shared->loadPropertyListRepresentation(stored);
    }
    return shared;
}

// Null becomes the shared empty string. The storages go because they were laid out from the former
// text; the caller has to rebuild them if the annotation is to be drawn.
void VLDAnnotation::setAnnotateText(Ref<const AttributedString> value) {
    text = value ? std::move(value) : emptyText();
    stores.clear();
}

// Shadow

Ref<const VLDShadow> VLDAnnotation::annotationShadow() const {
    return shadow;
}

// Rebuilds the runs on the host's path if the text had to change; without a host the runs wait for
// the next build.
void VLDAnnotation::setAnnotationShadow(Ref<const VLDShadow> value) {
    setAnnotationShadow(std::move(value), host);
}

bool VLDAnnotation::shadowIsOn() const {
    return shadow && shadow->shadowOn();
}

// A bitmap shadow lives in the text as a shadow attribute, so it is drawn along with the glyphs; a
// vector shadow stays out of the text and is drawn separately by displayTextStores. This method
// therefore makes the attribute agree with the new shadow: present on all characters for a bitmap
// shadow that is on, absent in every other case. With empty text only the shadow itself is stored.
void VLDAnnotation::setAnnotationShadow(Ref<const VLDShadow> value, VLDBezier* path) {
    shadow = std::move(value);
    if (text->length() == 0)
        return;
    const bool bitmap = shadowIsOn() && shadow->shadowMethod() == kShadowMethodBitmap;
    const Ref<const platform::Shadow> textShadow = bitmap ? shadow->bitmapShadow() : nullptr;
    // One run that disagrees is enough. If the first of three runs carries the matching shadow and
    // the second has none, the loop stops at the second and the whole text is redone. If all
    // agree, the text and its laid-out runs are left alone.
    bool mustChange = false;
    for (const AttributedString::Run& run : text->attributeRuns(platform::makeRange(0, text->length()))) {
        const platform::AttributeValue* present = run.attributes->find(platform::kShadowAttributeName);
        if (bitmap)
            mustChange = !present || !present->shadow() ||
                         !VLDShadow::bitmapShadowMatchesShadow(*textShadow, *present->shadow());
        else
            mustChange = present != nullptr;
        if (mustChange)
            break;
    }
    if (!mustChange)
        return;
    const Ref<MutableAttributedString> changed = text->mutableCopy();
    // The old attribute is cleared from the whole text first, which is all that is needed when the
    // shadow is off or drawn as a vector.
    changed->removeAttribute(platform::kShadowAttributeName, platform::makeRange(0, changed->length()));
    if (bitmap)
        changed->addAttribute(platform::kShadowAttributeName, platform::AttributeValue(textShadow),
                              platform::makeRange(0, changed->length()));
    // This empties the runs, so they are rebuilt right after when a path was given.
    setAnnotateText(changed);
    if (path)
        buildAnnotationForPath(*path, VLDColorModification::noColorMod());
}

// Plain showing needs some text, while Shadow Only needs just a shadow that is on. An annotation
// can thus be in use with empty text, which is why analyzeRange checks the length as well.
bool VLDAnnotation::annotationInUse() const {
    return (text->length() > 0 && show == kShowShow) || (show == kShowShadowOnly && shadowIsOn());
}

bool VLDAnnotation::hasAnnotation() const {
    return text->length() > 0;
}

// Highlights

bool VLDAnnotation::anyHighlights() const {
    return highlights && highlights->count() > 0;
}

// The array is created with the first range, so a null array and an empty one both mean no
// highlights.
void VLDAnnotation::addHighlightRange(platform::Range range) {
    if (!highlights)
        highlights = platform::make<VLDRangeArray>();
    highlights->addRange(range);
}

// Names

std::optional<std::string> VLDAnnotation::annotationShowName(std::int32_t code, bool localize) {
    if (code < 0 || code >= static_cast<std::int32_t>(kShowNames.size()))
        return std::nullopt;
    const std::string_view name = kShowNames[static_cast<std::size_t>(code)];
    return localize ? localizedAppString(name) : std::string(name);
}

// The name is compared with the same form, localized or not, that annotationShowName gives for the
// flag. A name that matches nothing counts as Show.
std::int32_t VLDAnnotation::annotationShowFromName(std::string_view name, bool localize) {
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(kShowNames.size()); ++code) {
        if (annotationShowName(code, localize) == name)
            return code;
    }
    return kShowShow;
}

// The names are localized once, on the first call, and the same list is returned from then on. An
// entry's index is its show code.
const std::vector<std::string>& VLDAnnotation::annotationShowNameStrings() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (std::int32_t code = 0; code < static_cast<std::int32_t>(kShowNames.size()); ++code)
            made.push_back(*annotationShowName(code, true));
        return made;
    }();
    return names;
}

std::optional<std::string> VLDAnnotation::annotationFormatName(std::int32_t code, bool localize) {
    if (code < 0 || code >= static_cast<std::int32_t>(kFormatNames.size()))
        return std::nullopt;
    const std::string_view name = kFormatNames[static_cast<std::size_t>(code)];
    return localize ? localizedAppString(name) : std::string(name);
}

// A name that matches nothing, such as one in another language when localize is set, falls back to
// Box.
std::int32_t VLDAnnotation::annotationFormatFromString(std::string_view name, bool localize) {
    for (std::int32_t code = 0; code < static_cast<std::int32_t>(kFormatNames.size()); ++code) {
        if (annotationFormatName(code, localize) == name)
            return code;
    }
    return kFormatBox;
}

// Listed in pop-up order, so an index here is not a format code: the fourth entry is Reverse, code
// 5, and the sixth is Mirror, code 3. annotationFormatFromString with localize set turns a chosen
// name back into its code.
const std::vector<std::string>& VLDAnnotation::annotationFormatNameStrings() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (std::int32_t code : kFormatPopupOrder)
            made.push_back(*annotationFormatName(code, true));
        return made;
    }();
    return names;
}

// Text requests from the host

bool VLDAnnotation::hasTextTarget() const {
    // While in use the host hands its text commands here; they act on the whole text.
    return annotationInUse();
}

namespace {

// Shared by all annotations. While it is null, text commands act on the whole text.
VLDAnnotation::PanelSelectionQuery annotationPanelSelection = nullptr;

// A kern this small is no kern: the attribute goes.
constexpr double kSmallestAnnotationKern = 5e-4;

// Does nothing for a path without a document or undo manager. The commands call it after the swap,
// so that the step it names has been registered.
void nameAnnotationUndoStep(const VLDBezier& path, std::string_view name) {
    GraphicDocument* document = path.graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->setActionName(name);
}

} // namespace

void VLDAnnotation::setPanelSelectionQuery(PanelSelectionQuery query) {
    annotationPanelSelection = query;
}

// Gives the range the text commands work on: the panel's selection if there is a usable one,
// otherwise the whole text. The location is kNotFound when the annotation is not in use or has no
// text. With ten characters, a selection at 8 of length 5 is cut to length 2, while one starting
// at 12, or an empty one, gives the whole text.
platform::Range VLDAnnotation::analyzeRange() const {
    if (!annotationInUse() || !text || text->length() == 0)
        return {platform::kNotFound, 0};
    const std::size_t length = text->length();
    if (annotationPanelSelection) {
        // The panel's text is this text; a selection that is stale reaches no further than the text.
        const std::optional<platform::Range> selected = annotationPanelSelection(*this);
        if (selected && selected->location != platform::kNotFound && selected->length > 0 &&
            selected->location < length)
            return platform::makeRange(selected->location,
                                       std::min(selected->length, length - selected->location));
    }
    return platform::makeRange(0, length);
}

// Replaces the text and registers the reverse swap. Undo runs this same method with the two texts
// exchanged, which registers the next reverse swap and so provides redo. The step holds references
// to the annotation and the path, keeping both alive as long as it is on the stack. Without an
// undo manager the text still changes.
void VLDAnnotation::swapOldTextContents(const Ref<const AttributedString>& oldContents,
                                        const Ref<const AttributedString>& newContents, VLDBezier& path) {
    GraphicDocument* document = path.graphicDocument();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr) {
        // The step is registered before setAnnotateText, because callers pass the text member
        // itself as oldContents by reference. The closure has to take its copy of that pointer
        // while it still refers to the old text.
        undo->registerUndo(
            this, [self = Ref<VLDAnnotation>::retaining(this), host = Ref<VLDBezier>::retaining(&path),
                   oldContents, newContents] { self->swapOldTextContents(newContents, oldContents, *host); });
    }
    // The area of the old text is marked for redrawing before the runs change, and the area of the
    // new text afterwards; text that shrinks or moves would otherwise leave traces.
    if (GraphicView* shown = path.graphicView())
        shown->invalidateGraphic(path);
    setAnnotateText(newContents);
    buildAnnotationForPath(path, VLDColorModification::noColorMod());
    // The path's bounds have to be renewed before the second redraw request, since the new text
    // may cover a different area.
    path.invalidateBounds();
    if (GraphicView* shown = path.graphicView())
        shown->invalidateGraphic(path);
}

// The common route of the formatting commands: change gets a mutable copy of the text and the
// range to act on, and runs before this method returns. Without a range nothing is changed or
// registered.
void VLDAnnotation::applyToText(
    VLDBezier& path, const std::function<void(MutableAttributedString&, platform::Range)>& change) {
    const platform::Range range = analyzeRange();
    if (range.location == platform::kNotFound)
        return;
    const Ref<MutableAttributedString> changed = text->mutableCopy();
    change(*changed, range);
    // One undoable swap of the whole text, so the command undoes in one step.
    swapOldTextContents(text, changed, path);
}

void VLDAnnotation::changeTextColorWithUndo(const Ref<const platform::Color>& color, VLDBezier& path) {
    applyToText(path, [&](MutableAttributedString& string, platform::Range all) {
        setTextColorInRange(color, all.location, all.length, &string);
    });
}

// Registers no undo step and asks for no redraw, unlike swapOldTextContents; a caller that wants
// either has to see to it.
void VLDAnnotation::setTextContents(const Ref<const AttributedString>& contents, VLDBezier& path) {
    setAnnotateText(contents);
    buildAnnotationForPath(path, VLDColorModification::noColorMod());
}

void VLDAnnotation::setSelectionFont(const Ref<const platform::Font>& font, VLDBezier& path) {
    applyToText(path, [&](MutableAttributedString& string, platform::Range all) {
        applyFontInRange(font, all.location, all.length, &string, true);
    });
}

// Reports the alignment at the start of the range only, even if later paragraphs differ. Formats
// other than Box and Along, and an annotation without usable text, give kNoParagraphAlignment;
// text without a paragraph style counts as 0.
std::int32_t VLDAnnotation::annotationParagraphAlignment() const {
    if (format != kFormatBox && format != kFormatAlong)
        return kNoParagraphAlignment;
    const platform::Range range = analyzeRange();
    if (range.location == platform::kNotFound || range.length == 0)
        return kNoParagraphAlignment;
    const Ref<const platform::ParagraphStyle> style =
        text->attributesAtIndex(range.location).paragraphStyle();
    return style ? static_cast<std::int32_t>(style->alignment()) : 0;
}

bool VLDAnnotation::acceptsParagraphAlignment() const {
    const platform::Range range = analyzeRange();
    return (format == kFormatBox || format == kFormatAlong) && range.location != platform::kNotFound &&
           range.length > 0;
}

void VLDAnnotation::setParagraphAlignment(std::int32_t alignment, VLDBezier& path) {
    const platform::Range range = analyzeRange();
    if (range.location == platform::kNotFound)
        return;
    // Only the run at the range's start: that is the paragraph the alignment shown belongs to.
    platform::Range run;
    // Besides the attributes this yields the extent of their run, which may begin before the
    // selection or end after it; the new style is set on that whole run.
    platform::TextAttributes attributes = text->attributesAtIndex(range.location, &run);
    const Ref<const platform::ParagraphStyle> style = attributes.paragraphStyle();
    // A missing style counts as alignment 0, as in annotationParagraphAlignment. Choosing the
    // alignment already in force returns here and leaves no undo step.
    if ((style ? static_cast<std::int32_t>(style->alignment()) : 0) == alignment)
        return;
    const Ref<platform::MutableParagraphStyle> aligned =
        (style ? style : platform::ParagraphStyle::defaultParagraphStyle())->mutableCopy();
    aligned->setAlignment(static_cast<platform::TextAlignment>(alignment));
    // The style is copied and changed, then put back into the full set of attributes, because
    // setAttributes replaces all attributes of the run; font and colour have to be among them to
    // survive.
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(aligned));
    const Ref<MutableAttributedString> changed = text->mutableCopy();
    changed->setAttributes(attributes, run);
    swapOldTextContents(text, changed, path);
}

// Kerning

bool VLDAnnotation::anyRunOfRange(const std::function<bool(const platform::TextAttributes&)>& test) const {
    const platform::Range range = analyzeRange();
    if (range.location == platform::kNotFound || range.length == 0)
        return false;
    for (const AttributedString::Run& run : text->attributeRuns(range)) {
        if (test(*run.attributes))
            return true;
    }
    return false;
}

// True as soon as one run of the range is kerned. A run with an explicit kern of 0 is off, while a
// run with no kern attribute is on.
bool VLDAnnotation::anyTextWithKerningOn() const {
    return anyRunOfRange([](const platform::TextAttributes& attributes) {
        const platform::AttributeValue* kern = attributes.find(platform::kKernAttributeName);
        // No kern attribute is the font's own kerning.
        return !kern || std::fabs(kern->number()) > kSmallestAnnotationKern;
    });
}

// Looks only at whether the attribute is there: an explicit 0 is not the default either.
bool VLDAnnotation::anyTextWithKerningNotDefault() const {
    return anyRunOfRange([](const platform::TextAttributes& attributes) {
        return attributes.contains(platform::kKernAttributeName);
    });
}

// Gives change each run's attributes in turn and writes the result to a copy. The runs are read
// from the unchanged text, and since only attributes are set, no characters move and the ranges
// stay valid for the copy. All runs end up in one undo step.
void VLDAnnotation::changeKernRuns(VLDBezier& path,
                                   const std::function<void(platform::TextAttributes&)>& change) {
    const platform::Range range = analyzeRange();
    if (range.location == platform::kNotFound || range.length == 0)
        return;
    const Ref<MutableAttributedString> changed = text->mutableCopy();
    for (const AttributedString::Run& run : text->attributeRuns(range)) {
        platform::TextAttributes attributes = *run.attributes;
        change(attributes);
        changed->setAttributes(attributes, run.range);
    }
    swapOldTextContents(text, changed, path);
}

// A number sets the same kern on every run of the range; no number just removes the attribute,
// leaving the font's own kerning.
void VLDAnnotation::allRangesApplyKernNumber(std::optional<double> kern, VLDBezier& path) {
    changeKernRuns(path, [kern](platform::TextAttributes& attributes) {
        attributes.remove(platform::kKernAttributeName);
        if (kern)
            attributes.set(platform::kKernAttributeName, platform::AttributeValue(*kern));
    });
}

// Each run is changed from its own kern, so differences between runs are kept. A run at 1.5 with a
// delta of -0.5 ends at 1. A run at 0.5 with the same delta comes to 0 and loses the attribute.
void VLDAnnotation::allRangesDeltaKern(double delta, VLDBezier& path) {
    changeKernRuns(path, [delta](platform::TextAttributes& attributes) {
        const double kern = attributes.number(platform::kKernAttributeName) + delta;
        attributes.remove(platform::kKernAttributeName);
        if (std::fabs(kern) > kSmallestAnnotationKern)
            attributes.set(platform::kKernAttributeName, platform::AttributeValue(kern));
    });
}

void VLDAnnotation::turnKerningOffWithUndo(VLDBezier& path) {
    // An explicit 0 is needed here: taking the attribute away would bring back the font's own
    // kerning.
    allRangesApplyKernNumber(0.0, path);
    nameAnnotationUndoStep(path, "Remove Kerning");
}

void VLDAnnotation::useStandardKerningWithUndo(VLDBezier& path) {
    allRangesApplyKernNumber(std::nullopt, path);
}

void VLDAnnotation::tightenKerningWithUndo(VLDBezier& path) {
    allRangesDeltaKern(-kerningStep(), path);
    nameAnnotationUndoStep(path, "Tighten Kerning");
}

void VLDAnnotation::loosenKerningWithUndo(VLDBezier& path) {
    allRangesDeltaKern(kerningStep(), path);
    nameAnnotationUndoStep(path, "Loosen Kerning");
}

void VLDAnnotation::applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key,
                                           VLDBezier& path) {
    applyToText(path, [&](MutableAttributedString& string, platform::Range all) {
        applyUnderlineOrStrikeInRange(style, mask, all.location, all.length, &string, key);
    });
}

void VLDAnnotation::boldTextFont(VLDBezier& path) {
    applyToText(path, [](MutableAttributedString& string, platform::Range all) {
        toggleFontTraitInRange(platform::kBoldFontMask, all.location, all.length, &string);
    });
}

void VLDAnnotation::italicTextFont(VLDBezier& path) {
    applyToText(path, [](MutableAttributedString& string, platform::Range all) {
        toggleFontTraitInRange(platform::kItalicFontMask, all.location, all.length, &string);
    });
}

void VLDAnnotation::obliqueTextFont(VLDBezier& path) {
    applyToText(path, [](MutableAttributedString& string, platform::Range all) {
        toggleObliquenessInRange(all.location, all.length, &string);
    });
}

void VLDAnnotation::changeTextToSize(double pointSize, VLDBezier& path) {
    applyToText(path, [pointSize](MutableAttributedString& string, platform::Range all) {
        setFontSizeInRange(all.location, all.length, &string, pointSize);
    });
}

void VLDAnnotation::scriptText(std::int64_t level, VLDBezier& path) {
    applyToText(path, [level](MutableAttributedString& string, platform::Range all) {
        scriptInRange(level, all.location, all.length, &string);
    });
    // A level of 0 or less is named Subscript.
    nameAnnotationUndoStep(path, level > 0 ? "Superscript" : "Subscript");
}

void VLDAnnotation::unscriptText(VLDBezier& path) {
    applyToText(path, [](MutableAttributedString& string, platform::Range all) {
        unscriptInRange(all.location, all.length, &string);
    });
    nameAnnotationUndoStep(path, "Unscript");
}

void VLDAnnotation::changeTextSize(double step, VLDBezier& path) {
    applyToText(path, [step](MutableAttributedString& string, platform::Range all) {
        // The conversion drops the fraction, so a step of 1.7 counts as 1 and -1.7 as -1.
        stepFontSizeInRange(static_cast<std::int64_t>(step), all.location, all.length, &string);
    });
}

// Replaces the characters and rebuilds the runs without registering an undo step. A range that
// does not fit the text is ignored.
void VLDAnnotation::replaceWithString(const std::u16string& string, platform::Range range, VLDBezier& path) {
    if (!text->isValidRange(range))
        return;
    const Ref<MutableAttributedString> changed = text->mutableCopy();
    changed->replaceCharactersInRange(range, std::u16string_view(string));
    setAnnotateText(changed);
    buildAnnotationForPath(path, VLDColorModification::noColorMod());
}

// Inserts the dropped text at the character under the point as one undoable swap. False means that
// nothing was dropped and the text is unchanged.
bool VLDAnnotation::dropTextForPath(const AttributedString& dropped, platform::Point point, VLDBezier& path) {
    if (dropped.length() == 0 || !text)
        return false;
    const Ref<const AttributedString> old = text;
    // An index beyond the end is cut to the length, so the drop is appended.
    const std::size_t index = std::min(characterIndexAtPoint(point), old->length());
    const Ref<MutableAttributedString> changed = old->mutableCopy();
    changed->insertAttributedString(dropped, index);
    swapOldTextContents(old, changed->attributedSubstringFromRange(platform::makeRange(0, changed->length())),
                        path);
    return true;
}

// Gives the plain string attributes and leaves the insertion to dropTextForPath. Both methods
// derive the index from the same point while the text is still unchanged, so the look comes from
// the neighbour of the actual insertion place: for index 5 it is character 4. In empty text the
// drop gets default attributes.
bool VLDAnnotation::dropPlainTextForPath(const std::string& dropped, platform::Point point, VLDBezier& path) {
    if (dropped.empty() || !text)
        return false;
    // The character before the drop lends its look; at the start, the first one.
    const std::size_t index = std::min(characterIndexAtPoint(point), text->length());
    const platform::TextAttributes attributes =
        text->length() > 0 ? text->attributesAtIndex(index > 0 ? index - 1 : 0) : platform::TextAttributes();
    return dropTextForPath(AttributedString(std::string_view(dropped), attributes), point, path);
}

// Runs and drawing

Ref<platform::TextStorage> VLDAnnotation::textStorageWithAttributedString(const AttributedString& string) {
    const Ref<platform::TextStorage> storage = platform::make<platform::TextStorage>(string);
    const Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    // Each storage gets a single layout manager with a single container, which is the arrangement
    // containerOf and displayTextStores expect when they take the first of each.
    layout->addTextContainer(platform::make<VLDAnnoContainer>());
    storage->addLayoutManager(layout);
    return storage;
}

// Lays out the whole text as one run placed at the rect's origin. The old runs go first, so empty
// text leaves no runs at all.
void VLDAnnotation::layOutOneBox(const Rect& rect, double degrees) {
    stores.clear();
    if (text->length() == 0)
        return;
    const Ref<platform::TextStorage> storage = textStorageWithAttributedString(*text);
    // The storage was just made with a VLDAnnoContainer in it, so the result is not null here.
    VLDAnnoContainer& container = *containerOf(*storage);
    container.setContainerRect(rect);
    container.setContainerDegrees(degrees);
    // Must come after the rect and the angle are set, as the bounds are worked out from both and
    // the setters don't update them.
    container.computeEnclosingRectangles();
    stores.push_back(storage);
}

// Null for a storage without a layout manager or container, or whose first container is of another
// type; drawing and bounds skip such a storage.
VLDAnnoContainer* VLDAnnotation::containerOf(const platform::TextStorage& storage) {
    if (storage.layoutManagers().empty() || storage.layoutManagers().front()->textContainers().empty())
        return nullptr;
    return dynamic_cast<VLDAnnoContainer*>(storage.layoutManagers().front()->textContainers().front().get());
}

// An outline colour modification suppresses the vector shadow. Bitmap shadows are not handled
// here, being part of the text's attributes.
bool VLDAnnotation::drawsVectorShadow(const VLDColorModification& colorModification) const {
    return shadow && shadow->shadowOn() && !colorModification.outlineColorMod() &&
           shadow->shadowMethod() == kShadowMethodVector;
}

// Joins the anchor on the path to the text that was shifted away from it. It is an editing aid:
// drawn only on screen, for a selected host, and only if the shift is larger than kSmallestOffset.
// The first run alone supplies the points.
void VLDAnnotation::displayHookupLine(platform::GraphicsContext& context) const {
    if (stores.empty() || !host || !host->selected() || !context.isDrawingToScreen())
        return;
    const VLDAnnoContainer* container = containerOf(*stores.front());
    if (!container || std::fabs(shift) <= kSmallestOffset)
        return;
    const Ref<platform::BezierPath> line = platform::BezierPath::path();
    line->moveTo(container->pathTagPoint());
    line->lineTo(container->containerTagPoint());
    // A dimension's box is centred on the shifted anchor: the line stops there.
    if (format != kFormatDimension)
        line->lineTo(container->containerRect().origin);
    const GraphicController* controller = host->graphicController();
    line->setLineWidth((controller ? controller->graphicHalfHandleWidth() : 0) / 2);
    line->setLineCapStyle(platform::LineCapStyle::butt);
    context.strokePath(*line, *handleThemeColor(kUIColorAnnotateHookupLine, true));
}

// Draws the hookup line first, so that it lies beneath the text, then the runs in order, each with
// its shadow before its glyphs. The runs must have been built already; with no stores nothing
// appears.
void VLDAnnotation::displayTextStores(platform::GraphicsContext& context,
                                      const VLDColorModification& colorModification, bool toImage) const {
    displayHookupLine(context);
    // Worked out once for all runs, with the colour modification applied; null means that no
    // vector shadow is drawn.
    const Ref<const VLDShadow> drawnShadow =
        drawsVectorShadow(colorModification) ? colorModification.modifyShadow(shadow) : nullptr;
    for (const Ref<platform::TextStorage>& storage : stores) {
        VLDAnnoContainer* container = containerOf(*storage);
        if (!container)
            continue;
        if (drawnShadow)
            drawnShadow->applyShadowToTextStorage(context, *storage, toImage);
        // Skips the glyphs only after the shadow has been drawn.
        if (show == kShowShadowOnly)
            continue;
        platform::LayoutManager& layout = *storage->layoutManagers().front();
        const platform::Range glyphs = layout.glyphRangeForTextContainer(*container);
        platform::AffineTransform place =
            platform::AffineTransform::rotationByDegrees(container->containerDegrees());
        // The translation is appended so that the glyphs turn about the run's own corner and are
        // then moved into place. At 90 degrees with origin (100, 50), the point (10, 0) turns to
        // (0, 10) and lands at (100, 60). In the opposite order the origin would be turned as
        // well.
        place.appendTransform(platform::AffineTransform::translation(container->containerRect().origin.x,
                                                                     container->containerRect().origin.y));
        // Saved and restored around each run, since concatenate adds to the current transform and
        // the next run would otherwise be placed relative to this one.
        context.saveGraphicsState();
        context.concatenate(place);
        // The transform already holds the position, so the glyphs are drawn at zero.
        if (glyphs.length > 0)
            container->drawGlyphsForGlyphRange(context, glyphs, {0, 0}, *storage, nullptr);
        context.restoreGraphicsState();
    }
}

// Joins the turned bounds of all runs, each widened by its vector shadow. Without runs the result
// is a default rect, so the text has to be built first.
Rect VLDAnnotation::annotationBounds() const {
    Rect bounds;
    bool any = false;
    // Unlike drawsVectorShadow this knows no colour modification, so the shadow's room is included
    // even when a drawing leaves the shadow out.
    const bool vectorShadow = shadow && shadow->shadowOn() && shadow->shadowMethod() == kShadowMethodVector;
    for (const Ref<platform::TextStorage>& storage : stores) {
        const VLDAnnoContainer* container = containerOf(*storage);
        if (!container)
            continue;
        Rect run = container->enclosingRect();
        if (vectorShadow)
            run = platform::unionRect(run,
                                      shadow->boundsRectForTextContainer(*container, *storage->contents()));
        // The first run's bounds are taken as they are, which keeps the default starting rect out
        // of the union.
        bounds = any ? platform::unionRect(bounds, run) : run;
        any = true;
    }
    return bounds;
}
