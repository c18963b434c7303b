/*
 * Turns requests from controls, menus and other callers into changes of immutable style and
 * pattern values, and mirrors the lead graphic's values back into a state struct for the controls.
 * Style edits of one value go through changeStyle, which has applyGraphicStyleParameter run the
 * change on a mutable copy of each distinct old style and swap the results in with undo, or
 * replace the default when there are no graphics. Pattern edits go through changePattern, which
 * edits one copy of the shown pattern and hands that same object to the graphics. Both paths queue
 * a refresh once the window is loaded and flush the queue last. syncPanel then rebuilds the state
 * under a hold-off flag, which the colour well and pattern control actions test so that they
 * ignore the panel's own writes.
 */
#include "panels/VLDStylePanel.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDImageEdits.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDPattern.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDColorComponentCarry.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "panels/VLDMiniFormRows.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDStyleMiniPanel.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/VLDRadiusRectangle.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/AddressMap.h"
#include "platform/AffineTransform.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

using platform::Ref;

namespace {

// Getter and setter pair handed to swapImmutableObject, so that one swap routine can serve both
// style and pattern values.
constexpr VLDGraphicPanel::Accessors<VLDGraphicStyle> kStylePanelStyleAccessors{&VLDGraphic::graphicStyle,
                                                                                &VLDGraphic::setGraphicStyle};
constexpr VLDGraphicPanel::Accessors<VLDPattern> kStylePanelPatternAccessors{&VLDGraphic::graphicPattern,
                                                                             &VLDGraphic::setGraphicPattern};
// Hold back both attribute and size syncing while many graphics change.
constexpr std::int64_t kStylePanelHoldOffLevel = 3;

// A colour as its stored form reads it back, so that what graphics keep is what files keep.
Ref<const platform::Color> colorAsStored(const Ref<const platform::Color>& color) {
    // The round trip through a property list may alter the colour slightly. When the stored form
    // cannot be read back, the colour is used as it came, so the result is null only for a null
    // input.
    Ref<const platform::Color> read = colorFromPropertyList(colorToPropertyList(color.get()));
    return read ? read : color;
}

// The graphic's own pattern, or null for one that takes none.
Ref<const VLDPattern> ownPatternOf(const VLDGraphic* graphic) {
    // The null test comes first, so callers may pass the lead graphic without checking that there
    // is one.
    return graphic && graphic->acceptsPattern() ? graphic->graphicPattern() : nullptr;
}

} // namespace

VLDStylePanel& VLDStylePanel::sharedPanelController() {
    // Leaked on purpose of lifetime: the undo closures and menu items made here keep a bare this
    // pointer, which stays valid for the shared panel until the process ends.
    static VLDStylePanel* shared = platform::make<VLDStylePanel>().leak();
    return *shared;
}

bool VLDStylePanel::sharedPanelVisible() {
    // Asking creates the controller if need be, but a window that has not been loaded counts as
    // hidden and is not asked for its visibility.
    const VLDStylePanel& panel = sharedPanelController();
    return panel.windowHasLoaded() && panel.isWindowVisible();
}

VLDStylePanel& VLDStylePanel::formController() {
    // The stored record is read on each call, so the answer follows a switch of form without any
    // cached controller to update.
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kStylePanel).form == kPanelFormMini)
        return VLDStyleMiniPanel::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDStylePanel::otherController() const {
    return &VLDStyleMiniPanel::sharedPanelController();
}

void VLDStylePanel::registerForm() {
    recordPanelForm("stylePanelForm");
}

VLDStylePanel::VLDStylePanel() {
    VLDFineScale& scale = *fineScale();
    scale.setUnitsFineScale(VLDUnits::points());
    scale.setPrecisionFineScale(2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(false);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    // Comes after the setters, so that the formatters pick up the unit and precision chosen above.
    scale.syncFormatters();
}

std::string VLDStylePanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDStylePanel::userDefaultKey() const {
    return kGraphicStyleDefaultsKey;
}

bool VLDStylePanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsStyle();
}

Ref<const VLDGraphicStyle> VLDStylePanel::defaultPanelTarget() const {
    return defaultGraphicStyle();
}

void VLDStylePanel::loadDefaultPanelTarget(const Ref<const VLDGraphicStyle>& style) {
    defaultGraphicStyleSlot().set(style);
}

Ref<const VLDGraphicStyle> VLDStylePanel::stylePanelTarget() const {
    return shownValue<VLDGraphicStyle>();
}

void VLDStylePanel::postColorSpaceChange() const {
    // The inspected document goes along as the notification's object, which lets observers listen
    // for one document. Callers post after the change has been applied.
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       inspectingDocument());
}

// Its own inverse: undoing calls it with the old style, and that call registers the step back,
// which gives redo. The closure holds a reference to the old style, so it lives as long as the
// undo step does.
void VLDStylePanel::swapDefaultStyle(const Ref<const VLDGraphicStyle>& style) {
    // Must be read before the next line replaces it, or undo would restore the new style.
    const Ref<const VLDGraphicStyle> old = defaultPanelTarget();
    loadDefaultPanelTarget(style);
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, old] { swapDefaultStyle(old); });
    if (windowHasLoaded())
        queueSyncPanel();
}

// Registers itself again whenever it runs, so the refresh accompanies undo, then redo, and so on.
// It only queues the sync, so its place among the other undo actions of the step does not matter
// for what the panel finally shows.
void VLDStylePanel::registerRefreshOnUndo() {
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this] {
            registerRefreshOnUndo();
            if (windowHasLoaded())
                queueSyncPanel();
        });
}

// Runs the change synchronously and does not keep it, so callers may capture locals by reference.
// The change may run several times, once per distinct old style, or not at all when no graphic has
// a style; it should therefore depend on nothing but the copy it is given and its captures.
void VLDStylePanel::applyGraphicStyleParameter(const StyleChange& change) {
    if (!change)
        return;
    const Graphics graphics = graphicsForProcessing();
    if (graphics.empty()) {
        // The current default is dereferenced here, so one has to be set. The edit works on a copy
        // because the old object is needed unchanged for undo and may be shared by graphics.
        Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(*defaultPanelTarget());
        change(*copy);
        const Ref<const VLDGraphicStyle> changed = VLDGraphicStyle::withGraphicStyle(*copy);
        swapDefaultStyle(changed);
        // swapDefaultStyle may leave the refresh queued, so the target is set here for callers
        // that read it straight away.
        setPanelTarget(changed);
        return;
    }
    const DocumentWindow* window = inspectingController();
    GraphicController* controller = window ? window->graphicController() : nullptr;
    // Undo and redo run inside the hold-off bracket, where the graphics' notices do not reach the panel.
    registerRefreshOnUndo();
    // Has to be matched by the pop at the end of the method, under the same test of the
    // controller. A return added in between would leave the controller holding syncs back.
    if (controller)
        controller->pushWithUndoHoldOffSync(kStylePanelHoldOffLevel);
    // Graphics that shared a style keep sharing: one new style per distinct old style object, found by
    // its address, as a drawing whose graphics each have a style of their own has as many as graphics.
    // The table holds each old style, so that no other style comes to take its address meanwhile.
    struct Change {
        // Keeps the old style alive after the graphic drops it. Without this a freshly made style
        // could be allocated at the freed address and be mistaken for one already treated.
        Ref<const VLDGraphicStyle> old;
        Ref<const VLDGraphicStyle> changed;
    };
    platform::AddressMap<VLDGraphicStyle, Change> changes(graphics.size());
    // With three graphics, two sharing style A and one using B, the change runs twice: the first
    // graphic makes the new A, the second finds it in the table, the third makes the new B.
    // Graphics without a style are passed over.
    const auto treat = [&](const Ref<VLDGraphic>& graphic) {
        const Ref<const VLDGraphicStyle> old = graphic->graphicStyle();
        if (!old)
            return;
        const auto [entry, made] = changes.insert(old.get());
        // True only on the first meeting with this old style. Later graphics skip the copy and
        // take the stored result, which is what keeps them sharing one object.
        if (made) {
            Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(*old);
            change(*copy);
            *entry = Change{old, VLDGraphicStyle::withGraphicStyle(*copy)};
        }
        swapImmutableObject(entry->changed, graphic, kStylePanelStyleAccessors);
    };
    // A group is not given the style itself; the members it lists for style changes are. The group
    // is then invalidated in its view so that it is redrawn as a whole.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        auto* group = dynamic_cast<VLDGroup*>(graphic.get());
        if (!group) {
            treat(graphic);
            continue;
        }
        for (const Ref<VLDGraphic>& member : group->expandedGraphicStyleGraphics())
            treat(member);
        if (GraphicView* view = group->graphicView())
            view->invalidateGraphic(*group);
    }
    // The next change starts from the lead's new style also before a refresh shows it.
    if (const Ref<const VLDGraphicStyle> lead = graphics.front()->graphicStyle())
        setPanelTarget(lead);
    // Queued before the pop but flushed by changeStyle after it, so the refresh reads the graphics
    // once the whole change is in place. Direct callers of this method get no flush from it.
    if (windowHasLoaded())
        queueSyncPanel();
    if (controller)
        controller->popWithUndoHoldOffSync();
}

// Unlike a parameter change, this replaces whole styles, so graphics that differed before end up
// sharing the one object. The work is left to the base panel's applyValue.
void VLDStylePanel::applyGraphicStyle(const Ref<const VLDGraphicStyle>& style) {
    applyValue(style);
}

// Swaps one graphic's style with undo. The value has to be a VLDGraphicStyle, as the cast relies
// on it.
void VLDStylePanel::putValue(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic) {
    swapImmutableObject(platform::refCast<const VLDGraphicStyle>(value), graphic, kStylePanelStyleAccessors);
}

Ref<const platform::Object> VLDStylePanel::makeDefaultValue(const Ref<const platform::Object>& value) {
    loadDefaultPanelTarget(platform::refCast<const VLDGraphicStyle>(value));
    return value;
}

// The order matters: the name belongs to the undo step that applying has just registered, and the
// flush comes last so that the panel shows the finished change before control returns to the
// caller.
void VLDStylePanel::changeStyle(const StyleChange& change, std::string_view undoName) {
    applyGraphicStyleParameter(change);
    nameUndoStep(undoName);
    flushDeferredPanelSync();
}

void VLDStylePanel::setFill(bool on) {
    changeStyle([on](VLDMutableGraphicStyle& style) { style.setDrawsFill(on); }, "Change Draw Fill");
}

void VLDStylePanel::setLine(bool on) {
    changeStyle([on](VLDMutableGraphicStyle& style) { style.setDrawsLine(on); }, "Change Draw Line");
}

// Two passes over the graphics: the first turns the fill on, the second sets the colour. The later
// name, "Change Fill Color", is the one given last, and the colour space notice follows once both
// are done.
void VLDStylePanel::setFillColor(const Ref<const platform::Color>& color) {
    if (!color)
        return;
    // Normalised once, outside the change, so that the graphics share one colour object however
    // many styles are rewritten.
    const Ref<const platform::Color> normal = colorAsStored(color);
    setFill(true);
    changeStyle([&normal](VLDMutableGraphicStyle& style) { style.setFillColor(normal); },
                "Change Fill Color");
    postColorSpaceChange();
}

// Same course as setFillColor, with the line switched on first so that the new colour can be seen.
void VLDStylePanel::setLineColor(const Ref<const platform::Color>& color) {
    if (!color)
        return;
    const Ref<const platform::Color> normal = colorAsStored(color);
    setLine(true);
    changeStyle([&normal](VLDMutableGraphicStyle& style) { style.setLineColor(normal); },
                "Change Line Color");
    postColorSpaceChange();
}

// Decides between changing one colour component and replacing the whole colour. A reference colour
// is looked for only without Command; if none is found, or the comparison with it yields nothing
// to carry, the whole colour is given.
void VLDStylePanel::colorWellAction(const Ref<const platform::Color>& color, platform::ModifierFlags flags,
                                    bool fill) {
    // syncPanel raises the hold-off flag while it updates the controls. Without this test, a well
    // that reports being set by the panel would start an edit of its own.
    if (holdoffSync() || !color)
        return;
    // A change of one component of the lead's colour keeps each graphic's other components.
    Ref<const VLDGraphicStyle> reference;
    if ((flags & platform::kCommandKeyFlag) == 0) {
        const Graphics graphics = graphicsForProcessing();
        if (graphics.size() >= 2) {
            reference = graphics.front()->graphicStyle();
        } else if (graphics.size() == 1) {
            const auto* group = dynamic_cast<const VLDGroup*>(graphics.front().get());
            // The exact type is compared, so classes derived from VLDGroup do not count as plain
            // groups and receive the whole colour. A plain group needs at least two members, and
            // its first one then serves as the lead.
            if (group && typeid(*group) == typeid(VLDGroup) && group->groupArray().size() >= 2)
                reference = group->groupArray().front()->graphicStyle();
        }
    }
    // The conditional yields a Ref by value here, and binding it to a const reference keeps it
    // alive to the end of the method. It stays null without a reference style or when that style
    // has no such colour.
    const Ref<const platform::Color>& old =
        reference ? (fill ? reference->fillColor() : reference->lineColor()) : Ref<const platform::Color>();
    // Suppose the lead has red 0.2, green 0.4, blue 0.6 and the picked colour differs only in
    // blue, at 0.9: the carried value describes the blue change, and a graphic with red 0.8 and
    // green 0.1 keeps both of these.
    const platform::PlistValue carried = old ? colorComponentChange(*old, *color) : platform::PlistValue();
    if (!carried.isNull()) {
        changeStyle(
            [&carried, fill](VLDMutableGraphicStyle& style) {
                if (fill)
                    style.setFillColorComponentCheck(carried);
                else
                    style.setLineColorComponentCheck(carried);
            },
            fill ? "Change Fill Color" : "Change Line Color");
    } else {
        changeStyle(
            [&color, fill](VLDMutableGraphicStyle& style) {
                if (fill)
                    style.setFillColor(color);
                else
                    style.setLineColor(color);
            },
            fill ? "Change Fill Color" : "Change Line Color");
    }
    postColorSpaceChange();
}

void VLDStylePanel::fillColorWellAction(const Ref<const platform::Color>& color,
                                        platform::ModifierFlags flags) {
    colorWellAction(color, flags, true);
}

void VLDStylePanel::lineColorWellAction(const Ref<const platform::Color>& color,
                                        platform::ModifierFlags flags) {
    colorWellAction(color, flags, false);
}

void VLDStylePanel::lineWidthTextFieldAction(double value) {
    // The sign is dropped before conversion, so typing -2 gives the same width as 2. Styles store
    // points, whatever unit the panel shows.
    const double points = scaleFromTargetUnits(std::fabs(value));
    changeStyle([points](VLDMutableGraphicStyle& style) { style.setLineWidth(points); }, "Change Line Width");
}

void VLDStylePanel::setLineWidthWithNumber(double points) {
    changeStyle([points](VLDMutableGraphicStyle& style) { style.setLineWidth(points); }, "Change Line Width");
}

void VLDStylePanel::miterLimitTextFieldAction(double value) {
    // Rounding down comes before the clamp: 4.9 gives 4, 0.5 gives 0 and is then raised to 1, and
    // 45 is cut to 30.
    const double limit = std::clamp(std::floor(value), kMinMiterLimit, kMaxMiterLimit);
    changeStyle([limit](VLDMutableGraphicStyle& style) { style.setMiterLimit(limit); }, "Change Miter Limit");
}

// The new width is worked out once from the lead and given to all graphics, so differing widths
// become equal: with a lead of 2 points and another graphic of 10, both end at 2.6. Without a lead
// the default style stays as it is.
void VLDStylePanel::fatterStroke() {
    const Ref<VLDGraphic> lead = leadGraphic();
    const Ref<const VLDGraphicStyle> style = lead ? lead->graphicStyle() : nullptr;
    if (!style)
        return;
    const double width = style->lineWidth() * kFatterFactor;
    changeStyle([width](VLDMutableGraphicStyle& changed) { changed.setLineWidth(width); }, "Fatter Line");
}

// Not the exact reverse of fatterStroke, as 1.3 times 0.7 is 0.91: a width of 10 goes to 13 and
// then to 9.1. A width of 0 stays 0 under both.
void VLDStylePanel::thinnerStroke() {
    const Ref<VLDGraphic> lead = leadGraphic();
    const Ref<const VLDGraphicStyle> style = lead ? lead->graphicStyle() : nullptr;
    if (!style)
        return;
    const double width = style->lineWidth() * kThinnerFactor;
    changeStyle([width](VLDMutableGraphicStyle& changed) { changed.setLineWidth(width); }, "Thinner Line");
}

// The title is matched by name in the style, so it must be spelled as the style itself names its
// rules. The copy into a string outlives the change, which runs before this method returns. The
// next three pop-up actions work alike.
void VLDStylePanel::windingRulePopupAction(std::string_view title) {
    const std::string name(title);
    changeStyle([&name](VLDMutableGraphicStyle& style) { style.setWindingRuleWithName(name); },
                "Change Winding Rule");
}

void VLDStylePanel::strokePositionPopupAction(std::string_view title) {
    const std::string name(title);
    changeStyle([&name](VLDMutableGraphicStyle& style) { style.setStrokePositionWithName(name); },
                "Change Stroke Position");
}

void VLDStylePanel::joinStylePopupAction(std::string_view title) {
    const std::string name(title);
    changeStyle([&name](VLDMutableGraphicStyle& style) { style.setLineJoinStyleWithName(name); },
                "Change Join Style");
}

void VLDStylePanel::capStylePopupAction(std::string_view title) {
    const std::string name(title);
    changeStyle([&name](VLDMutableGraphicStyle& style) { style.setLineCapStyleWithName(name); },
                "Change Cap Style");
}

// Turns the code into its name and takes the pop-up's path, so both controls share one undo name
// and one route. A code without a name changes nothing.
void VLDStylePanel::joinStyleTouchBarAction(unsigned code) {
    if (const std::optional<std::string> name = VLDGraphicStyle::lineJoinName(code, true))
        joinStylePopupAction(*name);
}

void VLDStylePanel::capStyleTouchBarAction(unsigned code) {
    if (const std::optional<std::string> name = VLDGraphicStyle::lineCapName(code, true))
        capStylePopupAction(*name);
}

// The four built-in lists come first, so on a clash of names the built-in one is kept. The
// comparison runs against the growing result, which also drops repeats among the user's own lists.
std::vector<Ref<platform::ColorList>> VLDStylePanel::colorListsForMenus() {
    std::vector<Ref<platform::ColorList>> lists = {
        VLDColorList::windows16ColorList(), VLDColorList::cssKeywordColorList(),
        VLDColorList::webSafeColorList(), VLDColorList::velonmarHSBToolbarColorList()};
    // The built-in lists keep files of their own in the user's folder; each name is offered once.
    for (Ref<platform::ColorList>& list : VLDColorListExt::availableNonPatternColorLists())
        if (std::none_of(lists.begin(), lists.end(), [&list](const Ref<platform::ColorList>& kept) {
                return kept->name() == list->name();
            }))
            lists.push_back(std::move(list));
    return lists;
}

Ref<platform::Menu> VLDStylePanel::colorListMenu(bool fill) {
    Ref<platform::Menu> menu = platform::make<platform::Menu>();
    for (const Ref<platform::ColorList>& list : colorListsForMenus()) {
        if (list->count() == 0)
            continue;
        Ref<platform::MenuItem> group = platform::make<platform::MenuItem>(list->name());
        Ref<platform::Menu> colors = platform::make<platform::Menu>(list->name());
        // Each item's title serves as the key to look its colour up when chosen. The handler holds
        // the list by reference count, so the menu may outlive the vector it was built from, but
        // it holds the panel by bare pointer, so the panel has to outlive the menu. A key that is
        // gone gives a null colour, which the setters ignore.
        VLDColorListExt::addColorsToMenu(
            *list, *colors,
            [this, list, fill](platform::MenuItem& item) {
                const Ref<const platform::Color> color = list->colorWithKey(item.title());
                if (fill)
                    setFillColor(color);
                else
                    setLineColor(color);
            },
            false);
        group->setSubmenu(colors);
        menu->addItem(group);
    }
    return menu;
}

bool VLDStylePanel::saveColorsAsUserList(std::string_view name) {
    if (name.empty())
        return false;
    Ref<VLDColorList> list = platform::make<VLDColorList>(std::string(name));
    // A colour counts only if it is drawn: a style with its fill switched off adds no fill colour
    // even though it still stores one.
    const auto add = [&list](const VLDGraphicStyle* style) {
        if (!style)
            return;
        if (style->drawsFill() && style->fillColor())
            list->addColor(style->fillColor());
        if (style->drawsLine() && style->lineColor())
            list->addColor(style->lineColor());
    };
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics)
        add(graphic->graphicStyle().get());
    if (graphics.empty())
        add(defaultPanelTarget().get());
    // An empty list would count as a pattern list and never show among the colour lists.
    if (list->count() == 0)
        return false;
    return saveColorListToUserFolder(*list);
}

std::vector<Ref<platform::ColorList>> VLDStylePanel::patternColorLists() {
    // Installing comes first so that the built-in pattern lists are among those returned.
    VLDColorListExt::installDefaultPatternColorList();
    return VLDColorListExt::availablePatternColorLists();
}

// Looks for the list among the user's colour lists first and falls back to the pattern lists when
// none has that name.
bool VLDStylePanel::applyPatternFromList(std::string_view listName, std::string_view key) {
    Ref<platform::ColorList> list = userColorListNamed(listName);
    if (!list)
        for (Ref<platform::ColorList>& available : patternColorLists())
            if (available->name() == listName)
                list = std::move(available);
    const Ref<const platform::Color> color = list ? list->colorWithKey(key) : nullptr;
    // The tile is asked for only when the colour exists and is of the pattern kind. A plain
    // colour, a missing key and a missing list all end in the same null tile and a result of
    // false.
    const Ref<platform::Image> tile = color && color->colorSpaceModel() == platform::ColorSpaceModel::pattern
                                          ? color->patternImage()
                                          : nullptr;
    if (!tile) {
        flushDeferredPanelSync();
        return false;
    }
    const std::string listText(listName);
    const std::string keyText(key);
    // Records the list and key next to the tile, which is how syncPanel can show where the pattern
    // came from. Fill goes on and overlay off, so the tile acts as an opaque fill.
    changePattern(
        [&](VLDMutablePattern& pattern) {
            pattern.setImagePattern(tile);
            pattern.setPatternColorName(keyText);
            pattern.setPatternColorList(listText);
            pattern.setPatternFill(true);
            pattern.setPatternOverlay(false);
        },
        "Pattern Name ");
    return true;
}

// A lead that takes no pattern, or has none, falls through to the default, so what is shown need
// not belong to the selection.
Ref<const VLDPattern> VLDStylePanel::shownPattern() const {
    const Ref<VLDGraphic> lead = leadGraphic();
    if (lead)
        if (const Ref<const VLDPattern> pattern = ownPatternOf(lead.get()))
            return pattern;
    return defaultPattern();
}

// The graphics share the one immutable object passed in. The default is set whenever no graphic
// took the pattern, which covers an empty selection and also a selection whose graphics accept
// none.
void VLDStylePanel::applyPattern(const Ref<const VLDPattern>& pattern) {
    if (!pattern)
        return;
    bool any = false;
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing()) {
        if (!graphic->acceptsPattern())
            continue;
        swapImmutableObject(pattern, graphic, kStylePanelPatternAccessors);
        graphic->didChange();
        any = true;
    }
    if (!any)
        defaultPatternSlot().set(pattern);
    if (windowHasLoaded())
        queueSyncPanel();
}

// Differs from changeStyle: the change runs once, on a copy of the shown pattern, and the whole
// result goes to the graphics. Widening the tile with three graphics selected therefore gives all
// three the lead's tile, widened, and not their own tiles.
void VLDStylePanel::changePattern(const std::function<void(VLDMutablePattern&)>& change,
                                  std::string_view undoName) {
    if (const Ref<const VLDPattern> shown = shownPattern()) {
        Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*shown);
        change(*copy);
        applyPattern(VLDPattern::withPattern(*copy));
        nameUndoStep(undoName);
    }
    flushDeferredPanelSync();
}

void VLDStylePanel::patternFillAction(bool on) {
    if (holdoffSync())
        return;
    changePattern(
        [on](VLDMutablePattern& pattern) {
            pattern.setPatternFill(on);
            pattern.setPatternOverlay(false);
        },
        "Change Pattern Fill");
}

void VLDStylePanel::patternTransparencyAction(bool on) {
    if (holdoffSync())
        return;
    // The background may be null, when there is no document, no pages spec or no colour set, and
    // is passed on as a null pointer.
    const VLDDocument* document = inspectingDocument();
    const Ref<const platform::Color> background =
        document && document->pagesSpec() ? document->pagesSpec()->backgroundColor() : nullptr;
    changePattern(
        [on, &background](VLDMutablePattern& pattern) {
            const Ref<platform::Image>& image = pattern.imagePattern();
            if (!image)
                return;
            if (on) {
                pattern.setImagePattern(transparentImageWithTransparentColor(image, background.get()));
                return;
            }
            pattern.setImagePattern(opaqueImageWithTransparentColor(image, background.get()));
            // An overlay lets what lies beneath show through, which no longer fits an opaque tile,
            // so the pattern turns into a fill. An overlay that was off leaves the fill setting
            // alone.
            if (pattern.patternOverlay()) {
                pattern.setPatternOverlay(false);
                pattern.setPatternFill(true);
            }
        },
        "Change Pattern Transparency");
    postColorSpaceChange();
}

void VLDStylePanel::patternPixelsWideAction(std::int64_t width) {
    if (holdoffSync())
        return;
    // Widths of 0 and below become 1, so that the tile is never resized to nothing. The height is
    // taken from the pattern inside the change, so the two pixel fields act independently.
    const double wide = static_cast<double>(std::max<std::int64_t>(width, 1));
    changePattern(
        [wide](VLDMutablePattern& pattern) {
            if (pattern.imagePattern())
                pattern.setImagePattern(
                    resizeImage(pattern.imagePattern(), {wide, pattern.imageSizePattern().height}));
        },
        "Pattern Width");
}

void VLDStylePanel::patternPixelsHighAction(std::int64_t height) {
    if (holdoffSync())
        return;
    const double high = static_cast<double>(std::max<std::int64_t>(height, 1));
    changePattern(
        [high](VLDMutablePattern& pattern) {
            if (pattern.imagePattern())
                pattern.setImagePattern(
                    resizeImage(pattern.imagePattern(), {pattern.imageSizePattern().width, high}));
        },
        "Pattern Height");
}

std::optional<platform::PlistValue> VLDStylePanel::propertyDragData() const {
    const Ref<const VLDGraphicStyle> target = stylePanelTarget();
    if (!target)
        return std::nullopt;
    return target->propertyListRepresentation();
}

// Draws a sample card into an offscreen bitmap just large enough for its visible bounds, which are
// read after the style is set so that they suit that style.
Ref<platform::Image> VLDStylePanel::propertyDraggingImage() const {
    const Ref<const VLDGraphicStyle> style = stylePanelTarget();
    if (!style)
        return nullptr;
    const Ref<VLDRadiusRectangle> card = VLDRadiusRectangle::propertyHolderRadiusRectangle({60, 36});
    card->setGraphicStyle(style);
    const platform::Rect bounds = card->visibleBounds();
    // Rounded up to whole pixels so that no edge is cut off: bounds of 61.5 by 37.5 need 62 by 38
    // pixels. The lower limit of 1 avoids asking for an empty bitmap.
    const int wide = std::max(1, static_cast<int>(std::ceil(bounds.size.width)));
    const int high = std::max(1, static_cast<int>(std::ceil(bounds.size.height)));
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, "NSDeviceRGBColorSpace");
    if (!bitmap)
        return nullptr;
    // The logical size stays the unrounded bounds, both here and on the image, so the card is not
    // shown larger than it is.
    bitmap->setSize(bounds.size);
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        // Faded, so that what lies under the drag shows through.
        constexpr double kDragFraction = 0.6;
        context->beginTransparencyLayer(kDragFraction);
        // Moves the bounds' corner to the bitmap's origin; with an origin of (-0.75, -0.75) the
        // drawing shifts by 0.75 each way, and the part outside the card's frame stays in the
        // picture.
        context->concatenate(platform::AffineTransform::translation(-bounds.origin.x, -bounds.origin.y));
        card->drawWithRect(*context, bounds, VLDColorModification::noColorMod(), true);
        context->endTransparencyLayer();
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    image->setSize(bounds.size);
    return image;
}

void VLDStylePanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    // The lead's own style is passed, not the shown one, which would be the default itself when
    // nothing is selected.
    useCurrentForNewItems(defaultGraphicStyleSlot(), kGraphicStyleDefaultsKey,
                          lead ? lead->graphicStyle() : nullptr, isPermanentDefaultClick(optionFlags));
}

void VLDStylePanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultGraphicStyleSlot(), kGraphicStyleDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
}

void VLDStylePanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultGraphicStyleSlot(), kGraphicStyleDefaultsKey);
}

// Builds a complete new state from the lead graphic, or from the default style without one, and
// publishes it in a single move, so that panelState does not expose a half-filled state.
void VLDStylePanel::syncPanel() {
    VLDFineScale& scale = *fineScale();
    scale.syncFormatters();
    // Stays raised until the controls have been told of the new state. An early return added below
    // would leave it raised, and the colour well and pattern actions would then ignore the user.
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    Ref<const VLDGraphicStyle> style = lead ? lead->graphicStyle() : nullptr;
    if (!style)
        style = defaultPanelTarget();
    setPanelTarget(style);

    VLDStylePanelState shown;
    const Ref<const VLDPattern> leadPattern = ownPatternOf(lead.get());
    // A filling pattern hides the plain fill unless it is an overlay, so only the first kind
    // disables the fill switch.
    const bool opaquePattern = leadPattern && leadPattern->patternFill() && !leadPattern->patternOverlay();
    const bool gradient = lead && lead->acceptsGradientFill() && lead->gradientFillIsOn();
    shown.fillEnabled = !gradient && !opaquePattern;
    // May differ from the style: with drawsFill true and an opaque pattern in place, the switch
    // shows off and disabled, while the fill colour, which follows the style alone, stays enabled.
    shown.fill = shown.fillEnabled && style->drawsFill();
    shown.fillColorEnabled = style->drawsFill();
    shown.fillColor = style->fillColor() ? copyOfColor(style->fillColor().get()) : nullptr;
    shown.line = style->drawsLine();
    const bool lineStyle = style->acceptLineStyle();
    shown.lineColorEnabled = lineStyle;
    shown.lineColor = style->lineColor() ? copyOfColor(style->lineColor().get()) : nullptr;
    shown.lineWidthEnabled = lineStyle;
    shown.lineWidth = scaleToTargetUnits(style->lineWidth());
    // The slider's ends are converted along with the width, so all three numbers are in the unit
    // the panel currently shows.
    shown.lineWidthMin = scaleToTargetUnits(kLineWidthSliderMinPoints);
    shown.lineWidthMax = scaleToTargetUnits(kLineWidthSliderMaxPoints);
    // The miter limit has a meaning only for mitered joins, so other joins disable the field but
    // still show the stored value.
    shown.miterLimitEnabled = lineStyle && style->lineJoinStyle() == kLineJoinMiter;
    shown.miterLimit = style->miterLimit();
    shown.lineStylesEnabled = lineStyle;
    shown.join = style->lineJoinStyleName().value_or(std::string());
    shown.cap = style->lineCapStyleName().value_or(std::string());
    shown.position = style->strokePositionName().value_or(std::string());
    // Gradients, patterns and hatches fill the shape's inside too, so the winding rule stays
    // available for them even when the plain fill is off.
    shown.windingEnabled = style->drawsFill() ||
                           (lead && (lead->gradientFillIsOn() || lead->patternIsOn() || lead->hatchIsOn()));
    shown.winding = style->vldWindingRuleName().value_or(std::string());

    // Without a lead the pattern controls edit the default for new graphics, and so stay enabled.
    shown.patternEnabled = !lead || lead->acceptsPattern();
    if (const Ref<const VLDPattern> pattern = shownPattern()) {
        shown.patternOn = pattern->patternFill() || pattern->patternOverlay();
        shown.patternList = pattern->patternColorList().value_or(std::string());
        shown.patternKey = pattern->patternColorName().value_or(std::string());
        // Without an image or a bitmap for it, the transparency and size fields keep their initial
        // false and 0.
        if (pattern->imagePattern())
            if (const Ref<platform::BitmapImageRep> bitmap = bestBitmapImageRep(*pattern->imagePattern())) {
                shown.patternTransparent = bitmap->hasAlpha();
                shown.patternWidth = bitmap->pixelsWide();
                shown.patternHeight = bitmap->pixelsHigh();
            }
    }
    shown.unitName = scale.unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(scale.precisionFineScale());
    // Stored even when there is no window, so that code reading panelState gets current values
    // without the panel on screen. The controls are notified afterwards, as they would otherwise
    // read the old state.
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}
