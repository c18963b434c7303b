#pragma once

#include "model/VLDFontConversionRecord.h"

#include "platform/Font.h"

#include <string>
#include <vector>

// While one lives on a thread, the fonts DXF text resolves there are noted with how each was found, and
// the text areas made there carry the record of their font, for the font-map panel's analysis after
// the import. Scopes nest; the innermost notes.
class DXFFontConversions {
public:
    DXFFontConversions();
    ~DXFFontConversions();
    DXFFontConversions(const DXFFontConversions&) = delete;
    DXFFontConversions& operator=(const DXFFontConversions&) = delete;

    // The scope of this thread, or null when none records.
    static DXFFontConversions* current();

    // The name a file asked for, resolved to font for the reasons in bits; each way once.
    void note(const std::string& name, const platform::Font* font, std::int32_t bits);
    // The record of the first name that resolved to font's family; null when none did.
    platform::Ref<VLDFontConversionRecord> recordForFont(const platform::Font& font) const;
    const std::vector<platform::Ref<VLDFontConversionRecord>>& records() const { return noted; }

private:
    std::vector<platform::Ref<VLDFontConversionRecord>> noted;
    DXFFontConversions* outer;
};
