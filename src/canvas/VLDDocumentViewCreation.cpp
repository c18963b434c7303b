/*
 * Creates graphics from mouse input and decides what a double click on the canvas does. A creation
 * makes an object of the wanted class, tags it, lets it track the mouse, possibly swaps it for a
 * class that fits its shape better, and only then adds it to the document, selects it and starts
 * text editing where that applies. A double click is offered in turn to the top strip, the empty
 * selection, open path ends, links, editable content and finally text insertion. Text made on
 * empty canvas takes a shorter route with a computed frame and no tracking.
 */
#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/CanvasApplication.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/TextInsertionCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"
#include "text/VLDCloudTextBubble.h"
#include "text/VLDLabelText.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRoundedTextBubble.h"
#include "text/VLDShoutTextBubble.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaKnobDrags.h"

#include "platform/BezierPath.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cctype>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using GraphicList = std::vector<Ref<VLDGraphic>>;

// The menu name of text graphics, which the undo names of new texts end with.
constexpr std::string_view kTextTypeNameForMenu = "Text";

// Created paths become the class their shape calls for, judged on the element count of their path.
struct ShapeReplacement {
    // Both limits are inclusive, and the class name must match exactly, so a subclass with another
    // name is not replaced.
    std::string_view created;
    int minElements;
    int maxElements;
    std::string_view replacement;
};
constexpr int kAnyCount = 1 << 30;
// A VLDPath of exactly two elements becomes a VLDLine, and a VLDLine that grew to three becomes a
// VLDPath. A class and count without a row, such as a VLDPath of five, stay as created. The ranges
// of one class must not overlap, because the first match decides.
constexpr ShapeReplacement kReplacementByShape[] = {
    {"VLDPath", 2, 2, "VLDLine"},
    {"VLDLine", 3, kAnyCount, "VLDPath"},
    {"VLDContinuousBezier", 0, 2, "VLDBezier"},
    {"VLDPencilBez", 0, kAnyCount, "VLDBezier"},
    {"VLDBrushBez", 0, 2, "VLDBezier"},
    {"VLDBrushBez", 3, kAnyCount, "VLDContinuousBezier"},
};

// A text made smaller than this wide by its creation drag starts at a share of what shows.
constexpr double kNarrowTextWidth = 30;
// With 900 by 600 showing, such a text becomes 300 wide and 100 high.
constexpr double kNarrowTextWidthShare = 1.0 / 3.0;
constexpr double kNarrowTextHeightShare = 1.0 / 6.0;

// A double click on empty canvas makes a text this high, 70 % of the way to the visible right edge wide
// within these limits.
constexpr double kDoubleClickTextHeight = 40;
constexpr double kDoubleClickTextWidthShare = 0.7;
constexpr double kDoubleClickTextMinWidth = 40;
constexpr double kDoubleClickTextMaxWidth = 200;

// A double click this close to the top edge, or to the bottom of the horizontal ruler, turns the
// attribute bar on; nothing happens below kTopStripLimit.
constexpr double kTopStripHeight = 14;
// This caps the strip: with a ruler 30 high the strip would reach 44, yet a click at 42 is already
// ruled out.
constexpr double kTopStripLimit = 40;

// The knobs of a text whose stretch or rotation a double click clears.
constexpr std::int64_t kFirstClearStretchKnob = 9;
constexpr std::int64_t kLastClearStretchKnob = 12;

// Links opened from a drawing: only web pages and mail, never local files or programs.
bool isOpenableLink(const std::string& url) {
    // The scheme is compared in lower case, so "HTTPS:" passes too. Without a colon, substr
    // returns the whole string and a bare "http" would match, which is why the colon is tested
    // separately.
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return url.find(':') != std::string::npos &&
           (scheme == "http" || scheme == "https" || scheme == "mailto");
}

} // namespace

std::string VLDDocumentView::createUndoName(std::string_view typeNameForMenu) {
    const std::string create = localizedAppString("Create");
    return typeNameForMenu.empty() ? create : create + " " + std::string(typeNameForMenu);
}

std::string VLDDocumentView::createTextUndoName() {
    return createUndoName(localizedAppString(kTextTypeNameForMenu));
}

Rect VLDDocumentView::visibleCanvasRect() const {
    return visibleRect();
}

// Returns null when the registry gives no graphic for the name. The document and layer are only
// set on the graphic here; it does not join the layer's list until addGraphic.
Ref<VLDGraphic> VLDDocumentView::newGraphicOfClass(std::string_view className) const {
    Ref<VLDGraphic> graphic =
        platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
    if (graphic && document_) {
        graphic->setGraphicDocument(document_);
        graphic->setGraphicLayer(document_->activeLayer());
    }
    return graphic;
}

// Without application hooks the graphic keeps the tag it has, and without a document its layer
// becomes null.
void VLDDocumentView::tagNewGraphic(VLDGraphic& graphic) const {
    if (DocumentAppHooks* services = documentAppHooks()) {
        std::uint32_t tag = 0;
        std::string tagString = services->buildGraphicTagStringSettingTag(&tag);
        graphic.setGraphicTag(tag);
        graphic.setGraphicTagString(std::move(tagString));
    }
    graphic.setGraphicDocument(document_);
    graphic.setGraphicLayer(document_ ? document_->activeLayer() : nullptr);
}

// Null means that the created graphic is to be used as it is. A replacement takes over the bezier
// data and both forms of the tag, so it stands for the same graphic.
Ref<VLDGraphic> VLDDocumentView::replacementByShape(const Ref<VLDGraphic>& created) const {
    const auto* path = dynamic_cast<const VLDBezier*>(created.get());
    if (!path)
        return nullptr;
    const Ref<platform::BezierPath> outline = path->bezPath();
    // A missing path counts as zero elements, so the rows that start at 0 still apply to it.
    const int count = outline ? outline->elementCount() : 0;
    for (const ShapeReplacement& rule : kReplacementByShape) {
        if (created->className() != rule.created || count < rule.minElements || count > rule.maxElements)
            continue;
        const Ref<VLDGraphic> made = newGraphicOfClass(rule.replacement);
        auto* replacement = dynamic_cast<VLDBezier*>(made.get());
        if (!replacement)
            return nullptr;
        replacement->vldinitWithVLDBez(*path);
        replacement->setGraphicTag(created->graphicTag());
        replacement->setGraphicTagString(created->graphicTagString());
        return made;
    }
    return nullptr;
}

void VLDDocumentView::unhideDimensionsForCreation() {
    VLDLayer* active = document_->activeLayer();
    // The states are recorded before the flag changes; recorded afterwards, undo would bring back
    // dimensions that are already showing. The caller has checked that there is a document and an
    // active layer.
    const platform::PlistArray before = VLDDocument::recordLayerStates(document_->layers());
    active->setHideDimensions(false);
    // Undo puts the recorded states back, which registers the redo in turn.
    VLDDocument* document = document_;
    document_->undoManager()->registerUndo(
        this, [document, before] { document->setValuesForLayersWithRecordArray(before); });
}

namespace {

// The bubbles of the creation palettes start as the user's default bubble, in the shape of their kind.
void loadDefaultBubbleProperties(VLDGraphic& graphic) {
    const std::string_view kind = graphic.className();
    if (kind != VLDRoundedTextBubble::kClassName && kind != VLDOvalTextBubble::kClassName &&
        kind != VLDCloudTextBubble::kClassName && kind != VLDShoutTextBubble::kClassName)
        return;
    // If the defaults are not a dictionary, the bubble keeps the properties its own class gave it.
    const platform::PlistValue defaults = VLDTextBubble::defaultTxtBubbleProperties();
    if (defaults.isDictionary())
        graphic.loadPropertyListRepresentation(defaults);
}

} // namespace

// Runs one whole creation, from the mouse event to the finished graphic. While it runs,
// creatingGraphic_ holds the graphic in the making, and it is null again on every way out. An edit
// in progress is ended first.
void VLDDocumentView::createGraphicOfClass(const CanvasGraphicClass& graphicClass,
                                           const platform::Event& event) {
    if (editingGraphic())
        endEditing();
    creatingGraphic_ = newGraphicOfClass(graphicClass.className);
    if (!creatingGraphic_ || !document_) {
        creatingGraphic_ = nullptr;
        return;
    }
    loadDefaultBubbleProperties(*creatingGraphic_);
    // Tagging follows the loading of the defaults, so the tag, document and layer set here are the
    // ones that stand.
    tagNewGraphic(*creatingGraphic_);
    // Pen pressure widens the new graphic's line from the width its style starts with.
    if (GraphicTablet* tablet = document_->vldTablet()) {
        if (const Ref<const VLDGraphicStyle> style = creatingGraphic_->graphicStyle())
            tablet->initForDrawingWithLineWidth(style->lineWidth());
    }
    creatingGraphic_->didChange();
    CanvasWindow* window = canvasWindow();
    // Attributes are held off for the whole tracking, so panels do not re-read on every move.
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffAttributes);

    // The graphic is kept through the end of this call whatever the listeners do.
    const Ref<VLDGraphic> created = creatingGraphic_;
    // When tracking reports false, the graphic is never added to the document and the view is just
    // redrawn. The steps after the branch run in both cases, so the hold-off pushed above gets its
    // pop.
    if (!created->createWithEvent(event, *this)) {
        setNeedsDisplay(true);
    } else {
        // The choice is made before addGraphic, so the document sees only the final class and
        // never the provisional one.
        if (const Ref<VLDGraphic> replacement = replacementByShape(creatingGraphic_))
            creatingGraphic_ = replacement;
        else if (creatingGraphic_->isDimension() && document_->activeLayer() &&
                 document_->activeLayer()->hideDimensions())
            unhideDimensionsForCreation();
        document_->addGraphic(creatingGraphic_);
        selectGraphic(creatingGraphic_);
        // A label line's text is its numbering scheme, edited on a double click, not typed at once.
        if (creatingGraphic_->isGraphicEditable() &&
            creatingGraphic_->className() != VLDLabelText::kClassName) {
            const Rect bounds = creatingGraphic_->hiddenBounds();
            auto* text = dynamic_cast<VLDTextArea*>(creatingGraphic_.get());
            // The box decides how a text starts. A plain click has no size and gets the minimum; a
            // drag 20 wide counts as narrow and gets a share of the visible area; from 30 wide on,
            // the drawn box is kept. A drag with height but no width also falls into the narrow
            // case.
            if (bounds.size.width == 0 && bounds.size.height == 0) {
                // A click: the smallest box, which widens and grows as the text is typed into it.
                setTextFrame(*creatingGraphic_, {bounds.origin, VLDTextArea::minSize()});
                if (text)
                    text->setSizeToFitUponEditComplete(true);
            } else if (bounds.size.width < kNarrowTextWidth) {
                const Rect visible = visibleCanvasRect();
                setTextFrame(*creatingGraphic_, {bounds.origin,
                                                 {visible.size.width * kNarrowTextWidthShare,
                                                  visible.size.height * kNarrowTextHeightShare}});
                if (text)
                    text->setSizeToFitUponEditComplete(true);
            }
            startEditingGraphic(*creatingGraphic_, nullptr);
        }
        document_->undoManager()->setActionName(createUndoName(graphicClass.typeNameForMenu));
    }
    if (window)
        window->popWithUndoHoldOffSync();
    // This reaches the replacement if there was one, since creatingGraphic_ may by now be another
    // object than the one that tracked the mouse.
    creatingGraphic_->didChange();
    creatingGraphic_ = nullptr;
    const GraphicController* controller = document_->graphicController();
    if (window && controller && controller->attributesBarVisible())
        window->syncAttributesBar();
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       document_);
    flushDeferredPanelSync();
}

// Returns whether the double click was used up. The order of the tests matters, as the first that
// applies decides. The exits go through the answer helper, so deferred panel syncs are flushed
// before the caller hears back.
bool VLDDocumentView::handleDoubleClickWithEvent(const platform::Event& event) {
    const Point point = convertPointFromWindow(event.locationInWindow());
    const platform::ModifierFlags flags = event.modifierFlags();
    const GraphicList selection = selectedGraphics();
    // This pointer is only compared with the hits and never followed here, so no reference to the
    // graphic is needed.
    const VLDGraphic* cleared = lastClearedSelection_;
    CanvasWindow* window = canvasWindow();
    CanvasApplication* application = canvasApplication();
    const bool textOnDoubleClick = application && application->performAtDoubleClick() == kDoubleClickText;
    const auto answer = [this](bool used) {
        flushDeferredPanelSync();
        return used;
    };

    if (window && point.y < kTopStripLimit) {
        // With rulers showing and 16 high, the strip is 30: a double click at 25 turns the bar on,
        // one at 35 goes on to the tests below.
        const double strip =
            kTopStripHeight + (window->displayRulers() ? window->heightHorizontalRuler() : 0);
        if (point.y < strip && !window->displayAttributesBar()) {
            window->turnAttributesBarOn();
            return answer(true);
        }
    }
    // With nothing selected, the click counts as used even if no text is made.
    if (selection.empty()) {
        if (textOnDoubleClick)
            doubleClickCreateTextWithEvent(event);
        return answer(true);
    }

    const GraphicList hits = hitTesting_.selCheckGraphicsUnderPoint(point);
    const auto clearedHit = std::find_if(
        hits.begin(), hits.end(), [cleared](const Ref<VLDGraphic>& hit) { return hit.get() == cleared; });
    // A graphic remembered from an earlier clearing is forgotten once a double click misses it.
    if (clearedHit == hits.end())
        lastClearedSelection_ = nullptr;
    // The most recently cleared graphic comes first, then a selected graphic if exactly one lies
    // under the point. With none or several selected there, ordinary hit testing decides.
    Ref<VLDGraphic> target;
    const GraphicList selectedHits = hitTesting_.selectedGraphicsInArray(hits);
    if (clearedHit != hits.end())
        target = *clearedHit;
    else if (selectedHits.size() == 1)
        target = selectedHits.front();
    else
        target = hitTesting_.graphicUnderPoint(point);
    if (!target)
        return answer(false);

    const auto* path = dynamic_cast<const VLDBezier*>(target.get());
    if (target->selected() && path && path->openEndKnobAtPoint(point) != kNoKnob) {
        // convertToClosed is given no graphic, so a larger selection is first narrowed to the path
        // that was clicked.
        if (selection.size() >= 2) {
            SelectCommands(*this).deselectAll();
            selectGraphicAction(target);
        }
        // Without modifiers the path is closed if it can be. Command trims the end, even together
        // with Option. Option alone, or a path that does not accept closing, extends it.
        const bool option = flags & platform::kOptionKeyFlag;
        const bool command = flags & platform::kCommandKeyFlag;
        if (!option && !command && target->acceptsConvertToClosed())
            PathCommands(*this).convertToClosed();
        else if (command)
            PathCommands(*this).trimKnobAtPoint(*target, point);
        else
            PathCommands(*this).extendKnobAtPoint(*target, point);
        return answer(true);
    }

    VLDGraphic* content = target->editableContentAtPoint(point);
    // A link takes precedence over editing the content. The result is false whether or not the
    // link was opened.
    if (const std::optional<std::string> url = target->graphicURL()) {
        if (application && isOpenableLink(*url))
            application->openURL(*url);
        return answer(false);
    }
    if (content) {
        // The reference keeps the content alive while the selection is cleared and rebuilt around
        // it.
        const Ref<VLDGraphic> edited = Ref<VLDGraphic>::retaining(content);
        const auto* area = dynamic_cast<const VLDTextArea*>(content);
        const std::int64_t knob =
            area ? VLDTextAreaKnobDrags::doubleClickClearStretchWithHitPoint(*area, point) : kNoKnob;
        // A hit on one of these knobs resets the text's stretch or rotation and does not start
        // editing.
        if (knob >= kFirstClearStretchKnob && knob <= kLastClearStretchKnob) {
            TextStyleCommands(*this).clearStretchOrRotationOfKnob(knob);
        } else {
            clearSelectionAction();
            selectGraphicAction(edited);
            startEditingGraphic(*edited, &event);
            menuState_.prepareValidateText();
        }
        return answer(true);
    }
    if (!target->acceptsTextInsert())
        return answer(false);
    if (textOnDoubleClick) {
        // The insertion commands receive no target, so an unselected target has to become the
        // selection first.
        if (!selection.empty() && !target->selected()) {
            clearSelectionAction();
            selectGraphicAction(target);
        }
        // No null check is needed, because textOnDoubleClick is true only when there is an
        // application.
        if (application->preferCenteredText())
            TextInsertionCommands(*this).insertCenteredTextMenuAction();
        else
            TextInsertionCommands(*this).insertTextMenuAction();
    }
    return answer(true);
}

// Makes a text with its upper left or starting corner at the click, without any mouse tracking. It
// is added and selected before editing starts, and null is passed for the event, so the double
// click is not handed on to the editor.
void VLDDocumentView::doubleClickCreateTextWithEvent(const platform::Event& event) {
    const Ref<VLDGraphic> text = document_ ? newTextArea() : nullptr;
    if (!text)
        return;
    tagNewGraphic(*text);
    const Rect visible = visibleCanvasRect();
    const Point point = convertPointFromWindow(event.locationInWindow());
    // If the visible area ends at x = 300, a click at 100 gives 0.7 * 200 = 140. A click at 280
    // gives 14, which is raised to 40, and anything above 200 is cut to 200.
    const double width = std::clamp((platform::maxX(visible) - point.x) * kDoubleClickTextWidthShare,
                                    kDoubleClickTextMinWidth, kDoubleClickTextMaxWidth);
    setTextFrame(*text, platform::makeRect(point.x, point.y, width, kDoubleClickTextHeight));
    document_->addGraphic(text);
    selectGraphic(text);
    document_->undoManager()->setActionName(createTextUndoName());
    startEditingGraphic(*text, nullptr);
    flushDeferredPanelSync();
}

Ref<VLDGraphic> VLDDocumentView::newTextArea() const {
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    // The flag is set from the start, so the box is fitted to its text when editing ends; the
    // frame given at creation is only a starting size.
    text->setSizeToFitUponEditComplete(true);
    return text;
}

// Graphics other than a VLDTextArea keep their frame, and the caller is not told. The bounds are
// invalidated after the new frame is set, so values worked out from the old one are not used
// again.
void VLDDocumentView::setTextFrame(VLDGraphic& text, const Rect& frame) {
    if (auto* area = dynamic_cast<VLDTextArea*>(&text)) {
        area->setHiddenBounds(frame);
        area->invalidateBounds();
    }
}
