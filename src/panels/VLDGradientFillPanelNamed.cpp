/*
 * Keeps a list of named gradients on disk and offers it as a pop-up menu. Reading fills the entry
 * list, and building the menu decodes every entry into a parallel list of gradients, so an entry's
 * position is also its menu tag and the number remembered as the match. Syncing compares the shown
 * gradient with the decoded ones to choose the row and to switch Save and Remove. Adding or
 * removing an entry changes the list in memory first, then saves it and rebuilds the menu.
 */
#include "panels/VLDGradientFillPanel.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDNamedListFiles.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"

#include "platform/AttributedString.h"
#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

using platform::PlistValue;
using platform::Ref;
using NamedKind = VLDGradientFillPanelState::NamedItem::Kind;

namespace {

// A gradient from an entry's stored form; a missing or damaged one reads as the factory gradient.
Ref<const VLDGradientFill> gradientOfEntry(const PlistValue& entry) {
    const PlistValue& stored =
        entry.isDictionary() ? entry[VLDGradientFillPanel::kNamedGradientGradientKey] : PlistValue();
    Ref<const VLDGradientFill> gradient =
        stored.isDictionary() ? VLDGradientFill::withImmutablePropertyList(stored) : nullptr;
    return gradient ? gradient : VLDGradientFill::sharedDefaultDefault();
}

} // namespace

// Each group on the layer becomes one entry, in group order: its text gives the name, its path the
// gradient. Missing text contents give an empty name instead of dropping the entry.
platform::PlistArray VLDGradientFillPanel::namedGradientsWithDrawingDictionary(const PlistValue& drawing) {
    platform::PlistArray named;
    for (const VLDSeedGroup& group : seedGroupsOfLayer(drawing, "Paper")) {
        const Ref<const platform::AttributedString> contents = group.text->vldContents();
        PlistValue entry = PlistValue::dictionary();
        entry.set(platform::PlistKey::constant(kNamedGradientNameKey),
                  PlistValue::string(contents ? contents->utf8String() : std::string()));
        // A path without a gradient still names an entry; it reads back as the factory gradient.
        if (const Ref<const VLDGradientFill> gradient = group.path->gradientFill())
            entry.set(platform::PlistKey::constant(kNamedGradientGradientKey),
                      gradient->immutablePropertyList());
        named.push_back(std::move(entry));
    }
    return named;
}

// An empty list counts as a failure, like an unreadable drawing or failed serialisation, so the
// caller gets data with at least one entry or nothing.
std::optional<platform::PlistData> VLDGradientFillPanel::defaultNamedGradientsArrayData() {
    const std::optional<PlistValue> drawing = readSeedDrawing(kNamedGradientsSeedResource);
    if (!drawing)
        return std::nullopt;
    const platform::PlistArray named = namedGradientsWithDrawingDictionary(*drawing);
    platform::PlistData xml;
    if (named.empty() || !platform::PropertyListSerialization::dataFromPropertyList(
                             PlistValue::array(named), platform::PropertyListFormat::xml, &xml, nullptr))
        return std::nullopt;
    return xml;
}

void VLDGradientFillPanel::buildNamedGradients() {
    readNamedGradients();
    constructNamedGradientsMenu();
    namedGradientsBuilt = true;
}

void VLDGradientFillPanel::readNamedGradients() {
    namedGradientValues.clear();
    VLDNamedListFile file = readNamedListFile(kNamedGradientsFileName);
    namedFileUnreadable = file.unreadable;
    // Only a missing file is replaced by the seed list. For an unreadable one the flag above is
    // what later makes saving set the file aside first.
    namedGradients = file.missing ? readOrSeedNamedList(kNamedGradientsFileName, 0,
                                                        &VLDGradientFillPanel::defaultNamedGradientsArrayData)
                                  : std::move(file.entries);
}

bool VLDGradientFillPanel::saveNamedGradients() {
    // An unreadable file may hold what the user saved before: it is kept beside the new one.
    if (namedFileUnreadable) {
        if (!setAsideNamedListFile(kNamedGradientsFileName))
            return false;
        // Cleared only after the old file was set aside; if that fails nothing is written and the
        // next save tries again.
        namedFileUnreadable = false;
    }
    return writeNamedListFile(kNamedGradientsFileName, namedGradients);
}

Ref<platform::Image> VLDGradientFillPanel::menuImageWithGradient(const Ref<const VLDGradientFill>& gradient) {
    // One rectangle is made on first use and reused for every swatch; each call just replaces its
    // fill.
    if (!swatchRectangle) {
        swatchRectangle = VLDRectangle::genericRectangle();
        swatchRectangle->bezCreateWithRect(platform::makeRect(0, 0, kSwatchWidth, kSwatchHeight));
    }
    swatchRectangle->setGradientFill(gradient);
    return swatchRectangle->buildFillImage();
}

// With three named entries the rows are None 0, Other 1, a blank item 2, the entries 3 to 5 with
// tags 0 to 2, a blank item 6, Save 7 and Remove 8. If the middle entry has no name its row is
// left out and the others keep tags 0 and 2, so a row number must not be used as a list position.
void VLDGradientFillPanel::constructNamedGradientsMenu() {
    using Item = VLDGradientFillPanelState::NamedItem;
    std::vector<Item> menu;
    // The old match was a position in the previous list and means nothing in the new one.
    namedMatch = -1;
    namedGradientValues.clear();
    menu.push_back({NamedKind::none, localizedAppString("None"), 0, true, nullptr});
    menu.push_back({NamedKind::other, localizedAppString("Other"), 0, true, nullptr});
    menu.push_back({});
    for (std::size_t i = 0; i < namedGradients.size(); ++i) {
        // Every entry gets its value, so tags and values keep the list's order; only named ones show.
        const Ref<const VLDGradientFill> gradient = gradientOfEntry(namedGradients[i]);
        namedGradientValues.push_back(gradient);
        if (const std::string* name = namedGradients[i][kNamedGradientNameKey].asString())
            menu.push_back({NamedKind::named, localizedAppString(*name), static_cast<std::int64_t>(i), true,
                            menuImageWithGradient(gradient)});
    }
    menu.push_back({});
    menu.push_back({NamedKind::save, localizedAppString("Save"), 0, true, nullptr});
    menu.push_back({NamedKind::remove, localizedAppString("Remove"), 0, true, nullptr});
    state.namedMenu = std::move(menu);
    state.namedSelection = namedItemIndex(NamedKind::none);
    ++state.namedMenuGeneration;
}

// The tag counts only for named rows; for other kinds the first row of that kind is returned. The
// result is -1 when no row fits, as for an entry without a name.
std::int64_t VLDGradientFillPanel::namedItemIndex(NamedKind kind, std::int64_t tag) const {
    const auto& menu = state.namedMenu;
    for (std::size_t i = 0; i < menu.size(); ++i)
        if (menu[i].kind == kind && (kind != NamedKind::named || menu[i].tag == tag))
            return static_cast<std::int64_t>(i);
    return -1;
}

// The first matching entry wins when two are equal. A match at 2 in a list of four turns Save off
// and Remove on; no match turns Save on, Remove off and selects Other. Other is also selected when
// the matched entry has no name and so no row.
void VLDGradientFillPanel::syncNamedGradientsMenu(const VLDGradientFill& gradient) {
    const auto enable = [this](NamedKind kind, bool enabled) {
        if (const std::int64_t i = namedItemIndex(kind); i >= 0)
            state.namedMenu[static_cast<std::size_t>(i)].enabled = enabled;
    };
    if (gradient.gradientFillType() == kGradientNone) {
        state.namedSelection = namedItemIndex(NamedKind::none);
        return;
    }
    if (namedGradientValues.empty())
        return;
    namedMatch = -1;
    for (std::size_t i = 0; i < namedGradientValues.size() && namedMatch < 0; ++i)
        if (gradient.targetMatches(*namedGradientValues[i]))
            namedMatch = static_cast<std::int64_t>(i);
    enable(NamedKind::save, namedMatch < 0);
    // The first entry is never removed, so Remove is off for it.
    enable(NamedKind::remove, namedMatch > 0 && namedGradients.size() > 1);
    const std::int64_t named = namedMatch >= 0 ? namedItemIndex(NamedKind::named, namedMatch) : -1;
    state.namedSelection = named >= 0 ? named : namedItemIndex(NamedKind::other);
}

void VLDGradientFillPanel::namedGradientMenuAction(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(state.namedMenu.size()))
        return;
    // A copy: the actions rebuild the menu.
    const VLDGradientFillPanelState::NamedItem item = state.namedMenu[static_cast<std::size_t>(index)];
    if (!item.enabled)
        return;
    switch (item.kind) {
    case NamedKind::none:
        noneNamedGradientAction();
        break;
    case NamedKind::other:
        otherNamedGradientAction();
        break;
    case NamedKind::named:
        namedGradientAction(item.tag);
        break;
    case NamedKind::save:
        saveNamedGradientAction();
        break;
    case NamedKind::remove:
        removeNamedGradientAction();
        break;
    case NamedKind::separator:
        break;
    }
}

void VLDGradientFillPanel::noneNamedGradientAction() {
    applyGradientFill(VLDGradientFill::sharedDefaultDefault());
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString("None - Gradient Fill"));
}

// Uses the gradient decoded when the menu was built, so the stored entry is not read again. A tag
// outside the list does nothing.
void VLDGradientFillPanel::namedGradientAction(std::int64_t tag) {
    if (tag < 0 || tag >= static_cast<std::int64_t>(namedGradientValues.size()))
        return;
    applyGradientFill(namedGradientValues[static_cast<std::size_t>(tag)]);
}

// Only opens the sheet, which is made once with this panel as its host. The entry is added by
// addCurrentDashWithName, which, despite its name, stores a gradient.
void VLDGradientFillPanel::saveNamedGradientAction() {
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    saveNamedSheet->runSaveNamedDashWithTitle(localizedAppString("Gradient Name:"));
}

// Returns the stored names, not the localised ones in the menu. Entries without a name are
// skipped, so a position in the result is not a tag.
std::vector<std::string> VLDGradientFillPanel::currentDashNames() const {
    std::vector<std::string> names;
    for (const PlistValue& entry : namedGradients)
        if (const std::string* name = entry[kNamedGradientNameKey].asString())
            names.push_back(*name);
    return names;
}

// Appends at the end, so existing entries keep their positions. An empty name is ignored; a name
// already in the list is not looked for here.
void VLDGradientFillPanel::addCurrentDashWithName(const std::string& name) {
    if (name.empty())
        return;
    PlistValue entry = PlistValue::dictionary();
    entry.set(platform::PlistKey::constant(kNamedGradientNameKey), PlistValue::string(name));
    entry.set(platform::PlistKey::constant(kNamedGradientGradientKey),
              gradientPanelTarget()->propertyListRepresentation());
    namedGradients.push_back(std::move(entry));
    namedGradientsChanged();
}

void VLDGradientFillPanel::namedGradientsChanged() {
    // Read back only what was written; after a failed write (shown) the list stays as changed in memory.
    if (saveNamedGradients())
        readNamedGradients();
    // The rebuild forgets the match and selects None, so the sync queued next is needed to find
    // the row of the current gradient again.
    constructNamedGradientsMenu();
    queueSyncPanel();
}

// Removes the entry matched at the last sync. Without a match it beeps, and the first entry is
// kept silently. Erasing position 2 moves the old position 3 to 2, so the tags have to be made
// afresh by the rebuild.
void VLDGradientFillPanel::removeNamedGradientAction() {
    if (namedMatch < 0) {
        platform::Sound::beep();
        return;
    }
    if (namedMatch == 0 || namedMatch >= static_cast<std::int64_t>(namedGradients.size()))
        return;
    namedGradients.erase(namedGradients.begin() + namedMatch);
    namedGradientsChanged();
}
