/*
 * Keeps a graphic of an unrecognised class as its stored dictionary and shows a notice in its
 * place. Loading derives the notice and keeps the dictionary, which saving hands back. The first
 * request for visible bounds fits the box to the notice, and drawing lays the same text out again
 * at the width the box then has.
 */
#include "model/VLDUnknownGraphic.h"

#include "model/GraphicAttributeReferences.h"

#include "foundation/VLDLocalization.h"

#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/TextCompare.h"

using platform::PlistValue;
using platform::Ref;

std::string VLDUnknownGraphic::unknownDescriptionWithDictionary(const PlistValue& list) {
    const PlistValue className = list["Class"];
    // The comparison ignores case, so "PICT" and "pict" both get the message about the dropped
    // format instead of the general one.
    if (className.isString() && platform::equalsIgnoringCase(className.stringValue(), "pict"))
        return localizedAppString(
            "PICT graphic format no longer supported. Check the Velonmar web site for a "
            "legacy version of Velonmar.");
    // A Class entry that is absent or not a string puts the localised fallback name into the
    // sentence, so the notice still reads whole.
    const std::string named = className.isString() ? std::string(className.stringValue())
                                                   : localizedAppString("Unknown MacDraw Graphic Type.");
    return formatWithObjects(localizedAppString("%@ is present in this file, but is not understood by this "
                                                "version of Velonmar.  The file was probably created by a "
                                                "newer version, or perhaps another software application."),
                             {named});
}

// A graphic of a class this program does not know writes back the list it was read from, whole: it has no
// fields of its own to declare.
PlistValue VLDUnknownGraphic::propertyListRepresentation() const {
    return source;
}

void VLDUnknownGraphic::loadPropertyListRepresentation(const PlistValue& list) {
    notice = unknownDescriptionWithDictionary(list);
    VLDGraphic::loadPropertyListRepresentation(list);
    source = list;
    // With no store at hand the references stay in the dictionary as they were read.
    if (VLDArchiveStore* store = archiveStoreRef())
        replaceStoredAttributeReferences(source.mutableDictionary(), store);
}

Ref<const platform::AttributedString> VLDUnknownGraphic::noticeText() const {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kNoticePointSize));
    return platform::make<platform::AttributedString>(std::string_view(notice), attributes);
}

namespace {

// A layout of text in a box width wide and as tall as it needs.
struct NoticeLayout {
    Ref<platform::LayoutManager> manager = platform::make<platform::LayoutManager>();
    Ref<platform::TextContainer> container;

    // The unlimited height lets the text wrap at width without being cut off, so the used rect
    // gives the full height it needs.
    NoticeLayout(Ref<const platform::AttributedString> text, double width)
        : container(platform::make<platform::TextContainer>(
              platform::Size{width, platform::TextContainer::kUnlimited})) {
        manager->addTextContainer(container);
        manager->setAttributedString(std::move(text));
    }
};

} // namespace

double VLDUnknownGraphic::noticeHeightAtWidth(double width) const {
    NoticeLayout layout(noticeText(), width);
    return layout.manager->usedRectForTextContainer(*layout.container).size.height;
}

platform::Rect VLDUnknownGraphic::generateVisibleBounds() const {
    if (firstDraw) {
        // Cleared before the fitting, which thus runs once: a box made smaller later is not grown
        // again.
        firstDraw = false;
        platform::Rect box = hiddenBounds();
        box.size.width = std::max(box.size.width, kNoticeMinWidth);
        // Measured at the width already widened: a box 120 by 10 whose notice needs 42 at width
        // 200 becomes 200 by 42, while a larger box keeps its size.
        box.size.height = std::max(box.size.height, noticeHeightAtWidth(box.size.width));
        cacheHiddenBounds(box);
    }
    return VLDGraphic::generateVisibleBounds();
}

void VLDUnknownGraphic::drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                     const VLDColorModification&, bool) const {
    const platform::Rect box = hiddenBounds();
    if (!platform::intersectsRect(box, rect) || notice.empty())
        return;
    NoticeLayout layout(noticeText(), box.size.width);
    const platform::Range glyphs = layout.manager->glyphRangeForTextContainer(*layout.container);
    layout.manager->drawGlyphsForGlyphRange(glyphs, box.origin, context);
}

Ref<VLDGraphic> VLDUnknownGraphic::copy() const {
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    // The cast relies on the base copy returning an object of this class.
    auto& placeholder = static_cast<VLDUnknownGraphic&>(*copied);
    placeholder.source = source;
    placeholder.notice = notice;
    // A copy of a fitted graphic keeps its box as it is; a copy of one not yet fitted does its own
    // fitting.
    placeholder.firstDraw = firstDraw;
    return copied;
}

Ref<VLDGraphic> VLDUnknownGraphic::makeGraphicOfSameClass() const {
    return platform::make<VLDUnknownGraphic>();
}
