/*
 * Refreshes generated texts and keeps their stored and copied values. A list of graphics is walked
 * down through nested groups to the loaded texts in it; each one decides whether its selection
 * holds the refresh back, then joins its prefix, core and suffix and replaces its contents only if
 * the result differs. The time format is the one value added to the base class's stored form, and
 * it travels through copying, writing and reading. Registration of the stamp classes and the slot
 * for the installed hooks are here too.
 */
#include "text/VLDLoadedText.h"

#include "text/LoadedTextHooks.h"
#include "text/PageNofNStamp.h"
#include "text/VLDPathStamp.h"
#include "text/VLDTextAreaSettings.h"
#include "text/VLDTimeStamps.h"

#include "foundation/HookSlot.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "foundation/VLDTimeFormat.h"
#include "model/GraphicView.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGroup.h"

#include "platform/BezierPath.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextContainer.h"

#include <algorithm>

#include <mutex>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

HookSlot<LoadedTextHooks> installedHooksSlot;

// This key is part of the stored form: changing it would leave the format in existing property
// lists unread.
constexpr std::string_view kTimeFormatKey = "TimeFormat";

template <class Kind> void registerKind() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Kind>();
}

} // namespace

void installLoadedTextHooks(LoadedTextHooks* hooks) {
    installedHooksSlot.install(hooks);
}

LoadedTextHooks* loadedTextHooks() {
    return installedHooksSlot.installed();
}

void registerLoadedTextClasses() {
    static std::once_flag once;
    // Callers arriving at the same time wait here until the whole list is registered.
    std::call_once(once, [] {
        registerKind<VLDLoadedText>();
        registerKind<VLDPathStamp>();
        registerKind<VLDPageStamp>();
        registerKind<PageNofNStamp>();
        registerKind<VLDTimeStamp>();
        registerKind<VLDCreateTimeStamp>();
        registerKind<VLDSaveTimeStamp>();
        registerKind<VLDChangeTimeStamp>();
        registerKind<VLDUserTimeStamp>();
    });
}

std::string VLDLoadedText::typeNameForMenu() {
    return localizedAppString("Loaded Text");
}

Ref<VLDGraphic> VLDLoadedText::makeGraphicOfSameClass() const {
    return platform::make<VLDLoadedText>();
}

void VLDLoadedText::copyLoadedTextValues(VLDLoadedText& copied) const {
    // The format is copied rather than shared, so changing it on one stamp leaves the other alone.
    // Null stays null.
    copied.ownTimeFormat = ownTimeFormat ? ownTimeFormat->copy() : nullptr;
}

Ref<VLDGraphic> VLDLoadedText::copy() const {
    Ref<VLDGraphic> copied = VLDTextArea::copy();
    // The cast is unchecked, so the base copy must return a VLDLoadedText or a class derived from
    // it.
    copyLoadedTextValues(static_cast<VLDLoadedText&>(*copied));
    return copied;
}

Ref<VLDGraphic> VLDLoadedText::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDTextArea::copyIncludingConnections();
    copyLoadedTextValues(static_cast<VLDLoadedText&>(*copied));
    return copied;
}

bool VLDLoadedText::hasContent(std::int32_t kind) const {
    return kind == kContentMetricChars || kind == kContentMetricWords;
}

std::int32_t VLDLoadedText::primaryContentMetric() const {
    return kContentMetricChars;
}

LoadedTextHooks* VLDLoadedText::documentHooks() const {
    // Null has two causes, no document or no installed hooks, so callers have to test the result.
    return graphicDocument() ? loadedTextHooks() : nullptr;
}

// The text

const std::string& VLDLoadedText::nothingString() {
    static const std::string nothing;
    return nothing;
}

std::optional<std::string> VLDLoadedText::prefixLoadedText() {
    return nothingString();
}

std::optional<std::string> VLDLoadedText::coreLoadedText() {
    return nothingString();
}

std::optional<std::string> VLDLoadedText::suffixLoadedText() {
    return nothingString();
}

std::optional<std::string> VLDLoadedText::theLoadedText() {
    std::optional<std::string> text = prefixLoadedText();
    // Returns before the core and suffix are asked for; loadText then turns the missing text into
    // an empty one.
    if (!text)
        return std::nullopt;
    if (const std::optional<std::string> core = coreLoadedText())
        *text += *core;
    if (const std::optional<std::string> suffix = suffixLoadedText())
        *text += *suffix;
    return text;
}

void VLDLoadedText::loadText() {
    const std::string text = theLoadedText().value_or(std::string());
    const Ref<const platform::AttributedString> old = vldContents();
    // Refreshes come with drawing, so without this exit each drawing would invalidate the view and
    // call for another.
    if (old->utf8String() == text)
        return;
    // The plain setter: a refresh is no edit, so no typing watch, undo or change announcement.
    if (old->length() == 0) {
        // With no old character to take attributes from, the style for new text is used.
        setVLDContents(
            platform::make<platform::AttributedString>(std::string_view(text), newTextStyleAttributes()));
        return;
    }
    // Taken before the contents change, because its origin is the corner the resized box keeps.
    const Rect before = hiddenBounds();
    const Ref<platform::MutableAttributedString> replaced = old->mutableCopy();
    // Replacing the characters in a copy, rather than building a new string, is what carries the
    // old attributes over.
    replaced->replaceCharactersInRange(platform::makeRange(0, replaced->length()), std::string_view(text));
    setVLDContents(replaced->attributedSubstringFromRange(platform::makeRange(0, replaced->length())));
    // Measured only now, since unwrappedSize reads the contents just set.
    const platform::Size size = unwrappedSize();
    GraphicView* view = graphicView();
    // Invalidated here with the old bounds and again below with the new, so a shrinking box leaves
    // nothing behind.
    if (view)
        view->invalidateGraphic(*this);
    invalidateBounds();
    setHiddenBounds({before.origin, size});
    if (view)
        view->invalidateGraphic(*this);
}

platform::Size VLDLoadedText::unwrappedSize() const {
    // Laid out past any box the view could offer, so the text keeps to its own lines.
    const Ref<platform::LayoutManager> manager = platform::make<platform::LayoutManager>();
    const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>(
        platform::Size{kUnwrappedLoadWidth, platform::TextContainer::kUnlimited});
    // The padding counts toward the used width, so it has to match the graphic's own.
    container->setLineFragmentPadding(lineFragmentPadding());
    manager->addTextContainer(container);
    manager->setAttributedString(vldContents());
    const Rect used = manager->usedRectForTextContainer(*container);
    // The width gets one spare point: a used size of 80.4 by 14 gives 81.4 by 14, unless a minimum
    // is larger.
    return {std::max(kMinWidth, used.size.width + 1), std::max(kMinHeight, used.size.height)};
}

void VLDLoadedText::reloadBeforeDrawing() {
    // A selected stamp keeps its present text unless its kind overrides reloadWhenSelected.
    if (!selected() || reloadWhenSelected())
        reloadText();
}

void VLDLoadedText::reloadLoadedTextsIn(VLDGraphic& graphic) {
    // Asked of every graphic a view draws: the cheap queries first, a cast only for a text area.
    if (const VLDGroup* group = graphic.asGroup())
        reloadLoadedTexts(group->groupArray());
    else if (auto* stamp = graphic.isTextArea() ? dynamic_cast<VLDLoadedText*>(&graphic) : nullptr)
        stamp->reloadBeforeDrawing();
}

void VLDLoadedText::reloadLoadedTexts(const std::vector<Ref<VLDGraphic>>& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        reloadLoadedTextsIn(*graphic);
}

// Stored form

std::span<const VLDStoredField<VLDLoadedText>> VLDLoadedText::storedFields() {
    using Field = VLDStoredField<VLDLoadedText>;
    // Reading, writing and readsStoredKey all work from this table, so a new stored field needs a
    // row here, and a line in copyLoadedTextValues to survive copying.
    static constexpr Field table[] = {
        Field::held<&VLDLoadedText::ownTimeFormat, true>(kTimeFormatKey),
    };
    return table;
}

bool VLDLoadedText::readsStoredKey(std::string_view key) const {
    return storedFieldsHoldKey<VLDLoadedText>(storedFields(), key) || VLDTextArea::readsStoredKey(key);
}

PlistValue VLDLoadedText::propertyListRepresentation() const {
    PlistValue list = VLDTextArea::propertyListRepresentation();
    if (platform::PlistDictionary* dictionary = list.mutableDictionary())
        writeStoredFields(storedFields(), *this, *dictionary);
    return list;
}

void VLDLoadedText::loadPropertyListRepresentation(const PlistValue& list) {
    // The base class reads its values first, then the fields of this class are taken from the same
    // list.
    VLDTextArea::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
