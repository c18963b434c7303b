// The free transform panel's named transforms: the list in "FreeTransforms.plist", its two submenus and
// its Save and Delete commands.
#include "panels/VLDFreeTransformPanel.h"

#include "canvas/MainMenuItems.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDNamedListFiles.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

using platform::PlistKey;
using platform::PlistValue;
using platform::Ref;

namespace {

using FreeTransformMenuItem = VLDFreeTransformPanelState::MenuItem;

// An entry's transform must give a finite number for all six of these, or namedTransformEntries
// drops the entry.
constexpr std::string_view kCoefficientKeys[] = {"coefficientM11", "coefficientM12", "coefficientM21",
                                                 "coefficientM22", "coefficientTX",  "coefficientTY"};

// The cast accepts subclasses too. seedGroupsOfLayer takes this test to pick out the shape that
// carries a seed's transform.
bool isFreeTransformSeedMember(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDFreeTransformInteractive*>(&graphic) != nullptr;
}

// Whether text begins with word, letter case ignored, and has more after it.
bool beginsLongerWithWord(const std::string& text, std::string_view word) {
    // Equal length fails as well, so a caller may cut at word.size() + 1: that position is at most
    // the end of text, where substr gives an empty string and does not throw.
    if (text.size() <= word.size())
        return false;
    // std::tolower is defined only for unsigned char values and EOF, so a byte above 127 has to be
    // cast before it is passed.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// A stored coefficient: a number, or a number string, that is finite.
bool finiteNamedCoefficient(const PlistValue& value) {
    if (value.isNumber())
        return std::isfinite(value.doubleValue());
    const std::string* text = value.asString();
    if (!text || text->empty())
        return false;
    char* end = nullptr;
    const double number = std::strtod(text->c_str(), &end);
    // end stays at the start when no number was read, so "abc" fails here. "nan" does parse and
    // "1e999" overflows to infinity, and the finite test turns both away.
    return end != text->c_str() && std::isfinite(number);
}

// Builds the one shape of entry the list holds, under the same three keys that
// namedTransformEntries checks, so a saved entry passes that check when it is read back.
PlistValue namedTransformEntryWith(const std::string& name, const PlistValue& transform,
                                   std::string_view directive) {
    PlistValue entry = PlistValue::dictionary();
    entry.set(PlistKey::constant(VLDFreeTransformPanel::kNameKey), PlistValue::string(name));
    entry.set(PlistKey::constant(VLDFreeTransformPanel::kTransformKey), transform);
    entry.set(PlistKey::constant(VLDFreeTransformPanel::kDirectiveKey),
              PlistValue::string(std::string(directive)));
    return entry;
}

// Anything but the delta directive counts as absolute, an entry without a directive included, so
// each entry falls into exactly one of the two submenus.
bool namedTransformIsDelta(const PlistValue& entry) {
    const std::string* directive = entry[VLDFreeTransformPanel::kDirectiveKey].asString();
    return directive && *directive == VLDFreeTransformPanel::kDeltaDirective;
}

} // namespace

// Without installed hooks there is no path, and readNamedTransforms then leaves the list empty.
std::optional<std::filesystem::path> VLDFreeTransformPanel::namedCustomTransformsFileName() const {
    const VLDAttributePanelHooks* hooks = attributePanelHooks();
    return hooks ? hooks->applicationSupportFilePath(kNamedTransformsFileName) : std::nullopt;
}

// Splits a seed's label into directive and name. The + 1 skips the character that parts the two. A
// label that starts with neither word, or consists of the word alone, becomes an absolute
// transform named by the whole text.
std::pair<std::string, std::string> VLDFreeTransformPanel::directiveAndNameWithText(const std::string& text) {
    if (beginsLongerWithWord(text, kDeltaDirective))
        return {std::string(kDeltaDirective), text.substr(kDeltaDirective.size() + 1)};
    if (beginsLongerWithWord(text, kAbsoluteDirective))
        return {std::string(kAbsoluteDirective), text.substr(kAbsoluteDirective.size() + 1)};
    return {std::string(kAbsoluteDirective), text};
}

// Each group in the seed drawing pairs a text with a shape: the text gives directive and name, the
// shape's own transform gives the coefficients.
platform::PlistArray VLDFreeTransformPanel::namedTransformsWithDrawingDictionary(const PlistValue& drawing) {
    platform::PlistArray named;
    for (const VLDSeedGroup& group : seedGroupsOfLayer(drawing, "Paper", &isFreeTransformSeedMember)) {
        // Without text there is no name to list, so the group is passed over and the others still
        // count.
        const Ref<const platform::AttributedString> contents = group.text->vldContents();
        if (!contents)
            continue;
        const auto [directive, name] = directiveAndNameWithText(contents->utf8String());
        platform::AffineTransformStruct coefficients{0, 0, 0, 0, 0, 0};
        if (const std::optional<VLDAffineTrans> transform = group.shape->graphicTransform())
            coefficients = transform->transformStruct();
        named.push_back(namedTransformEntryWith(name, transformToPropertyList(coefficients), directive));
    }
    // The seeds go through the same filter as entries from the user's file, so later code can rely
    // on one set of rules for both.
    return namedTransformEntries(PlistValue::array(named));
}

// Gives nothing when the seed drawing cannot be read, when it yields no entry, or when writing it
// as XML fails. An empty list is therefore never handed out as the defaults.
std::optional<platform::PlistData> VLDFreeTransformPanel::defaultNamedCustomFreeTransformsArrayData() {
    const std::optional<PlistValue> drawing = readSeedDrawing(kNamedTransformsSeedResource);
    if (!drawing)
        return std::nullopt;
    const platform::PlistArray named = namedTransformsWithDrawingDictionary(*drawing);
    platform::PlistData xml;
    if (named.empty() || !platform::PropertyListSerialization::dataFromPropertyList(
                             PlistValue::array(named), platform::PropertyListFormat::xml, &xml, nullptr))
        return std::nullopt;
    return xml;
}

// The gate between stored data and namedList: what passes is a dictionary with a string name, a
// known directive and six finite coefficients. A bad entry is dropped alone and its neighbours
// stay, so the menus and actions can use the fields without testing them again.
platform::PlistArray VLDFreeTransformPanel::namedTransformEntries(const PlistValue& root) {
    platform::PlistArray entries = namedListEntries(root);
    std::erase_if(entries, [](const PlistValue& entry) {
        if (!entry.isDictionary() || !entry[kNameKey].isString())
            return true;
        const std::string* directive = entry[kDirectiveKey].asString();
        if (!directive || (*directive != kAbsoluteDirective && *directive != kDeltaDirective))
            return true;
        const PlistValue& transform = entry[kTransformKey];
        if (!transform.isDictionary())
            return true;
        for (const std::string_view key : kCoefficientKeys)
            if (!finiteNamedCoefficient(transform[key]))
                return true;
        return false;
    });
    return entries;
}

// There are three ways through: no file, where the defaults are written out and used; a readable
// file; and a damaged one, where the defaults serve from memory. The damage flag is cleared first,
// so a file that has been mended can be saved to again after the next read.
void VLDFreeTransformPanel::readNamedTransforms() {
    namedList.clear();
    userFileDamaged = false;
    const std::optional<std::filesystem::path> path = namedCustomTransformsFileName();
    if (!path)
        return;
    std::error_code failed;
    // The error_code forms of exists and file_size report a failure through failed, where the
    // plain forms would throw.
    if (!std::filesystem::exists(*path, failed)) {
        const std::optional<platform::PlistData> data = defaultNamedCustomFreeTransformsArrayData();
        if (!data)
            return;
        // The list is then parsed from the same bytes and not from the new file, so the defaults
        // are there even if the write did not succeed.
        seedNamedListFile(kNamedTransformsFileName, *data);
        PlistValue root;
        if (platform::PropertyListSerialization::propertyListFromData(*data, &root, nullptr, nullptr))
            namedList = namedTransformEntries(root);
        return;
    }
    // The size is tested before the read, so an oversized file is never loaded and counts as
    // damaged, as does one whose size cannot be found or whose root is not an array.
    const std::uintmax_t size = std::filesystem::file_size(*path, failed);
    PlistValue root;
    const bool read =
        !failed && size <= kMaxNamedTransformsFileBytes &&
        platform::PropertyListSerialization::readFile(path->string(), &root, nullptr, nullptr) &&
        root.isArray();
    if (read) {
        // An array whose entries are all rejected still counts as read: the list is then empty and
        // no damage is reported.
        namedList = namedTransformEntries(root);
        return;
    }
    // A file the user may still want back is never written over: the defaults serve from memory.
    userFileDamaged = true;
    if (const std::optional<platform::PlistData> data = defaultNamedCustomFreeTransformsArrayData();
        data && platform::PropertyListSerialization::propertyListFromData(*data, &root, nullptr, nullptr))
        namedList = namedTransformEntries(root);
    // The alert comes last, so the list is already filled while the modal alert is up.
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setMessageText(localizedAppString("The named free transforms could not be read."));
    alert->setInformativeText(localizedAppString(
        "The file FreeTransforms.plist is damaged. It is left as it is, and the panel offers "
        "the default transforms until it is mended or removed."));
    alert->runModal();
}

// Returns true only when the list was written. namedTransformsChanged depends on this, because
// after a false result the copy in memory is the only one with the change.
bool VLDFreeTransformPanel::saveNamedTransforms() {
    if (namedList.empty())
        return false;
    if (userFileDamaged) {
        const Ref<platform::Alert> alert = platform::make<platform::Alert>();
        alert->setMessageText(localizedAppString("The named free transforms were not saved."));
        alert->setInformativeText(localizedAppString(
            "The file FreeTransforms.plist is damaged and is not written over. The change lasts until the "
            "program quits."));
        alert->runModal();
        return false;
    }
    return writeNamedListFile(kNamedTransformsFileName, namedList);
}

// The number beside each title is the entry's index in namedList, not its place in the submenu.
// With an absolute A, a delta B and an absolute C, the absolute submenu holds A with 0 and C with
// 2. The numbers go stale when the list changes, so the menu must be rebuilt then.
std::vector<std::pair<std::string, std::int64_t>>
VLDFreeTransformPanel::subMenuWithDirective(std::string_view directive) const {
    std::vector<std::pair<std::string, std::int64_t>> items;
    const bool delta = directive == kDeltaDirective;
    for (std::size_t i = 0; i < namedList.size(); ++i)
        if (namedTransformIsDelta(namedList[i]) == delta)
            items.emplace_back(localizedAppString(namedList[i][kNameKey].stringValue()),
                               static_cast<std::int64_t>(i));
    return items;
}

void VLDFreeTransformPanel::buildStandardTransformsPopUp() {
    std::vector<FreeTransformMenuItem>& menu = state.popUp;
    menu.clear();
    ++state.popUpGeneration;
    menu.push_back({FreeTransformMenuItem::Kind::choose, localizedAppString("Choose"), -1, true, {}});
    menu.push_back({});
    // The loop number serves both as a Flip and as an offset from the first flip menu tag, so the
    // main menu's tags have to run in the order of Flip. The undo name stands in where the main
    // menu gives no title.
    for (int flip = 0; flip < kFlipCount; ++flip) {
        std::string title = mainMenuTitle(kFirstFlipMenuItemTag + flip);
        if (title.empty())
            title = localizedAppString(flipUndoName(static_cast<Flip>(flip)));
        menu.push_back({FreeTransformMenuItem::Kind::flip, std::move(title), flip, true, {}});
    }
    menu.push_back({});
    menu.push_back({FreeTransformMenuItem::Kind::absolute, localizedAppString("Absolute"), -1, true,
                    subMenuWithDirective(kAbsoluteDirective)});
    menu.push_back({FreeTransformMenuItem::Kind::delta, localizedAppString("Incremental"), -1, true,
                    subMenuWithDirective(kDeltaDirective)});
    menu.push_back({});
    // Read before the push, the size is the index the next item will get. With five flips the
    // three commands land at 11, 12 and 13.
    saveAbsoluteIndex = static_cast<std::int64_t>(menu.size());
    menu.push_back(
        {FreeTransformMenuItem::Kind::saveAbsolute, localizedAppString("Save Absolute"), -1, true, {}});
    saveDeltaIndex = static_cast<std::int64_t>(menu.size());
    menu.push_back(
        {FreeTransformMenuItem::Kind::saveDelta, localizedAppString("Save Incremental"), -1, true, {}});
    removeIndex = static_cast<std::int64_t>(menu.size());
    menu.push_back({FreeTransformMenuItem::Kind::remove, localizedAppString("Delete"), -1, true, {}});
    // This needs the three indexes just recorded, and it runs before the window is told to redraw.
    syncNamedTransformsMenu();
    if (window())
        window()->controlsDidChange();
}

void VLDFreeTransformPanel::syncNamedTransformsMenu() {
    // removeIndex is the highest of the three indexes and is set together with them, so testing it
    // alone covers the other two.
    if (removeIndex < 0 || static_cast<std::size_t>(removeIndex) >= state.popUp.size())
        return;
    state.popUp[static_cast<std::size_t>(saveAbsoluteIndex)].enabled = true;
    state.popUp[static_cast<std::size_t>(saveDeltaIndex)].enabled = true;
    FreeTransformMenuItem& remove = state.popUp[static_cast<std::size_t>(removeIndex)];
    // The title starts afresh at each sync, otherwise the name added below would pile up.
    remove.title = localizedAppString("Delete");
    // After the last entry in the list is deleted, lastUsedIndex can lie past the end, hence the
    // upper bound.
    const bool named = lastUsedIndex >= 0 && lastUsedIndex < static_cast<std::int64_t>(namedList.size());
    if (namedList.size() >= 2 && named) {
        const PlistValue& entry = namedList[static_cast<std::size_t>(lastUsedIndex)];
        remove.title += " " + localizedAppString(namedTransformIsDelta(entry) ? "Incremental" : "Absolute") +
                        " " + localizedAppString(entry[kNameKey].stringValue());
    }
    // Two entries are enough to enable the command, even when none has been used yet;
    // removeNamedTransformAction answers that case with a beep.
    remove.enabled = namedList.size() > 1;
}

void VLDFreeTransformPanel::namedTransformAction(std::int64_t tag, bool absolute) {
    if (tag < 0 || tag >= static_cast<std::int64_t>(namedList.size()))
        return;
    const VLDAffineTrans transform(platform::AffineTransform(
        transformFromPropertyList(namedList[static_cast<std::size_t>(tag)][kTransformKey])));
    // Recorded before the transform is applied, so the sync that applying queues can title the
    // Delete command after this entry.
    lastUsedIndex = tag;
    if (absolute)
        applyTransformAbsolute(transform);
    else
        applyTransformDelta(transform);
}

// The mode comes from the submenu that was used and not from the entry. The two agree because
// subMenuWithDirective sorts the entries by directive.
void VLDFreeTransformPanel::absoluteNamedTransformAction(std::int64_t tag) {
    namedTransformAction(tag, true);
}

void VLDFreeTransformPanel::deltaNamedTransformAction(std::int64_t tag) {
    namedTransformAction(tag, false);
}

void VLDFreeTransformPanel::runSaveSheet(bool absolute) {
    // The choice waits here until the name arrives in addCurrentArrowShapeWithName, which reads it
    // to pick the directive.
    saveAbsolute = absolute;
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    saveNamedSheet->runSaveNamedDashWithTitle(localizedAppString("Transform Name:"));
}

void VLDFreeTransformPanel::saveAbsoluteNamedTransformAction() {
    runSaveSheet(true);
}

void VLDFreeTransformPanel::saveDeltaNamedTransformAction() {
    runSaveSheet(false);
}

std::vector<std::string> VLDFreeTransformPanel::currentArrowNames() const {
    std::vector<std::string> names;
    for (const PlistValue& entry : namedList)
        names.emplace_back(entry[kNameKey].stringValue());
    return names;
}

// Stores whatever target holds at this moment, with the directive chosen when the sheet was
// opened. An empty name or a single space adds nothing, and a name already in the list adds a
// second entry.
void VLDFreeTransformPanel::addCurrentArrowShapeWithName(const std::string& name) {
    if (name.empty() || name == " ")
        return;
    namedList.push_back(namedTransformEntryWith(name, transformToPropertyList(target.transformStruct()),
                                                saveAbsolute ? kAbsoluteDirective : kDeltaDirective));
    namedTransformsChanged();
}

void VLDFreeTransformPanel::removeNamedTransformAction() {
    if (lastUsedIndex < 0) {
        platform::Sound::beep();
        return;
    }
    // Any entry may go while another stays, so the list never empties.
    if (lastUsedIndex >= static_cast<std::int64_t>(namedList.size()) || namedList.size() < 2)
        return;
    namedList.erase(namedList.begin() + lastUsedIndex);
    namedTransformsChanged();
}

void VLDFreeTransformPanel::namedTransformsChanged() {
    // A list that could not be written stays as changed in memory; read back, it would lose the change.
    if (saveNamedTransforms())
        readNamedTransforms();
    // The menu's tags are indexes into namedList, so the rebuild has to come after the reread,
    // which may drop entries.
    buildStandardTransformsPopUp();
    queueSyncPanel();
}
