/*
 * Builds the two dash popups from a hatch's families and the named dash patterns, and applies what
 * is picked in them. Each build refills a list of patterns (inHatch for the dash tab, pathInHatch
 * for the path tab), and the item tags are indexes into that list, so a tag holds only for the
 * menu built last. Picks of a pattern go through applyDashKeepingPhase, which hands the result to
 * applyDashPattern and names the undo. The dash tab's build also records matchingDashName, which
 * decides whether Save or Remove is enabled and which pattern removeDashHatchAction takes out.
 */
#include "panels/VLDHatchPanel.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDDashesPanel.h"

#include "platform/Image.h"
#include "platform/NumberFormatter.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

using HatchItemKind = VLDHatchMenuItem::Kind;

// Phases closer than this are the same when a picked pattern keeps the family's phase.
constexpr double kKeptPhaseTolerance = 0.0001;
// A phase this small is no phase in the summary text.
constexpr double kSummaryPhaseFloor = 0.001;
constexpr std::int32_t kSummaryPhaseDigits = 12;

// A family with no pattern at all counts as solid, like one whose dash is off.
bool dashed(const Ref<const VLDDashPattern>& pattern) {
    return pattern && pattern->dash();
}

// The name goes on a copy, so a menu title never reaches the pattern held by a family or the named
// list.
Ref<const VLDDashPattern> namedCopy(const VLDDashPattern& pattern, std::string name) {
    const Ref<VLDMutableDashPattern> copy = VLDMutableDashPattern::withDashPattern(pattern);
    copy->setNameDash(std::move(name));
    return VLDDashPattern::withDashPattern(*copy);
}

VLDHatchMenuItem menuItem(HatchItemKind kind, std::string title, std::int64_t tag = 0, bool enabled = true) {
    return {kind, std::move(title), tag, enabled, nullptr};
}

} // namespace

// The first match in list order wins. The false leaves the phase out of the comparison, so a
// family whose dash is only shifted still finds its named pattern.
std::optional<std::size_t> VLDHatchPanel::namedDashMatching(const VLDDashPattern& pattern) const {
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    for (std::size_t k = 0; k < named.size(); ++k)
        if (pattern.matchesPattern(*named[k], false))
            return k;
    return std::nullopt;
}

std::optional<std::string> VLDHatchPanel::stringDashes(const VLDDashPattern& pattern) const {
    if (!pattern.dash())
        return std::nullopt;
    // The phase is written as stored, while the lengths below are converted to the panel's units.
    // Without a phase the text still starts with a space.
    std::string text = std::fabs(pattern.phaseDash()) > kSummaryPhaseFloor
                           ? "[" + decimalStringWithPrecision(kSummaryPhaseDigits, pattern.phaseDash()) + "] "
                           : std::string(" ");
    const std::vector<double>& lengths = pattern.patternDash();
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // The stored lengths are the other bound: a count of 6 with 4 lengths lists 4, a count of 2
    // lists the first 2.
    const auto used =
        std::min(lengths.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, pattern.countDash())));
    for (std::size_t i = 0; i < used; ++i) {
        if (i > 0)
            text += ", ";
        text += panelTargetFormatter().stringFromNumber(scaleToTargetUnits(lengths[i]));
    }
    return text;
}

void VLDHatchPanel::addNamedDashItems(VLDHatchMenu& menu, std::size_t matching) const {
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    // The longest pattern is found first, because every picture is drawn against that same length.
    double longest = 0;
    for (const Ref<const VLDDashPattern>& pattern : named)
        longest = std::max(longest, pattern->totalDashLength());
    for (std::size_t k = 0; k < named.size(); ++k) {
        // The tag is the index in the named list. The entry already in use is disabled; with
        // matching at kNotFound all stay enabled.
        VLDHatchMenuItem entry =
            menuItem(HatchItemKind::namedDash, localizedAppString(named[k]->nameDash().value_or("")),
                     static_cast<std::int64_t>(k), k != matching);
        entry.picture = VLDDashesPanel::menuImageWithDash(*named[k], longest);
        menu.items.push_back(std::move(entry));
    }
}

VLDHatchMenu VLDHatchPanel::buildDashNameDashPopupWithHatchPaths(const VLDHatch& hatch,
                                                                 std::size_t inspected) {
    // Reset first, since a solid inspected family never reaches the assignment in the loop and
    // would leave the index of an earlier build.
    matchingDashName = kNotFound;
    inHatch.clear();
    VLDHatchMenu menu;
    menu.items = {menuItem(HatchItemKind::noneDash, localizedAppString("None")),
                  menuItem(HatchItemKind::separator, {})};
    const std::string dashWord = localizedAppString("Dash");
    std::optional<std::size_t> inspectedEntry;
    const VLDHatch::Families& families = hatch.pathsHatch();
    for (std::size_t j = 0; j < families.size(); ++j) {
        const Ref<const VLDDashPattern>& m = families[j]->dashPatternHatchPath();
        if (!dashed(m))
            continue;
        const std::string n = std::to_string(j + 1);
        bool joined = false;
        // Families with the same pattern share one entry that lists their numbers. The closing
        // bracket is dropped and put back: "Dash:1 (1)" joined by family 3 becomes "Dash:1 (1,
        // 3)".
        for (std::size_t e = 0; e < inHatch.size() && !joined; ++e) {
            if (!m->matchesPattern(*inHatch[e], true))
                continue;
            std::string name = inHatch[e]->nameDash().value_or(std::string());
            if (!name.empty())
                name.pop_back();
            inHatch[e] = namedCopy(*inHatch[e], name + ", " + n + ")");
            if (j == inspected)
                inspectedEntry = e;
            joined = true;
        }
        if (!joined) {
            // For family 2, a pattern found in the named list gives "Dash (2)", or its own
            // localized name in place of "Dash"; one not found gives "Dash:2 (2)". Each form ends
            // in ")", which the joining above relies on.
            const std::optional<std::size_t> named = namedDashMatching(*m);
            if (named)
                inHatch.push_back(namedCopy(*namedDashPatterns()[*named],
                                            (m->nameDash() ? localizedAppString(*m->nameDash()) : dashWord) +
                                                " (" + n + ")"));
            else
                inHatch.push_back(namedCopy(*m, dashWord + ":" + n + " (" + n + ")"));
            if (j == inspected)
                inspectedEntry = inHatch.size() - 1;
        }
        if (j == inspected)
            matchingDashName = namedDashMatching(*m).value_or(kNotFound);
    }
    for (std::size_t e = 0; e < inHatch.size(); ++e) {
        if (inHatch[e]->nameDash() && !inHatch[e]->nameDash()->empty()) {
            // The selection is a row in the menu, the tag an index in inHatch: the first entry has
            // tag 0 but sits at row 2, after None and the separator.
            if (inspectedEntry == e)
                menu.selected = static_cast<std::int64_t>(menu.items.size());
            menu.items.push_back(
                menuItem(HatchItemKind::inHatchDash, *inHatch[e]->nameDash(), static_cast<std::int64_t>(e)));
        }
    }
    if (!inHatch.empty())
        menu.items.push_back(menuItem(HatchItemKind::separator, {}));
    addNamedDashItems(menu, matchingDashName);
    menu.items.push_back(menuItem(HatchItemKind::separator, {}));
    // Save and Remove exclude each other: a dash that matches a named pattern can only be removed,
    // one without a match only saved.
    menu.items.push_back(
        menuItem(HatchItemKind::saveDash, localizedAppString("Save"), 0, matchingDashName == kNotFound));
    menu.items.push_back(
        menuItem(HatchItemKind::removeDash, localizedAppString("Remove"), 0, matchingDashName != kNotFound));
    // A solid family shows None.
    if (menu.selected < 0)
        menu.selected = 0;
    return menu;
}

VLDHatchMenu VLDHatchPanel::buildPathsNameDashPopupWithHatchPaths(const VLDHatch& hatch,
                                                                  std::size_t inspected) {
    // The path tab's entries are its own, so that both menus can be shown at once.
    std::size_t matching = kNotFound;
    pathInHatch.clear();
    VLDHatchMenu menu;
    menu.items = {menuItem(HatchItemKind::noneDash, localizedAppString("None")),
                  menuItem(HatchItemKind::separator, {})};
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    std::optional<std::size_t> inspectedEntry;
    const VLDHatch::Families& families = hatch.pathsHatch();
    for (std::size_t j = 0; j < families.size(); ++j) {
        const Ref<const VLDDashPattern>& g = families[j]->dashPatternHatchPath();
        // Solid families add their None rows here, while the dashed ones wait for the loop below,
        // so all these rows come first. With families dashed, solid, dashed, the titles number the
        // dashed ones 1 and 3 but their tags are 0 and 1.
        if (!dashed(g)) {
            menu.items.push_back(menuItem(HatchItemKind::noneDash, localizedAppString("None")));
            continue;
        }
        std::optional<std::size_t> match;
        for (std::size_t k = 0; k < named.size(); ++k) {
            if (!g->matchesPattern(*named[k], false))
                continue;
            match = k;
            // A pattern with a name takes the first match, one without the last.
            if (g->nameDash())
                break;
        }
        if (j == inspected) {
            matching = match.value_or(kNotFound);
            // Taken before the push, so it is the index this family's entry is about to get.
            inspectedEntry = pathInHatch.size();
        }
        const std::string base =
            match && g->nameDash() ? localizedAppString(*g->nameDash()) : localizedAppString("Dash");
        // Lengths 16 and 4 with phase 0.25 in family 2 give "Dash:2 ( [0.25] 16, 4 ) ".
        pathInHatch.push_back(namedCopy(*g, base + ":" + std::to_string(j + 1) + " ( " +
                                                stringDashes(*g).value_or("") + " ) "));
    }
    for (std::size_t e = 0; e < pathInHatch.size(); ++e) {
        if (inspectedEntry == e)
            menu.selected = static_cast<std::int64_t>(menu.items.size());
        menu.items.push_back(menuItem(HatchItemKind::pathInHatchDash, *pathInHatch[e]->nameDash(),
                                      static_cast<std::int64_t>(e)));
    }
    menu.items.push_back(menuItem(HatchItemKind::separator, {}));
    addNamedDashItems(menu, matching);
    if (menu.selected < 0)
        menu.selected = 0;
    return menu;
}

// ---- The dash menus' actions

void VLDHatchPanel::noneDashHatchAction() {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    if (holdoffSync() || !target)
        return;
    // The target is const, so the dash is switched off on a copy that then replaces it.
    const Ref<VLDMutableDashPattern> off = VLDMutableDashPattern::withDashPattern(*target);
    off->setDash(false);
    applyDashPattern(VLDDashPattern::withDashPattern(*off));
    nameUndo("Hatch Dash Off", false);
}

void VLDHatchPanel::applyDashKeepingPhase(const VLDDashPattern& pattern) {
    const Ref<const VLDDashPattern> target = dashPanelTarget();
    // A pick changes the dashes but not where they start: with the family at phase 3 and the
    // picked pattern at 0, a copy with phase 3 is applied. Within the tolerance, or without a
    // target, the picked pattern goes in unchanged.
    if (target && std::fabs(target->phaseDash() - pattern.phaseDash()) > kKeptPhaseTolerance) {
        const Ref<VLDMutableDashPattern> phased = VLDMutableDashPattern::withDashPattern(pattern);
        phased->setPhaseDash(target->phaseDash());
        applyDashPattern(VLDDashPattern::withDashPattern(*phased));
    } else {
        applyDashPattern(Ref<const VLDDashPattern>::retaining(&pattern));
    }
    nameUndo("Change Dash", false);
}

void VLDHatchPanel::inHatchDashHatchAction(std::int64_t tag) {
    if (holdoffSync() || tag < 0 || tag >= static_cast<std::int64_t>(inHatch.size()))
        return;
    // Holds its own reference, because a menu build clears inHatch and the pattern is passed on by
    // reference.
    const Ref<const VLDDashPattern> entry = inHatch[static_cast<std::size_t>(tag)];
    applyDashKeepingPhase(*entry);
}

void VLDHatchPanel::pathInHatchDashHatchAction(std::int64_t tag) {
    if (holdoffSync() || tag < 0 || tag >= static_cast<std::int64_t>(pathInHatch.size()))
        return;
    const Ref<const VLDDashPattern> entry = pathInHatch[static_cast<std::size_t>(tag)];
    applyDashKeepingPhase(*entry);
}

void VLDHatchPanel::namedDashHatchAction(std::int64_t tag) {
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    // The tag is checked against the named list as it is now, which may be shorter than when the
    // menu was built.
    if (holdoffSync() || tag < 0 || tag >= static_cast<std::int64_t>(named.size()))
        return;
    const Ref<const VLDDashPattern> entry = named[static_cast<std::size_t>(tag)];
    applyDashKeepingPhase(*entry);
}

void VLDHatchPanel::removeDashHatchAction() {
    // Uses the index recorded by the last build of the dash tab's menu. With no match nothing is
    // removed, but the panel still syncs.
    if (matchingDashName < namedDashPatterns().size()) {
        removeNamedDashPattern(matchingDashName);
        // The list is read back only after a successful save.
        if (saveNamedDashPatterns())
            loadNamedDashPatterns();
        // The dashes panel offers the same named list, so its menu is rebuilt if it was built
        // before, and the panel synced if it is showing.
        VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
        if (dashes.namedDashesBuilt())
            dashes.constructNamedDashMenu();
        if (VLDDashesPanel::sharedPanelVisible())
            dashes.syncPanel();
    }
    syncPanel();
}
