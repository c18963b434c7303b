/*
 * Keeps a bar of text controls in step with the focused text area and turns clicks on them into
 * edits. State comes in through syncAttributesView(), which reads the attributes at the selection,
 * or the typing attributes when there is only a caret, and loads them into the segments and
 * pop-ups. Edits go out through the action methods, to the document view's commands, to the
 * in-place editor or straight to the text; the segment and stepper actions end by flushing the
 * deferred panel sync. The font, underline and kerning the menus were last built for are
 * remembered, so a reload with the same values skips the rebuild.
 */
#include "panels/VLDTextAttributeView.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/FontCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/TextPanelCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDTextTarget.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextRunCommands.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/TextView.h"
#include "platform/UndoManager.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

using platform::MenuItem;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::TextAttributes;

namespace {

constexpr double kTextSegmentWidth = 30;
constexpr double kTextSpaceBarWidth = 6;
constexpr double kStepperWidth = 13;
// Scripts and baseline offsets closer to 0 than this read as the normal baseline.
constexpr double kBaselineTolerance = 0.1;
// Kerning values this close count as the same when deciding to rebuild the menus.
constexpr double kKernMenuTolerance = 0.01;
// The underline style's line kind sits in its four low bits.
constexpr std::int64_t kUnderlineKindBits = 0xF;

using ViewCommandFn = std::function<void(VLDDocumentView&)>;

// Indexed by segment number, so the order must match the labels B, I, U, O given to styleControl
// in the constructor.
const std::array<ViewCommandFn, 4> kStyleCommands = {
    viewCommand(&TextStyleCommands::boldText), viewCommand(&TextStyleCommands::italicText),
    viewCommand(&TextStyleCommands::styleToggleSingleUnderline),
    viewCommand(&TextStyleCommands::styleOverline)};
// Same order as the Front, Fwd, Bwd, Back labels and as the enabled states set in
// loadSendButtons(); change all three together.
const std::array<ViewCommandFn, 4> kTextSendCommands = {
    viewCommand(&StackingCommands::sendToFront), viewCommand(&StackingCommands::sendForward),
    viewCommand(&StackingCommands::sendBackward), viewCommand(&StackingCommands::sendToBack)};
const std::array<ViewCommandFn, 3> kKernCommands = {viewCommand(&TextStyleCommands::turnOffKerning),
                                                    viewCommand(&TextStyleCommands::tightenKerning),
                                                    viewCommand(&TextStyleCommands::loosenKerning)};

// Pairs the alignment sent to the paragraph command with the undo name set after it. The flow
// segment has no entry here because it is not an alignment.
struct AlignmentSegment {
    platform::TextAlignment alignment;
    const char* undoName;
};
// Segments 0 to 3: left, centre, right, justified.
constexpr AlignmentSegment kAlignmentSegments[] = {{platform::TextAlignment::left, "Text Align Left"},
                                                   {platform::TextAlignment::center, "Text Align Center"},
                                                   {platform::TextAlignment::right, "Text Align Right"},
                                                   {platform::TextAlignment::justified, "Text Justify"}};

template <std::size_t N>
void runSegment(VLDDocumentView* view, const VLDAttributedSegControl& control,
                const std::array<ViewCommandFn, N>& commands) {
    // A selected segment below 0 or past the end of the table runs nothing, and neither does a
    // missing view, so callers need not check either.
    const int segment = control.selectedSegment();
    if (view && segment >= 0 && static_cast<std::size_t>(segment) < N)
        commands[static_cast<std::size_t>(segment)](*view);
}

// A missing attribute gives nullopt rather than 0, so the menu check in loadTextFontDetails() can
// tell text without the attribute from text that has it set to 0.
std::optional<std::int64_t> underlineOf(const TextAttributes& attributes) {
    const platform::AttributeValue* value = attributes.find(platform::kUnderlineStyleAttributeName);
    return value ? std::optional<std::int64_t>(value->integer()) : std::nullopt;
}

// Absent kerning and a kerning of 0 stay distinct here. They count as a change for the menus,
// although loadKernSegments() shows both as segment 0.
std::optional<double> kernOf(const TextAttributes& attributes) {
    const platform::AttributeValue* value = attributes.find(platform::kKernAttributeName);
    return value ? std::optional<double>(value->number()) : std::nullopt;
}

// A family no font can be made in would leave the text as it is, yet make an undo step of it.
bool familyCanBeMade(const std::string& family) {
    if (family.empty())
        return false;
    // The font system answers a stand-in for a family it lacks: only the family asked for counts.
    const Ref<const platform::Font> made =
        platform::FontManager::convertFontToFamily(platform::Font::defaultFont(), family);
    return made && made->familyName() == family;
}

// Centres the stepper on 0 with room on both sides, so the sign of the value after a click tells
// its direction. This works only if the handlers put the value back to 0 after each click.
void resetStepper(VLDAttributeBarStepper& stepper) {
    stepper.setIncrement(1);
    stepper.setValueWraps(false);
    stepper.setAutorepeat(false);
    stepper.setMinValue(-2);
    stepper.setMaxValue(2);
    stepper.setDoubleValue(0);
}

} // namespace

VLDTextAttributeView::VLDTextAttributeView(const Rect& frame) : VLDAttributeView(frame) {
    // Wraps a member function as the control's callback. The callback holds a plain pointer to
    // this view, so a control must not fire after the view is gone.
    const auto segments = [this](std::vector<std::string> labels,
                                 void (VLDTextAttributeView::*action)(VLDAttributedSegControl&)) {
        return platform::make<VLDAttributedSegControl>(
            Rect{}, std::move(labels), [this, action](VLDAttributedSegControl& c) { (this->*action)(c); });
    };
    fontButton = platform::make<VLDPopupSegButton>(Rect{});
    typefaceButton = platform::make<VLDPopupSegButton>(Rect{});
    fontSizeButton = platform::make<VLDPopupSegButton>(Rect{});
    fontSizeStepper = platform::make<VLDAttributeBarStepper>(
        Rect{}, [this](VLDAttributeBarStepper& stepper) { fontSizeStepperAVTextAction(stepper); });
    textStyleSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    styleControl = segments({"B", "I", "U", "O"}, &VLDTextAttributeView::styleAVTextAction);
    justifySpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    justifyControl = segments({"L", "C", "R", "J", "Flow"}, &VLDTextAttributeView::justifyAVTextAction);
    sendSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    sendControl = segments({"Front", "Fwd", "Bwd", "Back"}, &VLDTextAttributeView::sendAVTextAction);
    baselineSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    baselineControl = segments({"Base", "Sub", "Sup"}, &VLDTextAttributeView::baselineAVTextAction);
    baselineStepper = platform::make<VLDAttributeBarStepper>(
        Rect{}, [this](VLDAttributeBarStepper& stepper) { baselineAVTextStepperAction(stepper); });
    kernSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    kernControl = segments({"Off", "Tight", "Loose"}, &VLDTextAttributeView::kernAVTextAction);

    // Lays the row out from left to right: each call returns the x at which the next control
    // starts, so inserting or resizing one shifts all that follow. The multipliers 4, 5, 4, 3 and
    // 3 are the label counts of the segmented controls and must change with them.
    double x = 8;
    x = placeControl(*fontButton, x, 110, 4);
    x = placeControl(*typefaceButton, x, 80, 6);
    x = placeControl(*fontSizeButton, x, 46, 0);
    x = placeControl(*fontSizeStepper, x, kStepperWidth, 6);
    x = placeControl(*textStyleSpaceBar, x, kTextSpaceBarWidth, 2);
    x = placeControl(*styleControl, x, 4 * kTextSegmentWidth, 6);
    x = placeControl(*justifySpaceBar, x, kTextSpaceBarWidth, 2);
    x = placeControl(*justifyControl, x, 5 * kTextSegmentWidth, 6);
    x = placeControl(*sendSpaceBar, x, kTextSpaceBarWidth, 2);
    x = placeControl(*sendControl, x, 4 * 38, 6);
    x = placeControl(*baselineSpaceBar, x, kTextSpaceBarWidth, 2);
    x = placeControl(*baselineControl, x, 3 * 36, 0);
    x = placeControl(*baselineStepper, x, kStepperWidth, 6);
    x = placeControl(*kernSpaceBar, x, kTextSpaceBarWidth, 2);
    placeControl(*kernControl, x, 3 * 38, 0);
    // Has to come after the controls are made, because it resets fontSizeStepper through its
    // pointer.
    initAttributeView();
}

VLDTextAttributeView::~VLDTextAttributeView() {
    // Drops whatever is registered for this view, so the notification center does not call a
    // destroyed object.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void VLDTextAttributeView::initAttributeView() {
    VLDAttributeView::initAttributeView();
    forgetMenuAttributes();
    resetStepper(*fontSizeStepper);
}

// A null remembered font can never satisfy the comparison in loadTextFontDetails(), so the next
// load that finds attributes rebuilds the menus whatever the text's values are.
void VLDTextAttributeView::forgetMenuAttributes() {
    lastFontForMenu = nullptr;
    lastUnderlineForMenu.reset();
    lastKernForMenu.reset();
}

void VLDTextAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                         VLDDocumentView* view) {
    // The base class takes the controller, document and view first. The typeface menu is filled
    // before retargetStyleItems() runs, since that looks its items up by tag and skips those it
    // cannot find.
    VLDAttributeView::setController(controller, document, view);
    buildTextFontActionMenu(
        typefaceButton->popUp(), [this](MenuItem&) { copeeFontTextFontAction(); },
        [this](MenuItem&) { pasteFontTextFontAction(); });
    retargetStyleItems();
    fontButton->setWillPopUp([this] { attributesFontMenuPoppingUp(); });
    // The first load builds the menus.
    forgetMenuAttributes();
}

// Shared by cleanControllerTriad() and setWindowIsMain(), so a new segmented control belongs in
// this list to be switched off and dimmed with the rest. The steppers are not covered and are
// handled one by one.
std::vector<VLDAttributedSegControl*> VLDTextAttributeView::segmentedControls() const {
    return {styleControl.get(), justifyControl.get(), baselineControl.get(), kernControl.get(),
            sendControl.get()};
}

std::vector<VLDPopupSegButton*> VLDTextAttributeView::popUpButtons() const {
    return {fontButton.get(), typefaceButton.get(), fontSizeButton.get()};
}

// Undoes setController(): the pop-up hook is removed so that opening the font menu no longer calls
// back, and the remembered menu values go so that a later document starts with a rebuild.
void VLDTextAttributeView::cleanControllerTriad() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    fontButton->setWillPopUp(nullptr);
    VLDAttributeView::cleanControllerTriad();
    deactivateControls(segmentedControls(), popUpButtons());
    forgetMenuAttributes();
}

void VLDTextAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
    setControlsWindowIsMain(main, segmentedControls(), popUpButtons());
    fontSizeStepper->setWindowIsMain(main);
    baselineStepper->setWindowIsMain(main);
}

// Resolves focus in two steps: the view names a graphic, and that graphic is then asked for its
// own focus, which may be a different object. The result is null if there is no view or either
// step finds nothing.
VLDGraphic* VLDTextAttributeView::focusGraphic() const {
    VLDGraphic* focus = graphicView() ? SelectCommands::focusGraphic(*graphicView()) : nullptr;
    return focus ? focus->focusGraphic() : nullptr;
}

// A true result guarantees that graphicView() and its activeEditTextView() are both set. The font
// and baseline actions rely on this when they dereference them without a check.
bool VLDTextAttributeView::isEditedInPlace(const VLDGraphic* graphic) const {
    const VLDDocumentView* view = graphicView();
    return graphic && view && view->editingGraphic() == graphic && view->activeEditTextView();
}

// ---- Menus

void VLDTextAttributeView::retargetStyleItems() {
    // Ties menu tags to text style commands. This is run once for the controller and again after
    // each menu rebuild, since the items may then be new ones without these actions.
    struct Target {
        std::int64_t tag;
        void (TextStyleCommands::*command)();
    };
    constexpr Target kTargets[] = {{kStyleBoldItemTag, &TextStyleCommands::boldText},
                                   {kStyleItalicItemTag, &TextStyleCommands::italicText},
                                   {kStyleUnderlineItemTag, &TextStyleCommands::styleToggleSingleUnderline},
                                   {kStyleBiggerItemTag, &TextStyleCommands::biggerText},
                                   {kStyleSmallerItemTag, &TextStyleCommands::smallerText},
                                   {kKernLoosenItemTag, &TextStyleCommands::loosenKerning},
                                   {kKernTightenItemTag, &TextStyleCommands::tightenKerning},
                                   {kKernOffItemTag, &TextStyleCommands::turnOffKerning},
                                   {kKernDefaultItemTag, &TextStyleCommands::useStandardKerning}};
    platform::Menu& menu = typefaceButton->menu();
    for (const Target& target : kTargets)
        if (MenuItem* item = menu.itemWithTagInTree(target.tag))
            item->setAction([this, command = target.command](MenuItem&) {
                // The view is looked up when the item is chosen, not when the action is set, so
                // the command goes to the current view and does nothing if there is none.
                if (VLDDocumentView* view = graphicView())
                    (TextStyleCommands(*view).*command)();
            });
    // The style summary only names the style; choosing it changes nothing.
    if (MenuItem* summary = menu.itemWithTag(kStyleSummaryItemTag))
        summary->setAction([](MenuItem&) {});
}

// Each action captures its item's index, which holds only for the menu as it stands now. That is
// why this runs again after every rebuild. The item is selected first, then its title is passed on
// to be parsed as a size.
void VLDTextAttributeView::makeSizeItemsChoose() {
    platform::Menu& menu = fontSizeButton->menu();
    for (std::size_t i = 0; i < menu.numberOfItems(); ++i) {
        MenuItem& item = *menu.itemAtIndex(i);
        item.setAction([this, i](MenuItem& chosen) {
            fontSizeButton->popUp().selectItemAtIndex(i);
            fontSizeAVAction(chosen.title());
        });
    }
}

void VLDTextAttributeView::attributesFontMenuPoppingUp() {
    // The shared family menu's items carry no action, so the bar's pop-up takes items of its own with the
    // same titles, each choosing its family.
    if (!fontFamilyMenu())
        buildFontFamilyMenu();
    const Ref<platform::Menu> families = fontFamilyMenu();
    // Read before the menu is emptied, because the selected title is what finds the same family
    // again in the new items.
    const std::string current = fontButton->popUp().titleOfSelectedItem();
    platform::Menu& menu = fontButton->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    std::size_t selected = 0;
    for (const Ref<MenuItem>& family : families ? families->items() : std::vector<Ref<MenuItem>>{}) {
        if (family->isSeparatorItem())
            continue;
        // The count before adding is the index this item is about to get. With the families A,
        // separator, B and B current, the menu holds one item when B is reached, so selected
        // becomes 1, though B is at 2 in the shared list. With no match the first item is
        // selected.
        if (family->title() == current)
            selected = menu.numberOfItems();
        menu.addItem(fontButton->itemWithAction(
            family->title(), 0, [this](MenuItem& chosen) { fontAVTextAction(chosen.title()); }));
    }
    fontButton->popUp().selectItemAtIndex(selected);
}

// ---- Loading

void VLDTextAttributeView::syncAttributesView() {
    // Nothing is loaded unless the bar is in a superview and the focus is a text area. Finding an
    // area also proves that graphicView() is set, since focusGraphic() returns null without one,
    // so the view is used below unchecked.
    VLDGraphic* graphic = focusGraphic();
    auto* area = dynamic_cast<VLDTextArea*>(graphic);
    if (!superview() || !area)
        return;
    VLDDocumentView* view = graphicView();
    Range range;
    std::optional<TextAttributes> attributes;
    if (view->editingGraphic()) {
        VLDEditTextView* editor = view->activeEditTextView();
        // While some other graphic is being edited, or the editor asks for updates to wait during
        // typing, the controls keep what they show.
        if (!editor || view->editingGraphic() != area || editor->holdOffUpdatesWhileTyping())
            return;
        attributes = area->inspectingRange(&range);
        // With only a caret there are no selected characters to describe, so the attributes that
        // the next typed text will get are shown instead.
        if (range.length == 0)
            attributes = editor->typingAttributes();
    } else {
        attributes = area->inspectingRange(&range);
    }
    loadTextFontDetails(*area, attributes, range);
    fontSizeStepper->setDoubleValue(0);
    loadSendButtons();
    VLDAttributeView::syncAttributesView();
}

void VLDTextAttributeView::loadTextFontDetails(VLDTextArea& area,
                                               const std::optional<TextAttributes>& attributes, Range range) {
    // The overline state is settled before the check for attributes, so it is refreshed even when
    // there are none.
    resetStepper(*baselineStepper);
    bool overlined = false;
    // Overlines are kept by the area as ranges, not read from the text attributes, so the segment
    // lights up on any overlap. An overline over characters 5 to 7 and a selection of 7 to 10
    // share one character, which is enough. An empty range overlaps nothing and also disables the
    // segment.
    for (const Range& overline : area.overlines())
        overlined = overlined || platform::intersectionRange(overline, range).length > 0;
    styleControl->setSelected(overlined, 3);
    styleControl->setEnabled(range.length > 0, 3);
    if (!attributes)
        return;
    const Ref<const platform::Font> font = attributes->font();
    const std::optional<std::int64_t> underline = underlineOf(*attributes);
    const std::optional<double> kern = kernOf(*attributes);
    fontSizeStepper->setEnabled(true);
    // Enables all segments except overline, whose state was already decided above from the
    // selection's length.
    for (VLDAttributedSegControl* control :
         {styleControl.get(), justifyControl.get(), kernControl.get(), baselineControl.get()})
        for (std::size_t segment = 0; segment < control->segmentCount(); ++segment)
            if (control != styleControl.get() || segment != 3)
                control->setEnabled(true, segment);
    // Both kernings must be present or both absent, and present ones may differ by up to 0.01:
    // 0.120 and 0.125 count as the same, 0.12 and 0.15 do not. If both are absent, neither is
    // dereferenced.
    const bool sameKern = kern.has_value() == lastKernForMenu.has_value() &&
                          (!kern || std::fabs(*kern - *lastKernForMenu) <= kKernMenuTolerance);
    // Skips the costly part when nothing the menus show has changed; text without a font always
    // takes the rebuild. The size and style actions are attached again afterwards because the
    // builder works on those same pop-ups.
    if (!(font && font == lastFontForMenu && underline == lastUnderlineForMenu && sameKern)) {
        buildTextFontFamilyMenu(fontButton->popUp(), fontSizeButton->popUp(), typefaceButton->popUp(),
                                *attributes);
        makeSizeItemsChoose();
        lastFontForMenu = font;
        lastUnderlineForMenu = underline;
        lastKernForMenu = kern;
        retargetStyleItems();
        fontButton->setNeedsDisplay(true);
        fontSizeButton->setNeedsDisplay(true);
        typefaceButton->setNeedsDisplay(true);
    }
    // Must follow the menu rebuild, since it copies the enabled state of the bold and italic menu
    // items.
    loadStyleSegments(*attributes);
    loadAlignmentSegments(*attributes);
    // Segment 4 is independent of the alignment: loadAlignmentSegments() clears only segments 0 to
    // 3, so flow can be lit together with one of them.
    justifyControl->setSelected(area.flowAround(), 4);
    baselineControl->setSelected(false, 0);
    baselineControl->setSelected(false, 1);
    baselineControl->setSelected(false, 2);
    // Off unless this area is being edited in place, because the baseline actions work only
    // through the in-place editor.
    baselineControl->setEnabled(false);
    baselineStepper->setEnabled(false);
    if (isEditedInPlace(&area)) {
        baselineControl->setEnabled(true);
        const platform::AttributeValue* script = attributes->find(platform::kSuperscriptAttributeName);
        const platform::AttributeValue* offset = attributes->find(platform::kBaselineOffsetAttributeName);
        // A superscript attribute wins over a baseline offset, even when its value is 0. A script
        // of -1 lights segment 1 (Sub), an offset of 3 without a script lights segment 2 (Sup),
        // and an offset of 0.05 still reads as Base.
        const double baseline = script ? script->number() : offset ? offset->number() : 0;
        baselineControl->setSelected(true, baseline > kBaselineTolerance    ? 2
                                           : baseline < -kBaselineTolerance ? 1
                                                                            : 0);
        baselineStepper->setEnabled(true);
        baselineStepper->setDoubleValue(0);
    }
    loadKernSegments(*attributes);
}

void VLDTextAttributeView::loadStyleSegments(const TextAttributes& attributes) {
    if (const Ref<const platform::Font> font = attributes.font()) {
        const platform::MenuItem* italic = typefaceButton->popUp().itemAtIndex(kItalicMenuIndex);
        const platform::MenuItem* bold = typefaceButton->popUp().itemAtIndex(kBoldMenuIndex);
        styleControl->setEnabled(!italic || italic->isEnabled(), 1);
        styleControl->setEnabled(!bold || bold->isEnabled(), 0);
        styleControl->setSelected((font->traits() & platform::kBoldFontMask) != 0, 0);
        styleControl->setSelected((font->traits() & platform::kItalicFontMask) != 0, 1);
    }
    const std::optional<std::int64_t> underline = underlineOf(attributes);
    // Only the low four bits decide: a style of 0x12 leaves 2 and lights the segment, while 0x10
    // leaves 0 and does not.
    styleControl->setSelected(underline && (*underline & kUnderlineKindBits) != 0, 2);
}

void VLDTextAttributeView::loadAlignmentSegments(const TextAttributes& attributes) {
    justifyControl->setEnabled(true);
    for (std::size_t segment = 0; segment < 4; ++segment)
        justifyControl->setSelected(false, segment);
    const Ref<const platform::ParagraphStyle> paragraph = attributes.paragraphStyle();
    // Text without a paragraph style is treated as code 0, left. The table below is needed because
    // the codes do not run in segment order: code 1 goes to segment 2 (right) and code 2 to
    // segment 1 (centre).
    const int alignment = paragraph ? static_cast<int>(paragraph->alignment()) : 0;
    // Natural alignment reads as left; a code past natural shows none.
    constexpr int kSegmentForAlignment[] = {0, 2, 1, 3, 0};
    if (alignment >= 0 && alignment <= 4)
        justifyControl->setSelected(true, static_cast<std::size_t>(kSegmentForAlignment[alignment]));
}

void VLDTextAttributeView::loadKernSegments(const TextAttributes& attributes) {
    kernControl->setEnabled(true);
    for (std::size_t segment = 0; segment < 3; ++segment)
        kernControl->setSelected(false, segment);
    const std::optional<double> kern = kernOf(attributes);
    // No kerning or exactly 0 shows Off, 0.5 shows Loose (segment 2) and -0.5 shows Tight (segment
    // 1). No tolerance applies here, so even a tiny value leaves Off.
    kernControl->setSelected(true, !kern || *kern == 0 ? 0 : *kern > 0 ? 2 : 1);
}

void VLDTextAttributeView::loadSendButtons() {
    VLDDocumentView* view = graphicView();
    if (!view)
        return;
    // The menu state is prepared before its four answers are read, so the segments reflect the
    // selection at this moment.
    view->menuState().prepareBezierCheck();
    sendControl->setEnabled(view->menuState().canSendToFront(), 0);
    sendControl->setEnabled(view->menuState().canSendForward(), 1);
    sendControl->setEnabled(view->menuState().canSendBackward(), 2);
    sendControl->setEnabled(view->menuState().canSendToBack(), 3);
}

// ---- Actions

void VLDTextAttributeView::fontAVTextAction(const std::string& family) {
    VLDDocumentView* view = graphicView();
    auto* area = dynamic_cast<VLDTextArea*>(focusGraphic());
    if (view && area && familyCanBeMade(family)) {
        // During in-place editing the editor makes the change itself. Otherwise the family is
        // applied to the whole text of the area, not just to a selected part.
        if (isEditedInPlace(area)) {
            view->activeEditTextView()->changeInputFontFamily(family);
        } else {
            const Ref<platform::MutableAttributedString> text = area->textContents()->mutableCopy();
            Range selection;
            // The selection is noted before the contents are replaced and put back afterwards;
            // kNotFound means there was none to restore.
            area->inspectingRange(&selection);
            view->invalidateGraphic(*area);
            // Works on a mutable copy, so the area keeps its old contents until setTextContents()
            // swaps in the finished text.
            applyFontFamilyInRange(family, 0, text->length(), text.get());
            area->setTextContents(text);
            if (selection.location != platform::kNotFound)
                area->restoreEditingSelectRange(selection);
            area->didChange();
            view->setUndoActionName("Change Text Font");
            // Queued here and carried out by the flush at the end of the method, so the bar shows
            // the new font.
            enqueueDeferredPanelSync(this, kSyncAttributesView);
        }
        view->prepareMenus();
    }
    flushDeferredPanelSync();
}

void VLDTextAttributeView::fontSizeAVAction(const std::string& title) {
    VLDGraphic* graphic = focusGraphic();
    // Any graphic with a text target will do here, unlike fontAVTextAction(), which needs a text
    // area.
    VLDTextTarget* target = graphic && graphic->hasTextTarget() ? graphic->textTargetInterface() : nullptr;
    char* end = nullptr;
    // Parsing stops at the first character that is not part of the number: "12 pt" gives 12. A
    // title without a leading number leaves end at its start, which the check below uses to reject
    // it.
    const long size = std::strtol(title.c_str(), &end, 10);
    // A size the text cannot take changes nothing, so it names no step either (the name would land on
    // whatever step came before).
    const bool usable = end != title.c_str() && size >= VLDTextRunCommands::kSmallestSize &&
                        size <= VLDTextRunCommands::kLargestSize;
    if (target && usable) {
        target->changeTextToSize(static_cast<double>(size));
        if (VLDDocument* document = graphicDocument(); document && document->undoManager()) {
            char name[32];
            // Pads the number to three places, so 9 becomes two spaces and a 9, and 12 gets one
            // space in front.
            std::snprintf(name, sizeof name, "%3ld", size);
            document->undoManager()->setActionName(localizedAppString("Change text to size: ") + name);
        }
    }
    flushDeferredPanelSync();
}

void VLDTextAttributeView::fontSizeStepperAVTextAction(VLDAttributeBarStepper& stepper) {
    if (VLDDocumentView* view = graphicView()) {
        if (stepper.doubleValue() <= 0)
            TextStyleCommands(*view).smallerText();
        else
            TextStyleCommands(*view).biggerText();
    }
    // Back to 0 so that the next click is judged on its own. If a click down left -1 in place, a
    // following click up would give 0, which the test above takes as smaller.
    stepper.setDoubleValue(0);
    flushDeferredPanelSync();
}

void VLDTextAttributeView::styleAVTextAction(VLDAttributedSegControl& control) {
    VLDDocumentView* view = graphicView();
    runSegment(view, control, kStyleCommands);
    // Runs for all selected graphics whenever there is a view, even if the segment was out of
    // range and no style command ran.
    if (view)
        FontCommands(*view).purgeReflowTextWithGraphics(view->orderedSelectedGraphics());
    flushDeferredPanelSync();
}

void VLDTextAttributeView::justifyAVTextAction(VLDAttributedSegControl& control) {
    VLDDocumentView* view = graphicView();
    const int segment = control.selectedSegment();
    // The first four segments share one paragraph command and take their undo name from the table.
    // Segment 4 goes to the flow command instead, and no name is set for it here.
    if (view && segment >= 0 && segment < 4) {
        const AlignmentSegment& chosen = kAlignmentSegments[segment];
        TextPanelCommands(*view).callParagraphAlign(static_cast<std::int32_t>(chosen.alignment));
        view->setUndoActionName(chosen.undoName);
    } else if (view && segment == 4) {
        TextPanelCommands(*view).flowAroundAction();
    }
    flushDeferredPanelSync();
}

void VLDTextAttributeView::sendAVTextAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kTextSendCommands);
    flushDeferredPanelSync();
}

void VLDTextAttributeView::baselineAVTextAction(VLDAttributedSegControl& control) {
    VLDGraphic* graphic = focusGraphic();
    if (isEditedInPlace(graphic)) {
        VLDEditTextView& editor = *graphicView()->activeEditTextView();
        switch (control.selectedSegment()) {
        case 0:
            editor.unscript();
            break;
        case 1:
            editor.subscript();
            break;
        case 2:
            editor.superscript();
            break;
        default:
            break;
        }
        editor.invalidateLayout();
        // Posted by hand because the script change alters what the bar should show although the
        // selection itself has not moved; observers of the selection get the chance to reload.
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::kTextViewDidChangeSelectionNotification, &editor);
    }
    flushDeferredPanelSync();
}

void VLDTextAttributeView::baselineAVTextStepperAction(VLDAttributeBarStepper& stepper) {
    if (VLDGraphic* graphic = focusGraphic(); isEditedInPlace(graphic)) {
        VLDEditTextView& editor = *graphicView()->activeEditTextView();
        // The step is the stepper's value cut to a whole number, 1 or -1 for a single click from
        // 0.
        editor.stepBaseline(static_cast<std::int64_t>(stepper.doubleValue()));
        editor.invalidateLayout();
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::kTextViewDidChangeSelectionNotification, &editor);
    }
    // Without this a second click up would pass 2 instead of 1, and a third would be stuck at the
    // maximum. It is done even when no text is being edited.
    stepper.setDoubleValue(0);
    flushDeferredPanelSync();
}

void VLDTextAttributeView::kernAVTextAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kKernCommands);
    flushDeferredPanelSync();
}

void VLDTextAttributeView::copeeFontTextFontAction() {
    // Chosen from the typeface menu, where the focus may be any graphic or none, so the text
    // target is checked before it is used.
    if (VLDGraphic* graphic = focusGraphic(); graphic && graphic->hasTextTarget())
        graphic->textTargetInterface()->copyFontTextFontAction();
}

void VLDTextAttributeView::pasteFontTextFontAction() {
    if (VLDGraphic* graphic = focusGraphic(); graphic && graphic->hasTextTarget())
        graphic->textTargetInterface()->pasteFontTextFontAction();
}

std::optional<std::vector<VLDAttributeView::Group>> VLDTextAttributeView::buildAttributeGroupViews() {
    // Lists the controls in the same left-to-right order as the constructor. Each space bar is
    // grouped with the control it precedes, and each stepper with the control it adjusts, so keep
    // those together when adding a control.
    return std::vector<Group>{{fontButton.get(), typefaceButton.get()},
                              {fontSizeButton.get(), fontSizeStepper.get()},
                              {textStyleSpaceBar.get(), styleControl.get()},
                              {justifySpaceBar.get(), justifyControl.get()},
                              {sendSpaceBar.get(), sendControl.get()},
                              {baselineSpaceBar.get(), baselineControl.get(), baselineStepper.get()},
                              {kernSpaceBar.get(), kernControl.get()}};
}
