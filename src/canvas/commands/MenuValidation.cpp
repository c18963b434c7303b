/*
 * Decides whether a menu or toolbar command is enabled for a document view, going by the item's
 * numeric tag. validateMenuItem first settles the tags that are always on and the ones that need a
 * selection, then passes the item through MenuValidators to the validator of its menu. There the
 * first rule that matches the tag gives the answer. Rules draw on the selected graphics, on flags
 * cached in the view's menu state, or on the can... queries of the command classes. The toolbar
 * path brings pending flags up to date before it asks the same question. Undo, redo and the choice
 * of a requestor for platform services are handled here too.
 */
#include "canvas/commands/MenuValidation.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDLock.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/CombineCommands.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/OrientCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/PasteSpecialCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/ShadowCommands.h"
#include "canvas/commands/TextInsertionCommands.h"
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
#include "text/VLDTextAreaStretch.h"

#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::MenuItem;
using platform::Ref;

namespace {

// The validators of each menu for one view, in the form the menu tags hand items to.
struct MenuValidators {
    // Borrowed, not owned: validateMenuItem builds this struct on its stack and drops it when the
    // call ends, so the view outlives it.
    const VLDDocumentView& view;
    // The members forward to the static MenuValidation functions of the same names and supply the
    // view, so whoever dispatches on the tag needs to pass nothing but the item.
    bool velonmarValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::velonmarValidateMenuItem(view, item);
    }
    bool fileValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::fileValidateMenuItem(view, item);
    }
    bool editValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::editValidateMenuItem(view, item);
    }
    bool textValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::textValidateMenuItem(view, item);
    }
    bool formatValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::formatValidateMenuItem(view, item);
    }
    bool toolsValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::toolsValidateMenuItem(view, item);
    }
    bool viewValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::viewValidateMenuItem(view, item);
    }
    bool windowsValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::windowsValidateMenuItem(view, item);
    }
    bool helpValidateMenuItem(const platform::MenuItem& item) const {
        return MenuValidation::helpValidateMenuItem(view, item);
    }
};

} // namespace

namespace {

// The per-graphic queries look at no more than this many selected graphics.
constexpr std::size_t kValidateLimit = 10;
// The smooth-path items ask fewer.
constexpr std::size_t kSmoothValidateLimit = 3;
// A text's stretch this close to 1 is no stretch.
constexpr double kStretchTolerance = 1e-9;

// Both ends count: between(tag, 506001, 506007) accepts seven tags, 506001 and 506007 among them.
bool between(std::int64_t tag, std::int64_t first, std::int64_t last) {
    return tag >= first && tag <= last;
}

// Asks the general pasteboard afresh on each call, so the answer follows what was copied last,
// even by another application. A missing pasteboard counts as not having the type.
bool pasteboardHas(std::string_view type) {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard && pasteboard->availableTypeFromArray({std::string(type)}).has_value();
}

// Whether test holds for each of the first count graphics, and there is one.
template <typename Test>
bool allOfFirst(const VLDDocumentView::Graphics& graphics, std::size_t count, Test test) {
    // std::all_of is true for an empty range, which would enable "all selected can ..." items with
    // nothing selected; this test turns that into false.
    if (graphics.empty())
        return false;
    // The smaller of count and size keeps the end inside the vector. With count 10 and 25 graphics
    // the first ten are tested, so a true result says nothing about the other fifteen; with 4
    // graphics all four are tested.
    const auto end = graphics.begin() + static_cast<std::ptrdiff_t>(std::min(count, graphics.size()));
    return std::all_of(graphics.begin(), end, [&test](const Ref<VLDGraphic>& g) { return test(*g); });
}
template <typename Test>
bool anyOfFirst(const VLDDocumentView::Graphics& graphics, std::size_t count, Test test) {
    // Same cap as in allOfFirst. An empty selection needs no test of its own, because std::any_of
    // is false for an empty range. A match that lies beyond the cap is not found.
    const auto end = graphics.begin() + static_cast<std::ptrdiff_t>(std::min(count, graphics.size()));
    return std::any_of(graphics.begin(), end, [&test](const Ref<VLDGraphic>& g) { return test(*g); });
}

bool isIdentityTransform(const std::optional<VLDAffineTrans>& transform) {
    // A graphic without a transform is treated like one whose transform changes nothing.
    return !transform || !transformIsNotIdentity(transform->transformStruct());
}

// The free-transform rows: a free-transform group needs a transform that is not the identity.
bool freeTransformHasTransform(const VLDGraphic& first) {
    // Graphics of another class pass at once; the transform is looked at just for the
    // free-transform class. A group with no transform or an identity one gives false, a group that
    // is rotated or scaled gives true.
    return first.className() != VLDFreeTransformInteractive::kClassName ||
           !isIdentityTransform(first.graphicTransform());
}

// The paste rows of attributes dragged or copied between graphics: the pasteboard type and what the first
// selected graphic must accept.
struct AttributePasteRow {
    // Compared for equality in editValidateMenuItem, before its switch is reached, so a tag listed
    // here must not rely on a case there.
    std::int64_t tag;
    std::string_view type;
    bool (VLDGraphic::*accepts)() const;
};
// A new attribute that can be pasted needs one row here and no further code: the loop in
// editValidateMenuItem pairs the pasteboard type with the member function to ask. The functions
// must be const and take no arguments to fit the accepts pointer.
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

// Entry point for menu items. The steps run from cheap to costly, and the order matters: the
// always-enabled test comes first so that those items stay on even when nothing is selected.
bool MenuValidation::validateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    const std::int64_t tag = item.tag();
    // Class 9 and negative tags are never validated.
    if (static_cast<std::uint64_t>(tag) >= static_cast<std::uint64_t>(kFirstAlwaysEnabledTag))
        return true;
    // Tags from kFirstNeedsSelectionTag up to the always-enabled limit are off without a
    // selection, whatever their own rule says. Rules for lower tags are reached with an empty
    // selection too, so those have to check for it before they use the first graphic.
    if (tag >= kFirstNeedsSelectionTag && view.selectedGraphics().empty())
        return false;
    MenuValidators validators{view};
    return validateByMenuOfTag(validators, item);
}

// A view without a superview answers true without looking at flags or tags. Otherwise the pending
// menu preparation must run before validateMenuItem, since many rules just read the cached flags
// and do not recompute them. Unlike the static validators, this one acts on the member view, which
// it may have to update.
bool MenuValidation::validateToolbarItem(const MenuItem& item) {
    if (!view.superview())
        return true;
    // Toolbar buttons never show flags older than the last selection change.
    if (view.menuState().menuPreparationPending())
        view.prepareMenus();
    return validateMenuItem(view, item);
}

// Tells the platform's services whether this view can supply sendType and take back returnType; a
// null result declines. The view is returned as it came in, with no change of ownership.
const VLDDocumentView* MenuValidation::validRequestorForSendType(const VLDDocumentView& view,
                                                                 std::string_view sendType,
                                                                 std::string_view returnType) {
    using namespace platform;
    const auto returnsPictureOrFile = [returnType] {
        for (std::string_view type : {kPasteboardTypePDF, kPasteboardTypeFileURL, kPasteboardTypeURL,
                                      kPasteboardTypeEPS, kPasteboardTypeTIFF})
            if (returnType == type)
                return true;
        return false;
    };
    // Without selected text sendType is ignored, and the answer depends on whether the result
    // would be one of the five picture, file or URL types. A service that returns a plain string
    // is therefore declined here.
    if (!view.menuState().textFlags().anyTextSelected)
        return returnsPictureOrFile() ? &view : nullptr;
    if (sendType != kPasteboardTypeString)
        return nullptr;
    // The conditional binds more loosely than ||, so the three tests together choose between the
    // view and null. With text selected, a service that takes a string passes when it returns
    // nothing, a string, or a picture or file.
    return returnType.empty() || returnType == kPasteboardTypeString || returnsPictureOrFile() ? &view
                                                                                               : nullptr;
}

// Does nothing while the view has no document. The same undo manager is asked for canUndo under
// tag 301000, so the menu item and the action agree.
void MenuValidation::callUndo() {
    if (view.document())
        view.document()->undoManager()->undo();
}

void MenuValidation::callRedo() {
    if (view.document())
        view.document()->undoManager()->redo();
}

bool MenuValidation::fileValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    // Reads as "on, unless the tag is kNewFromClipboardItemTag and nothing can be pasted".
    // canPaste is not called for other tags, because || stops at the first true operand.
    return item.tag() != kNewFromClipboardItemTag || PasteCommands::canPaste(view);
}

bool MenuValidation::editValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    const std::int64_t tag = item.tag();
    const bool any = !view.selectedGraphics().empty();
    // Null when nothing is selected, so each use below sits behind a test of any. The && order
    // matters: evaluating first->... before any would dereference null.
    const VLDGraphic* first = any ? view.selectedGraphics().front().get() : nullptr;
    // The table is searched before the switch. A matching row ends the search with its own answer:
    // for 311005 that needs a selection, an arrow on the pasteboard, and a first graphic that
    // accepts arrows. The rest of the selection is not asked.
    for (const AttributePasteRow& row : kAttributePasteRows)
        if (tag == row.tag)
            return any && pasteboardHas(row.type) && (first->*row.accepts)();
    switch (tag) {
    case 301000:
        return view.document() && view.document()->undoManager()->canUndo();
    case 302000:
        return view.document() && view.document()->undoManager()->canRedo();
    case kPasteItemTag:
        return PasteCommands::canPaste(view);
    case kPasteInPlaceItemTag:
        // Looks for the view's own copy type, whereas the ordinary paste item above leaves the
        // decision to PasteCommands::canPaste.
        return pasteboardHas(kCopyPasteboardType);
    case 311010: {
        if (!any || !pasteboardHas(kDimensionPasteboardType))
            return false;
        if (first->acceptsDimension())
            return true;
        // A first graphic that refuses dimensions still enables the item when one of the graphics
        // connected to it accepts them. The list is kept in a local so that begin and end come
        // from the same container.
        const Graphics connected = first->connectedGraphics();
        return std::any_of(connected.begin(), connected.end(),
                           [](const Ref<VLDGraphic>& g) { return g->acceptsDimension(); });
    }
    case 311011:
        // Three conditions beyond a selection: a transform on the pasteboard, an installed paster
        // to apply it, and a first graphic that may go into a free-transform group. The last one
        // is shared with the interactive commands, so both follow one rule.
        return any && pasteboardHas(kTransformPasteboardType) &&
               PasteSpecialCommands::transformPasterInstalled() &&
               InteractiveCommands::graphicCanGoInteractiveFreeTransform(view, *first);
    case 311003:
        // One of the annotation types on the pasteboard is enough. pasteboardHas serves directly
        // as the predicate, so the pasteboard is asked once per type until one is found.
        return any && first->acceptsAnnotation() &&
               std::any_of(std::begin(kPasteAnnotationTypes), std::end(kPasteAnnotationTypes), pasteboardHas);
    // Repeat's enabling belongs to a command not built into the view yet.
    case kRepeatItemTag:
        return false;
    case kSelectAllItemTag:
        // Compares counts, not members: with 5 selectable graphics the item is on at 3 selected
        // and off at 5. On an empty layer 0 equals 0, so it is off there as well. Guides are left
        // out of the selectable count.
        return view.document() &&
               view.document()->layerGraphics().graphicsForSelectionCheckIncludeGuides(false).size() !=
                   view.selectedGraphics().size();
    case 319000:
    case kCopyItemTag:
    case 7313001:
    case 7313002:
    case 7313003:
        return any;
    case kCutItemTag:
    case kDeleteItemTag:
        return any && DeleteCommands::anyGraphicsCanDelete(view);
    default:
        // Tags without a case are on, apart from 310011 to 310014, which need a selected graphic
        // that can export text. A new Edit item is thus enabled until it gets a rule.
        return !between(tag, 310011, 310014) || (any && anyGraphicsCanExportText(view));
    }
}

bool MenuValidation::textValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    const std::int64_t tag = item.tag();
    // Read as last prepared; nothing in this function refreshes the flags. They go out of date if
    // the selection changes and the menus are not prepared again.
    const ViewMenuState::TextFlags& t = view.menuState().textFlags();
    // The range takes in whatever tags lie between the two constants, so a tag placed between them
    // gets this rule as well. Text being edited counts even when no selected graphic is a text
    // target.
    if (between(tag, kUnscriptItemTag, kSubscriptItemTag))
        return t.editingText || t.anyTextTargets;
    if (tag == 401005 || between(tag, 403019, 403023))
        return t.editingText;
    if (tag == kItalicItemTag)
        return t.acceptsItalic;
    if (tag == kTurnOffKerningItemTag)
        return TextStyleCommands::anyTextWithKerningOn(view);
    if (tag == kUseStandardKerningItemTag)
        return t.anyTextTargets && TextStyleCommands::anyTextWithKerningNotDefault(view);
    // The submenu's own item stays on so that it can be opened; the items inside are judged by
    // their own tags.
    if (tag == kKernSubmenuTag)
        return true;
    if (tag == kTightenKerningItemTag || tag == kLoosenKerningItemTag || tag == 406000 || tag == 407000 ||
        tag == 422000)
        return t.anyTextTargets;
    // kTextToAnnotationItemTag has a rule in toolsValidateMenuItem too, and both read
    // anyTextSelected. Change them together so that the item behaves the same by either route.
    if (between(tag, 403015, 403017) || tag == 403024 || tag == 403025 || between(tag, 404003, 404006) ||
        between(tag, 412002, 412006) || tag == 420001 || tag == 420002 || tag == kTextToAnnotationItemTag)
        return t.anyTextSelected;
    if (between(tag, 403026, 403036) || between(tag, 423027, 423036))
        return t.anyTextTargetsOrNothingSelected;
    if (tag == kOverlineItemTag)
        return t.acceptsOverline;
    if (tag == kPasteParagraphFormItemTag)
        return pasteboardHas(kParagraphPasteboardType);
    if (tag == kPasteTabsItemTag)
        return t.anyTextSelected && pasteboardHas(kTabsPasteboardType);
    if (tag == kBoldItemTag)
        return t.acceptsBold;
    if (tag == kNormalStylizeItemTag)
        return TextStyleCommands::anyTextNotNormal(view);
    // The item for both directions is on when either axis is stretched; the next two tags ask
    // about one axis each. A text stretched only in x enables 413001 and 413002 but not 413003.
    if (tag == 413001)
        return anyTextXStretched(view) || anyTextYStretched(view);
    if (tag == 413002)
        return anyTextXStretched(view);
    if (tag == 413003)
        return anyTextYStretched(view);
    if (tag == 417000)
        return anySelectedContainText(view);
    if (tag == 424000)
        return TextInsertionCommands::shouldEnableTextLinks(view);
    // These need a graphic that is being edited, not merely selected. The three tags left out fall
    // through to the later rules.
    if (between(tag, 418000, 418015) && tag != 418004 && tag != 418007 && tag != 418012)
        return view.editingGraphic() != nullptr;
    // With nothing selected the whole document is searched, so text anywhere will do; with a
    // selection, the text has to be in it. Selecting just a rectangle turns the item off even if
    // the document contains text.
    if (tag == kFindPanelItemTag)
        return view.selectedGraphics().empty() ? t.anyTextInDocument : t.anyTextSelected;
    // The find sheet adds its own answers (a pattern, a replacement) to these.
    if (between(tag, kFindNextItemTag, kReplaceAndFindPreviousItemTag))
        return view.anyFindHighlightsPossible();
    if (tag == kReplaceAllItemTag)
        return true;
    // Needs both: find highlights must be possible in this view and some highlights must be
    // showing. The anyHighlights flag is shared with the spelling item 420006, so the first
    // condition tells the two cases apart.
    if (tag == kClearFindHighlightsItemTag)
        return view.anyFindHighlightsPossible() && t.anyHighlights;
    if (tag == 420003 || tag == 420004)
        return t.anyTextInDocument;
    if (tag == 420006)
        return view.anySpellHighlightsPossible() && t.anyHighlights;
    // Weights, text links, flowing around and the other text queries come with the text commands; until
    // then their items stay off.
    if (between(tag, 403007, 403008) || tag == 404011 || tag == 410022 || tag == 415000 || tag == 416000)
        return false;
    // Reached by tags that no rule above names, so a new Text item is enabled until it gets one.
    return true;
}

// A chain of independent tests in which the first match returns. n is the full selection size and
// first is null when n is 0, hence the "first &&" in front of each query on it.
bool MenuValidation::formatValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    const std::int64_t tag = item.tag();
    const std::size_t n = view.selectedGraphics().size();
    const VLDGraphic* first = n ? view.selectedGraphics().front().get() : nullptr;
    // dynamic_cast yields null both for a null grid pair and for one of another class; either way,
    // or without a document, the view counts as having no snapping grid.
    const auto* grids =
        view.document() ? dynamic_cast<const CanvasGridPair*>(view.document()->gridPair()) : nullptr;
    // True when either of the pair's two grids snaps. It splits the items below into two opposite
    // groups: soft snap is on while a grid snaps, snapping to ends and guidelines while none does.
    const bool gridSnaps = grids && (grids->gridSnaps(true) || grids->gridSnaps(false));
    if (tag == kSoftSnapItemTag)
        return gridSnaps;
    if (tag == kSnapEndsItemTag || tag == kSnapGuidelinesItemTag)
        return !gridSnaps;
    if (tag == kMarkCenterItemTag)
        return first && first->acceptsMarkCenter();
    // Passing n as the limit makes the helper look at the whole selection, in contrast to the
    // rules that use kValidateLimit.
    if (tag == 505012 || tag == 505013)
        return anyOfFirst(view.selectedGraphics(), n,
                          [](const VLDGraphic& g) { return g.acceptsTangentSnapRefine(); });
    if (tag == kSpaceEdgesItemTag)
        return ArrangeCommands::canSpaceEdges(view);
    if (between(tag, 506001, 506007) || between(tag, 506018, 506020))
        return n >= 2;
    // At least two graphics, and each of them must accept uniform scaling: one that refuses turns
    // the item off for the whole selection.
    if (tag == 506008 || tag == 506009)
        return n >= 2 && allOfFirst(view.selectedGraphics(), n,
                                    [](const VLDGraphic& g) { return g.acceptsUniformScalingTransform(); });
    if (tag == 506010)
        return anyOfFirst(view.selectedGraphics(), n,
                          [](const VLDGraphic& g) { return !g.naturalProperties().isNull(); });
    if (between(tag, 506012, 506017) || between(tag, 521001, 521010))
        return n >= 3;
    // Counts the graphics whose shadow is on, since aligning angles takes two of them. Three
    // selected graphics with a single shadow give 1, and the item stays off.
    if (tag == kAlignShadowAnglesItemTag)
        return n >= 2 &&
               std::count_if(view.orderedSelectedGraphics().begin(), view.orderedSelectedGraphics().end(),
                             [](const Ref<VLDGraphic>& g) { return g->shadowIsOn(); }) >= 2;
    // Goes through the table of orient commands rather than a list of tags here. The relative
    // field decides whether degrees is a turn added to the present angle or the angle to reach,
    // and each has its own query.
    for (const OrientMenuCommand& orient : kOrientMenuCommands)
        if (tag == orient.tag)
            return orient.relative ? OrientCommands::canEnableOrientRelativeDegrees(view, orient.degrees)
                                   : OrientCommands::canEnableOrientAbsoluteDegrees(view, orient.degrees);
    if (tag == kGroupItemTag)
        return GroupCommands::canEnableGroup(view);
    if (tag == kUngroupItemTag)
        return GroupCommands::anySelectedGroup(view);
    if (tag == kJoinItemTag || tag == kWeldItemTag || tag == kBlendItemTag)
        return GroupCommands::canEnableJoinOrBlend(view);
    if (tag == kBindItemTag)
        return GroupCommands::canEnableBind(view);
    if (tag == kUnblendItemTag)
        return anyOfFirst(view.selectedGraphics(), n,
                          [](const VLDGraphic& g) { return g.className() == "VLDBlend"; });
    // canEnableInteractiveItem answers false for tags it doesn't know, so widening this range
    // needs a matching rule there.
    if (between(tag, kFirstInteractiveItemTag, kLastInteractiveItemTag))
        return InteractiveCommands::canEnableInteractiveItem(view, tag);
    // Lock is on while at least one selected graphic can still be locked, Unlock while at least
    // one is locked. With two graphics and one of them locked, both items are on; with both
    // locked, only Unlock is.
    if (tag == kLockMoveItemTag)
        return n && !allGraphicsLocked(view);
    if (tag == kLockDeleteItemTag)
        return first && first->acceptsDeleteLock();
    if (tag == kUnlockItemTag)
        return n && anyGraphicsLocked(view);
    if (tag == kLockLengthItemTag)
        return first && first->acceptsLengthLock();
    if (tag == kLockCenterItemTag)
        return first && first->acceptsCenterLock();
    if (tag == kLockAngleItemTag)
        return first && first->acceptsAngleLock();
    if (tag == kCropItemTag)
        return GroupCommands::selectionCanCrop(view);
    if (tag == kFrameItemTag)
        return GroupCommands::selectionCanFrame(view);
    if (tag == 523003)
        return view.menuState().menuFlags().canClearColor;
    if (tag == 523004)
        return view.menuState().menuFlags().canClearColor || view.menuState().menuFlags().isCrop ||
               view.menuState().menuFlags().isFrame;
    // Checks the first ten selected graphics, so a PDF image that stands eleventh does not enable
    // the item. The class name is compared as an exact string.
    if (tag == 523005)
        return anyOfFirst(view.selectedGraphics(), kValidateLimit,
                          [](const VLDGraphic& g) { return g.className() == "VLDPDFImage"; });
    if (tag == 523007)
        return anyOfFirst(view.selectedGraphics(), kValidateLimit,
                          [](const VLDGraphic& g) { return g.className() == "VLDEPSImage"; });
    if (tag == 7505006 || tag == 7505007)
        return n > 0;
    if (tag == kSnapSelectionMajorGridItemTag || tag == kSnapSelectionMinorGridItemTag)
        return n > 0;
    return true;
}

// Tables and ranges are tested before the switch, so a tag in kConvertMenuCommands never reaches a
// case below.
bool MenuValidation::toolsValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    const std::int64_t tag = item.tag();
    const bool any = !view.selectedGraphics().empty();
    const VLDGraphic* first = any ? view.selectedGraphics().front().get() : nullptr;
    // The row names the class to ask about through validationClass(), and the selected graphics
    // must accept conversion to it, up to the limit in allSelectedCanConvertTo.
    for (const ConvertMenuCommand& row : kConvertMenuCommands)
        if (tag == row.tag)
            return allSelectedCanConvertTo(view, row.validationClass());
    // The distance from 611002 is the flip spec: 611002 gives 0, 611004 gives 2 and 611006 gives
    // 4. The five tags must stay consecutive and in the order of the specs.
    if (between(tag, 611002, 611006))
        return allGraphicsAcceptFlipSpec(view, static_cast<std::int32_t>(tag - 611002));
    switch (tag) {
    case kDoubleVerticesItemTag:
        return PathCommands::anySelectedAcceptsDoubleVertices(view);
    case kHalveVerticesItemTag:
        return PathCommands::anySelectedAcceptsHalveVertices(view);
    case kReversePathItemTag:
        return PathCommands::anySelectedAcceptsReversePath(view);
    case kSmoothPathItemTag:
    case kRoundPathItemTag:
    case kShapePathItemTag:
        // Asks three graphics at most instead of ten, and one that accepts is enough.
        return anyOfFirst(view.selectedGraphics(), kSmoothValidateLimit,
                          [](const VLDGraphic& g) { return g.acceptsSmoothPath(); });
    case kSeparateEffectsItemTag:
        return ShadowCommands::allSelectedCanSeparateEffects(view);
    case 612008:
    case 612078:
        return allSelectedCanWeld(view);
    case kTextToAnnotationItemTag:
        return view.menuState().textFlags().anyTextSelected;
    case kVectorGraphicItemTag:
        return allSelectedCanConvertToVectorGraphic(view);
    case kUnjoinItemTag:
        return allSelectedCanUnjoin(view);
    case kFilledShapeItemTag:
        return PathCommands::anySelectedAcceptsConvertToFilledShape(view);
    case 612033:
        return any && anyHybridBezier(view);
    case 612080:
        return allSelectedCanConvertToClosed(view);
    case kSendToFrontItemTag:
        // This and the other send cases read flags worked out when the menus were prepared, so the
        // stacking order is not walked for each item.
        return view.menuState().menuFlags().canSendFront;
    case kSendToBackItemTag:
        return view.menuState().menuFlags().canSendBack;
    case kSendForwardItemTag:
        return view.menuState().menuFlags().canSendForward;
    case kSendBackwardItemTag:
        return view.menuState().menuFlags().canSendBackward;
    case kReverseOrderItemTag:
        return view.selectedGraphics().size() >= 2;
    case kSendSelectionFrontItemTag:
        return view.menuState().menuFlags().canSendSelectionFront;
    case kSendSelectionBackItemTag:
        return view.menuState().menuFlags().canSendSelectionBack;
    case kSendSelectionForwardItemTag:
        return view.menuState().menuFlags().canSendSelectionForward;
    case kSendSelectionBackwardItemTag:
        return view.menuState().menuFlags().canSendSelectionBackward;
    case 618003:
        // Off when the first selected graphic is already a free-transform group, on for any other
        // first graphic.
        return any && first->className() != VLDFreeTransformInteractive::kClassName;
    case 618004:
    case 618005:
    case 618006:
        return any && freeTransformHasTransform(*first);
    case kFreeTransformOnOffItemTag:
        return any && InteractiveCommands::canEnableInteractiveItem(view, kFreeTransformOnOffItemTag);
    case 621004:
    case 621005:
        // On with nothing selected as well; canFillet is asked only when there is a selection to
        // judge.
        return !any || PathCommands::canFillet(view);
    case 621009:
        // Depends on what can be selected on screen, not on the present selection, and needs at
        // least two such graphics.
        return view.onScreen().onScreenSelectableGraphics().size() > 1;
    case 621001:
    case 621003:
        // Exactly two graphics: one or three turn the item off before canCombine is asked.
        return view.selectedGraphics().size() == 2 && CombineCommands::canCombine(view);
    case 621002:
        return view.selectedGraphics().size() == 2 && CombineCommands::canDifference(view);
    case kAnnotationToBezierItemTag:
    case kAnnotationToTextItemTag:
        return any && ConvertCommands::anyHaveAnnotation(view);
    default:
        // Tags from kExtendStartItemTag to kTrimEndItemTag depend on the path query; other tags
        // without a case are on.
        return !between(tag, kExtendStartItemTag, kTrimEndItemTag) ||
               PathCommands::canExtendOrTrimOrNoSelection(view);
    }
}

bool MenuValidation::viewValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    if (item.tag() == kSelectDeselectItemTag)
        return view.selectedGraphics().size() >= 2;
    if (item.tag() == kSelectAddItemTag)
        return !view.selectedGraphics().empty();
    return true;
}

// Turns tag ranges into the flags of the style they belong to, for instance 810001 to 810006 into
// line width and 810007 to 810016 into arrows. The graphics are not queried here, so the answers
// are as fresh as the last menu preparation. Tags outside the listed ones are on.
bool MenuValidation::windowsValidateMenuItem(const VLDDocumentView& view, const MenuItem& item) {
    const std::int64_t tag = item.tag();
    const ViewMenuState::MenuFlags& f = view.menuState().menuFlags();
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

bool MenuValidation::allSelectedCanConvertTo(const VLDDocumentView& view, std::string_view className) {
    return allOfFirst(view.selectedGraphics(), kValidateLimit,
                      [className](const VLDGraphic& g) { return g.acceptsConvertToClass(className); });
}

bool MenuValidation::allSelectedCanConvertToClosed(const VLDDocumentView& view) {
    return allOfFirst(view.selectedGraphics(), kValidateLimit,
                      [](const VLDGraphic& g) { return g.acceptsConvertToClosed(); });
}

bool MenuValidation::allSelectedCanWeld(const VLDDocumentView& view) {
    // Two graphics are the minimum; after that the first ten must be Bézier graphics. In a
    // selection of twelve the last two are not checked.
    return view.selectedGraphics().size() >= 2 &&
           allOfFirst(view.selectedGraphics(), kValidateLimit,
                      [](const VLDGraphic& g) { return g.isBezierGraphic(); });
}

bool MenuValidation::allSelectedCanUnjoin(const VLDDocumentView& view) {
    return allOfFirst(view.selectedGraphics(), kValidateLimit,
                      [](const VLDGraphic& g) { return g.canUnjoin(); });
}

bool MenuValidation::allSelectedCanConvertToVectorGraphic(const VLDDocumentView& view) {
    return !view.selectedGraphics().empty() &&
           allOfFirst(view.selectedGraphics(), kValidateLimit, [](const VLDGraphic& g) {
               // The cast gives null for anything that isn't a VLDImage, which fails the test and
               // turns the item off. An image qualifies if it still has the graphic it was made
               // from, or if it can be converted to a group.
               const auto* image = dynamic_cast<const VLDImage*>(&g);
               return image && (image->sourceGraphic() || image->acceptsConvertToClass(VLDGroup::kClassName));
           });
}

bool MenuValidation::anyHybridBezier(const VLDDocumentView& view) {
    return anyOfFirst(view.selectedGraphics(), kValidateLimit, [](const VLDGraphic& g) {
        // bezPath is called just for Bézier graphics, and the Ref keeps the returned path alive
        // while isHybrid examines it. A null path counts as not hybrid.
        const Ref<platform::BezierPath> path = g.isBezierGraphic() ? g.bezPath() : nullptr;
        return path && isHybrid(*path);
    });
}

bool MenuValidation::anyGraphicsLocked(const VLDDocumentView& view) {
    // Looks at the whole selection with no cap. A graphic without a lock object counts as
    // unlocked, and of the locks only the move lock matters.
    return std::any_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& g) { return g->vldLock() && g->vldLock()->moveLock(); });
}

bool MenuValidation::allGraphicsLocked(const VLDDocumentView& view) {
    // True for an empty selection, as std::all_of is. formatValidateMenuItem negates the result
    // and also checks n, so its lock item is off in that case.
    return std::all_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& g) { return g->vldLock() && g->vldLock()->moveLock(); });
}

bool MenuValidation::anyGraphicsCanExportText(const VLDDocumentView& view) {
    return std::any_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& g) { return g->canExportText(); });
}

bool MenuValidation::allGraphicsAcceptFlipSpec(const VLDDocumentView& view, std::int32_t flipSpec) {
    return allOfFirst(view.selectedGraphics(), kValidateLimit,
                      [flipSpec](const VLDGraphic& g) { return g.acceptsFlipWithFlipSpec(flipSpec); });
}

bool MenuValidation::anySelectedContainText(const VLDDocumentView& view) {
    return anyOfFirst(view.selectedGraphics(), kValidateLimit, [](const VLDGraphic& g) {
        // A text area does not count for its own text but for a non-empty tag string of the
        // graphic that contains it; other graphics are asked whether they contain text.
        return g.isTextArea() ? !g.containingGraphicTagString().empty() : g.graphicContainsText();
    });
}

bool MenuValidation::anyTextXStretched(const VLDDocumentView& view) {
    // Walks the text areas gathered for menu validation rather than the selection, with no cap.
    // Entries that aren't a VLDTextArea are skipped.
    return std::any_of(view.menuState().textAreasForMenuValidation().begin(),
                       view.menuState().textAreasForMenuValidation().end(), [](const Ref<VLDGraphic>& g) {
                           const auto* area = dynamic_cast<const VLDTextArea*>(g.get());
                           // Measures the distance from 1 in either direction: 1.25 and 0.8 both
                           // count as stretched, while 1.000000000001 is rounding noise below the
                           // tolerance and does not.
                           return area &&
                                  std::fabs(VLDTextAreaStretch(*area).xStretch() - 1) > kStretchTolerance;
                       });
}

bool MenuValidation::anyTextYStretched(const VLDDocumentView& view) {
    // The y counterpart of anyTextXStretched over the same areas; keep both on the same tolerance,
    // because item 413001 combines their answers.
    return std::any_of(view.menuState().textAreasForMenuValidation().begin(),
                       view.menuState().textAreasForMenuValidation().end(), [](const Ref<VLDGraphic>& g) {
                           const auto* area = dynamic_cast<const VLDTextArea*>(g.get());
                           return area &&
                                  std::fabs(VLDTextAreaStretch(*area).yStretch() - 1) > kStretchTolerance;
                       });
}
