/*
 * Keeps fillet settings in memory and writes changes out as property-list values. New settings
 * enter through updateFilletMenu and stored ones through the load method; both end in
 * storeHistory, and a menu item finds its setting again by tag. The freeze flag and the limit are
 * read from the shared settings object at each use, so a change made there takes effect at once.
 */
#include "app/VLDRecentFillets.h"

#include "app/VLDAppSettings.h"
#include "attributes/VLDFillet.h"
#include "preferences/VLDMenuTags.h"

#include <algorithm>
#include <string>

using platform::PlistArray;
using platform::PlistValue;
using platform::Ref;

VLDRecentFillets::VLDRecentFillets(VLDAppSettings& settings, Hooks& hooks)
    : settings(settings), hooks(hooks) {}

bool VLDRecentFillets::frozen() const {
    return settings.freezeRecentFilletsMenu;
}

std::int64_t VLDRecentFillets::limit() const {
    // A stored limit below one would drop every setting the moment it is remembered.
    return std::max<std::int64_t>(settings.recentFilletMenuLimitCount, 1);
}

void VLDRecentFillets::record(const PlistValue& value, std::string_view key) const {
    hooks.recordAppState(value, key);
}

// An empty history archives as null, which removes the stored state instead of leaving an empty
// list.
void VLDRecentFillets::storeHistory() const {
    record(filletHistoryArchiveArray(), kFilletRadiiKey);
}

void VLDRecentFillets::storeLimit() const {
    record(PlistValue::string(std::to_string(settings.recentFilletMenuLimitCount)), kLimitKey);
}

void VLDRecentFillets::updateFilletMenu(const VLDFillet& fillet) {
    if (frozen())
        return;
    const bool remembered =
        std::any_of(fillets.begin(), fillets.end(),
                    [&fillet](const Ref<const VLDFillet>& f) { return f && f->targetsMatch(fillet); });
    if (remembered)
        return;
    fillets.push_back(VLDFillet::withFillet(fillet));
    // New entries go last, so the oldest is at the front: with a limit of 10 and 10 entries, the
    // push makes 11 and the first is dropped.
    if (static_cast<std::int64_t>(fillets.size()) > limit())
        fillets.erase(fillets.begin());
    storeHistory();
    hooks.menusChanged();
}

Ref<const VLDFillet> VLDRecentFillets::filletWithTag(std::int64_t tag) const {
    if (tag < kRecentFilletItemTagBase)
        return nullptr;
    // The check above keeps the difference from being negative before the unsigned cast; base + 2
    // gives the third entry.
    const auto index = static_cast<std::uint64_t>(tag - kRecentFilletItemTagBase);
    return index < fillets.size() ? fillets[index] : nullptr;
}

PlistValue VLDRecentFillets::filletHistoryArchiveArray() const {
    if (fillets.empty())
        return {};
    PlistArray stored;
    for (const Ref<const VLDFillet>& fillet : fillets)
        stored.push_back(fillet->propertyListRepresentation());
    return PlistValue::array(std::move(stored));
}

void VLDRecentFillets::loadFilletHistoryWithArchiveArray(const PlistValue& stored) {
    if (!stored.isArray() || stored.asArray()->empty())
        return;
    const PlistArray& entries = *stored.asArray();
    // The newest entries stand last, so the surplus is skipped at the front: 1003 stored entries
    // start at index 3.
    const std::size_t first = entries.size() > kMaxStoredEntries ? entries.size() - kMaxStoredEntries : 0;
    History loaded;
    for (std::size_t i = first; i < entries.size(); ++i)
        if (entries[i].isDictionary())
            loaded.push_back(VLDFillet::withImmutablePropertyList(entries[i]));
    fillets = std::move(loaded);
    storeHistory();
}

void VLDRecentFillets::freezeRecentFilletAction() {
    settings.freezeRecentFilletsMenu = !settings.freezeRecentFilletsMenu;
    hooks.menusChanged();
    record(PlistValue::string(settings.freezeRecentFilletsMenu ? "YES" : "NO"), kFreezeKey);
}

void VLDRecentFillets::clearRecentFilletAction() {
    settings.freezeRecentFilletsMenu = false;
    fillets.clear();
    record(PlistValue(), kFilletRadiiKey);
    record(PlistValue(), kFreezeKey);
    hooks.menusChanged();
}

void VLDRecentFillets::moreRecentFilletAction() {
    settings.recentFilletMenuLimitCount = limit() + kLimitStep;
    storeLimit();
}

void VLDRecentFillets::fewerRecentFilletAction() {
    const std::int64_t current = limit();
    // Steps down by 5 but stops at 1: 12 becomes 7, 6 becomes 1, and 4 also becomes 1.
    settings.recentFilletMenuLimitCount = current < kLimitStep + 1 ? 1 : current - kLimitStep;
    storeLimit();
}
