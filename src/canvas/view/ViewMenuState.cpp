/*
 * Works out from the view's selection and document what the main menu should enable, mark and
 * name. Selection changes restart a short timer, and when it fires the attribute, stacking and
 * image flags are recomputed into flags_; prepareMenus does the same at once. Text facts take a
 * separate route: prepareValidateText fills textFlags_, the text lists and the first-text members.
 * The alignment, bold and italic marks read those members, so prepareValidateText has to run
 * before them. The remaining methods read the view or document directly and write states, titles
 * or whole submenus to items found by tag.
 */
#include "canvas/view/ViewMenuState.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "canvas/CanvasAppHooks.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/CanvasNewTextStyle.h"
#include "canvas/MainMenuItems.h"
#include "canvas/commands/GroupCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphic.h"
#include "model/VLDInteractive.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDMenuTags.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/Menu.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <algorithm>
#include <functional>

using platform::ControlState;
using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

// The selection settles for this long before the menus' flags are recomputed: a rubber band or the
// keyboard changes it many times in a row.
constexpr double kMenuSettlingDelay = 0.5;
// The text lists the text items ask hold at most this many graphics.
constexpr std::size_t kMenuTextListLimit = 10;
// The stacking block test looks at selections of two to this many graphics.
constexpr std::size_t kStackingBlockLimit = 4;
// The cloak marks compare at most this many graphics.
constexpr std::size_t kCloakCompareLimit = 40;

// The layer's name as menus show it: the paper layer under its localised name.
std::string layerMenuTitle(const VLDLayer& layer) {
    // A layer without a name gets an empty title. Only the exact name "Paper" is translated; other
    // names are shown as they are stored.
    const std::string name = layer.layerName().value_or(std::string());
    return name == "Paper" ? localizedAppString("Paper") : name;
}

// A graphic that has no lock object counts as free to be restacked.
bool hasSendLock(const VLDGraphic& graphic) {
    return graphic.vldLock() && graphic.vldLock()->sendLock();
}

} // namespace

ViewMenuState::ViewMenuState(VLDDocumentView& view) : view_(view) {}

// The timer's closure holds a plain pointer to this object, so a timer still waiting has to be
// stopped before the object goes away.
ViewMenuState::~ViewMenuState() {
    cancelPreparation();
}

// Drops a waiting recomputation without running it, so flags_ keeps its last values. With no timer
// waiting it does nothing.
void ViewMenuState::cancelPreparation() {
    if (menusReadyTimer) {
        menusReadyTimer->invalidate();
        menusReadyTimer = nullptr;
    }
}

// ---- Settling delay

void ViewMenuState::selectionChanged() {
    // A command changing the selection of many graphics one by one moves the waiting timer on rather than
    // making one for each.
    if (menusReadyTimer && menusReadyTimer->isValid()) {
        // Changes at 0.0, 0.2 and 0.4 seconds therefore lead to a single recomputation at about
        // 0.9 seconds.
        menusReadyTimer->setFireDate(platform::RunLoop::main().now() + kMenuSettlingDelay);
        return;
    }
    // A timer that is still held but no longer valid cannot be moved on, so it is replaced by a
    // new one.
    if (menusReadyTimer)
        menusReadyTimer->invalidate();
    menusReadyTimer = platform::Timer::scheduledTimer(
        kMenuSettlingDelay, false, [this](platform::Timer&) { delayedSelectionChanged(); });
}

// Makes sure a recomputation is coming. Unlike selectionChanged it leaves a waiting timer's fire
// date alone, so repeated calls cannot put the work off.
void ViewMenuState::callMenuPrepare() {
    if (!menuPreparationPending())
        selectionChanged();
}

bool ViewMenuState::menuPreparationPending() const {
    return menusReadyTimer && menusReadyTimer->isValid();
}

void ViewMenuState::delayedSelectionChanged() {
    // The fired timer is let go first, so menuPreparationPending already answers false while the
    // flags are recomputed and prepareMenus has nothing to invalidate.
    menusReadyTimer = nullptr;
    prepareMenus();
}

// Recomputes now instead of waiting. A pending timer is cancelled because its run would only
// repeat this work.
void ViewMenuState::prepareMenus() {
    if (menusReadyTimer) {
        menusReadyTimer->invalidate();
        menusReadyTimer = nullptr;
    }
    prepareBezierCheck();
    prepareImagesMenu();
}

// ---- Attribute and stacking flags

void ViewMenuState::prepareBezierCheck() {
    MenuFlags& f = flags_;
    // This must be a copy taken before the reset: f refers to flags_ itself, so the next line
    // wipes the image flags along with the rest.
    const MenuFlags images = f;
    f = MenuFlags();
    // The image flags are prepareImagesMenu's.
    f.canCrop = images.canCrop;
    f.canFrame = images.canFrame;
    f.canClearColor = images.canClearColor;
    f.isCrop = images.isCrop;
    f.isFrame = images.isFrame;
    f.hasClearedColor = images.hasClearedColor;
    // The list is read as running from the bottom of the stacking order to the top: front() is the
    // lowest graphic and back() the highest. The block test below depends on that order.
    const Graphics& ordered = view_.orderedSelectedGraphics();
    const std::size_t n = ordered.size();
    if (n == 0)
        return;
    // The flags describe the first graphic that takes any of the attributes.
    for (const Ref<VLDGraphic>& graphic : ordered) {
        // Each pass overwrites the flags of the pass before. If the first graphic takes nothing
        // and the second takes a line width, the flags describe the second; if none takes
        // anything, they all end up false.
        const Ref<const VLDGraphicStyle> style = graphic->graphicStyle();
        f.acceptsLineWidth = style && style->drawsLine();
        f.acceptsArrows = graphic->acceptsArrow();
        f.acceptsDashes = graphic->acceptsDashes();
        // Fill and stroke share one answer, which is why the test that ends the loop asks only
        // about fill.
        f.acceptsFill = f.acceptsStroke = graphic->acceptsStyle();
        f.acceptsPattern = graphic->acceptsPattern();
        f.acceptsGradient = graphic->acceptsGradientFill();
        if (f.acceptsLineWidth || f.acceptsArrows || f.acceptsDashes || f.acceptsFill || f.acceptsPattern ||
            f.acceptsGradient)
            break;
    }
    // The stacking flags are still false from the reset, so returning here or just below disables
    // every stacking command. One unlocked graphic in a larger selection is enough to go on.
    if (std::all_of(ordered.begin(), ordered.end(), [](const Ref<VLDGraphic>& g) { return hasSendLock(*g); }))
        return;
    // With fewer than two graphics on the active layer there is no order to change.
    if (!view_.document_ || view_.document_->layerGraphics().graphicsForActiveLayer().size() < 2)
        return;
    const Graphics& active = view_.document_->layerGraphics().graphicsForActiveLayer();
    if (n == 1) {
        const VLDGraphic& only = *ordered.front();
        if (hasSendLock(only))
            return;
        // A lone graphic can move both ways unless it is at an end of the active layer's list. The
        // list has at least two entries here, so it cannot be at both ends, and else if is enough.
        // The canSendSelection flags stay false for a single graphic.
        f.canSendFront = f.canSendBack = f.canSendForward = f.canSendBackward = true;
        if (active.back().get() == &only)
            f.canSendForward = f.canSendFront = false;
        else if (active.front().get() == &only)
            f.canSendBackward = f.canSendBack = false;
        return;
    }
    // For several graphics everything is first allowed, then withdrawn where the block test proves
    // that a direction is blocked.
    f.canSendFront = f.canSendBack = f.canSendForward = f.canSendBackward = true;
    f.canSendSelectionFront = f.canSendSelectionBack = f.canSendSelectionForward =
        f.canSendSelectionBackward = true;
    // A larger selection skips the test and keeps all eight flags on, even where it already lies
    // at one end of its layer.
    if (n > kStackingBlockLimit)
        return;
    // A block of consecutive graphics at the bottom or top of its layer cannot go further that way.
    const VLDGraphic& bottom = *ordered.front();
    // The graphics form a block when their indexes run on from the lowest one: 3, 4, 5 passes,
    // while 3, 5 fails at k = 1 because 5 is not 3 + 1.
    const std::size_t d = bottom.graphicLayerIndex();
    for (std::size_t k = 1; k < n; ++k) {
        const VLDGraphic& graphic = *ordered[k];
        if (graphic.graphicLayer() != bottom.graphicLayer())
            break;
        // A gap means that some selected graphic can still move past an unselected one, so both
        // directions stay allowed.
        if (graphic.graphicLayerIndex() != d + k)
            return;
    }
    // The block does not start at the bottom, so only its upper end can be blocked. In a layer of
    // six graphics a block at 4 and 5 gives 5 + 1 == 6, and the forward and front flags go off.
    if (d > 0) {
        const VLDGraphic& top = *ordered.back();
        const auto* layer = dynamic_cast<const VLDLayer*>(top.graphicLayer());
        if (layer && top.graphicLayerIndex() + 1 == layer->layerGraphics().size())
            f.canSendForward = f.canSendFront = f.canSendSelectionForward = f.canSendSelectionFront = false;
        return;
    }
    // Reached only when the lowest graphic has index 0, with nothing beneath it to pass.
    f.canSendBackward = f.canSendBack = f.canSendSelectionBackward = f.canSendSelectionBack = false;
}

// Answers for a given list instead of the selection, without touching flags_. Only the last entry
// is compared with the top of the active layer, so the list has to come in stacking order.
// Stricter than prepareBezierCheck: a single locked graphic, or one on another layer, refuses the
// whole list.
bool ViewMenuState::canSendToFrontWithGraphics(const Graphics& graphics) const {
    if (graphics.empty() || !view_.document_ ||
        view_.document_->layerGraphics().graphicsForActiveLayer().size() < 2)
        return false;
    if (graphics.back() == view_.document_->layerGraphics().graphicsForActiveLayer().back())
        return false;
    const VLDLayer* active = view_.document_->activeLayer();
    return std::all_of(graphics.begin(), graphics.end(), [active](const Ref<VLDGraphic>& g) {
        return g->graphicLayer() == active && !hasSendLock(*g);
    });
}

// The mirror of canSendToFrontWithGraphics: here the first entry is compared with the bottom
// graphic of the active layer.
bool ViewMenuState::canSendToBackWithGraphics(const Graphics& graphics) const {
    if (graphics.empty() || !view_.document_ ||
        view_.document_->layerGraphics().graphicsForActiveLayer().size() < 2)
        return false;
    if (graphics.front() == view_.document_->layerGraphics().graphicsForActiveLayer().front())
        return false;
    const VLDLayer* active = view_.document_->activeLayer();
    return std::all_of(graphics.begin(), graphics.end(), [active](const Ref<VLDGraphic>& g) {
        return g->graphicLayer() == active && !hasSendLock(*g);
    });
}

// ---- Image flags

void ViewMenuState::prepareImagesMenu() {
    MenuFlags& f = flags_;
    // Only the six image flags are reset, so the attribute and stacking flags prepareBezierCheck
    // has just set survive.
    f.canCrop = f.canFrame = f.canClearColor = f.isCrop = f.isFrame = f.hasClearedColor = false;
    const Graphics& ordered = view_.orderedSelectedGraphics();
    if (!ordered.empty()) {
        const VLDGraphic& first = *ordered.front();
        // Clearing colors and restoring them are offered for one graphic at a time; with more
        // selected both flags stay false.
        if (ordered.size() == 1) {
            f.canClearColor = first.acceptsInstantAlpha();
            f.hasClearedColor = first.acceptsRemoveInstantAlpha();
        }
        // Crop and frame are not even asked about when the graphic can have colors cleared.
        if (!f.canClearColor) {
            f.canCrop = GroupCommands::selectionCanCrop(view_);
            f.canFrame = GroupCommands::selectionCanFrame(view_);
        }
        // The first graphic alone decides this, even in a larger selection. The class name is
        // compared exactly, so a subclass with a name of its own is not taken for a frame or a
        // crop.
        f.isFrame = first.className() == "VLDFrame";
        if (!f.isFrame)
            f.isCrop = first.className() == "VLDCrop";
    }
    // One menu item serves three removals, and the order settles conflicts: a frame whose cleared
    // colors can be restored shows "Restore Cleared Colors", not "Remove Frame".
    const char* title = f.hasClearedColor ? "Restore Cleared Colors"
                        : f.isFrame       ? "Remove Frame"
                        : f.isCrop        ? "Remove Crop"
                                          : "Remove ---";
    if (MenuItem* item = mainMenuItemWithTag(523004)) {
        const std::string localized = localizedAppString(title);
        if (item->title() != localized)
            setAndRecordMenuItemTitle(*item, localized, mainMenuItemWithTag(kImagesSubmenuTag));
    }
}

// ---- Text facts

void ViewMenuState::prepareValidateText() {
    // Everything from the last run is dropped first, so no list or pointer outlives the selection
    // it came from. Then one of three cases applies: a text being edited, a selection, or neither.
    textFlags_ = TextFlags();
    textAreasForMenuValidate.clear();
    textTargetsForMenuValidate.clear();
    firstTextArea = firstTextTarget = firstTextLinkTarget = nullptr;
    TextFlags& t = textFlags_;
    if (view_.editing) {
        // The edited text stands in for the selection, so these facts hold without a search. In
        // this case firstTextArea stays null and textTargetsForMenuValidate stays empty.
        t.editingText = t.anyTextTargets = t.anyTextInDocument = t.anyTextSelected = true;
        firstTextTarget = view_.editing;
        if (view_.editing->acceptsTextLink())
            firstTextLinkTarget = view_.editing;
        textAreasForMenuValidate.push_back(Ref<VLDGraphic>::retaining(view_.editing));
        const VLDTextTarget* target = view_.editing->textTargetInterface();
        t.anyTabs = target && target->anyTabs();
        prepareTextTraits();
    } else if (!view_.selected.empty()) {
        for (const Ref<VLDGraphic>& graphic : view_.selected) {
            if (textAreasForMenuValidate.size() == kMenuTextListLimit)
                break;
            if (graphic->isTextArea())
                textAreasForMenuValidate.push_back(graphic);
        }
        if (!textAreasForMenuValidate.empty()) {
            firstTextArea = textAreasForMenuValidate.front().get();
            t.anyTextSelected = true;
        }
        // A second pass, since a graphic can have a text target without being a text area. It ends
        // early only when a link target is found and the list is full; a large selection without a
        // link target is walked to its end.
        for (const Ref<VLDGraphic>& graphic : view_.selected) {
            if (!firstTextLinkTarget && graphic->textLinkTargetInterface() && graphic->acceptsTextLink())
                firstTextLinkTarget = graphic.get();
            if (textTargetsForMenuValidate.size() < kMenuTextListLimit && graphic->hasTextTarget())
                textTargetsForMenuValidate.push_back(graphic);
            if (firstTextLinkTarget && textTargetsForMenuValidate.size() == kMenuTextListLimit)
                break;
        }
        if (!textTargetsForMenuValidate.empty()) {
            firstTextTarget = textTargetsForMenuValidate.front().get();
            t.anyTextTargets = true;
            prepareTextTraits();
            // Tabs are judged by the first text area, not by the first text target. A selection
            // that has text targets but no text area reports no tabs.
            const VLDTextTarget* area = firstTextArea ? firstTextArea->textTargetInterface() : nullptr;
            t.anyTabs = area && area->anyTabs();
        }
    } else {
        // With nothing selected firstTextTarget is null, so the traits come from the style for new
        // text.
        prepareTextTraits();
    }
    // Runs last because it builds on anyTextSelected and anyTextTargets set above.
    prepareTextInDocument();
}

// Fills the bold, italic, underline and similar flags from the first text target, or from the
// style for new text when there is none. A target that returns no interface leaves the defaults;
// it does not fall back to the new-text style.
void ViewMenuState::prepareTextTraits() {
    TextFlags& t = textFlags_;
    if (firstTextTarget) {
        if (const VLDTextTarget* target = firstTextTarget->textTargetInterface()) {
            target->checkTraitsAcceptsBold(&t.acceptsBold, &t.acceptsItalic, &t.isBold, &t.isItalic,
                                           &t.isOblique, &t.isOverline, &t.acceptsOverline);
            target->checkTraitsAcceptsUnderline(&t.acceptsUnderline, &t.underlineBits, &t.strikeBits);
        }
        return;
    }
    const CanvasAppHooks* app = canvasAppHooks();
    if (const CanvasNewTextStyle* style = app ? app->textStyleForNew() : nullptr) {
        style->checkTraitsAcceptsBold(&t.acceptsBold, &t.acceptsItalic, &t.isBold, &t.isItalic, &t.isOblique,
                                      &t.isOverline, &t.acceptsOverline);
        style->checkTraitsAcceptsUnderline(&t.acceptsUnderline, &t.underlineBits, &t.strikeBits);
    }
}

void ViewMenuState::prepareTextInDocument() {
    TextFlags& t = textFlags_;
    // Selected or edited text already proves that the document has text, which spares the scan.
    if (t.anyTextSelected || t.anyTextTargets) {
        t.anyTextInDocument = true;
    } else if (view_.document_) {
        const Graphics graphics =
            view_.document_->layerGraphics().graphicsForSelectionCheckIncludeGuides(false);
        const auto isText = [](const VLDGraphic& g) { return g.isTextArea() || g.hasTextTarget(); };
        // The text found last time is most likely still there.
        if (lastFirstTextFoundIndex < graphics.size() && isText(*graphics[lastFirstTextFoundIndex])) {
            t.anyTextInDocument = true;
        } else {
            // Reached when the remembered index lies past the end of the list or no longer names a
            // text. With 7 remembered and five graphics left, the whole list is searched again and
            // the new first hit remembered.
            lastFirstTextFoundIndex = platform::kNotFound;
            for (std::size_t i = 0; i < graphics.size(); ++i) {
                if (isText(*graphics[i])) {
                    t.anyTextInDocument = true;
                    lastFirstTextFoundIndex = i;
                    break;
                }
            }
        }
    }
    // True for an empty selection even when the document holds no text at all.
    t.anyTextTargetsOrNothingSelected = view_.selected.empty() || t.anyTextTargets;
    // The view's two switches say that highlights may exist. They are only cleared here, once a
    // check finds none, so that later calls skip the search.
    if (!t.anyTextInDocument)
        view_.spellHighlightsPossible = view_.findHighlightsPossible = false;
    if ((view_.spellHighlightsPossible || view_.findHighlightsPossible) && view_.document_) {
        for (const Ref<VLDGraphic>& graphic :
             view_.document_->layerGraphics().graphicsForSelectionCheckIncludeGuides(false)) {
            if (graphic->hasTextTarget() && graphic->anyHighlights()) {
                t.anyHighlights = true;
                break;
            }
        }
        if (!t.anyHighlights)
            view_.spellHighlightsPossible = view_.findHighlightsPossible = false;
    }
}

VLDGraphic* ViewMenuState::firstSelectedHavingText(const Graphics& graphics) const {
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (graphic->hasTextTarget())
            return graphic.get();
    return nullptr;
}

// Reads firstTextTarget as prepareValidateText left it, so that has to be up to date. Without a
// target it returns kNoParagraphAlignment.
std::int32_t ViewMenuState::focusParagraphTextAlignment() const {
    const VLDTextTarget* target = firstTextTarget ? firstTextTarget->textTargetInterface() : nullptr;
    return target ? target->paragraphAlignment() : kNoParagraphAlignment;
}

// ---- Check marks

void ViewMenuState::prepareGridCheckMarks() {
    // The same grid pair is needed through two interfaces. If there is no document or the cast
    // fails, the marks stay as they were.
    auto* grids = view_.document_ ? dynamic_cast<CanvasGridPair*>(view_.document_->gridPair()) : nullptr;
    const GraphicGridPair* pair = view_.document_ ? view_.document_->gridPair() : nullptr;
    if (!grids || !pair)
        return;
    const bool major = grids->gridSnaps(true);
    const bool minor = grids->gridSnaps(false);
    setMainMenuState(kSnapMajorGridItemTag, major);
    setMainMenuState(kSnapMinorGridItemTag, minor);
    setMainMenuState(kShowMajorGridItemTag, grids->showsGrid(true));
    setMainMenuState(kShowMinorGridItemTag, grids->showsGrid(false));
    // Snapping to ends or guidelines shows as off while either grid snaps, even if its own switch
    // is on: with the major grid snapping and snappingEnds() true, the ends item has no mark.
    setMainMenuState(kSnapEndsItemTag, !major && !minor && pair->snappingEnds());
    setMainMenuState(kSnapGuidelinesItemTag, !major && !minor && pair->snappingGuidelines());
    setMainMenuState(kSnapDrawingItemTag, grids->snapDrawing());
    // Soft snapping is marked only together with a snapping grid, whatever its stored switch says.
    setMainMenuState(kSoftSnapItemTag, (major || minor) && grids->softSnap());
    setMainMenuState(kMarkCenterItemTag, !view_.selected.empty() && view_.selected.front()->markCenter());
}

void ViewMenuState::prepareLockCheckMarks() {
    // The first selected graphic speaks for the whole selection. Without a selection or a lock
    // object all five marks are cleared.
    const VLDLock* lock = view_.selected.empty() ? nullptr : view_.selected.front()->vldLock().get();
    setMainMenuState(kLockMoveItemTag, lock && lock->moveLock());
    setMainMenuState(kLockDeleteItemTag, lock && lock->deleteLock());
    setMainMenuState(kLockLengthItemTag, lock && lock->lengthLock());
    setMainMenuState(kLockCenterItemTag, lock && lock->centerLock());
    setMainMenuState(kLockAngleItemTag, lock && lock->angleLock());
}

void ViewMenuState::prepareGroupEditCheckmarks() {
    const std::int32_t mode = view_.document_ ? view_.document_->groupEdit() : 0;
    constexpr std::int64_t kItems[] = {kGroupEditFreeItemTag, kGroupEditRigidItemTag, kGroupEditFixedItemTag,
                                       kGroupEditSolidItemTag};
    // Relies on the four modes being consecutive numbers from kGroupEditFree, in the same order as
    // kItems. Adding or reordering a mode means changing both.
    for (std::int32_t i = 0; i < 4; ++i)
        setMainMenuState(kItems[i], mode == kGroupEditFree + i);
}

void ViewMenuState::prepareInteractiveCheckMarks() {
    // The marks exclude one another, so all are cleared first; an empty selection then leaves
    // none.
    for (std::int64_t tag = kFirstInteractiveItemTag; tag <= 515007; ++tag)
        setMainMenuState(tag, false);
    const Graphics& ordered = view_.orderedSelectedGraphics();
    if (ordered.empty())
        return;
    const VLDGraphic& g = *ordered.front();
    const std::string_view name = g.className();
    // The order of the tests matters: dynamic_cast also accepts derived classes, so a class with
    // an item of its own has to be tested by name before a wider cast could claim it. An
    // interactive graphic that matches no test leaves on at 0 and gets no mark.
    std::int64_t on = 0;
    if (!dynamic_cast<const VLDInteractive*>(&g))
        on = 515001;
    else if (name == "VLDScaleEditInteractive")
        on = 515002;
    else if (dynamic_cast<const VLDScaleInteractive*>(&g))
        on = 515003;
    else if (name == VLDFreeTransformInteractive::kClassName)
        on = 515006;
    else if (dynamic_cast<const VLDUniformScaleInteractive*>(&g))
        on = 515004;
    else if (name == "VLDFreezeInteractive")
        on = 515005;
    else if (name == "VLDPivotInteractive")
        on = 515007;
    if (on)
        setMainMenuState(on, true);
}

void ViewMenuState::prepareCloakCheckmarks() {
    setMainMenuState(kCloakFirstItemTag, false);
    setMainMenuState(kCloakGuidelinesItemTag, false);
    const Graphics& ordered = view_.orderedSelectedGraphics();
    if (ordered.empty())
        return;
    // A value all the graphics share shows on or off, one that differs shows the mixed state.
    const auto mark = [&ordered](std::int64_t tag, bool (VLDGraphic::*flag)() const) {
        const bool first = (ordered.front().get()->*flag)();
        // Graphics past the fortieth are not looked at, so a difference found only there still
        // shows as a plain on or off.
        const std::size_t count = std::min(ordered.size(), kCloakCompareLimit);
        for (std::size_t i = 1; i < count; ++i) {
            // One differing value settles the result: true, true, false gives the mixed state at
            // the third graphic.
            if ((ordered[i].get()->*flag)() != first) {
                setMainMenuState(tag, ControlState::mixed);
                return;
            }
        }
        setMainMenuState(tag, first);
    };
    mark(kCloakFirstItemTag, &VLDGraphic::cloakVertices);
    mark(kCloakGuidelinesItemTag, &VLDGraphic::cloakGuidelines);
}

namespace {

// Rebuilds a submenu of one item per layer: a single layer gives one disabled item.
void fillLayerSubmenu(
    Menu& menu, const VLDDocument& document, const std::string& action,
    const std::function<bool(const VLDLayer&)>& state,
    const std::function<bool(const VLDLayer&, bool visible, std::size_t visibleCount)>& enabled) {
    // The enabled states are set by hand below, and automatic enabling would override them.
    menu.setAutoenablesItems(false);
    menu.removeAllItems();
    const auto& layers = document.layers();
    if (layers.empty())
        return;
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    // Until something performs the layer command, its items stay visibly off.
    const platform::MenuActionRouter* router = Menu::actionRouter();
    const bool answered = router && router->respondsToAction(action);
    for (const Ref<VLDLayer>& layer : layers) {
        Ref<MenuItem> item = platform::make<MenuItem>(layerMenuTitle(*layer));
        // The items share one action name, and the target tells them apart by layer.
        item->setTarget(layer.get());
        item->setActionName(action);
        if (layers.size() == 1) {
            item->setEnabled(false);
        } else {
            const bool shown = std::find(visible.begin(), visible.end(), layer) != visible.end();
            item->setState(state(*layer) ? ControlState::on : ControlState::off);
            // Two conditions have to hold: something performs the action, and the submenu's own
            // rule accepts the layer.
            item->setEnabled(answered && enabled(*layer, shown, visible.size()));
        }
        menu.addItem(std::move(item));
    }
}

} // namespace

void ViewMenuState::prepareOutlineLayersSubmenu() {
    Menu* menu = mainSubmenuWithTag(kOutlineLayersSubmenuTag);
    if (!menu || !view_.document_)
        return;
    // A hidden layer stays enabled while it is outlined, so that its outline can be turned off.
    fillLayerSubmenu(
        *menu, *view_.document_,
        "outlineLayerAction:", [](const VLDLayer& layer) { return layer.outlineLayer(); },
        [](const VLDLayer& layer, bool shown, std::size_t) { return shown || layer.outlineLayer(); });
}

// Builds either cloak submenu; vertices picks both the action name and the layer switch that is
// marked. An item is enabled only for a visible layer while another is visible too: with three
// layers and one of them visible, all three items are disabled.
void ViewMenuState::prepareCloakLayerSubmenu(std::int64_t tag, bool vertices) {
    Menu* menu = mainSubmenuWithTag(tag);
    if (!menu || !view_.document_)
        return;
    fillLayerSubmenu(
        *menu, *view_.document_, vertices ? "cloakLayerVerticesAction:" : "cloakLayerGuidelinesAction:",
        [vertices](const VLDLayer& layer) {
            return vertices ? layer.verticesLayerCloak() : layer.guidelinesLayerCloak();
        },
        [](const VLDLayer&, bool shown, std::size_t visibleCount) { return shown && visibleCount > 1; });
}

void ViewMenuState::prepareCloakLayerVerticesSubmenu() {
    prepareCloakLayerSubmenu(kCloakLayerVerticesSubmenuTag, true);
}

void ViewMenuState::prepareCloakLayerGuidelinesSubmenu() {
    prepareCloakLayerSubmenu(kCloakLayerGuidelinesSubmenuTag, false);
}

void ViewMenuState::prepareParagraphAlignCheckMarks() {
    // Tags do not follow the alignment values: 0 and 4 share the first item, and 3 comes before 2.
    // Computing a tag from the value would mark the wrong item.
    const std::int32_t a = focusParagraphTextAlignment();
    setMainMenuState(404003, a == 0 || a == 4);
    setMainMenuState(404004, a == 1);
    setMainMenuState(404005, a == 3);
    setMainMenuState(404006, a == 2);
    // The link and flow-around marks show the first link target's switches, or the defaults for new text.
    const NewTextSwitches defaults = newTextSwitches();
    // Set by prepareValidateText; null when no selected graphic accepts a link, and both marks
    // below are then off.
    const VLDGraphic* target = firstTextLinkTarget;
    if (MenuItem* links = mainMenuItemWithTag(kAllowTextLinkItemTag))
        links->setTitle(view_.selected.empty() ? "Text Links" : "Allow Link");
    if (view_.selected.empty()) {
        setMainMenuState(kAllowTextLinkItemTag, defaults.allowTextLink);
        setMainMenuState(404011, defaults.flowAround);
    } else {
        setMainMenuState(kAllowTextLinkItemTag,
                         target && target->acceptsTextLink() && target->allowTextLink());
        setMainMenuState(404011, target && target->acceptsFlowAround() && target->flowAround());
    }
}

void ViewMenuState::prepareBoldAndItalicCheckMarks() {
    const TextFlags& t = textFlags_;
    // Underline and strikethrough have parallel groups of ten items whose tags lie 20000 apart.
    // All are cleared first because markLines only switches marks on.
    for (std::int64_t tag = 403027; tag <= 403036; ++tag) {
        setMainMenuState(tag, false);
        setMainMenuState(tag + 20000, false);
    }
    setMainMenuState(kOverlineItemTag, t.isOverline);
    if (MenuItem* overline = mainMenuItemWithTag(kOverlineItemTag))
        overline->setEnabled(t.acceptsOverline);
    // Underline and strikethrough words: style in bits 0-3, pattern in bits 8-11, by word in bit 15.
    const auto markLines = [](std::int32_t bits, std::int64_t first) {
        const std::int32_t style = bits & 0xF;
        const std::int32_t pattern = (bits >> 8) & 0xF;
        // The fourth style item stands for the value 9, so the style cannot serve as an offset. A
        // value outside this table marks no style item.
        constexpr std::int32_t kStyles[] = {0, 1, 2, 9};
        for (std::int64_t i = 0; i < 4; ++i)
            if (style == kStyles[i])
                setMainMenuState(first + i, true);
        // A pattern above 4 falls back to the first pattern item, which keeps the tag within its
        // five items. As an example, bits 0x8109 hold style 9, pattern 1 and the by-word bit; with
        // first 403027 that marks 403030, 403032 and 403036.
        setMainMenuState(first + 4 + (pattern > 4 ? 0 : pattern), true);
        if (bits & 0x8000)
            setMainMenuState(first + 9, true);
    };
    markLines(t.underlineBits, 403027);
    markLines(t.strikeBits, 423027);
    setMainMenuState(kBoldItemTag, t.isBold);
    setMainMenuState(kItalicItemTag, t.isItalic);
    setMainMenuState(kObliqueItemTag, t.isOblique);
    // The shortcut is given to one item and taken from the other together, so the two do not both
    // claim it. If either item is not found, neither is changed.
    MenuItem* italic = mainMenuItemWithTag(kItalicItemTag);
    MenuItem* oblique = mainMenuItemWithTag(kObliqueItemTag);
    // Command-I goes to italic where the text takes it, else to oblique.
    if (italic && oblique) {
        (t.acceptsItalic ? italic : oblique)->setKeyEquivalent("i");
        (t.acceptsItalic ? oblique : italic)->setKeyEquivalent("");
    }
}

void ViewMenuState::prepareFreeTransformOnOffMenu() {
    MenuItem* item = mainMenuItemWithTag(kFreeTransformOnOffItemTag);
    if (!item)
        return;
    const Graphics& ordered = view_.orderedSelectedGraphics();
    // The title follows the first graphic in stacking order: "Off" when it already is a free
    // transform, "On" otherwise and for an empty selection.
    const bool off =
        !ordered.empty() && ordered.front()->className() == VLDFreeTransformInteractive::kClassName;
    const std::string title = localizedAppString(off ? "Off" : "On");
    // Compared in its localized form, so an unchanged title is not set and recorded again.
    if (item->title() != title)
        setAndRecordMenuItemTitle(*item, title, mainMenuItemWithTag(kFreeTransformSubmenuTag));
}
