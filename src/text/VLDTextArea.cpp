// The text area's model: its values and defaults, copies, contents and their undoable changes, the typing
// watch, the containing graphic, text links and what it accepts.

#include "text/VLDTextArea.h"

#include "model/TagChanges.h"
#include "model/ValidTagStrings.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "text/VLDCenterText.h"
#include "text/VLDLabelText.h"
#include "text/VLDLoadedText.h"
#include "text/VLDTextBubble.h"
#include "text/VLDVersionString.h"

#include "annotations/VLDAnnotation.h"
#include "model/VLDHighlightRange.h"
#include "text/SpellingSwitchesHooks.h"
#include "text/TextLinkDefaultHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextAreaSettings.h"
#include "text/VLDTextEdit.h"
#include "text/VLDTextLinkPath.h"
#include "text/VLDTextStyle.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabs.h"
#include "foundation/HookSlot.h"
#include "foundation/NoValue.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDProgramFonts.h"
#include "model/ConnectorHooks.h"
#include "model/GraphicLayer.h"
#include "model/GraphicMoving.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/GrammarChecker.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/SpellChecker.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Stretch factors a setter takes lie strictly between these magnitudes.
constexpr double kSmallestStretch = 0.00005;
constexpr double kLargestStretch = 500;
// A setter leaves a text without stretch unstretched for values this close to 1.
constexpr double kUnitStretchTolerance = 0.00001;
// A default box whose text measures less than this is given the fixed size.
constexpr double kNarrowText = 10;
constexpr double kLowText = 5;
constexpr double kDefaultBoxWidth = 200;
constexpr double kDefaultBoxHeight = 50;

// While a slot is empty, the functions that read switches answer with default-constructed ones,
// and those that record or swap a choice do nothing.
HookSlot<NewTextSwitchesHooks> installedNewTextSwitchesHooks;
HookSlot<SpellingSwitchesHooks> installedSpellingSwitchesHooks;
HookSlot<TextLinkDefaultHooks> installedTextLinkDefaultHooks;

} // namespace

void installNewTextSwitchesHooks(NewTextSwitchesHooks* hooks) {
    installedNewTextSwitchesHooks.install(hooks);
}

NewTextSwitches newTextSwitches() {
    const NewTextSwitchesHooks* hooks = installedNewTextSwitchesHooks.installed();
    return hooks ? hooks->newTextSwitches() : NewTextSwitches{};
}

void installSpellingSwitchesHooks(SpellingSwitchesHooks* hooks) {
    installedSpellingSwitchesHooks.install(hooks);
}

SpellingSwitches spellingSwitches() {
    SpellingSwitchesHooks* hooks = installedSpellingSwitchesHooks.installed();
    return hooks ? hooks->spellingSwitches() : SpellingSwitches{};
}

void recordSpellingSwitches(const SpellingSwitches& switches) {
    if (SpellingSwitchesHooks* hooks = installedSpellingSwitchesHooks.installed())
        hooks->recordSpellingSwitches(switches);
}

void installTextLinkDefaultHooks(TextLinkDefaultHooks* hooks) {
    installedTextLinkDefaultHooks.install(hooks);
}

void swapAllowTextLinkDefault(bool newValue, bool oldValue, platform::UndoManager& undoManager) {
    if (TextLinkDefaultHooks* hooks = installedTextLinkDefaultHooks.installed())
        hooks->swapAllowTextLinkDefault(newValue, oldValue, undoManager);
}

void recordAllowTextLinkChoice(bool allow) {
    if (TextLinkDefaultHooks* hooks = installedTextLinkDefaultHooks.installed())
        hooks->recordAllowTextLinkChoice(allow);
}

void registerTextGraphicClasses() {
    // Guards only the four registrations in the lambda; the three calls after it run each time
    // this function is called.
    static std::once_flag once;
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDTextArea>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDCenterText>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDVersionString>();
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDTextLinkPath>();
    });
    registerTextBubbleClasses();
    registerLoadedTextClasses();
    registerLabelTextClass();
}

VLDTextArea::VLDTextArea()
    : contents(platform::make<AttributedString>()), dash(VLDDashPattern::sharedDefaultDefault()) {
    // The box is not stroked by default.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphicStyle());
    style->setDrawsLine(false);
    // The change is made on a mutable copy and set back as a new style, so the style the graphic
    // started with is not altered in place.
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // Read once, at construction; a later change of the switches does not reach this text through
    // here.
    const NewTextSwitches switches = newTextSwitches();
    showTabs = switches.tabsOnScreen;
    allowLink = switches.allowTextLink;
    flows = switches.flowAround;
    padding = defaultParagraph()->lineFragmentPadding();
}

VLDTextArea::~VLDTextArea() = default;

Ref<VLDGraphic> VLDTextArea::makeGraphicOfSameClass() const {
    return platform::make<VLDTextArea>();
}

std::string VLDTextArea::typeNameForMenu() {
    return localizedAppString("Text");
}

Ref<VLDTextArea> VLDTextArea::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setVLDContentsWithString(localizedAppString("Insert Text"));
    Rect box = bounds;
    // Only a width of exactly 0 asks for a default box, and then the given height is replaced too.
    // A natural size of 60 by 14 gives 120 by 28, while one of 8 by 14 gives 200 by 28.
    if (bounds.size.width == 0) {
        const platform::Size natural = area->requiredSize(platform::TextContainer::kUnlimited);
        box.size.width = natural.width < kNarrowText ? kDefaultBoxWidth : 2 * natural.width;
        box.size.height = natural.height < kLowText ? kDefaultBoxHeight : 2 * natural.height;
    }
    area->setHiddenBounds(box);
    area->setVisibleBoundsValid(false);
    area->setSelectedBoundsValid(false);
    return area;
}

Ref<VLDTextArea> VLDTextArea::textAreaWithString(const std::string& text, double width) {
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setHiddenBounds(platform::makeRect(0, 0, width, 0));
    area->setVLDContentsWithString(text);
    // Measured at the wanted width, which is why the box was given that width and the text first.
    // The height set from this result is provisional, since fitImportedTextHeight() measures it
    // again.
    const platform::Size needed = area->requiredSize(width);
    area->setHiddenBounds(platform::makeRect(0, 0, needed.width, needed.height));
    area->fitImportedTextHeight();
    return area;
}

void VLDTextArea::fitImportedTextHeight() {
    // Comes before the measuring, so that the height is taken from the cleaned paragraphs. Origin
    // and width of the box stay as they are.
    cleanNegativeParagraphs();
    Rect fitted = hiddenBounds();
    fitted.size.height = VLDTextAreaGlyphMeasures(*this).importDetermineHeight();
    setHiddenBounds(fitted);
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
}

// Highlights, overlines and tab sets are duplicated, so a change to one text's marks or tabs does
// not show in the other; the contents and the dash pattern are shared as const objects. The
// container is left out on purpose, because the two callers treat it differently.
void VLDTextArea::copyTextAreaValues(VLDTextArea& c) const {
    c.setHiddenBounds(box);
    c.setVLDContentsWithAttributedString(contents);
    c.stretch = stretch;
    c.dash = dash;
    c.rotation = rotation;
    c.highlightList = highlightList ? highlightList->copy() : nullptr;
    c.overlineList = overlineList ? overlineList->copy() : nullptr;
    c.copyInspectionFrom(*this);
    c.strokeWidth = strokeWidth;
    c.doesntFit = doesntFit;
    // The target may already hold tab sets, and without this they would stay in front of the
    // copied ones.
    c.tabSets.clear();
    for (const Ref<VLDTabs>& tabs : tabSets)
        c.tabSets.push_back(tabs->copy());
    c.showTabs = showTabs;
    c.allowLink = allowLink;
    c.flows = flows;
    c.padding = padding;
}

Ref<VLDGraphic> VLDTextArea::copy() const {
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    // The cast is unchecked, so the base class's copy has to be a VLDTextArea or a subclass of it.
    auto& area = static_cast<VLDTextArea&>(*copied);
    copyTextAreaValues(area);
    // A copy of a contained text is free.
    area.container = nullptr;
    area.containerTag.clear();
    return copied;
}

Ref<VLDGraphic> VLDTextArea::copyIncludingConnections() const {
    const Ref<VLDGraphic> copied = VLDGraphic::copyIncludingConnections();
    auto& area = static_cast<VLDTextArea&>(*copied);
    copyTextAreaValues(area);
    // The copy names the same container but is not entered in that container's list here;
    // establishConnections() can do that later.
    area.container = container;
    area.containerTag = containerTag;
    return copied;
}

void VLDTextArea::loadNullProperties() {
    VLDGraphic::loadNullProperties();
    dash = VLDDashPattern::sharedDefaultDefault();
}

void VLDTextArea::transferAttributesFromGraphic(const VLDGraphic& other) {
    VLDGraphic::transferAttributesFromGraphic(other);
    // A graphic without a dash pattern leaves the present one in place.
    if (Ref<const VLDDashPattern> pattern = other.dashPattern())
        dash = std::move(pattern);
}

void VLDTextArea::setDashPattern(Ref<const VLDDashPattern> value) {
    // Null stands for the shared default, as in the constructor and loadNullProperties(), so dash
    // stays non-null.
    dash = value ? std::move(value) : VLDDashPattern::sharedDefaultDefault();
}

std::optional<std::string> VLDTextArea::preferredTouchBar() const {
    return std::string("com.velonmar.text.rotate.touchbarID");
}

// ---- Contents

void VLDTextArea::setVLDContents(Ref<const AttributedString> value) {
    // Null becomes an empty string, which lets methods such as textTarget() call
    // contents->length() without a check.
    contents = value ? std::move(value) : Ref<const AttributedString>(platform::make<AttributedString>());
}

void VLDTextArea::setVLDContentsWithAttributedString(Ref<const AttributedString> value) {
    setVLDContents(std::move(value));
    // The mutable and plain string setters and the undoable changes all come through here, so each
    // of them restarts the watch; setVLDContents() alone does not.
    typing.restartTypingWatch();
}

void VLDTextArea::setVLDContentsWithMutableAttributedString(const MutableAttributedString& value) {
    setVLDContentsWithAttributedString(
        value.attributedSubstringFromRange(platform::makeRange(0, value.length())));
}

void VLDTextArea::setVLDContentsWithString(const std::string& text) {
    platform::TextAttributes attributes;
    // Read before the old text is replaced: its first character's attributes are merged with the
    // style for new text. An empty text starts from that style alone.
    if (contents->length() > 0)
        attributes = contents->attributesAtIndex(0);
    attributes.merge(newTextStyleAttributes());
    setVLDContentsWithAttributedString(platform::make<AttributedString>(std::string_view(text), attributes));
}

void VLDTextArea::contentsChanged() {
    setRangeInspected(false);
    didChangeAttribute();
}

Ref<VLDAnnotation> VLDTextArea::annotationEquivalent() const {
    const Ref<VLDAnnotation> annotation = platform::make<VLDAnnotation>();
    // The defaults go in first, or they would overwrite the values set below.
    annotation->loadNullProperties();
    if (contents)
        annotation->setAnnotateText(
            contents->attributedSubstringFromRange(platform::makeRange(0, contents->length())));
    annotation->setAnnotationFormat(VLDAnnotation::kFormatAlong);
    annotation->setAnnotateWidth(hiddenBounds().size.width);
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    if (shadowIsOn())
        annotation->setAnnotationShadow(graphicShadow());
    return annotation;
}

void VLDTextArea::swapOldTextContents(Ref<const AttributedString> oldContents,
                                      Ref<const AttributedString> newContents) {
    // Undo is the same call with the two texts exchanged, and that call registers its own inverse
    // in turn, which gives redo. The lambda holds its own references to both texts, because
    // newContents is moved from further down.
    registerUndo([oldContents, newContents](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).swapOldTextContents(newContents, oldContents);
    });
    willChange();
    // While the text is edited in place its marks move with the typing, so that they stay on their words.
    if (highlightList && highlightList->count() > 0 && editTextView() && contents && newContents)
        if (const std::optional<VLDTextEdit> change =
                textEditBetween(contents->string(), newContents->string()))
            marksFollowTextEdit(*highlightList, *change, newContents->string());
    // The marks above are adjusted by comparing the old contents with the new, so the replacement
    // cannot come any earlier.
    setVLDContentsWithAttributedString(std::move(newContents));
    // An edit in progress shows the new text, an undone or redone one too.
    if (VLDEditTextView* edit = editTextView()) {
        const platform::TextStorage& storage = *edit->textStorage();
        // When the editor's storage already equals the new contents, its text and selection are
        // not set again. After an undo or redo they normally differ, and the storage is brought
        // into line.
        if (!storage.contents()->isEqualToAttributedString(*contents)) {
            edit->textStorage()->setAttributedString(*contents);
            edit->setSelectedRange(edit->selectedRange());
            edit->checkViewHeight();
            edit->setNeedsDisplay(true);
        }
    }
    invalidateBounds();
    didChange();
}

void VLDTextArea::swapWithUndoVLDContents(Ref<const AttributedString> newContents,
                                          Ref<const AttributedString> oldContents) {
    // The parameters here stand in the opposite order to those of swapOldTextContents(): new
    // first, then old.
    swapOldTextContents(std::move(oldContents), std::move(newContents));
}

void VLDTextArea::setTextContents(const Ref<const AttributedString>& value) {
    // The present contents become the old half of the undo pair, so a caller passes only the new
    // text.
    swapOldTextContents(contents, value);
    if (chain.reflowApplies())
        setNeedsReflow(true);
}

void VLDTextArea::editContents(const std::function<void(MutableAttributedString&)>& edit) {
    // The edit works on a copy, which keeps the present contents intact as the undo value. However
    // many changes the function makes, they form one undo step.
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    edit(*edited);
    setTextContents(edited->attributedSubstringFromRange(platform::makeRange(0, edited->length())));
}

void VLDTextArea::setFont(const Ref<const platform::Font>& font) {
    if (!font)
        return;
    editContents([&font](MutableAttributedString& text) {
        text.addAttribute(platform::kFontAttributeName, font, platform::makeRange(0, text.length()));
    });
}

std::optional<std::u16string> VLDTextArea::textTarget() const {
    if (contents->length() == 0)
        return std::nullopt;
    return contents->string();
}

void VLDTextArea::textTextForGraphic(std::vector<std::string>* rows) const {
    if (rows && contents->length() > 0)
        rows->push_back(contents->utf8String());
}

// ---- Highlights and overlines

bool VLDTextArea::anySpellingHighlights() const {
    // Despite the name, grammar marks count too, since markSpellingAndGrammar() puts both kinds
    // into this list.
    return highlightList && highlightList->count() > 0;
}

bool VLDTextArea::anyHighlights() const {
    return anySpellingHighlights() || anyInspectingHighlights();
}

Ref<VLDRangeArray> VLDTextArea::highlightRanges() const {
    // With no list yet, the caller gets a fresh empty array that is not stored, so ranges added to
    // it do not reach this text. Otherwise it is the live list; addHighlightRange() creates that
    // on demand.
    return highlightList ? highlightList : platform::make<VLDRangeArray>();
}

void VLDTextArea::addHighlightRange(const VLDHighlightRange& range) {
    if (!highlightList)
        highlightList = platform::make<VLDRangeArray>();
    highlightList->addVLDRange(range);
}

void VLDTextArea::clearSpellSelectedRange(platform::Range range) {
    if (highlightList)
        highlightList->removeRange(range);
}

void VLDTextArea::markSpellingAndGrammar() {
    if (!highlightList)
        highlightList = platform::make<VLDRangeArray>();
    // Old marks go before either checker runs, so a second run does not pile up duplicates.
    // Without a spelling checker, only grammar marks can be left at the end.
    highlightList->removeAllRanges();
    const std::u16string text = contents ? contents->string() : std::u16string();
    // Grammar sentence by sentence, each problem of a sentence marked, while a checker is installed.
    const platform::GrammarChecker* grammar = platform::GrammarChecker::sharedGrammarChecker();
    if (grammar && spellingSwitches().checkGrammar)
        for (std::size_t at = 0; at < text.size();) {
            std::vector<platform::Range> details;
            const platform::Range sentence = grammar->checkGrammarOfString(text, at, &details);
            // Each pass must end beyond where it began. A sentence that is not found, is empty or
            // does not get past at ends the loop, which would otherwise run forever.
            if (sentence.location == platform::kNotFound || sentence.length == 0 ||
                platform::maxRange(sentence) <= at)
                break;
            for (const platform::Range detail : details)
                addHighlightRange(*VLDHighlightRange::makeGrammarHighlightFromRange(detail));
            // A sentence from 0 with length 15 makes the next search start at 15.
            at = platform::maxRange(sentence);
        }
    const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
    if (!checker)
        return;
    for (std::size_t at = 0; at < text.size();) {
        const platform::Range misspelt = checker->checkSpellingOfString(text, at);
        if (misspelt.location == platform::kNotFound || misspelt.length == 0)
            break;
        addHighlightRange(*VLDHighlightRange::makeSpellingHighlightFromRange(misspelt));
        // The search goes on behind the word just marked: one at 4 with length 5 continues at 9.
        at = platform::maxRange(misspelt);
    }
}

void VLDTextArea::clearAllHighlights() {
    if (highlightList)
        highlightList->removeAllRanges();
}

std::vector<platform::Range> VLDTextArea::overlines() const {
    std::vector<platform::Range> ranges;
    if (overlineList)
        for (std::size_t i = 0; i < overlineList->count(); ++i)
            ranges.push_back(overlineList->vldRangeAtIndex(i)->range());
    return ranges;
}

void VLDTextArea::replaceWithString(const std::u16string& string, const VLDRange& range) {
    const platform::Range r = range.range();
    // A range without a location or outside the contents changes nothing and registers no undo.
    if (!range.hasLocation() || !contents->isValidRange(r))
        return;
    // Taken before the edit, since undo has to put these characters back. Replacing 3 characters
    // at 5 with 7 new ones registers the reverse: the range at 5 with length 7 gets the old 3
    // back.
    const std::u16string replaced = contents->string().substr(r.location, r.length);
    const std::size_t location = r.location;
    const std::size_t newLength = string.size();
    registerUndo([replaced, location, newLength](VLDGraphic& graphic) {
        static_cast<VLDTextArea&>(graphic).replaceWithString(
            replaced, VLDRange(platform::makeRange(location, newLength)));
    });
    const Ref<MutableAttributedString> edited = contents->mutableCopy();
    edited->replaceCharactersInRange(r, std::u16string_view(string));
    willChange();
    setVLDContentsWithMutableAttributedString(*edited);
    clearEffects();
    invalidateBounds();
    didChange();
}

// ---- Tabs

bool VLDTextArea::anyTabLeaders() const {
    return std::any_of(tabSets.begin(), tabSets.end(),
                       [](const Ref<VLDTabs>& tabs) { return tabs->anyTabLeaders(); });
}

// ---- Stretch and rotation

namespace {

bool stretchAccepted(double value) {
    // The sign is free, so -1 is accepted. 0 and 500 are refused, and so is NaN, because it fails
    // both comparisons.
    const double magnitude = std::fabs(value);
    return magnitude > kSmallestStretch && magnitude < kLargestStretch;
}

} // namespace

void VLDTextArea::setXStretch(double value) {
    // A refused value leaves the old stretch in place. A value of 1 is skipped only while there is
    // no stretch at all; once there is one, 1 is stored like other values and undoes the x factor.
    if (!stretchAccepted(value) || (!stretch && std::fabs(value - 1) <= kUnitStretchTolerance))
        return;
    platform::AffineTransformStruct m =
        stretch ? stretch->transformStruct() : platform::AffineTransformStruct{};
    // Only m11 is replaced in the present matrix, so the y factor survives: with m22 at 2, a value
    // of 1.5 gives 1.5 across and 2 down.
    m.m11 = value;
    stretch = platform::AffineTransform();
    stretch->setTransformStruct(m);
}

void VLDTextArea::setYStretch(double value) {
    if (!stretchAccepted(value) || (!stretch && std::fabs(value - 1) <= kUnitStretchTolerance))
        return;
    platform::AffineTransformStruct m =
        stretch ? stretch->transformStruct() : platform::AffineTransformStruct{};
    // The counterpart of setXStretch(): m22 changes and m11 is kept.
    m.m22 = value;
    stretch = platform::AffineTransform();
    stretch->setTransformStruct(m);
}

void VLDTextArea::setRotationRadians(double radians) {
    // An infinite or NaN angle resets the rotation to 0 instead of keeping the old one, unlike
    // setLineFragmentPadding().
    rotation = std::isfinite(radians) ? radians : 0;
}

// ---- Containing graphic

void VLDTextArea::registerConnectionToGraphic(VLDGraphic& graphic) {
    // The pointer and the tag are set and cleared together throughout these methods. The tag is
    // what finds the container again in registerTextAreaWithLayer() when the pointer is not yet
    // set.
    container = &graphic;
    containerTag = graphic.graphicTagString();
}

void VLDTextArea::registerTextAreaWithLayer(GraphicLayer& layer) {
    if (containerTag.empty())
        return;
    VLDGraphic* found = layer.layerGraphicWithTagString(containerTag);
    // A tag that the layer does not know, or that leads back to this text itself, sets the text
    // free, so it cannot become its own container.
    if (!found || found == this) {
        container = nullptr;
        containerTag.clear();
        return;
    }
    // Both sides are linked: the container is told of this text first, then the text stores the
    // pointer and the container's present tag.
    found->registerConnectionFromGraphic(*this);
    container = found;
    containerTag = found->graphicTagString();
    invalidateBounds();
}

void VLDTextArea::unRegisterConnectionToGraphic(VLDGraphic&) {
    // The argument is not looked at, because a text has one container at a time.
    container = nullptr;
    containerTag.clear();
}

void VLDTextArea::establishConnections() {
    VLDGraphic::establishConnections();
    if (!container)
        return;
    const std::vector<Ref<VLDGraphic>>& listed = container->connGraphics();
    // The container's list is searched first, so repeated calls do not enter this text twice.
    const bool registered = std::any_of(listed.begin(), listed.end(),
                                        [this](const Ref<VLDGraphic>& g) { return g.get() == this; });
    if (!registered)
        container->registerConnectionFromGraphic(*this);
}

void VLDTextArea::removeConnections() {
    VLDGraphic::removeConnections();
    // Takes the text off the container's list without clearing the pointer or tag here, which lets
    // establishConnections() link the two again. deleteConnections() is the one that clears both.
    if (container)
        container->unRegisterConnectionFromGraphic(*this);
}

void VLDTextArea::deleteConnections() {
    VLDGraphic::deleteConnections();
    container = nullptr;
    containerTag.clear();
}

void VLDTextArea::forgetDestroyedGraphic(const VLDGraphic& gone) {
    VLDGraphic::forgetDestroyedGraphic(gone);
    // Just the addresses are compared. Once the container is gone the raw pointer must not stay,
    // or later calls would follow it.
    if (container != &gone)
        return;
    container = nullptr;
    containerTag.clear();
}

void VLDTextArea::changeReferencesWithTags(const TagChanges& changes) {
    if (!containerTag.empty())
        if (const TagChange* change = changes.find(containerTag)) {
            // Pointer and tag move together to the replacement that was listed for the old tag; a
            // tag that is not listed leaves the link as it is.
            container = change->graphic;
            containerTag = change->tagString;
        }
    VLDGraphic::changeReferencesWithTags(changes);
}

void VLDTextArea::cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) {
    // A tag outside the valid set would name a graphic that cannot be found, so the text becomes
    // free.
    if (!containerTag.empty() && !valid.contains(containerTag)) {
        container = nullptr;
        containerTag.clear();
    }
    VLDGraphic::cleanDanglineConnectionsWithValidTagStrings(valid);
}

bool VLDTextArea::requiresConnectionCheck() const {
    // The tag alone is enough, so a text whose container has not been looked up yet is checked as
    // well.
    return VLDGraphic::requiresConnectionCheck() || !containerTag.empty();
}

void VLDTextArea::changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                                const std::string& newTagString, VLDGraphic& graphic) {
    // The form for a single changed tag; a text held by another container, or by none, keeps its
    // values.
    if (!containerTag.empty() && containerTag == oldTagString) {
        container = &graphic;
        containerTag = newTagString;
    }
    VLDGraphic::changeReferencesWithTagString(oldTagString, newTag, newTagString, graphic);
}

platform::TextAttributes newTextStyleAttributes() {
    return VLDTextStyle::textStyleForNew().textStyleAttributes();
}

// Small overrides, compiled once here rather than in every includer.

VLDGraphic::TapeReach VLDTextArea::generateTapeReach() const {
    constexpr double kFar = std::numeric_limits<double>::infinity();
    // Unbounded on all four sides, so no finite distance falls outside the reach.
    return {-kFar, -kFar, kFar, kFar};
}

void VLDTextArea::setSelected(bool select) {
    VLDGraphic::setSelected(select);
    // A range inspected before does not outlast a change of selection, whether the text is being
    // selected or deselected.
    setRangeInspected(false);
}

void VLDTextArea::setLineFragmentPadding(double value) {
    if (std::isfinite(value))
        padding = value;
}

void VLDTextArea::changeTextAttributes(const std::function<void(platform::TextAttributes&)>& change) {
    // The helper takes a change to any text attributes, not just kerning, and applies it to the
    // runs of the command range.
    kernRunsOfCommandRange(change);
}

VLDTextArea::HeldAside& VLDTextArea::heldAside() {
    // Created on first use, so a text that never sets anything aside does not carry the extra
    // object.
    if (!aside)
        aside = std::make_unique<HeldAside>();
    return *aside;
}

const Ref<const AttributedString>& VLDTextArea::holdRestoreContents() const {
    // Passes aside itself rather than calling heldAside(), so reading does not create the object.
    return heldApart(aside, &HeldAside::contents);
}

const std::optional<platform::AffineTransform>& VLDTextArea::holdWhileEditingTransforms() const {
    return heldApart(aside, &HeldAside::stretch);
}

void VLDTextArea::setHoldRestoreContents(Ref<const AttributedString> value) {
    setHeldApart(aside, &HeldAside::contents, std::move(value));
}
