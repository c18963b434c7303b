// The path view's menus: stroke, arrows, line weight and convert, and the shared panels they act through.

#include "panels/VLDBezierAttributeView.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/ConvertMenuCommands.h"
#include "canvas/MainMenuItems.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "geometry/VLDBezPolar.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDAttributeMenuImages.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDStylePanel.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/PathAnnotation.h"
#include "shapes/VLDBezier.h"

#include "platform/Menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

using platform::MenuItem;
using platform::Ref;

namespace {

// Two widths this close in points are the same menu weight.
constexpr double kLineWeightMatch = 0.003;
// The plain arrow form, without the start, end or along shapes, for the menu pictures.
constexpr std::int32_t kPlainArrowPosition = 4432;
// The convert submenu's item that closes an open path; the main menu may not offer it.
constexpr std::int64_t kConvertToClosedItemTag = 612080;

void addSeparator(platform::Menu& menu) {
    menu.addItem(MenuItem::separatorItem());
}

// The number a menu title shows; nothing for a title that is no number.
std::optional<double> menuTitleNumber(const std::string& title) {
    double value = 0;
    const char* end = title.data() + title.size();
    const auto [stop, error] = std::from_chars(title.data(), end, value);
    // The whole title has to parse: "0.5" gives 0.5, while "1/2" stops at the slash and an empty
    // title fails at once, so both give nothing. from_chars ignores the locale, so the decimal
    // mark is a point whatever the user's language, and it also reads "inf" and "nan", which the
    // finite test turns away.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The units the line weight titles are written in. Null while the style panel has no scale or the
// scale has no units; loadLineWeightAttrBar then works with index 0.
const VLDUnits* styleUnits() {
    const Ref<VLDFineScale>& scale = VLDStylePanel::sharedPanelController().fineScale();
    return scale ? scale->unitsFineScale().get() : nullptr;
}

} // namespace

// ---- Panels

void VLDBezierAttributeView::prepStylePanel(VLDStylePanel& panel) const {
    // A showing panel follows the selection already.
    if (panel.windowShows())
        return;
    // The cast gives null both when there is no focus graphic and when it is not a VLDBezier; the
    // panel then keeps the target it had.
    if (const VLDGraphic* graphic = dynamic_cast<const VLDBezier*>(unwrappedFocusGraphic()))
        panel.setPanelTarget(graphic->graphicStyle());
}

// A hidden panel gets the focus graphic's pattern first, so that a dash command starts from this
// graphic and not from whatever the panel held last.
void VLDBezierAttributeView::prepDashesPanel(VLDDashesPanel& panel) const {
    if (panel.windowShows())
        return;
    if (const VLDGraphic* graphic = dynamic_cast<const VLDBezier*>(unwrappedFocusGraphic()))
        panel.setPanelTarget(graphic->dashPattern());
}

void VLDBezierAttributeView::prepArrowPanel(VLDArrowPanel& panel) const {
    if (panel.windowShows())
        return;
    if (const VLDGraphic* graphic = dynamic_cast<const VLDBezier*>(unwrappedFocusGraphic()))
        panel.setPanelTarget(graphic->arrow());
}

// ---- Stroke

void VLDBezierAttributeView::buildStrokeActionMenu() {
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    longestDash = 0;
    // This pass has to finish before the items are made, since each pattern's picture is drawn
    // with the longest length of them all.
    for (const Ref<const VLDDashPattern>& pattern : named)
        longestDash = std::max(longestDash, pattern->totalDashLength());
    platform::Menu& menu = strokeButton->menu();
    menu.removeAllItems();
    // With automatic enabling off, an item stays enabled or disabled as the code sets it.
    menu.setAutoenablesItems(false);
    const auto add = [this, &menu](const std::string& title, std::int64_t tag, Ref<platform::Image> image,
                                   std::function<void(MenuItem&)> action) {
        Ref<MenuItem> item = strokeButton->itemWithAction(title, tag, std::move(action));
        item->setImage(std::move(image));
        menu.addItem(item);
    };
    add(localizedAppString("None"), kNoStrokeTag, noStrokeMenuImage(),
        [this](MenuItem&) { noneStrokeAction(); });
    add(localizedAppString("Solid"), kSolidStrokeTag, solidLineMenuImage(),
        [this](MenuItem&) { solidStrokeAction(); });
    add(localizedAppString("Dash"), kDashStrokeTag, dottedLineMenuImage(),
        [this](MenuItem&) { dashStrokeAction(); });
    addSeparator(menu);
    for (std::size_t i = 0; i < named.size(); ++i) {
        // A pattern without a name counts as having an empty one. If the translation comes back
        // empty, the stored name is shown instead.
        const std::string stored = named[i]->nameDash().value_or(std::string());
        const std::string shown = localizedAppString(stored);
        // The tag holds the pattern's position: the third pattern, index 2, gets
        // kFirstNamedDashTag + 2. namedDashStrokeAction and loadStrokeStyle both depend on this
        // numbering.
        add(shown.empty() ? stored : shown, kFirstNamedDashTag + static_cast<std::int64_t>(i),
            dashPatternMenuImage(*named[i], longestDash),
            [this](MenuItem& chosen) { namedDashStrokeAction(chosen); });
    }
    addSeparator(menu);
    const bool showing = (VLDDashesPanel::formController().windowShows());
    add(localizedAppString(showing ? "Close Dashes" : "Show More..."), 0, nullptr,
        [this](MenuItem& chosen) { showMoreStrokeAction(chosen); });
}

void VLDBezierAttributeView::noneStrokeAction() {
    VLDStylePanel::sharedPanelController().setLine(false);
    flushDeferredPanelSync();
}

// Both panels take over the focus graphic's values before either command runs. The line is
// switched on along with the dash change, because loadStrokeStyle reads a style that draws no line
// as None, whatever its dash pattern is.
void VLDBezierAttributeView::solidStrokeAction() {
    VLDStylePanel& style = VLDStylePanel::sharedPanelController();
    VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
    prepStylePanel(style);
    prepDashesPanel(dashes);
    style.setLine(true);
    dashes.turnOffDashAction();
    flushDeferredPanelSync();
}

// Names no pattern, so which dashes appear is left to the dashes panel; the named items go through
// namedDashStrokeAction instead.
void VLDBezierAttributeView::dashStrokeAction() {
    VLDStylePanel& style = VLDStylePanel::sharedPanelController();
    VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
    prepStylePanel(style);
    prepDashesPanel(dashes);
    style.setLine(true);
    dashes.turnOnDashAction();
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::namedDashStrokeAction(const MenuItem& item) {
    VLDStylePanel& style = VLDStylePanel::sharedPanelController();
    VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
    prepStylePanel(style);
    prepDashesPanel(dashes);
    style.setLine(true);
    // The item's tag finds its pattern, so a translated title still names the stored one.
    const std::vector<std::string>& names = namedDashNames();
    // Undoes the numbering of buildStrokeActionMenu: kFirstNamedDashTag + 2 gives index 2. That
    // finds the right name only while namedDashNames and namedDashPatterns keep the same order. An
    // index out of range or an empty name falls back on the item's title, and an empty title on
    // plain dashes.
    const std::int64_t index = item.tag() - kFirstNamedDashTag;
    if (index >= 0 && static_cast<std::size_t>(index) < names.size() && !names[index].empty())
        dashes.setNamedPattern(names[static_cast<std::size_t>(index)]);
    else if (!item.title().empty())
        dashes.setNamedPattern(item.title());
    else
        dashes.turnOnDashAction();
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::showMoreStrokeAction(MenuItem& item) {
    VLDDashesPanel& panel = VLDDashesPanel::sharedPanelController();
    // The panel's own state decides, not the item's title, since the panel can also be closed from
    // elsewhere. The title then names what the next click does.
    if (panel.windowShows()) {
        item.setTitle(localizedAppString("Show More..."));
        panel.closePanelWindow();
    } else {
        item.setTitle(localizedAppString("Close Dashes"));
        panel.showWindow(nullptr);
    }
    // The sync is only queued here, not flushed as in the stroke actions above.
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

void VLDBezierAttributeView::loadStrokeStyle(const VLDGraphic& graphic) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    const Ref<const VLDDashPattern> pattern = graphic.dashPattern();
    // Solid is the starting answer and stays for a missing style, a missing pattern or a pattern
    // with fewer than two dash entries. A style that draws no line gives None before the pattern
    // is looked at.
    std::int64_t tag = kSolidStrokeTag;
    if (style && !style->drawsLine()) {
        tag = kNoStrokeTag;
    } else if (pattern && pattern->dash() && pattern->countDash() > 1) {
        // Dash stands for a pattern that matches none of the named ones. The search stops at the
        // first match, so of two equal named patterns the earlier is selected.
        tag = kDashStrokeTag;
        const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
        for (std::size_t i = 0; i < named.size(); ++i)
            if (named[i]->matchesPattern(*pattern, false)) {
                tag = kFirstNamedDashTag + static_cast<std::int64_t>(i);
                break;
            }
    }
    strokeButton->selectItemWithTag(tag);
}

// ---- Arrows

void VLDBezierAttributeView::buildArrowActionMenu() {
    buildArrowActionMenuWithPopupButton(*arrowButton);
}

// The popup may belong to another view, but each action runs on this view through the captured
// pointer, so this view has to outlive the menu's items. Emptying the menu first lets it be built
// again without duplicates.
void VLDBezierAttributeView::buildArrowActionMenuWithPopupButton(VLDPopupSegButton& popup) {
    platform::Menu& menu = popup.menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const auto add = [&popup, &menu](const std::string& title, std::int64_t tag, Ref<platform::Image> image,
                                     std::function<void(MenuItem&)> action) {
        Ref<MenuItem> item = popup.itemWithAction(title, tag, std::move(action));
        item->setImage(std::move(image));
        menu.addItem(item);
    };
    add(localizedAppString("None"), kNoArrowsTag, noArrowMenuImage(),
        [this](MenuItem&) { noArrowsAction(); });
    add(localizedAppString("Start"), kStartArrowTag, startArrowMenuImage(),
        [this](MenuItem&) { startArrowsAction(); });
    add(localizedAppString("End"), kEndArrowTag, endArrowMenuImage(),
        [this](MenuItem&) { endArrowsAction(); });
    add(localizedAppString("Both"), kBothArrowsTag, bothArrowMenuImage(),
        [this](MenuItem&) { bothArrowsAction(); });
    addSeparator(menu);
    // The form items share tag 0 and keep their short names untranslated, because
    // namedArrowsAction and loadArrowAttrBar know them by title. A temporary arrow with its front
    // end on supplies each picture.
    for (const std::string& name : VLDArrow::arrowFormNameStringsShort()) {
        const Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
        arrow->setArrowForm(VLDArrow::arrowFormFromString(name, true));
        arrow->setArrowAtFrontEnd(true);
        add(name, 0, menuImageWithArrowPath(arrow->drawArrowTo({0, 0}, 0, kPlainArrowPosition, 1.0)),
            [this](MenuItem& chosen) { namedArrowsAction(chosen); });
    }
    // Other has no action: it only shows, through loadArrowAttrBar, that the arrow has none of the
    // listed forms.
    add(localizedAppString("Other"), kOtherArrowTag, genericArrowMenuImage(), nullptr);
    addSeparator(menu);
    add(localizedAppString("Bigger"), 0, nullptr, [this](MenuItem&) { biggerArrowsAction(); });
    add(localizedAppString("Smaller"), 0, nullptr, [this](MenuItem&) { smallerArrowsAction(); });
    add(localizedAppString("Fatter"), 0, nullptr, [this](MenuItem&) { fatterArrowsAction(); });
    add(localizedAppString("Thinner"), 0, nullptr, [this](MenuItem&) { thinnerArrowsAction(); });
    addSeparator(menu);
    add(localizedAppString(VLDArrowPanel::sharedPanelVisible() ? "Close Arrows" : "Show More..."), 0, nullptr,
        [this](MenuItem& chosen) { showMoreArrowsAction(chosen); });
}

namespace {

// Points the arrows panel at the focus graphic's arrow, runs one of its commands and ends the action.
template <typename Command> void onArrowPanel(const VLDBezierAttributeView& view, Command command) {
    VLDArrowPanel& panel = VLDArrowPanel::sharedPanelController();
    view.prepArrowPanel(panel);
    command(panel);
    flushDeferredPanelSync();
}

} // namespace

void VLDBezierAttributeView::noArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.arrowOffBothAction(); });
}

void VLDBezierAttributeView::startArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.arrowOnStartAction(); });
}

void VLDBezierAttributeView::endArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.arrowOnEndAction(); });
}

void VLDBezierAttributeView::bothArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.arrowOnBothAction(); });
}

void VLDBezierAttributeView::namedArrowsAction(const MenuItem& item) {
    // The name and the flag are the ones the menu was built with, so the form applied is the form
    // pictured.
    const std::int32_t form = VLDArrow::arrowFormFromString(item.title(), true);
    onArrowPanel(*this, [form](VLDArrowPanel& panel) { panel.setArrowToForm(form); });
}

// This command and the three after it change the arrow by steps, so they need the panel to hold
// the focus graphic's arrow; onArrowPanel sees to that while the panel is hidden.
void VLDBezierAttributeView::biggerArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.setArrowBigger(); });
}

void VLDBezierAttributeView::smallerArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.setArrowSmaller(); });
}

void VLDBezierAttributeView::fatterArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.setArrowFatter(); });
}

void VLDBezierAttributeView::thinnerArrowsAction() {
    onArrowPanel(*this, [](VLDArrowPanel& panel) { panel.setArrowThinner(); });
}

// Works as showMoreStrokeAction does, for the arrows panel. When the menu is built again, the
// title is taken from the panel's visibility.
void VLDBezierAttributeView::showMoreArrowsAction(MenuItem& item) {
    VLDArrowPanel& panel = VLDArrowPanel::sharedPanelController();
    if (panel.windowShows()) {
        item.setTitle(localizedAppString("Show More..."));
        panel.closePanelWindow();
    } else {
        item.setTitle(localizedAppString("Close Arrows"));
        panel.showWindow(nullptr);
    }
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

void VLDBezierAttributeView::loadArrowAttrBar(const VLDGraphic& graphic) {
    loadArrowAttrBar(graphic, *arrowButton);
}

// Shows two separate things: which ends have arrows, as the selected item, and which form they
// have, as a check mark. A graphic without an arrow object leaves the popup as it was.
void VLDBezierAttributeView::loadArrowAttrBar(const VLDGraphic& graphic, VLDPopupSegButton& popup) {
    const Ref<const VLDArrow> arrow = graphic.arrow();
    if (!arrow)
        return;
    const bool front = arrow->arrowAtFrontEnd();
    const bool back = arrow->arrowAtBackEnd();
    bool custom = false;
    if (front || back) {
        const Ref<const VLDArrowShape>& start = arrow->startArrowShape();
        const Ref<const VLDArrowShape>& end = arrow->endArrowShape();
        // An end shape counts only where that end's arrow is on: with the start on and the end
        // off, an end shape in use is ignored.
        custom = (start && start->onArrowShape() && front) || (end && end->onArrowShape() && back);
        popup.selectItemWithTag(front && back ? kBothArrowsTag : front ? kStartArrowTag : kEndArrowTag);
    } else {
        popup.selectItemWithTag(kNoArrowsTag);
    }
    platform::Menu& menu = popup.menu();
    const std::vector<std::string>& forms = VLDArrow::arrowFormNameStringsShort();
    bool anyForm = false;
    // The form items have no tag of their own, so they are found by comparing titles, and other
    // items are passed over without touching their state.
    for (const Ref<MenuItem>& item : menu.items()) {
        if (std::find(forms.begin(), forms.end(), item->title()) == forms.end())
            continue;
        // With a custom end shape no form is checked, even if arrowForm still names one, and Other
        // gets the mark below. Without one, an arrow of the second listed form checks that item
        // and clears the rest, Other included.
        const bool on = !custom && VLDArrow::arrowFormFromString(item->title(), true) == arrow->arrowForm();
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
        anyForm = anyForm || on;
    }
    if (MenuItem* other = menu.itemWithTag(kOtherArrowTag))
        other->setState(anyForm ? platform::ControlState::off : platform::ControlState::on);
}

// ---- Line weight

void VLDBezierAttributeView::buildLineWeightActionMenu() {
    // The scale may be null, and the titles are still asked for.
    const VLDFineScale* scale = VLDStylePanel::sharedPanelController().fineScale().get();
    const std::vector<std::string>& titles = lineWeightTitlesForFineScale(scale);
    platform::Menu& menu = lineWeightButton->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const auto add = [this, &menu](const std::string& title, std::int64_t tag,
                                   std::function<void(MenuItem&)> action) {
        menu.addItem(lineWeightButton->itemWithAction(title, tag, std::move(action)));
    };
    // The weights have to come first in the menu, item i with tag kFirstLineWeightTag + i, because
    // loadLineWeightAttrBar uses one index for both the title list and the menu position.
    for (std::size_t i = 0; i < titles.size(); ++i)
        add(titles[i], kFirstLineWeightTag + static_cast<std::int64_t>(i),
            [this](MenuItem& chosen) { lineWeightAction(chosen); });
    // Choosing Other does nothing; the item is there to show a width that no title stands for.
    add(localizedAppString("Other"), kOtherLineWeightTag, [](MenuItem&) {});
    addSeparator(menu);
    add(localizedAppString("Inches"), kInchesLineWeightTag, [this](MenuItem&) { inchesLineWeightAction(); });
    add("mm", kMmLineWeightTag, [this](MenuItem&) { mmLineWeightAction(); });
    add(localizedAppString("Points"), kPointsLineWeightTag, [this](MenuItem&) { pointsLineWeightAction(); });
    addSeparator(menu);
    add("more...", kMoreLineWeightTag, [this](MenuItem&) { moreLineWeightsAction(); });
    const VLDUnits* units = scale ? scale->unitsFineScale().get() : nullptr;
    // Remembers which units the titles were written in, with 0 for none, so that
    // loadLineWeightAttrBar can tell when they are out of date.
    lineWeightUnits = units ? units->units() : 0;
}

void VLDBezierAttributeView::lineWeightAction(const MenuItem& item) {
    // The panel reads the number in its own units and names the undo step.
    if (const std::optional<double> value = menuTitleNumber(item.title()))
        VLDStylePanel::sharedPanelController().lineWidthTextFieldAction(*value);
    flushDeferredPanelSync();
}

namespace {

// The units belong to the scale of the shared style panel, not to one graphic, so a change holds
// for the panel and for each view that reads that scale. A missing scale or scale view is skipped,
// and the panel is synced only on request and while it shows.
void changeStyleUnits(const Ref<VLDUnits>& units, bool resyncShowingPanel) {
    VLDStylePanel& panel = VLDStylePanel::sharedPanelController();
    if (const Ref<VLDFineScale>& scale = panel.fineScale())
        scale->changeUnitsFineScale(units);
    if (VLDFineScaleView* view = panel.fineScaleView())
        view->invalidate();
    if (resyncShowingPanel && panel.windowShows())
        panel.queueSyncPanel();
}

} // namespace

// Only the units of the menu and the panel change here, not the width of a graphic. The titles are
// written anew when loadLineWeightAttrBar next finds that the unit index differs from
// lineWeightUnits.
void VLDBezierAttributeView::inchesLineWeightAction() {
    changeStyleUnits(VLDUnits::inches(), false);
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

void VLDBezierAttributeView::mmLineWeightAction() {
    changeStyleUnits(VLDUnits::mm(), true);
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

void VLDBezierAttributeView::pointsLineWeightAction() {
    changeStyleUnits(VLDUnits::points(), false);
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

// The item is not renamed here as the dash and arrow toggles are; loadLineWeightAttrBar sets its
// title from the panel's state.
void VLDBezierAttributeView::moreLineWeightsAction() {
    VLDStylePanel& panel = VLDStylePanel::sharedPanelController();
    if (panel.windowShows())
        panel.closePanelWindow();
    else
        panel.showWindow(nullptr);
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

void VLDBezierAttributeView::loadLineWeightAttrBar(const VLDGraphic& graphic) {
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    const double width = style ? style->lineWidth() : 0;
    const VLDUnits* units = styleUnits();
    // This has to come before items are looked up, because building the menu replaces them all.
    // The units are compared by index, so a different object for the same units causes no rebuild.
    if ((units ? units->units() : 0) != lineWeightUnits)
        buildLineWeightActionMenu();
    platform::Menu& menu = lineWeightButton->menu();
    const auto setState = [&menu](std::int64_t tag, bool on) {
        if (MenuItem* item = menu.itemWithTag(tag))
            item->setState(on ? platform::ControlState::on : platform::ControlState::off);
    };
    const std::int32_t index = units ? units->units() : 0;
    // With units other than these three, the marks on the unit items stay as they are.
    if (index == VLDUnits::points()->units() || index == VLDUnits::mm()->units() ||
        index == VLDUnits::inches()->units()) {
        setState(kPointsLineWeightTag, index == VLDUnits::points()->units());
        setState(kMmLineWeightTag, index == VLDUnits::mm()->units());
        setState(kInchesLineWeightTag, index == VLDUnits::inches()->units());
    }
    const std::vector<std::string>& titles =
        lineWeightTitlesForFineScale(VLDStylePanel::sharedPanelController().fineScale().get());
    std::optional<std::size_t> match;
    // Both limits are needed, since i indexes the titles and the menu alike. Each weight is
    // cleared as it is visited, so one mark at most is left; if two titles lie within the
    // tolerance, the later one gets it.
    for (std::size_t i = 0; i < titles.size() && i < menu.numberOfItems(); ++i) {
        MenuItem& item = *menu.itemAtIndex(i);
        item.setState(platform::ControlState::off);
        const std::int64_t slot = item.tag() - kFirstLineWeightTag;
        if (!units || slot < 0 || static_cast<std::size_t>(slot) >= titles.size())
            continue;
        const std::optional<double> value = menuTitleNumber(titles[static_cast<std::size_t>(slot)]);
        // The title's number is turned into points before it is compared. In mm, a title of 0.25
        // is 0.25 x 72 / 25.4, about 0.709 points, so a width of 0.71 matches and one of 0.72 does
        // not.
        if (value &&
            std::abs(units->convertDoubleToUnits(*value, *VLDUnits::points()) - width) <= kLineWeightMatch)
            match = i;
    }
    if (match)
        menu.itemAtIndex(*match)->setState(platform::ControlState::on);
    MenuItem* other = menu.itemWithTag(kOtherLineWeightTag);
    // Other then shows the width itself in the menu's units: 1 point reads 0.35 in mm, 0.014 in
    // inches and 1.00 in points or with no units.
    if (other && !match) {
        if (index == VLDUnits::mm()->units())
            other->setTitle(
                fmt::format("{:4.2f}", VLDUnits::mm()->convertDoubleFromUnits(width, *VLDUnits::points())));
        else if (index == VLDUnits::inches()->units())
            other->setTitle(fmt::format(
                "{:5.3f}", VLDUnits::inches()->convertDoubleFromUnits(width, *VLDUnits::points())));
        else
            other->setTitle(fmt::format("{:4.2f}", width));
        other->setState(platform::ControlState::on);
        lineWeightButton->selectItemWithTag(kOtherLineWeightTag);
    } else if (other) {
        // The title is put back because an earlier graphic may have left its number there. In this
        // branch match is known to hold a value, since other exists and the first test failed.
        other->setTitle(localizedAppString("Other"));
        other->setState(platform::ControlState::off);
        lineWeightButton->popUp().selectItemAtIndex(*match);
        lineWeightButton->setNeedsDisplay(true);
    }
    if (MenuItem* more = menu.itemWithTag(kMoreLineWeightTag))
        more->setTitle(VLDStylePanel::sharedPanelController().windowShows()
                           ? localizedAppString("Close")
                           : fmt::format("{} ...", localizedAppString("More")));
}

// ---- Convert

namespace {

// The main menu's convert item with the tag, or null when the main menu lacks it.
MenuItem* mainConvertItem(std::int64_t tag) {
    platform::Menu* convert = mainSubmenuWithTag(kConvertSubmenuTag);
    return convert ? convert->itemWithTag(tag) : nullptr;
}

// The class each convert item makes, by the table the main menu is built from.
std::string_view convertClassName(std::int64_t tag) {
    for (const ConvertMenuCommand& command : kConvertMenuCommands)
        if (command.tag == tag)
            return command.className;
    // An empty name marks a tag the table does not list, and convertMenuPoppingUp then does not
    // offer that item.
    return {};
}

} // namespace

// Leaves the menu with its heading alone, at index 0. convertMenuPoppingUp adds the conversions
// after it, and convertAVBezierAction counts on index 0 being no conversion.
void VLDBezierAttributeView::initConvertToMenu() {
    platform::Menu& menu = convertButton->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const MenuItem* header = mainMenuItemWithTag(kConvertSubmenuTag);
    menu.addItem(convertButton->itemWithAction(header ? header->title() : localizedAppString("Convert"),
                                               kConvertSubmenuTag,
                                               [this](MenuItem&) { convertAVBezierAction(*convertButton); }));
    convertButton->popUp().selectItemAtIndex(0);
}

// The menu is filled anew at each opening, because what it offers depends on the focus graphic.
// Without one, only the disabled heading remains.
void VLDBezierAttributeView::convertMenuPoppingUp() {
    initConvertToMenu();
    platform::Menu& menu = convertButton->menu();
    menu.itemAtIndex(0)->setEnabled(false);
    const VLDGraphic* graphic = unwrappedFocusGraphic();
    if (!graphic)
        return;
    const auto accepts = [graphic](std::int64_t tag) {
        const std::string_view className = convertClassName(tag);
        return !className.empty() && graphic->acceptsConvertToClass(className);
    };
    const auto* bezier = dynamic_cast<const VLDBezier*>(graphic);
    const auto annotated = [bezier] {
        return bezier && bezier->annotation() && bezier->annotation()->annotationInUse();
    };
    // Adds the offered rows that the main menu has as well, under the main menu's titles, and
    // answers how many were added. A separator follows a group only from two items up: if 612009
    // and 612092 are added the answer is 2 and a separator comes next, while 612009 alone gets
    // none.
    const auto addGroup = [this, &menu](std::initializer_list<std::pair<std::int64_t, bool>> rows) {
        std::size_t added = 0;
        for (const auto& [tag, offered] : rows) {
            const MenuItem* main = offered ? mainConvertItem(tag) : nullptr;
            if (!main)
                continue;
            menu.addItem(convertButton->itemWithAction(
                main->title(), tag, [this](MenuItem&) { convertAVBezierAction(*convertButton); }));
            ++added;
        }
        return added;
    };
    // A bezier can be without a path, so that is tested before the path is dereferenced.
    const bool hybrid = bezier && bezier->bezPath() && isHybrid(*bezier->bezPath());
    if (addGroup({{612004, accepts(612004)},
                  {612005, accepts(612005)},
                  {kHybridPathItemTag, hybrid},
                  {kConvertToClosedItemTag, graphic->acceptsConvertToClosed()}}) >= 2)
        addSeparator(menu);
    if (addGroup({{612009, accepts(612009)},
                  {612091, graphic->acceptsConvertToClass("VLDWallFreePath")},
                  {612092, accepts(612092)}}) >= 2)
        addSeparator(menu);
    if (addGroup({{612010, accepts(612010)},
                  {612011, accepts(612011)},
                  {612012, accepts(612012)},
                  {612013, accepts(612013)},
                  {612014, accepts(612014)},
                  {612015, accepts(612015)},
                  {612016, accepts(612016)}}) >= 2)
        addSeparator(menu);
    if (addGroup({{612023, accepts(612023)},
                  {612024, accepts(612024)},
                  {612025, accepts(612025)},
                  {612026, accepts(612026)},
                  {612027, accepts(612027)}}) >= 2)
        addSeparator(menu);
    // These two rows depend on an annotation in use, not on what the graphic converts to.
    if (annotated())
        addGroup({{kAnnotationToBezierItemTag, true}, {kAnnotationToTextItemTag, true}});
}

void VLDBezierAttributeView::convertAVBezierAction(VLDPopupSegButton& popup) {
    const MenuItem* chosen = popup.popUp().selectedItem();
    // Having no selected item or the heading selected converts nothing, yet the sync below still
    // takes place. It is queued before the flush so that it is already waiting when the flush
    // runs.
    if (chosen && popup.popUp().indexOfSelectedItem() != 0)
        performConvertItem(chosen->tag());
    enqueueDeferredPanelSync(this, kSyncAttributesView);
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::performConvertItem(std::int64_t tag) {
    // The main menu's own item runs, with its validation, so the conversion and its undo are the menu's.
    MenuItem* item = mainConvertItem(tag);
    // Validation happens at the moment of the click, so an item the main menu refuses does
    // nothing, and neither does a tag the main menu lacks.
    if (item && item->validate())
        item->performAction();
}
