// A stored history of recent fillets, as the application states hold it: what loads keeps only
// settings, at most the stored cap, and what it stores again loads back to the same history.
#include "FuzzTarget.h"

#include "app/VLDAppSettings.h"
#include "app/VLDRecentFillets.h"
#include "attributes/VLDFillet.h"

#include "platform/PropertyListSerialization.h"

#include <cmath>
#include <string_view>

VELONMAR_FUZZ_TARGET(fillet_history) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    platform::PlistValue stored;
    if (!platform::PropertyListSerialization::propertyListFromData(text, &stored, nullptr, nullptr))
        return;
    VLDAppSettings settings;
    struct Recorder final : VLDRecentFilletsHooks {
        platform::PlistValue written;
        void recordAppState(const platform::PlistValue& value, std::string_view key) override {
            if (key == VLDRecentFillets::kFilletRadiiKey)
                written = value;
        }
        void menusChanged() override {}
    } recorder;
    VLDRecentFillets recent(settings, recorder);
    recent.loadFilletHistoryWithArchiveArray(stored);
    fuzz::check(recent.history().size() <= VLDRecentFillets::kMaxStoredEntries, "the history stays capped");
    for (const platform::Ref<const VLDFillet>& fillet : recent.history())
        fuzz::check(fillet != nullptr, "every entry is a setting");
    // A new setting goes in or matches; either way the history stays one of settings.
    recent.updateFilletMenu(VLDFillet());
    Recorder silent;
    VLDRecentFillets back(settings, silent);
    back.loadFilletHistoryWithArchiveArray(recent.filletHistoryArchiveArray());
    fuzz::check(back.history().size() == recent.history().size(), "a stored history reads back whole");
    for (std::size_t i = 0; i < back.history().size(); ++i) {
        const VLDFillet& a = *recent.history()[i];
        const VLDFillet& b = *back.history()[i];
        fuzz::check(a.filletType() == b.filletType() && a.addCircles() == b.addCircles(),
                    "a stored setting keeps its type and circles");
        fuzz::check((std::isnan(a.radiusFillet()) && std::isnan(b.radiusFillet())) ||
                        a.radiusFillet() == b.radiusFillet(),
                    "a stored setting keeps its radius");
    }
}
