#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class VLDFillet;
struct VLDAppSettings;

// What a change of the recent fillets asks of the application: storing an application state (a null value
// removes it), and refreshing the menus, whose content changed.
class VLDRecentFilletsHooks {
public:
    virtual ~VLDRecentFilletsHooks() = default;
    virtual void recordAppState(const platform::PlistValue& value, std::string_view key) = 0;
    virtual void menusChanged() = 0;
};

// The history of fillet and chamfer settings the user applied, oldest first, offered again by the
// recent-fillets submenu; its limit and freeze live in the application settings. Every change is stored
// at once in the application states. Main thread only.
class VLDRecentFillets {
public:
    using History = std::vector<platform::Ref<const VLDFillet>>;

    static constexpr std::string_view kFilletRadiiKey = "FilletRadii";
    static constexpr std::string_view kFreezeKey = "FreezeRecentFilletsMenu";
    static constexpr std::string_view kLimitKey = "RecentFilletMenuLimitCount";
    // The step of Remember More and Remember Fewer.
    static constexpr std::int64_t kLimitStep = 5;
    // A stored history longer than this is a damaged one: only its newest entries are read.
    static constexpr std::size_t kMaxStoredEntries = 1000;

    using Hooks = VLDRecentFilletsHooks;

    VLDRecentFillets(VLDAppSettings& settings, Hooks& hooks);

    const History& history() const { return fillets; }
    // Replaces the history without storing it.
    void setHistory(History history) { fillets = std::move(history); }
    bool frozen() const;
    std::int64_t limit() const;

    // Remembers a setting just applied: nothing while frozen or when a remembered one matches it; past
    // the limit the oldest one goes (one per addition, so a lowered limit shortens the history slowly).
    void updateFilletMenu(const VLDFillet& fillet);
    // The remembered setting a submenu item's tag names; null for a tag below the first entry's or
    // beyond the history.
    platform::Ref<const VLDFillet> filletWithTag(std::int64_t tag) const;

    // The history as stored: one dictionary per setting, in order; null when there is none.
    platform::PlistValue filletHistoryArchiveArray() const;
    // Rebuilds the history from stored dictionaries (anything else in the list is dropped) and stores
    // what it kept; a value that is not a non-empty list changes nothing.
    void loadFilletHistoryWithArchiveArray(const platform::PlistValue& stored);

    // The submenu's commands.
    void freezeRecentFilletAction();
    void clearRecentFilletAction();
    void moreRecentFilletAction();
    void fewerRecentFilletAction();

private:
    void record(const platform::PlistValue& value, std::string_view key) const;
    void storeHistory() const;
    void storeLimit() const;

    VLDAppSettings& settings;
    Hooks& hooks;
    History fillets;
};
