/*
 * Measures texts through a per-thread chain of scopes. Constructing a scope makes it current;
 * measuring calls then search its entries by hash, lay the text out on a miss and keep the result.
 * Scopes have to end in the reverse order of their start, on the same thread, because the
 * destructor puts back the pointer saved at construction.
 */
#include "exchange/dxf/model/DXFTextMeasures.h"

#include "platform/LayoutManager.h"
#include "platform/TextHash.h"

#include <string_view>

namespace {

// A drawing of many different texts would otherwise hold one entry for each: past this many the sizes
// start afresh, which keeps those of the labels that come again and again.
constexpr std::size_t kMostMeasuredTexts = 4096;

thread_local DXFTextMeasures* measuringScope = nullptr;

// Attributes stay out of the hash, so equal words in two fonts collide here and are told apart by
// the full comparison in measuredLine.
std::size_t hashOf(const platform::AttributedString& text) {
    const std::u16string& characters = text.string();
    return platform::textHash(std::string_view(reinterpret_cast<const char*>(characters.data()),
                                               characters.size() * sizeof(char16_t)));
}

} // namespace

DXFTextMeasures::DXFTextMeasures() : outer(measuringScope) {
    measuringScope = this;
}

DXFTextMeasures::~DXFTextMeasures() {
    measuringScope = outer;
}

platform::Size DXFTextMeasures::measured(const platform::Ref<const platform::AttributedString>& text) {
    return measuredLine(text).size;
}

DXFTextMeasures::Measure
DXFTextMeasures::layOut(const platform::Ref<const platform::AttributedString>& text) {
    Measure measure;
    measure.size = platform::LayoutManager::measureUnbounded(text, &measure.line);
    return measure;
}

DXFTextMeasures::Measure
DXFTextMeasures::measuredLine(const platform::Ref<const platform::AttributedString>& text) {
    DXFTextMeasures* scope = measuringScope;
    if (!scope || !text || text->length() == 0)
        return layOut(text);
    const std::size_t hash = hashOf(*text);
    const auto [first, last] = scope->sizes.equal_range(hash);
    // An entry shares its text rather than copying it, so the edit count is checked before the
    // contents: an edited text could match while its stored size is stale.
    for (auto it = first; it != last; ++it)
        if (it->second.text->changeCount() == it->second.changes &&
            it->second.text->isEqualToAttributedString(*text))
            return it->second.measure;
    const Measure measure = layOut(text);
    if (scope->sizes.size() >= kMostMeasuredTexts)
        scope->sizes.clear();
    scope->sizes.emplace(hash, Measured{text, text->changeCount(), measure});
    return measure;
}
