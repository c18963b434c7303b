/*
 * Keeps a text label vertically centred in the graphic that contains it and centres its paragraphs
 * unless they carry an explicit alignment. The label's bounds are a band across the shape,
 * measured by laying the text out at the shape's width. hiddenBounds() caches that band, and
 * editing, drawing bounds and drop positions all read it from there. Whatever changes the text
 * must therefore invalidate the bounds before asking for them again. Without a containing graphic,
 * the geometry falls back to the plain text area's.
 */
#include "text/VLDCenterText.h"
#include "text/VLDTextAreaDrops.h"
#include "text/VLDTextAreaStretch.h"

#include "text/VLDEditTextView.h"

#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicNotifications.h"

#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"

#include <algorithm>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A layout of text in a container of size.
struct MeasuringLayout {
    Ref<platform::LayoutManager> manager = platform::make<platform::LayoutManager>();
    Ref<platform::TextContainer> container;

    // The padding narrows the usable line width, so callers pass the label's own value; another
    // one could break lines elsewhere and change the measured height.
    MeasuringLayout(Ref<const AttributedString> text, platform::Size size, double padding)
        : container(platform::make<platform::TextContainer>(size)) {
        container->setLineFragmentPadding(padding);
        manager->addTextContainer(container);
        manager->setAttributedString(std::move(text));
    }
    double usedHeight() { return manager->usedRectForTextContainer(*container).size.height; }
};

// Starts from a copy of the old style, so indents, spacing and tabs survive and only the alignment
// changes. A null style gives a default style, centred.
Ref<const platform::ParagraphStyle> centred(const platform::ParagraphStyle* style) {
    const Ref<platform::MutableParagraphStyle> changed = platform::make<platform::MutableParagraphStyle>();
    if (style)
        changed->setParagraphStyle(*style);
    changed->setAlignment(platform::TextAlignment::center);
    return changed;
}

// A run without a paragraph style counts as natural, since nothing has chosen an alignment for it.
bool isNaturalAlignment(const platform::ParagraphStyle* style) {
    return !style || style->alignment() == platform::TextAlignment::natural;
}

} // namespace

std::string VLDCenterText::typeNameForMenu() {
    return localizedAppString("Centered Text");
}

Ref<VLDGraphic> VLDCenterText::makeGraphicOfSameClass() const {
    return platform::make<VLDCenterText>();
}

Ref<VLDGraphic> VLDCenterText::copy() const {
    Ref<VLDGraphic> copied = VLDTextArea::copy();
    // hiddenBounds() answers from this field while the bounds are marked valid, so a copy has to
    // carry it along.
    static_cast<VLDCenterText&>(*copied).cachedCenterTextHiddenBounds = cachedCenterTextHiddenBounds;
    return copied;
}

Ref<VLDGraphic> VLDCenterText::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = VLDTextArea::copyIncludingConnections();
    static_cast<VLDCenterText&>(*copied).cachedCenterTextHiddenBounds = cachedCenterTextHiddenBounds;
    return copied;
}

// Contents

Ref<const AttributedString> VLDCenterText::centringNaturalParagraphs(const AttributedString& text) {
    // The first pass only looks, so a text with nothing to centre is returned as the same object,
    // without a copy. In a text with a left-aligned run followed by an unstyled one, only the
    // second is changed.
    bool anyNatural = false;
    for (const AttributedString::Run& run : text.attributeRuns(platform::makeRange(0, text.length())))
        anyNatural = anyNatural || isNaturalAlignment(run.attributes->paragraphStyle().get());
    if (!anyNatural)
        return Ref<const AttributedString>::retaining(&text);
    const Ref<platform::MutableAttributedString> changed = text.mutableCopy();
    // Walks the runs of the untouched original while the copy is edited, so the changes cannot
    // disturb the iteration. Both have the same characters, so the ranges fit either.
    for (const AttributedString::Run& run : text.attributeRuns(platform::makeRange(0, text.length()))) {
        const Ref<const platform::ParagraphStyle> style = run.attributes->paragraphStyle();
        if (isNaturalAlignment(style.get()))
            changed->addAttribute(platform::kParagraphStyleAttributeName, centred(style.get()), run.range);
    }
    return changed->attributedSubstringFromRange(platform::makeRange(0, changed->length()));
}

void VLDCenterText::setVLDContents(Ref<const AttributedString> value) {
    VLDTextArea::setVLDContents(value ? centringNaturalParagraphs(*value) : nullptr);
}

double VLDCenterText::fontSize() const {
    const Ref<const AttributedString> text = vldContents();
    if (text->length() == 0)
        return platform::Font::kDefaultPointSize;
    const Ref<const platform::Font> font = text->attributesAtIndex(0).font();
    return font ? font->ascender() : platform::Font::kDefaultPointSize;
}

// Geometry

Rect VLDCenterText::measureBand() const {
    // Requires a containing graphic; callers check for one first.
    const Rect shape = containingGraphic()->hiddenBounds();
    const Ref<const AttributedString> text = vldContents();
    double height = 0;
    if (text->length() > 0) {
        // Laid out without a height limit, so a text taller than the shape is seen to be.
        MeasuringLayout layout(text, {shape.size.width, platform::TextContainer::kUnlimited},
                               lineFragmentPadding());
        const double used = layout.usedHeight();
        // Text that fills or overflows the shape gets the whole shape as its band, so the band
        // never extends beyond it.
        if (used >= shape.size.height)
            return shape;
        // A layout that reports no height still gets a band of some thickness.
        height = used > 0 ? used : kNoHeightBand;
        // Half the text height is taken off the shape's middle. For a shape at y 100 with height
        // 80 and text 30 high, top is 100 + 40 - 15 = 125, and the band ends at 155.
        const double top = shape.origin.y + shape.size.height / 2 - used / 2;
        return platform::makeRect(shape.origin.x, top, shape.size.width, height);
    }
    // An empty text has nothing to lay out, so its band is sized from the default font size and
    // centred the same way.
    height = platform::Font::kDefaultPointSize + kEmptyBandExtra;
    if (height >= shape.size.height)
        return shape;
    return platform::makeRect(shape.origin.x, shape.origin.y + shape.size.height / 2 - height / 2,
                              shape.size.width, height);
}

Rect VLDCenterText::generateHiddenBounds() const {
    if (!containingGraphic())
        return VLDTextArea::generateHiddenBounds();
    const Rect band = measureBand();
    // The band is stored both here and through cacheHiddenBounds(), so this class and the base
    // class work from the same rectangle.
    cachedCenterTextHiddenBounds = band;
    cacheHiddenBounds(band);
    return band;
}

Rect VLDCenterText::hiddenBounds() const {
    if (!containingGraphic()) {
        cachedCenterTextHiddenBounds = VLDTextArea::hiddenBounds();
        return cachedCenterTextHiddenBounds;
    }
    if (hiddenBoundsValid())
        return cachedCenterTextHiddenBounds;
    const Rect band = generateHiddenBounds();
    // The band has just been measured anew, so visible and selected bounds worked out from an
    // earlier one must not be reused. The cast is needed because this query is const.
    auto* self = const_cast<VLDCenterText*>(this);
    self->setVisibleBoundsValid(false);
    self->setSelectedBoundsValid(false);
    return band;
}

Rect VLDCenterText::layoutBounds() const {
    if (!containingGraphic())
        return VLDTextArea::layoutBounds();
    Rect band = hiddenBounds();
    if (combinedTransforms()) {
        // Divides the stretch out of the size while the origin stays put: a band 200 wide with an
        // x stretch of 2 gives 100. A stretch of zero leaves that dimension alone.
        if (const double sx = VLDTextAreaStretch(*this).xStretch(); sx != 0)
            band.size.width /= sx;
        if (const double sy = VLDTextAreaStretch(*this).yStretch(); sy != 0)
            band.size.height /= sy;
    }
    return band;
}

void VLDCenterText::moveBoundsWithVector(Point vector) {
    // The cached band moves along with the graphic; otherwise hiddenBounds() could return the old
    // position while the bounds still count as valid.
    cachedCenterTextHiddenBounds.origin = cachedCenterTextHiddenBounds.origin + vector;
    VLDTextArea::moveBoundsWithVector(vector);
}

void VLDCenterText::loadPropertyListRepresentation(const platform::PlistValue& list) {
    VLDTextArea::loadPropertyListRepresentation(list);
    cachedCenterTextHiddenBounds = VLDTextArea::hiddenBounds();
}

// Editing

void VLDCenterText::startEditingWithEvent(const platform::Event* event, GraphicView& view) {
    VLDTextArea::startEditingWithEvent(event, view);
    VLDEditTextView* editor = editTextView();
    if (!editor)
        return;
    // Text typed into an empty label is centred too.
    const Ref<const AttributedString> text = vldContents();
    const Ref<const platform::ParagraphStyle> first =
        text->length() > 0 ? text->attributesAtIndex(0).paragraphStyle() : nullptr;
    // Only the first character's style decides here, and an empty text counts as natural. An
    // explicit alignment is left as the typing style.
    if (isNaturalAlignment(first.get())) {
        platform::TextAttributes typing = editor->typingAttributes();
        typing.set(platform::kParagraphStyleAttributeName, centred(first.get()));
        editor->setTypingAttributes(typing);
    }
    // Invalidated first, so that the editor's frame comes from a fresh measurement and not from a
    // band cached before editing.
    invalidateBounds();
    editor->setFrame(hiddenBounds());
}

void VLDCenterText::editorTextDidChange() {
    VLDEditTextView* editor = editTextView();
    if (!editor)
        return;
    invalidateBounds();
    editor->setFrame(hiddenBounds());
}

void VLDCenterText::contentsChanged() {
    // Holds a reference for the whole method, because listeners called below may drop the last
    // other one.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    // The band is measured again from the new text.
    invalidateBounds();
    notifyConnectedGraphicsOfChange();
    if (GraphicView* view = graphicView()) {
        VLDGraphic* shape = containingGraphic();
        // Inside a shape the whole shape is redrawn, not just the label.
        view->invalidateGraphic(shape ? *shape : static_cast<VLDGraphic&>(*this));
    }
    if (!graphicDocument())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kGraphicDidChangeNotification, graphicDocument()->documentObject());
    // A listener may have taken the label out of its drawing.
    const GraphicController* controller = graphicController();
    // The document is checked again after the first notification, and the attribute notification
    // is held back while the controller's sizeHoldOffSync() is true.
    if (!graphicDocument() || (controller && controller->sizeHoldOffSync()))
        return;
    center.postNotificationName(kGraphicAttributeDidChangeNotification, graphicDocument()->documentObject());
}

// Drops

std::size_t VLDCenterText::dropIndexAtPoint(Point point) const {
    const Ref<const AttributedString> text = vldContents();
    if (text->length() == 0)
        return 0;
    const Rect band = hiddenBounds();
    // Laid out at the band's size, so a point taken relative to the band's origin falls on the
    // matching line.
    MeasuringLayout layout(text, band.size, lineFragmentPadding());
    double fraction = 0;
    const std::size_t glyph = layout.manager->glyphIndexForPoint(
        {point.x - band.origin.x, point.y - band.origin.y}, *layout.container, &fraction);
    // With no glyph at the point, the drop goes to the end of the text.
    if (glyph == platform::kNotFound)
        return text->length();
    std::size_t index = layout.manager->characterIndexForGlyphAtIndex(glyph);
    // Past the middle of a glyph the drop goes after its character: at character 4, a fraction of
    // 0.7 gives index 5, while 0.5 stays at 4.
    if (fraction > 0.5)
        ++index;
    return std::min(index, text->length());
}

bool VLDCenterText::dropTextAtPoint(Ref<const AttributedString> dropped, Point point) {
    // A null text is refused with false before it is dereferenced.
    return dropped && VLDTextAreaDrops(*this).vldDropText(*dropped, point);
}

bool VLDCenterText::dropPlainTextAtPoint(const std::string& dropped, Point point) {
    return VLDTextAreaDrops(*this).vldDropPlainText(dropped, point);
}
