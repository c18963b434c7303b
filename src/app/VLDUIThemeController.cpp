/*
 * Runs the theme sheet on a working copy of the current theme, so that edits reach the program
 * only through okUIThemeAction. An edit changes the copy and then syncs, which finds the theme's
 * name by comparing contents and refills the state the view reads; changed() rebuilds the colour
 * list before that. Stored themes are not cached: they are read from the themes file whenever they
 * are needed, and a change to them rewrites the whole file. The actions that edit, save or apply
 * use the working theme unchecked, so runUIThemeSheet has to come first.
 */
#include "app/VLDUIThemeController.h"

#include "app/VLDAppDelegate.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/Alert.h"
#include "platform/ErrorInfo.h"
#include "platform/FileLocations.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

using platform::PlistValue;
using platform::Ref;
using Themes = std::vector<Ref<VLDUserInterfaceTheme>>;

namespace {

constexpr std::string_view kThemesFileName = "UserInterfaceTheme.plist";
constexpr std::string_view kThemeHelpAnchor = "themeVelonmarA";
// The colour chooser starts a new group before each of these roles.
constexpr std::array<int, 8> kGroupFirstRoles = {5, 8, 18, 23, 33, 41, 43, 52};
// Roles the standard palette look does not use.
constexpr int kLastFlatPaletteRole = 3;

using FactoryTheme = const Ref<const VLDUserInterfaceTheme>& (*)();
// The factory themes in the chooser's order, which is also the order names are tested in.
constexpr std::array<FactoryTheme, 4> kFactoryThemes = {
    &VLDUserInterfaceTheme::mavericksUserInterfaceTheme, &VLDUserInterfaceTheme::yosemiteUserInterfaceTheme,
    &VLDUserInterfaceTheme::yosemiteRetinaUserInterfaceTheme,
    &VLDUserInterfaceTheme::elCapitanRetinaUserInterfaceTheme};

// A theme without a name reads as the empty string, so names can be compared without testing for
// absence.
std::string nameOf(const VLDUserInterfaceTheme& theme) {
    return theme.themeName().value_or(std::string());
}

std::string currentFactoryName() {
    return nameOf(*VLDUserInterfaceTheme::factoryUserInterfaceTheme());
}

// The result is borrowed and shared; a caller that wants to edit it must copy it, as
// themeFactoryAction does.
const VLDUserInterfaceTheme* factoryThemeNamed(std::string_view name) {
    for (FactoryTheme factory : kFactoryThemes)
        if (nameOf(*factory()) == name)
            return factory().get();
    return nullptr;
}

// The first theme of the list with that name.
Themes::iterator firstNamed(Themes& themes, const std::string& name) {
    return std::find_if(themes.begin(), themes.end(),
                        [&name](const Ref<VLDUserInterfaceTheme>& theme) { return nameOf(*theme) == name; });
}

void showError(const Ref<const platform::ErrorInfo>& error) {
    // The general save error stands in when the failed call left no error of its own.
    platform::Alert::alertWithError(error ? *error : *fileSaveError())->runModal();
}

} // namespace

std::string VLDUIThemeController::saveUITName() {
    static const std::string name = localizedAppString("Save") + "...";
    return name;
}

std::string VLDUIThemeController::customUITName() {
    // This localized title doubles as a theme name: checkName gives it to a working theme that
    // matches no other, and storedCustomInterfaceTheme looks for it in the file.
    static const std::string name = localizedAppString("Custom");
    return name;
}

std::string VLDUIThemeController::removeUITName() {
    static const std::string name = localizedAppString("Remove");
    return name;
}

std::filesystem::path VLDUIThemeController::uiThemesFileName() {
    return platform::FileLocations::applicationSupportFolder() / std::string(kThemesFileName);
}

Themes VLDUIThemeController::userInterfaceThemes() {
    Themes themes;
    const std::filesystem::path path = uiThemesFileName();
    std::error_code failed;
    // When file_size fails it returns the largest possible value, which passes the length test, so
    // failed has to be tested after it. A file of 20 bytes is turned away here; one of 21 goes on
    // to the reader.
    if (!std::filesystem::is_regular_file(path, failed) ||
        std::filesystem::file_size(path, failed) < kShortestThemesFile || failed)
        return themes;
    // The checked reader keeps to the stored-file limit and refuses what is not a property list.
    PlistValue list;
    if (!platform::PropertyListSerialization::readFile(path.string(), &list, nullptr, nullptr))
        return themes;
    const platform::PlistArray* stored = list.asArray();
    if (!stored)
        return themes;
    for (const PlistValue& element : *stored) {
        if (!element.isDictionary())
            continue;
        // Each call makes new theme objects, so changing a returned theme alters nothing in the
        // file until the list is written back.
        Ref<VLDUserInterfaceTheme> theme = platform::make<VLDUserInterfaceTheme>();
        theme->loadPropertyListRepresentation(element);
        themes.push_back(std::move(theme));
    }
    return themes;
}

Ref<VLDUserInterfaceTheme> VLDUIThemeController::storedCustomInterfaceTheme() {
    // The list lives only as long as the loop; the returned Ref keeps the theme alive beyond it.
    // The answer is null when no theme of that name is stored.
    for (Ref<VLDUserInterfaceTheme>& theme : userInterfaceThemes())
        if (nameOf(*theme) == customUITName())
            return theme;
    return nullptr;
}

// Replaces the whole file, so callers must pass every theme that is to remain: they read the list,
// change it and hand all of it back.
bool VLDUIThemeController::writeUIThemes(const Themes& themes) {
    const std::filesystem::path path = uiThemesFileName();
    if (themes.empty()) {
        std::error_code failed;
        // A file that is already gone is the wanted result and counts as success. When removal
        // fails, failed holds the reason for the alert.
        if (std::filesystem::exists(path, failed) && !std::filesystem::remove(path, failed)) {
            showError(platform::ErrorInfo::make(failed.category().name(), failed.value(), failed.message()));
            return false;
        }
        return true;
    }
    PlistValue list = PlistValue::array();
    for (const Ref<VLDUserInterfaceTheme>& theme : themes)
        list.append(theme->propertyListRepresentation());
    Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::writeFile(path.string(), list,
                                                        platform::PropertyListFormat::xml, &error)) {
        showError(error);
        return false;
    }
    return true;
}

VLDUIThemeController::VLDUIThemeController() = default;
VLDUIThemeController::~VLDUIThemeController() = default;

// ---- Running

void VLDUIThemeController::windowDidLoad() {
    // The flag makes this run once for each controller. Size names, handle shapes and palette
    // looks are filled here and never again, as they do not depend on the theme being edited.
    loaded = true;
    // Set before the colour list is built, because the swatches come from the working theme.
    // loadupUIThemeSheet soon replaces it with a copy of the current theme.
    working = VLDUserInterfaceTheme::factoryUserInterfaceTheme()->copy();
    buildThemeColorPopUp();
    buildThemeSizesPopUp();
    state.handleShapes = VLDUserInterfaceTheme::allNamesHandleShape();
    state.paletteLooks = VLDUserInterfaceTheme::allNamesPaletteTheme();
}

// The order matters: the colour list takes its swatches from the new working copy, and the sync
// sets enabled flags on chooser items that must exist by then.
void VLDUIThemeController::loadupUIThemeSheet() {
    working = VLDAppDelegate::appUserInterfaceTheme()->copy();
    buildThemeColorPopUp();
    constructUIThemeNames();
    // A custom theme held from an earlier showing of the sheet wins over the stored one, even if
    // that showing was cancelled.
    if (!heldCustom)
        heldCustom = storedCustomInterfaceTheme();
    syncUIThemeSheet();
}

void VLDUIThemeController::runUIThemeSheet() {
    // Tested before anything else because loadupUIThemeSheet copies this theme without a check.
    if (!VLDAppDelegate::appUserInterfaceTheme()) {
        platform::Sound::beep();
        return;
    }
    if (!loaded)
        windowDidLoad();
    loadupUIThemeSheet();
    if (view)
        view->showSheet();
}

// ---- Choosers

void VLDUIThemeController::constructUIThemeNames() {
    // Rebuilds the chooser as the factory themes, a separator, Custom, the stored themes with a
    // separator after them if there are any, then Save and Remove. New items start enabled, so a
    // sync must follow to let checkName set Custom, Save and Remove.
    std::vector<ChooserItem>& items = state.themeNames;
    items.clear();
    for (FactoryTheme factory : kFactoryThemes)
        items.push_back({nameOf(*factory()), ChooserAction::factory});
    items.push_back({std::string(), ChooserAction::none, true});
    items.push_back({customUITName(), ChooserAction::custom});
    bool storedAdded = false;
    const std::string factoryName = currentFactoryName();
    for (const Ref<VLDUserInterfaceTheme>& theme : userInterfaceThemes()) {
        const std::string name = nameOf(*theme);
        // The file can hold a Custom theme, since okUIThemeAction writes one there. It has its own
        // item above and must not appear a second time as a stored theme.
        if (name == factoryName || name == customUITName())
            continue;
        items.push_back({name, ChooserAction::stored});
        storedAdded = true;
    }
    if (storedAdded)
        items.push_back({std::string(), ChooserAction::none, true});
    items.push_back({saveUITName(), ChooserAction::save});
    items.push_back({removeUITName(), ChooserAction::remove});
}

void VLDUIThemeController::buildThemeColorPopUp() {
    state.colors.clear();
    const bool apple = working && working->paletteTheme() == kPaletteThemeApple;
    for (const std::string& name : VLDUserInterfaceTheme::allNamesUserInterfaceColor()) {
        const int role = VLDUserInterfaceTheme::userInterfaceColorFromName(name, true);
        // Role 8, for example, gets an untitled separator and then its own item. The separator
        // carries the same role number, so a search by role has to test the separator flag too.
        if (std::find(kGroupFirstRoles.begin(), kGroupFirstRoles.end(), role) != kGroupFirstRoles.end())
            state.colors.push_back({std::string(), role, true, false, nullptr});
        // With the standard palette look, roles 0 to 3 are disabled and role 4 is the first one
        // left enabled.
        state.colors.push_back({name, role, false, !(apple && role <= kLastFlatPaletteRole),
                                working ? working->uiColor(role) : nullptr});
    }
}

void VLDUIThemeController::buildThemeSizesPopUp() {
    state.sizeNames.clear();
    // A size without a name still gets an empty entry, which keeps positions in the list equal to
    // size indices.
    for (int index = 0; index < kUISizeCount; ++index)
        state.sizeNames.push_back(VLDUserInterfaceTheme::nameFromUserInterfaceSize(index, true).value_or(""));
}

void VLDUIThemeController::setChooserEnabled(ChooserAction action, bool enabled) {
    for (ChooserItem& item : state.themeNames)
        if (item.action == action)
            item.enabled = enabled;
}

// Names the working theme by what it contains, whatever it was called before. The factory themes
// are tried first, then the stored ones, and the first match gives its name; with no match the
// theme is Custom. Editing a stored theme therefore turns it into Custom, and undoing the edit by
// hand brings its name back.
void VLDUIThemeController::checkName() {
    std::optional<std::string> name;
    for (FactoryTheme factory : kFactoryThemes)
        if (!name && working->isEqualToTheme(*factory()))
            name = nameOf(*factory());
    bool stored = false;
    if (!name) {
        for (const Ref<VLDUserInterfaceTheme>& theme : userInterfaceThemes()) {
            // The stored Custom theme is passed over, so a theme equal to it still counts as
            // custom and Remove stays disabled.
            if (nameOf(*theme) != customUITName() && working->isEqualToTheme(*theme)) {
                name = nameOf(*theme);
                stored = true;
                break;
            }
        }
    }
    const bool custom = !name;
    working->setThemeName(custom ? customUITName() : *name);
    state.selectedThemeName = nameOf(*working);
    // Copied after the name is set, so the held theme is called Custom as well. Being a copy, it
    // survives when the user picks another theme, and themeCustomAction can return to it until a
    // later custom edit replaces it.
    if (custom)
        heldCustom = working->copy();
    // Save is offered only for a theme that matches no known one, Remove only for a match in the
    // file, and Custom as soon as there is a custom theme to go back to.
    setChooserEnabled(ChooserAction::save, custom);
    setChooserEnabled(ChooserAction::remove, stored);
    setChooserEnabled(ChooserAction::custom, custom || heldCustom);
}

void VLDUIThemeController::syncUIThemeSheet() {
    if (!working)
        return;
    checkName();
    const bool apple = working->paletteTheme() == kPaletteThemeApple;
    // A selected role that the palette look has just disabled cannot stay current: role 2 moves to
    // 8, while role 4 is kept.
    if (apple && currentRole <= kLastFlatPaletteRole)
        currentRole = kFirstRole;
    for (ColorItem& item : state.colors)
        if (!item.separator)
            item.enabled = !(apple && item.role <= kLastFlatPaletteRole);
    const Ref<const platform::Color> color = working->uiColor(currentRole);
    // A role without a colour shows as black, so the well and its description have a colour to
    // work with.
    state.wellColor = color ? color : platform::Color::calibratedWhite(0);
    state.wellToolTip = colorDescription(state.wellColor.get());
    state.handleShape = VLDUserInterfaceTheme::nameFromHandleShape(working->handleShape(), true).value_or("");
    state.paletteLook =
        VLDUserInterfaceTheme::nameFromPaletteTheme(working->paletteTheme(), true).value_or("");
    state.selectedColorName =
        VLDUserInterfaceTheme::nameFromUserInterfaceColor(currentRole, true).value_or("");
    state.selectedSizeName = VLDUserInterfaceTheme::nameFromUserInterfaceSize(currentSize, true).value_or("");
    // Sizes are stored as factors and shown in percent, so 1.5 appears as 150;
    // editingHandleSizeAction divides by 100 on the way back.
    state.sizeText = fieldPercentText(working->uiSize(currentSize) * 100);
    state.outline = working->outlineHandles();
    const Ref<VLDUserInterfaceTheme>& own = VLDAppDelegate::userInterfaceTheme();
    // OK is disabled only when the user's own theme already equals the working one. Without an own
    // theme it stays enabled, even on a factory theme.
    state.okEnabled = !own || !own->isEqualToTheme(*working);
    if (view)
        view->sheetChanged();
}

// For changes that can alter swatches or the roles on offer. The rebuild comes first because
// syncUIThemeSheet refreshes only the enabled flags of the colour items and then notifies the
// view.
void VLDUIThemeController::changed() {
    buildThemeColorPopUp();
    syncUIThemeSheet();
}

// ---- Chooser actions

void VLDUIThemeController::themeFactoryAction(std::string_view title) {
    const VLDUserInterfaceTheme* factory = factoryThemeNamed(title);
    if (!factory)
        return;
    // A copy, because the factory theme is shared and the sheet's edits would otherwise change it.
    working = factory->copy();
    changed();
}

void VLDUIThemeController::themeCustomAction() {
    if (!heldCustom) {
        platform::Sound::beep();
        return;
    }
    working = heldCustom->copy();
    changed();
}

void VLDUIThemeController::themeNameAction(std::string_view title) {
    // The first theme with that title is taken. A title not found in the file leaves the working
    // theme and the sheet untouched.
    for (const Ref<VLDUserInterfaceTheme>& theme : userInterfaceThemes()) {
        if (nameOf(*theme) == title) {
            working = theme->copy();
            changed();
            return;
        }
    }
}

void VLDUIThemeController::saveThemeAction() {
    if (view)
        view->showNamingSheet();
}

// Stores a copy of the working theme under its present name, which the caller must have settled
// beforehand. The first stored theme of that name is replaced in place; otherwise the copy goes to
// the end of the list.
void VLDUIThemeController::buildAndWriteThemes() {
    Themes themes = userInterfaceThemes();
    const std::string name = nameOf(*working);
    const auto same = firstNamed(themes, name);
    if (same != themes.end())
        *same = working->copy();
    else
        themes.push_back(working->copy());
    writeUIThemes(themes);
}

bool VLDUIThemeController::saveCurrentUIThemeWithName(std::string_view name) {
    std::string reason;
    if (name.empty())
        reason = localizedAppString("No name provided");
    else if (name == currentFactoryName() || name == customUITName())
        reason = localizedAppString("Reserved name, save aborted");
    if (reason.empty()) {
        // The name goes in before the write, which files the theme under it. The chooser is then
        // rebuilt to list the new theme, and the sync sets the selection and the enabled items.
        working->setThemeName(std::string(name));
        buildAndWriteThemes();
        constructUIThemeNames();
        syncUIThemeSheet();
        return true;
    }
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Invalid Name"));
    alert->setInformativeText(
        localizedAppString(
            "An invalid name was provided for a User Interface theme.  The reason the name is invalid: ") +
        reason + localizedAppString("  Save aborted, please retry."));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
    // A refusal syncs as well, which has the view show the working theme's name again in place of
    // the chosen Save item.
    syncUIThemeSheet();
    return false;
}

void VLDUIThemeController::removeThemeAction() {
    const std::string name = nameOf(*working);
    if (name == currentFactoryName() || name == customUITName())
        return;
    Themes themes = userInterfaceThemes();
    const auto same = firstNamed(themes, name);
    if (same != themes.end())
        themes.erase(same);
    // Removing the last stored theme leaves an empty list, for which writeUIThemes deletes the
    // file.
    writeUIThemes(themes);
    // The removed theme must not stay on as the working one, so the sheet falls back to the held
    // custom theme or, without one, the factory theme.
    working = heldCustom ? heldCustom->copy() : VLDUserInterfaceTheme::factoryUserInterfaceTheme()->copy();
    constructUIThemeNames();
    changed();
}

// ---- Element actions

void VLDUIThemeController::themeColorPopupAction(std::string_view title) {
    // A negative answer for the title becomes role 0. Where the palette look disables that role,
    // the sync moves on to kFirstRole.
    currentRole = std::max(0, VLDUserInterfaceTheme::userInterfaceColorFromName(title, true));
    syncUIThemeSheet();
}

void VLDUIThemeController::themeSizePopupAction(std::string_view title) {
    currentSize = std::max(0, VLDUserInterfaceTheme::userInterfaceSizeFromName(title, true));
    syncUIThemeSheet();
}

void VLDUIThemeController::themeColorWellAction(const platform::Color& color) {
    working->setColor(&color, currentRole);
    changed();
}

void VLDUIThemeController::editingHandleSizeAction(std::string_view text) {
    // A typed 250 becomes the factor 2.5, 2000 is cut from 20 to 16 and so shows as 1600, and a
    // negative number becomes 0.
    const double factor = std::clamp(numericValueOfFieldText(text) / 100, 0.0, kLargestSizeFactor);
    working->setSize(factor, currentSize);
    syncUIThemeSheet();
}

void VLDUIThemeController::editingHandleOutlineCheckboxAction() {
    working->setOutlineHandles(!working->outlineHandles());
    syncUIThemeSheet();
}

void VLDUIThemeController::paletteThemePopupAction(std::string_view title) {
    const std::int32_t look = VLDUserInterfaceTheme::paletteThemeFromName(title, true);
    if (look == working->paletteTheme())
        return;
    working->setPaletteTheme(look);
    // The look decides which colour roles are enabled, so the colour list is rebuilt too; a new
    // handle shape needs only a sync.
    changed();
}

void VLDUIThemeController::handleShapePopupAction(std::string_view title) {
    const std::int32_t shape = VLDUserInterfaceTheme::handleShapeFromName(title, true);
    if (shape == working->handleShape())
        return;
    working->setHandleShape(shape);
    syncUIThemeSheet();
}

void VLDUIThemeController::okUIThemeAction() {
    const Ref<VLDUserInterfaceTheme>& own = VLDAppDelegate::userInterfaceTheme();
    // Both insets are read before the theme is replaced, because own refers to the delegate's
    // reference, which setUserInterfaceTheme may change. Without an own theme the old inset counts
    // as 0.
    const double ownInset = own ? own->toolPaletteBorder() : 0;
    const double workingInset = working->toolPaletteBorder();
    // The last sync gave the working theme its name by content, so this holds when it equals the
    // factory theme. The own theme is then cleared and a null value recorded, with nothing written
    // to the themes file.
    if (nameOf(*working) == currentFactoryName()) {
        VLDAppDelegate::setUserInterfaceTheme(nullptr);
        VLDAppDelegate::recordAppState(PlistValue(), kUserInterfaceThemeStateKey);
    } else {
        // A separate object from the working theme, so that later edits in the sheet do not reach
        // the applied one.
        Ref<VLDUserInterfaceTheme> applied = VLDAppDelegate::appUserInterfaceTheme()->copy();
        applied->loadPropertyListRepresentation(working->propertyListRepresentation());
        VLDAppDelegate::setUserInterfaceTheme(applied);
        VLDAppDelegate::recordAppState(applied->propertyListRepresentation(), kUserInterfaceThemeStateKey);
        // Also puts a Custom theme in the file, where storedCustomInterfaceTheme finds it when a
        // new controller first loads its sheet.
        buildAndWriteThemes();
    }
    VLDAppDelegate::setUserInterfaceStatics();
    if (view)
        view->closeSheet();
    if (VLDAppDelegate* delegate = VLDAppDelegate::shared()) {
        delegate->refreshAllWindows();
        // A border going from 4 to 4.5 differs by 0.5 and leaves the palettes as they are; from 4
        // to 5 they are laid out again.
        if (std::abs(ownInset - workingInset) > kRepadInsetDifference)
            delegate->repadToolPalettes();
    }
}

void VLDUIThemeController::cancelUIThemeAction() {
    // Nothing has to be undone: the next run replaces the working theme with a new copy of the
    // current one. The held custom theme stays on offer.
    if (view)
        view->closeSheet();
}

void VLDUIThemeController::uiThemeHelpAction() {
    openHelpAnchor(std::string(kThemeHelpAnchor));
}
