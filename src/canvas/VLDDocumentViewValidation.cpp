/*
 * Decides, for menu and toolbar items, whether the view allows them at the moment.
 * validateMenuItem settles some tags by range and passes the others to validateByMenuOfTag, while
 * the methods for the individual menus each map a tag to a condition and leave tags they don't
 * name enabled. Conditions come from three places: the current selection, the general pasteboard
 * or document, and the stored flags_ and textFlags_. Those flags are only read here, so they must
 * be prepared first; the toolbar path does that itself when a preparation is pending. The
 * selection queries at the end serve the menu methods and change nothing.
 */
#include "canvas/VLDDocumentView.h"

#include "attributes/VLDLock.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAffineTrans.h"
#include "geometry/VLDBezPolar.h"
#include "images/VLDImage.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDFindMenuTags.h"
#include "preferences/VLDMenuTags.h"
#include "text/VLDTextArea.h"

#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::MenuItem;
using platform::Ref;

namespace {

// The per-graphic queries look at no more than this many selected graphics.
constexpr std::size_t kValidateLimit = 10;
// The smooth-path items ask fewer.
constexpr std::size_t kSmoothValidateLimit = 3;
// A text's stretch this close to 1 is no stretch.
constexpr double kStretchTolerance = 1e-9;

// Both ends belong to the range: between(tag, 810001, 810006) covers six tags, and 810007 falls
// through to the next test.
bool between(std::int64_t tag, std::int64_t first, std::int64_t last) {
    return tag >= first && tag <= last;
}

// Asks the general pasteboard afresh at each call, so the answer follows what was copied last. A
// missing pasteboard counts as not having the type.
bool pasteboardHas(std::string_view type) {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard && pasteboard->availableTypeFromArray({std::string(type)}).has_value();
}

// Whether test holds for each of the first count graphics, and there is one.
template <typename Test>
bool allOfFirst(const VLDDocumentView::Graphics& graphics, std::size_t count, Test test) {
    // std::all_of is true for an empty range, so without this test an empty selection would enable
    // every item that relies on it.
    if (graphics.empty())
        return false;
    // The minimum keeps end inside the vector: with a count of 10, a selection of 4 has all 4
    // tested and a selection of 25 only its first 10.
    const auto end = graphics.begin() + static_cast<std::ptrdiff_t>(std::min(count, graphics.size()));
    return std::all_of(graphics.begin(), end, [&test](const Ref<VLDGraphic>& g) { return test(*g); });
}
// Needs no test for an empty selection, since std::any_of is false for an empty range.
template <typename Test>
bool anyOfFirst(const VLDDocumentView::Graphics& graphics, std::size_t count, Test test) {
    const auto end = graphics.begin() + static_cast<std::ptrdiff_t>(std::min(count, graphics.size()));
    return std::any_of(graphics.begin(), end, [&test](const Ref<VLDGraphic>& g) { return test(*g); });
}

// A graphic that has no transform at all is treated like one whose transform is the identity.
bool isIdentityTransform(const std::optional<VLDAffineTrans>& transform) {
    return !transform || !transformIsNotIdentity(transform->transformStruct());
}

// The free-transform rows: a free-transform group needs a transform that is not the identity.
bool freeTransformHasTransform(const VLDGraphic& first) {
    // Graphics of other classes pass without their transform being looked at; only a
    // free-transform group can fail here.
    return first.className() != VLDFreeTransformInteractive::kClassName ||
           !isIdentityTransform(first.graphicTransform());
}

// The paste rows of attributes dragged or copied between graphics: the pasteboard type and what the first
// selected graphic must accept.
struct AttributePasteRow {
    std::int64_t tag;
    std::string_view type;
    // A pointer to a const member function lets a single loop in editValidateMenuItem put a
    // different question to the graphic for each row.
    bool (VLDGraphic::*accepts)() const;
};
// Holds just the pastes that need one pasteboard type and one yes from the first graphic. Tags
// 311003, 311010 and 311011 ask for more and are cases of the switch in editValidateMenuItem. A
// tag may appear once only, because the first matching row decides.
constexpr AttributePasteRow kAttributePasteRows[] = {
    {311004, kGraphicStylePasteboardType, &VLDGraphic::acceptsStyle},
    {311005, kArrowPasteboardType, &VLDGraphic::acceptsArrow},
    {311006, kDashesPasteboardType, &VLDGraphic::acceptsDashes},
    {311007, kGradientFillPasteboardType, &VLDGraphic::acceptsGradientFill},
    {311008, kPatternPasteboardType, &VLDGraphic::acceptsPattern},
    {311009, kShadowPasteboardType, &VLDGraphic::acceptsShadow},
    {311012, kCrossoverPasteboardType, &VLDGraphic::acceptsCrossOver},
    {311015, kHatchPasteboardType, &VLDGraphic::acceptsHatch},
    {311016, kBrushPasteboardType, &VLDGraphic::acceptsBrush},
};

} // namespace

// The unsigned comparison covers both ends at once: a tag of -1 turns into the largest 64-bit
// value and so lies above kFirstAlwaysEnabledTag like the high tags do.
bool VLDDocumentView::validateMenuItem(const MenuItem& item) const {
    const std::int64_t tag = item.tag();
    // Class 9 and negative tags are never validated.
    if (static_cast<std::uint64_t>(tag) >= static_cast<std::uint64_t>(kFirstAlwaysEnabledTag))
        return true;
    // Tags from this bound upwards are refused on an empty selection before their menu's method is
    // asked, so a condition there such as "on with nothing selected" has an effect only for lower
    // tags.
    if (tag >= kFirstNeedsSelectionTag && selected.empty())
        return false;
    return validateByMenuOfTag(*this, item);
}

// Not const, unlike validateMenuItem, because it may have to prepare the flags first. A view
// outside any superview answers yes without preparing anything.
bool VLDDocumentView::validateToolbarItem(const MenuItem& item) {
    if (!superview())
        return true;
    // Toolbar buttons never show flags older than the last selection change.
    if (menuPreparationPending())
        prepareMenus();
    return validateMenuItem(item);
}

// Returns this view when it can serve the pair of types and nullptr when it can't. With text
// selected, sending a string and expecting nothing back is accepted, while sending any other type
// is refused whatever is to come back.
const VLDDocumentView* VLDDocumentView::validRequestorForSendType(std::string_view sendType,
                                                                  std::string_view returnType) const {
    using namespace platform;
    const auto returnsPictureOrFile = [returnType] {
        for (std::string_view type : {kPasteboardTypePDF, kPasteboardTypeFileURL, kPasteboardTypeURL,
                                      kPasteboardTypeEPS, kPasteboardTypeTIFF})
            if (returnType == type)
                return true;
        return false;
    };
    // Without selected text the send type is not looked at; only a picture, file or URL coming
    // back makes the view a partner.
    if (!textFlags_.anyTextSelected)
        return returnsPictureOrFile() ? this : nullptr;
    if (sendType != kPasteboardTypeString)
        return nullptr;
    // The whole chain of alternatives is the condition of the conditional operator. An empty
    // return type stands for a service that takes the text and gives nothing back.
    return returnType.empty() || returnType == kPasteboardTypeString || returnsPictureOrFile() ? this
                                                                                               : nullptr;
}

// Does nothing without a document. Whether there is something to undo is asked for the menu item,
// tag 301000, and not again here.
void VLDDocumentView::callUndo() {
    if (document_)
        document_->undoManager()->undo();
}

void VLDDocumentView::callRedo() {
    if (document_)
        document_->undoManager()->redo();
}

// One item depends on the pasteboard, through the same canPaste that decides Paste in the Edit
// menu; the others are always on.
bool VLDDocumentView::fileValidateMenuItem(const MenuItem& item) const {
    return item.tag() != kNewFromClipboardItemTag || canPaste();
}

bool VLDDocumentView::editValidateMenuItem(const MenuItem& item) const {
    const std::int64_t tag = item.tag();
    const bool any = !selected.empty();
    // Null when nothing is selected, so every use below has to come after a test of any. Only the
    // front graphic is asked in the paste cases; the rest of the selection has no say.
    const VLDGraphic* first = any ? selected.front().get() : nullptr;
    // A matching row returns at once, even with a no, so its tag never reaches the switch. The
    // order inside the condition matters too: any guards the call through first.
    for (const AttributePasteRow& row : kAttributePasteRows)
        if (tag == row.tag)
            return any && pasteboardHas(row.type) && (first->*row.accepts)();
    switch (tag) {
    case 301000:
        return document_ && document_->undoManager()->canUndo();
    case 302000:
        return document_ && document_->undoManager()->canRedo();
    case kPasteItemTag:
        return canPaste();
    // Looks for the copy type alone, where Paste leaves the choice of types to canPaste.
    case kPasteInPlaceItemTag:
        return pasteboardHas(kCopyPasteboardType);
    // If the first graphic refuses a dimension, one of the graphics connected to it may accept
    // instead, so selecting a neighbour of the dimensioned graphic is enough.
    case 311010: {
        if (!any || !pasteboardHas(kDimensionPasteboardType))
            return false;
        if (first->acceptsDimension())
            return true;
        const Graphics connected = first->connectedGraphics();
        return std::any_of(connected.begin(), connected.end(),
                           [](const Ref<VLDGraphic>& g) { return g->acceptsDimension(); });
    }
    case 311011:
        return any && pasteboardHas(kTransformPasteboardType) && graphicCanGoInteractiveFreeTransform(*first);
    // One of the listed annotation types on the pasteboard is enough; pasteboardHas itself serves
    // as the test for each.
    case 311003:
        return any && first->acceptsAnnotation() &&
               std::any_of(std::begin(kPasteAnnotationTypes), std::end(kPasteAnnotationTypes), pasteboardHas);
    // Repeat's enabling belongs to a command not built into the view yet.
    case kRepeatItemTag:
        return false;
    // Compares counts only: with 12 graphics in the list and 12 selected the item is off, with 11
    // selected it is on. An empty document gives 0 against 0 and is off as well.
    case kSelectAllItemTag:
        return document_ &&
               document_->graphicsForSelectionCheckIncludeGuides(false).size() != selected.size();
    case 319000:
    case kCopyItemTag:
    case 7313001:
    case 7313002:
    case 7313003:
        return any;
    // Both items remove graphics, so a selection is not enough as it is for Copy: something in it
    // must be deletable.
    case kCutItemTag:
    case kDeleteItemTag:
        return any && anyGraphicsCanDelete();
    // Only 310011 to 310014 are tested here and need text that can be exported. Any other tag that
    // got this far is on.
    default:
        return !between(tag, 310011, 310014) || (any && anyGraphicsCanExportText());
    }
}

// The first matching test decides, so the tag ranges have to stay apart from each other. A tag
// that matches none is on.
bool VLDDocumentView::textValidateMenuItem(const MenuItem& item) const {
    const std::int64_t tag = item.tag();
    const TextFlags& t = textFlags_;
    if (tag == 401005 || between(tag, 403019, 403023))
        return t.editingText;
    if (tag == kItalicItemTag)
        return t.acceptsItalic;
    if (tag == kTurnOffKerningItemTag)
        return TextStyleCommands::anyTextWithKerningOn(*this);
    // The flag is tested first, so the search through the texts is skipped when there is no text
    // to change.
    if (tag == kUseStandardKerningItemTag)
        return t.anyTextTargets && TextStyleCommands::anyTextWithKerningNotDefault(*this);
    if (tag == kKernSubmenuTag)
        return true;
    if (tag == kTightenKerningItemTag || tag == kLoosenKerningItemTag || tag == 406000 || tag == 407000 ||
        tag == 422000)
        return t.anyTextTargets;
    // This group wants selected text, which is a different flag from the text targets asked for
    // just above; moving a tag between the groups changes when it is on.
    if (between(tag, 403015, 403017) || tag == 403024 || tag == 403025 || between(tag, 404003, 404006) ||
        between(tag, 412002, 412006) || tag == 420001 || tag == 420002 || tag == kTextToAnnotationItemTag)
        return t.anyTextSelected;
    // The first range starts directly after 403024 and 403025, which belong to the previous test.
    if (between(tag, 403026, 403036) || between(tag, 423027, 423036))
        return t.anyTextTargetsOrNothingSelected;
    if (tag == kOverlineItemTag)
        return t.acceptsOverline;
    if (tag == kPasteParagraphFormItemTag)
        return pasteboardHas(kParagraphPasteboardType);
    // Needs a selected text to receive the tabs, whereas pasting a paragraph form above looks at
    // the pasteboard alone.
    if (tag == kPasteTabsItemTag)
        return t.anyTextSelected && pasteboardHas(kTabsPasteboardType);
    if (tag == kBoldItemTag)
        return t.acceptsBold;
    if (tag == kNormalStylizeItemTag)
        return TextStyleCommands::anyTextNotNormal(*this);
    // Either direction will do here, while the next two tags ask for one each. A text stretched
    // 1.2 across and 1 down turns on 413001 and 413002 and leaves 413003 off.
    if (tag == 413001)
        return anyTextXStretched() || anyTextYStretched();
    if (tag == 413002)
        return anyTextXStretched();
    if (tag == 413003)
        return anyTextYStretched();
    if (tag == 417000)
        return anySelectedContainText();
    if (tag == 424000)
        return shouldEnableTextLinks();
    // The three excluded tags match no later test either, so they reach the final return and are
    // on even when no text is being edited.
    if (between(tag, 418000, 418015) && tag != 418004 && tag != 418007 && tag != 418012)
        return editing != nullptr;
    // The scope follows the selection: with nothing selected, text anywhere in the document
    // counts, but once something is selected only selected text does. A lone selected rectangle
    // therefore turns the item off.
    if (tag == kFindPanelItemTag)
        return selected.empty() ? t.anyTextInDocument : t.anyTextSelected;
    // The find sheet adds its own answers (a pattern, a replacement) to these.
    if (between(tag, kFindNextItemTag, kReplaceAndFindPreviousItemTag))
        return findHighlightsPossible;
    if (tag == kReplaceAllItemTag)
        return true;
    // Clearing takes both the possibility of find highlights and highlights that are there now,
    // whereas finding the next match takes only the first.
    if (tag == kClearFindHighlightsItemTag)
        return findHighlightsPossible && t.anyHighlights;
    if (tag == 420003 || tag == 420004)
        return t.anyTextInDocument;
    // Reads the same anyHighlights flag as the find item above, so the other member alone sets the
    // two answers apart.
    if (tag == 420006)
        return spellHighlightsPossible && t.anyHighlights;
    // Weights, text links, flowing around and the other text queries come with the text commands; until
    // then their items stay off.
    if (between(tag, 403007, 403008) || tag == 404011 || tag == 410022 || tag == 415000 || tag == 416000)
        return false;
    return true;
}

bool VLDDocumentView::formatValidateMenuItem(const MenuItem& item) const {
    const std::int64_t tag = item.tag();
    const std::size_t n = selected.size();
    // Null exactly when n is 0; the tests below that use it check it first.
    const VLDGraphic* first = n ? selected.front().get() : nullptr;
    // The cast gives null for a missing grid pair and for one of another type. Both are then taken
    // as a grid that doesn't snap, as is a view without a document.
    const auto* grids = document_ ? dynamic_cast<const CanvasGridPair*>(document_->gridPair()) : nullptr;
    // One snapping grid of the pair is enough.
    const bool gridSnaps = grids && (grids->gridSnaps(true) || grids->gridSnaps(false));
    // Opposite of the next test: soft snap is offered only while a grid snaps, the end and
    // guideline snaps only while none does, so they are never on together.
    if (tag == kSoftSnapItemTag)
        return gridSnaps;
    if (tag == kSnapEndsItemTag || tag == kSnapGuidelinesItemTag)
        return !gridSnaps;
    if (tag == kMarkCenterItemTag)
        return first && first->acceptsMarkCenter();
    // Passing n as the limit asks the whole selection, unlike the tests below that stop at
    // kValidateLimit.
    if (tag == 505012 || tag == 505013)
        return anyOfFirst(selected, n, [](const VLDGraphic& g) { return g.acceptsTangentSnapRefine(); });
    if (tag == kSpaceEdgesItemTag)
        return ArrangeCommands::canSpaceEdges(*this);
    if (between(tag, 506001, 506007) || between(tag, 506018, 506020))
        return n >= 2;
    // Every selected graphic must accept uniform scaling, so a single refusal among twenty turns
    // both items off.
    if (tag == 506008 || tag == 506009)
        return n >= 2 && allOfFirst(selected, n,
                                    [](const VLDGraphic& g) { return g.acceptsUniformScalingTransform(); });
    if (tag == 506010)
        return anyOfFirst(selected, n, [](const VLDGraphic& g) { return !g.naturalProperties().isNull(); });
    if (between(tag, 506012, 506017) || between(tag, 521001, 521010))
        return n >= 3;
    // Counts graphics whose shadow is on, not merely selected ones: five selected with one shadow
    // is off, with two shadows on. The test of n spares the count for smaller selections.
    if (tag == kAlignShadowAnglesItemTag)
        return n >= 2 && std::count_if(orderedSelected.begin(), orderedSelected.end(),
                                       [](const Ref<VLDGraphic>& g) { return g->shadowIsOn(); }) >= 2;
    // The table supplies the angle and says whether it is a turn from the present position or a
    // fixed one, so a new row there needs no code here.
    for (const OrientMenuCommand& orient : kOrientMenuCommands)
        if (tag == orient.tag)
            return orient.relative ? canEnableOrientRelativeDegrees(orient.degrees)
                                   : canEnableOrientAbsoluteDegrees(orient.degrees);
    if (tag == kGroupItemTag)
        return canEnableGroup();
    if (tag == kUngroupItemTag)
        return anySelectedGroup();
    if (tag == kJoinItemTag || tag == kWeldItemTag || tag == 510000)
        return canEnableJoinOrBlend();
    if (tag == kBindItemTag)
        return canEnableBind();
    if (tag == 511000)
        return anyOfFirst(selected, n, [](const VLDGraphic& g) { return g.className() == "VLDBlend"; });
    // The tag goes along unchanged, since canEnableInteractiveItem tells the items of this range
    // apart by it.
    if (between(tag, kFirstInteractiveItemTag, kLastInteractiveItemTag))
        return canEnableInteractiveItem(tag);
    // Locking is on until all are locked, unlocking as soon as one is. With one of three graphics
    // locked, both items are on.
    if (tag == kLockMoveItemTag)
        return n && !allGraphicsLocked();
    // Asks the first graphic only, as do the length, center and angle locks below.
    if (tag == kLockDeleteItemTag)
        return first && first->acceptsDeleteLock();
    if (tag == kUnlockItemTag)
        return n && anyGraphicsLocked();
    if (tag == kLockLengthItemTag)
        return first && first->acceptsLengthLock();
    if (tag == kLockCenterItemTag)
        return first && first->acceptsCenterLock();
    if (tag == kLockAngleItemTag)
        return first && first->acceptsAngleLock();
    if (tag == kCropItemTag)
        return selectionCanCrop();
    if (tag == kFrameItemTag)
        return selectionCanFrame();
    if (tag == 523003)
        return flags_.canClearColor;
    // Wider than 523003: a crop or a frame turns this item on even where there is no color to
    // clear.
    if (tag == 523004)
        return flags_.canClearColor || flags_.isCrop || flags_.isFrame;
    // Stops after ten graphics, as 523007 does. The class is compared by name, so a graphic
    // reporting a different class name doesn't count.
    if (tag == 523005)
        return anyOfFirst(selected, kValidateLimit,
                          [](const VLDGraphic& g) { return g.className() == "VLDPDFImage"; });
    if (tag == 523007)
        return anyOfFirst(selected, kValidateLimit,
                          [](const VLDGraphic& g) { return g.className() == "VLDEPSImage"; });
    if (tag == 7505006 || tag == 7505007)
        return n > 0;
    if (tag == kSnapSelectionMajorGridItemTag || tag == kSnapSelectionMinorGridItemTag)
        return n > 0;
    return true;
}

bool VLDDocumentView::toolsValidateMenuItem(const MenuItem& item) const {
    const std::int64_t tag = item.tag();
    const bool any = !selected.empty();
    const VLDGraphic* first = any ? selected.front().get() : nullptr;
    // The row gives the class the selection would have to become, and allSelectedCanConvertTo puts
    // that question to the graphics.
    for (const ConvertMenuCommand& row : kConvertMenuCommands)
        if (tag == row.tag)
            return allSelectedCanConvertTo(row.validationClass());
    // The distance from the first tag is the flip spec: 611002 gives 0 and 611006 gives 4, so the
    // tags have to stay consecutive and in this order.
    if (between(tag, 611002, 611006))
        return allGraphicsAcceptFlipSpec(static_cast<std::int32_t>(tag - 611002));
    switch (tag) {
    case kDoubleVerticesItemTag:
        return PathCommands::anySelectedAcceptsDoubleVertices(*this);
    case kHalveVerticesItemTag:
        return PathCommands::anySelectedAcceptsHalveVertices(*this);
    case kReversePathItemTag:
        return PathCommands::anySelectedAcceptsReversePath(*this);
    // With five graphics selected only the first three are asked; one that accepts smoothing is
    // enough among them.
    case kSmoothPathItemTag:
    case kRoundPathItemTag:
    case kShapePathItemTag:
        return anyOfFirst(selected, kSmoothValidateLimit,
                          [](const VLDGraphic& g) { return g.acceptsSmoothPath(); });
    case kSeparateEffectsItemTag:
        return allSelectedCanSeparateEffects();
    case 612008:
    case 612078:
        return allSelectedCanWeld();
    // The Text menu method names the same tag with the same flag; change both together or the item
    // will differ between them.
    case kTextToAnnotationItemTag:
        return textFlags_.anyTextSelected;
    case kVectorGraphicItemTag:
        return allSelectedCanConvertToVectorGraphic();
    case kUnjoinItemTag:
        return allSelectedCanUnjoin();
    case kFilledShapeItemTag:
        return PathCommands::anySelectedAcceptsConvertToFilledShape(*this);
    case 612033:
        return any && anyHybridBezier();
    case 612080:
        return allSelectedCanConvertToClosed();
    // The eight send items read stored flags instead of comparing the stacking order each time a
    // menu opens. Reversing the order, in their midst, needs only a count of two.
    case kSendToFrontItemTag:
        return flags_.canSendFront;
    case kSendToBackItemTag:
        return flags_.canSendBack;
    case kSendForwardItemTag:
        return flags_.canSendForward;
    case kSendBackwardItemTag:
        return flags_.canSendBackward;
    case kReverseOrderItemTag:
        return selected.size() >= 2;
    case kSendSelectionFrontItemTag:
        return flags_.canSendSelectionFront;
    case kSendSelectionBackItemTag:
        return flags_.canSendSelectionBack;
    case kSendSelectionForwardItemTag:
        return flags_.canSendSelectionForward;
    case kSendSelectionBackwardItemTag:
        return flags_.canSendSelectionBackward;
    // On for a first graphic that is not yet a free-transform group, whereas 618004 to 618006
    // accept such a group only when its transform changes something.
    case 618003:
        return any && first->className() != VLDFreeTransformInteractive::kClassName;
    case 618004:
    case 618005:
    case 618006:
        return any && freeTransformHasTransform(*first);
    case kFreeTransformOnOffItemTag:
        return any && canEnableInteractiveItem(kFreeTransformOnOffItemTag);
    // Also on with nothing selected; canFillet is asked only once there is a selection.
    case 621004:
    case 621005:
        return !any || PathCommands::canFillet(*this);
    case 621009:
        return onScreenSelectableGraphics().size() > 1;
    // Exactly two graphics are required, so a third selected one turns these items and 621002 off.
    case 621001:
    case 621003:
        return selected.size() == 2 && canCombine();
    case 621002:
        return selected.size() == 2 && canDifference();
    case kAnnotationToBezierItemTag:
    case kAnnotationToTextItemTag:
        return any && anyHaveAnnotation();
    // The extend and trim tags are tested as one range, which relies on their constants lying
    // between kExtendStartItemTag and kTrimEndItemTag. Tags outside it are on.
    default:
        return !between(tag, kExtendStartItemTag, kTrimEndItemTag) ||
               PathCommands::canExtendOrTrimOrNoSelection(*this);
    }
}

bool VLDDocumentView::viewValidateMenuItem(const MenuItem& item) const {
    if (item.tag() == kSelectDeselectItemTag)
        return selected.size() >= 2;
    if (item.tag() == kSelectAddItemTag)
        return !selected.empty();
    return true;
}

// Each tested answer is a stored flag, so nothing here looks at the selection. The ranges follow
// one another without a gap from 810001 to 810030.
bool VLDDocumentView::windowsValidateMenuItem(const MenuItem& item) const {
    const std::int64_t tag = item.tag();
    const MenuFlags& f = flags_;
    if (between(tag, 810001, 810006))
        return f.acceptsLineWidth;
    if (between(tag, 810007, 810016))
        return f.acceptsArrows;
    if (between(tag, 810017, 810024))
        return f.acceptsDashes;
    if (tag == 810025 || tag == 810026)
        return f.acceptsFill;
    if (tag == 810027 || tag == 810028)
        return f.acceptsStroke;
    if (tag == 810029)
        return f.acceptsGradient;
    if (tag == 810030)
        return f.acceptsPattern;
    return true;
}

// ---- Selection queries

bool VLDDocumentView::allSelectedCanConvertTo(std::string_view className) const {
    return allOfFirst(selected, kValidateLimit,
                      [className](const VLDGraphic& g) { return g.acceptsConvertToClass(className); });
}

bool VLDDocumentView::allSelectedCanConvertToClosed() const {
    return allOfFirst(selected, kValidateLimit,
                      [](const VLDGraphic& g) { return g.acceptsConvertToClosed(); });
}

// Welding needs a partner, hence the count of two on top of the test of the first ten.
bool VLDDocumentView::allSelectedCanWeld() const {
    return selected.size() >= 2 &&
           allOfFirst(selected, kValidateLimit, [](const VLDGraphic& g) { return g.isBezierGraphic(); });
}

bool VLDDocumentView::allSelectedCanUnjoin() const {
    return allOfFirst(selected, kValidateLimit, [](const VLDGraphic& g) { return g.canUnjoin(); });
}

bool VLDDocumentView::allSelectedCanConvertToVectorGraphic() const {
    return !selected.empty() && allOfFirst(selected, kValidateLimit, [](const VLDGraphic& g) {
        // A graphic that is not an image makes the cast null and fails the whole selection. An
        // image passes if it still has its source graphic or can be turned into a group.
        const auto* image = dynamic_cast<const VLDImage*>(&g);
        return image && (image->sourceGraphic() || image->acceptsConvertToClass(VLDGroup::kClassName));
    });
}

bool VLDDocumentView::anyHybridBezier() const {
    return anyOfFirst(selected, kValidateLimit, [](const VLDGraphic& g) {
        // Only bezier graphics are asked for their path; the others yield null and count as not
        // hybrid.
        const Ref<platform::BezierPath> path = g.isBezierGraphic() ? g.bezPath() : nullptr;
        return path && isHybrid(*path);
    });
}

// A graphic without a lock object counts as unlocked. All selected graphics are looked at, with no
// limit of ten.
bool VLDDocumentView::anyGraphicsLocked() const {
    return std::any_of(selected.begin(), selected.end(),
                       [](const Ref<VLDGraphic>& g) { return g->vldLock() && g->vldLock()->moveLock(); });
}

// True for an empty selection, unlike the allOfFirst queries, so a caller for whom that matters
// has to test the count itself.
bool VLDDocumentView::allGraphicsLocked() const {
    return std::all_of(selected.begin(), selected.end(),
                       [](const Ref<VLDGraphic>& g) { return g->vldLock() && g->vldLock()->moveLock(); });
}

bool VLDDocumentView::anyGraphicsCanExportText() const {
    return std::any_of(selected.begin(), selected.end(),
                       [](const Ref<VLDGraphic>& g) { return g->canExportText(); });
}

bool VLDDocumentView::allGraphicsAcceptFlipSpec(std::int32_t flipSpec) const {
    return allOfFirst(selected, kValidateLimit,
                      [flipSpec](const VLDGraphic& g) { return g.acceptsFlipWithFlipSpec(flipSpec); });
}

bool VLDDocumentView::anySelectedContainText() const {
    return anyOfFirst(selected, kValidateLimit, [](const VLDGraphic& g) {
        // A text area counts only if its own string has characters in it; any other graphic is
        // asked whether it contains text.
        return g.isTextArea() ? !g.containingGraphicTagString().empty() : g.graphicContainsText();
    });
}

// Goes through textAreasForMenuValidate, not selected, so the answer is only as recent as that
// list.
bool VLDDocumentView::anyTextXStretched() const {
    return std::any_of(textAreasForMenuValidate.begin(), textAreasForMenuValidate.end(),
                       [](const Ref<VLDGraphic>& g) {
                           const auto* area = dynamic_cast<const VLDTextArea*>(g.get());
                           // The cast skips list entries that are not text areas. A stretch of
                           // 1.0000000001 is within the tolerance and counts as none, 1.01 counts.
                           return area && std::fabs(area->xStretch() - 1) > kStretchTolerance;
                       });
}

bool VLDDocumentView::anyTextYStretched() const {
    return std::any_of(textAreasForMenuValidate.begin(), textAreasForMenuValidate.end(),
                       [](const Ref<VLDGraphic>& g) {
                           const auto* area = dynamic_cast<const VLDTextArea*>(g.get());
                           return area && std::fabs(area->yStretch() - 1) > kStretchTolerance;
                       });
}
