// Editing a text area in place: the drawing view's editor laid over the box for the edit, its typing
// attributes, the box following the text, and sizing the box to its text when the edit ends.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaTurn.h"

#include "text/SpellingSwitchesHooks.h"
#include "text/TextEditingHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextAreaSettings.h"

#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabs.h"
#include "model/GraphicView.h"
#include "text/VLDTextEditingNotifications.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextContainer.h"
#include "platform/TextStorage.h"

#include <cmath>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

constexpr std::string_view kSelectionDidChange = "GraphicViewSelectionDidChange";
// A box this close to the smallest width edits without wrapping and widens as the user types.
constexpr double kMinWidthSlack = 1;
// A stretch squeezing the text below this is set aside while the text is edited.
constexpr double kEditedStretchLimit = 0.95;
// Sizing to fit wraps at the box's width only for boxes wider than this.
constexpr double kFitWrapWidth = 50;
// Wide enough that every paragraph stays on one line.
constexpr double kUnwrappedWidth = 1000000;
// Turns smaller than this keep the box's origin where it is when it is sized.
constexpr double kTurnedBoxAngle = 0.015;

} // namespace

VLDEditTextView* VLDTextArea::editTextView() const {
    return aside && aside->editingHost && aside->editor && aside->editingHost->editingGraphic() == this
               ? aside->editor
               : nullptr;
}

void VLDTextArea::startEditingWithEvent(const platform::Event* event, GraphicView& view) {
    auto* host = dynamic_cast<TextEditingHooks*>(&view);
    if (!host || host->editingGraphic())
        return;
    VLDEditTextView* edit = host->editTextViewWithWithVLDTextArea(*this);
    if (!edit)
        return;
    const Ref<VLDEditTextView> keep = Ref<VLDEditTextView>::retaining(edit);
    const Size largest = maxSize();
    const Size smallest = minSize();
    const Rect hidden = hiddenBounds();
    if (host->cursorMode() != 0)
        view.clearCursor(0);
    host->pauseTapeTool();
    edit->setEditTextStorage(platform::make<platform::TextStorage>(*contents));
    const std::size_t length = contents->length();
    edit->setDelegate(this);
    heldAside().editingHost = host;
    aside->editor = edit;
    const SpellingSwitches spelling = spellingSwitches();
    edit->setContinuousSpellCheckingEnabled(spelling.checkSpellingWhileTyping);
    edit->setGrammarCheckingEnabled(spelling.checkGrammar);
    view.invalidateGraphic(*this);
    // Marks are kept only while spelling is checked as the text changes.
    if (!spelling.checkSpellingWhileTyping)
        clearAllHighlights();

    platform::TextContainer& textContainer = edit->textContainer();
    textContainer.setLineFragmentPadding(padding);
    if (hidden.size.width > smallest.width + kMinWidthSlack) {
        textContainer.setContainerSize(layoutBounds().size);
        edit->setHorizontallyResizable(false);
    } else {
        textContainer.setContainerSize(largest);
        edit->setHorizontallyResizable(true);
    }
    if (stretch && stretch->transformStruct().m11 < kEditedStretchLimit) {
        heldAside().stretch = stretch;
        stretch.reset();
    }
    edit->setMinSize(smallest);
    edit->setMaxSize(largest);
    edit->setVerticallyResizable(true);
    edit->setFrame(hidden);
    platform::View& hostView = host->editingHostView();
    hostView.addSubview(keep);
    host->setEditingGraphic(this);
    edit->callSetSelectedRange(platform::makeRange(0, length));
    didChange();
    edit->makeFirstResponder();
    initiateFontWithTextView(*edit);
    if (event)
        edit->mouseDown(*event);
    platform::NotificationCenter::defaultCenter().postNotificationName(kSelectionDidChange, &hostView);
}

void VLDTextArea::initiateFontWithTextView(VLDEditTextView& edit) {
    if (contents->length() > 0) {
        edit.setTypingAttributes(contents->attributesAtIndex(0));
        return;
    }
    platform::TextAttributes attributes = newTextStyleAttributes();
    const Ref<VLDParagraph> paragraph = VLDParagraph::initWithParagraphStyle(nullptr);
    copyParagraphAttributes(*paragraph, *defaultParagraph());
    const Ref<platform::MutableParagraphStyle> style = paragraph->paragraphStyle();
    const Ref<VLDTabs> tabs = VLDTabs::initWithParagraphStyle(nullptr);
    tabs->loadToParagraphStyle(*style);
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    setTabs({tabs});
    edit.setTypingAttributes(std::move(attributes));
}

void VLDTextArea::textDidChange(const platform::Object* sender) {
    VLDEditTextView* edit = editTextView();
    if (!edit || sender != edit)
        return;
    const Rect hidden = hiddenBounds();
    const bool widens = edit->isHorizontallyResizable();
    const Size required = requiredSize(widens ? kUnwrappedWidth : hidden.size.width);
    if (required.width > hidden.size.width || required.height > hidden.size.height) {
        Rect grown = hidden;
        // The box never shrinks here.
        if (widens && required.width > hidden.size.width)
            grown.size.width = required.width;
        if (required.height > hidden.size.height)
            grown.size.height = required.height;
        VLDTextAreaBoxChanges(*this).setBoundsTextArea(grown);
    }
    clearEffects();
}

void VLDTextArea::endEditingInView(GraphicView& view) {
    VLDEditTextView* edit = editTextView();
    if (!edit)
        return;
    const Ref<VLDEditTextView> keep = Ref<VLDEditTextView>::retaining(edit);
    TextEditingHooks* host = aside->editingHost;
    const Rect hidden = hiddenBounds();
    // What an input method was still composing is no part of the text.
    edit->cancelComposition();
    const platform::TextStorage& storage = *edit->textStorage();
    setVLDContentsWithAttributedString(
        storage.contents()->attributedSubstringFromRange(platform::makeRange(0, storage.length())));
    view.invalidateGraphic(*this);
    if (aside->stretch) {
        stretch = aside->stretch;
        aside->stretch.reset();
    }
    const SpellingSwitches spelling{edit->isContinuousSpellCheckingEnabled(),
                                    edit->isGrammarCheckingEnabled()};
    recordSpellingSwitches(spelling);
    const double editedHeight = edit->bounds().size.height;
    edit->setDelegate(nullptr);
    edit->removeFromSuperview();
    edit->setSelectedRange(platform::makeRange(0, 0));
    edit->setEditTextStorage(nullptr);
    host->setEditingGraphic(nullptr);
    aside->editingHost = nullptr;
    aside->editor = nullptr;
    // Keys go back to the drawing.
    host->editingHostView().makeFirstResponder();
    host->resumeTapeTool();
    // A linked text keeps its box: what does not fit flows on into the next one.
    const bool flowsOn = allowTextLink() && postLinkTextConnector();
    if (editedHeight > hidden.size.height && !flowsOn) {
        invalidateBounds();
        setHiddenBounds(
            platform::makeRect(hidden.origin.x, hidden.origin.y, hidden.size.width, editedHeight));
    }
    host->invalidateOnScreenOverlappingGraphics(this);
    didChange();
    if (sizeToFitAtEnd) {
        setTextAreaSize();
        sizeToFitAtEnd = false;
    }
    platform::NotificationCenter::defaultCenter().postNotificationName(kSelectionDidChange,
                                                                       &host->editingHostView());
    platform::NotificationCenter::defaultCenter().postNotificationName(kVLDTextEditingDidEndNotification,
                                                                       &host->editingHostView());
    if (spelling.checkSpellingWhileTyping) {
        markSpellingAndGrammar();
        host->invalidateOnScreenOverlappingGraphics(this);
    }
    // What no longer fits (or fits again) moves along the chain.
    setNeedsReflow(true);
    chain.reflowText();
}

void VLDTextArea::setTextAreaSize() {
    const Rect hidden = hiddenBounds();
    Size size = hidden.size;
    if (stretch)
        setCombinedTransforms(std::nullopt);
    else
        size = requiredSize(hidden.size.width > kFitWrapWidth ? hidden.size.width : kUnwrappedWidth);
    if (graphicDocument())
        if (GraphicView* view = graphicView())
            view->invalidateGraphic(*this);
    Point origin = hidden.origin;
    if (std::fabs(rotation) > kTurnedBoxAngle) {
        // The top-left knob stays where it is on screen.
        const Point before = VLDTextAreaTurn(*this).rotatedTopLeft();
        setHiddenBounds({origin, size});
        const Point after = VLDTextAreaTurn(*this).rotatedTopLeft();
        origin = origin + (before - after);
    }
    setHiddenBounds({origin, size});
    invalidateBounds();
    didChange();
}

void VLDTextArea::checkTextBounds() {
    if (doesntFit)
        setTextAreaSize();
}

void VLDTextArea::drawEditingBox(platform::GraphicsContext& context) const {
    const VLDEditTextView* edit = editTextView();
    if (!edit)
        return;
    const double width = chain.editingBoxLineWidth();
    const Ref<platform::BezierPath> frame =
        platform::BezierPath::pathWithRect(platform::insetRect(hiddenBounds(), -width / 2, -width / 2));
    frame->setLineWidth(width > 0 ? width : 1);
    context.saveGraphicsState();
    if (rotation != 0)
        context.concatenate(VLDTextAreaTurn(*this).rotateTransform());
    context.strokePath(*frame, *edit->borderColor());
    context.restoreGraphicsState();
    // Inside a shape the usual handles are the shape's: the link handles and partners show here.
    if (!acceptsTextLink() || !allowLink || !containingGraphic())
        return;
    VLDTextAreaHandles(*this).drawLinkHandlesInView(context);
    if (VLDGraphic* previous = chain.preLinkTextO(); previous && previous->textLinkTargetInterface())
        previous->textLinkTargetInterface()->drawLinkTargetBoxInView(context, kOutLinkConnectionIndex, true,
                                                                     nullptr);
    if (VLDGraphic* next = chain.postLinkTextO(); next && next->textLinkTargetInterface())
        next->textLinkTargetInterface()->drawLinkTargetBoxInView(context, kInLinkConnectionIndex, true,
                                                                 nullptr);
}

// ---- Drops

std::size_t VLDTextArea::dropCharacterIndexAtPoint(Point point) const {
    const std::size_t length = contents ? contents->length() : 0;
    if (length == 0)
        return 0;
    // A stretched text is drawn through its combined transforms about the box origin; a stretch too
    // thin to invert is ignored.
    constexpr double kSmallestInvertedStretch = 0.025;
    const Rect box = hiddenBounds();
    Point local = point;
    Point origin = layoutBounds().origin;
    if (stretch && std::fabs(stretch->transformStruct().m11) > kSmallestInvertedStretch &&
        std::fabs(stretch->transformStruct().m22) > kSmallestInvertedStretch) {
        platform::AffineTransform drawn =
            platform::AffineTransform::translation(-box.origin.x, -box.origin.y);
        drawn.appendTransform(*stretch);
        drawn.appendTransform(platform::AffineTransform::translation(box.origin.x, box.origin.y));
        if (drawn.invert())
            local = drawn.transformPoint(point);
        origin = box.origin;
    }
    std::size_t index = length;
    withDrawingLayout(contents, [&](platform::LayoutManager& manager, platform::TextContainer& container) {
        double fraction = 0;
        const std::size_t glyph =
            manager.glyphIndexForPoint({local.x - origin.x, local.y - origin.y}, container, &fraction);
        if (glyph == platform::kNotFound)
            return;
        index = manager.characterIndexForGlyphAtIndex(glyph);
        if (fraction > 0.5)
            ++index;
    });
    // Past the last glyph's middle the text goes after it, never beyond the end.
    return std::min(index, length);
}
