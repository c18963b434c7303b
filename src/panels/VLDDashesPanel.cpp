/*
 * Shows the dash pattern of the lead graphic, or the default one when there is none, and carries
 * edits back. An edit copies the immutable target into a mutable pattern, changes the copy and
 * sends a fresh immutable one through applyNamed to applyDashPattern, which gives it to the
 * graphics or stores it as the default. syncPanel then rebuilds the state the panel displays. The
 * menu of named patterns is built once, on the first sync, and again when the list changes;
 * menuSelection and matchIndex link it to the current pattern.
 */
#include "panels/VLDDashesPanel.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDDashView.h"
#include "panels/VLDDashesMini.h"
#include "panels/VLDMiniFormRows.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// The getter and setter that swapImmutableObject uses to exchange the pattern on a graphic.
constexpr VLDGraphicPanel::Accessors<VLDDashPattern> kDashAccessors{&VLDGraphic::dashPattern,
                                                                    &VLDGraphic::setDashPattern};
// A pattern picture stops after this many dashes: one whose lengths shrink to nothing beside the longest
// named pattern would otherwise step across the picture for ever.
constexpr std::size_t kMaxPictureDashes = 400;
// The picture's line: dark grey, one point wide.
constexpr double kPictureGray = 0.33;
constexpr double kPictureLineWidth = 1;

} // namespace

VLDDashesPanel& VLDDashesPanel::sharedPanelController() {
    return sharedPanelInstance<VLDDashesPanel>();
}

// The stored panel record decides which form answers; any form other than the mini one leads to
// the full panel.
VLDDashesPanel& VLDDashesPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kDashesPanel).form == kPanelFormMini)
        return VLDDashesMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDDashesPanel::otherController() const {
    return &VLDDashesMini::sharedPanelController();
}

void VLDDashesPanel::registerForm() {
    recordPanelForm("dashesPanelForm");
}

bool VLDDashesPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDDashesPanel::VLDDashesPanel() : dashEditor(platform::make<VLDDashView>(platform::makeRect(0, 0, 260, 0))) {
    dashEditor->setDashesPanel(this);
    // These settings belong to the scale this object starts with; the mini form's constructor
    // replaces that scale afterwards.
    VLDFineScale& scale = *fineScale();
    scale.setUnitsFineScale(VLDUnits::points());
    scale.setPrecisionFineScale(1);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

std::string VLDDashesPanel::dashHostLengthText(double points) const {
    return panelTargetFormatter().stringFromNumber(scaleToTargetUnits(points));
}

std::string VLDDashesPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDDashesPanel::userDefaultKey() const {
    return kDashPatternDefaultsKey;
}

bool VLDDashesPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsDashes();
}

Ref<const VLDDashPattern> VLDDashesPanel::defaultPanelTarget() const {
    return defaultDashPattern();
}

void VLDDashesPanel::loadDefaultPanelTarget(const Ref<const VLDDashPattern>& pattern) {
    defaultDashPatternSlot().set(pattern);
}

Ref<const VLDDashPattern> VLDDashesPanel::defaultDefault() {
    return VLDDashPattern::sharedDefaultDefault();
}

// Gives null both when the panel has no target and when the target is not a dash pattern, so
// callers test the result before using it.
Ref<const VLDDashPattern> VLDDashesPanel::dashPanelTarget() const {
    return Ref<const VLDDashPattern>::retaining(dynamic_cast<const VLDDashPattern*>(panelTarget().get()));
}

// The one path by which edits made here reach the document. A null pattern changes nothing.
void VLDDashesPanel::applyDashPattern(const Ref<const VLDDashPattern>& pattern) {
    if (!pattern)
        return;
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics)
        swapImmutableObject(pattern, graphic, kDashAccessors);
    // With no graphics to change, the edit becomes the default pattern, which is also what
    // syncPanel shows when there is no lead graphic.
    if (graphics.empty())
        loadDefaultPanelTarget(pattern);
    // The next edit starts from this pattern also before a refresh shows it.
    setPanelTarget(pattern);
    if (windowHasLoaded())
        syncPanel();
}

void VLDDashesPanel::pasteDashesDict(const platform::PlistValue& list) {
    if (list.isNull())
        return;
    applyDashPattern(VLDDashPattern::withImmutablePropertyList(list));
    // The refresh is queued even if the list gave no pattern, a case in which applyDashPattern
    // returns before its own sync.
    if (windowHasLoaded())
        queueSyncPanel();
}

// The undo name is set after the change, so it labels the undo group that the change was recorded
// in. Without an undo manager the pattern is still applied.
void VLDDashesPanel::applyNamed(const Ref<const VLDDashPattern>& pattern, std::string_view undoName) {
    applyDashPattern(pattern);
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
}

void VLDDashesPanel::turnOffDashAction() {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (!target)
        return;
    // The target may be shared with graphics, so the change is made on a mutable copy and the
    // target itself stays as it was.
    Ref<VLDMutableDashPattern> pattern = VLDMutableDashPattern::withDashPattern(*target);
    pattern->setDash(false);
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "No Dash");
}

void VLDDashesPanel::turnOnDashAction() {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    // Without a target the factory pattern is the starting point, so dashes can be turned on even
    // then.
    const Ref<VLDMutableDashPattern> pattern = dashedCopyOfPattern(target ? *target : *defaultDefault());
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "Dash");
}

// The position found in the list of names is used directly in the list of patterns, so both must
// keep the same order. If a name occurs twice, the first one wins.
void VLDDashesPanel::setNamedPattern(std::string_view name) {
    const std::vector<std::string>& names = namedDashNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            applyNamed(namedDashPatterns()[i], "Set Named Dash");
            return;
        }
    }
    // An unknown name changes no pattern; the queued sync brings the menu back to the pattern
    // really in use.
    platform::Sound::beep();
    queueSyncPanel();
}

void VLDDashesPanel::spaceColorAction(const Ref<const platform::Color>& color) {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    // syncPanel holds this flag while it refreshes, so a control that reports its new value during
    // a refresh does not come back as an edit.
    if (!target || holdoffSync())
        return;
    Ref<VLDMutableDashPattern> pattern = VLDMutableDashPattern::withDashPattern(*target);
    pattern->setColorSpaceDash(color);
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "Change Dash");
}

void VLDDashesPanel::useSpaceColorAction(bool on) {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (!target || holdoffSync())
        return;
    Ref<VLDMutableDashPattern> pattern = VLDMutableDashPattern::withDashPattern(*target);
    pattern->setUseColorSpaceDash(on);
    // A pattern that draws its spaces in colour needs a colour, so the fallback fills in when none
    // was chosen before. Turning the option off leaves the stored colour alone.
    if (on && !pattern->colorSpaceDash())
        pattern->setColorSpaceDash(VLDDashPattern::fallbackSecondColor());
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "Change Dash");
}

// A pattern that is not dashed gives no drag data, just like a missing target.
std::optional<platform::PlistValue> VLDDashesPanel::propertyDragData() const {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (!target || !target->dash())
        return std::nullopt;
    return target->propertyListRepresentation();
}

void VLDDashesPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    // The pattern comes from the lead graphic itself, not from the panel's target; without a lead
    // graphic, null is passed on.
    useCurrentForNewItems(defaultDashPatternSlot(), kDashPatternDefaultsKey,
                          lead ? lead->dashPattern() : nullptr, isPermanentDefaultClick(optionFlags));
}

void VLDDashesPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultDashPatternSlot(), kDashPatternDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
}

void VLDDashesPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultDashPatternSlot(), kDashPatternDefaultsKey);
}

// Rebuilds the whole displayed state from the current target. It fills a fresh state, so a field
// not set here falls back to its initial value instead of keeping one from the previous pattern.
void VLDDashesPanel::syncPanel() {
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    Ref<const VLDDashPattern> target = lead ? lead->dashPattern() : nullptr;
    // The default must exist here: the target is dereferenced below without another test.
    if (!target)
        target = defaultPanelTarget();
    setPanelTarget(target);

    VLDDashesPanelState shown;
    const std::vector<double>& lengths = target->patternDash();
    const std::int64_t count = target->countDash();
    shown.dash = target->dash();
    shown.useSpaceColor = target->useColorSpaceDash();
    shown.spaceColor = target->colorSpaceDash();
    shown.sliderMax = scaleToTargetUnits(kSliderMaxPoints);
    // Integer division drops an unpaired last length: a count of 5 gives 2 pairs.
    shown.pairs = count / 2;
    const std::int64_t pair = shownDashPair(*target);
    shown.sequenceEnabled = count >= 3;
    shown.sequence = pair + 1;
    // Pairs lie one after another as dash, then space. Pair 1 starts at entry 2, so lengths 2 and
    // 3 are shown while the sequence field, counting from one, reads 2.
    const auto entry = static_cast<std::size_t>(2 * pair);
    // The second test guards the read of both entries if the count and the stored lengths
    // disagree; the two length fields then keep their initial values.
    if (count > 1 && entry + 1 < lengths.size()) {
        shown.dashLength = scaleToTargetUnits(lengths[entry]);
        shown.spaceLength = scaleToTargetUnits(lengths[entry + 1]);
    }
    // The phase is a fraction and the panel shows a percentage: 0.25 becomes 25.
    shown.startPercent = 100 * target->phaseDash();
    // Names, pictures and the generation number outlive the refresh, because the menu is not
    // rebuilt on each sync. They must be moved over before the old state is replaced.
    shown.names = std::move(state.names);
    shown.pictures = std::move(state.pictures);
    shown.menuGeneration = state.menuGeneration;
    shown.unitName = fineScale()->unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(fineScale()->precisionFineScale());
    state = std::move(shown);
    // Both menu calls write into the state member, so they have to follow the assignment above or
    // their results would be overwritten.
    buildNamedDashes();
    syncDashNamesMenuWithDashPattern(*target);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

// ---- The named patterns' menu

std::int64_t VLDDashesPanel::saveNameMenuIndex() const {
    // The index moves with the length of the list, and one position after the last name is left
    // out. With three names at offsets 0 to 2 from the first, offset 3 is skipped and saving sits
    // at offset 4.
    return kFirstNamedMenuIndex + static_cast<std::int64_t>(state.names.size()) + 1;
}

// Loads the stored list only once; later changes to it rebuild the menu through namedListChanged.
void VLDDashesPanel::buildNamedDashes() {
    if (menuBuilt)
        return;
    loadNamedDashPatterns();
    constructNamedDashMenu();
    menuBuilt = true;
}

void VLDDashesPanel::constructNamedDashMenu() {
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    // All pictures share the scale of the longest pattern, so their dashes can be compared by eye.
    // If the longest totals 40, a pattern of 10 repeats four times across its picture.
    double longest = 0;
    for (const Ref<const VLDDashPattern>& pattern : named)
        longest = std::max(longest, pattern->totalDashLength());
    state.names.clear();
    state.pictures.clear();
    for (const Ref<const VLDDashPattern>& pattern : named) {
        state.names.push_back(localizedAppString(pattern->nameDash().value_or(std::string())));
        state.pictures.push_back(menuImageWithDash(*pattern, longest));
    }
    // A changed number tells a reader of the state that names and pictures were rebuilt.
    ++state.menuGeneration;
    // The old selection could point at a different entry of the new list, so it goes back to none
    // until the next match against the target.
    menuSelection = kNoneNameMenuIndex;
    syncNamedMenuState();
}

// Chooses the menu entry for a pattern: none when it is not dashed, the first named pattern that
// matches it, or custom when nothing matches. A match with the second entry, for example, sets
// matchIndex to 1 and selects the index one past kFirstNamedMenuIndex.
void VLDDashesPanel::syncDashNamesMenuWithDashPattern(const VLDDashPattern& pattern) {
    if (!menuBuilt)
        buildNamedDashes();
    matchIndex.reset();
    if (!pattern.dash()) {
        menuSelection = kNoneNameMenuIndex;
    } else {
        menuSelection = kCustomNameMenuIndex;
        const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
        for (std::size_t i = 0; i < named.size(); ++i) {
            if (named[i]->matchesPattern(pattern, false)) {
                matchIndex = i;
                menuSelection = kFirstNamedMenuIndex + static_cast<std::int64_t>(i);
                break;
            }
        }
    }
    syncNamedMenuState();
}

void VLDDashesPanel::syncNamedMenuState() {
    using Choice = VLDDashesPanelState::NameChoice;
    state.nameChoice = menuSelection == kNoneNameMenuIndex     ? Choice::none
                       : menuSelection == kCustomNameMenuIndex ? Choice::custom
                                                               : Choice::named;
    // Without a match this is 0, which is also the first entry's index, so it has meaning only
    // when the choice is named.
    state.namedIndex = matchIndex.value_or(0);
    state.saveEnabled = validateMenuItem(saveNameMenuIndex());
    state.removeEnabled = validateMenuItem(removeNameMenuIndex());
}

// Saving is offered only for a custom pattern and removing only for a named one, so the two are
// never enabled together. Other entries are always enabled.
bool VLDDashesPanel::validateMenuItem(std::int64_t index) const {
    if (index == saveNameMenuIndex())
        return menuSelection == kCustomNameMenuIndex;
    if (index == removeNameMenuIndex())
        return menuSelection != kNoneNameMenuIndex && menuSelection != kCustomNameMenuIndex;
    return true;
}

void VLDDashesPanel::dashNamePopupAction(std::int64_t index) {
    // The save and remove commands are tested before the index is read as a position among the
    // names.
    if (index == saveNameMenuIndex()) {
        callSaveNamedPattern();
        return;
    }
    if (index == removeNameMenuIndex()) {
        callRemoveNamedPattern();
        return;
    }
    const std::int64_t named = index - kFirstNamedMenuIndex;
    // An index outside the names, such as the skipped one after the last name, edits nothing; the
    // sync restores the selection that fits the pattern.
    if (named < 0 || named >= static_cast<std::int64_t>(state.names.size())) {
        queueSyncPanel();
        return;
    }
    // The menu shows localised titles; a factory name goes back to its stored form.
    setNamedPattern(VLDDashPattern::dashNamedListName(state.names[static_cast<std::size_t>(named)]));
}

void VLDDashesPanel::callSaveNamedPattern() {
    // The sheet is made on first use and then kept, with this panel as the host it works for.
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    saveNamedSheet->runSaveNamedDash();
}

std::vector<std::string> VLDDashesPanel::currentDashNames() const {
    return namedDashNames();
}

void VLDDashesPanel::addCurrentDashWithName(const std::string& name) {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (!target)
        return;
    // Only the copy added to the list gets the name; the target and the graphics that use it are
    // left as they are.
    Ref<VLDMutableDashPattern> named = VLDMutableDashPattern::withDashPattern(*target);
    named->setNameDash(name);
    appendNamedDashPattern(VLDDashPattern::withDashPattern(*named));
    namedListChanged();
    queueSyncPanel();
}

void VLDDashesPanel::callRemoveNamedPattern() {
    // matchIndex dates from the last menu sync, so it is checked against the present length of the
    // list before it is used.
    if (matchIndex && *matchIndex < namedDashPatterns().size()) {
        removeNamedDashPattern(*matchIndex);
        namedListChanged();
    }
    queueSyncPanel();
}

// Follows each change to the named list: store it, read it back, rebuild the menu, then tell the
// others. The order matters, since whoever reacts to the notice should find the list already in
// its final form.
void VLDDashesPanel::namedListChanged() {
    // A list that could not be written stays as changed in memory; read back, it would lose the change.
    if (saveNamedDashPatterns())
        loadNamedDashPatterns();
    // menuBuilt stays true after the first build, so a sync would not renew the menu; it has to be
    // done here.
    constructNamedDashMenu();
    // Other menus of named patterns (the attribute bar's) rebuild from the list.
    platform::NotificationCenter::defaultCenter().postNotificationName("NamedDashesChanged",
                                                                       &sharedPanelController());
    // The hatch panel is refreshed directly, and only while it is visible; the hooks may be
    // absent.
    VLDAttributePanelHooks* hooks = attributePanelHooks();
    if (hooks && hooks->hatchPanelVisible())
        hooks->syncHatchPanel();
}

// Draws the pattern as a line from the left edge to the right, repeating its lengths until the
// width is full. Null means that there is no usable scale, while an empty path means that this
// pattern has nothing to show.
Ref<platform::BezierPath> VLDDashesPanel::menuPathWithDash(const VLDDashPattern& pattern,
                                                           double longestLength) {
    // Written as a negated comparison so that a NaN length is turned away too.
    if (!(longestLength > kMenuPictureMinLength))
        return nullptr;
    const double k = kMenuPictureWidth / longestLength;
    const std::vector<double>& lengths = pattern.patternDash();
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    double total = 0;
    // Negative, infinite and NaN lengths count as zero, here and in the steps below, so x never
    // moves backwards or becomes NaN through them.
    for (double length : lengths)
        total += std::isfinite(length) ? std::max(0.0, length) : 0;
    // A total of zero would leave x standing still and pile up dashes of no length at the left
    // edge until the limit ended the loop.
    if (lengths.empty() || !(total * k > 0))
        return path;
    const double y = kMenuPictureHeight / 2;
    double x = 0;
    std::size_t dashes = 0;
    for (std::size_t entry = 0; x < kMenuPictureWidth && dashes < kMaxPictureDashes; ++entry) {
        const double raw = lengths[entry % lengths.size()];
        const double step = (std::isfinite(raw) ? std::max(0.0, raw) : 0) * k;
        // Dash or space follows from the running entry, not from the place within the pattern, so
        // an odd number of lengths swaps roles on each pass. Lengths 4, 2, 1 give dash 4, space 2,
        // dash 1, then space 4, dash 2, space 1.
        if (entry % 2 == 0) {
            path->moveTo({x, y});
            // The last dash is cut at the right edge.
            path->lineTo({std::min(x + step, kMenuPictureWidth), y});
            ++dashes;
        }
        x += step;
    }
    return path;
}

Ref<platform::Image> VLDDashesPanel::menuImageWithDash(const VLDDashPattern& pattern, double longestLength) {
    const Ref<platform::BezierPath> path = menuPathWithDash(pattern, longestLength);
    // The caller stores a null picture as well, which keeps names and pictures at matching
    // positions.
    if (!path)
        return nullptr;
    const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
        static_cast<int>(kMenuPictureWidth), static_cast<int>(kMenuPictureHeight), 8, 4, true, false,
        "NSDeviceRGBColorSpace");
    if (!bitmap)
        return nullptr;
    // If no context can be made, the image is still returned, only without the line.
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        path->setLineWidth(kPictureLineWidth);
        path->setLineCapStyle(platform::LineCapStyle::round);
        context->strokePath(*path, *platform::Color::calibratedWhite(kPictureGray));
        // Drawing has to reach the bitmap before the image is made from it.
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    // The size in points equals the bitmap's dimensions in pixels, one pixel to a point.
    image->setSize({kMenuPictureWidth, kMenuPictureHeight});
    return image;
}
