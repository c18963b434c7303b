/*
 * Keeps the details drawer in step with the graphic in focus and carries its text and angle edits
 * back to that graphic. A sync finds the focus graphic, chooses a tab for it and fills the
 * controls; the tab families load their own fields, while the text sub-tabs are filled largely
 * from here. Most text actions run through withFocusText, which applies the change, marks the
 * inspected range stale and syncs again, so the controls show what the text really took. Graphic
 * change notices lead to the same sync, deferred. Undo steps use the drawer as target and must be
 * removed before it lets go of its controller.
 */
#include "window/VLDGDetailsDrawer.h"

#include "canvas/TextLineMenuCommands.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MorphCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphicNotifications.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDAttributeRunFunctions.h"
#include "text/VLDEditTextView.h"
#include "text/VLDFontPopups.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsBackgroundView.h"
#include "window/VLDGDetailsConnectorTab.h"
#include "window/VLDGDetailsCurveTabs.h"
#include "window/VLDGDetailsFormatTab.h"
#include "window/VLDGDetailsImageTab.h"
#include "window/VLDGDetailsLabelTextTab.h"
#include "window/VLDGDetailsLineTab.h"
#include "window/VLDGDetailsPathEdits.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsRectTabs.h"
#include "window/VLDGDetailsShapeTabs.h"
#include "window/VLDGDetailsTabView.h"
#include "window/VLDGDetailsTextBubbleTab.h"
#include "window/VLDGDetailsTextCharTab.h"
#include "window/VLDGDetailsTextPaddingField.h"
#include "window/VLDGDetailsTextShadowTab.h"
#include "window/VLDGDetailsTextSizeTab.h"
#include "window/VLDGDetailsWallTabs.h"
#include "window/VLDMetricButtonText.h"

#include "platform/AttributedString.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/Shadow.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <typeinfo>

using platform::Range;
using platform::Ref;

namespace {

// A text angle is compared with the text's own rotation to this much, whatever the scale.
constexpr double kTextAngleChangeLimit = 0.001;

// The scale angles are read with when a graphic has no layer of its own.
const VLDScale& fallbackScale() {
    static const Ref<VLDScale> scale = platform::make<VLDScale>();
    return *scale;
}

// Two things can be absent, the layer and the layer's scale; either way the shared fallback
// serves, so callers always get a usable reference.
const VLDScale& scaleOf(const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    return scale ? *scale : fallbackScale();
}

// The view's angle entries turn its first selected graphic: a graphic being drawn is not theirs to turn.
bool turnsInView(const VLDDocumentView& view, const VLDGraphic& graphic) {
    // Compares addresses with the front of selectedGraphics, since that is the graphic the view's
    // angle commands act on. focusGraphic may answer differently: it prefers a graphic being
    // drawn.
    const auto& selected = view.selectedGraphics();
    return !selected.empty() && selected.front().get() == &graphic;
}

// How far apart two model angles are, the short way round.
double angleDistance(double a, double b) {
    // For 0.1 and 2π - 0.1 the plain difference is about 6.08, and the other way round is 0.2,
    // which is returned. Without this, an angle typed just across zero would count as a large
    // change.
    const double turn = 2 * std::numbers::pi;
    const double d = std::fmod(std::fabs(a - b), turn);
    return std::min(d, turn - d);
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// Pads to at least four hex digits: 0x41 gives "0x0041" and 0x1f600 gives "0x1f600". Eight digits,
// the prefix and the terminator need 11 of the 16 bytes.
std::string codeText(char32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04x", static_cast<unsigned>(code));
    return buffer;
}

} // namespace

// Members are built in the order the class declares them, whatever the order written here, so
// pointEdits has to be declared before the path, line, wall and curve tabs that receive
// *pointEdits.
VLDGDetailsDrawer::VLDGDetailsDrawer()
    : VLDDrawer(Kind::details), format(std::make_unique<VLDGDetailsFormatTab>(*this)),
      rectFamily(std::make_unique<VLDGDetailsRectTabs>(*this)),
      pointEdits(std::make_unique<VLDGDetailsPathEdits>(*this)),
      polylineTab(std::make_unique<VLDGDetailsPathTab>(*this, *pointEdits)),
      straightTab(std::make_unique<VLDGDetailsLineTab>(*this, *pointEdits)),
      wallFamily(std::make_unique<VLDGDetailsWallTabs>(*this, *pointEdits)),
      shapeFamily(std::make_unique<VLDGDetailsShapeTabs>(*this)),
      curveFamily(std::make_unique<VLDGDetailsCurveTabs>(*this, *pointEdits)),
      imageFamily(std::make_unique<VLDGDetailsImageTab>(*this)),
      connectorFamily(std::make_unique<VLDGDetailsConnectorTab>(*this)),
      textSize(std::make_unique<VLDGDetailsTextSizeTab>(*this)),
      textShadow(std::make_unique<VLDGDetailsTextShadowTab>(*this)),
      textBubble(std::make_unique<VLDGDetailsTextBubbleTab>(*this)),
      textChar(std::make_unique<VLDGDetailsTextCharTab>(*this)),
      labelText(std::make_unique<VLDGDetailsLabelTextTab>(*this)),
      textPadding(std::make_unique<VLDGDetailsTextPaddingField>(*this)),
      backdropView(platform::make<VLDGDetailsBackgroundView>()),
      tabOutline(platform::make<VLDGDetailsTabView>()), areaLabel(platform::make<VLDMetricButtonText>()),
      angles(platform::make<VLDAngleFormat>()) {
    // The backdrop and the area label are reference counted and hold a way back to this drawer;
    // the destructor has to clear both.
    backdropView->setGDetailsRef(this);
    areaLabel->setGDetailsRef([this] { syncGDetailsDrawer(); });
    angles->syncFormatters();
    VLDTextArea::buildBodyBorderStylePopup(*bodyStylePopup);
    buildTextFontActionMenu();
    buildLinePopups();
    buildNumericPinPopups();
    for (const std::string& name : VLDDocument::allCursorModeNames())
        cursorPopup->addItemWithTitle(name);
    activeOnly.on = true;
}

// Another owner may keep the backdrop or the label alive longer than the drawer, so their links
// back are cut here, and the backdrop leaves its superview.
VLDGDetailsDrawer::~VLDGDetailsDrawer() {
    backdropView->setGDetailsRef(nullptr);
    backdropView->removeFromSuperview();
    areaLabel->setGDetailsRef(nullptr);
}

// The display details' format comes first, so the drawer's angles read as the document's do; the
// drawer's own format serves while there are no details.
VLDAngleFormat& VLDGDetailsDrawer::angleFormat() const {
    const VLDDisplayDetails* details = displayDetails();
    return details ? details->angleFormat() : *angles;
}

void VLDGDetailsDrawer::setupDrawer(VLDDocumentWindowController* controller) {
    VLDDrawer::setupDrawer(controller);
    activeOnly.on = true;
    restoreTextSubTab();
    imageFamily->restoreImageSubTab();
    if (VLDDisplayDetails* details = displayDetails())
        details->loadDisplayDimensions();
    format->buildControls();
    // With one graphic selected its changes (undo and redo among them) are announced to the document's
    // listeners rather than to the drawer itself: the drawer listens too, so its fields follow.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Observers are matched by address, so the pointer is converted to the base class here exactly
    // as in cleanControllerTriad, which removes this observer.
    const VLDDrawer* owner = this;
    // Removed before it is added, so setting up again, perhaps for another document, leaves one
    // observer and not two.
    center.removeObserver(owner, kGraphicDidChangeNotification, nullptr);
    if (VLDDocument* document = controller ? controller->graphicDocument() : nullptr)
        center.addObserver(owner, kGraphicDidChangeNotification, document->documentObject(),
                           [this](const platform::Notification&) {
                               // Queued rather than run inside the notification; the queue comes
                               // back through performDeferredSync. A closed drawer skips the work,
                               // since opening it syncs anyway.
                               if (isOpen())
                                   enqueueDeferredPanelSync(this, kSyncGDetailsDrawer);
                           });
}

// The recorded undo closures capture this drawer, so they must leave the undo manager before the
// drawer is detached. The base class is called last because the document is still reached through
// graphicController here.
void VLDGDetailsDrawer::cleanControllerTriad() {
    stopObservingForSync();
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const VLDDrawer*>(this),
                                                                 kGraphicDidChangeNotification, nullptr);
    if (VLDDocumentWindowController* controller = graphicController())
        if (VLDDocument* document = controller->graphicDocument())
            document->undoManager()->removeAllActionsWithTarget(this);
    VLDDrawer::cleanControllerTriad();
}

void VLDGDetailsDrawer::vldOpenDrawerOnEdge(std::uint64_t edge) {
    VLDDrawer::vldOpenDrawerOnEdge(edge);
    // The base class may leave the drawer closed; then there is nothing to cover, observe or fill.
    if (!isOpen())
        return;
    // The backdrop goes over the pane's side of the drawing, so that its edge strip takes the presses
    // there.
    if (VLDDocumentWindowController* controller = graphicController(); controller && controller->window()) {
        controller->window()->contentView().addSubview(backdropView);
        backdropView->setNeedsDisplay(true);
    }
    // Observing starts before the first sync, and vldCloseDrawer ends it again.
    observeForSync();
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::vldCloseDrawer() {
    // What the drawer inspected is highlighted no more.
    if (VLDTextArea* text = focusText())
        text->clearInspectingRangeHighlight();
    // Reopening observes again: a drawer closed and opened syncs once per change.
    stopObservingForSync();
    backdropView->removeFromSuperview();
    VLDDrawer::vldCloseDrawer();
    tellFace();
}

// The selector is the one queued by the notification observer; other selectors are ignored.
void VLDGDetailsDrawer::performDeferredSync(std::string_view selector) {
    if (selector == kSyncGDetailsDrawer)
        syncGDetailsDrawer();
}

// A graphic being drawn wins over the selection, so its fields follow while it takes shape.
// Otherwise the first of the ordered selection is shown. Null means no controller, no view or
// nothing selected, and callers must check for it.
VLDGraphic* VLDGDetailsDrawer::focusGraphic() const {
    VLDDocumentWindowController* controller = graphicController();
    VLDDocumentView* view = controller ? controller->documentView() : nullptr;
    if (!view)
        return nullptr;
    if (VLDGraphic* creating = view->creatingGraphic())
        return creating;
    const auto& selected = view->orderedSelectedGraphics();
    return selected.empty() ? nullptr : selected.front().get();
}

std::string VLDGDetailsDrawer::noDetailsText() const {
    const VLDGraphic* graphic = focusGraphic();
    if (!graphic)
        return localizedAppString("No graphic selected");
    return formatWithObjects(localizedAppString("No details are shown for %@ yet"),
                             {graphic->graphicTypeNameForMenu()});
}

VLDTextArea* VLDGDetailsDrawer::focusText() const {
    return dynamic_cast<VLDTextArea*>(focusGraphic());
}

VLDRotatedRect* VLDGDetailsDrawer::focusRotatedRect() const {
    return dynamic_cast<VLDRotatedRect*>(focusGraphic());
}

// The identifier alone does not decide: apart from the empty-focus case at the start, each branch
// also needs a graphic in focus, so an identifier left from a graphic no longer selected falls
// through to kNoDetailsTab.
VLDGDetailsDrawer::DetailsTab VLDGDetailsDrawer::detailsTab() const {
    namespace tab = gdetails_tab;
    // With nothing in focus the drawer offers the format controls, but these need a document to
    // act on.
    if (tabIdentifier == tab::kNone && !focusGraphic())
        return document() ? kFormatTab : kNoDetailsTab;
    if (focusGraphic() &&
        (tabIdentifier == tab::kOval || tabIdentifier == tab::kDiamond || tabIdentifier == tab::kSquare ||
         tabIdentifier == tab::kRoundRect || tabIdentifier == tab::kRadiusRectangle ||
         tabIdentifier == tab::kBoundedShape || tabIdentifier == tab::kBrace))
        return kRectFamilyTab;
    if (focusGraphic() && tabIdentifier == VLDGDetailsPathTab::identifierOf(VLDGDetailsPathTab::PathTab::path))
        return kPathTab;
    if (focusGraphic() && tabIdentifier == VLDGDetailsPathTab::identifierOf(VLDGDetailsPathTab::PathTab::line))
        return kLineTab;
    if (focusGraphic() && (tabIdentifier == tab::kWall || tabIdentifier == tab::kWindow ||
                           tabIdentifier == tab::kBayWindow || tabIdentifier == tab::kDoor))
        return kWallTab;
    if (focusGraphic() && VLDGDetailsCurveTabs::ownsTab(tabIdentifier))
        return kCurveTab;
    if (focusGraphic() && shapeFamily->tabFor(tabIdentifier))
        return kShapeTab;
    if (focusGraphic() && (tabIdentifier == tab::kImage || tabIdentifier == tab::kGIF))
        return kImageTab;
    if (focusGraphic() && tabIdentifier == tab::kConnector)
        return kConnectorTab;
    // The two text branches ask for the class as well as the identifier, because their loaders
    // work on a label or a text area and not on just any graphic.
    if (tabIdentifier == tab::kLabelText && focusGraphicWithClass<VLDLabelText>())
        return kLabelTextTab;
    if (tabIdentifier == tab::kText && focusText())
        return kTextTab;
    if (tabIdentifier == tab::kRect && focusGraphic())
        return kRectTab;
    return kNoDetailsTab;
}

// The formatters are synced on each call, so a change of angle settings shows in the next text.
std::string VLDGDetailsDrawer::angleText(const platform::TextField& field) const {
    VLDAngleFormat& format = angleFormat();
    format.syncFormatters();
    return format.angleFormatter().stringFromNumber(field.doubleValue());
}

// Gives the typed value as a model angle in radians. An entry without a digit, such as an empty
// one or "abc", gives nothing instead of being read as 0, and a result that is infinite or not a
// number is refused too. The graphic is needed because its layer's scale takes part in the
// conversion.
std::optional<double> VLDGDetailsDrawer::typedAngle(std::string_view entry, const VLDGraphic& graphic) const {
    if (!entryHasDigit(entry))
        return std::nullopt;
    const double value = evaluateArithmeticEntry(entry);
    if (!std::isfinite(value))
        return std::nullopt;
    return angleFormat().angleWithValue(value, scaleOf(graphic));
}

// The reverse of typedAngle, with the same format and scale, so that what is shown can be typed
// back.
void VLDGDetailsDrawer::showAngle(platform::TextField& field, double radians,
                                  const VLDGraphic& graphic) const {
    field.setDoubleValue(angleFormat().valueWithAngle(radians, scaleOf(graphic)));
}

// Decides whether the inspected range may be kept between syncs. Clearing the flag lets
// loadDetailsWithText go past its early return and read the range again; leaving it set saves that
// work when only something else has changed.
void VLDGDetailsDrawer::loadTextDetails() {
    VLDTextArea* text = focusText();
    if (text) {
        // Another text, the same one starting or ending in-place editing, or new contents (a menu command
        // replaces them whole) are read afresh: what was inspected before no longer holds.
        if (text != loadedText || text->isBeingEdited() != loadedWhileEditing ||
            text->vldContents().get() != loadedContents)
            text->setRangeInspected(false);
        loadedWhileEditing = text->isBeingEdited();
        loadDetailsWithText(*text, subTab);
        // Kept only to be compared by address at the next load. It is taken after loading, so it
        // names the contents the controls now show.
        loadedContents = text->vldContents().get();
    }
    // Recorded also when it is null: deselecting a text and picking it again then counts as
    // another text and is read afresh.
    loadedText = text;
}

// An index outside the size to character range, or the one already showing, is ignored, so neither
// records nor syncs anything.
void VLDGDetailsDrawer::selectTextSubTab(std::int32_t index) {
    if (index < kSizeTextTab || index > kCharTextTab || index == subTab)
        return;
    subTab = index;
    recordTextSubTab();
    // Another sub-tab shows another kind of range: it is read afresh.
    if (VLDTextArea* text = focusText())
        text->setRangeInspected(false);
    syncGDetailsDrawer();
}

Ref<const platform::Shadow> VLDGDetailsDrawer::defaultTextShadow() {
    // The offset is 4 long at 316 degrees, which comes to about (2.88, -2.78).
    const double angle = 316 * std::numbers::pi / 180;
    return platform::Shadow::shadow(
        {4 * std::cos(angle), 4 * std::sin(angle)}, 2.41,
        platform::Color::calibratedRGB(87.0 / 255, 90.0 / 255, 164.0 / 255, 2.0 / 3));
}

// ---- Loading

void VLDGDetailsDrawer::loadDetailsWithText(VLDTextArea& text, std::int32_t index) {
    // Works in two parts. The bubble, and the size fields on their sub-tab, load on each call;
    // what follows is skipped while the range counts as inspected. After a font load sets that
    // flag, later syncs stop there until withFocusText, a change of sub-tab or loadTextDetails
    // clears it.
    textBubble->loadTxtBubbleWithText(text);
    if (index == kSizeTextTab)
        loadSizeDetailsWithText(text);
    if (text.rangeInspected())
        return;
    // The old highlight goes before a new one is set below; the size and style sub-tabs set none.
    text.clearInspectingRangeHighlight();
    switch (index) {
    case kSizeTextTab:
        text.loadTextExpand(*expandField, *expandSlider);
        text.loadTextOblique(*obliqueField, *obliqueSlider);
        break;
    case kStyleTextTab:
        // The wells keep their link to the colour panel while their own sub-tab shows.
        loadStyleDetailsText(text);
        return;
    case kFontTextTab: {
        const VLDDocumentWindowController* controller = graphicController();
        const VLDDocumentView* view = controller ? controller->documentView() : nullptr;
        // Only the editor working on this very text matters; an editor open on another graphic
        // gives null and does not hold up the load.
        const auto* editor = view && view->editingGraphic() == &text
                                 ? dynamic_cast<const VLDEditTextView*>(view->editTextView())
                                 : nullptr;
        // While typing holds updates off, the font controls keep their last values. The range flag
        // is not set either, so a later sync loads them.
        if (editor && editor->holdOffUpdatesWhileTyping())
            return;
        Range range;
        // Without attributes a null pointer goes on, and loadTextFontDetails then switches its
        // controls off.
        const std::optional<platform::TextAttributes> attributes = text.inspectingRange(&range);
        loadTextFontDetails(text, attributes ? &*attributes : nullptr, range);
        text.highlightInspectingRange(range, false);
        break;
    }
    default:
        text.highlightInspectingRange(loadTextCharDetails(text), true);
        break;
    }
    // Reached from the sub-tabs other than style, so a colour picked later in the colour panel
    // does not reach wells that are out of sight.
    deactivateTextColorWells();
}

void VLDGDetailsDrawer::deactivateTextColorWells() {
    bodyWell.on = borderWell.on = false;
    textShadow->deactivateTextColorWells();
}

void VLDGDetailsDrawer::deactivateLabelTextColorWells() {
    textShadow->deactivateLabelTextColorWells();
}

void VLDGDetailsDrawer::loadSizeDetailsWithText(VLDTextArea& text) {
    textSize->loadSizeDetailsWithText(text, lockColor());
    showAngle(*textAngleField, text.rotateRadiansText(), text);
}

void VLDGDetailsDrawer::loadTextFontDetails(VLDTextArea& text, const platform::TextAttributes* attributes,
                                            Range range) {
    // With no run to describe, the controls are disabled and the counts read "0". The flag set
    // further down stays clear, so the next sync tries again.
    if (!attributes) {
        kern.enabled = false;
        rangeStepper.enabled = false;
        sizeStepper.enabled = false;
        numberCharacters = rangeStart = rangeEnd = "0";
        return;
    }
    const double size = VLDTextArea::pointSizeWithAttributeDictionary(attributes);
    buildTextFontFamilyMenu(*familyPopup, *sizePopup, *actionPopup, *attributes);
    sizeStepper.enabled = true;
    // A label's run is kerned only when it holds more than one character.
    kern.enabled = range.length > (dynamic_cast<const VLDLabelText*>(&text) ? 1u : 0u);
    kern.value = VLDTextArea::kernValueWithAttributeDictionary(attributes);
    const std::size_t ranges = text.nRangesVLDText();
    numberCharacters = number(static_cast<std::int64_t>(range.length));
    totalRanges = "(" + number(static_cast<std::int64_t>(ranges)) + ")";
    rangeStart = number(static_cast<std::int64_t>(range.location));
    rangeEnd = number(static_cast<std::int64_t>(range.location + range.length));
    // The stepper counts from 1 and may overshoot, which is what makes it wrap: with 3 ranges the
    // maximum is 5, and stepping up from 3 sends 4, which textRangeStepperAction turns into the
    // first range.
    rangeStepperMaximum = static_cast<double>(ranges + 2);
    rangeStepper.enabled = ranges > 1;
    rangeStepper.value = static_cast<double>(text.inspectingRangeIndex() + 1);
    // The stepper works in whole points: a size of 12.5 shows as 12, so one point up asks for 13,
    // within the maximum of 13.5.
    sizeStepper.value = std::trunc(size);
    sizeStepperMaximum = size + 1;
    // Marks the range as read, so that syncs caused by unrelated changes do not rebuild the font
    // menus and counts.
    text.setRangeInspected(true);
    textPadding->loadPaddingWithText(text);
}

void VLDGDetailsDrawer::loadStyleDetailsText(VLDTextArea& text) {
    const Ref<const platform::AttributedString> contents = text.vldContents();
    // Missing contents and contents of no length are treated alike: stroke width and the body and
    // border wells stay off.
    const bool empty = !contents || contents->length() == 0;
    strokeWidth.enabled = false;
    borderWell.enabled = false;
    bodyWell.enabled = !empty;
    shadowBox.enabled = true;
    if (!empty) {
        // This call has to come first: it selects the style in the popup, and the selected title
        // is what the wells' states are decided from below. A plain style has no stroke width to
        // edit.
        const bool plain =
            text.setBodyBorderStylePopup(*bodyStylePopup, *strokeWidthField, *strokeWidthSlider);
        strokeWidth.enabled = !plain;
        const std::string style = bodyStylePopup->titleOfSelectedItem();
        const std::vector<std::string> titles = VLDTextArea::bodyBorderStyleTitles();
        // "Outline" draws no body, "Normal" no border.
        borderWell.enabled = style != titles[0];
        bodyWell.enabled = style != titles[1];
        bodyColor = text.textBodyColor();
        borderColor = text.textBorderColor();
    }
    underlineColor = text.textUnderlineColor();
    strikeColor = text.textStrikeColor();
    // An attribute the text does not carry reads as the "none" style, so the popups show their off
    // item.
    const auto lineWord = [&text](std::string_view key) {
        const std::optional<platform::AttributeValue> word = text.analyzeAttribute(key);
        return word ? word->integer() : platform::kUnderlineStyleNone;
    };
    setUnderlinePopup(*underlinePopup, lineWord(platform::kUnderlineStyleAttributeName));
    setUnderlinePopup(*strikePopup, lineWord(platform::kStrikethroughStyleAttributeName));
    VLDTextShadowControls& shown = textShadow->shownControls();
    if (empty) {
        textShadow->disableForEmptyText();
    } else {
        // The shadow tab loads its controls first; the body, border and line states worked out
        // above are then copied over them, so both sets of wells agree.
        textShadow->loadTextShadowWithTextArea(text);
        shown.border.enabled = borderWell.enabled;
    }
    shown.body.enabled = bodyWell.enabled;
    shown.body.color = bodyColor;
    shown.border.color = borderColor;
    shown.underline.color = underlineColor;
    shown.strike.color = strikeColor;
    textShadow->describeWells(shown);
    // Copied back last, so the drawer's box takes the state that loading, or disabling for empty
    // text, left in the shadow tab and not the enabled state set at the start.
    shadowBox = shown.checkBox;
}

// Returns the range to highlight, one character long, or an empty range at 0 when there is no
// text.
Range VLDGDetailsDrawer::loadTextCharDetails(VLDTextArea& text) {
    const Ref<const platform::AttributedString> contents = text.vldContents();
    if (!contents || contents->length() == 0) {
        charIndex.enabled = false;
        charCode.enabled = false;
        charCode.text.clear();
        textChar->disableForEmptyText();
        return platform::makeRange(0, 0);
    }
    const std::size_t length = contents->length();
    std::size_t index = text.inspectingCharIndex();
    // No character has been inspected yet, so the first one is shown.
    if (index == platform::kNotFound)
        index = 0;
    // The text may have become shorter since the index was stored: index 9 in a text of 5 becomes
    // 4 and shows as 5. The length is at least 1 here, so subtracting cannot wrap round.
    index = std::min(index, length - 1);
    charIndex.enabled = true;
    charCode.enabled = true;
    charIndex.value = static_cast<double>(index + 1);
    // Leaves room beyond the last character, so a step past the end reaches textCharIndexAction
    // and wraps there.
    charStepperMaximum = static_cast<double>(length + 2);
    charCode.text = codeText(VLDGDetailsTextCharTab::characterAt(contents->string(), index));
    textChar->loadWithCharacter(text, index);
    return platform::makeRange(index, 1);
}

// ---- The font action popup

void VLDGDetailsDrawer::buildTextFontActionMenu() {
    // The item helper gives each entry its tag and, if it has one, an action. The actions look the
    // text up when chosen, not now, so the menu can be built once, before there is a text.
    platform::Menu& menu = actionPopup->menu();
    const auto item = [this](std::string_view title, std::int64_t tag,
                             std::function<void(VLDTextArea&)> action) {
        auto made = platform::make<platform::MenuItem>(localizedAppString(title));
        made->setTag(tag);
        // Items without an action, the summary title and the kerning parent, are left bare;
        // performFontActionItem tests for that before performing.
        if (action)
            made->setAction([this, action](platform::MenuItem&) { withFocusText(action); });
        return made;
    };
    menu.addItem(item("Regular", kStyleSummaryItemTag, nullptr));
    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(item("Bold", kStyleBoldItemTag, [](VLDTextArea& t) { t.boldTextFontAction(); }));
    menu.addItem(item("Italic", kStyleItalicItemTag, [](VLDTextArea& t) { t.italicTextFontAction(); }));
    menu.addItem(
        item("Underline", kStyleUnderlineItemTag, [](VLDTextArea& t) { t.underlineTextFontAction(); }));
    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(item("Bigger", kStyleBiggerItemTag, [](VLDTextArea& t) { t.biggerTextFontAction(); }));
    menu.addItem(item("Smaller", kStyleSmallerItemTag, [](VLDTextArea& t) { t.smallerTextFontAction(); }));
    menu.addItem(platform::MenuItem::separatorItem());
    // The kerning entry only carries a submenu; performFontActionItem reaches its entries through
    // the second index.
    const Ref<platform::MenuItem> kerning = item("Default Kerning", kKernStateItemTag, nullptr);
    const auto kernMenu = platform::make<platform::Menu>();
    kernMenu->addItem(
        item("Default", kKernDefaultItemTag, [](VLDTextArea& t) { t.kernDefaultTextFontAction(); }));
    kernMenu->addItem(
        item("Tighten", kKernTightenItemTag, [](VLDTextArea& t) { t.tightenTextFontAction(); }));
    kernMenu->addItem(item("Loosen", kKernLoosenItemTag, [](VLDTextArea& t) { t.loosenTextFontAction(); }));
    kernMenu->addItem(item("None", kKernOffItemTag, [](VLDTextArea& t) { t.kernOffTextFontAction(); }));
    kerning->setSubmenu(kernMenu);
    menu.addItem(kerning);
    menu.addItem(platform::MenuItem::separatorItem());
    menu.addItem(item("Copy Font", 0, [](VLDTextArea& t) { t.copyFontTextFontAction(); }));
    menu.addItem(item("Paste Font", 0, [](VLDTextArea& t) { t.pasteFontTextFontAction(); }));
    actionPopup->selectItemAtIndex(0);
}

// ---- The underline and strikethrough popups

void VLDGDetailsDrawer::buildLinePopups() {
    // Fills both popups in one pass from the Text menu's command tables, so their rows and tags
    // stay the same as the menu's.
    for (const bool strike : {false, true}) {
        platform::PopUpButton& popup = strike ? *strikePopup : *underlinePopup;
        const std::span<const TextLineMenuCommand> rows =
            strike ? std::span(kStrikeMenuCommands) : std::span(kUnderlineMenuCommands);
        popup.removeAllItems();
        // Automatic enabling is turned off so that the menu does not decide the items' states by
        // itself.
        popup.menu().setAutoenablesItems(false);
        for (const TextLineMenuCommand& row : rows) {
            // The first row of each table is the off command. It is recognised by address and gets
            // a title that names the popup, since it is what a closed popup shows when no line is
            // set.
            const bool off = &row == &rows.front();
            auto item = platform::make<platform::MenuItem>(
                localizedAppString(off ? (strike ? "Strike (off)" : "Underline (off)") : row.title));
            item->setTag(row.tag);
            // The items are the Text menu's: they act on the drawing view's selection.
            item->setAction([this, strike, &row](platform::MenuItem&) {
                // The view is looked up when the item is chosen, as the controller may have
                // changed by then. The captured row is an element of the command table, which
                // outlives the popup.
                VLDDocumentWindowController* controller = graphicController();
                if (VLDDocumentView* view = controller ? controller->documentView() : nullptr)
                    TextStyleCommands(*view).styleLine(row, strike);
                syncGDetailsDrawer();
            });
            popup.menu().addItem(std::move(item));
        }
        popup.selectItemAtIndex(0);
    }
}

// Applies the item as a click would: a missing or disabled item, or one without an action, does
// nothing.
void VLDGDetailsDrawer::performLinePopupItem(bool strike, std::size_t index) {
    platform::MenuItem* item = (strike ? strikePopup : underlinePopup)->itemAtIndex(index);
    if (item && item->isEnabled() && item->action())
        item->performAction();
}

void VLDGDetailsDrawer::performFontActionItem(std::size_t index, std::size_t submenuIndex) {
    platform::MenuItem* item = actionPopup->itemAtIndex(index);
    // submenuIndex counts only when the chosen item has a submenu; for a plain item it is ignored.
    if (item && item->submenu())
        item = item->submenu()->itemAtIndex(submenuIndex);
    if (item && item->isEnabled() && item->action())
        item->performAction();
}

// ---- Actions

void VLDGDetailsDrawer::withFocusText(const std::function<void(VLDTextArea&)>& action) {
    // The common path for text edits. Passing an empty action is useful too: it changes nothing
    // but makes the controls show the text's values again, which replaces a rejected entry.
    VLDTextArea* text = focusText();
    if (!text)
        return;
    // Held until the end, because the action could release the last other reference and the text
    // is still used after it.
    const Ref<VLDTextArea> kept = Ref<VLDTextArea>::retaining(text);
    action(*text);
    // Cleared before the sync; otherwise loadDetailsWithText would stop at its early return and
    // keep showing the values from before the change.
    text->setRangeInspected(false);
    syncGDetailsDrawer();
}

// Names the step the undo manager is gathering, so callers use it along with the change it
// describes. Without a document it does nothing.
void VLDGDetailsDrawer::nameUndo(std::string_view name) const {
    const VLDDocumentWindowController* controller = graphicController();
    if (VLDDocument* document = controller ? controller->graphicDocument() : nullptr)
        document->undoManager()->setActionName(localizedAppString(name));
}

// The drawer is the target, which is how cleanControllerTriad finds these steps and removes them.
void VLDGDetailsDrawer::registerUndo(std::function<void()> undo) const {
    const VLDDocumentWindowController* controller = graphicController();
    if (VLDDocument* document = controller ? controller->graphicDocument() : nullptr)
        document->undoManager()->registerUndo(this, std::move(undo));
}

void VLDGDetailsDrawer::tellFace() const {
    if (faceChanged)
        faceChanged();
}

// ---- Angle fields

void VLDGDetailsDrawer::textAngleTextFieldAction(std::string_view entry) {
    // The rotation is done by the view's command, which turns the first selected graphic. If the
    // focus is some other graphic, the entry is dropped, or the command would turn the wrong one.
    VLDTextArea* text = focusText();
    VLDDocumentView* view = graphicController() ? graphicController()->documentView() : nullptr;
    if (!text || !view || !turnsInView(*view, *text))
        return;
    const std::optional<double> angle = typedAngle(entry, *text);
    // Compared the short way round, so retyping the angle shown, or the same angle plus a full
    // turn, does not rotate the text.
    if (angle && angleDistance(*angle, text->rotateRadiansText()) > kTextAngleChangeLimit)
        MorphCommands(*view).rotateTextAreaToRadians(*angle);
    // Also after nothing changed, so that the field shows the text's angle again.
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::rotRectAngleTextFieldAction(std::string_view entry) {
    // Follows the same steps as the text angle, but the smallest change that counts comes from the
    // scale of the rectangle's layer, not from a fixed limit.
    VLDRotatedRect* rect = focusRotatedRect();
    VLDDocumentView* view = graphicController() ? graphicController()->documentView() : nullptr;
    if (!rect || !view || !turnsInView(*view, *rect))
        return;
    const std::optional<double> angle = typedAngle(entry, *rect);
    if (angle && angleDistance(*angle, rect->rotationRadians()) > scaleOf(*rect).inputChangeLimitRadians())
        MorphCommands(*view).rotRectAngleTextFieldAction(*angle);
    // Runs after a refused entry as well, so the field returns to the rectangle's angle.
    syncGDetailsDrawer();
}

void VLDGDetailsDrawer::textExpandAction(double value) {
    withFocusText([value](VLDTextArea& t) { t.textExpandWithUndoAction(value); });
}

void VLDGDetailsDrawer::textObliqueAction(double value) {
    withFocusText([value](VLDTextArea& t) { t.textObliqueWithUndoAction(value); });
}

void VLDGDetailsDrawer::textFontFamilyPopupAction(const std::string& family) {
    // Works on one of three things: the insertion point, the selected characters, or, outside
    // editing, the inspected range. Capturing the name by reference is fine because withFocusText
    // runs the closure before it returns.
    withFocusText([this, &family](VLDTextArea& t) {
        const Range selection = t.recordEditingSelectRange();
        // At a caret only what is typed next changes.
        if (selection.location != platform::kNotFound && selection.length == 0) {
            t.setSelectionFontFamily(family);
            return;
        }
        Range range = selection;
        // The text is not being edited, so the range the drawer inspects takes the selection's
        // place; without one there is nothing to change.
        if (selection.location == platform::kNotFound) {
            if (!t.inspectingRange(&range))
                return;
        }
        const Ref<const platform::AttributedString> contents = t.vldContents();
        // An empty range, or one reaching past the end of the contents, is refused before the
        // contents are touched.
        if (!contents || range.length == 0 || platform::maxRange(range) > contents->length())
            return;
        if (GraphicView* view = t.graphicView())
            view->invalidateGraphic(t);
        // The family is applied to a copy, which leaves the original for comparing and means the
        // text takes the new contents in one step.
        const Ref<platform::MutableAttributedString> edited = contents->mutableCopy();
        applyFontFamilyInRange(family, range.location, range.length, edited.get());
        // A family the system lacks changes no run: nothing to record.
        if (edited->isEqualToAttributedString(*contents))
            return;
        t.setTextContents(edited->attributedSubstringFromRange(platform::makeRange(0, edited->length())));
        // Gives back the selection recorded at the start, not the range that was changed; the two
        // differ when the text is not being edited.
        t.restoreEditingSelectRange(selection);
        t.didChange();
        nameUndo("Change Text Font");
    });
}

void VLDGDetailsDrawer::textPointSizeStepperAction(std::int64_t size) {
    VLDTextArea* text = focusText();
    if (!text)
        return;
    // The run takes the chosen size itself: growing by the difference from the whole size would leave a
    // fractional size off by its fraction.
    const double current = text->inspectingFontPointSize();
    // Nothing to change: the controls show the text's value again in place of what was typed.
    if (static_cast<double>(size) == current || size < 1) {
        // The empty action only refreshes the controls. Sizes below 1 end here as well.
        withFocusText([](VLDTextArea&) {});
        return;
    }
    // The text records the step: it keeps its contents from before the change.
    withFocusText([size, current](VLDTextArea& t) {
        if (GraphicView* view = t.graphicView())
            view->invalidateGraphic(t);
        // The text takes a difference, not a size: going from 12.5 to 13 passes 0.5, and from 12.5
        // to 12 passes -0.5.
        t.changeInspectingTextSize(static_cast<double>(size) - current);
        t.didChange();
    });
    // The direction is judged from the size read before the change, since the text has its new
    // size by now.
    nameUndo(static_cast<double>(size) < current ? "Smaller Text Size" : "Larger Text Size");
}

// Reads the leading whole number, so "12 pt" gives 12 and "12.5" gives 12 as well. A title that
// does not start with a number leaves end at the beginning and is ignored.
void VLDGDetailsDrawer::textPointSizePopupAction(const std::string& title) {
    char* end = nullptr;
    const long size = std::strtol(title.c_str(), &end, 10);
    if (end == title.c_str())
        return;
    textPointSizeStepperAction(size);
}

void VLDGDetailsDrawer::textKernAction(double value) {
    withFocusText([value](VLDTextArea& t) {
        // The inspected range is asked for when the action runs; if there is none, no kerning
        // changes and only the controls are refreshed.
        Range range;
        if (t.inspectingRange(&range))
            t.changeWithUndoKernToValue(value, range);
    });
}

void VLDGDetailsDrawer::textRangeStepperAction(std::int64_t value) {
    VLDTextArea* text = focusText();
    if (!text)
        return;
    // value counts from 1 and wraps at both ends: with 3 ranges, 4 goes to index 0 and 0 goes to
    // index 2. A text without ranges returns before the wrapping, which would otherwise give index
    // -1.
    const auto ranges = static_cast<std::int64_t>(text->nRangesVLDText());
    if (ranges == 0)
        return;
    std::int64_t index = value - 1;
    if (value > ranges)
        index = 0;
    else if (value <= 0)
        index = ranges - 1;
    const std::int64_t old = text->inspectingRangeIndex();
    // Also reached when wrapping leads back to the same range, as with a single range; no undo
    // step is recorded then, but the stepper is set back.
    if (index == old) {
        withFocusText([](VLDTextArea&) {});
        return;
    }
    // Stored counting from 1, as this action expects. Undoing calls the action again, which
    // records the way back and so gives redo.
    registerUndo([this, old] { textRangeStepperAction(old + 1); });
    nameUndo("Change Text Inspecting Range");
    withFocusText([index](VLDTextArea& t) {
        if (GraphicView* view = t.graphicView())
            view->invalidateGraphic(t);
        t.setInspectingRangeIndex(index);
        t.didChange();
    });
}

void VLDGDetailsDrawer::textBodyBorderStyleAction(const std::string& title) {
    withFocusText([&title](VLDTextArea& t) { t.textBodyBorderStyleAction(title); });
}

void VLDGDetailsDrawer::textStrokeWidthAction(double width) {
    // The field shows the width's size; "Stroke" stores it negative.
    const bool stroke = bodyStylePopup->titleOfSelectedItem() == VLDTextArea::bodyBorderStyleTitles()[2];
    const double value = stroke ? -std::fabs(width) : std::fabs(width);
    withFocusText([value](VLDTextArea& t) { t.textStrokeWidthAction(value); });
}

void VLDGDetailsDrawer::textBodyColorAction(const Ref<const platform::Color>& color) {
    withFocusText([&color](VLDTextArea& t) { t.changeTextColorWithUndo(color); });
}

void VLDGDetailsDrawer::textBorderColorAction(const Ref<const platform::Color>& color) {
    withFocusText([&color](VLDTextArea& t) { t.textBorderColorAction(color); });
}

void VLDGDetailsDrawer::textUnderlineColorAction(const Ref<const platform::Color>& color) {
    withFocusText([&color](VLDTextArea& t) { t.changeUnderlineColorWithUndo(color); });
}

void VLDGDetailsDrawer::textStrikeColorAction(const Ref<const platform::Color>& color) {
    withFocusText([&color](VLDTextArea& t) { t.changeStrikeThruColorWithUndo(color); });
}

void VLDGDetailsDrawer::textShadowCheckBoxAction() {
    textShadow->textShadowCheckBoxAction();
}

// Takes a position counted from 1. A stepper wraps round at the ends, while a typed number stops
// at the nearest one.
void VLDGDetailsDrawer::textCharIndexAction(std::int64_t value, bool fromStepper) {
    VLDTextArea* text = focusText();
    const Ref<const platform::AttributedString> contents = text ? text->vldContents() : nullptr;
    if (!contents || contents->length() == 0)
        return;
    // The bounds come from the text and need not start at 0, so first and last are taken from the
    // range and not from the length.
    const Range allowed = text->charAllowedRange();
    if (allowed.length == 0)
        return;
    const auto first = static_cast<std::int64_t>(allowed.location);
    const auto last = static_cast<std::int64_t>(platform::maxRange(allowed)) - 1;
    std::int64_t index = value - 1;
    // With characters 0 to 4 allowed, 6 gives index 5, which a stepper turns into 0 and typing
    // into 4; 0 gives index -1, which becomes 4 for a stepper and 0 when typed.
    if (index > last)
        index = fromStepper ? first : last;
    else if (index < first)
        index = fromStepper ? last : first;
    std::size_t old = text->inspectingCharIndex();
    // The same default as in loadTextCharDetails, so the index compared here is the one on show.
    if (old == platform::kNotFound)
        old = 0;
    if (static_cast<std::size_t>(index) == old) {
        withFocusText([](VLDTextArea&) {});
        return;
    }
    // Undo passes false for fromStepper: if the text is shorter by then, the old position stops at
    // the end and does not jump to the start.
    registerUndo([this, old] { textCharIndexAction(static_cast<std::int64_t>(old) + 1, false); });
    nameUndo("Change Character Inspecting Range");
    withFocusText([index](VLDTextArea& t) {
        if (GraphicView* view = t.graphicView())
            view->invalidateGraphic(t);
        t.updateInspectingCharIndex(static_cast<std::size_t>(index));
        t.didChange();
    });
}

void VLDGDetailsDrawer::textCharUnicodeTexAction(const std::string& code) {
    VLDTextArea* text = focusText();
    if (!text)
        return;
    // A code that is no character is refused aloud, and the field shows the character again.
    if (!VLDTextArea::validUnicodeString(code)) {
        platform::Sound::beep();
        withFocusText([](VLDTextArea&) {});
        return;
    }
    withFocusText([&code](VLDTextArea& t) {
        Range range;
        // Asked for inside the action, so range and attributes describe the text as it is when the
        // change is made.
        const std::optional<platform::TextAttributes> attributes = t.inspectingCharRange(&range);
        if (!attributes)
            return;
        // A range with a character in it has that character replaced; an empty range marks a
        // place, and the new character is inserted there with the attributes found.
        if (range.length > 0)
            t.changeCharacterWithIndex(range.location, std::string_view(code), &*attributes);
        else
            t.insertCharacterWithIndex(range.location, std::string_view(code), *attributes);
    });
}
