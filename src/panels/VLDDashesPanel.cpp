#include "panels/VLDDashesPanel.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "panels/VLDPanelDefaults.h"
#include "tools/ToolPaletteHooks.h"

#include "platform/Color.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

using platform::Ref;

namespace {

constexpr VLDGraphicPanel::Accessors<VLDDashPattern> kDashAccessors{&VLDGraphic::dashPattern,
                                                                    &VLDGraphic::setDashPattern};

} // namespace

VLDDashesPanel& VLDDashesPanel::sharedPanelController() {
    return sharedPanelInstance<VLDDashesPanel>();
}

bool VLDDashesPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDDashesPanel::VLDDashesPanel() {
    VLDFineScale& scale = *fineScale();
    scale.setUnitsFineScale(VLDUnits::points());
    scale.setPrecisionFineScale(1);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    scale.syncFormatters();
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

Ref<const VLDDashPattern> VLDDashesPanel::dashPanelTarget() const {
    return Ref<const VLDDashPattern>::retaining(dynamic_cast<const VLDDashPattern*>(panelTarget().get()));
}

void VLDDashesPanel::applyDashPattern(const Ref<const VLDDashPattern>& pattern) {
    if (!pattern)
        return;
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics)
        swapImmutableObject(pattern, graphic, kDashAccessors);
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
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDDashesPanel::applyNamed(const Ref<const VLDDashPattern>& pattern, std::string_view undoName) {
    applyDashPattern(pattern);
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
}

void VLDDashesPanel::turnOffDashAction() {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (!target)
        return;
    Ref<VLDMutableDashPattern> pattern = VLDMutableDashPattern::withDashPattern(*target);
    pattern->setDash(false);
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "No Dash");
}

void VLDDashesPanel::turnOnDashAction() {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    const Ref<VLDMutableDashPattern> pattern = dashedCopyOfPattern(target ? *target : *defaultDefault());
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "Dash");
}

void VLDDashesPanel::setNamedPattern(std::string_view name) {
    const std::vector<std::string>& names = namedDashPatternNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            applyNamed(namedDashPatterns()[i], "Set Named Dash");
            return;
        }
    }
    platform::Sound::beep();
    queueSyncPanel();
}

void VLDDashesPanel::spaceColorAction(const Ref<const platform::Color>& color) {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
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
    if (on && !pattern->colorSpaceDash())
        pattern->setColorSpaceDash(VLDDashPattern::fallbackSecondColor());
    applyNamed(VLDDashPattern::withDashPattern(*pattern), "Change Dash");
}

std::optional<platform::PlistValue> VLDDashesPanel::propertyDragData() const {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (!target || !target->dash())
        return std::nullopt;
    return target->propertyListRepresentation();
}

void VLDDashesPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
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

void VLDDashesPanel::syncPanel() {
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    Ref<const VLDDashPattern> target = lead ? lead->dashPattern() : nullptr;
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
    shown.pairs = count / 2;
    const std::int64_t pair = shownDashPair(*target);
    shown.sequenceEnabled = count >= 3;
    shown.sequence = pair + 1;
    const auto entry = static_cast<std::size_t>(2 * pair);
    if (count > 1 && entry + 1 < lengths.size()) {
        shown.dashLength = scaleToTargetUnits(lengths[entry]);
        shown.spaceLength = scaleToTargetUnits(lengths[entry + 1]);
    }
    shown.startPercent = 100 * target->phaseDash();
    shown.names = namedDashPatternNames();
    if (target->dash()) {
        shown.nameChoice = VLDDashesPanelState::NameChoice::custom;
        const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
        for (std::size_t i = 0; i < named.size(); ++i) {
            if (named[i]->matchesPattern(*target, false)) {
                shown.nameChoice = VLDDashesPanelState::NameChoice::named;
                shown.namedIndex = i;
                break;
            }
        }
    }
    shown.unitName = fineScale()->unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(fineScale()->precisionFineScale());
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}
