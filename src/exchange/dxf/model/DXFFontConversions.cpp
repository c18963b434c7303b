/*
 * Keeps a per-thread chain of recorders linked through outer: construction makes a scope the
 * current one and destruction restores the one before. Scopes must therefore end in reverse order,
 * on the thread that opened them.
 */
#include "exchange/dxf/model/DXFFontConversions.h"

namespace {

thread_local DXFFontConversions* recordingScope = nullptr;

} // namespace

DXFFontConversions::DXFFontConversions() : outer(recordingScope) {
    recordingScope = this;
}

DXFFontConversions::~DXFFontConversions() {
    recordingScope = outer;
}

DXFFontConversions* DXFFontConversions::current() {
    return recordingScope;
}

void DXFFontConversions::note(const std::string& name, const platform::Font* font, std::int32_t bits) {
    // The record is built before the search because targetMatches compares records. A null font is
    // noted too, with no family.
    const platform::Ref<VLDFontConversionRecord> made = platform::make<VLDFontConversionRecord>(
        name, font ? std::optional<std::string>(font->familyName()) : std::nullopt, bits, std::nullopt);
    for (const platform::Ref<VLDFontConversionRecord>& known : noted)
        if (known->targetMatches(*made))
            return;
    noted.push_back(made);
}

platform::Ref<VLDFontConversionRecord> DXFFontConversions::recordForFont(const platform::Font& font) const {
    for (const platform::Ref<VLDFontConversionRecord>& record : noted)
        if (record->osxFontFamilyName() == font.familyName())
            return record;
    return nullptr;
}
