/*
 * Maintains the list of named hatches: reads it from its file or from a seed drawing, builds the
 * menu from it, and adds, applies and removes entries. The list is held twice, as property list
 * entries for the file and as built hatches for comparing and applying, and an index has to mean
 * the same entry in both. Menu tags carry that index, and syncNamedHatchesMenu leaves in
 * namedMatch the one that removal later uses. Changes to the list go through namedHatchesChanged,
 * which saves, reads back and rebuilds the menu.
 */
#include "panels/VLDHatchPanel.h"

#include "attributes/VLDHatch.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDNamedListFiles.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

using platform::PlistValue;
using platform::Ref;

namespace {

using HatchItemKind = VLDHatchMenuItem::Kind;

} // namespace

// Each seed group on the "Paper" layer pairs a text, which gives the name, with a path, which
// gives the hatch. Missing text gives an empty name rather than dropping the entry.
platform::PlistArray VLDHatchPanel::namedHatchesWithDrawingDictionary(const PlistValue& drawing) {
    platform::PlistArray named;
    for (const VLDSeedGroup& group : seedGroupsOfLayer(drawing, "Paper")) {
        const Ref<const platform::AttributedString> contents = group.text->vldContents();
        PlistValue entry = PlistValue::dictionary();
        entry.set(platform::PlistKey::constant(kNamedHatchNameKey),
                  PlistValue::string(contents ? contents->utf8String() : std::string()));
        // A path without a hatch still names an entry; it reads back as a hatch built from nothing.
        if (const Ref<const VLDHatch> hatch = group.path->graphicHatch())
            entry.set(platform::PlistKey::constant(kNamedHatchHatchKey), hatch->immutablePropertyList());
        named.push_back(std::move(entry));
    }
    return named;
}

// Returns nothing if the seed drawing cannot be read, holds no named hatches or cannot be written
// as XML, so an empty list is never handed on as the default.
std::optional<platform::PlistData> VLDHatchPanel::defaultNamedHatchesArrayData() {
    const std::optional<PlistValue> drawing = readSeedDrawing(kNamedHatchesSeedResource);
    if (!drawing)
        return std::nullopt;
    const platform::PlistArray named = namedHatchesWithDrawingDictionary(*drawing);
    platform::PlistData xml;
    if (named.empty() || !platform::PropertyListSerialization::dataFromPropertyList(
                             PlistValue::array(named), platform::PropertyListFormat::xml, &xml, nullptr))
        return std::nullopt;
    return xml;
}

void VLDHatchPanel::readNamedHatches() {
    namedHatchValues.clear();
    VLDNamedListFile file = readNamedListFile(kNamedHatchesFileName);
    namedFileUnreadable = file.unreadable;
    // Seeding happens only when the file is missing. One that exists but cannot be read is not
    // replaced by the defaults here; it is only flagged for saveNamedHatches.
    namedHatches = file.missing ? readOrSeedNamedList(kNamedHatchesFileName, 0,
                                                      &VLDHatchPanel::defaultNamedHatchesArrayData)
                                : std::move(file.entries);
    // Exactly one hatch is pushed for each entry, even a malformed one, which gets a hatch built
    // from an empty dictionary. Skipping it would shift all later hatches against their entries,
    // and a menu tag would then apply the wrong one.
    for (const PlistValue& entry : namedHatches) {
        const PlistValue& stored = entry.isDictionary() ? entry[kNamedHatchHatchKey] : PlistValue();
        Ref<const VLDHatch> hatch =
            VLDHatch::withImmutablePropertyList(stored.isDictionary() ? stored : PlistValue::dictionary());
        namedHatchValues.push_back(hatch ? std::move(hatch)
                                         : VLDHatch::withImmutablePropertyList(PlistValue::dictionary()));
    }
}

bool VLDHatchPanel::saveNamedHatches() {
    // An unreadable file may hold what the user saved before: it is kept beside the new one.
    if (namedFileUnreadable) {
        // If the old file cannot be set aside, nothing is written and the flag stays up, so the
        // next save tries again before it overwrites anything.
        if (!setAsideNamedListFile(kNamedHatchesFileName))
            return false;
        namedFileUnreadable = false;
    }
    return writeNamedListFile(kNamedHatchesFileName, namedHatches);
}

void VLDHatchPanel::constructNamedHatchesMenu() {
    VLDHatchMenu menu;
    menu.items.push_back({HatchItemKind::noneHatch, localizedAppString("None"), 0, true, nullptr});
    menu.items.push_back({HatchItemKind::otherHatch, localizedAppString("Other"), 0, true, nullptr});
    menu.items.push_back({});
    // Entries without a name string get no item, but the tag is still the entry's index in the
    // list. If entry 1 is skipped, entry 2 sits at menu position 4 with tag 2, so positions must
    // not be used as indexes.
    for (std::size_t i = 0; i < namedHatches.size(); ++i)
        if (const std::string* name = namedHatches[i][kNamedHatchNameKey].asString())
            menu.items.push_back({HatchItemKind::namedHatch, localizedAppString(*name),
                                  static_cast<std::int64_t>(i), true, nullptr});
    menu.items.push_back({});
    menu.items.push_back({HatchItemKind::saveHatch, localizedAppString("Save"), 0, true, nullptr});
    menu.items.push_back({HatchItemKind::removeHatch, localizedAppString("Remove"), 0, true, nullptr});
    state.namedHatchMenu = std::move(menu);
    ++state.menuGeneration;
}

void VLDHatchPanel::buildNamedHatches() {
    readNamedHatches();
    constructNamedHatchesMenu();
}

// Marks the item that fits the hatch and records the match for removeNamedHatchAction. Only the
// selection and the enabled flags change, so menuGeneration is not raised.
void VLDHatchPanel::syncNamedHatchesMenu(const VLDHatch& hatch) {
    VLDHatchMenu& menu = state.namedHatchMenu;
    namedMatch = -1;
    // Tags are compared for named hatches only; the other kinds searched for here occur once, so
    // their kind is enough. Gives -1, the menu's value for no selection, when nothing fits.
    const auto indexOf = [&menu](HatchItemKind kind, std::int64_t tag) -> std::int64_t {
        for (std::size_t i = 0; i < menu.items.size(); ++i)
            if (menu.items[i].kind == kind && (kind != HatchItemKind::namedHatch || menu.items[i].tag == tag))
                return static_cast<std::int64_t>(i);
        return -1;
    };
    const auto enable = [&](HatchItemKind kind, bool enabled) {
        if (const std::int64_t i = indexOf(kind, 0); i >= 0)
            menu.items[static_cast<std::size_t>(i)].enabled = enabled;
    };
    if (!hatch.onHatch()) {
        menu.selected = indexOf(HatchItemKind::noneHatch, 0);
        return;
    }
    // Stops at the first match, so of two equal entries the earlier one is selected.
    for (std::size_t i = 0; i < namedHatchValues.size() && namedMatch < 0; ++i)
        if (hatch.matchesHatch(*namedHatchValues[i]))
            namedMatch = static_cast<std::int64_t>(i);
    enable(HatchItemKind::saveHatch, namedMatch < 0);
    // The first entry is never removed, so Remove is off for it.
    enable(HatchItemKind::removeHatch, namedMatch > 0 && namedHatches.size() > 1);
    // A matching entry without a name has no menu item, and the selection then falls to Other,
    // although namedMatch still holds its index.
    const std::int64_t named = namedMatch >= 0 ? indexOf(HatchItemKind::namedHatch, namedMatch) : -1;
    menu.selected = named >= 0 ? named : indexOf(HatchItemKind::otherHatch, 0);
}

void VLDHatchPanel::noneNamedHatchAction() {
    applyHatch(VLDHatch::sharedDefaultDefault());
    nameUndo("None - Hatch", false);
}

void VLDHatchPanel::namedHatchAction(std::int64_t tag) {
    // The tag indexes the built hatches, so it is checked against their number, not that of the
    // file entries.
    if (tag < 0 || tag >= static_cast<std::int64_t>(namedHatchValues.size()))
        return;
    applyHatch(namedHatchValues[static_cast<std::size_t>(tag)]);
}

void VLDHatchPanel::saveNamedHatchAction() {
    // The sheet is made on first use and then kept; saveCall is set before each run because it
    // tells which kind of save the sheet is serving.
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    saveCall = kSaveCallHatch;
    saveNamedSheet->runSaveNamedDashWithTitle(localizedAppString("Hatch Name:"));
}

// Stores the lead graphic's hatch under the given name. An empty name, no lead graphic, or a hatch
// that is absent or switched off leaves the list unchanged.
void VLDHatchPanel::hatchAddCurrentArrowShapeWithName(const std::string& name) {
    const Ref<VLDGraphic> lead = leadGraphic();
    const Ref<const VLDHatch> hatch = lead ? lead->graphicHatch() : nullptr;
    if (name.empty() || !hatch || !hatch->onHatch())
        return;
    // The name is set on a copy, so the graphic's own hatch does not take it. It is stored both
    // inside the hatch and in the entry, and the menu reads the entry's.
    const Ref<VLDMutableHatch> named = VLDMutableHatch::withHatch(*hatch);
    named->setNameHatch(name);
    PlistValue entry = PlistValue::dictionary();
    entry.set(platform::PlistKey::constant(kNamedHatchNameKey), PlistValue::string(name));
    entry.set(platform::PlistKey::constant(kNamedHatchHatchKey),
              VLDHatch::withHatch(*named)->immutablePropertyList());
    namedHatches.push_back(std::move(entry));
    namedHatchesChanged();
}

void VLDHatchPanel::namedHatchesChanged() {
    // Read back only what was written; after a failed write (shown) the list stays as changed in memory.
    if (saveNamedHatches())
        readNamedHatches();
    constructNamedHatchesMenu();
}

void VLDHatchPanel::removeNamedHatchAction() {
    // Without a match there is nothing to remove, and the beep says so. The first entry is refused
    // silently, since its menu item is already disabled.
    if (namedMatch < 0) {
        platform::Sound::beep();
        return;
    }
    if (namedMatch == 0 || namedMatch >= static_cast<std::int64_t>(namedHatches.size()))
        return;
    // Both lists lose the same index, which keeps them aligned even if the save fails and nothing
    // is read back.
    namedHatches.erase(namedHatches.begin() + namedMatch);
    namedHatchValues.erase(namedHatchValues.begin() + namedMatch);
    namedHatchesChanged();
    // The rebuilt menu has no selection and namedMatch still refers to the old list, so a refresh
    // has to match the hatch again.
    queueSyncPanel();
}
