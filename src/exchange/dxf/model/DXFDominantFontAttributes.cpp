/*
 * Counts texts per font family in one pass, carrying the attributes last seen over empty texts,
 * then picks the highest count from the short list that pass leaves.
 */
#include "exchange/dxf/model/DXFDominantFontAttributes.h"

#include <algorithm>
#include <string>

namespace {

// Families past this many are not counted: the standard style needs the common ones, not a census.
constexpr std::size_t kMaxTalliedFamilies = 10;

struct Tally {
    std::string family;
    std::size_t count;
    platform::TextAttributes attributes;
};

} // namespace

std::optional<platform::TextAttributes>
dominantFontAttributes(const std::vector<platform::Ref<const platform::AttributedString>>& texts) {
    std::vector<Tally> tallies;
    std::optional<platform::TextAttributes> last;
    for (const platform::Ref<const platform::AttributedString>& text : texts) {
        if (text && text->length() > 0)
            last = text->attributesAtIndex(0);
        // Empty or null texts ahead of the first one with characters have nothing to carry over
        // and are not counted.
        if (!last)
            continue;
        const platform::Ref<const platform::Font> font = last->font();
        if (!font)
            continue;
        const std::string& family = font->familyName();
        auto found = std::find_if(tallies.begin(), tallies.end(),
                                  [&family](const Tally& tally) { return tally.family == family; });
        // Known families go on counting once the list is full; only new ones are turned away.
        if (found != tallies.end())
            ++found->count;
        else if (tallies.size() < kMaxTalliedFamilies)
            tallies.push_back({family, 1, *last});
    }
    const Tally* best = nullptr;
    // Strictly greater keeps the earlier entry on a tie: counts 3, 5, 5 answer the second.
    for (const Tally& tally : tallies)
        if (!best || tally.count > best->count)
            best = &tally;
    if (!best)
        return std::nullopt;
    return best->attributes;
}
